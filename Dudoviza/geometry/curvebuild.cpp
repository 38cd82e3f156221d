#include "Dudoviza/geometry/curvebuild.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

double Cross(const CFVector& a, const CFVector& b)
{
    return a.x * b.y - a.y * b.x;
}

CFPoint Along(const CFPoint& p, const CFVector& u, double d)
{
    return CFPoint(p.x + d * u.x, p.y + d * u.y);
}

} // namespace

BOOL BezierFromEndCurvatures(CFPoint p0, CFPoint p3, CFVector u0, CFVector u1, double k0, double k1, CFPoint& c1, CFPoint& c2)
{
    u0.Normalize();
    u1.Normalize();
    // With c1 = p0 + d0 u0 and c2 = p3 + d1 u1 the end curvatures are
    //   1.5 k0 d0^2 = za + d1 zb   and   -1.5 k1 d1^2 = zc + A d0.
    const double za = Cross(u0, CFVector(p3 - p0));
    const double zb = Cross(u0, u1);
    const double zc = Cross(u1, CFVector(p0 - p3));
    const double A = -zb;
    const double alpha = 1.5 * k0;
    const double beta = -1.5 * k1;

    if (std::fabs(A) < 1e-9) {
        // Parallel end directions: each arm follows from its own end's curvature.
        double d0 = 0.0, d1 = 0.0;
        if (alpha != 0.0) {
            if (za / alpha <= 0.0)
                return FALSE;
            d0 = std::sqrt(za / alpha);
        }
        if (beta != 0.0) {
            if (zc / beta <= 0.0)
                return FALSE;
            d1 = std::sqrt(zc / beta);
        }
        c1 = Along(p0, u0, d0);
        c2 = Along(p3, u1, d1);
        return TRUE;
    }

    // d0 from the second equation put into the first gives a quartic in d1.
    int count = 0;
    double roots[4];
    SolveQuartic(alpha * beta * beta, 0.0, -2.0 * alpha * beta * zc, -zb * A * A, alpha * zc * zc - za * A * A, count, roots);
    for (int i = 0; i < count; ++i) {
        const double d1 = roots[i];
        if (!(d1 > -0.0001))
            continue;
        const double d0 = (beta * d1 * d1 - zc) / A;
        if (d0 > 0.0) {
            c1 = Along(p0, u0, d0);
            c2 = Along(p3, u1, d1);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL MergeBezierPair(CFPoint A0, CFPoint A1, CFPoint A2, CFPoint A3, CFPoint B0, CFPoint B1, CFPoint B2, CFPoint B3,
                     CBezierCtrlPts* pOut)
{
    if (!IsSamePoint(A3, B0) || !IsCollinear(A2, A3, B1))
        return FALSE;
    CBezierCoefs k;
    BezierToCoefs(A0, A1, A2, A3, &k);
    // The parameters at which A's cubic, extended, reaches B3's x.
    int count = 0;
    double r[3];
    SolveCubic(k.ax, k.bx, k.cx, k.dx - B3.x, count, r[0], r[1], r[2]);
    for (int i = 0; i < count; ++i) {
        const double s = r[i];
        if (!(s > 1.0))
            continue;
        // A's cubic over [0, s] as a cubic over [0, 1]; its piece [1/s, 1] must be B.
        CBezierCoefs e = k;
        e.ax *= s * s * s;
        e.bx *= s * s;
        e.cx *= s;
        e.ay *= s * s * s;
        e.by *= s * s;
        e.cy *= s;
        CFPoint Q0, Q1, Q2, Q3;
        BezierPieceFromCoefs(e, 1.0 / s, 1.0, Q0, Q1, Q2, Q3);
        ASSERT(IsSamePoint(Q0, A3));
        if (IsSamePoint(Q1, B1) && IsSamePoint(Q2, B2) && IsSamePoint(Q3, B3)) {
            CoefsToCtrlPts(e, pOut);
            return TRUE;
        }
    }
    return FALSE;
}

void BezierThroughFourPoints(CFPoint q0, CFPoint q1, CFPoint q2, CFPoint q3, CFPoint& p0, CFPoint& p1, CFPoint& p2, CFPoint& p3)
{
    p0 = q0;
    p3 = q3;
    p1 = (1.0 / 6.0) * (-5.0 * q0 + 18.0 * q1 - 9.0 * q2 + 2.0 * q3);
    p2 = (1.0 / 6.0) * (2.0 * q0 - 9.0 * q1 + 18.0 * q2 - 5.0 * q3);
}

void BezierThroughMidpoint(CFPoint a, CFPoint b, CFVector da, CFVector db, CFPoint m, CBezierCtrlPts* pOut)
{
    const CFPoint d = m - 0.5 * (a + b);
    // s da + u db = -8/3 d puts the curve's middle at a + b - m.
    const double coefs[6] = {da.x, db.x, 8.0 / 3.0 * d.x, da.y, db.y, 8.0 / 3.0 * d.y};
    double s = 0.0, u = 0.0;
    SolveImplicitLines(coefs, s, u);
    pOut->SetPoints(a, Along(a, da, s), Along(b, db, u), b);
}

void ArcSegmentToBezier(const CFPoint* pCentre, double r, double a0, double a1, CFPoint points[4])
{
    ASSERT(r > 0.0);
    ASSERT(a1 > a0);
    ASSERT(a1 - a0 <= 1.5717963267948964);
    const double h = (a1 - a0) / 2.0;
    const CFVector u0(std::cos(a0), std::sin(a0));
    const CFVector u1(std::cos(a1), std::sin(a1));
    const double k = (4.0 / 3.0) * (r - r * std::cos(h)) / std::sin(h);
    points[0] = Along(*pCentre, u0, r);
    points[3] = Along(*pCentre, u1, r);
    points[1] = Along(points[0], CFVector(-u0.y, u0.x), k);
    points[2] = Along(points[3], CFVector(u1.y, -u1.x), k);
}

void JoinBeziersSmooth(CFPoint P0, CFPoint P1, CFPoint P2, CFPoint P3, CFPoint P4, CFPoint P5, CFPoint P6, CFPoint P7,
                       CFPoint points[], int* pCount)
{
    ASSERT(*pCount >= 15);
    const int nRoom = *pCount;
    if (!IsSamePoint(P3, P4)) {
        // A bridge that continues both tangents.
        if (nRoom < 10) {
            *pCount = 0;
            return;
        }
        const CFPoint list[10] = {P0, P1, P2, P3, 2.0 * P3 - P2, 2.0 * P4 - P5, P4, P5, P6, P7};
        for (int i = 0; i < 10; ++i)
            points[i] = list[i];
        *pCount = 10;
        return;
    }
    if (nRoom < 7) {
        *pCount = 0;
        return;
    }
    CFPoint c2 = P2, c1 = P5;
    if (!IsSamePoint(P3 + P4, P2 + P5)) {
        // Symmetric handles of half the span between the two inner controls.
        const CFPoint half = 0.5 * (P2 - P5);
        c2 = P3 + half;
        c1 = P3 - half;
    }
    const CFPoint list[7] = {P0, P1, c2, P3, c1, P6, P7};
    for (int i = 0; i < 7; ++i)
        points[i] = list[i];
    *pCount = 7;
}

BOOL ReturnFalse()
{
    return FALSE;
}

int* NextTriState(int* pState)
{
    *pState = *pState == 0 ? 1 : *pState == 1 ? 2 : 0;
    return pState;
}
