// Shared pieces of the geometry tests: watching the kernel's precondition reports, and
// independent long double evaluation of cubic Beziers to compare the kernel against.
#pragma once

#include "tests/support/assertwatch.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace geomtest {

using testsupport::AssertWatch;

struct LPoint {
    long double x, y;
};

struct Cubic {
    CFPoint p0, p1, p2, p3;
};

// The kernel's own power form of a test curve.
inline CBezierCoefs Coefs(const Cubic& c)
{
    CBezierCoefs k;
    BezierToCoefs(c.p0, c.p1, c.p2, c.p3, &k);
    return k;
}

// The power forms of a figure of Bezier segments, as the crossing search takes them; a closed
// figure's last segment ends at its first point.
inline std::vector<CBezierCoefs> CurvesOf(const CFigure& f)
{
    std::vector<CBezierCoefs> out;
    const CArray<CPLPoint>& p = f.m_PointArray;
    CFPoint at = p[0];
    for (INT_PTR i = 1; i + 2 < p.GetSize(); i += 3) {
        const CFPoint end = p[i + 2].type == PL_CLOSEFIGURE ? CFPoint(p[0]) : CFPoint(p[i + 2]);
        out.push_back(Coefs(Cubic{at, CFPoint(p[i]), CFPoint(p[i + 1]), end}));
        at = end;
    }
    return out;
}

// De Casteljau in long double: a different route to the same curve than the power form.
inline LPoint Eval(const Cubic& c, long double t)
{
    const long double s = 1.0L - t;
    const auto at = [&](long double a, long double b, long double cc, long double d) {
        const long double ab = s * a + t * b, bc = s * b + t * cc, cd = s * cc + t * d;
        const long double abc = s * ab + t * bc, bcd = s * bc + t * cd;
        return s * abc + t * bcd;
    };
    return {at(c.p0.x, c.p1.x, c.p2.x, c.p3.x), at(c.p0.y, c.p1.y, c.p2.y, c.p3.y)};
}

// First derivative from the Bernstein form.
inline LPoint Deriv(const Cubic& c, long double t)
{
    const long double s = 1.0L - t;
    const auto at = [&](long double a, long double b, long double cc, long double d) {
        return 3.0L * (s * s * (b - a) + 2.0L * s * t * (cc - b) + t * t * (d - cc));
    };
    return {at(c.p0.x, c.p1.x, c.p2.x, c.p3.x), at(c.p0.y, c.p1.y, c.p2.y, c.p3.y)};
}

inline LPoint Deriv2(const Cubic& c, long double t)
{
    const auto at = [&](long double a, long double b, long double cc, long double d) {
        return 6.0L * ((1.0L - t) * (cc - 2.0L * b + a) + t * (d - 2.0L * cc + b));
    };
    return {at(c.p0.x, c.p1.x, c.p2.x, c.p3.x), at(c.p0.y, c.p1.y, c.p2.y, c.p3.y)};
}

inline long double Dist(LPoint a, CFPoint b)
{
    return std::hypot(a.x - static_cast<long double>(b.x), a.y - static_cast<long double>(b.y));
}

// Length by composite Simpson over the speed in long double.
inline long double ArcLength(const Cubic& c, int intervals = 20000)
{
    const auto speed = [&](long double t) {
        const LPoint d = Deriv(c, t);
        return std::hypot(d.x, d.y);
    };
    const long double h = 1.0L / intervals;
    long double sum = speed(0.0L) + speed(1.0L);
    for (int i = 1; i < intervals; ++i)
        sum += (i % 2 ? 4.0L : 2.0L) * speed(i * h);
    return sum * h / 3.0L;
}

} // namespace geomtest

#define EXPECT_POINT_NEAR(p, ex, ey, tol) \
    do { \
        const CFPoint p_ = (p); \
        EXPECT_NEAR(p_.x, (ex), (tol)); \
        EXPECT_NEAR(p_.y, (ey), (tol)); \
    } while (0)
