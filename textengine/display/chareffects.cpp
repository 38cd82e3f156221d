/*
 * Paints one character's outline in layers, each a fresh replay of the same points.
 * PaintEffectPasses reads the text colour, builds the display frame and packs the DC, points and
 * pen scale into an EffectOutline that the private passes share. A pass selects its own pen and
 * brush, replays the path, strokes or fills it and puts the old objects back, so the order of the
 * calls alone decides what covers what. PaintDepth shifts a copy of the points and leaves the
 * caller's array untouched.
 */
#include "textengine/display/chareffects.h"

#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"
#include "platform/gdi/pen.h"
#include "textengine/display/floatframe.h"
#include "textengine/include/polydraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// PT_CLOSEFIGURE is bit 0 and lies outside this mask, so a closing line still compares equal to
// PT_LINETO.
constexpr BYTE kPointKindMask = 0x06;
constexpr WORD kWeightLevel = 0x0003;
constexpr WORD kWeightThins = 0x0004;
// One mode word holds both the depth, 0 to 2047, and the flags below: 0x3064 is a depth of 100 to
// the left and up.
constexpr WORD kDepthMask = 0x07FF;
constexpr WORD kShadowOnly = 0x0800;
constexpr WORD kExtrudeLeft = 0x2000;
constexpr WORD kExtrudeUp = 0x1000;
constexpr WORD kExtrudeOneColour = 0x4000;
constexpr WORD kExtrudeKeepGradient = 0x8000;
constexpr WORD kBandWidthMask = 0x7FFF;
constexpr WORD kHollowKindMask = 0x7FFF;
constexpr WORD kHollowContourBit = 0x8000;
constexpr WORD kShadeKindBits = 0x01FF;
constexpr int kHundredthsPerInch = 100;
// The hollow contour: a thirtieth of the smaller box side, at most 8 units.
constexpr int kContourDivisor = 30;
constexpr int kContourMax = 8;
constexpr COLORREF kPaper = RGB(255, 255, 255);

// What every pass needs: the DC, the outline and the pen scale of the display frame.
struct EffectOutline {
    CDC* pDC;
    const POINT* pPoints;
    const BYTE* pTypes;
    int nCount;
    double k;
};

// The passes replay an outline they built themselves, so its point types are sound: the DC's
// own PolyDraw maps the whole array in one call, where the exported replay makes a call a point.
void ReplayPath(const EffectOutline& o, const POINT* pPoints)
{
    // Stroking or filling uses the path up, so it has to be built again before every paint.
    o.pDC->BeginPath();
    o.pDC->PolyDraw(pPoints, o.pTypes, o.nCount);
    o.pDC->EndPath();
}

// Strokes the outline with a solid pen and no brush.
void StrokeOutline(const EffectOutline& o, int nWidth, COLORREF crPen)
{
    // GDI draws a pen of width 0 one pixel wide, so a width that truncates to 0 still leaves a
    // line. The weight passes test for this and skip the stroke.
    CPen pen(PS_SOLID, nWidth, crPen);
    CPen* pOldPen = o.pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = o.pDC->SelectStockObject(NULL_BRUSH);
    ReplayPath(o, o.pPoints);
    o.pDC->StrokePath();
    o.pDC->SelectObject(pOldBrush);
    o.pDC->SelectObject(pOldPen);
}

// Moves each ink i/n of the way from a to b, multiplying before dividing: from 0 to 100 with n =
// 4, i = 1 gives 25. n must not be 0.
COLOR_ITEM Blend(COLOR_ITEM a, COLOR_ITEM b, int i, int n)
{
    COLOR_ITEM c;
    c.C = BYTE(a.C + i * (b.C - a.C) / n);
    c.M = BYTE(a.M + i * (b.M - a.M) / n);
    c.Y = BYTE(a.Y + i * (b.Y - a.Y) / n);
    c.K = BYTE(a.K + i * (b.K - a.K) / n);
    return c;
}

COLOR_ITEM LayerColour(const DIM_3& dim, int i, int n)
{
    const WORD mode = dim.m_wMode;
    // Layer n is the farthest. This test comes before the one-colour test, so a one-colour
    // extrusion still ends in the third colour unless the keep-gradient bit is set.
    if (i == n && !(mode & kExtrudeKeepGradient))
        return dim.m_Color3;
    if (mode & kExtrudeOneColour)
        return dim.m_Color1;
    return Blend(dim.m_Color1, dim.m_Color2, i, n);
}

void PaintDepth(const EffectOutline& o, const DIM_3& dim, const FFRAME& frame)
{
    std::vector<POINT> moved;
    try {
        moved.resize(size_t(o.nCount));
    } catch (const std::bad_alloc&) {
        return;  // without room for the moved copy the other effects still draw
    }
    const WORD mode = dim.m_wMode;
    const int d = mode & kDepthMask;
    const float dx = (mode & kExtrudeLeft) ? float(-d) : float(d), dy = (mode & kExtrudeUp) ? float(-d) : float(d);
    // Mapping both the shift and the origin and taking the difference drops any translation in the
    // frame and keeps its scale and turning.
    POINT far = frame.MapPoint(FPOINT(dx, dy)).ToPoint(), near = frame.MapPoint(FPOINT(0, 0)).ToPoint();
    const int sx = far.x - near.x, sy = far.y - near.y;
    // sx and sy are already taken in logical units for moving the points; the device positions
    // serve only to count layers by the device's resolution.
    o.pDC->LPtoDP(&far);
    o.pDC->LPtoDP(&near);
    const int n = ExtrusionLayers(far.x - near.x, far.y - near.y, o.pDC->GetDeviceCaps(LOGPIXELSX));
    const HDC hdc = o.pDC->GetSafeHdc();
    if (mode & kShadowOnly) {
        OffsetPoints(o.nCount, o.pPoints, moved.data(), sx, sy);
        FillPolyDrawPath(hdc, CMYKtoRGB(dim.m_Color2), moved.data(), o.pTypes, o.nCount);
        return;
    }
    // Farthest first, so nearer layers cover it.
    for (int i = n; i >= 1; --i) {
        // Multiplying first spreads the rounding: sx = 10 over n = 4 gives shifts of 2, 5, 7 and
        // 10, so the farthest layer lies at the full shift.
        OffsetPoints(o.nCount, o.pPoints, moved.data(), i * sx / n, i * sy / n);
        FillPolyDrawPath(hdc, CMYKtoRGB(LayerColour(dim, i, n)), moved.data(), o.pTypes, o.nCount);
    }
}

// The wider pen goes first and the narrower one covers its middle. With w = 20, b = 10 and k = 1
// the pens are 30 and 20 wide, which leaves 5 units of the second colour showing along each edge
// of the first.
void PaintOutlineRings(const EffectOutline& o, const OUTLINE& outline, int nSelector)
{
    const int w = outline.m_wWidth, b = outline.m_wFlags & kBandWidthMask;
    if (b != 0 && nSelector == OUTLINESELECT_BOTH)
        StrokeOutline(o, int((w + b) * o.k), CMYKtoRGB(outline.m_SecondColor));
    if (nSelector != OUTLINESELECT_NONE)
        StrokeOutline(o, int(w * o.k), CMYKtoRGB(outline.m_FirstColor));
}

// The weight pen: (level * 2 + 1) units scaled to the display.
int WeightPenWidth(WORD wWeight, double k)
{
    // Levels 0 to 3 give 1, 3, 5 and 7 units before scaling. The result is truncated, so level 1
    // at k = 0.3 gives 0 and the caller draws no stroke.
    return int(((wWeight & kWeightLevel) * 2 + 1) * k);
}

void PaintHollowBody(const EffectOutline& o, WORD wHollow, COLORREF crText, const LocalInfo& info)
{
    const HDC hdc = o.pDC->GetSafeHdc();
    HBRUSH hOldBrush = SelectShadeKindBrush(hdc, (wHollow & kHollowKindMask) & kShadeKindBits);
    CPen contour;
    CGdiObject* pOldPen;
    if (wHollow & kHollowContourBit) {
        // A smaller side of 150 gives a contour of 5 units; 300 would give 10 and is held to 8.
        // The scale is applied after the limit.
        const int side = int(std::min(info.wordAttr.m_nEmWidth, info.wordAttr.m_nEmHeight));
        contour.CreatePen(PS_SOLID, int(std::min(side / kContourDivisor, kContourMax) * o.k), crText);
        pOldPen = o.pDC->SelectObject(&contour);
    } else {
        pOldPen = o.pDC->SelectStockObject(NULL_PEN);
    }
    // A monochrome pattern brush draws in the text and background colours.
    const COLORREF crOldBack = o.pDC->SetBkColor(kPaper);
    const COLORREF crOldText = o.pDC->SetTextColor(crText);
    ReplayPath(o, o.pPoints);
    o.pDC->StrokeAndFillPath();
    o.pDC->SetTextColor(crOldText);
    o.pDC->SetBkColor(crOldBack);
    o.pDC->SelectObject(pOldPen);
    // The pattern brush has to leave the DC before it is deleted, because GDI does not delete a
    // selected brush. Selecting the old one back hands over the pattern brush.
    if (hOldBrush != nullptr) {
        CGdiObject* pPattern = o.pDC->SelectObject(CGdiObject::FromHandle(hOldBrush));
        if (pPattern != nullptr)
            DeleteObject(pPattern->m_hObject);
    }
}

} // namespace

// Returns 1 when all points were replayed and 0 at the first bad type or failed call; segments
// issued before that stay issued. A count of 0 succeeds even with null arrays.
int _PolyDraw(HDC hdc, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || (nCount > 0 && (pPoints == nullptr || pTypes == nullptr)))
        return 0;
    for (int i = 0; i < nCount; ++i) {
        const BYTE kind = pTypes[i] & kPointKindMask;
        if (kind == PT_LINETO) {
            if (!pDC->LineTo(pPoints[i]))
                return 0;
        } else if (kind == PT_MOVETO) {
            pDC->MoveTo(pPoints[i]);
        } else if (kind == PT_BEZIERTO) {
            // A curve takes three points in a row, all of the Bezier kind, and the bounds test
            // comes first so the types are not read past the end.
            if (i + 2 >= nCount || (pTypes[i + 1] & kPointKindMask) != PT_BEZIERTO ||
                (pTypes[i + 2] & kPointKindMask) != PT_BEZIERTO)
                return 0;
            if (!pDC->PolyBezierTo(pPoints + i, 3))
                return 0;
            i += 2;
        } else {
            return 0;
        }
        // After a curve i stands on its third point, so the close flag is taken from the end of
        // the segment.
        if ((pTypes[i] & PT_CLOSEFIGURE) && !pDC->CloseFigure())
            return 0;
    }
    return 1;
}

int ExtrusionLayers(int dx, int dy, int nPixelsPerInch)
{
    if (nPixelsPerInch <= 0)
        return 1;
    // A shift of 48 pixels at 96 per inch gives 50 layers. The lower limit of 1 also keeps
    // PaintDepth and Blend from dividing by zero.
    const long long n = kHundredthsPerInch * (long long)std::max(std::abs(dx), std::abs(dy)) / nPixelsPerInch;
    return int(std::clamp<long long>(n, 1, DIM3_MAXLAYERS));
}

void FillPolyDrawPath(HDC hdc, COLORREF crFill, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr)
        return;
    CBrush brush(crFill);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->BeginPath();
    pDC->PolyDraw(pPoints, pTypes, nCount);
    pDC->EndPath();
    pDC->StrokeAndFillPath();
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void OffsetPoints(int nCount, const POINT* pSource, POINT* pDest, int dx, int dy)
{
    for (int i = 0; i < nCount; ++i) {
        pDest[i].x = pSource[i].x + dx;
        pDest[i].y = pSource[i].y + dy;
    }
}

HBRUSH SelectShadeKindBrush(HDC hdc, int nShadeKind)
{
    SHADETYPE shade;
    shade.SetType(WORD((shade.GetType() & ~SHADEKIND_MASK) | (nShadeKind & SHADEKIND_MASK)));
    // The brush made from the shade stays valid after the shade goes: only the pattern it
    // was made from is cached there.
    return SelectShadeBrush(hdc, &shade);
}

void PaintEffectPasses(HDC hdc, const POINT* pPoints, const BYTE* pTypes, int nCount, LocalInfo* pInfo,
                       DISPINFO* pDisp)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (pDC == nullptr || nCount <= 0)
        return;
    const FONT& font = pInfo->font;
    const COLORREF crText = pDC->GetTextColor();
    // With the winding rule, overlapping strokes of the same direction stay filled where the
    // alternate rule would leave holes.
    const int nOldFill = pDC->SetPolyFillMode(WINDING);
    FRAMEPARAM param;
    param.scale = FPOINT(pDisp->fXScale, pDisp->fYScale);
    param.nSkew = pDisp->nSkew;
    param.nRotation = pDisp->nRotation;
    const FFRAME frame = BuildTransformFrame(pDisp->box, &param);
    // The square root of the area scale gives one factor for pen widths even if x and y scale
    // differently: a determinant of 4 makes pens twice as wide.
    const EffectOutline o{pDC, pPoints, pTypes, nCount, std::sqrt(std::fabs(frame.Determinant()))};
    if (font.m_Dim3.m_wMode != 0)
        PaintDepth(o, font.m_Dim3, frame);
    if (font.m_Outline.m_wWidth != 0)
        PaintOutlineRings(o, font.m_Outline, int((pDisp->dwFlags & DISPFLAG_OUTLINESELECT) >> DISPFLAG_OUTLINESHIFT));
    const WORD weight = font.GetWeight();
    // Thickening goes under the body, so only the outer half of the stroke adds to a solid
    // character.
    if (weight != 0 && !(weight & kWeightThins)) {
        if (const int p = WeightPenWidth(weight, o.k); p > 0)
            StrokeOutline(o, p, crText);
    }
    if (font.GetHollow() == 0)
        FillPolyDrawPath(hdc, crText, pPoints, pTypes, nCount);
    else
        PaintHollowBody(o, font.GetHollow(), crText, *pInfo);
    // Thinning must follow the body: the white stroke covers its edge and the inner half of the
    // pen eats into it.
    if (weight != 0 && (weight & kWeightThins)) {
        if (const int p = WeightPenWidth(weight, o.k); p > 0)
            StrokeOutline(o, p, kPaper);
    }
    pDC->SetPolyFillMode(nOldFill);
}
