/*
 * Scroll positions are counted in units of a tenth of the client side, and this code converts
 * between them, the document origin and client pixels. ComputeScrollBars gives the state that
 * NextScrollPos steps through, and the old and new positions then select the strip to repaint. The
 * same unit must be used throughout, or the strip will not match the distance scrolled.
 */
#include "Dudoviza/view/scrollsteps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kScrollPointsPerInch = 72.0;
constexpr int kScrollUnitsPerClient = 10;

int ScrollTrunc(double v)
{
    if (std::isnan(v))
        return 0;
    // The lower limit is INT_MIN + 1 so that a result can be negated without overflow, as the
    // range minimums are.
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN + 1), static_cast<double>(INT_MAX)));
}

} // namespace

int ScrollUnit(int nClientSide)
{
    return std::max(1, nClientSide / kScrollUnitsPerClient);
}

ScrollBars ComputeScrollBars(int nClientWidth, int nClientHeight, int nVertExtent, int nHorzExtent, double dZoom,
                             const CFPoint& ptDocOrigin)
{
    const double uw = ScrollUnit(nClientWidth), uh = ScrollUnit(nClientHeight);
    ScrollBars bars;
    const int a = ScrollTrunc(nVertExtent * kScrollPointsPerInch * dZoom / uh);
    // The vertical position is negated because document y runs up while scroll positions grow
    // downward. Positions are not clamped to the range here.
    bars.vert = {-a, a, ScrollTrunc(-ptDocOrigin.y * dZoom / uh)};
    // For example, 20 inches at zoom 1 in a client 800 wide is 1440 / 80 = 18, a range of -18 to
    // 18.
    const int b = ScrollTrunc(nHorzExtent * kScrollPointsPerInch * dZoom / uw);
    bars.horz = {-b, b, ScrollTrunc(ptDocOrigin.x * dZoom / uw)};
    return bars;
}

BOOL NextScrollPos(ScrollMove move, const ScrollBarState& bar, int nThumbPos, int* pNewPos)
{
    // 64 bits let a step beyond int's range be formed before it is clamped.
    const long long p = bar.nPos;
    long long q = p;
    switch (move) {
    case ScrollMove::kLineBack: q = p - 1; break;
    case ScrollMove::kLineForward: q = p + 1; break;
    case ScrollMove::kPageBack: q = p - kScrollPageUnits; break;
    case ScrollMove::kPageForward: q = p + kScrollPageUnits; break;
    case ScrollMove::kToPosition: q = nThumbPos; break;
    case ScrollMove::kToStart: q = bar.nMin; break;
    case ScrollMove::kToEnd: q = bar.nMax; break;
    case ScrollMove::kNone: return FALSE;
    }
    // The inner max keeps the clamp's limits in order when nMax is below nMin. A position already
    // outside the range is pulled to its nearer end by a line step back or forward that leaves it
    // outside.
    q = std::clamp<long long>(q, bar.nMin, std::max(bar.nMin, bar.nMax));
    if (q == p)
        return FALSE;
    *pNewPos = static_cast<int>(q);
    return TRUE;
}

// The far edge of the strip, from the client edge it starts at; a scroll over many screens
// exposes everything, so the edge is held at the client's other side.
int StripEdge(int nFrom, int nTo, int p, int q, int nUnit)
{
    // From position 3 to 5 with unit 80 the strip is 2 * 80 + 8 = 168 pixels wide, so from a right
    // edge of 800 it starts at 632.
    const long long width = std::llabs(static_cast<long long>(q) - p) * nUnit + kScrollStripOverlap;
    const long long span = std::llabs(static_cast<long long>(nTo) - nFrom);
    const long long d = std::min(width, span);
    return static_cast<int>(nTo > nFrom ? nFrom + d : nFrom - d);
}

CRect ExposedHorzStrip(const CRect& rcClient, int p, int q, int nUnit)
{
    CRect strip = rcClient;
    // A growing position moves the content left, which uncovers the right side; otherwise the left
    // side is uncovered.
    if (q > p)
        strip.left = StripEdge(rcClient.right, rcClient.left, p, q, nUnit);
    else
        strip.right = StripEdge(rcClient.left, rcClient.right, p, q, nUnit);
    return strip;
}

CRect ExposedVertStrip(const CRect& rcClient, int p, int q, int nUnit)
{
    CRect strip = rcClient;
    if (q > p)
        strip.top = StripEdge(rcClient.bottom, rcClient.top, p, q, nUnit);
    else
        strip.bottom = StripEdge(rcClient.top, rcClient.bottom, p, q, nUnit);
    return strip;
}
