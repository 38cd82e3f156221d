#include "tools/kelvask/procset.h"

// Every procedure is bound, so an input that redefines an operator the set uses cannot
// change what the set does, and execute-only, so the input cannot read the set's state out of
// them. The state dictionary KVS is reached only through the procedures, which carry it
// (immediately evaluated names); its name is removed from userdict at the end.
const char* KelvaskProcSet()
{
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
/kvshow { gsave currentpoint newpath moveto false charpath currentpoint -1 kvfill grestore moveto } bind def
/kvawshow { gsave currentpoint newpath moveto
  { dup 1 string dup 0 4 -1 roll put false charpath 2 index 2 index rmoveto
    3 index eq { 4 index 4 index rmoveto } if } forall
  pop pop pop pop pop currentpoint -1 kvfill grestore moveto } bind def
/kvxyshow { /kvmode exch def /kvarr exch def /kvi 0 def
  kvarr type /stringtype eq { kvshow } {
  gsave currentpoint newpath moveto
  { 1 string dup 0 4 -1 roll put currentpoint 3 -1 roll false charpath moveto
    kvmode 2 eq { kvarr kvi get kvarr kvi 1 add get /kvi kvi 2 add def }
                { kvarr kvi get 0 kvmode 1 eq { exch } if /kvi kvi 1 add def } ifelse rmoveto } forall
  currentpoint -1 kvfill grestore moveto } ifelse } bind def
% Pictures: width and height of the operands left in place; a picture too large to carry ends
% the run.
/kvpicture { mul 268435456 gt { (a picture is too large to import) kvnote kvout flushfile
               errordict /limitcheck get exec } if
             (a picture was left out) kvnote } bind def
/kvimagesize { dup type /dicttype eq { dup /Width get 1 index /Height get } { 4 index 4 index } ifelse } bind def
/kvcolorimagesize { dup 2 index { } { pop 1 } ifelse dup 6 add index exch 5 add index } bind def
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
/image { //KVS begin kvimagesize kvpicture end //image } bind executeonly def
/imagemask { //KVS begin kvimagesize kvpicture end //imagemask } bind executeonly def
/colorimage { //KVS begin kvcolorimagesize kvpicture end //colorimage } bind executeonly def
/.kvfinish { //KVS /kvout get flushfile } bind executeonly def
end
userdict /KVS undef
)PS";
}
