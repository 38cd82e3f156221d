// Closed figures of many Bezier segments for the cutting tests and benchmarks.
#pragma once

#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/figure.h"

#include <cmath>
#include <numbers>

namespace geomtest {

// A circle of n arcs, counterclockwise from its rightmost point, closed by its last arc.
inline CFigure Round(double cx, double cy, double r, int n)
{
    const CFPoint centre(cx, cy);
    CFigure f;
    for (int i = 0; i < n; ++i) {
        CFPoint arc[4];
        ArcSegmentToBezier(&centre, r, 2 * std::numbers::pi * i / n, 2 * std::numbers::pi * (i + 1) / n, arc);
        if (i == 0)
            f.m_PointArray.Add(CPLPoint(arc[0], PL_MOVETO));
        f.m_PointArray.Add(CPLPoint(arc[1], PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(arc[2], PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(arc[3], i == n - 1 ? PL_CLOSEFIGURE : PL_BEZIERTO));
    }
    return f;
}

// A flower of n petals: 2n Beziers about (cx, cy), alternating between radius r and r / 2.
inline CFigure Flower(double cx, double cy, double r, int n)
{
    CFigure f;
    const auto at = [&](double a, double rr) { return CFPoint(cx + rr * std::cos(a), cy + rr * std::sin(a)); };
    const double step = std::numbers::pi / n;
    f.m_PointArray.Add(CPLPoint(at(0, r), PL_MOVETO));
    for (int i = 0; i < 2 * n; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const double r0 = i % 2 ? r / 2 : r, r1 = i % 2 ? r : r / 2;
        f.m_PointArray.Add(CPLPoint(at(a0 + step / 3, r0), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(at(a1 - step / 3, r1), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(at(a1, r1), i == 2 * n - 1 ? PL_CLOSEFIGURE : PL_BEZIERTO));
    }
    return f;
}

} // namespace geomtest
