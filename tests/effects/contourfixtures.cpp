/*
 * Builds figures from plain point specs and turns point lists back into polylines that an outline
 * can be measured against. The rectangle and circle go through MakeFigure, while the blob adds its
 * points directly. Dense walks any of these, or a path object's list, and replaces each line or
 * curve by the same number of short pieces. Distances are taken to those pieces, and samples are
 * picked from the same walk by index, so both rest on that fixed number of points per segment.
 */
#include "tests/effects/contourfixtures.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/lines.h"

#include <cmath>
#include <numbers>
#include <random>

namespace contourtest {

namespace {

// Bezier control distance of a quarter circle of radius 1.
constexpr double kQuarterKappa = 0.5522847498307936;

// Projects p onto the line through a and b and clamps the parameter to the segment. For a = (0,
// 0), b = (10, 0), p = (13, 4), t is 1.3, clamped to 1, and the distance is 5. A segment of no
// length keeps t = 0 and measures to a, which happens when a closepath lies on the point before
// it.
double SegmentDistance(const CFPoint& p, const CFPoint& a, const CFPoint& b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0.0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return PointDistance(p, CFPoint(a.x + t * vx, a.y + t * vy));
}

template <class Points>
std::vector<CFPoint> Dense(const Points& source, int steps)
{
    std::vector<CPLPoint> points(source.begin(), source.end());
    std::vector<CFPoint> line;
    if (points.empty())
        return line;
    const CFPoint start = points[0];
    CFPoint current = start;
    line.push_back(start);
    for (size_t i = 1; i < points.size(); ++i) {
        // A Bezier takes three entries: two controls and an end. The size check keeps i + 2 inside
        // the list; a curve cut short falls to the line branch.
        if (points[i].type == PL_BEZIERTO && i + 2 < points.size()) {
            // A closing point ends at point 0 whatever coordinates it carries itself.
            const CFPoint end = points[i + 2].type == PL_CLOSEFIGURE ? start : CFPoint(points[i + 2]);
            CBezierCoefs c;
            BezierToCoefs(current, points[i], points[i + 1], end, &c);
            for (int k = 1; k <= steps; ++k)
                line.push_back(BezierPoint(c, static_cast<double>(k) / steps));
            current = end;
            i += 2;
        } else {
            const CFPoint end = points[i].type == PL_CLOSEFIGURE ? start : CFPoint(points[i]);
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                line.push_back(CFPoint(current.x + t * (end.x - current.x), current.y + t * (end.y - current.y)));
            }
            current = end;
        }
    }
    return line;
}

} // namespace

CFigure MakeFigure(const std::vector<PointSpec>& points)
{
    CFigure figure;
    for (const PointSpec& p : points)
        figure.m_PointArray.Add(CPLPoint(CFPoint(p.x, p.y), p.type));
    return figure;
}

CFigure Rectangle(double x0, double y0, double x1, double y1)
{
    return MakeFigure({{x0, y0, PL_MOVETO}, {x1, y0, PL_LINETO}, {x1, y1, PL_LINETO}, {x0, y1, PL_LINETO}, {x0, y0, PL_CLOSEFIGURE}});
}

CFigure Circle(double cx, double cy, double r)
{
    const double k = kQuarterKappa * r;
    return MakeFigure({{cx + r, cy, PL_MOVETO},
                       {cx + r, cy + k, PL_BEZIERTO}, {cx + k, cy + r, PL_BEZIERTO}, {cx, cy + r, PL_BEZIERTO},
                       {cx - k, cy + r, PL_BEZIERTO}, {cx - r, cy + k, PL_BEZIERTO}, {cx - r, cy, PL_BEZIERTO},
                       {cx - r, cy - k, PL_BEZIERTO}, {cx - k, cy - r, PL_BEZIERTO}, {cx, cy - r, PL_BEZIERTO},
                       {cx + k, cy - r, PL_BEZIERTO}, {cx + r, cy - k, PL_BEZIERTO}, {cx + r, cy, PL_CLOSEFIGURE}});
}

CFigure SmoothBlob(unsigned seed, int nodes, double radius, double variation, bool bClosed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> spread(1.0 - variation, 1.0 + variation);
    std::vector<CFPoint> p;
    for (int i = 0; i < nodes; ++i) {
        const double a = 2.0 * std::numbers::pi * i / nodes;
        const double r = radius * spread(random);
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    // Catmull-Rom tangents: every joint is smooth, so an outline has no corners.
    auto at = [&](int i) { return p[(i + nodes) % nodes]; };
    CFigure figure;
    figure.m_PointArray.Add(CPLPoint(p[0], PL_MOVETO));
    // An open blob leaves out the piece from the last node back to the first, but the tangents at
    // its two ends still wrap round the ring. The radii are drawn before this, so one seed gives
    // the same nodes open or closed.
    const int segments = bClosed ? nodes : nodes - 1;
    for (int i = 0; i < segments; ++i) {
        const CFPoint a = at(i), b = at(i + 1);
        // The tangent at a node is half the step between its neighbours, and a Bezier control lies
        // a third of it away, hence 1/6. The tb of one piece equals the ta of the next, so the
        // controls on both sides of a joint are in line with it.
        const CFPoint ta = (1.0 / 6.0) * (at(i + 1) - at(i - 1));
        const CFPoint tb = (1.0 / 6.0) * (at(i + 2) - at(i));
        figure.m_PointArray.Add(CPLPoint(a + ta, PL_BEZIERTO));
        figure.m_PointArray.Add(CPLPoint(b - tb, PL_BEZIERTO));
        figure.m_PointArray.Add(CPLPoint(b, bClosed && i == segments - 1 ? PL_CLOSEFIGURE : PL_BEZIERTO));
    }
    return figure;
}

std::vector<CFPoint> DensePolyline(const CArray<CPLPoint>& points, int steps)
{
    return Dense(points, steps);
}

std::vector<CFPoint> DensePolyline(const CPLPointList& points, int steps)
{
    return Dense(points, steps);
}

double DistanceToPolyline(const CFPoint& p, const std::vector<CFPoint>& line)
{
    double best = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    return best;
}

// Joints sit at multiples of perSegment because every segment adds exactly that many points. With
// perSegment 10, indices 1 to 9 and 11 to 19 are kept and 10 is skipped; with 1 nothing is left.
std::vector<CFPoint> SamplesOf(const CPLPointList& points, int perSegment)
{
    std::vector<CFPoint> dense = Dense(points, perSegment);
    std::vector<CFPoint> out;
    for (size_t i = 1; i + 1 < dense.size(); ++i) {
        if (i % perSegment != 0)
            out.push_back(dense[i]);
    }
    return out;
}

std::vector<CFPoint> SamplesOf(const CCurveSegList& segs, int perSegment)
{
    std::vector<CFPoint> out;
    for (const CCurveSeg& seg : segs) {
        for (int k = 1; k < perSegment; ++k)
            out.push_back(seg.PointAt(static_cast<double>(k) / perSegment));
    }
    return out;
}

} // namespace contourtest
