#include "Dudoviza/geometry/distances.h"

#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/roots.h"
#include "Dudoviza/geometry/scalar.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

double DistanceDot(const CFPoint& u, const CFPoint& v)
{
    return u.x * v.x + u.y * v.y;
}

// Rounding can leave the square of a distance to a point on the line a little below zero.
double SqrtOfSquare(double d2)
{
    ASSERT(d2 > -1e-6);
    return d2 > 0.0 ? std::sqrt(d2) : 0.0;
}

} // namespace

double DistanceToSegment(const CFPoint& p, const CFPoint& a, const CFPoint& b)
{
    if (DistanceDot(b - a, p - a) <= 0.0)
        return PointDistance(p, a);
    const double k = DistanceDot(a - b, p - b);
    if (k <= 0.0)
        return PointDistance(p, b);
    return SqrtOfSquare(PointDistanceSq(p, b) - k * k / PointDistanceSq(a, b));
}

void DistanceToSegmentParam(const CFPoint& p, const CFPoint& a, const CFPoint& b, double& d, double& t)
{
    if (DistanceDot(b - a, p - a) <= 0.0) {
        d = PointDistance(p, a);
        t = 0.0;
        return;
    }
    const double k = DistanceDot(a - b, p - b);
    if (k <= 0.0) {
        d = PointDistance(p, b);
        t = 1.0;
        return;
    }
    const double L = PointDistance(a, b);
    d = SqrtOfSquare(PointDistanceSq(p, b) - (k / L) * (k / L));
    t = 1.0 - k / (L * L);
}

double DistanceToLineDir(const CFPoint& p, const CFPoint& q, const CFVector& v)
{
    const CFVector u = UnitVector(v);
    const CFPoint w = p - q;
    const double along = w.x * u.x + w.y * u.y;
    const double d2 = DistanceDot(w, w) - along * along;
    return d2 > 0.0 ? std::sqrt(d2) : 0.0;
}

void ProjectAlongDirection(const CFPoint& a, const CFPoint& b, const CFVector& v, CFPoint& x)
{
    const CFVector u = UnitVector(v);
    const CFPoint w = a - b;
    x = PointAlongVector(a, u, w.x * u.x + w.y * u.y);
}

double DistanceToArc(const CFPoint& p, const CFPoint& centre, double r, double startAngle, double sweep)
{
    const double a0 = std::fmod(startAngle, 6.283185307179586);
    const double delta = std::atan2(p.y - centre.y, p.x - centre.x) - a0;
    // The angle of p past the start, in the direction of the sweep, brought into [0, 2 pi):
    // atan2 and a start angle taken modulo 2 pi together reach beyond one turn either way.
    const double past = NormalizeAngle(sweep > 0.0 ? delta : -delta);
    const bool outside = past > std::fabs(sweep);
    if (!outside)
        return std::fabs(PointDistance(p, centre) - r);
    const CFPoint start = centre + CFPoint(r * std::cos(a0), r * std::sin(a0));
    const CFPoint end = centre + CFPoint(r * std::cos(a0 + sweep), r * std::sin(a0 + sweep));
    const double ds = PointDistance(p, start), de = PointDistance(p, end);
    return ds < de ? ds : de;
}

UINT PointRectOutcode(CFRect rect, const CFPoint& p)
{
    rect.NormalizeRect();
    UINT code = 0;
    if (p.x <= rect.left)
        code |= 1;
    if (p.x >= rect.right)
        code |= 2;
    if (p.y <= rect.top)
        code |= 4;
    if (p.y >= rect.bottom)
        code |= 8;
    return code;
}

double PointRectDistance(CFRect rect, const CFPoint& p)
{
    rect.NormalizeRect();
    const UINT code = PointRectOutcode(rect, p);
    // Each axis by its bits, the larger of the two at a corner. On a rectangle without width
    // (or height) both bits of that axis are set and the point lies on its line: that axis
    // contributes nothing, and the other axis still counts.
    const double dx = (code & 1) ? rect.left - p.x : (code & 2) ? p.x - rect.right : 0.0;
    const double dy = (code & 4) ? rect.top - p.y : (code & 8) ? p.y - rect.bottom : 0.0;
    return dx > dy ? dx : dy;
}

CFPoint NearestPointInRect(const CFPoint& p, CFRect rect)
{
    rect.NormalizeRect();
    const UINT code = PointRectOutcode(rect, p);
    return CFPoint((code & 1) ? rect.left : (code & 2) ? rect.right : p.x, (code & 4) ? rect.top : (code & 8) ? rect.bottom : p.y);
}

BOOL BezierAxisNearest(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3,
                       double& d, double& t)
{
    CBezierCoefs k;
    BezierToCoefs(P0, P1, P2, P3, &k);
    BOOL found = FALSE;
    d = kNoHitDistance;
    // Vertical probes where the curve passes p's x first, then horizontal ones where it
    // passes p's y; a later probe wins only when strictly nearer.
    for (int axis = 0; axis < 2; ++axis) {
        int count;
        double r[3];
        if (axis == 0)
            SolveCubic(k.ax, k.bx, k.cx, k.dx - p.x, count, r[0], r[1], r[2]);
        else
            SolveCubic(k.ay, k.by, k.cy, k.dy - p.y, count, r[0], r[1], r[2]);
        for (int i = 0; i < count; ++i) {
            if (!(-1e-6 < r[i] && r[i] < 1.000001))
                continue;
            const double probe = axis == 0 ? std::fabs(BezierY(k, r[i]) - p.y) : std::fabs(BezierX(k, r[i]) - p.x);
            if (probe < d) {
                d = probe;
                t = r[i];
                found = TRUE;
            }
        }
    }
    return found;
}

double BezierAxisDistance(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3)
{
    double d, t;
    BezierAxisNearest(p, P0, P1, P2, P3, d, t);
    return d;
}

double CurveAxisDistance(const CFPoint& p, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3)
{
    return BezierAxisDistance(p, P0, P1, P2, P3);
}

namespace {

// One step of the chord-and-tangent refinement shared by the two compass searches: the chord
// qLo-qHi crosses the circle (p, r) at X; the curve parameters where the curve meets the
// circle's tangent at X are returned in roots. FALSE when the chord misses the circle.
BOOL TangentStep(const CFPoint& p, double r, const CBezierCoefs& k, const CFPoint& qLo, const CFPoint& qHi, int& n, double roots[3])
{
    int crossings;
    CFPoint X, X2;
    SegmentCirclePoints(qLo, qHi, p, r, crossings, X, X2);
    if (crossings == 0)
        return FALSE;
    ASSERT(crossings == 1);
    const CFVector tangent(p.y - X.y, X.x - p.x);
    LineBezierRoots(&X, &tangent, &k, n, roots);
    ASSERT(n >= 1);
    return TRUE;
}

} // namespace

BOOL BezierParamAtDistance(const CFPoint& p, double r, const CBezierCtrlPts* pBezier, double t0, double& t)
{
    const CBezierCtrlPts& z = *pBezier;
    if (PointDistance(p, z.p3) < r && PointDistance(p, z.p1) < r && PointDistance(p, z.p2) < r)
        return FALSE;
    CBezierCoefs k;
    BezierToCoefs(z.p0, z.p1, z.p2, z.p3, &k);
    const auto error = [&](double u) { return std::fabs(PointDistance(p, BezierPoint(k, u)) - r); };

    CFPoint qLo = BezierPoint(k, t0);
    if (std::fabs(PointDistance(p, qLo) - r) < 1e-6) {
        t = t0;
        return TRUE;
    }
    ASSERT(PointDistance(p, qLo) < r);

    // Coarse scan for the first sample beyond the compass.
    double tLo = t0, tHi = t0;
    bool bracketed = false;
    for (int i = 1; i <= 32; ++i) {
        const double ti = t0 + (1.0 - t0) * i / 32.0;
        const CFPoint q = BezierPoint(k, ti);
        const double d = PointDistance(p, q);
        if (d == r) {
            t = ti;
            return TRUE;
        }
        if (d > r) {
            tHi = ti;
            bracketed = true;
            break;
        }
        qLo = q;
        tLo = ti;
    }
    if (!bracketed)
        return FALSE;

    for (int i = 0; i < 64; ++i) {
        const double tm = (tHi + tLo) / 2.0;
        const double d = PointDistance(p, BezierPoint(k, tm));
        if (std::fabs(d - r) < 1e-6) {
            t = tm;
            return TRUE;
        }
        if (d > r)
            tHi = tm;
        else
            tLo = tm;
    }

    qLo = BezierPoint(k, tLo);
    CFPoint qHi = BezierPoint(k, tHi);
    if (std::fabs(PointDistance(p, qLo) - r) < 1e-6) {
        t = tLo;
        return TRUE;
    }

    // The best of the bracket's ends and its middle, when the refinement cannot go on.
    const auto bestOfBracket = [&] {
        t = tLo;
        double best = error(tLo);
        if (error(tHi) < best) {
            t = tHi;
            best = error(tHi);
        }
        const double mid = (tLo + tHi) * 0.5;
        if (error(mid) < best)
            t = mid;
    };

    for (int iter = 0; iter < 500; ++iter) {
        int n;
        double roots[3];
        if (!TangentStep(p, r, k, qLo, qHi, n, roots)) {
            bestOfBracket();
            return TRUE;
        }
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (roots[i] > t0)
                roots[kept++] = roots[i];
        // No curve point ahead of t0 on the tangent: the refinement has nowhere to go, and
        // restarting from the curve's start would report a point behind the compass.
        if (kept == 0) {
            bestOfBracket();
            return TRUE;
        }
        t = MinOfArray(roots, kept);
        tHi = t;
        qHi = BezierPoint(k, t);
        if (std::fabs(PointDistanceSq(p, qHi) - r * r) < 1e-6)
            return TRUE;
    }
    return TRUE;
}

void BezierParamOnCircle(const CFPoint& p, double r, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2,
                         const CFPoint& P3, double& t)
{
    CBezierCoefs k;
    BezierToCoefs(P0, P1, P2, P3, &k);
    const CFPoint qLo = P0;
    CFPoint qHi = P3;
    t = 1.0; // the estimate qHi stands for until the first step replaces it
    for (int iter = 0; iter < 500; ++iter) {
        int n;
        double roots[3];
        const BOOL crossed = TangentStep(p, r, k, qLo, qHi, n, roots);
        ASSERT(crossed);
        if (!crossed || n == 0)
            return;
        t = MinOfArray(roots, n);
        qHi = BezierPoint(k, t);
        if (std::fabs(PointDistanceSq(p, qHi) - r * r) < 1e-6)
            return;
    }
}
