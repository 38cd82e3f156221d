/*
 * Draws rules, frames, ellipses, arrows and shaded areas into a DC given by handle, and returns
 * without drawing when the handle or the geometry is null. Strokes go through Segment and Frame,
 * mostly under a TextColourPen that lasts for one call. Characters used as rules or frame sides
 * are read as outlines, placed point by point and filled, so they can be stretched and turned
 * freely. GetDispName supplies the face for such frame characters from the style table.
 */
#include "outside/quillan2/paintshapes.h"

#include "outside/quillan2/fancyborder.h"
#include "outside/quillan2/glyphpath.h"
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillanrecords/fontsize.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <utility>

namespace {

// The style flag of a traditional-character table.
constexpr WORD STYLEFLAG_TRADITIONAL = 0xFFFF;
// The font library whose ids name Chinese styles.
constexpr int FONTLIB_CHINESE = 1;

// Strokes with whatever pen is selected, and leaves the DC's current position at b.
void Segment(CDC* pDC, POINT a, POINT b)
{
    pDC->MoveTo(a);
    pDC->LineTo(b);
}

// A pen of the width in the DC's text colour selected for the life of the object.
class TextColourPen {
public:
    TextColourPen(CDC* pDC, DWORD dwStyle, int nWidth) : m_pDC(pDC)
    {
        // A negative width becomes 0, which GDI draws one device pixel wide at any mapping.
        m_pen.CreatePen(int(dwStyle), std::max(0, nWidth), pDC->GetTextColor());
        m_pOld = pDC->SelectObject(&m_pen);
    }
    // Runs before m_pen is destroyed, so the pen is out of the DC by the time it is deleted.
    ~TextColourPen() { m_pDC->SelectObject(m_pOld); }
    // A copy would put the old pen back a second time.
    TextColourPen(const TextColourPen&) = delete;
    TextColourPen& operator=(const TextColourPen&) = delete;

private:
    // Not owned; the DC must outlive this object.
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOld = nullptr;
};

// Leaves the figure open: a caller that wants it closed repeats the first point at the end.
void Frame(CDC* pDC, const POINT* pPoints, int nCount)
{
    if (nCount < 2)
        return;
    pDC->Polyline(pPoints, nCount);
}

} // namespace

namespace {

// The character's outline in the DC's font stretched along the rule: across a horizontal rule's
// length, or down a vertical one's, at its own size the other way, filled in the text colour.
void StretchCharacter(CDC* pDC, WORD wCode, POINT a, POINT b)
{
    const MAT2 identity = IdentityMat2();
    GLYPHMETRICS gm;
    // The first call only counts the points, so that the buffers can be sized for the second.
    const int n = GetTrueTypePathInLP(pDC->GetSafeHdc(), wCode, &identity, &gm, nullptr, nullptr, 0);
    // Covers both 0, a character without outline, and -1, a font that cannot be read.
    if (n <= 0)
        return;
    std::vector<POINT> pts(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    GetTrueTypePathInLP(pDC->GetSafeHdc(), wCode, &identity, &gm, pts.data(), types.data(), n);
    // The box is taken over all points, Bezier control points included, so it can be larger than
    // the visible ink.
    LONG minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const POINT& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Only equal x counts as vertical. Any other rule is treated as horizontal, at the height of
    // a.
    const bool bVertical = a.x == b.x;
    // At least 1, so that an outline without width or height does not divide by zero.
    const double inkW = std::max<LONG>(1, maxX - minX), inkH = std::max<LONG>(1, maxY - minY);
    // A rule from x 100 to 500 with ink 80 wide gives a factor of 5, while the height keeps a
    // factor of 1.
    const double sx = bVertical ? 1.0 : std::abs(b.x - a.x) / inkW;
    const double sy = bVertical ? std::abs(b.y - a.y) / inkH : 1.0;
    // Horizontal: the ink from the first end to the second, centred on the rule's line;
    // vertical: from the top end down, centred on its x. Glyph y runs upwards.
    const double left = bVertical ? a.x - inkW / 2 : std::min(a.x, b.x);
    const double top = bVertical ? std::min(a.y, b.y) : a.y - inkH / 2;
    for (POINT& p : pts) {
        p.x = LONG(std::lround(left + (p.x - minX) * sx));
        // Measuring down from maxY turns the glyph's upward y into the downward y used here.
        p.y = LONG(std::lround(top + (maxY - p.y) * sy));
    }
    FillOutlineInTextColor(pDC, pts.data(), types.data(), n);
}

// A frame pattern word with this bit is a double-byte character, not a pattern number.
constexpr WORD FCPATTERN_CHARACTER = 0x8000;

// A side of a frame drawn with its pattern character: copies an em of the width apart, each
// centred on its stretch of the side and turned with the side (by its angle to the nearest
// axis, so that the sides of an upright frame keep their characters upright).
void RepeatPatternChar(CDC* pDC, WORD wCode, POINT a, POINT b, int nSize, const FONT& font)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (nSize <= 0 || length < 1)
        return;
    const SIMPLEFONT& sf = font.m_SimpleFont;
    LOGFONT lf{};
    // A negative height asks for the em height, not the cell height, which matches the spacing of
    // one em.
    lf.lfHeight = -nSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    GetDispName(GetpStlTable(), sf.GetFontLib(), sf.GetLibFont(sf.GetFontLib()), lf.lfFaceName, 0);
    CFont charFont;
    if (TarvoExtCreateFont(&lf, &font, 0, 0, &charFont) == nullptr)
        return;
    // The font is needed only while the outline is read. It is put back before any return that
    // follows, and before charFont is destroyed.
    CFont* pOldFont = pDC->SelectObject(&charFont);
    const MAT2 identity = IdentityMat2();
    GLYPHMETRICS gm;
    const int n = GetTrueTypePathInLP(pDC->GetSafeHdc(), wCode, &identity, &gm, nullptr, nullptr, 0);
    // The count can be -1, which must not reach the vector's size.
    std::vector<POINT> glyph(size_t(std::max(n, 0)));
    std::vector<BYTE> types(size_t(std::max(n, 0)));
    if (n > 0)
        GetTrueTypePathInLP(pDC->GetSafeHdc(), wCode, &identity, &gm, glyph.data(), types.data(), n);
    pDC->SelectObject(pOldFont);
    if (n <= 0)
        return;
    LONG minX = glyph[0].x, maxX = glyph[0].x, minY = glyph[0].y, maxY = glyph[0].y;
    for (const POINT& p : glyph) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The middle of the box is the point that is placed on the side and turned about.
    const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
    double angle = std::atan2(dy, dx);
    const double quarter = std::acos(0.0);
    // Takes off the nearest multiple of 90 degrees: a side at 90 degrees leaves 0, one at 100
    // leaves 10, one at 60 leaves -30.
    angle -= quarter * std::round(angle / quarter);
    const double c = std::cos(angle), sn = std::sin(angle);
    // The count is rounded and the copies then share the side evenly: a length of 1000 at size 300
    // gives 3 copies, centred near 167, 500 and 833. A short side still gets one.
    const int copies = std::max(1, int(std::lround(length / nSize)));
    std::vector<POINT> placed(glyph.size());
    for (int i = 0; i < copies; ++i) {
        const double t = (i + 0.5) / copies;
        const double mx = a.x + dx * t, my = a.y + dy * t;
        // Each copy is computed from the untouched glyph, so rounding does not build up along the
        // side.
        for (size_t k = 0; k < glyph.size(); ++k) {
            // Glyph y runs upwards.
            const double gx = glyph[k].x - cx, gy = cy - glyph[k].y;
            placed[k].x = LONG(std::lround(mx + gx * c - gy * sn));
            placed[k].y = LONG(std::lround(my + gx * sn + gy * c));
        }
        FillOutlineInTextColor(pDC, placed.data(), types.data(), n);
    }
}

// A character pattern without a font cannot be drawn as text, and callers then fall back to a fine
// line.
bool IsPatternChar(WORD wPattern, const FONT* pFont)
{
    return pFont != nullptr && (wPattern & FCPATTERN_CHARACTER) != 0;
}

} // namespace

// Reads two points from pPoints. A plain line uses the pen already selected in the DC, as
// PaintSingleLine does.
void PaintDrawLine(HDC hdc, const POINT* pPoints, int, WORD wKind, int, int, int, int)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pPoints == nullptr)
        return;
    // From this value upwards the kind is itself the character code to stretch.
    if (wKind >= LINEKIND_FIRSTCHAR)
        StretchCharacter(pDC, wKind, pPoints[0], pPoints[1]);
    else
        Segment(pDC, pPoints[0], pPoints[1]);
}

void PaintSingleLine(HDC hdc, const POINT* pPoints, int)
{
    if (CDC* pDC = CDC::FromHandle(hdc); pDC != nullptr && pPoints != nullptr)
        Segment(pDC, pPoints[0], pPoints[1]);
}

void PaintDrawRect(HDC hdc, const POINT* pCorners, int nWidth, WORD, int, int, int, int)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pCorners == nullptr)
        return;
    // PS_INSIDEFRAME keeps a wide pen within the corners instead of letting it straddle them.
    TextColourPen pen(pDC, PS_INSIDEFRAME, nWidth);
    // Without the null brush, Rectangle would paint over the interior.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(pCorners[0].x, pCorners[0].y, pCorners[1].x, pCorners[1].y);
    pDC->SelectObject(pOldBrush);
}

void PaintSingleEllipse(HDC hdc, const POINT* pCorners, int bFill)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pCorners == nullptr)
        return;
    TextColourPen pen(pDC, PS_SOLID, 0);
    // Declared outside the branch so that it lives until Ellipse is done and the old brush is
    // back.
    CBrush fill;
    CGdiObject* pOldBrush = nullptr;
    if (bFill) {
        fill.CreateSolidBrush(pDC->GetTextColor());
        pOldBrush = pDC->SelectObject(&fill);
    } else {
        pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    }
    pDC->Ellipse(pCorners[0].x, pCorners[0].y, pCorners[1].x, pCorners[1].y);
    pDC->SelectObject(pOldBrush);
}

void PaintArrow(HDC hdc, const ARROW_PDL* pArrow)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pArrow == nullptr)
        return;
    POINT a, b;
    a.x = pArrow->x1;
    a.y = pArrow->y1;
    b.x = pArrow->x2;
    b.y = pArrow->y2;
    // Every mark other than the slash gives one dotted line between the ends.
    if (pArrow->wMark1 != ARROW_SLASHMARK) {
        TextColourPen pen(pDC, PS_DOT, 0);
        Segment(pDC, a, b);
        return;
    }
    // A slashed element: short strokes leaning right, one every two widths.
    TextColourPen pen(pDC, PS_SOLID, 0);
    // At least 1, or the loop below would not advance. A width of 40 gives 10: strokes start every
    // 20 units, each from 5 left of x at a.y + 10 to 5 right of x at a.y - 10.
    const int step = std::max(1, int(pArrow->wWidth) / 4);
    const int half = step;
    // Walks from the smaller x to the larger, so the ends may come in either order; only the y of
    // the first end is used.
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); x += 2 * step) {
        POINT from, to;
        from.x = x - half / 2;
        from.y = a.y + half;
        to.x = x + half / 2;
        to.y = a.y - half;
        Segment(pDC, from, to);
    }
}

// Draws the points as an open polyline, so the caller supplies the closing point.
void PaintFcPolygon(HDC hdc, const POINT* pPoints, int, WORD, int nCount)
{
    if (CDC* pDC = CDC::FromHandle(hdc); pDC != nullptr && pPoints != nullptr) {
        TextColourPen pen(pDC, PS_SOLID, 0);
        Frame(pDC, pPoints, nCount);
    }
}

void PaintFcLine(HDC hdc, const POINT* pPoints, int nCount, int nWidth, WORD wPattern, const FONT* pFont)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pPoints == nullptr)
        return;
    // Two points are needed before the side can be read; a shorter list falls through and draws
    // nothing.
    if (IsPatternChar(wPattern, pFont) && nCount >= 2) {
        RepeatPatternChar(pDC, wPattern, pPoints[0], pPoints[1], CFONTSIZE::CalcInSize(nWidth), *pFont);
        return;
    }
    TextColourPen pen(pDC, PS_SOLID, 0);
    // Points after the second are ignored.
    Frame(pDC, pPoints, std::min(nCount, 2));
}

void PaintFancyRect(HDC hdc, const RECT* pRect, int nKind, int nWidth, WORD wPattern, const FONT* pFont)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pRect == nullptr)
        return;
    // A pattern of the file, its pieces the width's size; a character line or a pattern the
    // file lacks is a fine frame.
    if (nKind == LINEKIND_FANCY && DrawFancyBorder(hdc, *pRect, wPattern, CFONTSIZE::CalcInSize(nWidth)))
        return;
    // Runs from the top left through top right, bottom right and bottom left, and back to the
    // start, so each neighbouring pair is one side.
    POINT pts[5];
    pts[0].x = pts[3].x = pts[4].x = pRect->left;
    pts[1].x = pts[2].x = pRect->right;
    pts[0].y = pts[1].y = pts[4].y = pRect->top;
    pts[2].y = pts[3].y = pRect->bottom;
    if (nKind == LINEKIND_CHARFRAME && IsPatternChar(wPattern, pFont)) {
        // The sides point along 0, 90, 180 and -90 degrees, which all reduce to no turn, so the
        // characters stay upright.
        for (int i = 0; i < 4; ++i)
            RepeatPatternChar(pDC, wPattern, pts[i], pts[i + 1], CFONTSIZE::CalcInSize(nWidth), *pFont);
        return;
    }
    TextColourPen pen(pDC, PS_SOLID, 0);
    Frame(pDC, pts, 5);
}

// Leaves a new solid brush of the shade's first colour selected in the DC. The result is the brush
// it replaced, for selecting back, or null when the DC or the shade is missing.
HBRUSH SelectMonoShadeBrush(HDC hdc, const SHADETYPE* pShade)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pShade == nullptr)
        return nullptr;
    HBRUSH hBrush = CreateSolidBrush(CMYKtoRGB(pShade->GetColor1()));
    CBrush* pOld = pDC->SelectObject(CBrush::FromHandle(hBrush));
    return pOld != nullptr ? static_cast<HBRUSH>(pOld->m_hObject) : nullptr;
}

int GetShadeOp(const SHADETYPE*)
{
    // Plain overwriting, whatever the shade.
    return R2_COPYPEN;
}

void PaintRectShade(HDC hdc, int nLeft, int nTop, int nRight, int nBottom, const SHADETYPE* pShade, int, int, void*,
                    void*)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || pShade == nullptr)
        return;
    if (IsPatternShadeKind(ShadeKind(*pShade))) {
        // A pattern lays its ink on the device's pixels and leaves its gaps.
        SHADETYPE pattern = *pShade;
        // The corners go round the outline in order; crossing them would give a bow tie instead of
        // a rectangle.
        const POINT corners[4] = {{nLeft, nTop}, {nRight, nTop}, {nRight, nBottom}, {nLeft, nBottom}};
        pattern.PolyGradShade(hdc, nullptr, corners, 4, 0, 0, nullptr, nullptr, nullptr);
        return;
    }
    CBrush brush;
    // Every kind that is not a pattern is painted flat in its first colour.
    brush.CreateSolidBrush(CMYKtoRGB(pShade->GetColor1()));
    RECT rc;
    // The corners may come in either order, so they are sorted for FillRect.
    rc.left = std::min(nLeft, nRight);
    rc.right = std::max(nLeft, nRight);
    rc.top = std::min(nTop, nBottom);
    rc.bottom = std::max(nTop, nBottom);
    pDC->FillRect(&rc, &brush);
}

// Maps a rectangle in place. With width 1000, vertical and not mirrored, (100, 20, 300, 60) has
// its corners sent to (980, 100) and (940, 300), which sort to (940, 100, 980, 300).
void ConvRect(RECT* pRect, int nWidth, int, int bVertical, int bMirrored)
{
    if (pRect == nullptr)
        return;
    auto turn = [&](LONG& x, LONG& y) {
        if (bVertical) {
            // The old x is kept because x is overwritten before y is set from it.
            const LONG ox = x;
            x = bMirrored ? y : nWidth - y;
            y = ox;
        } else if (bMirrored) {
            x = nWidth - x;
        }
    };
    turn(pRect->left, pRect->top);
    turn(pRect->right, pRect->bottom);
    // Turning or mirroring swaps which corner lies left, so the edges are put back in order.
    if (pRect->left > pRect->right)
        std::swap(pRect->left, pRect->right);
    if (pRect->top > pRect->bottom)
        std::swap(pRect->top, pRect->bottom);
}

// pszFace must have room for LF_FACESIZE bytes.
void GetDispName(const STYLETABLE* pTable, int nFontLib, int nFontId, char* pszFace, int)
{
    if (pszFace == nullptr)
        return;
    const STYLEENTRY* pEntry = pTable != nullptr ? pTable->FindStyle(WORD(nFontId)) : nullptr;
    CString face;
    // The table's face is used only for the Chinese library and only when it is not empty;
    // otherwise the library's default applies.
    if (pEntry != nullptr && nFontLib == FONTLIB_CHINESE && !pEntry->strFaceName.IsEmpty())
        face = pEntry->strFaceName;
    else
        face = nFontLib == FONTLIB_CHINESE ? "宋体" : "Arial";
    // strncpy adds no terminator when it cuts a long name, so the last byte is set by hand.
    std::strncpy(pszFace, face.c_str(), LF_FACESIZE - 1);
    pszFace[LF_FACESIZE - 1] = '\0';
}

BOOL IsJTChinese(const STYLETABLE* pTable, int nFontId)
{
    const STYLEENTRY* pEntry = pTable != nullptr ? pTable->FindStyle(WORD(nFontId)) : nullptr;
    // A missing table or an unknown style counts as not traditional.
    return pEntry == nullptr || pEntry->wFlag != STYLEFLAG_TRADITIONAL;
}
