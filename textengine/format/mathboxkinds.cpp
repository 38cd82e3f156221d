// The math boxes of two or three parts: fraction, radical, script over or under a base, a rule
// or stretched character over or under, an accent, and the super- and subscript of the item
// before them. All lengths in engine units, y growing downward, every division truncating.
#include "textengine/format/rectformat.h"

#include "textengine/format/mathvalues.h"
#include "textengine/include/commands.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The class every box leaves for the pair spacing.
constexpr int kMkBoxClass = 3;
// FormFraction and FormRadical add this on both sides of the width they report, and move their
// parts right by the same amount.
constexpr int kMkMargin = 10;     // the room on each side of a fraction or radical
constexpr int kMkBarRatio = 32;   // bars are the em / this thick
constexpr WORD kMkRuleStyle = 1;
// The kind bytes of 0x838A/0x838B that are lines rather than characters.
constexpr int kMkLineKinds[] = {1, 2, 3, '.', '/'};
// Script alignment over the base: centred, flush right, flush left, spread.
constexpr int kMkAlignCentre = 0;
// The value 2, flush left, has no constant: the last branch in FormOverUnderScript takes it,
// together with whatever value isn't named here.
constexpr int kMkAlignRight = 1;
constexpr int kMkAlignSpread = 3;
constexpr int kMkAlignMask = 0xFF;

// Both halves of a stored value are signed bytes, so offsets run from -128 to 127: 0xFE05 gives -2
// for the high byte and 5 for the low one.
int MkHigh(WORD v) { return int(static_cast<signed char>(v >> 8)); }
int MkLow(WORD v) { return int(static_cast<signed char>(v & 0xFF)); }
// A size in engine units as quarter points.
int MkOutSize(int h) { return h * 288 / 742; }

} // namespace

// Both parts are formed first, because the bar's length and the offsets depend on the wider one.
// Only then are they placed, the bar written and the box closed.
int RECTFORMAT::FormFraction()
{
    // The depth is tested before anything is written, so a box that is flattened leaves no open
    // code from here in the output.
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMkBoxClass;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_MATHBOX, v);
    const int W = EmWidth();
    const int H = int(m_WordAttr.m_nLineHeight);
    const int asc = BoxAscent();
    const int x0 = m_x;
    const int yM = BoxCentreY();
    const bool bar = (v >> FRACTION_KINDSHIFT) != FRACTION_NOBAR;
    const int align = (v >> FRACTION_ALIGNSHIFT) & FRACTION_ALIGNMASK;
    // r is the distance from the bar's line to either part. With a line height of 80 it is 10
    // without a bar and 5 with one; a stored gap of 3 then makes that 13 or 8.
    int r = H / 8;
    if (bar)
        r /= 2;
    r += v & FRACTION_GAPMASK;

    BOXARG a[2];
    FormBoxArgument(&a[0], false);
    FormBoxArgument(&a[1], false);
    BOXARG& n = a[0];
    BOXARG& d = a[1];
    // The narrower part moves inside the wider one. For widths of 30 and 50 the shift is 10 with
    // alignment 0, 20 with alignment 1 and 0 otherwise.
    const int diff = std::abs(n.nWidth - d.nWidth);
    const int shift = align == 0 ? diff / 2 : align == 1 ? diff : 0;
    int width = 0;
    if (n.nWidth < d.nWidth) {
        n.nX = x0 + shift;
        d.nX = x0;
        width = d.nWidth;
    } else {
        n.nX = x0;
        d.nX = x0 + shift;
        width = n.nWidth;
    }
    const int barY = yM + H - asc;
    if (bar) {
        // The bar is at least an em long. With an em of 100, parts 40 wide move in by 30 under a
        // bar of 100, and parts 160 wide move in by 12 under a bar of 185.
        const int more = width < W ? (W - width) / 2 : W / 8;
        n.nX += more;
        d.nX += more;
        width = width < W ? W : width + W / 4;
        width += 2 * kMkMargin;
    }
    // Both parts hang on the bar: the upper one ends r above it and the lower one starts r below
    // it. The height given to FinishBox is therefore both heights plus 2 * r.
    n.nY = barY - n.nHeight - r;
    d.nY = barY + r;
    n.nX += kMkMargin;
    d.nX += kMkMargin;
    PlaceBoxArgs(a, 2);

    WriteChar(TC_BRACKET, 0);
    // The rule is written under language 0. SwitchLanguage hands back the language it replaced,
    // which must be restored before the bracket closes.
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    if (bar)
        WriteLineElement(kMkRuleStyle, WORD(W / kMkBarRatio), x0 + kMkMargin, barY, x0 + width - kMkMargin, barY);
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(TC_MATHBOX_END, n.nY, 2 * r + n.nHeight + d.nHeight, width, false);
    return kMkBoxClass;
}

// The radicand decides the size of the sign and the length of the bar. The index, the second
// argument, sits over the sign's left part and pushes sign and radicand to the right when it is
// too wide.
int RECTFORMAT::FormRadical()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMkBoxClass;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_RADICALBOX, v);
    const int dx = MkLow(v);
    const int dy = MkHigh(v);
    const int W = EmWidth();
    const int x0 = m_x;
    const int yR = BoxRefY();

    BOXARG a[2];
    FormBoxArgument(&a[0], false);
    FormBoxArgument(&a[1], true);
    BOXARG& rad = a[0];
    BOXARG& idx = a[1];
    const int wR = rad.nWidth;
    const int hR = rad.nHeight;
    // The index has three fifths of an em free above the sign. With an em of 100 and dx 0, an
    // index 80 wide pushes the rest 20 to the right; a positive dx lets it reach further over the
    // sign.
    const int over = std::max(idx.nWidth - dx - 3 * W / 5, 0);
    const int up = std::max(idx.nHeight - dy - hR / 2 - 10, 0);
    // A narrow index is moved right to end at three fifths of the em: one 40 wide in an em of 100
    // starts 20 in.
    idx.nX = x0 + std::max(3 * W / 5 - idx.nWidth, 0) + kMkMargin;
    // The sign takes one em, and the radicand follows it. A radicand narrower than an em is
    // centred in one: 60 wide with an em of 100, it starts 20 further in.
    rad.nX = x0 + W + over + (wR < W ? (W - wR) / 2 : 0) + kMkMargin;
    const int body = W + wR + over + (wR < W ? W - wR : W / 8);
    const int width = body + 2 * kMkMargin;
    const int t = yR - rad.nAscent;
    rad.nY = t;
    // The index ends a third of the way down the radicand, lowered by dy. If it is shorter than
    // that third it is centred there instead: with hR 90, an index 20 high and dy 0, it starts 5
    // below t.
    idx.nY = t + hR / 3 - (idx.nHeight - dy);
    if (idx.nHeight < hR / 3)
        idx.nY -= (hR / 3 - idx.nHeight) / 2;
    PlaceBoxArgs(a, 2);

    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    SelectCharFontLib(MATH_RADICALSIGN);
    // A reference, so the sizes read through it are those in force after the language and font
    // have been switched.
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    // The sign's height follows the radicand, not the font: a radicand of 742 units gives 288
    // quarter points, or 72 points. The font's own height is written again right after it.
    WritePlacedChar(MATH_RADICALSIGN, x0 + over + kMkMargin, t + hR / 30 + hR / 9, sf.GetXSize(), WORD(MkOutSize(hR)));
    WriteChar(TC_YSIZE, sf.GetYSize());
    const int bar = W / kMkBarRatio;
    const int barY = t - hR / 128;
    WriteLineElement(kMkRuleStyle, WORD(bar), x0 + W + over + 5 - bar / 2, barY, x0 + body + kMkMargin, barY);
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(BoxCloseCode(TC_RADICALBOX), t - up - 10 - hR / 30, hR + up + 10, width, false);
    return kMkBoxClass;
}

// Handles both the over and the under form; they differ only in the script's y and in the extent
// reported.
int RECTFORMAT::FormOverUnderScript()
{
    // Kept because m_Cur moves on as the box is read, while the side and the close code still
    // depend on the open.
    const WORD open = m_Cur.code;
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMkBoxClass;
    }
    const WORD v = m_Cur.value;
    const bool over = open == TC_OVERSCRIPTBOX;
    EmitVOffset();
    WriteChar(open, v);
    WriteChar(TC_BOXPARAM, v);
    // A formatted text carries the echo already; the open's value is the one that counts.
    ReadBoxParam(v);
    const int gap = MkHigh(v);
    const int align = v & kMkAlignMask;
    const int x0 = m_x;

    BOXARG a[2];
    FormBoxArgument(&a[0], false);
    FormBoxArgument(&a[1], true);
    BOXARG& b = a[0];
    BOXARG& s = a[1];
    const int t = BoxRefY() - b.nAscent;
    // A positive gap moves the script down in both forms. With a gap of 4 a script above overlaps
    // the base by 4, and one below stands 4 clear of it.
    s.nY = over ? t + gap - s.nHeight : t + b.nHeight + gap;
    const bool spread = align == kMkAlignSpread;
    if (align == kMkAlignCentre)
        s.nX = x0 + (b.nWidth - s.nWidth) / 2;
    else if (align == kMkAlignRight)
        s.nX = x0 + b.nWidth - s.nWidth;
    else
        s.nX = x0;
    // A script wider than the base would start left of x0, so both move right by k. A base of 40
    // under a centred script of 60 gives k = 10: the script starts at x0 and the base at x0 + 10.
    const int k = std::max(x0 - s.nX, 0);
    b.nX = x0 + k;
    s.nX += k;
    b.nY = t;
    // This has to be set before PlaceBoxArgs gets the arguments. A spread script counts with the
    // base's width, so its own natural width doesn't widen the box.
    if (spread)
        s.nSpreadWidth = b.nWidth;
    const int width = spread ? b.nWidth : std::max(b.nWidth, s.nWidth);
    PlaceBoxArgs(a, 2);
    const int top = over ? t - s.nHeight + gap : t;
    const int height = over ? s.nHeight + b.nHeight - gap : s.nHeight + b.nHeight + gap;
    FinishBox(BoxCloseCode(open), top, height, width, true);
    return kMkBoxClass;
}

// The argument is placed first, then the line or stretched character is written across the box's
// full width, which is at least half an em.
int RECTFORMAT::FormOverUnderLine()
{
    const WORD open = m_Cur.code;
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMkBoxClass;
    }
    const WORD v = m_Cur.value;
    const bool over = open == TC_OVERLINEBOX;
    EmitVOffset();
    WriteChar(open, v);
    const int gap = MkHigh(v);
    const int W = EmWidth();
    const int H = int(m_WordAttr.m_nLineHeight);
    const int x0 = m_x;

    BOXARG a;
    FormBoxArgument(&a, false);
    const int t = BoxRefY() - a.nAscent;
    a.nX = x0;
    a.nY = t;
    int width = a.nWidth;
    // With an em of 100, an argument 30 wide is centred in a width of 50 and so starts 10 in.
    if (a.nWidth < W / 2) {
        a.nX += (W / 2 - a.nWidth) / 2;
        width = W / 2;
    }
    PlaceBoxArgs(&a, 1);

    // The low byte names either a line or a character. Line kinds get the ELEMENT_LINEKIND bit;
    // other bytes are sign-extended, so 0xE0 becomes 0xFFE0.
    const int c = v & 0xFF;
    const bool line = std::find(std::begin(kMkLineKinds), std::end(kMkLineKinds), c) != std::end(kMkLineKinds);
    const WORD kind = line ? WORD(c | ELEMENT_LINEKIND) : WORD(SHORT(MkLow(v)));
    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    WriteHorzElement(kind, x0, x0 + width, over ? t + gap : t + a.nHeight + gap);
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    // A quarter of the line height is kept for the line or character. Over the argument it is
    // added at the top, and the bottom stays at the argument's own.
    const int top = over ? t + gap - H / 4 : t;
    const int height = over ? a.nHeight + H / 4 - gap : a.nHeight + H / 4 + gap;
    FinishBox(BoxCloseCode(open), top, height, width, false);
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    WriteChar(TC_XSIZE, sf.GetXSize());
    WriteChar(TC_YSIZE, sf.GetYSize());
    return kMkBoxClass;
}

int RECTFORMAT::FormAccent()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMkBoxClass;
    }
    const WORD code = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_ACCENTBOX, code);
    // Unlike in FormOverUnderScript, the offsets come from the parameter itself, so it must be
    // read before it can be written out.
    const WORD param = ReadBoxParam(0);
    WriteChar(TC_BOXPARAM, param);
    const int dx = MkLow(param);
    const int dy = MkHigh(param);
    const int W = EmWidth();
    const int H = int(m_WordAttr.m_nLineHeight);
    const int x0 = m_x;
    const int yR = BoxRefY();

    BOXARG a;
    FormBoxArgument(&a, false);
    const int t = yR - a.nAscent;
    a.nX = x0;
    a.nY = t;
    int width = a.nWidth;
    if (a.nWidth < W / 2) {
        a.nX += (W / 2 - a.nWidth) / 2;
        width = W / 2;
    }
    PlaceBoxArgs(&a, 1);

    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    // The accent is set from the middle of the widened box and a third of a line above the
    // argument. Positive dx and dy move it right and down.
    WriteAccentChar(code, x0 + dx + width / 2, t - H / 3 + dy, a.nWidth, sf.GetXSize(), sf.GetYSize());
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    // Half a line is added above the argument, less dy: with a line height of 80 and dy of 10 that
    // is 30. The std::max keeps the height from falling below the argument's own.
    const int top = yR - (a.nAscent + H / 2 - dy);
    FinishBox(TC_SEALEDBOX_END, top, std::max(a.nHeight + H / 2 - dy, a.nHeight), width, true);
    return kMkBoxClass;
}

// Returns the width of the widest script instead of a spacing class, and 0 when the box was
// flattened. Positions are measured against the extent of the item before, and the character's top
// and bottom are widened to take in the scripts.
int RECTFORMAT::FormScript()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return 0;
    }
    const int x0 = m_x;
    int widest = 0;
    int top = m_nCharTop;
    int bottom = m_nCharBottom;
    // A superscript directly followed by a subscript (or the other way) shares its x.
    while (m_Cur.code == TC_SUPERSCRIPTBOX || m_Cur.code == TC_SUBSCRIPTBOX) {
        const WORD open = m_Cur.code;
        const int yR = BoxRefY();
        EmitVOffset();
        WriteChar(open, m_Cur.value);
        BOXARG s;
        FormBoxArgument(&s, true);
        const int H = int(m_WordAttr.m_nLineHeight);
        // Fallback extent, used when the item before has none recorded: the line height split at
        // the baseline. A height of 80 and a base ratio of 200 give a top of -62 and a bottom of
        // 18.
        int bt = -(H * m_pStartEnv->m_SimpleFont.GetBaseRatio() / 256);
        int bh = H;
        if (m_nExtentIndex >= 0 && m_pExtent && m_pExtent[m_nExtentIndex].nTop != VEXTENT_UNSET) {
            bt = m_pExtent[m_nExtentIndex].nTop;
            bh = m_pExtent[m_nExtentIndex].nBottom - bt;
        }
        const int hS = s.nHeight;
        int y = 0;
        // A superscript no taller than the base has two thirds of its height above the base's top:
        // with bt -60 and a height of 45 it runs from -90 to -45. A taller one ends a third of the
        // way down the base. Only an upward or downward shift of yR >= 1 is added here.
        if (open == TC_SUPERSCRIPTBOX) {
            int r = bt + (yR >= 1 ? yR : 0);
            if (bh < hS) {
                r += bh / 3;
                y = r - hS;
            } else {
                y = r - 2 * hS / 3;
            }
        } else {
            // A subscript no taller than the base has a third of its height below the base's
            // bottom: with r at 20 and a height of 45 it runs from -10 to 35. A taller one starts
            // a third of the base's height above that bottom.
            const int r = bt + bh + (yR < 0 ? yR : 0);
            y = bh < hS ? r - bh / 3 : r - 2 * hS / 3;
        }
        s.nX = x0;
        s.nY = y;
        PlaceBoxArgs(&s, 1);
        ReadCurrent();
        ConsumeBoxClose(BoxCloseCode(open));
        // m_x returns to the common start before and after the extent is written, so a second
        // script begins where the first did.
        m_x = x0;
        WriteBoxExtent(BoxCloseCode(open), y, y + hS, s.nWidth);
        m_x = x0;
        widest = std::max(widest, s.nWidth);
        top = std::min(top, y);
        bottom = std::max(bottom, y + hS);
        // The loop's test looks at m_Cur as this call leaves it, which is how a directly following
        // script is found.
        DoLineCommands(0);
        if (BoxTooDeep() || m_bSourceEnded)
            break;
    }
    m_nCharTop = SHORT(top);
    m_nCharBottom = SHORT(bottom);
    WriteChar(TC_YPOS, WORD(BoxWrittenY()));
    return widest;
}
