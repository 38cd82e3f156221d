#include "Dudoviza/geometry/fitcurve.h"

#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <vector>

namespace {

// Tries the curve point at t as the farthest from AB.
void TryParam(const CBezierCoefs& coefs, double t, const CFPoint& A, const CFPoint& B, double& value)
{
    const double d = DistanceToSegment(BezierPoint(coefs, t), A, B);
    if (d > value)
        value = d;
}

// ApproximateRun with the distances between consecutive points given (steps[i] from q[i - 1]
// to q[i]) and a buffer for the parameters, so that the fit, which tries many runs from one
// start, measures each step once and allocates once.
BOOL ApproximateRunWithSteps(const CFPoint* q, const double* steps, int m, double tolerance, CCurveSeg& seg,
                             std::vector<double>& u);

} // namespace

double BernsteinB0(double u)
{
    const double s = 1.0 - u;
    return s * s * s;
}

double BernsteinB1(double u)
{
    const double s = 1.0 - u;
    return 3.0 * u * s * s;
}

double BernsteinB2(double u)
{
    return 3.0 * u * u * (1.0 - u);
}

double BernsteinB3(double u)
{
    return u * u * u;
}

void FitCurveToPoints(const CFPoint* points, int n, double tolerance, CArray<CCurveSeg>& segs)
{
    segs.RemoveAll();
    if (n < 2)
        return;
    std::vector<double> steps(static_cast<size_t>(n));
    for (int i = 1; i < n; ++i)
        steps[i] = PointDistance(points[i], points[i - 1]);
    std::vector<double> u;
    int start = 0, lo = 0, hi = n - 1, mid = n - 1;
    for (;;) {
        if (start == n - 1)
            return;
        if (start == n - 2) {
            CCurveSeg line;
            line.kind = CCurveSeg::kLine;
            line.start = points[n - 2];
            line.end = points[n - 1];
            segs.Add(line);
            return;
        }
        CCurveSeg best;
        BOOL bAccepted = FALSE;
        while (hi - lo > 1) {
            CCurveSeg seg;
            if (ApproximateRunWithSteps(points + start, steps.data() + start, mid - start + 1, tolerance, seg, u)) {
                best = seg;
                bAccepted = TRUE;
                lo = mid;
                mid = (mid + hi) / 2;
            } else {
                hi = mid;
                mid = (mid + lo) / 2;
            }
        }
        // A run of two points always passes, so the search accepts one; should it not, the
        // chain still moves on by one line.
        if (!bAccepted || lo <= start) {
            best.kind = CCurveSeg::kLine;
            best.start = points[start];
            best.end = points[start + 1];
            lo = start + 1;
        }
        segs.Add(best);
        start = lo;
        hi = mid = n - 1;
    }
}

BOOL ApproximateRun(const CFPoint* q, int m, double tolerance, CCurveSeg& seg)
{
    ASSERT(m >= 2);
    if (m < 2)
        return FALSE;
    std::vector<double> steps(static_cast<size_t>(m));
    for (int i = 1; i < m; ++i)
        steps[i] = PointDistance(q[i], q[i - 1]);
    std::vector<double> u;
    return ApproximateRunWithSteps(q, steps.data(), m, tolerance, seg, u);
}

namespace {

BOOL ApproximateRunWithSteps(const CFPoint* q, const double* steps, int m, double tolerance, CCurveSeg& seg,
                             std::vector<double>& u)
{
    ASSERT(m >= 2);
    if (m < 2)
        return FALSE;
    const CFPoint P0 = q[0], P3 = q[m - 1];
    BOOL bFlat = TRUE;
    for (int i = 1; i <= m - 2; ++i) {
        if (DistanceToSegment(q[i], P0, P3) > tolerance) {
            bFlat = FALSE;
            break;
        }
    }
    seg.start = P0;
    seg.end = P3;
    if (bFlat) {
        seg.kind = CCurveSeg::kLine;
        return TRUE;
    }

    u.resize(static_cast<size_t>(m));
    u[0] = 0.0;
    for (int i = 1; i < m; ++i)
        u[i] = u[i - 1] + steps[i];
    // Points that all lie on one spot have no chord-length parameters.
    if (!(u[m - 1] > 0.0))
        return FALSE;
    for (int i = 1; i < m; ++i)
        u[i] /= u[m - 1];

    double A11 = 0, A12 = 0, A22 = 0, C01 = 0, C31 = 0, C02 = 0, C32 = 0;
    CFPoint S1, S2;
    for (int i = 1; i <= m - 2; ++i) {
        const double b0 = BernsteinB0(u[i]), b1 = BernsteinB1(u[i]), b2 = BernsteinB2(u[i]), b3 = BernsteinB3(u[i]);
        A11 += b1 * b1;
        A12 += b1 * b2;
        A22 += b2 * b2;
        C01 += b0 * b1;
        C31 += b3 * b1;
        C02 += b0 * b2;
        C32 += b3 * b2;
        S1 += b1 * q[i];
        S2 += b2 * q[i];
    }
    // The two inner control points by least squares with the ends fixed, one coordinate at a
    // time.
    const double cx[6] = {A11, A12, C01 * P0.x + C31 * P3.x - S1.x, A12, A22, C02 * P0.x + C32 * P3.x - S2.x};
    const double cy[6] = {A11, A12, C01 * P0.y + C31 * P3.y - S1.y, A12, A22, C02 * P0.y + C32 * P3.y - S2.y};
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    if (!SolveImplicitLines(cx, X1, X2) || !SolveImplicitLines(cy, Y1, Y2))
        return FALSE;
    seg.kind = CCurveSeg::kBezier;
    seg.ctrl1 = CFPoint(X1, Y1);
    seg.ctrl2 = CFPoint(X2, Y2);
    CBezierCoefs coefs;
    BezierToCoefs(P0, seg.ctrl1, seg.ctrl2, P3, &coefs);
    for (int i = 0; i <= m - 2; ++i)
        if (MaxChordDeviation(coefs, u[i], u[i + 1], q[i], q[i + 1]) > tolerance)
            return FALSE;
    return TRUE;
}

} // namespace

double MaxChordDeviation(CBezierCoefs coefs, double t0, double t1, CFPoint A, CFPoint B)
{
    ASSERT(-1e-9 < t0 && t0 < 1.000000001);
    ASSERT(-1e-9 < t1 && t1 < 1.000000001);
    const double dx = B.x - A.x, dy = B.y - A.y;
    double value = DistanceToSegment(BezierPoint(coefs, t0), A, B);
    TryParam(coefs, t1, A, B, value);
    const auto inside = [&](double t) { return t0 < t && t < t1; };
    // Where the tangent is parallel to the chord the curve is farthest from its line.
    int count = 0;
    double r1 = 0.0, r2 = 0.0;
    SolveQuadratic(3.0 * dy * coefs.ax - 3.0 * dx * coefs.ay, 2.0 * dy * coefs.bx - 2.0 * dx * coefs.by,
                   dy * coefs.cx - dx * coefs.cy, count, r1, r2);
    if (count >= 1 && inside(r1))
        TryParam(coefs, r1, A, B, value);
    if (count >= 2 && inside(r2))
        TryParam(coefs, r2, A, B, value);
    // One more candidate, where the tangent is parallel to the chord mirrored in x.
    SolveQuadratic(3.0 * dy * coefs.ax + 3.0 * dx * coefs.ay, 2.0 * dy * coefs.bx + 2.0 * dx * coefs.by,
                   dy * coefs.cx + dx * coefs.cy, count, r1, r2);
    if (count >= 1 && inside(r1))
        TryParam(coefs, r1, A, B, value);
    return value;
}
