// A Bezier made ready for ray counts counts as BezierRayCrossings does, ray for ray: on curves
// of every shape the solver has bands for (loops, cusps, S-bends, degree-raised quadratics and
// lines, flat arcs) far from the origin and near it, for rays through the ends, through the
// turns and anywhere about the curve.
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/raybezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A cubic raised from a quadratic: its leading coefficient is exactly zero.
CBezierCtrlPts RaisedQuadratic(const CFPoint& a, const CFPoint& c, const CFPoint& b)
{
    return CBezierCtrlPts(a, a + (2.0 / 3.0) * (c - a), b + (2.0 / 3.0) * (c - b), b);
}

std::vector<CBezierCtrlPts> SampleCurves(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<CBezierCtrlPts> curves;
    for (const double offset : {0.0, 1e3, 1e6}) {
        for (const double size : {1e-3, 1.0, 100.0}) {
            const auto at = [&](double x, double y) { return CFPoint(offset + size * x, offset * 0.7 + size * y); };
            for (int i = 0; i < 40; ++i)
                curves.emplace_back(at(u(rng), u(rng)), at(u(rng), u(rng)), at(u(rng), u(rng)), at(u(rng), u(rng)));
            for (int i = 0; i < 10; ++i)
                curves.push_back(RaisedQuadratic(at(u(rng), u(rng)), at(u(rng), u(rng)), at(u(rng), u(rng))));
            // A loop, a cusp, an S-bend, a straight Bezier, a flat arc and a thin petal.
            curves.emplace_back(at(0, 0), at(1, 1), at(-1, 1), at(0.2, 0));
            curves.emplace_back(at(0, 0), at(1, 1), at(0, 1), at(1, 0));
            curves.emplace_back(at(0, 0), at(1, 0.8), at(-0.5, 0.2), at(0.5, 1));
            curves.emplace_back(at(0, 0), at(1.0 / 3, 1.0 / 3), at(2.0 / 3, 2.0 / 3), at(1, 1));
            curves.emplace_back(at(-1, 0), at(-0.3, 1e-7), at(0.3, 1e-7), at(1, 0));
            curves.emplace_back(at(1, 0.01), at(1, 0.012), at(0.5, 0.0061), at(0.5, 0.006));
        }
    }
    return curves;
}

// Heights through the curve's ends and controls and beside them, and random ones about it.
std::vector<CFPoint> SampleRays(const CBezierCtrlPts& c, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-0.2, 1.2);
    const double xMin = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), xMax = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
    const double yMin = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y}), yMax = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
    const double w = xMax - xMin, h = yMax - yMin;
    std::vector<CFPoint> rays;
    for (const CFPoint& q : {c.p0, c.p1, c.p2, c.p3})
        for (const double dy : {0.0, 1e-9, -1e-9, 1e-4 * h, -1e-4 * h, 2e-3 * h})
            rays.emplace_back(xMin - 0.5 * w - 1.0, q.y + dy);
    for (int i = 0; i < 60; ++i)
        rays.emplace_back(xMin + (u(rng) - 0.2) * (w + 1e-9) * 2.0, yMin + u(rng) * h);
    return rays;
}

} // namespace

TEST(RayBezierTest, CountsAsTheSolverOnEveryCurveAndRay)
{
    std::mt19937 rng(20261214);
    int nCases = 0, nClear = 0;
    for (const CBezierCtrlPts& curve : SampleCurves(rng)) {
        const CRayBezier ready(curve);
        for (const CFPoint& p : SampleRays(curve, rng)) {
            const int nSolver = BezierRayCrossings(p, &curve);
            ASSERT_EQ(ready.RayCrossings(p), nSolver) << "curve (" << curve.p0.x << "," << curve.p0.y << ") (" << curve.p1.x << ","
                                                      << curve.p1.y << ") (" << curve.p2.x << "," << curve.p2.y << ") ("
                                                      << curve.p3.x << "," << curve.p3.y << ") ray at " << p.x << "," << p.y;
            int nClearSum = 0;
            ++nCases;
            nClear += ready.CountClearRay(p, nClearSum) ? 1 : 0;
        }
    }
    // The rays clear of the curve's ends and turns are most of the random ones.
    EXPECT_GT(nClear, nCases / 4);
}
