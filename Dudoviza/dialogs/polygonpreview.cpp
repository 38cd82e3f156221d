#include "Dudoviza/dialogs/polygonpreview.h"

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/tools/tempshapes.h"

#include <algorithm>

namespace {

// 2π as the single-precision figure the preview steps by.
constexpr float kPreviewFullTurn = 6.2831855f;
constexpr double kPercent = 100.0;

CPoint TruncatedPoint(const CFPoint& p)
{
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

CPoint TurnedPoint(const CPoint& p, const CFPoint& centre, float angle)
{
    return TruncatedPoint(RotatePointAbout(CFPoint(p.x, p.y), centre, angle));
}

PreviewFigure PlainPolygon(const CPoint& apex, const CFPoint& centre, int n, float step)
{
    PreviewFigure figure{apex};
    for (int k = 1; k < n; ++k)
        figure.push_back(TurnedPoint(apex, centre, static_cast<float>(k) * step));
    return figure;
}

// Every second corner of the n-gon: one stroke for an odd n.
PreviewFigure OddStar(const CPoint& apex, const CFPoint& centre, int n, float step)
{
    PreviewFigure figure{apex};
    for (int k = 1; k < n; ++k)
        figure.push_back(TurnedPoint(apex, centre, static_cast<float>(2 * k) * step));
    return figure;
}

// Two regular n/2-gons, the second turned by one step: its corners are turned from its own
// first corner, already truncated.
std::vector<PreviewFigure> EvenStar(const CPoint& apex, const CFPoint& centre, int n, float step)
{
    const int h = n / 2;
    PreviewFigure first{apex};
    for (int k = 1; k < h; ++k)
        first.push_back(TurnedPoint(apex, centre, static_cast<float>(2 * k) * step));
    const CPoint second0 = TurnedPoint(apex, centre, step);
    PreviewFigure second{second0};
    for (int k = h + 1; k < n; ++k)
        second.push_back(TurnedPoint(second0, centre, static_cast<float>(2 * (k - h)) * step));
    return {first, second};
}

// The n corners at the even places, each odd place between its neighbours pulled towards the
// centre: sharpness 100 leaves it on the edge, 0 puts it on the centre.
PreviewFigure StarLikePolygon(const CPoint& apex, const CFPoint& centre, int n, float step, int nSharpness)
{
    std::vector<CPoint> points(static_cast<size_t>(2 * n + 2));
    points[0] = apex;
    for (int k = 1; k < n; ++k)
        points[static_cast<size_t>(2 * k)] = TurnedPoint(apex, centre, static_cast<float>(k) * step);
    points[static_cast<size_t>(2 * n)] = apex;
    const double k = nSharpness / kPercent;
    for (int i = 1; i < 2 * n; i += 2) {
        const CPoint& before = points[static_cast<size_t>(i - 1)];
        const CPoint& after = points[static_cast<size_t>(i + 1)];
        const double mx = (before.x + after.x) / 2.0;
        const double my = (before.y + after.y) / 2.0;
        points[static_cast<size_t>(i)] =
            TruncatedPoint(CFPoint(centre.x + (mx - centre.x) * k, centre.y + (my - centre.y) * k));
    }
    points.resize(static_cast<size_t>(2 * n));
    return points;
}

} // namespace

int ClampPolygonPointNum(long long nPoints, BOOL bStar)
{
    const long long nMin = bStar ? kStarMinVertices : kPolygonMinVertices;
    return static_cast<int>(std::clamp<long long>(nPoints, nMin, kPolygonMaxVertices));
}

std::vector<PreviewFigure> BuildPolygonPreview(const CRect& rcArea, int nPoints, int nType, int nSharpness)
{
    const int n = ClampPolygonPointNum(nPoints, nType == kPolygonStar);
    const CPoint middle((rcArea.left + rcArea.right) / 2, (rcArea.top + rcArea.bottom) / 2);
    const CFPoint centre(middle.x, middle.y);
    const CPoint apex(middle.x, rcArea.top);
    const float step = kPreviewFullTurn / static_cast<float>(n);
    switch (nType) {
    case kPolygonPlain:
        return {PlainPolygon(apex, centre, n, step)};
    case kPolygonStar:
        if (n % 2 != 0)
            return {OddStar(apex, centre, n, step)};
        return EvenStar(apex, centre, n, step);
    case kPolygonStarLike:
        return {StarLikePolygon(apex, centre, n, step, nSharpness)};
    default:
        return {};
    }
}
