#include "Dudoviza/tools/shapebox.h"

#include <cmath>
#include <numbers>

void ConstrainToSquare(CFPoint& p1, CFPoint& p2)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (std::fabs(dy) > std::fabs(dx))
        p2.x = dx > 0 ? p1.x + std::fabs(dy) : p1.x - std::fabs(dy);
    else
        p2.y = dy > 0 ? p1.y + std::fabs(dx) : p1.y - std::fabs(dx);
}

void ReflectPoint(CFPoint& p, const CFPoint& q)
{
    p.x = 2.0 * p.x - q.x;
    p.y = 2.0 * p.y - q.y;
}

CShapeBox BuildShapeRect(BOOL bShift, BOOL bCtrl, CFPoint anchor, CFPoint point, BOOL bMirror)
{
    if (bShift)
        ConstrainToSquare(anchor, point);
    if (bCtrl)
        ReflectPoint(anchor, point);
    if (bMirror)
        return CShapeBox{point.x, anchor.y, anchor.x, point.y};
    return CShapeBox{anchor.x, anchor.y, point.x, point.y};
}

int ClampSpiralRings(int nRings)
{
    if (nRings < kSpiralRingsMin)
        return kSpiralRingsMin;
    if (nRings > kSpiralRingsMax)
        return kSpiralRingsMax;
    return nRings;
}

std::vector<CFPoint> BuildSpiralPoints(const CShapeBox& box, int nRings)
{
    const double w = box.Width();
    const double h = box.Height();
    if (w == 0.0 || h == 0.0 || nRings < kSpiralRingsMin || nRings > kSpiralRingsMax)
        return {};
    const double n = nRings;
    const CFPoint centre = box.Centre();
    // Each ring is two semicircles about two centres one step apart; the radius grows by one
    // step per semicircle, so the rings span 4n steps across. The vertical scale e makes the
    // 4n - 1 steps from the lowest to the highest arc span the height.
    const double k = 1.0 - 1.0 / (4.0 * n);
    const double e = h / (w * k);
    const double step = w / (4.0 * n);
    const double y0 = centre.y - e * step / 2.0;
    const double x0 = centre.x - step;
    const double kappa = 4.0 * (std::numbers::sqrt2 - 1.0) / 3.0;

    std::vector<CFPoint> points;
    points.reserve(static_cast<size_t>(12 * nRings + 1));
    points.emplace_back(centre.x, y0);
    for (int i = 0; i < 2 * nRings; ++i) {
        const double r = (i % 2 == 0 ? 1.0 : -1.0) * (i + 1) * step;
        const double cx = i % 2 == 0 ? x0 : centre.x;
        const CFPoint arc[6] = {{r, kappa * r}, {kappa * r, r}, {0.0, r},
                                {-kappa * r, r}, {-r, kappa * r}, {-r, 0.0}};
        for (const CFPoint& p : arc)
            points.emplace_back(cx + p.x, y0 - e * p.y);
    }
    return points;
}
