// DispPdl: the walk over formatted output that draws it. Set-up, the commands the display
// handles itself, line records (visibility, skipping, the environment of each visible line),
// rules and shapes, objects and nested blocks, and the tear-down.
#include "outside/quillan2/paintshapes.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/globalmem.h"
#include "platform/core/localmem.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/navigation.h"
#include "textengine/include/textblock.h"

#include <algorithm>
#include <cstring>

namespace {

// Line record words: word 7 holds the line's cells and the unformatted flag.
constexpr WORD LINEWORD_COUNTMASK = 0x3FFF;
// This bit sits just above the 14 count bits of the same word, so OnLineRecord masks the count
// before using it. A record carrying the bit is stepped over like a line out of sight.
constexpr WORD LINEWORD_UNFORMATTED = 0x4000;
constexpr SHORT LINE_ALWAYSVISIBLE = 0x7FFF;
// Eight words at two to a cell make a record of four cells, so a smaller count would lead back
// into the record itself.
constexpr int LINESKIP_MIN = 4;
constexpr int LINESKIP_MAX = 5000;
// A math box that makes a line always count as visible.
constexpr WORD TC_LINEMATHBOX = 0x838D;
// The display's own commands.
constexpr WORD TC_FACEVARIANT = 0x801A;
constexpr WORD TC_CHARANGLE = 0x8801;
constexpr WORD TC_IGNORED1 = 0x8A11;
constexpr WORD TC_IGNORED2 = 0x8A12;
constexpr WORD TC_RUNMARK = 0x8A37;
// One colour arrives as two commands, each replacing two of the four components and keeping the
// other two.
constexpr WORD TC_COLORCM = 0x8A3B;
constexpr WORD TC_COLORYK = 0x8A3C;
constexpr WORD TC_ATTRBLOCK = 0x8A81;
constexpr WORD ATTRBLOCK_BACKGROUND = 3;
constexpr WORD ATTRBLOCK_ADDEDLINE = 4;
constexpr WORD RULEKIND_CHARFIRST = 50;
constexpr WORD RULEKIND_CHARLAST = 58;
// LOGFONT counts escapement in tenths of a degree, so this is a turn of 90 degrees.
constexpr LONG kTurnedEscapement = -900;
// A nested text block among the objects.
constexpr WORD OBJECT_NESTEDBLOCK = 0x0001;
constexpr int kLineRecordWords = 8;

// The state of one DispPdl call, kept on its stack, so a nested block walks with a Walk of its
// own. info.font is the running font that commands change, while env stays as the host gave it.
// Each handler leaves nIndex on the next cell to read or sets bStop; otherwise WalkCells would
// meet the same cell again. What is not here, such as the display LOGFONT, is shared with nested
// walks.
struct Walk {
    HDC hdc;
    DISPINFO* pDisp;
    LINEENV env;       // the host's environment: the reset point of every line
    LocalInfo info;
    DISPWALK w;
    int nIndex = 0;
    COLOR_ITEM color;  // the text colour
    SAVEDBRACKETFONT saved; // kept by a display bracket
    // Set on a cut-off line record or when the glyph buffer cannot grow. It ends the loop only;
    // DispPdl still runs its whole tear-down.
    bool bStop = false;
    bool bLineSeen = false;  // a visible line record has been drawn from
};

// Black mixed with any other ink does not count: C=10 with K=255 gives false.
bool IsPlainBlack(COLOR_ITEM c)
{
    return c.C == 0 && c.M == 0 && c.Y == 0 && c.K == 255;
}

// The font library goes out together with the colour, so OnFont calls this too, although the
// colour itself has not changed.
void SetTextColour(Walk& k)
{
    TarvoSetColor(k.hdc, CMYKtoRGB(k.color), 0xFFFFFF, k.info.font.m_SimpleFont.GetFontLib());
    k.info.bPlainBlack = IsPlainBlack(k.color);
}

// PrepareGlyphBuffer and CreateDisplayFont read bSimple when printing to decide whether the box's
// scale goes into the font size, so this has to run before them once the font has changed.
void RecomputeSimple(Walk& k)
{
    const DISPINFO* d = k.pDisp;
    k.info.bSimple = !k.info.font.VarFont() && d->nRotation == 0 && d->nSkew == 0 && d->fXScale > 0 && d->fYScale > 0;
}

// Word n of the line record at i (read as eight 16-bit words).
WORD LineWord(const TEXT* t, int i, int n)
{
    // Two words share a cell: word 5 is the value half of cell i + 2, word 4 its code half.
    const TEXT& cell = t[i + n / 2];
    return (n % 2) == 0 ? cell.code : cell.value;
}

// Looks only at the commands at the head of the line: the first character or the next line record
// ends the search, so a box further along does not count.
bool LineStartsWithMathBox(const TEXT* t, int i, int nEnd)
{
    int j = i + LINERECORD_CELLS;
    while (j < nEnd && IsCmt(t[j].code) && t[j].code != TC_LINERECORD) {
        if (t[j].code == TC_LINEMATHBOX)
            return true;
        Addp(&t[j], &j, nEnd);
    }
    return false;
}

// Builds the line's rectangle from its record, carries it through layout direction, box position
// and box mapping, and asks the DC whether any of it shows. The caller must have checked that the
// whole record lies inside the text.
bool IsLineVisible(Walk& k, int i)
{
    const TEXT* t = k.w.pCells;
    // The marker stands in the word that otherwise holds the line's top, so it has to be tested
    // before that word is used as a coordinate.
    if (SHORT(LineWord(t, i, 2)) == LINE_ALWAYSVISIBLE || LineStartsWithMathBox(t, i, k.w.nLen))
        return true;
    const DISPINFO* d = k.pDisp;
    const int base = SHORT(LineWord(t, i, 1));
    RECT rc;
    rc.left = SHORT(LineWord(t, i, 4));
    // Top and bottom are stored relative to the line's baseline. With base 100, top -20, bottom 5
    // and no line offset, the rectangle runs from 80 to 106; the extra unit keeps a line of equal
    // top and bottom from being an empty rectangle.
    rc.top = SHORT(LineWord(t, i, 2)) + base + d->nLineOffset;
    rc.right = SHORT(LineWord(t, i, 5));
    rc.bottom = SHORT(LineWord(t, i, 3)) + base + d->nLineOffset + 1;
    if (d->IsVertical() || d->IsMirrored())
        ConvRect(&rc, d->box.right - d->box.left, d->box.bottom - d->box.top, d->IsVertical(), d->IsMirrored());
    // The conversion for vertical and mirrored text works with the box's width and height alone,
    // so the box's position is added only after it.
    OffsetRect(&rc, d->box.left, d->box.top);
    // A turned or skewed line is tested by the upright rectangle around its four mapped corners.
    // That rectangle is larger than the line, so at worst a line just out of sight is drawn.
    if (!d->IsIdentity()) {
        const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
        RECT bound;
        // The bounds start inside out, so the first corner sets all four sides.
        bound.left = bound.top = 0x7FFFFFFF;
        bound.right = bound.bottom = -0x7FFFFFFF;
        for (const POINT& c : corners) {
            const POINT p = MapDisplayPoint(&k.info, d, c.x, c.y);
            bound.left = std::min(bound.left, p.x);
            bound.top = std::min(bound.top, p.y);
            bound.right = std::max(bound.right, p.x);
            bound.bottom = std::max(bound.bottom, p.y);
        }
        rc = bound;
    }
    CDC* pDC = CDC::FromHandle(k.hdc);
    return pDC != nullptr && pDC->RectVisible(&rc);
}

// Finds the font in force at the start of a visible line. Commands in skipped cells were never
// carried out, so their effect is recovered by scanning those cells over a copy of the host's
// environment; k.env itself must stay unchanged for later lines.
void ResetLineFont(Walk& k, int i)
{
    // Only the latest skipped record is remembered, so the scan covers the cells from there up to
    // this line.
    if (k.w.nLastSkipped >= 0) {
        LINEENV env = k.env;
        ScanLineEnv(k.w.pCells, k.w.nLastSkipped, i, &env, nullptr);
        k.info.font = env;
    } else if (k.w.bStartedInside) {
        // The walk began past the first cell, so what precedes this line is scanned from its
        // line's beginning. The index is kept at 1 or more for the search.
        LINEENV env = k.env;
        ScanLineEnv(k.w.pCells, FindLineBegin(k.w.pCells, std::max(1, i)), i, &env, nullptr);
        k.info.font = env;
    } else {
        k.info.font = k.env;
    }
}

// Either skips the line or sets up everything its characters depend on: font, angle, colour,
// baseline and glyph buffer. It moves nIndex itself, because OnCommand returns right after it.
void OnLineRecord(Walk& k)
{
    const TEXT* t = k.w.pCells;
    const int i = k.nIndex;
    TarvoDisplayText(k.hdc);
    // A record cut off by the end of the text ends the walk, since LineWord would read past the
    // cells.
    if (i + LINERECORD_CELLS > k.w.nLen) {
        k.bStop = true;
        return;
    }
    k.info.nLineLeft = SHORT(LineWord(t, i, 4));
    k.info.nLineRight = SHORT(LineWord(t, i, 5));
    const WORD word7 = LineWord(t, i, kLineRecordWords - 1);
    const int count = word7 & LINEWORD_COUNTMASK;
    // The unformatted flag is tested first, so the geometry of such a record is not looked at.
    if ((word7 & LINEWORD_UNFORMATTED) || !IsLineVisible(k, i)) {
        // A count in range jumps over the whole line: a record at 300 with count 120 leads to cell
        // 420. With a count of 2 or 6000 only the record is passed, and the cells behind it are
        // walked one by one.
        if (count >= LINESKIP_MIN && count <= LINESKIP_MAX) {
            k.w.nLastSkipped = i;
            k.nIndex = i + count;
        } else {
            k.nIndex = i + LINERECORD_CELLS;
        }
        return;
    }
    ResetLineFont(k, i);
    // Cleared only after ResetLineFont has used it to choose where its scan starts.
    k.w.nLastSkipped = -1;
    k.info.nFontClass = GetFontClass(k.info.font);
    // The escapement lives in the shared LOGFONT and the angle in the font. Both are reset
    // together, so a turn set in one line does not reach the next visible one.
    DisplayState().logFont.lfEscapement = 0;
    k.info.font.m_SimpleFont.SetCharAngle(0);
    // Colour commands change k.color alone, so their effect ends at the next visible line record.
    k.color = k.env.m_TextColor;
    const int base = SHORT(LineWord(t, i, 1));
    // The text baseline moves by the distance between the two lines and so keeps a shift set by
    // TC_YPOS: with the line baseline going from 100 to 140, a text baseline of 105 becomes 145.
    // bLineSeen is set only after the call, so that the first line is not treated as following
    // another.
    FollowLineBaseline(k.bLineSeen, k.pDisp, base + k.pDisp->nLineOffset);
    k.bLineSeen = true;
    k.pDisp->nLineHeight = SHORT(LineWord(t, i, 3)) - SHORT(LineWord(t, i, 2));
    k.pDisp->nLineTop = base + SHORT(LineWord(t, i, 2)) + k.pDisp->nLineOffset;
    k.info.bLineMet = 1;
    SetTextColour(k);
    // Comes after ResetLineFont, because the cell size is reckoned from the font restored there.
    PrepareGlyphBuffer(k.hdc, &k.info, k.pDisp);
    k.nIndex = i + LINERECORD_CELLS;
}

// A point of a drawn element: (x, y) relative to the box and the line baseline.
POINT ElementPoint(const Walk& k, TEXT cell)
{
    // Both halves of the cell are signed 16-bit values. The result has the box's position and
    // layout direction in it but not its scale, skew or rotation; callers that need those pass it
    // on to MapDisplayPoint.
    return GetPtCoor(k.pDisp->box, SHORT(cell.code), SHORT(cell.value) + k.pDisp->nLineBaseline,
                     k.pDisp->IsVertical(), k.pDisp->IsMirrored());
}

void OnRule(Walk& k)
{
    const TEXT* t = k.w.pCells + k.nIndex;
    const WORD kind = t[1].code;
    const int lib = k.info.font.m_SimpleFont.GetFontLib();
    const POINT a = ElementPoint(k, t[2]), b = ElementPoint(k, t[3]);
    // Character rules get unmapped points, because DrawCharRule applies the box's scale itself;
    // mapping them here as well would scale them twice. The line rules below are mapped before
    // they are painted.
    if (kind >= RULEKIND_CHARFIRST && kind <= RULEKIND_CHARLAST) {
        TarvoChangeColor(k.hdc, lib, TARVOCOLOR_SHAPE);
        // The ends travel as two 16-bit words, and DrawCharRule reads them back as signed, so
        // negative coordinates survive.
        const TEXT pa{WORD(SHORT(a.x)), WORD(SHORT(a.y))}, pb{WORD(SHORT(b.x)), WORD(SHORT(b.y))};
        DrawCharRule(k.hdc, t[0], t[1], pa, pb, &k.info, k.pDisp);
        TarvoChangeColor(k.hdc, lib, TARVOCOLOR_SHAPE);
        return;
    }
    POINT pts[2] = {MapDisplayPoint(&k.info, k.pDisp, a.x, a.y), MapDisplayPoint(&k.info, k.pDisp, b.x, b.y)};
    PaintColorLine(k.hdc, pts, BYTE(t[1].value), kind, k.color);
}

void OnArrow(Walk& k)
{
    const TEXT* t = k.w.pCells + k.nIndex;
    // The element's five cells, word by word.
    ARROW_PDL arrow;
    arrow.wCode = t[0].code;
    arrow.wValue = t[0].value;
    arrow.wKind = t[1].code;
    arrow.wWidth = t[1].value;
    arrow.x1 = SHORT(t[2].code);
    arrow.y1 = SHORT(t[2].value);
    arrow.x2 = SHORT(t[3].code);
    arrow.y2 = SHORT(t[3].value);
    arrow.wMark1 = t[4].code;
    arrow.wMark2 = t[4].value;
    const POINT a = ElementPoint(k, t[2]), b = ElementPoint(k, t[3]);
    const POINT ma = MapDisplayPoint(&k.info, k.pDisp, a.x, a.y), mb = MapDisplayPoint(&k.info, k.pDisp, b.x, b.y);
    // The mapped ends replace the stored ones. Width and marks stay as read from the cells, so the
    // box's scale moves the arrow's ends without changing its stored width.
    arrow.x1 = SHORT(ma.x);
    arrow.y1 = SHORT(ma.y);
    arrow.x2 = SHORT(mb.x);
    arrow.y2 = SHORT(mb.y);
    const int lib = k.info.font.m_SimpleFont.GetFontLib();
    TarvoChangeColor(k.hdc, lib, TARVOCOLOR_SHAPE);
    PaintArrow(k.hdc, &arrow);
    TarvoChangeColor(k.hdc, lib, TARVOCOLOR_SHAPE);
}

void OnEllipse(Walk& k)
{
    // OnCommand has checked that the element's cells lie inside the text before this reads them.
    const TEXT* t = k.w.pCells + k.nIndex;
    const POINT corners[2] = {ElementPoint(k, t[1]), ElementPoint(k, t[2])};
    PaintSingleEllipse(k.hdc, corners, LOBYTE(t[0].value));
}

void OnRectangle(Walk& k)
{
    const TEXT* t = k.w.pCells + k.nIndex;
    const POINT corners[2] = {ElementPoint(k, t[2]), ElementPoint(k, t[3])};
    PaintDrawRect(k.hdc, corners, LOBYTE(t[1].value), t[1].code, 0, 100, 100, 100);
}

// The object's rectangle: in vertical layout it runs down from the box's right.
RECT ObjectRect(const Walk& k, const TEXT* t, bool bNested)
{
    const DISPINFO* d = k.pDisp;
    const int x = SHORT(t[1].code), y = SHORT(t[1].value), w = SHORT(t[2].code), h = SHORT(t[2].value);
    RECT rc;
    if (d->IsVertical()) {
        // A nested block is placed by its right side, other objects by their left. With the box's
        // right at 1000, baseline 200, y 50 and w 300, a nested block spans 450 to 750 and another
        // object starts at 750.
        rc.left = d->box.right - d->nLineBaseline - y - (bNested ? w : 0);
        rc.top = d->box.top + x;
    } else {
        rc.left = d->box.left + x;
        rc.top = d->box.top + y + d->nLineBaseline;
    }
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    return rc;
}

// GDI's Rectangle draws upright boxes only, so a turned or skewed box is traced as a closed line
// through its four mapped corners, the first repeated. The null brush leaves what lies inside
// untouched.
void DrawObjectFrame(Walk& k, const RECT& rc)
{
    CDC* pDC = CDC::FromHandle(k.hdc);
    if (pDC == nullptr)
        return;
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (k.pDisp->nRotation != 0 || k.pDisp->nSkew != 0) {
        POINT pts[5];
        MapDisplayRect(rc, pts, &k.info, k.pDisp);
        pDC->Polyline(pts, 5);
    } else {
        const POINT a = MapDisplayPoint(&k.info, k.pDisp, rc.left, rc.top);
        const POINT b = MapDisplayPoint(&k.info, k.pDisp, rc.right, rc.bottom);
        pDC->Rectangle(a.x, a.y, b.x, b.y);
    }
    pDC->SelectObject(pOldBrush);
}

// Hands a copy of the object's cells to the host, its top-left in its first data cell.
void HandObjectToHost(Walk& k, const TEXT* t, int n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(n) * sizeof(TEXT));
    auto* p = static_cast<TEXT*>(GlobalLock(h));
    // One test covers both a failed allocation and a failed lock. The object is then left undrawn
    // and the walk goes on.
    if (p == nullptr) {
        GlobalFree(h);
        return;
    }
    std::memcpy(p, t, size_t(n) * sizeof(TEXT));
    // The position is read from the original cells and written into the copy, so the text itself
    // is not altered. It is not yet scaled or turned; the callback receives those values
    // separately.
    const POINT pt = ElementPoint(k, t[1]);
    p[1].code = WORD(SHORT(pt.x));
    p[1].value = WORD(SHORT(pt.y));
    GlobalUnlock(h);
    DISPINFO* d = k.pDisp;
    // OnObject comes here only when a callback is set. The block is unlocked by now and is not
    // freed here; its handle goes to the callback.
    DisplayState().pHostDraw(k.hdc, h, &d->box, d->nRotation, d->nSkew, d->fXScale, d->fYScale);
}

void OnObject(Walk& k, HWND hOwner, int nReserved)
{
    const TEXT* t = k.w.pCells + k.nIndex;
    // Stored counts come from files: an object of fewer than three cells, or one that runs
    // past the text, is taken as one void cell.
    const int n = t[0].value >> DATAOBJECT_COUNTSHIFT;
    if (n < 3 || k.nIndex + n > k.w.nLen) {
        k.nIndex += 1;
        return;
    }
    const bool bNested = (t[0].value & OBJECT_NESTEDBLOCK) != 0;
    const RECT rc = ObjectRect(k, t, bNested);
    if (k.pDisp->dwFlags & DISPFLAG_HIGHLIGHT) {
        // A highlighting walk starts at the beginning of the line, so objects before the selection
        // are passed without a bar.
        if (k.nIndex >= k.pDisp->nFirst) {
            const POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
            HighlightBar(k.hdc, a, b, k.pDisp, &k.info);
        }
    } else if (bNested && k.pDisp->IsIdentity()) {
        // The nested block is drawn by a second DispPdl over the same cells, with the object's
        // rectangle as its box and the three leading cells skipped. It starts from the host's
        // environment, not from the running font.
        DISPINFO inner = *k.pDisp;
        inner.box = rc;
        inner.nFirst = k.nIndex + 3;
        inner.nEnd = k.nIndex + n + 1;
        inner.nReserved = 0;
        // The rectangle already includes the outer line's baseline, which would otherwise be
        // counted twice.
        inner.nLineBaseline = 0;
        TarvoDisplayText(k.hdc);
        DispPdl(k.hdc, &inner, &k.env, hOwner, nReserved, nullptr);
        // The inner walk set up character output for itself and reset the shared LOGFONT, so
        // output is set up again for this block and its font is marked for remaking.
        TarvoCkeyDCInit(k.hdc, k.pDisp->IsVertical() || k.pDisp->IsMirrored());
        k.info.bFontChanged = 1;
    } else if (bNested || DisplayState().pHostDraw == nullptr) {
        // Reached by a nested block in a box that is scaled, skewed or turned, and by any other
        // object when the host has set no callback: only an outline is drawn.
        DrawObjectFrame(k, rc);
    } else {
        HandObjectToHost(k, t, n);
    }
    // OnCommand adds the last step, which makes n cells in all.
    k.nIndex += n - 1;
    k.w.bPlaceholderArmed = 0;
}

// The value packs a library number above a font number. Each is compared with the current one, so
// repeating the font in force does not by itself cause a new font to be made.
void OnFont(Walk& k, WORD value)
{
    TarvoDisplayText(k.hdc);
    const int id = value & FONTVALUE_IDMASK, lib = value >> FONTVALUE_LIBSHIFT;
    SIMPLEFONT& sf = k.info.font.m_SimpleFont;
    if (lib != sf.GetFontLib()) {
        sf.SetFontLib(lib);
        k.info.bFontChanged = 1;
    }
    if (sf.GetLibFont(lib) != id) {
        sf.SetLibFont(lib, WORD(id));
        k.info.bFontChanged = 1;
    }
    // The flag may still be set from an earlier command, such as a new face variant, and then the
    // face name is renewed even if library and number are the same.
    if (k.info.bFontChanged)
        SetDisplayFaceName(lib, id, k.info.nFaceVariant);
    k.info.nFontClass = GetFontClass(k.info.font);
    SetTextColour(k);
}

void OnMathBoxOpen(Walk& k)
{
    // Added lines and background are handled once, at the outermost box; boxes inside it only
    // raise the nesting count.
    if (k.info.nBoxNesting == 0) {
        DispAddLineRun(k.hdc, k.w.pCells, k.nIndex, k.pDisp, &k.info, k.w.pBlock);
        DispBkShadeRun(k.hdc, k.w.pCells, k.nIndex, k.pDisp, &k.info, k.w.pBlock);
        k.info.bBackgroundDone = k.info.bBoxStartClosed = k.info.bBoxAttrChanged = 1;
        k.info.bAddedLinesDone = k.info.font.m_SimpleFont.GetAddLineFlag() ? 0 : 1;
    }
    // When highlighting, or when the text is too small to show, the whole box becomes a single
    // bar, provided it opens inside the range and closes before its end.
    if ((k.pDisp->dwFlags & DISPFLAG_HIGHLIGHT) || k.info.bTooSmall) {
        const int close = FindBoxClose(k.w.pCells, k.nIndex, k.pDisp->nEnd);
        if (k.nIndex >= k.pDisp->nFirst && close < k.pDisp->nEnd && close >= BOXXSTART_BEFORECLOSE) {
            // Four cells ahead of the close hold the box's extent in their values: the first and
            // third give one corner, the second and fourth the other.
            const TEXT* e = k.w.pCells + close - BOXXSTART_BEFORECLOSE;
            const DISPINFO* d = k.pDisp;
            const POINT a = GetPtCoor(d->box, SHORT(e[0].value), SHORT(e[2].value) + d->nLineBaseline, d->IsVertical(),
                                      d->IsMirrored());
            const POINT b = GetPtCoor(d->box, SHORT(e[1].value), SHORT(e[3].value) + d->nLineBaseline, d->IsVertical(),
                                      d->IsMirrored());
            HighlightBar(k.hdc, a, b, k.pDisp, &k.info);
            k.nIndex = close;
        } else {
            k.w.bPlaceholderArmed = 1;
        }
    } else {
        k.w.bPlaceholderArmed = 1;
    }
    k.nIndex += 1;
    k.info.nBoxNesting += 1;
}

void OnMathBoxClose(Walk& k)
{
    k.w.bPlaceholderArmed = 0;
    k.nIndex += 1;
    k.info.nBoxNesting -= 1;
    // Only leaving the outermost box reopens the background and added lines, each if the font's
    // flag for it is set.
    if (k.info.nBoxNesting == 0) {
        if (k.info.font.m_SimpleFont.GetBoxFlag())
            k.info.bBackgroundDone = 0;
        if (k.info.font.m_SimpleFont.GetAddLineFlag())
            k.info.bAddedLinesDone = 0;
    }
}

// A command that goes to the environment: the FONT changes, and a size change prepares the
// glyph buffer.
void OnEnvironment(Walk& k)
{
    const TEXT* t = k.w.pCells;
    // Copied before CheckEnv, which receives nIndex by address and may move it, while the tests
    // below still need the command itself. The old sizes are taken now for the same reason:
    // CheckEnv changes the font.
    const TEXT cell = t[k.nIndex];
    const WORD oldX = k.info.font.m_SimpleFont.GetXSize(), oldY = k.info.font.m_SimpleFont.GetYSize();
    int changed;
    if (cell.code == TC_ATTRBLOCK && LOBYTE(cell.value) == ATTRBLOCK_BACKGROUND) {
        // The earlier font is kept so that setting the same background again does not start a new
        // one.
        const FONT before = k.info.font;
        changed = CheckEnv(t, &k.nIndex, &k.info.font, k.w.nLen);
        if (!k.info.font.IsTheSameBkShade(&before)) {
            k.info.bBackgroundDone = 0;
            k.info.bBoxAttrChanged = 1;
        }
    } else {
        changed = CheckEnv(t, &k.nIndex, &k.info.font, k.w.nLen);
        if (cell.code == TC_ATTRBLOCK && LOBYTE(cell.value) == ATTRBLOCK_ADDEDLINE)
            k.info.bAddedLinesDone = 0;
    }
    RecomputeSimple(k);
    // On failure the glyph buffer is still smaller than the new cell needs, so the walk stops
    // instead of drawing with it.
    if (changed && !PrepareGlyphBuffer(k.hdc, &k.info, k.pDisp)) {
        k.bStop = true;
        return;
    }
    k.nIndex += 1;
    if (changed) {
        const SIMPLEFONT& sf = k.info.font.m_SimpleFont;
        // Only the size across the line counts: X in vertical text, Y in horizontal text.
        if (k.pDisp->IsVertical() ? sf.GetXSize() != oldX : sf.GetYSize() != oldY)
            k.info.bSizeChanged = k.info.bBoxAttrChanged = 1;
    }
}

// Cases that break share the single step at the end, so their handlers move nIndex one cell short
// of the next command. The cases that return have moved it fully themselves.
void OnCommand(Walk& k, HWND hOwner, int nReserved)
{
    const TEXT cell = k.w.pCells[k.nIndex];
    const bool bHighlight = (k.pDisp->dwFlags & DISPFLAG_HIGHLIGHT) != 0;
    // Multi-cell elements that run past the text are not read.
    auto fits = [&](int n) { return k.nIndex + n <= k.w.nLen; };
    switch (cell.code) {
    case TC_YPOS:
        TarvoDisplayText(k.hdc);
        // The shift is signed and counted from the line's baseline, so shifts do not add up: with
        // the line at 100, -5 gives 95 and a later 0 gives 100 again.
        k.pDisp->nBaseline = k.pDisp->nLineBaseline + SHORT(cell.value);
        break;
    case TC_LINERECORD: OnLineRecord(k); return;
    case TC_DRAWELEMENT:
        if (!bHighlight && fits(ELEMENT4_CELLS))
            OnRule(k);
        // The cells are passed whether or not the rule was drawn, so that its coordinates are not
        // read as text. For an element cut off by the end, this takes the index past the text and
        // the loop ends.
        k.nIndex += ELEMENT4_CELLS - 1;
        break;
    case TC_DRAWELEMENT5:
        if (!bHighlight && fits(ELEMENT5_CELLS))
            OnArrow(k);
        k.nIndex += ELEMENT5_CELLS - 1;
        break;
    case TC_DISPELEMENT3:
        if (fits(ELEMENT3_CELLS))
            OnEllipse(k);
        k.nIndex += ELEMENT3_CELLS - 1;
        break;
    case TC_DISPELEMENT4:
        if (fits(ELEMENT4_CELLS))
            OnRectangle(k);
        k.nIndex += ELEMENT4_CELLS - 1;
        break;
    case TC_FACEVARIANT:
        if (k.pDisp->IsVertical()) {
            k.info.nFaceVariant = cell.value;
            k.info.bFontChanged = 1;
        }
        break;
    case TC_BRACKET_END:
        if (cell.value & BRACKET_SAVEFONT)
            k.saved.Restore(k.info, k.pDisp);
        break;
    case TC_BRACKET:
        if (cell.value & BRACKET_SAVEFONT)
            k.saved.Keep(k.info, k.pDisp);
        break;
    // These codes carry no on or off of their own: the first occurrence starts the state and the
    // next one ends it. TC_RUNMARK, in contrast, sets nRunFlag outright.
    case TC_PAIROBJECT: k.w.bRunContinues = !k.w.bRunContinues; break;
    case TC_OVERPRINT: k.w.bFlushEach = !k.w.bFlushEach; break;
    case TC_COMPOSITE: k.info.nRunFlag = !k.info.nRunFlag; break;
    case TC_SYMBOLOVERPRINT:
        k.w.bGbkS = !k.w.bGbkS;
        k.info.bFontChanged = 1;
        break;
    case TC_DATAOBJECT: OnObject(k, hOwner, nReserved); break;
    case TC_CHARANGLE:
        k.info.font.m_SimpleFont.SetCharAngle(cell.value);
        // Any angle other than zero gives the same quarter turn. CreateDisplayFont, seeing a
        // turned font, also swaps the parts of the X and Y sizes, so the font has to be made anew.
        DisplayState().logFont.lfEscapement = cell.value != 0 ? kTurnedEscapement : 0;
        k.info.bFontChanged = 1;
        break;
    case TC_IGNORED1:
    // Taken here without effect, so that they do not reach OnEnvironment through the default case.
    case TC_IGNORED2: break;
    case TC_FONT: OnFont(k, cell.value); break;
    case TC_RUNMARK: {
        RUNMARK mark;
        mark.SetWord(cell.value);
        k.info.nRunFlag = mark.IsOn();
        break;
    }
    case TC_COLORCM:
    case TC_COLORYK:
        TarvoDisplayText(k.hdc);
        if (cell.code == TC_COLORCM)
            k.color.SetCM(cell.value);
        else
            k.color.SetYK(cell.value);
        SetTextColour(k);
        break;
    case TC_ARGEND: k.w.bPlaceholderArmed = 1; break;
    default: OnEnvironment(k); return;
    }
    k.nIndex += 1;
}

void WalkCells(Walk& k, HWND hOwner, int nReserved)
{
    const TEXT* t = k.w.pCells;
    // The end given by the caller is held to the cells the memory block really has.
    const int nEnd = std::min(k.pDisp->nEnd, k.w.nLen);
    while (!k.bStop && k.nIndex < nEnd) {
        const TEXT cell = t[k.nIndex];
        if (cell.code == TC_TEXTEND)
            break;
        // Characters are tried first, and DrawCharacterCell returns the index to go on from, which
        // may lie several cells ahead.
        if (!IsCmt(cell.code))
            k.nIndex = DrawCharacterCell(k.hdc, k.nIndex, k.pDisp, &k.info, &k.w);
        else if (IsBoxOpen(cell.code))
            OnMathBoxOpen(k);
        else if (IsBoxClose(cell.code))
            OnMathBoxClose(k);
        else if (cell.code == TC_TAB && (k.pDisp->dwFlags & DISPFLAG_HIGHLIGHT) && k.nIndex >= k.pDisp->nFirst) {
            // The tab is highlighted with the run flag off, and the flag is put back afterwards so
            // that the tab does not change the state of the text around it.
            const int saved = k.w.bRunContinues;
            k.w.bRunContinues = 0;
            k.nIndex = HighlightRun(k.hdc, t, k.nIndex, k.pDisp, &k.info, k.w.pBlock, k.w.bRunContinues);
            k.w.bRunContinues = saved;
        } else if (cell.code == TC_TAB)
            k.nIndex += 1;
        else
            OnCommand(k, hOwner, nReserved);
    }
}

} // namespace

// Prepares the DC and the walk's state, runs WalkCells, and undoes the set-up in an order GDI
// allows. A null argument, cells that cannot be locked or a missing glyph buffer end it without
// drawing, with the background mode and raster operation put back where they had been changed. The
// caller's DISPINFO is written to: nFirst, the baselines and the line measures change during the
// walk.
void DispPdl(HDC hdc, DISPINFO* pDisp, LINEENV* pEnv, HWND hOwner, int nReserved, RECTTXTBLOCK* pBlock)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pDisp == nullptr || pEnv == nullptr)
        return;
    CDisplayState& s = DisplayState();
    Walk k{hdc, pDisp, *pEnv, LocalInfo(), DISPWALK()};
    k.w.hOwner = hOwner;
    k.w.pBlock = pBlock;
    k.color = pEnv->m_TextColor;
    pDC->SetTextAlign(TA_BASELINE);
    TarvoCkeyDCInit(hdc, pDisp->IsVertical() || pDisp->IsMirrored());
    LocalInfo& info = k.info;
    info.font = *pEnv;
    info.nFontClass = GetFontClass(info.font);
    info.nDoubleWidth = 2 * CFONTSIZE::CalcInSize(info.font.m_SimpleFont.GetXSize());
    // Resets the shared LOGFONT, from which CreateInfoFont makes the first font below, so it has
    // to come first.
    ResetDisplayLogFont(info.font);
    // Each edge is halved before adding so that the sum cannot overflow. Two odd edges lose one
    // unit: 3 and 5 give 1 + 2 = 3.
    info.nCentreX = pDisp->box.left / 2 + pDisp->box.right / 2;
    info.nCentreY = pDisp->box.top / 2 + pDisp->box.bottom / 2;
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    const int nOldRop = pDC->SetROP2(R2_COPYPEN);
    if (pDisp->nFirst < 0)
        pDisp->nFirst = 0;
    TEXT* pCells = static_cast<TEXT*>(GlobalLock(pDisp->hCells));
    if (pCells == nullptr) {
        pDC->SetBkMode(nOldBk);
        pDC->SetROP2(nOldRop);
        return;
    }
    k.w.pCells = pCells;
    k.w.nLen = int(GlobalSize(pDisp->hCells) / sizeof(TEXT));
    k.nIndex = pDisp->nFirst;
    // Highlighting goes back to the start of the line, whose record supplies the baseline and
    // height the bars need; cells before nFirst are walked only for their effect.
    if ((pDisp->dwFlags & DISPFLAG_HIGHLIGHT) && pDisp->nFirst >= 1 && pDisp->nFirst <= k.w.nLen)
        k.nIndex = FindLineBegin(pCells, pDisp->nFirst);
    pDisp->nBaseline = 0;
    info.hGlyphBuffer = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, LOCALINFO_STARTBUFFER);
    info.pGlyphBuffer = static_cast<BYTE*>(LocalLock(info.hGlyphBuffer));
    if (info.pGlyphBuffer == nullptr) {
        LocalFree(info.hGlyphBuffer);
        GlobalUnlock(pDisp->hCells);
        pDC->SetBkMode(nOldBk);
        pDC->SetROP2(nOldRop);
        return;
    }
    info.bSimple = pDisp->IsIdentity();
    CFont* pOldFont = nullptr;
    if (HFONT hFirst = CreateInfoFont(&s.logFont, &info, nullptr)) {
        info.hCurrentFont = hFirst;
        pOldFont = pDC->SelectObject(CFont::FromHandle(hFirst));
    }
    info.hMemDC = CreateCompatibleDC(nullptr);
    SetTextColour(k);
    // Only one negative scale mirrors the text. Two make a positive product, which amounts to a
    // half turn.
    info.font.m_Line.SetParam8(pDisp->fXScale * pDisp->fYScale < 0 ? 1 : 0);
    // Taken after the step back to the line's start, since it tells ResetLineFont whether cells
    // precede the walk.
    k.w.bStartedInside = k.nIndex >= 1;
    // The first characters are measured before any command prepares the buffer.
    GetTextEngineState().FontSize().SetAttr(pDisp->IsVertical(), &info.font, &info.wordAttr);
    info.bFontChanged = 1;

    WalkCells(k, hOwner, nReserved);

    EndTarvoDisplayText(hdc);
    DispAddLineRun(hdc, pCells, k.nIndex, pDisp, &info, pBlock);
    // The cells stay locked until here because DispAddLineRun still reads them.
    GlobalUnlock(pDisp->hCells);
    // The memory DC goes before the bitmap: GDI does not delete a bitmap that is still selected
    // into a DC.
    DeleteDC(info.hMemDC);
    if (info.hGlyphBitmap != nullptr) {
        DeleteObject(info.hGlyphBitmap);
        if (s.hCachedBitmap == info.hGlyphBitmap)
            s.hCachedBitmap = nullptr;
    }
    LocalUnlock(info.hGlyphBuffer);
    LocalFree(info.hGlyphBuffer);
    // The old font goes back into the DC, and the system font into the reference DC, before the
    // last display font is deleted, because a font must not be deleted while selected.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    SelectIntoReferenceDC(GetStockObject(SYSTEM_FONT));
    if (info.hCurrentFont != nullptr)
        DeleteObject(info.hCurrentFont);
    pDC->SetBkMode(nOldBk);
    pDC->SetROP2(nOldRop);
}

// Draws this block with its own environment. The origin serves both as the first baseline and as
// the offset added to every line record.
void RECTTXTBLOCK::DispPdl(HDC hdc, DISPINFO* pInfo, HWND hOwner, int nReserved)
{
    pInfo->nReserved = 0;
    pInfo->nLineBaseline = m_nOrgY;
    pInfo->nLineOffset = m_nOrgY;
    // The block decides the two direction bits: both are cleared and set again from its members,
    // whatever the caller passed. The other flags, such as highlighting, are kept.
    pInfo->dwFlags = (pInfo->dwFlags & ~(DISPFLAG_VERTICAL | DISPFLAG_MIRRORED)) | (m_bVertical ? DISPFLAG_VERTICAL : 0)
        | (m_bReverse ? DISPFLAG_MIRRORED : 0);
    ::DispPdl(hdc, pInfo, &m_LineEnv, hOwner, nReserved, this);
}
