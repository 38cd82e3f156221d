// Making Beziers: from end curvatures, by merging, through points, for arcs; joining two
// Beziers; appending edges.
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/edgeappend.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace geomtest;

namespace {

double CurvatureAt(const Cubic& c, double t)
{
    const CBezierCoefs k = Coefs(c);
    return BezierCurvature(&k, t);
}

double Cross(const CFPoint& a, const CFPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

// A cubic rebuilt from its own end directions and curvatures has those curvatures, its arms
// run along the given directions, and (where the quartic has one fitting root) it is the
// cubic itself.
TEST(CurveBuildTest, BezierFromEndCurvatures)
{
    const Cubic curves[] = {
        {{0, 0}, {30, 40}, {80, 50}, {100, 0}},
        {{0, 0}, {20, 30}, {70, -30}, {100, 0}},  // an S: curvatures of opposite signs
        {{10, 5}, {10, 60}, {90, 70}, {120, 20}},
        {{0, 0}, {0, 50}, {100, 30}, {100, 0}},   // parallel end directions
    };
    for (const Cubic& c : curves) {
        SCOPED_TRACE(testing::Message() << c.p1.x << " " << c.p1.y);
        const double k0 = CurvatureAt(c, 0.0), k1 = CurvatureAt(c, 1.0);
        CFPoint c1, c2;
        ASSERT_TRUE(BezierFromEndCurvatures(c.p0, c.p3, CFVector(c.p1 - c.p0), CFVector(c.p2 - c.p3), k0, k1, c1, c2));
        const Cubic built{c.p0, c1, c2, c.p3};
        EXPECT_NEAR(CurvatureAt(built, 0.0), k0, 1e-9 + 1e-7 * std::fabs(k0));
        EXPECT_NEAR(CurvatureAt(built, 1.0), k1, 1e-9 + 1e-7 * std::fabs(k1));
        EXPECT_NEAR(Cross(c1 - c.p0, c.p1 - c.p0), 0.0, 1e-9 * 1e4);
        EXPECT_GT((c1 - c.p0).x * (c.p1 - c.p0).x + (c1 - c.p0).y * (c.p1 - c.p0).y, 0.0);
        EXPECT_NEAR(Cross(c2 - c.p3, c.p2 - c.p3), 0.0, 1e-9 * 1e4);
    }
    // With parallel directions the arms follow from each end alone: the cubic itself.
    const Cubic u = curves[3];
    CFPoint c1, c2;
    ASSERT_TRUE(BezierFromEndCurvatures(u.p0, u.p3, CFVector(0, 1), CFVector(0, 1), CurvatureAt(u, 0), CurvatureAt(u, 1), c1, c2));
    EXPECT_POINT_NEAR(c1, 0, 50, 1e-9);
    EXPECT_POINT_NEAR(c2, 100, 30, 1e-9);
    // A curvature that bends the wrong way has no cubic; the outputs stay.
    c1 = c2 = CFPoint(-1, -1);
    EXPECT_FALSE(BezierFromEndCurvatures(u.p0, u.p3, CFVector(0, 1), CFVector(0, 1), -CurvatureAt(u, 0), CurvatureAt(u, 1), c1, c2));
    EXPECT_EQ(c1.x, -1);
    EXPECT_EQ(c2.x, -1);
}

TEST(CurveBuildTest, MergeBezierPair)
{
    const Cubic c{{0, 0}, {20, 60}, {80, 70}, {100, 10}};
    for (double t : {0.5, 0.3, 0.8}) {
        CFPoint a[4], b[4];
        BezierSplit(c.p0, c.p1, c.p2, c.p3, 0.0, t, a[0], a[1], a[2], a[3]);
        BezierSplit(c.p0, c.p1, c.p2, c.p3, t, 1.0, b[0], b[1], b[2], b[3]);
        CBezierCtrlPts whole;
        ASSERT_TRUE(MergeBezierPair(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], &whole));
        EXPECT_POINT_NEAR(whole.p0, 0, 0, 1e-9);
        EXPECT_POINT_NEAR(whole.p1, 20, 60, 1e-7);
        EXPECT_POINT_NEAR(whole.p2, 80, 70, 1e-7);
        EXPECT_POINT_NEAR(whole.p3, 100, 10, 1e-7);
    }
    CBezierCtrlPts out;
    // Unrelated curves that meet smoothly, and curves that do not meet.
    EXPECT_FALSE(MergeBezierPair({0, 0}, {10, 10}, {20, 10}, {30, 0}, {30, 0}, {40, -10}, {60, 30}, {70, 0}, &out));
    EXPECT_FALSE(MergeBezierPair({0, 0}, {10, 10}, {20, 10}, {30, 0}, {31, 0}, {40, -10}, {50, -10}, {60, 0}, &out));
}

TEST(CurveBuildTest, ThroughPointsAndArcs)
{
    const CFPoint q[4] = {{0, 0}, {20, 40}, {70, 30}, {90, -10}};
    CFPoint p[4];
    BezierThroughFourPoints(q[0], q[1], q[2], q[3], p[0], p[1], p[2], p[3]);
    const Cubic through{p[0], p[1], p[2], p[3]};
    for (int i = 0; i < 4; ++i) {
        const LPoint e = Eval(through, i / 3.0L);
        EXPECT_NEAR(double(e.x), q[i].x, 1e-12);
        EXPECT_NEAR(double(e.y), q[i].y, 1e-12);
    }
    // Evenly spaced on a line: the controls are the two inner points.
    BezierThroughFourPoints({0, 0}, {10, 5}, {20, 10}, {30, 15}, p[0], p[1], p[2], p[3]);
    EXPECT_POINT_NEAR(p[1], 10, 5, 1e-12);
    EXPECT_POINT_NEAR(p[2], 20, 10, 1e-12);

    // The middle lies at a + b - m.
    CBezierCtrlPts mid;
    BezierThroughMidpoint({0, 0}, {100, 0}, CFVector(1, 2), CFVector(-1, 3), {40, -30}, &mid);
    const LPoint e = Eval({mid.p0, mid.p1, mid.p2, mid.p3}, 0.5L);
    EXPECT_NEAR(double(e.x), 60.0, 1e-9);
    EXPECT_NEAR(double(e.y), 30.0, 1e-9);
    // Parallel directions: the straight cubic.
    BezierThroughMidpoint({0, 0}, {100, 0}, CFVector(0, 1), CFVector(0, 2), {40, -30}, &mid);
    EXPECT_POINT_NEAR(mid.p1, 0, 0, 0);
    EXPECT_POINT_NEAR(mid.p2, 100, 0, 0);

    // A quarter circle of radius 100: arms of 55.228...; its middle strays from the circle by
    // the known 0.027 percent at most.
    const CFPoint centre(10, 20);
    CFPoint arc[4];
    ArcSegmentToBezier(&centre, 100, 0, std::numbers::pi / 2, arc);
    const double k = 4.0 / 3.0 * (1 - std::cos(std::numbers::pi / 4)) / std::sin(std::numbers::pi / 4) * 100;
    EXPECT_NEAR(k, 55.2284749831, 1e-9);
    EXPECT_POINT_NEAR(arc[0], 110, 20, 1e-12);
    EXPECT_POINT_NEAR(arc[1], 110, 20 + k, 1e-9);
    EXPECT_POINT_NEAR(arc[2], 10 + k, 120, 1e-9);
    EXPECT_POINT_NEAR(arc[3], 10, 120, 1e-12);
    for (int i = 0; i <= 16; ++i) {
        const LPoint a = Eval({arc[0], arc[1], arc[2], arc[3]}, i / 16.0L);
        EXPECT_NEAR(std::hypot(double(a.x) - 10, double(a.y) - 20), 100.0, 0.03);
    }
    // A smaller arc elsewhere runs counterclockwise too.
    ArcSegmentToBezier(&centre, 50, std::numbers::pi, 1.25 * std::numbers::pi, arc);
    EXPECT_POINT_NEAR(arc[0], -40, 20, 1e-12);
    EXPECT_LT(arc[1].y, 20.0);
    {
        AssertWatch watch;
        ArcSegmentToBezier(&centre, 50, 1.0, 1.0 + std::numbers::pi, arc);
        EXPECT_EQ(watch.Fired(), 1);
    }
}

TEST(CurveBuildTest, JoinBeziersSmooth)
{
    CFPoint out[15];
    int n = 15;
    // Ends apart: a bridge continuing both tangents.
    JoinBeziersSmooth({0, 0}, {1, 1}, {2, 1}, {3, 0}, {10, 0}, {11, -1}, {12, -1}, {13, 0}, out, &n);
    ASSERT_EQ(n, 10);
    EXPECT_POINT_NEAR(out[4], 4, -1, 0);
    EXPECT_POINT_NEAR(out[5], 9, 1, 0);
    EXPECT_POINT_NEAR(out[6], 10, 0, 0);
    // One node with symmetric handles already.
    n = 15;
    JoinBeziersSmooth({0, 0}, {1, 1}, {2, 1}, {3, 0}, {3, 0}, {4, -1}, {5, -1}, {6, 0}, out, &n);
    ASSERT_EQ(n, 7);
    EXPECT_POINT_NEAR(out[2], 2, 1, 0);
    EXPECT_POINT_NEAR(out[4], 4, -1, 0);
    // One node: handles of half the span between the two inner controls.
    n = 15;
    JoinBeziersSmooth({0, 0}, {1, 1}, {2, 2}, {3, 0}, {3, 0}, {4, 0}, {5, -1}, {6, 0}, out, &n);
    ASSERT_EQ(n, 7);
    EXPECT_POINT_NEAR(out[2], 2, 1, 0);
    EXPECT_POINT_NEAR(out[3], 3, 0, 0);
    EXPECT_POINT_NEAR(out[4], 4, -1, 0);
    EXPECT_POINT_NEAR(out[6], 6, 0, 0);
    // Too little room: nothing written beyond it.
    AssertWatch watch;
    n = 8;
    JoinBeziersSmooth({0, 0}, {1, 1}, {2, 1}, {3, 0}, {10, 0}, {11, -1}, {12, -1}, {13, 0}, out, &n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(CurveBuildTest, AppendingEdges)
{
    const CPathEdge line(CPathEdge::kLine, {0, 0}, {10, 0}, {}, {});
    CArray<CPLPoint> points;
    AppendEdge(&points, &line);
    EXPECT_EQ(Text(points), "M 0 0 L 10 0");
    // An edge that starts at the last point adds only itself; one that starts elsewhere
    // begins a new subpath.
    const CPathEdge onward(CPathEdge::kBezier, {10, 0}, {12, 5}, {15, 5}, {20, 0});
    AppendEdge(&points, &onward);
    EXPECT_EQ(Text(points), "M 0 0 L 10 0 C 12 5 C 15 5 C 20 0");
    AppendEdge(&points, &line);
    EXPECT_EQ(Text(points), "M 0 0 L 10 0 C 12 5 C 15 5 C 20 0 M 0 0 L 10 0");
    // After a closepath point a new subpath begins; kind 1 adds nothing.
    CArray<CPLPoint> closed;
    closed.Add(CPLPoint({0, 0}, PL_MOVETO));
    closed.Add(CPLPoint({10, 0}, PL_CLOSEFIGURE));
    const CPathEdge from10(CPathEdge::kClosingLine, {10, 0}, {0, 0}, {}, {});
    AppendEdge(&closed, &from10);
    EXPECT_EQ(Text(closed), "M 0 0 Z 10 0 M 10 0 L 0 0");
    const CPathEdge none(1, {5, 5}, {}, {}, {});
    AppendEdge(&closed, &none);
    EXPECT_EQ(closed.GetSize(), 4);

    CFigure f;
    AppendEdgeToFigure(&f, line);
    AppendEdgeToFigure(&f, onward);
    const CPathEdge closingBezier(CPathEdge::kClosingBezier, {20, 0}, {20, 10}, {0, 10}, {0, 0});
    AppendEdgeToFigure(&f, closingBezier);
    EXPECT_EQ(Text(f), "M 0 0 L 10 0 C 12 5 C 15 5 C 20 0 C 20 10 C 0 10 C 0 0");
    {
        AssertWatch watch;
        AppendEdgeToFigure(&f, onward); // does not start where the figure ends
        EXPECT_EQ(watch.Fired(), 1);
    }

    ClearEdgePoints(SEdgeEnds(), &points);
    EXPECT_TRUE(points.IsEmpty());
    int state = 0;
    EXPECT_EQ(*NextTriState(&state), 1);
    EXPECT_EQ(*NextTriState(&state), 2);
    EXPECT_EQ(*NextTriState(&state), 0);
    state = 7;
    EXPECT_EQ(*NextTriState(&state), 0);
    EXPECT_FALSE(ReturnFalse());
}
