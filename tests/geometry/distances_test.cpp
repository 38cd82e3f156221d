#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using geomtest::AssertWatch;
using geomtest::Cubic;

namespace {

// The nearest point of a segment in long double, by projection.
long double SegmentDistance(CFPoint p, CFPoint a, CFPoint b, long double* pt = nullptr)
{
    const long double dx = b.x - (long double)a.x, dy = b.y - (long double)a.y;
    long double t = 0.0L;
    if (dx != 0.0L || dy != 0.0L)
        t = std::clamp(((p.x - (long double)a.x) * dx + (p.y - (long double)a.y) * dy) / (dx * dx + dy * dy), 0.0L, 1.0L);
    if (pt)
        *pt = t;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

} // namespace

TEST(DistanceTest, SegmentDistanceAndParameter)
{
    struct Case {
        CFPoint p, a, b;
        double d, t;
    } cases[] = {
        {{0, 10}, {0, 0}, {10, 0}, 10, 0},  // the foot is a itself
        {{5, 3}, {0, 0}, {10, 0}, 3, 0.5},
        {{13, 4}, {0, 0}, {10, 0}, 5, 1},   // beyond b
        {{-3, -4}, {0, 0}, {10, 0}, 5, 0},
        {{2, 2}, {3, 3}, {3, 3}, std::sqrt(2.0), 0}, // a segment without length
        {{7.3, -1.9}, {1.5, 2.5}, {12.25, -8.0}, -1, -1},
        {{1e4 + 0.5, 3e4}, {1e4, 1e4}, {1e4 + 1, 5e4}, -1, -1},
        {{4, 4}, {0, 0}, {10, 10}, 0, 0.4}, // on the segment: the square may round below 0
    };
    for (const Case& c : cases) {
        long double tl;
        const long double dl = SegmentDistance(c.p, c.a, c.b, &tl);
        // The perpendicular distance is the root of a difference of squares: it keeps about
        // half the digits of |p - b|.
        const double scale = 3e-8 * (1.0 + PointDistance(c.p, c.b));
        EXPECT_NEAR(DistanceToSegment(c.p, c.a, c.b), double(dl), scale) << c.p.x << "," << c.p.y;
        if (c.d >= 0) {
            EXPECT_NEAR(DistanceToSegment(c.p, c.a, c.b), c.d, 1e-12);
        }
        double d = -1, t = -1;
        DistanceToSegmentParam(c.p, c.a, c.b, d, t);
        EXPECT_NEAR(d, double(dl), scale);
        EXPECT_NEAR(t, double(tl), 1e-12);
        if (c.t >= 0) {
            EXPECT_NEAR(t, c.t, 1e-12);
        }
    }
    EXPECT_NEAR(DistanceToLineDir(CFPoint(5, 3), CFPoint(0, 0), CFVector(20, 0)), 3.0, 1e-12);
    EXPECT_NEAR(DistanceToLineDir(CFPoint(-5, -3), CFPoint(0, 0), CFVector(20, 0)), 3.0, 1e-12); // never signed
    EXPECT_EQ(DistanceToLineDir(CFPoint(3, 3), CFPoint(1, 1), CFVector(7, 7)), 0.0);
    CFPoint x;
    ProjectAlongDirection(CFPoint(4, 1), CFPoint(1, 5), CFVector(0, 2), x);
    EXPECT_POINT_NEAR(x, 4.0, -3.0, 1e-15); // a + ((a - b).u) u
}

TEST(DistanceTest, ArcDistanceAgainstSampling)
{
    struct Arc {
        double start, sweep;
    } arcs[] = {
        {0.3, 1.2},      {0.3, -1.2},     {5.0, 0.5}, // a start angle beyond pi
        {-5.0, 0.5},     {2.5, 3.0},      {-1.0, -4.0}, {0.0, 2 * std::numbers::pi},
    };
    const CFPoint centre(2, -1);
    const double r = 10.0;
    for (const Arc& a : arcs) {
        for (int i = 0; i < 24; ++i) {
            const double angle = i * std::numbers::pi / 12 + 0.1;
            for (double rho : {3.0, 14.0}) { // off the circle, where sampling is accurate
                const CFPoint p(centre.x + rho * std::cos(angle), centre.y + rho * std::sin(angle));
                long double best = 1e300;
                for (int k = 0; k <= 2000; ++k) {
                    const long double phi = a.start + a.sweep * k / 2000.0L;
                    best = std::min(best, std::hypot(centre.x + r * std::cos(phi) - p.x, centre.y + r * std::sin(phi) - p.y));
                }
                // The arc between start and end is measured radially, the rest by the
                // nearer end point; sampling matches it to the sample spacing.
                EXPECT_NEAR(DistanceToArc(p, centre, r, a.start, a.sweep), double(best), 1e-3)
                    << "start " << a.start << " sweep " << a.sweep << " angle " << angle << " rho " << rho;
            }
        }
    }
}

TEST(DistanceTest, RectangleOutcodesAreChebyshevAtCorners)
{
    const CFRect box(0, 0, 10, 10);
    struct Case {
        CFPoint p;
        UINT code;
        double d;
        CFPoint nearest;
    } cases[] = {
        {{5, 5}, 0, 0, {5, 5}},     {{0, 5}, 1, 0, {0, 5}},        {{-2, 5}, 1, 2, {0, 5}},
        {{12, 5}, 2, 2, {10, 5}},   {{5, -3}, 4, 3, {5, 0}},       {{5, 13}, 8, 3, {5, 10}},
        {{-3, -4}, 5, 4, {0, 0}},   {{13, -1}, 6, 3, {10, 0}},     {{-1, 12}, 9, 2, {0, 10}},
        {{11, 15}, 10, 5, {10, 10}}, {{10, 10}, 10, 0, {10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointRectOutcode(box, c.p), c.code) << c.p.x << "," << c.p.y;
        EXPECT_EQ(PointRectDistance(box, c.p), c.d) << c.p.x << "," << c.p.y;
        EXPECT_POINT_NEAR(NearestPointInRect(c.p, box), c.nearest.x, c.nearest.y, 0.0);
    }
    // An unnormalized rectangle is normalized on the copy.
    CFRect inverted;
    inverted.left = 10;
    inverted.right = 0;
    inverted.bottom = 10;
    EXPECT_EQ(PointRectOutcode(inverted, CFPoint(5, 5)), 0u);

    // A rectangle without width (the bounds of an upright line): the point's own x matches
    // both edges, and its height still counts.
    const CFRect upright(5, 0, 5, 100);
    EXPECT_EQ(PointRectOutcode(upright, CFPoint(5, 200)), 11u);
    EXPECT_EQ(PointRectDistance(upright, CFPoint(5, 200)), 100.0);
    EXPECT_EQ(PointRectDistance(upright, CFPoint(5, 50)), 0.0);
    EXPECT_EQ(PointRectDistance(upright, CFPoint(2, 50)), 3.0);
    EXPECT_POINT_NEAR(NearestPointInRect(CFPoint(5, -7), upright), 5.0, 0.0, 0.0);
}

TEST(BezierAxisDistanceTest, ProbesAlongTheAxes)
{
    const CFPoint a(0, 0), b(10, 0), c(20, 0), d(30, 0);
    EXPECT_EQ(BezierAxisDistance(CFPoint(15, 5), a, b, c, d), 5.0);
    // x = 40 is reached only at t = 4/3, and y(t) = 0 vanishes identically: no probe.
    EXPECT_EQ(BezierAxisDistance(CFPoint(40, 0), a, b, c, d), 32767.0);
    EXPECT_EQ(CurveAxisDistance(CFPoint(40, 0), a, b, c, d), 32767.0);
    double dist = 0, t = -5;
    EXPECT_FALSE(BezierAxisNearest(CFPoint(40, 0), a, b, c, d, dist, t));
    EXPECT_EQ(dist, kNoHitDistance);
    EXPECT_EQ(t, -5.0);

    // On a diagonal the two probes tie at 5: the vertical one, found first, is kept.
    ASSERT_TRUE(BezierAxisNearest(CFPoint(10, 15), CFPoint(0, 0), CFPoint(10, 10), CFPoint(20, 20), CFPoint(30, 30), dist, t));
    EXPECT_NEAR(dist, 5.0, 1e-12);
    EXPECT_NEAR(t, 1.0 / 3.0, 1e-12);

    // An arch: from inside it the smaller of the vertical and horizontal probes, which is
    // not the true (perpendicular) distance.
    const Cubic arch{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const CFPoint p(20, 40);
    const double probe = BezierAxisDistance(p, arch.p0, arch.p1, arch.p2, arch.p3);
    // Oracle: dense sampling of the curve for the points with p's x or p's y.
    long double best = 1e300;
    for (int i = 0; i < 200000; ++i) {
        const geomtest::LPoint q0 = geomtest::Eval(arch, i / 200000.0L), q1 = geomtest::Eval(arch, (i + 1) / 200000.0L);
        if ((q0.x - p.x) * (q1.x - p.x) <= 0)
            best = std::min(best, std::fabs(q0.y - p.y));
        if ((q0.y - p.y) * (q1.y - p.y) <= 0)
            best = std::min(best, std::fabs(q0.x - p.x));
    }
    EXPECT_NEAR(probe, double(best), 1e-3);
    long double trueDist = 1e300;
    for (int i = 0; i <= 20000; ++i)
        trueDist = std::min(trueDist, geomtest::Dist(geomtest::Eval(arch, i / 20000.0L), p));
    EXPECT_GT(probe, double(trueDist) + 1.0);
}

TEST(CompassSearchTest, StraightCurveAndMisses)
{
    const CBezierCtrlPts line(CFPoint(0, 0), CFPoint(10, 0), CFPoint(20, 0), CFPoint(30, 0));
    double t = -1;
    ASSERT_TRUE(BezierParamAtDistance(CFPoint(0, 0), 15.0, &line, 0.0, t));
    EXPECT_DOUBLE_EQ(t, 0.5);
    // Every control but the start is within r: FALSE at once.
    t = -1;
    EXPECT_FALSE(BezierParamAtDistance(CFPoint(0, 0), 31.0, &line, 0.0, t));
    EXPECT_EQ(t, -1.0);
    // The start point is not tested: a compass far from the start still searches.
    ASSERT_TRUE(BezierParamAtDistance(CFPoint(25, 0), 3.0, &line, 0.8, t));
    EXPECT_NEAR(t, 28.0 / 30.0, 1e-6 / 30.0); // the search stops within 1e-6 of r
    // A control lies beyond r, but the rest of the curve after t0 stays within it: FALSE
    // after the scan.
    const CBezierCtrlPts hook(CFPoint(0, 0), CFPoint(40, 0), CFPoint(0, 1), CFPoint(1, 1));
    CBezierCoefs k;
    BezierToCoefs(hook.p0, hook.p1, hook.p2, hook.p3, &k);
    t = -1;
    EXPECT_FALSE(BezierParamAtDistance(BezierPoint(k, 0.9), 3.0, &hook, 0.9, t));
    EXPECT_EQ(t, -1.0);
}

TEST(CompassSearchTest, FirstParameterAtTheRadiusOnCurves)
{
    const Cubic curves[] = {
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
        {{10, -5}, {80, 40}, {-30, 60}, {50, -20}},
        {{0, 0}, {30, 40}, {-10, 40}, {20, 0}},
    };
    for (const Cubic& c : curves) {
        CBezierCoefs k;
        BezierToCoefs(c.p0, c.p1, c.p2, c.p3, &k);
        const CBezierCtrlPts ctrl(c.p0, c.p1, c.p2, c.p3);
        for (double t0 : {0.0, 0.2, 0.55}) {
            for (double r : {1.0, 7.5, 23.0}) {
                const CFPoint p = BezierPoint(k, t0);
                double t = -1;
                const BOOL found = BezierParamAtDistance(p, r, &ctrl, t0, t);
                // Oracle: the first sample after t0 beyond r, refined by bisection in long double.
                long double lo = t0, hi = -1;
                for (int i = 1; i <= 100000; ++i) {
                    const long double s = t0 + (1.0L - t0) * i / 100000.0L;
                    if (geomtest::Dist(geomtest::Eval(c, s), p) > r) {
                        hi = s;
                        break;
                    }
                    lo = s;
                }
                SCOPED_TRACE(testing::Message() << "t0 " << t0 << " r " << r);
                if (hi < 0) {
                    // Never that far after t0 (the controls may be, the curve is not).
                    if (found) {
                        EXPECT_NEAR(double(geomtest::Dist(geomtest::Eval(c, t), p)), r, 1e-6);
                    }
                    continue;
                }
                ASSERT_TRUE(found);
                for (int i = 0; i < 80; ++i) {
                    const long double m = (lo + hi) / 2;
                    (geomtest::Dist(geomtest::Eval(c, m), p) > r ? hi : lo) = m;
                }
                EXPECT_NEAR(double(geomtest::Dist(geomtest::Eval(c, t), p)), r, 1e-6);
                EXPECT_NEAR(t, double(lo), 1e-6);
                EXPECT_GT(t, t0);
            }
        }
    }
}

TEST(CompassSearchTest, HugeCurvesEndOnTheBestOfTheBracket)
{
    // At this size the distance moves by more than 1e-6 per step of t, so the bisection
    // cannot meet the tolerance; the refinement then settles on the best of its bracket.
    const double s = 1e14;
    const CBezierCtrlPts big(CFPoint(0, 0), CFPoint(0.3 * s, 0.9 * s), CFPoint(0.8 * s, -0.2 * s), CFPoint(s, 0.1 * s));
    CBezierCoefs k;
    BezierToCoefs(big.p0, big.p1, big.p2, big.p3, &k);
    for (double r : {0.3, 0.5, 0.7}) {
        double t = -1;
        ASSERT_TRUE(BezierParamAtDistance(big.p0, r * s, &big, 0.0, t));
        EXPECT_GT(t, 0.0);
        EXPECT_NEAR(PointDistance(big.p0, BezierPoint(k, t)) / s, r, 1e-14);
    }
}

TEST(CompassSearchTest, ParamOnCircleFromTheStart)
{
    const Cubic c{{0, 0}, {10, 30}, {40, 30}, {50, 0}};
    CBezierCoefs k;
    BezierToCoefs(c.p0, c.p1, c.p2, c.p3, &k);
    for (double r : {5.0, 20.0, 45.0}) {
        double t = -1;
        BezierParamOnCircle(c.p0, r, c.p0, c.p1, c.p2, c.p3, t);
        EXPECT_NEAR(PointDistance(c.p0, BezierPoint(k, t)), r, 1e-6) << r;
        EXPECT_GT(t, 0.0);
        EXPECT_LE(t, 1.0);
    }
}
