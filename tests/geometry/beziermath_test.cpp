// Bezier mathematics against de Casteljau and Bernstein derivatives in long double.
#include "Dudoviza/geometry/beziermath.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using geomtest::AssertWatch;
using geomtest::Coefs;
using geomtest::Cubic;

namespace {

const Cubic kCurves[] = {
    {{0, 0}, {0, 100}, {100, 100}, {100, 0}},         // arch, overshooting controls
    {{10, -5}, {80, 40}, {-30, 60}, {50, -20}},       // a loop
    {{0, 0}, {10, 0}, {20, 0}, {30, 0}},              // straight
    {{1e4, 2e4}, {1.2e4, 2.5e4}, {1.7e4, 1.9e4}, {2e4, 2.2e4}}, // far from the origin
    {{5, 5}, {5, 5}, {40, -10}, {0, 30}},             // first control on the start
    {{0, 0}, {30, 40}, {-10, 40}, {20, 0}},           // a cusp-like turn
    {{100, 0}, {100, 55.2}, {55.2, 100}, {0, 100}},   // a quarter arc, controls between its ends
};

} // namespace

TEST(BezierMathTest, EvaluationTangentCurvatureMatchTheBernsteinForm)
{
    for (const Cubic& c : kCurves) {
        const CBezierCoefs k = Coefs(c);
        const double scale = std::fabs(c.p0.x) + std::fabs(c.p0.y) + 100.0;
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            const geomtest::LPoint e = geomtest::Eval(c, t), d = geomtest::Deriv(c, t), dd = geomtest::Deriv2(c, t);
            EXPECT_NEAR(BezierX(k, t), double(e.x), 1e-12 * scale);
            EXPECT_NEAR(BezierY(k, t), double(e.y), 1e-12 * scale);
            EXPECT_POINT_NEAR(BezierPoint(k, t), double(e.x), double(e.y), 1e-12 * scale);
            const CFVector v = BezierTangent(k, t);
            EXPECT_NEAR(v.x, double(d.x), 1e-11 * scale);
            EXPECT_NEAR(v.y, double(d.y), 1e-11 * scale);
            const long double speed2 = d.x * d.x + d.y * d.y;
            if (speed2 > 1e-6L) {
                const long double kappa = (d.x * dd.y - dd.x * d.y) / std::pow(speed2, 1.5L);
                EXPECT_NEAR(BezierCurvature(&k, t), double(kappa), 1e-9 * std::fabs(double(kappa)) + 1e-14);
                const CFVector n = BezierUnitNormal(k, t);
                EXPECT_NEAR(n.GetLength(), 1.0, 1e-14);
                EXPECT_NEAR(n.x * double(d.x) + n.y * double(d.y), 0.0, 1e-9 * std::sqrt(double(speed2)));
                // +90 degrees from the tangent.
                EXPECT_GT(double(d.x) * n.y - double(d.y) * n.x, 0.0);
            }
        }
        // The control points come back from the coefficients.
        CFPoint q0, q1, q2, q3;
        CoefsToControlPoints(k, q0, q1, q2, q3);
        EXPECT_POINT_NEAR(q1, c.p1.x, c.p1.y, 1e-12 * scale);
        EXPECT_POINT_NEAR(q2, c.p2.x, c.p2.y, 1e-12 * scale);
        EXPECT_POINT_NEAR(q3, c.p3.x, c.p3.y, 1e-12 * scale);
        CBezierCtrlPts ctrl;
        CoefsToCtrlPts(k, &ctrl);
        EXPECT_POINT_NEAR(ctrl.p0, c.p0.x, c.p0.y, 0.0);
        CBezierCoefs poly;
        BezierToPolyCoefs(c.p0, c.p1, c.p2, c.p3, &poly);
        EXPECT_EQ(poly.ax, k.ax);
        EXPECT_EQ(poly.dy, k.dy);
    }
}

TEST(BezierMathTest, ParameterSlackOfEvaluation)
{
    const CBezierCoefs k = Coefs(kCurves[0]);
    AssertWatch watch;
    BezierPoint(k, 1.000001);
    BezierPoint(k, -1e-6);
    EXPECT_EQ(watch.Fired(), 0);
    BezierPoint(k, 1.00001);
    EXPECT_EQ(watch.Fired(), 1);
    BezierX(k, -0.0001);
    EXPECT_EQ(watch.Fired(), 2);
    BezierTangent(k, 2.0); // the tangent takes any parameter
    EXPECT_EQ(watch.Fired(), 2);
}

TEST(BezierMathTest, NormalAndStartDirectionFallbacks)
{
    // P1 on P0: the first derivative vanishes at t = 0 and the normal comes from 2b + 3a t,
    // perpendicular to P2 - P0.
    const Cubic c{{0, 0}, {0, 0}, {30, 40}, {50, 0}};
    const CFVector n = BezierUnitNormal(Coefs(c), 0.0);
    EXPECT_NEAR(n.x, -0.8, 1e-15);
    EXPECT_NEAR(n.y, 0.6, 1e-15);
    // All three controls on the start: only the cubic coefficient is left.
    const Cubic dot{{1, 1}, {1, 1}, {1, 1}, {1, 3}};
    const CFVector up = BezierUnitNormal(Coefs(dot), 0.0);
    EXPECT_NEAR(up.x, -1.0, 1e-15);
    EXPECT_NEAR(up.y, 0.0, 1e-15);

    const CFPoint p0(0, 0), near(0.001, 0.0009), p2(5, 0), p3(9, 9);
    const CFVector v = BezierStartTangent(&p0, &near, &p2, &p3); // P1 is the same point as P0
    EXPECT_EQ(v.x, 5.0);
    EXPECT_EQ(v.y, 0.0);
    const CFVector w = BezierStartTangent(&p0, &near, &near, &p3);
    EXPECT_EQ(w.x, 9.0);
    const CFPoint off(0.001, 0.001);
    EXPECT_EQ(BezierStartTangent(&p0, &off, &p2, &p3).x, 0.001); // 0.002 apart: different
}

TEST(BezierMathTest, ArcLengthAgainstIntegratedSpeed)
{
    for (const Cubic& c : kCurves) {
        const CBezierCoefs k = Coefs(c);
        const double exact = double(geomtest::ArcLength(c));
        EXPECT_NEAR(BezierArcLength(&k, 128), exact, 1e-4 * exact) << c.p1.x;
    }
    // A straight curve: curvature 0 everywhere and the length of its chord.
    const CBezierCoefs line = Coefs(kCurves[2]);
    EXPECT_EQ(BezierCurvature(&line, 0.3), 0.0);
    EXPECT_NEAR(BezierArcLength(&line, 128), 30.0, 1e-12);
    EXPECT_EQ(BezierArcLength(&line, 0), 0.0);

    // The Bezier quarter circle of radius 100 (controls at 0.5523): the curvature is
    // 1/100 nearly everywhere, so the steps are arcs of that circle.
    const double h = 0.5522847498 * 100.0;
    const Cubic quarter{{100, 0}, {100, h}, {h, 100}, {0, 100}};
    const CBezierCoefs q = Coefs(quarter);
    EXPECT_NEAR(BezierArcLength(&q, 128), double(geomtest::ArcLength(quarter)), 1e-9 * 157.0);
    EXPECT_NEAR(BezierArcLength(&q, 128), 50.0 * std::numbers::pi, 0.03);

    // One step over a chord at least as long as the diameter of the circle of curvature at
    // its end counts half that circle.
    const Cubic hook{{0, 0}, {10, 0}, {10, 1}, {9.9, 1}};
    const CBezierCoefs hk = Coefs(hook);
    const double kappa = std::fabs(BezierCurvature(&hk, 1.0));
    ASSERT_GE(std::hypot(9.9, 1.0), 2.0 / kappa);
    EXPECT_DOUBLE_EQ(BezierArcLength(&hk, 1), std::numbers::pi / kappa);
}

TEST(BezierMathTest, PiecesReparameteriseTheSameCubic)
{
    struct Range {
        double t1, t2;
    } ranges[] = {{0.0, 1.0}, {0.25, 0.5}, {0.0, 0.1}, {0.7, 1.0}, {1e-6, 0.999999}};
    for (const Cubic& c : kCurves) {
        const double scale = std::fabs(c.p0.x) + std::fabs(c.p0.y) + 100.0;
        for (const Range& r : ranges) {
            CBezierCtrlPts piece;
            const CBezierCtrlPts whole(c.p0, c.p1, c.p2, c.p3);
            BezierCtrlPiece(&whole, r.t1, r.t2, &piece);
            const Cubic pc{piece.p0, piece.p1, piece.p2, piece.p3};
            for (int i = 0; i <= 10; ++i) {
                const double s = i / 10.0;
                const geomtest::LPoint a = geomtest::Eval(pc, s), b = geomtest::Eval(c, r.t1 + s * (r.t2 - r.t1));
                EXPECT_NEAR(double(a.x), double(b.x), 1e-10 * scale);
                EXPECT_NEAR(double(a.y), double(b.y), 1e-10 * scale);
            }
        }
    }
    // Beyond [0, 1] the same cubic is extrapolated (no range check on coefficients).
    const Cubic& c = kCurves[1];
    CFPoint q0, q1, q2, q3;
    BezierPieceFromCoefs(Coefs(c), 0.5, 1.5, q0, q1, q2, q3);
    const CBezierCoefs ext = Coefs({q0, q1, q2, q3});
    const CBezierCoefs orig = Coefs(c);
    const double t = 1.25; // s = 0.75 of the piece
    EXPECT_NEAR(BezierX(ext, 0.75), ((orig.ax * t + orig.bx) * t + orig.cx) * t + orig.dx, 1e-9);

    AssertWatch watch;
    CFPoint r0, r1, r2, r3;
    BezierSplit(c.p0, c.p1, c.p2, c.p3, 0.6, 0.4, r0, r1, r2, r3);
    EXPECT_EQ(watch.Fired(), 1);
    CBezierCtrlPts out;
    BezierPiece(c.p0, c.p1, c.p2, c.p3, 0.5, 1.01, &out);
    EXPECT_EQ(watch.Fired(), 2);
}

TEST(BezierMathTest, ExactBoundsFromExtremaNotTheHull)
{
    const CFRect arch = BezierBoundingRect(CFPoint(0, 0), CFPoint(0, 100), CFPoint(100, 100), CFPoint(100, 0));
    EXPECT_EQ(arch.top, 0.0);
    EXPECT_NEAR(arch.bottom, 75.0, 1e-12); // the hull would reach 100
    EXPECT_EQ(arch.left, 0.0);
    EXPECT_EQ(arch.right, 100.0);

    for (const Cubic& c : kCurves) {
        const CBezierCoefs k = Coefs(c);
        const CFRect r = BezierCoefsBoundRect(&k);
        long double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
        for (int i = 0; i <= 100000; ++i) {
            const geomtest::LPoint p = geomtest::Eval(c, i / 100000.0L);
            lo_x = std::min(lo_x, p.x);
            hi_x = std::max(hi_x, p.x);
            lo_y = std::min(lo_y, p.y);
            hi_y = std::max(hi_y, p.y);
        }
        // Sampling finds the extremes to within the curve's movement over a sample step.
        const double tol = 1e-6 * (std::fabs(c.p0.x) + 100.0);
        EXPECT_NEAR(r.left, double(lo_x), tol);
        EXPECT_NEAR(r.right, double(hi_x), tol);
        EXPECT_NEAR(r.top, double(lo_y), tol);
        EXPECT_NEAR(r.bottom, double(hi_y), tol);
        EXPECT_LE(r.left, double(lo_x) + 1e-9 * std::fabs(c.p0.x));
        EXPECT_GE(r.bottom, double(hi_y) - 1e-9 * std::fabs(c.p0.y));
        // Told the controls, the box skips the search where they lie between the ends: the
        // same box.
        const CFRect q = BezierCtrlBoundRect(CBezierCtrlPts(c.p0, c.p1, c.p2, c.p3), k);
        EXPECT_NEAR(q.left, r.left, tol);
        EXPECT_NEAR(q.right, r.right, tol);
        EXPECT_NEAR(q.top, r.top, tol);
        EXPECT_NEAR(q.bottom, r.bottom, tol);
    }
}

TEST(BezierMathTest, LeftmostPoint)
{
    double t = -1;
    // Ends at the same x, everything else to the right: the end wins (t = 1).
    const CBezierCtrlPts right(CFPoint(0, 5), CFPoint(10, 0), CFPoint(10, 10), CFPoint(0, -5));
    EXPECT_POINT_NEAR(BezierLeftmostPoint(&right, t), 0.0, -5.0, 0.0);
    EXPECT_EQ(t, 1.0);
    const CBezierCtrlPts start(CFPoint(0, 0), CFPoint(10, 0), CFPoint(10, 10), CFPoint(20, 10));
    BezierLeftmostPoint(&start, t);
    EXPECT_EQ(t, 0.0);
    // Bulging to the left: the interior extreme of x.
    const Cubic bulge{{0, 0}, {-30, 10}, {-30, 20}, {0, 30}};
    const CBezierCtrlPts b(bulge.p0, bulge.p1, bulge.p2, bulge.p3);
    const CFPoint p = BezierLeftmostPoint(&b, t);
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_NEAR(p.x, -22.5, 1e-12);
    EXPECT_NEAR(p.y, 15.0, 1e-12);
}

TEST(BezierMathTest, ParamOfPoint)
{
    const Cubic& c = kCurves[0];
    const CBezierCoefs k = Coefs(c);
    for (double t0 : {0.0, 0.3, 0.8, 1.0}) {
        double t = -1;
        ASSERT_TRUE(BezierParamOfPoint(BezierPoint(k, t0), k, t)) << t0;
        EXPECT_NEAR(t, t0, 1e-9);
    }
    double t = -1;
    EXPECT_FALSE(BezierParamOfPoint(CFPoint(50, 70), k, t)); // x = 50 at t = 0.5, but y is 75
    EXPECT_EQ(t, -1.0);
    EXPECT_FALSE(BezierParamOfPoint(CFPoint(150, 0), k, t)); // x beyond the curve
    // x(t) = p.x has three roots on the loop; the first in the solver's order with the right
    // y is taken.
    const CBezierCoefs loop = Coefs(kCurves[1]);
    const CFPoint on = BezierPoint(loop, 0.9);
    ASSERT_TRUE(BezierParamOfPoint(on, loop, t));
    EXPECT_NEAR(BezierY(loop, t), on.y, 1e-6);
}
