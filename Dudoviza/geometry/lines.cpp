#include "Dudoviza/geometry/lines.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

double LineDot(const CFPoint& u, const CFPoint& v)
{
    return u.x * v.x + u.y * v.y;
}

} // namespace

double PointDistance(const CFPoint& p, const CFPoint& q)
{
    return std::sqrt(PointDistanceSq(p, q));
}

double PointDistanceSq(const CFPoint& p, const CFPoint& q)
{
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

double PointDistanceInt(int x1, int y1, int x2, int y2)
{
    // Integer arithmetic as the device code expects, but wide enough that distances beyond
    // the 32-bit range come out right instead of wrapping.
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x2, dy = static_cast<std::int64_t>(y1) - y2;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double ManhattanDistance(const CFPoint& p, const CFPoint& q)
{
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y);
}

CFPoint PointAlongVector(const CFPoint& p, const CFVector& v, double k)
{
    return p + CFPoint(k * v);
}

BOOL IsCollinear(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    const double cross = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x);
    const double m = std::max({std::fabs(p2.x - p1.x), std::fabs(p2.y - p1.y), std::fabs(p3.x - p1.x), std::fabs(p3.y - p1.y)});
    return std::fabs(cross) <= 0.001 * m;
}

BOOL IsPointOnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& q)
{
    if (!IsCollinear(a, b, q))
        return FALSE;
    if (IsSamePoint(a, b))
        return IsSamePoint(q, a);
    const double t = ParamOnSegment(a, b, q);
    return 0.0 <= t && t <= 1.0;
}

double ParamOnSegment(const CFPoint& a, const CFPoint& b, const CFPoint& c)
{
    ASSERT(IsCollinear(a, b, c));
    if (IsSamePoint(a, b)) {
        if (IsSamePoint(c, a))
            return 0.5;
        ASSERT(!"parameter on a segment without length");
    }
    if (std::fabs(a.x - b.x) <= std::fabs(a.y - b.y)) {
        // Both differences are zero only for a segment without any length; its middle is
        // the only answer that does not spread infinities.
        if (b.y == a.y)
            return 0.5;
        return (c.y - a.y) / (b.y - a.y);
    }
    return (c.x - a.x) / (b.x - a.x);
}

double ParamOnLine(const CFPoint& p, const CFVector& v, const CFPoint& q)
{
    ASSERT(IsCollinear(p, p + CFPoint(v), q));
    if (std::fabs(v.x) <= std::fabs(v.y))
        return (q.y - p.y) / v.y;
    return (q.x - p.x) / v.x;
}

void ImplicitLineFromDirection(const CFPoint& p, const CFVector& v, double& a, double& b, double& c)
{
    const CFVector u = UnitVector(v);
    a = u.y;
    b = -u.x;
    c = -p.x * a - p.y * b;
}

void ImplicitLineThroughPoints(const CFPoint& p1, const CFPoint& p2, double& a, double& b, double& c)
{
    a = p2.y - p1.y;
    b = -(p2.x - p1.x);
    c = -p1.x * a - p1.y * b;
}

int ClassifyAgainstLine(double a, double b, double c, const CFPoint& p1, const CFPoint& p2)
{
    const double d1 = a * p1.x + b * p1.y + c, d2 = a * p2.x + b * p2.y + c;
    const bool on1 = std::fabs(d1) < 1e-9, on2 = std::fabs(d2) < 1e-9;
    if (on1 && on2)
        return 0;
    if (!on1 && !on2)
        return d1 * d2 > 0.0 ? 1 : 3;
    return 2;
}

BOOL LineLineIntersectParam(const CFPoint& p, const CFVector& v, const CFPoint& q, const CFVector& w, CFPoint& x)
{
    if (std::fabs(v.y * w.x - v.x * w.y) < 1e-9)
        return FALSE;
    double a, b, c;
    ImplicitLineFromDirection(p, v, a, b, c);
    const double den = a * w.x + b * w.y;
    ASSERT(den != 0.0);
    const double s = -(a * q.x + b * q.y + c) / den;
    x = PointAlongVector(q, w, s);
    return TRUE;
}

int SegmentIntersect(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, CFPoint& x)
{
    if (ManhattanDistance(c, d) >= 0.0001) {
        // The ends of ab against the line through c and d.
        const double la = c.y - d.y, lb = d.x - c.x, lk = -la * c.x - lb * c.y;
        const double dA = la * a.x + lb * a.y + lk, dB = la * b.x + lb * b.y + lk;
        if (std::fabs(dA) < 1e-9 && std::fabs(dB) < 1e-9) {
            // One line: they overlap when an end of one lies strictly inside the other, or
            // when both ends of cd are ends of ab (the same segment, either way round);
            // touching at an end is no overlap. (A negative product: strictly inside; zero:
            // at an end.)
            const double cIn = LineDot(c - b, c - a), dIn = LineDot(d - b, d - a);
            const double aIn = LineDot(a - d, a - c), bIn = LineDot(b - d, b - c);
            if (cIn < 0.0 || dIn < 0.0 || aIn < 0.0 || bIn < 0.0 || (cIn <= 0.0 && dIn <= 0.0))
                return kSegmentsOverlap;
            return kSegmentsApart;
        }
        if (dA * dB <= 0.0) {
            const double t = dA / (dA - dB);
            const CFPoint cross = a + t * (b - a);
            if (LineDot(cross - d, cross - c) >= 1e-6)
                return kSegmentsApart;
            x = cross;
            return kSegmentsCross;
        }
        return kSegmentsApart;
    }

    // cd is a point: it lies on ab when it is on the line and strictly inside ab's x-range,
    // or, for an upright ab, its y-range.
    if (!IsCollinear(c, a, b))
        return kSegmentsApart;
    if ((std::min(a.x, b.x) < c.x && c.x < std::max(a.x, b.x)) || (std::min(a.y, b.y) < c.y && c.y < std::max(a.y, b.y))) {
        x = c;
        return kSegmentsCross;
    }
    return kSegmentsApart;
}

BOOL SegmentCrossesInside(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d, CFPoint& x)
{
    if (ManhattanDistance(c, d) < 0.0001)
        return FALSE;
    const double la = c.y - d.y, lb = d.x - c.x, lk = -la * c.x - lb * c.y;
    const double dA = la * a.x + lb * a.y + lk, dB = la * b.x + lb * b.y + lk;
    if (dA * dB > 0.0 || std::fabs(dA - dB) < 1e-9)
        return FALSE;
    x = a + dA / (dA - dB) * (b - a);
    return LineDot(x - d, x - c) < 0.0;
}

BOOL ImplicitLineCrossSegment(double a, double b, double c, const CFPoint& p1, const CFPoint& p2, CFPoint& x)
{
    const double d1 = a * p1.x + b * p1.y + c, d2 = a * p2.x + b * p2.y + c;
    if (!(d1 * d2 <= 0.0)) // also refuses the undefined line of a zero direction
        return FALSE;
    if (std::fabs(d1) < 1e-9 && std::fabs(d2) < 1e-9)
        return FALSE;
    x = p1 + d1 / (d1 - d2) * (p2 - p1);
    return TRUE;
}

BOOL LineSegmentCrossParam(const CFPoint& p, const CFVector& v, const CFPoint& a, const CFPoint& b, double& s)
{
    double la, lb, lc;
    ImplicitLineFromDirection(p, v, la, lb, lc);
    CFPoint x;
    if (!ImplicitLineCrossSegment(la, lb, lc, a, b, x))
        return FALSE;
    s = ParamOnLine(p, v, x);
    return TRUE;
}
