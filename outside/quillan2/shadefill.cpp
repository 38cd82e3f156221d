// SHADETYPE::PolyGradShade: a polygon filled with a shade. Patterns are drawn transparently
// (only their ink, in the shade's first colour): on the device's pixels in two raster passes,
// or, in a turned or skewed box, as runs of pattern pixels turned with the box; whatever lies
// under the gaps stays. Gradients are bands of interpolated colour laid over the fill
// rectangle, turned with it, and clipped to the polygon.
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/trigonometry.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/patternbrush.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Colour bands of a gradient, and rings of a radial one.
constexpr int kGradientBands = 64;
constexpr int kTrigUnit = 10000;
constexpr COLORREF kInkBlack = RGB(0, 0, 0);
constexpr COLORREF kGapWhite = RGB(255, 255, 255);

COLOR_ITEM MixColour(COLOR_ITEM a, COLOR_ITEM b, int nStep, int nSteps)
{
    auto mix = [&](BYTE u, BYTE v) { return BYTE(u + (int(v) - int(u)) * nStep / std::max(1, nSteps)); };
    COLOR_ITEM c;
    c.C = mix(a.C, b.C);
    c.M = mix(a.M, b.M);
    c.Y = mix(a.Y, b.Y);
    c.K = mix(a.K, b.K);
    return c;
}

// The turn of the fill about the centre of its rectangle: a skew along x (as the display
// skews), then the rotation.
struct ShadeTurn {
    double cx = 0, cy = 0;
    double sine = 0, cosine = 1, slope = 0;

    ShadeTurn(const RECT& rc, int nRotation, int nSkew)
    {
        cx = (double(rc.left) + rc.right) / 2;
        cy = (double(rc.top) + rc.bottom) / 2;
        sine = Qelm_GetSin(nRotation) / double(kTrigUnit);
        cosine = Qelm_GetCos(nRotation) / double(kTrigUnit);
        const POINT t = Qelm_GetTan(nSkew);
        slope = t.y != 0 ? double(t.x) / t.y : 0.0;
    }
    POINT Map(double x, double y) const
    {
        double dx = x - cx, dy = y - cy;
        dx += dy * slope;
        POINT p;
        p.x = LONG(std::lround(cx + dy * sine + dx * cosine));
        p.y = LONG(std::lround(cy + dy * cosine - dx * sine));
        return p;
    }
};

// Fills with the DC's brush under a mix mode; the polygon is the clip, the band the shape.
void FillBand(CDC* pDC, const ShadeTurn& turn, double x1, double y1, double x2, double y2, COLORREF colour)
{
    CBrush brush(colour);
    CBrush* pOld = pDC->SelectObject(&brush);
    const POINT pts[4] = {turn.Map(x1, y1), turn.Map(x2, y1), turn.Map(x2, y2), turn.Map(x1, y2)};
    pDC->Polygon(pts, 4);
    pDC->SelectObject(pOld);
}

void FillPattern(CDC* pDC, SHADETYPE& shade, const POINT* pPoints, int nCount)
{
    HBRUSH hOld = SelectShadeBrush(pDC->m_hDC, &shade);
    // Ink black and gaps white ANDed: the ink is cleared and the gaps keep what lies under
    // them; then ink in the shade's colour and gaps black ORed: the ink takes the colour, the
    // gaps stay.
    const PATTERNPASS passes[] = {{kInkBlack, kGapWhite, R2_MASKPEN},
                                  {CMYKtoRGB(shade.GetColor1()), kInkBlack, R2_MERGEPEN}};
    PolygonPatternPasses(pDC->m_hDC, pPoints, nCount, passes, int(std::size(passes)));
    if (CGdiObject* pMine = hOld != nullptr ? pDC->SelectObject(CBrush::FromHandle(hOld)) : nullptr)
        DeleteObject(pMine->m_hObject);
}

// A pattern turned with its box: the pattern's pixels, one device pixel each, tiled over the
// fill rectangle from its top-left corner, each run of ink along a row laid as a band that the
// skew and rotation carry, in the ink colour; the gaps keep what lies under them. The caller
// clips to the polygon.
void FillTurnedPattern(CDC* pDC, COLORREF crInk, int nKind, const RECT& rc, const ShadeTurn& turn)
{
    BYTE rows[PATTERNBRUSH_SIZE];
    if (!GetShadePattern(nKind, rows))
        return;
    // One device pixel in logical units, measured over many so that a fraction counts.
    constexpr int kMeasure = 1000;
    POINT px[2] = {{kMeasure, kMeasure}, {0, 0}};
    pDC->DPtoLP(px, 2);
    const double cw = std::max(std::abs(double(px[0].x - px[1].x)) / kMeasure, 1e-3);
    const double ch = std::max(std::abs(double(px[0].y - px[1].y)) / kMeasure, 1e-3);
    const int columns = int(std::ceil((rc.right - rc.left) / cw)), lines = int(std::ceil((rc.bottom - rc.top) / ch));
    for (int j = 0; j < lines; ++j) {
        const BYTE row = rows[j % PATTERNBRUSH_SIZE];
        const double y = rc.top + j * ch;
        for (int i = 0; i < columns;) {
            if (!(row & (0x80 >> (i % PATTERNBRUSH_SIZE)))) {
                ++i;
                continue;
            }
            const int first = i;
            while (i < columns && (row & (0x80 >> (i % PATTERNBRUSH_SIZE))))
                ++i;
            FillBand(pDC, turn, rc.left + first * cw, y, rc.left + i * cw, y + ch, crInk);
        }
    }
}

void FillGradient(CDC* pDC, const SHADETYPE& shade, int nKind, const RECT& rc, const ShadeTurn& turn)
{
    const double x1 = rc.left, y1 = rc.top, x2 = rc.right, y2 = rc.bottom;
    // Beyond its rectangle the fill keeps its end colours, far enough to cover any turn.
    const double reach = std::hypot(x2 - x1, y2 - y1) + 2;
    const COLOR_ITEM a = shade.GetColor1(), b = shade.GetColor2();
    if (nKind == SHADEKIND_GRADIENTRADIAL) {
        const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = reach / 2;
        FillBand(pDC, turn, cx - reach, cy - reach, cx + reach, cy + reach, CMYKtoRGB(b));
        for (int i = kGradientBands - 1; i >= 0; --i) {
            const double ri = r * (i + 1) / kGradientBands;
            CBrush brush(CMYKtoRGB(MixColour(a, b, i, kGradientBands - 1)));
            CBrush* pOld = pDC->SelectObject(&brush);
            pDC->Ellipse(int(std::lround(cx - ri)), int(std::lround(cy - ri)), int(std::lround(cx + ri)),
                         int(std::lround(cy + ri)));
            pDC->SelectObject(pOld);
        }
        return;
    }
    const bool bAlongX = nKind == SHADEKIND_GRADIENTX;
    const double from = bAlongX ? x1 : y1, to = bAlongX ? x2 : y2;
    for (int i = 0; i < kGradientBands; ++i) {
        double s = from + (to - from) * i / kGradientBands;
        double e = from + (to - from) * (i + 1) / kGradientBands;
        if (i == 0)
            s -= reach;
        if (i == kGradientBands - 1)
            e += reach;
        const COLORREF colour = CMYKtoRGB(MixColour(a, b, i, kGradientBands - 1));
        if (bAlongX)
            FillBand(pDC, turn, s, y1 - reach, e, y2 + reach, colour);
        else
            FillBand(pDC, turn, x1 - reach, s, x2 + reach, e, colour);
    }
}

} // namespace

int SHADETYPE::PolyGradShade(HDC hdc, const RECT* pRect, const POINT* pPoints, int nCount, int nRotation, int nSkew,
                             const RECT*, HWND__*, HRGN)
{
    CDC* pDC = CDC::FromHandle(hdc);
    const int nKind = ShadeKind(*this);
    if (pDC == nullptr || pPoints == nullptr || nCount < 3 || nKind == SHADEKIND_NONE)
        return 0;
    RECT rc = pRect != nullptr ? *pRect : RECT{};
    if (pRect == nullptr) {
        rc = RECT{pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
        for (int i = 1; i < nCount; ++i) {
            rc.left = std::min(rc.left, pPoints[i].x);
            rc.right = std::max(rc.right, pPoints[i].x);
            rc.top = std::min(rc.top, pPoints[i].y);
            rc.bottom = std::max(rc.bottom, pPoints[i].y);
        }
    }
    const bool bTurned = nRotation % 360 != 0 || nSkew != 0;
    if (IsPatternShadeKind(nKind) && !(bTurned && pRect != nullptr)) {
        // A pattern changes only the brush (and puts it back itself), which costs far less
        // than saving the DC for every piece of a box.
        FillPattern(pDC, *this, pPoints, nCount);
        return 1;
    }
    const int nSaved = pDC->SaveDC();
    pDC->SelectStockObject(NULL_PEN);
    pDC->BeginPath();
    pDC->Polygon(pPoints, nCount);
    pDC->EndPath();
    pDC->SelectClipPath(RGN_AND);
    pDC->SetROP2(R2_COPYPEN);
    if (IsGradientShadeKind(nKind)) {
        FillGradient(pDC, *this, nKind, rc, ShadeTurn(rc, nRotation, nSkew));
    } else if (IsPatternShadeKind(nKind)) {
        FillTurnedPattern(pDC, CMYKtoRGB(GetColor1()), nKind, rc, ShadeTurn(rc, nRotation, nSkew));
    } else {
        // Any other kind fills solid in the first colour.
        FillBand(pDC, ShadeTurn(rc, 0, 0), rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1,
                 CMYKtoRGB(GetColor1()));
    }
    pDC->RestoreDC(nSaved);
    return 1;
}
