/*
 * Supplies the PostScript text that runs in front of the input and redefines the painting
 * operators in userdict, so that painting turns into lines of the record file. A replacement puts
 * the state dictionary on the dictionary stack, calls the kv procedures and takes it off again, so
 * the input goes on in its own dictionaries. Pictures pass through kvtry and kvcheck first;
 * kvcapture then reads their data into side files and writes the P record. KVRecords must be
 * defined before the text runs, and KVFolder before the first picture. At the end .kvfinish
 * flushes records still buffered.
 */
#include "tools/kelvask/procset.h"

// Every procedure is bound, so an input that redefines an operator the set uses cannot
// change what the set does, and execute-only, so the input cannot read the set's state out of
// them. The state dictionary KVS is reached only through the procedures, which carry it
// (immediately evaluated names); its name is removed from userdict at the end.
const char* KelvaskProcSet()
{
    // The string is raw, so the \n escapes and the // names reach the PostScript interpreter
    // untouched, and a comment inside must start with %. kvwi scales by 4096 and clamps, so 72
    // points are written as 294912. kvcol writes RGB black when the colour cannot be read. A
    // stroke's half width takes the scale from kvM's determinant: width 4 at half scale gives 1.
    // kvreadsources rounds rows up to bytes, so 10 one-bit samples take 2. kvchunkof leaves KVS
    // around a data procedure, so the input's definitions do not land in the set's state.
    return R"PS(%!PS
/KVS 40 dict def
KVS begin
/kvout KVRecords (w) file def
/kvbuf 64 string def
/kvM matrix def /kvD matrix def /kvDI matrix def /kvT matrix def /kvmat matrix def
/kvmode 0 def /kvarr 0 def /kvi 0 def
/kvwr { kvout ( ) writestring kvout exch kvbuf cvs writestring } bind def
/kvwi { 4096 mul round dup 2147483647 gt { pop 2147483647 } if
        dup -2147483647 lt { pop -2147483647 } if cvi kvwr } bind def
/kvpt { kvM transform exch kvwi kvwi } bind def
/kvmv { kvout (\nm) writestring kvpt } bind def
/kvln { kvout (\nl) writestring kvpt } bind def
/kvcv { kvout (\nc) writestring 6 -2 roll kvpt 4 -2 roll kvpt kvpt } bind def
/kvcl { kvout (\nh) writestring } bind def
% kvM: user space to default user space.
/kvsetM { kvD defaultmatrix pop kvD kvDI invertmatrix pop kvT currentmatrix kvDI kvM concatmatrix pop } bind def
/kvcol { mark { currentcolorspace 0 get dup /DeviceGray eq { pop 0 currentgray 0 0 0 }
           { /DeviceCMYK eq { 2 currentcmykcolor } { 1 currentrgbcolor 0 } ifelse } ifelse } stopped
         { cleartomark 1 0 0 0 0 }
         { counttomark 5 eq { 6 -1 roll pop } { cleartomark 1 0 0 0 0 } ifelse } ifelse
         5 -1 roll kvwr 4 -1 roll kvwr 3 -1 roll kvwr exch kvwr kvwr } bind def
/kvpath { { kvmv } { kvln } { kvcv } { kvcl } pathforall kvout (\ne) writestring } bind def
/kvfill { kvsetM kvout (\nF) writestring kvwr kvcol kvpath } bind def
/kvstroke { kvsetM kvout (\nS) writestring kvcol
  currentlinewidth kvM 0 get kvM 3 get mul kvM 1 get kvM 2 get mul sub abs sqrt mul 2 div kvwr
  currentlinecap kvwr currentlinejoin kvwr currentmiterlimit kvwr kvpath } bind def
/kvnote { kvout (\nN ) writestring kvout exch writestring } bind def
/kvisarr { type dup /arraytype eq exch /packedarraytype eq or } bind def
/kvisnum { type dup /integertype eq exch /realtype eq or } bind def
% A matrix operand: a literal array of six.
/kvismat { dup kvisarr { dup length 6 eq exch xcheck not and } { pop false } ifelse } bind def
/kvre { 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def
/kvrects { dup kvisarr { aload length 4 idiv { kvre } repeat }
           { dup type /stringtype eq { pop } { kvre } ifelse } ifelse } bind def
/kvrectstroke { dup kvismat { 1 index dup kvisarr exch kvisnum or } { false } ifelse
                { /kvmat exch def kvrects kvmat concat } { kvrects } ifelse kvstroke } bind def
/kvustroke { dup kvismat { 1 index kvisarr } { false } ifelse
             { /kvmat exch def uappend kvmat concat } { uappend } ifelse kvstroke } bind def
/kvshow { gsave currentpoint newpath moveto kvcharpath currentpoint -1 kvfill grestore moveto } bind def
/kvawshow { gsave currentpoint newpath moveto
  { dup 1 string dup 0 4 -1 roll put kvcharpath 2 index 2 index rmoveto
    3 index eq { 4 index 4 index rmoveto } if } forall
  pop pop pop pop pop currentpoint -1 kvfill grestore moveto } bind def
/kvxyshow { /kvmode exch def /kvarr exch def /kvi 0 def
  kvarr type /stringtype eq { kvshow } {
  gsave currentpoint newpath moveto
  { 1 string dup 0 4 -1 roll put currentpoint 3 -1 roll kvcharpath moveto
    kvmode 2 eq { kvarr kvi get kvarr kvi 1 add get /kvi kvi 2 add def }
                { kvarr kvi get 0 kvmode 1 eq { exch } if /kvi kvi 1 add def } ifelse rmoveto } forall
  currentpoint -1 kvfill grestore moveto } ifelse } bind def
% Pictures. The picture operators read their data sources themselves (Ghostscript runs the
% filters) into side files of the private folder KVFolder: p<n>.<k> holds what source k gave,
% p<n>.t the colour table of a picture whose colours come through currentrgbcolor. A picture
% too large to carry ends the run; one that cannot be carried is painted by the operator
% itself, which consumes its data, and noted.
/kvpicno 0 def /kvtext 0 def /kvtotal 0 def
% The picture bytes a conversion may carry in all (-dKVPictureLimit, as text -sKVPictureLimitText).
/KVPictureLimit where { pop } { /KVPictureLimit 2147483647 def /KVPictureLimitText (2047 MB) def } ifelse
/kvW 0 def /kvH 0 def /kvB 8 def /kvNC 1 def /kvDec [0 1] def /kvIM matrix def /kvSrc [] def
/kvKind (G) def /kvCS null def /kvmask false def /kvmaskdec [0 1] def
/kvOut [] def /kvNeed [] def /kvdepth 0 def /kvRow 0 def /kvend false def /kvtf null def
/kvchunk 65536 string def
/kvcat { 1 index length 1 index length add string dup 0 4 index putinterval
         dup 3 index length 3 index putinterval 3 1 roll pop pop } bind def
/kvlimitnote (pictures past the ) KVPictureLimitText kvcat ( a conversion may carry were left out) kvcat def
% k -> the side file k of this picture, open for writing; -1 names the colour table.
/kvside { KVFolder (p) kvcat kvpicno kvbuf cvs kvcat exch
          dup 0 lt { pop (.t) } { kvbuf cvs (.) exch kvcat } ifelse kvcat (w) file } bind def
/kvbpsok { dup 1 eq 1 index 2 eq or 1 index 4 eq or 1 index 8 eq or 1 index 12 eq or exch 16 eq or } bind def
/kvsrcok { dup type dup /stringtype eq exch /filetype eq or { pop true }
           { dup kvisarr exch xcheck and } ifelse } bind def
% A colour space's kind: (G) (R) (C) as grey, RGB or CMYK samples, (T) one component through a
% table, () none that can be carried.
/kvcskind { dup type /nametype eq { 1 array astore } if mark exch
  { dup 0 get dup /DeviceGray eq 1 index /CalGray eq or { pop pop (G) } {
    dup /DeviceRGB eq 1 index /CalRGB eq or { pop pop (R) } {
    dup /DeviceCMYK eq { pop pop (C) } {
    /ICCBased eq { 1 get /N get [() (G) () (R) (C)] exch get } { pop (T) } ifelse
    } ifelse } ifelse } ifelse } stopped { cleartomark () } { exch pop } ifelse } bind def
/kvcompsof { dup (G) eq { pop 1 } { dup (R) eq { pop 3 } { (C) eq { 4 } { 1 } ifelse } ifelse } ifelse } bind def
% Whether the picture set up in kvW ... kvKind can be carried; a picture too large ends the run.
/kvcheck {
  kvW type /integertype eq kvH type /integertype eq and { kvW 0 gt kvH 0 gt and } { false } ifelse
  kvB type /integertype eq { kvB kvbpsok } { false } ifelse and
  kvIM kvismat and { kvIM aload pop pop pop 4 1 roll mul 3 1 roll mul sub 0 ne } { false } ifelse
  kvSrc length 0 gt and { true kvSrc { kvsrcok and } forall } { false } ifelse
  kvDec kvisarr and { kvDec length kvNC 2 mul eq } { false } ifelse
  dup { kvW kvH mul kvNC mul 268435456 gt { (a picture is too large to import) kvnote kvout flushfile
                                            errordict /limitcheck get exec } if } if
  dup { kvKind () eq { pop false (a picture in a colour space of several components was left out) kvnote } if } if
  dup { kvtext 0 gt kvpicno 1000 ge or { pop false (a picture was left out) kvnote } if } if
  dup { kvpicbytes kvtotal add KVPictureLimit gt { pop false kvlimitnote kvnote }
                                                 { /kvtotal kvpicbytes kvtotal add def } ifelse } if } bind def
% The bytes the picture set up in kvW ... kvKind takes as a TIFF file, counted in reals.
/kvpicbytes { kvW 1.0 mul kvH mul kvKind (T) eq { 3 } { kvNC } ifelse mul kvB 8 gt { 2 } { 1 } ifelse mul } bind def
% Progress: the pages ended and how far the input has been read, on the standard output.
/kvpages 0 def
/kvprogress { (kvprogress ) print kvpages kvbuf cvs print ( ) print
  mark { currentfile fileposition } stopped { cleartomark 0 } { exch pop } ifelse kvbuf cvs print
  (\n) print flush } bind def
% The data: each source in turn gives a chunk, until every side file holds its rows or a
% source ends. A procedure runs outside the set's dictionary.
/kvchunkof { exch dup type /stringtype eq { exch pop }
  { dup type /filetype eq { exch kvchunk length min kvchunk 0 3 -1 roll getinterval readstring pop }
    { exch pop end exec //KVS begin dup type /stringtype ne { pop () } if } ifelse } ifelse } bind def
/kvreadsources {
  /kvRow kvW kvB mul kvNC kvSrc length idiv mul 7 add 8 idiv def
  /kvOut [ 0 1 kvSrc length 1 sub { kvside } for ] def
  /kvNeed [ kvSrc { pop kvRow kvH mul } forall ] def
  /kvend false def
  { 0 1 kvSrc length 1 sub { /kvi exch def
      kvNeed kvi get 0 gt { kvSrc kvi get kvNeed kvi get kvchunkof
        dup length 0 eq { pop /kvend true def } {
          dup length kvNeed kvi get min 0 exch getinterval
          kvNeed kvi 2 copy get 3 index length sub put
          kvOut kvi get exch writestring } ifelse } if } for
    kvend { exit } if true kvNeed { 0 eq and } forall { exit } if } loop
  kvOut { closefile } forall } bind def
/kvbyte { 255 mul round cvi dup 0 lt { pop 0 } if dup 255 gt { pop 255 } if kvtf exch write } bind def
/kvrgbout { { currentrgbcolor } stopped { 0 0 0 } if 3 -1 roll kvbyte exch kvbyte kvbyte } bind def
% The colour table: each sample value's colour through currentrgbcolor.
/kvtable { /kvtf -1 kvside def
  kvmask { kvmaskdec 0 get 0 eq { kvrgbout 1 1 1 kvbyte kvbyte kvbyte } { 1 1 1 kvbyte kvbyte kvbyte kvrgbout } ifelse }
  { gsave kvCS setcolorspace
    kvCS dup kvisarr { 0 get } if /Indexed eq
    0 1 1 kvB bitshift 1 sub { kvDec 1 get kvDec 0 get sub mul 1 kvB bitshift 1 sub div kvDec 0 get add
      1 index { round cvi } if { setcolor } stopped { pop } if kvrgbout } for
    pop grestore } ifelse
  kvtf closefile } bind def
/kvcorner { kvIM itransform kvpt } bind def
/kvcapture { kvsetM /kvpicno kvpicno 1 add def
  kvKind (T) eq { kvtable } if
  kvreadsources
  kvout (\nP) writestring kvpicno kvwr kvKind kvwr kvSrc length kvwr kvW kvwr kvH kvwr kvB kvwr kvNC kvwr
  kvDec { kvwr } forall
  0 0 kvcorner kvW 0 kvcorner kvW kvH kvcorner 0 kvH kvcorner kvprogress } bind def
% The three operators' operands into kvW ... kvKind. Each answers whether the picture is
% carried; the operands are consumed when it is and left for the operator when it is not.
/kvset { /kvSrc exch def /kvIM exch def /kvB exch def /kvH exch def /kvW exch def } bind def
/kvtry { count 1 sub /kvdepth exch def stopped { count kvdepth sub { pop } repeat false } { kvcheck } ifelse } bind def
/kvsetdict { dup /ImageType known { dup /ImageType get } { 1 } ifelse dup 1 eq exch 4 eq or not { stop } if
  dup /Width get 1 index /Height get 2 index /BitsPerComponent get 3 index /ImageMatrix get
  4 index /DataSource get 5 index /MultipleDataSources known { 5 index /MultipleDataSources get } { false } ifelse
  { } { 1 array astore } ifelse kvset /kvDec 1 index /Decode get def } bind def
/kvsetimage { /kvmask false def
  dup type /dicttype eq
  { { kvsetdict /kvCS currentcolorspace def /kvKind kvCS kvcskind def
      /kvNC kvKind (T) eq kvKind () eq or { kvDec length 2 idiv } { kvKind kvcompsof } ifelse def
      kvKind (T) eq kvNC 1 ne and { /kvKind () def } if } kvtry dup { exch pop } if }
  { { 5 copy 1 array astore kvset /kvCS /DeviceGray def /kvKind (G) def /kvNC 1 def /kvDec [0 1] def } kvtry
    dup { 6 1 roll pop pop pop pop pop } if } ifelse } bind def
/kvsetmask { /kvmask true def
  dup type /dicttype eq
  { { kvsetdict /kvB 1 def /kvKind (T) def /kvNC 1 def /kvmaskdec kvDec def /kvDec [0 1] def } kvtry
    dup { exch pop } if }
  { { 5 copy 1 array astore kvset kvB { [1 0] } { [0 1] } ifelse /kvmaskdec exch def
      /kvB 1 def /kvKind (T) def /kvNC 1 def /kvDec [0 1] def } kvtry
    dup { 6 1 roll pop pop pop pop pop } if } ifelse } bind def
% w h bps matrix source... multi ncomp, with ncomp sources when multi is true.
/kvsetcolorimage { /kvmask false def /kvi 0 def
  { dup /kvNC exch def /kvKind [() (G) () (R) (C)] kvNC get def
    1 index { kvNC } { 1 } ifelse /kvi exch def
    kvi 4 add { kvi 5 add index } repeat kvi array astore kvset
    /kvDec [ kvNC { 0 1 } repeat ] def /kvCS null def } kvtry
  dup { kvi 7 add 1 roll kvi 6 add { pop } repeat } if } bind def
% Text outlines: a picture painted while a glyph is outlined is the glyph's, not the page's.
/kvcharpath { /kvtext kvtext 1 add def false charpath /kvtext kvtext 1 sub def } bind def
end

userdict begin
/fill { -1 //KVS begin kvfill end newpath } bind executeonly def
/eofill { 1 //KVS begin kvfill end newpath } bind executeonly def
/stroke { //KVS begin kvstroke end newpath } bind executeonly def
/rectfill { gsave newpath //KVS begin kvrects -1 kvfill end grestore } bind executeonly def
/rectstroke { gsave newpath //KVS begin kvrectstroke end grestore } bind executeonly def
/ufill { gsave newpath uappend -1 //KVS begin kvfill end grestore } bind executeonly def
/ueofill { gsave newpath uappend 1 //KVS begin kvfill end grestore } bind executeonly def
/ustroke { gsave newpath //KVS begin kvustroke end grestore } bind executeonly def
/show { //KVS begin kvshow end } bind executeonly def
/ashow { //KVS begin 0 0 -1 6 3 roll kvawshow end } bind executeonly def
/widthshow { //KVS begin 0 0 3 -1 roll kvawshow end } bind executeonly def
/awidthshow { //KVS begin kvawshow end } bind executeonly def
/kshow { exch pop //KVS begin kvshow end } bind executeonly def
/xshow { //KVS begin 0 kvxyshow end } bind executeonly def
/yshow { //KVS begin 1 kvxyshow end } bind executeonly def
/xyshow { //KVS begin 2 kvxyshow end } bind executeonly def
/glyphshow { pop //KVS begin (a character shown by glyph name was left out) kvnote end } bind executeonly def
/shfill { pop //KVS begin (a shading was left out) kvnote end } bind executeonly def
/image { //KVS begin kvsetimage dup { kvcapture } if end not { //image } if } bind executeonly def
/imagemask { //KVS begin kvsetmask dup { kvcapture } if end not { //imagemask } if } bind executeonly def
/colorimage { //KVS begin kvsetcolorimage dup { kvcapture } if end not { //colorimage } if } bind executeonly def
/showpage { //KVS begin /kvpages kvpages 1 add def kvprogress end //showpage } bind executeonly def
/.kvfinish { //KVS /kvout get flushfile } bind executeonly def
end
userdict /KVS undef
)PS";
}
