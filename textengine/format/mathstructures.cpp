// The large math boxes: integrals and large operators with limits, and the drop capital that
// spans several lines; with the size functions they use. They run in the common frame of the
// math boxes (mathboxes.cpp).
#include "textengine/format/rectformat.h"

#include "outside/quillanrecords/fontsize.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/mathvalues.h"
#include "textengine/include/capattr.h"
#include "textengine/include/commands.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMsClass = 3;
constexpr int kMsLargestSize = 1000;
constexpr int kMsCapitalEm = 108;
constexpr int kMsCapitalFrame = 216;
constexpr int kMsMinCapitalSize = 21;
constexpr int kMsWidthUnits = 96;
constexpr int kMsAlignCentre = 0;
constexpr int kMsAlignRight = 1;
constexpr int kMsAlignSpread = 3;
constexpr WORD kMsOperatorNoLift[] = {0xA1C6, 0xA1C7};
// Integral glyphs of the single kinds and how much of the em each one's ink takes.
constexpr WORD kMsIntegralGlyph[] = {0xA1D2, 0xA1D3, 0xACE9, 0xACEA, 0xACEB, 0xACEC, 0xACED, 0xACEE};
// Parallel to kMsIntegralGlyph, entry for entry, in 96ths of the em: 27 stands for 27/96 of the
// glyph's width. A new single kind needs an entry in both arrays.
constexpr int kMsIntegralInk[] = {27, 27, 34, 34, 37, 37, 48, 48};
// Kinds 0 to 7 index the glyph arrays directly, so the composed kinds start right after the last
// index.
constexpr int kMsIntegralDouble = 8;
constexpr int kMsIntegralCircled = 9;
constexpr WORD kMsCircle = 0xA2A0;
constexpr WORD kMsDropCapAuto = 0x8000;
constexpr WORD kMsDropCapLines = 0x7FFF;
constexpr int kMsDropCapParams = 7;
constexpr int kMsDropCapPenExtra = 3;

// The byte is read as signed, so a box parameter can move a limit either way: 0xFE03 gives -2 here
// and 3 from MsLow.
int MsHigh(WORD v) { return int(static_cast<signed char>(v >> 8)); }
int MsLow(WORD v) { return int(static_cast<signed char>(v & 0xFF)); }
bool MsVertical(const RECTFORMAT& f) { return (f.GetBlkAttr().dwFlags & BLKATTR_VERTICAL) != 0; }

} // namespace

// Binary search for the smallest size whose CalcInSize reaches the height of one line, the
// division rounding down: 100 over 3 lines looks for 33. It relies on CalcInSize growing with the
// size. A height that no size reaches gives 1000, and a height or line count of zero or less gives
// 1.
int CalcFontSize(int nHeight, int nLines)
{
    if (nHeight <= 0 || nLines <= 0)
        return 1;
    const int target = nHeight / nLines;
    int lo = 1;
    int hi = kMsLargestSize;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // A size that is too small moves lo to the middle rounded up. With lo 4 and hi 5 the
        // middle is 4, so lo must become 5, or the loop would never end.
        if (CFONTSIZE::CalcInSize(mid) < target)
            lo = (lo + hi + 1) / 2;
        else
            hi = mid;
    }
    return lo;
}

// The frame lies within the height the capital may fill, so both edge distances, and a fixed
// allowance when the frame has a line, are taken off before the size is sought. Without a font or
// a character frame the whole height counts.
int GetAutoCapitalFontSize(FONT* pFont, int nHeight)
{
    int b = 0;
    if (pFont && pFont->HasCharFrame()) {
        b = 2 * pFont->GetEdgeDistance();
        if (pFont->m_Line.GetPattern() != 0) {
            b += kMsCapitalFrame;
            const int rest = nHeight % kMsCapitalEm;
            // With a frame line the height goes to the nearest multiple of 108, an exact half
            // going down: 1000 leaves 28 and becomes 972, while 1030 leaves 58 and becomes 1080.
            nHeight = nHeight - rest + (rest > kMsCapitalEm / 2 ? kMsCapitalEm : 0);
        }
    }
    return CalcFontSize(std::max(nHeight - b, 1), 1);
}

// Emits size and row first, then each glyph as one character cell between two TC_PLACEDCHAR cells.
// In the character cell the code field holds the x and the value field the glyph. A kind above 9
// gets only the size and row cells.
void RECTFORMAT::WriteIntegralGlyphs(int nKind, int x, int y, WORD wXSize, WORD wYSize)
{
    WriteChar(TC_XSIZE, wXSize);
    WriteChar(TC_YSIZE, wYSize);
    WriteChar(TC_YPOS, WORD(y));
    const int wg = CFONTSIZE::CalcInSize(wXSize);
    auto glyph = [this](WORD code, int gx) {
        WriteChar(TC_PLACEDCHAR, 0);
        WriteChar(WORD(gx), code);
        WriteChar(TC_PLACEDCHAR, 0);
    };
    if (nKind >= 0 && nKind < int(std::size(kMsIntegralGlyph))) {
        // Centres the ink rather than the em: with wg 96 and ink 27 the glyph starts 34 right of
        // x.
        glyph(kMsIntegralGlyph[nKind], x + (wg - kMsIntegralInk[nKind] * wg / kMsWidthUnits) / 2);
    } else if (nKind == kMsIntegralDouble) {
        // The same glyph twice, overlapping: wg 100 puts them 13 and 40 right of x.
        glyph(kMsIntegralGlyph[4], x + wg / 2 - 37);
        glyph(kMsIntegralGlyph[4], x + 2 * wg / 5);
    } else if (nKind == kMsIntegralCircled) {
        // The circle at a third of both sizes, kept centred on the glyph's row.
        const WORD sx = WORD(wXSize / 3);
        const WORD sy = WORD(wYSize / 3);
        SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
        const WORD oldX = sf.GetXSize();
        const WORD oldY = sf.GetYSize();
        // The circle is measured through the line's own environment, so its font takes the small
        // size just for this call. The old sizes must be back before anything else reads them.
        sf.SetXSize(sx);
        sf.SetYSize(sy);
        WORD w = 0;
        int offset = 0;
        GetFontSize().GetCharW(&w, kMsCircle, CHARTYPE_FIND, m_pLineEnv, MsVertical(*this), &offset, 0);
        sf.SetXSize(oldX);
        sf.SetYSize(oldY);
        // The circle stands in the middle with a glyph on each side. With wg 96 and w 32 the left
        // glyph starts at 5, the circle at 32 and the right glyph at 64.
        glyph(kMsIntegralGlyph[0], x + (wg - int(w)) / 2 - 27 * wg / kMsWidthUnits);
        const int dy = (CFONTSIZE::CalcInSize(wYSize) - CFONTSIZE::CalcInSize(sy)) / 2;
        WriteChar(TC_XSIZE, sx);
        WriteChar(TC_YSIZE, sy);
        WriteChar(TC_YPOS, WORD(y + dy));
        glyph(kMsCircle, x + (wg - int(w)) / 2);
        WriteChar(TC_XSIZE, wXSize);
        WriteChar(TC_YSIZE, wYSize);
        WriteChar(TC_YPOS, WORD(y));
        glyph(kMsIntegralGlyph[0], x + (int(w) + wg) / 2);
    }
}

// Forms both limits first, because their measured sizes decide where everything goes, then places
// them, draws the sign at double height and closes the box. The high byte of the value picks the
// kind; a low byte of 0 puts the limits beside the sign, any other value above and below it. A box
// nested too deep is flattened but returns the same class.
int RECTFORMAT::FormIntegral()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMsClass;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_INTEGRALBOX, v);
    const WORD pu = ReadBoxParam(0);
    WriteChar(TC_BOXPARAM, pu);
    const WORD pl = ReadBoxParam(0);
    WriteChar(TC_BOXPARAM, pl);
    const bool side = (v & 0xFF) == 0;
    const int kind = v >> 8;
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const WORD xs = sf.GetXSize();
    const WORD ys = sf.GetYSize();
    // Pen position and sizes are taken before the limits are formed, so that all later sums start
    // from the box's own origin.
    const int x0 = m_x;
    const int yM = BoxCentreY();

    BOXARG a[2];
    FormBoxArgument(&a[0], true);
    FormBoxArgument(&a[1], true);
    BOXARG& u = a[0];
    BOXARG& l = a[1];
    const int wi = CFONTSIZE::CalcInSize(xs);
    const int hi = CFONTSIZE::CalcInSize(2 * ys);
    const int gU = MsHigh(pu);
    const int gL = MsHigh(pl);
    int leftU = 0;
    int leftL = 0;
    int right = 0;
    int above = 0;
    int below = 0;
    if (side) {
        // Side limits tuck in under the sign's slant, the lower one 10 further than the upper. The
        // composed kinds are pulled in 10 less.
        const int e1 = kind <= 7 ? 10 : 0;
        const int e2 = kind <= 7 ? 20 : 10;
        u.nX = x0 + wi - e1 + MsLow(pu);
        l.nX = x0 + wi - e2 + MsLow(pl);
        // How far the limit reaches past the sign's right edge: width 60 with e1 10 and no offset
        // gives 50, so a sign of 100 makes the box 150 wide.
        const int rU = std::max(u.nWidth - e1 + MsLow(pu), 0);
        const int rL = std::max(l.nWidth - e2 + MsLow(pl), 0);
        leftU = std::max(u.nWidth - rU - wi, 0);
        leftL = std::max(l.nWidth - rL - wi, 0);
        right = std::max(rU, rL);
        u.nY = yM - u.nHeight + gU - hi / 4;
        l.nY = yM + hi / 4 + gL;
        // The limit's foot sits a quarter of the sign's height above the centre and the sign's top
        // at a half, so just the part of the limit beyond the remaining quarter makes the box
        // taller.
        above = std::max(u.nHeight - hi / 4 - gU, 0);
        below = std::max(l.nHeight - hi / 4 + gL, 0);
    } else {
        u.nX = x0 + (wi - u.nWidth) / 2 + MsLow(pu);
        l.nX = x0 + (wi - l.nWidth) / 2 + MsLow(pl);
        leftU = std::max(x0 - u.nX, 0);
        leftL = std::max(x0 - l.nX, 0);
        right = std::max(std::max(u.nWidth - leftU - wi, 0), std::max(l.nWidth - leftL - wi, 0));
        u.nY = yM - u.nHeight + gU - hi / 2;
        l.nY = yM + hi / 2 + gL;
        above = std::max(u.nHeight - gU, 0);
        below = std::max(l.nHeight + gL, 0);
    }
    // A limit that would start left of the box pushes the limits and the sign right by the larger
    // overhang, so nothing begins before x0.
    const int s = std::max(leftU, leftL);
    u.nX += s;
    l.nX += s;
    PlaceBoxArgs(a, 2);

    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    // The row starts 19/32 of the height above the centre, not 16/32: with hi 320 that is 190
    // instead of 160. The bracket cells around the drawing let BackChar and NextChar pass over it
    // in one step.
    WriteIntegralGlyphs(kind, x0 + s, yM - 19 * hi / 32, xs, WORD(2 * ys));
    WriteChar(TC_XSIZE, xs);
    WriteChar(TC_YSIZE, ys);
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(BoxCloseCode(TC_INTEGRALBOX), yM - above - hi / 2, hi + above + below, s + right + wi, true);
    return kMsClass;
}

// Follows the order of FormIntegral: form the limits, work out positions and overhangs, place
// them, then draw the operator at one and a half times the size. The high bytes of the two
// parameters shift the limits vertically and the low bytes choose their alignment.
int RECTFORMAT::FormBigOperator()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMsClass;
    }
    const WORD code = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_OPERATORBOX, code);
    const WORD pu = ReadBoxParam(0);
    WriteChar(TC_BOXPARAM, pu);
    const WORD pl = ReadBoxParam(0);
    WriteChar(TC_BOXPARAM, pl);
    SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    const WORD xs = sf.GetXSize();
    const WORD ys = sf.GetYSize();
    const int x0 = m_x;
    const int yM = BoxCentreY();

    BOXARG a[2];
    FormBoxArgument(&a[0], true);
    FormBoxArgument(&a[1], true);
    BOXARG& u = a[0];
    BOXARG& l = a[1];
    const int so = ys * 3 / 2;
    const int ho = CFONTSIZE::CalcInSize(so);
    const bool noLift = std::find(std::begin(kMsOperatorNoLift), std::end(kMsOperatorNoLift), code) != std::end(kMsOperatorNoLift);
    // Draws both limits a tenth of the operator's height towards it: with ho 200 the gap edges lie
    // 80 from the centre instead of 100. The box height computed at the end leaves this out, so
    // its edges stay where they would be without it.
    const int lift = noLift ? 0 : ho / 10;
    const int gU = MsHigh(pu);
    const int gL = MsHigh(pl);
    u.nY = yM - (u.nHeight - gU + ho / 2 - lift);
    l.nY = yM + ho / 2 + gL - lift;
    int left[2] = {0, 0};
    int right[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        BOXARG& lim = a[k];
        const int align = (k == 0 ? pu : pl) & 0xFF;
        if (align == kMsAlignCentre)
            lim.nX = x0 + (ho - lim.nWidth) / 2;
        else if (align == kMsAlignRight)
            lim.nX = x0 + ho - lim.nWidth;
        else
            lim.nX = x0;
        if (align == kMsAlignSpread)
            lim.nSpreadWidth = ho;
        // A spread limit counts as exactly as wide as the operator, so it never adds overhang. A
        // centred limit 160 wide over an operator of 100 overhangs 30 on each side, giving s 30
        // and a box width of 160.
        const int w = align == kMsAlignSpread ? ho : lim.nWidth;
        left[k] = std::max(x0 - lim.nX, 0);
        right[k] = std::max(w - left[k] - ho, 0);
    }
    const int s = std::max(left[0], left[1]);
    u.nX += s;
    l.nX += s;
    PlaceBoxArgs(a, 2);

    WriteChar(TC_BRACKET, 0);
    const WORD lang = SwitchLanguage(m_pLineEnv, 0);
    SelectCharFontLib(code);
    WORD cw = 0;
    int offset = 0;
    GetFontSize().GetCharW(&cw, code, CHARTYPE_FIND, m_pLineEnv, MsVertical(*this), &offset, 0);
    // The width was measured at the normal size, while the character is drawn at 3/2 of it, so it
    // is scaled before centring.
    const int width = int(cw) * 3 / 2;
    WritePlacedChar(code, x0 + s + (ho - width) / 2, yM - ho / 2, WORD(so), WORD(so));
    WriteChar(TC_XSIZE, xs);
    WriteChar(TC_YSIZE, ys);
    const int lib = sf.GetFontLib();
    // The library number goes above the font id in one value, the layout that MirrorLine takes
    // apart at TC_FONT.
    WriteChar(TC_FONT, WORD((lib << FONTVALUE_LIBSHIFT) | (sf.GetLibFont(lib) & FONTVALUE_IDMASK)));
    SwitchLanguage(m_pLineEnv, lang);
    WriteChar(TC_BRACKET_END, 0);
    FinishBox(BoxCloseCode(TC_OPERATORBOX), yM - (u.nHeight - gU + ho / 2), l.nHeight + u.nHeight + ho - gU + gL,
              std::max(left[0], left[1]) + std::max(right[0], right[1]) + ho, true);
    return kMsClass;
}

// Builds a complete font for the capital from the line's environment, the parameters and, for
// automatic size, the lines to span, then forms the single argument with it. The top bit of the
// value asks for automatic size and the other 15 bits give the line count.
int RECTFORMAT::FormDropCap()
{
    if (BoxTooDeep()) {
        FlattenDeepBox();
        return kMsDropCapPenExtra;
    }
    const WORD v = m_Cur.value;
    EmitVOffset();
    WriteChar(TC_DROPCAPBOX, v);
    const bool vertical = MsVertical(*this);
    CAPATTR cap;
    cap.Font = *m_pLineEnv;
    cap.bAutoSize = (v & kMsDropCapAuto) != 0;
    cap.nLines = v & kMsDropCapLines;
    cap.nCharSpace = m_pLineEnv->m_nCharSpace;
    // The parameters, in their order, as far as the text gives them.
    WORD params[kMsDropCapParams] = {cap.Font.m_SimpleFont.GetXSize(), cap.Font.m_SimpleFont.GetYSize(), 0,
                                     WORD(cap.nCharSpace), cap.Font.m_Line.GetPattern(), cap.Font.m_Shade.GetType(),
                                     cap.Font.GetEdgeDistance()};
    for (int k = 0; k < kMsDropCapParams; ++k) {
        bool found = false;
        const WORD p = ReadBoxParam(params[k], &found);
        // Parameters count by position, so the first missing one ends the list. The rest keep the
        // line's own settings, or 0 for the gap, and are not written out.
        if (!found)
            break;
        params[k] = p;
        WriteChar(TC_BOXPARAM, p);
    }
    cap.Font.m_SimpleFont.SetXSize(params[0]);
    cap.Font.m_SimpleFont.SetYSize(params[1]);
    cap.nGap = SHORT(params[2]);
    cap.nCharSpace = SHORT(params[3]);
    cap.Font.m_Line.SetPattern(params[4]);
    cap.Font.m_Shade.SetType(params[5]);
    cap.Font.SetEdgeDistance(params[6]);
    const SIMPLEFONT& sf = m_pLineEnv->m_SimpleFont;
    if (cap.bAutoSize) {
        const int n = int(cap.nLines);
        // The height spanned is n lines plus the gaps between them: 3 lines of 100 with a gap of
        // 20 give 340. The size found replaces any size read from the parameters, and just this
        // automatic size has the floor of 21.
        const int h = CFONTSIZE::CalcInSize(vertical ? sf.GetXSize() : sf.GetYSize()) * n
                      + (n - 1) * int(m_pLineEnv->m_nLineGap);
        const WORD size = WORD(std::max(GetAutoCapitalFontSize(&cap.Font, h), kMsMinCapitalSize));
        cap.Font.m_SimpleFont.SetXSize(size);
        cap.Font.m_SimpleFont.SetYSize(size);
    }
    LINEENV argEnv = BoxArgEnv(false);
    argEnv.m_SimpleFont.SetXSize(cap.Font.m_SimpleFont.GetXSize());
    argEnv.m_SimpleFont.SetYSize(cap.Font.m_SimpleFont.GetYSize());
    argEnv.m_nCharSpace = cap.nCharSpace;
    argEnv.m_Line.SetPattern(cap.Font.m_Line.GetPattern());
    argEnv.m_Shade.SetType(cap.Font.m_Shade.GetType());
    argEnv.SetEdgeDistance(cap.Font.GetEdgeDistance());
    const int x0 = m_x;
    BOXARG a;
    FormBoxArgument(&a, argEnv);
    const int W = EmWidth();
    const int yR = BoxRefY();
    int top = yR - BoxAscent();
    if (vertical) {
        // In vertical text the em is split at the centre ratio, in 256ths, and a turned character
        // uses the other part: em 200 and ratio 64 put the top 50 before the reference, or 150
        // when turned.
        const int rb = W * sf.GetCentreRatio() / 256;
        top = sf.GetCharAngle() != 0 ? yR - (W - rb) : yR - rb;
    }
    a.nX = x0;
    a.nY = top;
    PlaceBoxArgs(&a, 1);
    SetCharExtent(0);
    FinishBox(BoxCloseCode(TC_DROPCAPBOX), top, a.nHeight, a.nWidth + int(cap.nGap), false);
    m_nCapLines = int(cap.nLines);
    m_nCapIndent = m_x + x0 - m_nLineLeft;
    return kMsDropCapPenExtra;
}
