#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using geomtest::AssertWatch;
using geomtest::Coefs;
using geomtest::Cubic;

TEST(CircleCrossingTest, ImplicitLineAgainstCircleInBothOrientations)
{
    struct Case {
        double a, b, c;
        int n;
    } cases[] = {
        {1, -2, 1, 2},   // |a| <= |b|: solved for x
        {3, 1, -4, 2},   // |a| > |b|: solved for y
        {0, 1, -5, 1},   // y = 5 touches the circle of radius 5 exactly
        {1, 0, -6, 0},   // x = 6 misses it
        {0, 0, 0, 0},    // no line at all
    };
    for (const Case& k : cases) {
        int n = -1;
        CFPoint x1, x2;
        ImplicitLineCircleIntersect(k.a, k.b, k.c, 0.0, 0.0, 5.0, n, x1, x2);
        SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c);
        ASSERT_EQ(n, k.n);
        for (const CFPoint& p : {x1, x2}) {
            if (n == 0)
                break;
            EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 1e-12);
            EXPECT_NEAR(k.a * p.x + k.b * p.y + k.c, 0.0, 1e-12);
            if (n == 1)
                break;
        }
    }
    // Off-centre circle: points satisfy both equations.
    int n;
    CFPoint x1, x2;
    ImplicitLineCircleIntersect(2, 5, -20, 3, 1, 4, n, x1, x2);
    ASSERT_EQ(n, 2);
    for (const CFPoint& p : {x1, x2}) {
        EXPECT_NEAR(std::hypot(p.x - 3, p.y - 1), 4.0, 1e-12);
        EXPECT_NEAR(2 * p.x + 5 * p.y - 20, 0.0, 1e-12);
    }
}

TEST(CircleCrossingTest, LineAndSegmentParameters)
{
    int n;
    double s1 = 0, s2 = 0;
    LineCircleParams(CFPoint(10, 1), CFVector(-2, 0), CFPoint(0, 1), 3.0, n, s1, s2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(s1, 3.5, 1e-12); // sorted, whatever order the points came in
    EXPECT_NEAR(s2, 6.5, 1e-12);

    struct Case {
        CFPoint p1, p2;
        int n;
        double t1, t2;
    } cases[] = {
        {{-10, 0}, {10, 0}, 2, 0.25, 0.75},
        {{0, 0}, {10, 0}, 1, 0.5, 0},            // only the second root counts: it moves to t1
        {{-4.9996, 0}, {0, 0}, 1, -0.00008, 0},  // just before the start: inside the window
        {{0, 0}, {4.9996, 0}, 1, 1.00008, 0},    // just beyond the end: inside the window
        {{0, 0}, {4.999, 0}, 0, 0, 0},           // 0.0002 beyond: outside
        {{-10, 6}, {10, 6}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double t1 = -9, t2 = -9;
        SegmentCircleParams(c.p1, c.p2, CFPoint(0, 0), 5.0, n, t1, t2);
        SCOPED_TRACE(testing::Message() << c.p1.x << " .. " << c.p2.x);
        ASSERT_EQ(n, c.n);
        if (n > 0) {
            EXPECT_NEAR(t1, c.t1, 1e-4);
        }
        if (n > 1) {
            EXPECT_NEAR(t2, c.t2, 1e-12);
        }
    }
    CFPoint x1, x2;
    SegmentCirclePoints(CFPoint(0, -10), CFPoint(0, 10), CFPoint(0, 0), 5.0, n, x1, x2);
    ASSERT_EQ(n, 2);
    EXPECT_POINT_NEAR(x1, 0.0, -5.0, 1e-12);
    EXPECT_POINT_NEAR(x2, 0.0, 5.0, 1e-12);
}

TEST(EllipseCrossingTest, PointsLieOnTheEllipse)
{
    // Axis from a to b (semi-axis L), the other semi-axis r.
    const CFPoint a(7, 4), b(-1, -2); // centre (3, 1), L = 5
    const double r = 2.0;
    const CFPoint m(3, 1);
    const CFVector u(0.8, 0.6), w(-0.6, 0.8);
    struct Line {
        CFPoint p;
        CFVector v;
    } lines[] = {{{-10, 1}, {1, 0}}, {{3, -10}, {0, 2}}, {{0, 0}, {1, 1}}, {{3, 1}, {-0.3, 0.7}}};
    for (const Line& l : lines) {
        int n = -9;
        double t1 = 0, t2 = 0;
        LineEllipseParams(l.p, l.v, a, b, r, n, t1, t2);
        ASSERT_EQ(n, 2);
        EXPECT_LE(t1, t2);
        for (double t : {t1, t2}) {
            const long double x = l.p.x + t * l.v.x - m.x, y = l.p.y + t * l.v.y - m.y;
            const long double s = x * u.x + y * u.y, q = x * w.x + y * w.y;
            EXPECT_NEAR(double(s * s / 25.0L + q * q / (r * r)), 1.0, 1e-12);
        }
    }
    int n = -9;
    double t1, t2;
    LineEllipseParams(CFPoint(20, 20), CFVector(1, 0), a, b, r, n, t1, t2);
    EXPECT_EQ(n, 0);
    // A flat ellipse (r = 0) and a line along its axis: every point solves the quadratic.
    LineEllipseParams(CFPoint(-5, -5), CFVector(4, 3), a, b, 0.0, n, t1, t2);
    EXPECT_EQ(n, -1);
    AssertWatch watch;
    LineEllipseParams(CFPoint(0, 0), CFVector(1, 0), a, a, 2.0, n, t1, t2);
    EXPECT_EQ(watch.Fired(), 1);
    EXPECT_EQ(n, 0);
}

TEST(LineBezierTest, RootsAreInTheUnitIntervalAndSorted)
{
    // y(t) crosses 0 three times on this wave.
    const Cubic wave{{0, -10}, {10, 30}, {20, -30}, {30, 10}};
    const CBezierCoefs k = Coefs(wave);
    const CFPoint p(0, 0);
    const CFVector v(1, 0);
    int n;
    double roots[3];
    LineBezierRoots(&p, &v, &k, n, roots);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(BezierY(k, roots[i]), 0.0, 1e-9);
        if (i > 0) {
            EXPECT_LT(roots[i - 1], roots[i]);
        }
    }
    // A slanted line: the points satisfy its equation.
    const CFPoint q(0, -5);
    const CFVector dir(3, 1);
    LineBezierRoots(&q, &dir, &k, n, roots);
    ASSERT_GE(n, 1);
    for (int i = 0; i < n; ++i) {
        const CFPoint pt = BezierPoint(k, roots[i]);
        EXPECT_NEAR(dir.y * (pt.x - q.x) - dir.x * (pt.y - q.y), 0.0, 1e-9);
    }
    // Roots beyond the curve's ends are dropped.
    const CFPoint far(0, 20);
    LineBezierRoots(&far, &v, &k, n, roots);
    EXPECT_EQ(n, 0);
}

TEST(LineBezierTest, SegmentRangeDecidesByXOrByY)
{
    const Cubic wave{{0, -10}, {10, 30}, {20, -30}, {30, 10}};
    const CBezierCtrlPts ctrl(wave.p0, wave.p1, wave.p2, wave.p3);
    const CBezierCoefs k = Coefs(wave);
    int all;
    double allRoots[3];
    const CFPoint origin(0, 0);
    const CFVector axis(1, 0);
    LineBezierRoots(&origin, &axis, &k, all, allRoots);
    ASSERT_EQ(all, 3);

    // A horizontal segment keeps the roots whose x lies in its x-range.
    const double cut = (BezierX(k, allRoots[0]) + BezierX(k, allRoots[1])) / 2.0;
    int n;
    double params[3];
    LineBezierIntersect(CFPoint(-5, 0), CFPoint(cut, 0), &ctrl, n, params);
    ASSERT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(params[0], allRoots[0]);
    LineBezierIntersect(CFPoint(cut, 0), CFPoint(100, 0), &ctrl, n, params);
    ASSERT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(params[1], allRoots[2]);

    // An upright segment decides by y: x = 15 meets the wave once, at y = 0.
    LineBezierIntersect(CFPoint(15, -1), CFPoint(15, 1), &ctrl, n, params);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(BezierX(k, params[0]), 15.0, 1e-9);
    LineBezierIntersect(CFPoint(15, 1), CFPoint(15, 5), &ctrl, n, params);
    EXPECT_EQ(n, 0);
    LineBezierIntersect2(CFPoint(15, -1), CFPoint(15, 1), &k, n, params);
    EXPECT_EQ(n, 1);

    // A segment that is one point: the point's own parameter when it is on the curve.
    const CFPoint on = BezierPoint(k, 0.2);
    LineBezierIntersect(on, on, &ctrl, n, params);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(params[0], 0.2, 1e-9);
    LineBezierIntersect(CFPoint(15, 100), CFPoint(15, 100), &ctrl, n, params);
    EXPECT_EQ(n, 0);

    int m;
    CFPoint points[3];
    BezierImplicitLineCross(0, 1, 0, wave.p0, wave.p1, wave.p2, wave.p3, m, points);
    ASSERT_EQ(m, 3);
    for (int i = 0; i < m; ++i)
        EXPECT_NEAR(points[i].y, 0.0, 1e-9);
}

TEST(RayCrossingTest, SegmentsCountHalvesAtTheirEnds)
{
    struct Case {
        CFPoint p, a, b;
        int expected;
    } cases[] = {
        {{0, 0}, {5, -1}, {5, 1}, 2},
        {{0, 0}, {5, 1}, {5, -1}, -2},
        {{0, 0}, {5, 0}, {5, 1}, 1},
        {{0, 0}, {5, -1}, {5, 0}, 1},
        {{0, 0}, {5, 0}, {5, -1}, -1},
        {{6, 0}, {5, 0}, {5, 1}, 0},  // left of p
        {{6, 0}, {5, -1}, {5, 1}, 0},
        {{0, 0}, {5, 1}, {7, 3}, 0},  // above
        {{0, 0}, {2, 0}, {5, 0}, 0},  // along the ray
        {{0, 0}, {-1, -1}, {3, 1}, 2},  // crosses at x = 1
        {{1, 0}, {-1, -1}, {3, 1}, 0},  // crosses at x = 1 = p.x: not to the right
        // An end on the ray counts where that end lies, wherever the other end is.
        {{0, 0}, {-5, 5}, {2, 0}, -1},
        {{0, 0}, {2, 0}, {-5, -5}, -1},
        {{3, 0}, {5, 5}, {2, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentRayCrossings(c.p.x, c.p.y, c.a.x, c.a.y, c.b.x, c.b.y), c.expected)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST(RayCrossingTest, BezierContributionsByMultiplicity)
{
    struct Case {
        Cubic c;
        CFPoint p;
        int expected;
    } cases[] = {
        {{{0, -1}, {1, -1}, {2, 1}, {3, 1}}, {-1, 0}, 2},            // a simple crossing upwards
        {{{3, 1}, {2, 1}, {1, -1}, {0, -1}}, {-1, 0}, -2},           // downwards
        {{{0, 1}, {1, -1.0 / 3}, {2, -1.0 / 3}, {3, 1}}, {-1, 0}, 0}, // touches y = 0 at t = 0.5 (double root)
        {{{0, -1}, {1, 1}, {2, -1}, {3, 1}}, {-1, 0}, 2},            // triple root at t = 0.5
        {{{5, 0}, {6, 1}, {7, 2}, {8, 3}}, {0, 0}, 1},               // simple root at the start
        {{{5, 0}, {6, 0}, {7, 1}, {8, 3}}, {0, 0}, 1},               // double root at the start, leaving upwards
        {{{5, 3}, {6, 1}, {7, 0}, {8, 0}}, {0, 0}, -1},              // double root at the end, arriving from above
        {{{5, -3}, {6, -1}, {7, 0}, {8, 0}}, {0, 0}, 1},             // ... arriving from below
        {{{0, -1}, {1, -1}, {2, 1}, {3, 1}}, {2, 0}, 0},             // the crossing is left of p
    };
    for (const Case& c : cases) {
        const CBezierCtrlPts b(c.c.p0, c.c.p1, c.c.p2, c.c.p3);
        EXPECT_EQ(BezierRayCrossings(c.p, &b), c.expected) << c.c.p1.y << " " << c.p.x;
    }
}

TEST(RayCrossingTest, ClosedOutlinesSumToZeroOnlyOutside)
{
    // A circle of four Bezier quarters and a diamond of lines, probed on a grid that puts
    // points on the rays through their joins and vertices.
    const double h = 0.5522847498 * 10.0;
    const std::vector<Cubic> circle = {
        {{10, 0}, {10, h}, {h, 10}, {0, 10}},
        {{0, 10}, {-h, 10}, {-10, h}, {-10, 0}},
        {{-10, 0}, {-10, -h}, {-h, -10}, {0, -10}},
        {{0, -10}, {h, -10}, {10, -h}, {10, 0}},
    };
    const CFPoint diamond[] = {{0, -8}, {8, 0}, {0, 8}, {-8, 0}};
    for (int iy = -12; iy <= 12; ++iy) {
        for (int ix = -12; ix <= 12; ++ix) {
            const CFPoint p(ix, iy);
            int sumCircle = 0;
            for (const Cubic& c : circle) {
                const CBezierCtrlPts b(c.p0, c.p1, c.p2, c.p3);
                sumCircle += BezierRayCrossings(p, &b);
            }
            const double rr = std::hypot(p.x, p.y);
            if (rr < 9.99) {
                EXPECT_EQ(sumCircle, 2) << ix << "," << iy;
            } else if (rr > 10.01) {
                EXPECT_EQ(sumCircle, 0) << ix << "," << iy;
            }
            int sumDiamond = 0;
            for (int i = 0; i < 4; ++i) {
                const CFPoint& a = diamond[i];
                const CFPoint& b = diamond[(i + 1) % 4];
                sumDiamond += SegmentRayCrossings(p.x, p.y, a.x, a.y, b.x, b.y);
            }
            const double l1 = std::fabs(p.x) + std::fabs(p.y);
            if (l1 < 8) {
                EXPECT_EQ(sumDiamond, 2) << ix << "," << iy;
            } else if (l1 > 8) {
                EXPECT_EQ(sumDiamond, 0) << ix << "," << iy;
            }
        }
    }
}

TEST(EdgeTest, EdgesCoincideOnlyInTheSameDirection)
{
    const CFPoint o(0, 0), e(10, 0), z(0, 0);
    const CPathEdge line(2, o, e, z, z);
    EXPECT_TRUE(EdgesCoincide(line, CPathEdge(2, o, CFPoint(10.001, 0), z, z)));
    EXPECT_TRUE(EdgesCoincide(line, CPathEdge(4, o, e, z, z))); // closing line
    EXPECT_FALSE(EdgesCoincide(line, CPathEdge(2, e, o, z, z)));

    const CPathEdge straight(3, o, CFPoint(3, 0), CFPoint(7, 0), e);
    EXPECT_TRUE(EdgesCoincide(line, straight));
    EXPECT_TRUE(EdgesCoincide(CPathEdge(5, o, CFPoint(3, 0), CFPoint(7, 0), e), line));
    EXPECT_FALSE(EdgesCoincide(line, CPathEdge(3, o, CFPoint(3, 0), CFPoint(12, 0), e))); // control beyond the end
    EXPECT_FALSE(EdgesCoincide(line, CPathEdge(3, o, CFPoint(3, 1), CFPoint(7, 0), e)));
    EXPECT_TRUE(EdgesCoincide(straight, straight));
    EXPECT_FALSE(EdgesCoincide(straight, CPathEdge(3, o, CFPoint(3, 0), CFPoint(6, 0), e)));

    AssertWatch watch;
    EdgesCoincide(CPathEdge(1, o, e, z, z), line);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(EdgeTest, StraightBezierExtentAndOverlap)
{
    struct Case {
        Cubic c;
        BOOL straight;
    } straightCases[] = {
        {{{0, 0}, {5, 5}, {-2, -2}, {10, 10}}, TRUE},
        {{{0, 0}, {5, 5.1}, {7, 7}, {10, 10}}, FALSE},
        {{{0, 0}, {5, 5}, {-2, -2}, {0, 0.001}}, TRUE}, // closed on itself: P0, P1, P2
        {{{0, 0}, {5, 5}, {-2, 3}, {0, 0}}, FALSE},
    };
    for (const Case& k : straightCases) {
        const CBezierCtrlPts b(k.c.p0, k.c.p1, k.c.p2, k.c.p3);
        EXPECT_EQ(IsStraightBezier(&b), k.straight);
    }

    // The extent against dense sampling of the curve's x.
    const Cubic extents[] = {
        {{0, 0}, {3, 0}, {7, 0}, {10, 0}},   // controls between the ends
        {{0, 0}, {-10, 0}, {20, 0}, {10, 0}}, // overshooting both ways
        {{0, 0}, {10, 0}, {5, 0}, {3, 0}},   // the farthest point is a control
        {{0, 0}, {4, 0}, {-6, 0}, {-2, 0}},
    };
    for (const Cubic& c : extents) {
        const CBezierCtrlPts b(c.p0, c.p1, c.p2, c.p3);
        long double lo = 1e9, hi = -1e9;
        for (int i = 0; i <= 100000; ++i) {
            const long double x = geomtest::Eval(c, i / 100000.0L).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // Overlap with a segment reaching just inside each end of the true extent, and not
        // with one that starts beyond it.
        CFPoint e1, e2;
        const double inLo = double(lo) + 0.01, inHi = double(hi) - 0.01;
        EXPECT_TRUE(StraightBezierOverlapsSegment(CFPoint(inHi, 0), CFPoint(100, 0), &b, e1, e2)) << c.p1.x << " " << c.p2.x;
        EXPECT_NEAR(std::max(e1.x, e2.x), double(hi), 1e-6);
        EXPECT_NEAR(std::min(e1.x, e2.x), double(lo), 1e-6);
        EXPECT_TRUE(StraightBezierOverlapsSegment(CFPoint(-100, 0), CFPoint(inLo, 0), &b, e1, e2));
        EXPECT_FALSE(StraightBezierOverlapsSegment(CFPoint(double(hi) + 0.01, 0), CFPoint(100, 0), &b, e1, e2));
    }
    CFPoint e1, e2;
    const CBezierCtrlPts bent(CFPoint(0, 0), CFPoint(3, 1), CFPoint(7, 0), CFPoint(10, 0));
    EXPECT_FALSE(StraightBezierOverlapsSegment(CFPoint(0, 0), CFPoint(10, 0), &bent, e1, e2));
    const CBezierCtrlPts point(CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1), CFPoint(1, 1));
    EXPECT_FALSE(StraightBezierOverlapsSegment(CFPoint(0, 0), CFPoint(10, 10), &point, e1, e2));

    // Upright: positions are measured along y.
    StraightBezierExtent(CFPoint(2, 0), CFVector(0, 10), 0.3, 0.6, 1.0, e1, e2);
    EXPECT_POINT_NEAR(e1, 2.0, 0.0, 0.0);
    EXPECT_POINT_NEAR(e2, 2.0, 10.0, 0.0);
}
