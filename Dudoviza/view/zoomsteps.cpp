/*
 * Computes zoom steps, framing zooms and page placements from plain numbers, keeping no state
 * between calls. StepZoom checks a limit before it changes the caller's zoom, while the other
 * functions return values for the caller to store. Zooms are in pixels per point and page sizes in
 * inches.
 */
#include "Dudoviza/view/zoomsteps.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kNoFramingLimit = 1e38;
constexpr double kNarrowestFramedSide = 1e-6;
constexpr double kZoomOfNoWidth = 1000.0;
constexpr double kLargestLogical = 2147483647.0;

// Converting a double outside int's range is undefined in C++, so NaN becomes 0 and other values
// are clamped first.
int TruncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool CanZoomOut(double dZoom, const ZoomCanvas& c)
{
    // The zoom before halving is tested. On a 1280 x 1024 screen the quarters are 320 and 256: a
    // canvas of 10 x 10 inches at zoom 0.5 measures 360 and may shrink, at 0.25 it measures 180
    // and may not.
    const double e1 = c.nVertExtent * kPointsPerInch * dZoom;
    const double e2 = c.nHorzExtent * kPointsPerInch * dZoom;
    return !(c.nScreenHeight / 4 >= e1 && c.nScreenWidth / 4 >= e2);
}

bool CanZoomIn(double dZoom, const ZoomCanvas& c)
{
    if (c.nScreenWidth <= 0 || c.nScreenHeight <= 0)
        return false;
    // The canvas in points scaled by the screen's aspect, as whole numbers: the quotients
    // are integer ones, so the limit steps with whole points.
    const long long e1 = static_cast<long long>(c.nVertExtent) * 72;
    const long long e2 = static_cast<long long>(c.nHorzExtent) * 72;
    const long long b = std::max(e1 * c.nScreenWidth / c.nScreenHeight, e2);
    const long long cc = std::max(e2 * c.nScreenHeight / c.nScreenWidth, e1);
    // The factor 2.0 tests the zoom as it would be after doubling.
    return !(static_cast<double>(b) * 2.0 * dZoom > kLargestLogical ||
             static_cast<double>(cc) * 2.0 * dZoom > kLargestLogical);
}

} // namespace

ZoomStepResult StepZoom(double* pZoom, bool bZoomIn, bool bShiftDown, const ZoomCanvas& canvas)
{
    // Equal flags mean zooming out: either in with Shift, or out without it.
    if (bZoomIn == bShiftDown) {
        if (!CanZoomOut(*pZoom, canvas))
            return ZoomStepResult::kAtMinimum;
        *pZoom /= 2.0;
        return ZoomStepResult::kZoomedOut;
    }
    if (!CanZoomIn(*pZoom, canvas))
        return ZoomStepResult::kAtMaximum;
    *pZoom *= 2.0;
    return ZoomStepResult::kZoomedIn;
}

double FramingZoom(int nClientWidth, int nClientHeight, const CFRect& rect)
{
    double zx = kNoFramingLimit, zy = kNoFramingLimit;
    if (rect.Width() > kNarrowestFramedSide)
        zx = nClientWidth / rect.Width();
    if (rect.Height() > kNarrowestFramedSide)
        zy = nClientHeight / rect.Height();
    // The width decides alone here: without one the result is 1000 even if the height set a limit.
    if (zx == kNoFramingLimit)
        return kZoomOfNoWidth;
    return std::min(zx, zy);
}

CFPoint OriginForCentre(const CFPoint& centre, int nClientWidth, int nClientHeight, CPoint ptViewportOrg,
                        double dZoom)
{
    // Solves the client mapping for the origin. With centre (100, 200), client 800 x 600, viewport
    // origin (100, 500) and zoom 2 the result is (-50, 100).
    return CFPoint(centre.x - (nClientWidth / 2 - ptViewportOrg.x) / dZoom,
                   (nClientHeight / 2 - ptViewportOrg.y) / dZoom + centre.y);
}

PagePlacement PlacePage(int nWidth, int nHeight, double dPageWidth, double dPageHeight)
{
    const double w = nWidth, h = nHeight;
    const double fx = w / (dPageWidth + 2.0), fy = h / (dPageHeight + 2.0);
    PagePlacement placement;
    // The tighter direction sets the scale and the page is centred in the other one.
    if (fy <= fx) {
        placement.dPageScale = fy;
        placement.ptViewportOrg = CPoint(TruncateToInt((w - fy * dPageWidth) / 2.0), TruncateToInt(h - fy));
    } else {
        placement.dPageScale = fx;
        placement.ptViewportOrg = CPoint(TruncateToInt(fx), TruncateToInt(h - (h - fx * dPageHeight) / 2.0));
    }
    // One logical unit is one pixel, so the area in logical units has the same magnitude; the
    // zoom is the pixels per inch that hold the page, per point.
    placement.dZoom = std::min(w / (dPageWidth + 2.0), h / (dPageHeight + 2.0)) / kPointsPerInch;
    return placement;
}
