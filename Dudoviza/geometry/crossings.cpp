#include "Dudoviza/geometry/crossings.h"

#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/roots.h"
#include "Dudoviza/geometry/scalar.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double Dot(const CFPoint& u, const CFPoint& v)
{
    return u.x * v.x + u.y * v.y;
}

} // namespace

void ImplicitLineCircleIntersect(double a, double b, double c, double cx, double cy, double r, int& n, CFPoint& x1, CFPoint& x2)
{
    n = 0;
    // Solve for the coordinate u along which the line is the steeper function w(u), so that
    // the division is by the larger of a and b: u = x when |a| <= |b|, else u = y.
    const bool alongX = std::fabs(a) <= std::fabs(b);
    const double ka = alongX ? a : b, kb = alongX ? b : a;
    const double cu = alongX ? cx : cy, cw = alongX ? cy : cx;
    const double A = ka * ka / (kb * kb) + 1.0;
    const double B = 2.0 * ka * cw / kb + 2.0 * ka * c / (kb * kb) - 2.0 * cu;
    const double C = (c / kb + cw) * (c / kb + cw) + cu * cu - r * r;
    const double D = B * B - 4.0 * A * C;
    const auto point = [&](double u) {
        const double w = -(ka / kb) * u - c / kb;
        return alongX ? CFPoint(u, w) : CFPoint(w, u);
    };
    if (D == 0.0) {
        n = 1;
        x1 = point(-B / (2.0 * A));
    } else if (D > 0.0) {
        n = 2;
        x1 = point((-B + std::sqrt(D)) / (2.0 * A));
        x2 = point((-B - std::sqrt(D)) / (2.0 * A));
    }
}

void LineCircleParams(const CFPoint& p, const CFVector& v, const CFPoint& centre, double r, int& n, double& s1, double& s2)
{
    double a, b, c;
    ImplicitLineFromDirection(p, v, a, b, c);
    CFPoint x1, x2;
    ImplicitLineCircleIntersect(a, b, c, centre.x, centre.y, r, n, x1, x2);
    if (n > 0)
        s1 = ParamOnLine(p, v, x1);
    if (n > 1) {
        s2 = ParamOnLine(p, v, x2);
        if (s1 > s2)
            std::swap(s1, s2);
    }
}

void SegmentCircleParams(const CFPoint& p1, const CFPoint& p2, const CFPoint& centre, double r, int& n, double& t1, double& t2)
{
    const CFPoint d = p2 - p1, e = p1 - centre;
    int count;
    SolveQuadratic(Dot(d, d), 2.0 * Dot(e, d), Dot(e, e) - r * r, count, t1, t2);
    n = 0;
    if (count > 0 && -0.0001 < t1 && t1 < 1.0001)
        n = 1;
    if (count > 1 && -0.0001 < t2 && t2 < 1.0001) {
        if (n == 0)
            t1 = t2;
        ++n;
    }
}

void SegmentCirclePoints(const CFPoint& p1, const CFPoint& p2, const CFPoint& centre, double r, int& n, CFPoint& x1, CFPoint& x2)
{
    double t1 = 0.0, t2 = 0.0;
    SegmentCircleParams(p1, p2, centre, r, n, t1, t2);
    const CFPoint d = p2 - p1;
    x1 = p1 + t1 * d;
    x2 = p1 + t2 * d;
}

void LineEllipseParams(const CFPoint& p, const CFVector& v, const CFPoint& a, const CFPoint& b, double r, int& n, double& t1, double& t2)
{
    n = 0;
    const CFPoint m = 0.5 * (a + b), h = 0.5 * (a - b);
    const double L = std::sqrt(Dot(h, h));
    // An axis without length leaves no ellipse to cross.
    ASSERT(L > 0.0);
    if (!(L > 0.0))
        return;
    // Points X of the ellipse satisfy Q(X - m) = r^2.
    const double k = (1.0 - r * r / (L * L)) / (L * L);
    const double c11 = 1.0 - k * h.x * h.x, c22 = 1.0 - k * h.y * h.y, c12 = -2.0 * k * h.x * h.y;
    const auto Q = [&](double x, double y) { return c11 * x * x + c22 * y * y + c12 * x * y; };
    const CFPoint e = p - m;
    const double qa = Q(v.x, v.y);
    const double qb = 2.0 * c11 * e.x * v.x + 2.0 * c22 * e.y * v.y + c12 * (e.y * v.x + e.x * v.y);
    const double qc = Q(e.x, e.y) - r * r;
    // The solver's own test for "no polynomial at all": every point of the line solves it.
    if (std::max({std::fabs(qa), std::fabs(qb), std::fabs(qc)}) < 1e-9) {
        n = -1;
        return;
    }
    SolveQuadratic(qa, qb, qc, n, t1, t2);
}

void LineBezierRoots(const CFPoint* p, const CFVector* v, const CBezierCoefs* pCoefs, int& n, double roots[3])
{
    const CBezierCoefs& k = *pCoefs;
    // v.y (x(t) - p.x) - v.x (y(t) - p.y) = 0
    SolveCubic(v->y * k.ax - v->x * k.ay, v->y * k.bx - v->x * k.by, v->y * k.cx - v->x * k.cy,
               v->y * k.dx - v->x * k.dy + v->x * p->y - v->y * p->x, n, roots[0], roots[1], roots[2]);
    CleanUnitParams(n, roots);
}

void LineBezierIntersect(const CFPoint& a, const CFPoint& b, const CBezierCtrlPts* pBezier, int& n, double params[3])
{
    CBezierCoefs coefs;
    BezierToCoefs(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, &coefs);
    LineBezierIntersect2(a, b, &coefs, n, params);
}

void LineBezierIntersect2(const CFPoint& a, const CFPoint& b, const CBezierCoefs* pCoefs, int& n, double params[3])
{
    n = 0;
    if (IsSamePoint(a, b)) {
        double t;
        if (BezierParamOfPoint(a, *pCoefs, t)) {
            params[0] = t;
            n = 1;
            return;
        }
    }
    const CFVector v(b - a);
    int count;
    double roots[3];
    LineBezierRoots(&a, &v, pCoefs, count, roots);
    for (int i = 0; i < count; ++i) {
        const double t = roots[i];
        if (IsBetween(BezierX(*pCoefs, t), a.x, b.x) || IsBetween(BezierY(*pCoefs, t), a.y, b.y))
            params[n++] = t;
    }
}

void BezierImplicitLineCross(double a, double b, double c, const CFPoint& P0, const CFPoint& P1, const CFPoint& P2,
                             const CFPoint& P3, int& n, CFPoint points[3])
{
    CBezierCoefs k;
    BezierToCoefs(P0, P1, P2, P3, &k);
    double t[3];
    SolveCubic(a * k.ax + b * k.ay, a * k.bx + b * k.by, a * k.cx + b * k.cy, a * k.dx + b * k.dy + c, n, t[0], t[1], t[2]);
    CleanUnitParams(n, t);
    for (int i = 0; i < n; ++i)
        points[i] = BezierPoint(k, t[i]);
}

namespace {

// Beyond the hull a root in [-1e-6, 1.000001] may reach: |y'| is at most three times the
// hull's height.
constexpr double kRayHullSlack = 4e-6;
constexpr double kRayHullRounding = 1e-12;

constexpr int kRayAtStart = 0;
constexpr int kRayAtEnd = 1;

// A simple root within the parameter slack of an end. Only an end exactly on the ray's line
// counts half, as a line's end does. Otherwise the end lies off the line and the root is a
// whole crossing when it lies inside the curve, none when it lies beyond the end: on a long
// Bezier the slack of 1e-6 spans a visible distance, and a ray passing that close to a node
// would be counted half by this edge and whole by its neighbour.
int EndRootCrossings(double endOffset, double dy, int nEnd)
{
    if (endOffset == 0.0)
        return Sign(dy);
    // The root's offset from the end is -endOffset / dy: inside after the start, before the end.
    const BOOL bInside = nEnd == kRayAtStart ? endOffset * dy < 0.0 : endOffset * dy > 0.0;
    return bInside ? 2 * Sign(dy) : 0;
}

} // namespace

int SegmentRayCrossings(double px, double py, double ax, double ay, double bx, double by)
{
    const double dA = ay - py, dB = by - py;
    if (dA * dB > 0.0)
        return 0;
    if (dA * dB < 0.0) {
        const double x = ax + (bx - ax) * dA / (dA - dB);
        if (x <= px)
            return 0;
        return dA <= 0.0 ? 2 : -2;
    }
    // An end on the ray's line counts half, signed by the direction of the other end, when
    // that end (where the segment meets the ray's line) lies to the right of p. The far end's
    // x says nothing about where the ray is met: judged by it, the two edges at a vertex on
    // the ray could count one half without the other.
    if (std::fabs(dA) > 1e-6 && bx > px)
        return -Sign(dA);
    if (std::fabs(dB) > 1e-6 && ax > px)
        return Sign(dB);
    return 0;
}

SRayHeights BezierRayHeights(const CBezierCtrlPts& bezier)
{
    // The curve never leaves its control hull (by more than the parameter slack below): a ray
    // beside the hull meets nothing. The cubic solver's bands are relative to the largest
    // coefficient, and the distance to the ray is one of them, so a short, nearly flat Bezier
    // far from the ray would otherwise show roots it does not have.
    const double yMin = std::min({bezier.p0.y, bezier.p1.y, bezier.p2.y, bezier.p3.y});
    const double yMax = std::max({bezier.p0.y, bezier.p1.y, bezier.p2.y, bezier.p3.y});
    const double slack = kRayHullSlack * (yMax - yMin) + kRayHullRounding * std::max({std::fabs(yMin), std::fabs(yMax), 1.0});
    return SRayHeights{yMin - slack, yMax + slack};
}

int BezierRayCrossings(const CFPoint& p, const CBezierCtrlPts* pBezier)
{
    const SRayHeights heights = BezierRayHeights(*pBezier);
    if (p.y < heights.yLow || p.y > heights.yHigh)
        return 0;
    CBezierCoefs k;
    BezierToCoefs(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, &k);
    const CCubicRoots roots = SolveCubicWithMultiplicity(k.ay, k.by, k.cy, k.dy - p.y);
    int sum = 0;
    for (const CCubicRoots::Entry& e : roots.entry) {
        const double t = e.root;
        if (e.multiplicity <= 0 || !(-1e-6 <= t && t <= 1.000001))
            continue;
        if (BezierX(k, t) < p.x)
            continue;
        const double dy = (3.0 * k.ay * t + 2.0 * k.by) * t + k.cy;
        const double ddy = 6.0 * k.ay * t + 2.0 * k.by;
        if (1e-6 < t && t < 0.999999) {
            // A simple root crosses, a double root only touches, a triple root crosses
            // in the direction of the leading coefficient.
            if (e.multiplicity == 1)
                sum += 2 * Sign(dy);
            else if (e.multiplicity == 3)
                sum += 2 * Sign(k.ay);
        } else if (std::fabs(t) < 1e-6) {
            if (e.multiplicity == 1)
                sum += EndRootCrossings(pBezier->p0.y - p.y, dy, kRayAtStart);
            else if (e.multiplicity == 2)
                sum += Sign(ddy);
            else
                sum += Sign(k.ay);
        } else if (std::fabs(t - 1.0) < 1e-6) {
            if (e.multiplicity == 1)
                sum += EndRootCrossings(pBezier->p3.y - p.y, dy, kRayAtEnd);
            else if (e.multiplicity == 2)
                sum -= Sign(ddy);
            else
                sum += Sign(k.ay);
        }
    }
    return sum;
}

BOOL EdgesCoincide(CPathEdge e1, CPathEdge e2)
{
    NormalizeEdgeKind(e1.kind);
    NormalizeEdgeKind(e2.kind);
    if (e1.kind == e2.kind) {
        if (!IsSamePoint(e1.p0, e2.p0) || !IsSamePoint(e1.p1, e2.p1))
            return FALSE;
        if (e1.kind == CPathEdge::kBezier)
            return IsSamePoint(e1.p2, e2.p2) && IsSamePoint(e1.p3, e2.p3);
        return TRUE;
    }
    // A line against a Bezier that runs straight along it.
    const CPathEdge& line = e1.kind == CPathEdge::kLine ? e1 : e2;
    const CPathEdge& bezier = e1.kind == CPathEdge::kLine ? e2 : e1;
    if (line.kind != CPathEdge::kLine || bezier.kind != CPathEdge::kBezier)
        return FALSE;
    return IsSamePoint(line.p0, bezier.p0) && IsSamePoint(line.p1, bezier.p3) && IsPointOnSegment(bezier.p0, bezier.p3, bezier.p1)
        && IsPointOnSegment(bezier.p0, bezier.p3, bezier.p2);
}

BOOL IsStraightBezier(const CBezierCtrlPts* pBezier)
{
    const CBezierCtrlPts& b = *pBezier;
    if (!IsSamePoint(b.p0, b.p3))
        return IsCollinear(b.p0, b.p3, b.p1) && IsCollinear(b.p0, b.p3, b.p2);
    return IsCollinear(b.p0, b.p1, b.p2);
}

void StraightBezierExtent(const CFPoint& p0, const CFVector& v, double t1, double t2, double t3, CFPoint& e1, CFPoint& e2)
{
    // With both controls between the ends the curve stays between its ends. The ends are
    // at u = 0 and u = t3; t3 is 1 only when v runs to the end point, so the test is against
    // that span rather than [0, 1].
    const double lo = std::min(0.0, t3), hi = std::max(0.0, t3);
    if (lo <= t1 && t1 <= hi && lo <= t2 && t2 <= hi) {
        e1 = p0;
        e2 = PointAlongVector(p0, v, t3);
        return;
    }
    // Otherwise the extremes of u(s) = 3(1-s)^2 s t1 + 3(1-s) s^2 t2 + s^3 t3.
    double umin = 0.0, umax = t3;
    int count;
    double s[2];
    SolveQuadratic(3.0 * t1 - 3.0 * t2 + t3, 2.0 * t2 - 4.0 * t1, t1, count, s[0], s[1]);
    for (int i = 0; i < count; ++i) {
        if (!(0.0 <= s[i] && s[i] <= 1.0))
            continue;
        const double u = s[i] * (t3 * s[i] * s[i] + 3.0 * (1.0 - s[i]) * (t2 * s[i] + (1.0 - s[i]) * t1));
        umin = std::min(umin, u);
        umax = std::max(umax, u);
    }
    e1 = PointAlongVector(p0, v, umin);
    e2 = PointAlongVector(p0, v, umax);
}

BOOL StraightBezierOverlapsSegment(const CFPoint& a, const CFPoint& b, const CBezierCtrlPts* pBezier, CFPoint& e1, CFPoint& e2)
{
    if (!IsStraightBezier(pBezier))
        return FALSE;
    const CBezierCtrlPts& z = *pBezier;
    // The direction to the control point farthest from the start.
    CFPoint far = z.p3;
    double far2 = PointDistanceSq(z.p0, z.p3);
    for (const CFPoint* q : {&z.p1, &z.p2})
        if (PointDistanceSq(z.p0, *q) > far2) {
            far = *q;
            far2 = PointDistanceSq(z.p0, *q);
        }
    if (far2 == 0.0)
        return FALSE;
    const CFVector v(far - z.p0);
    const bool alongX = std::fabs(v.x) > std::fabs(v.y);
    const auto position = [&](const CFPoint& q) { return alongX ? (q.x - z.p0.x) / v.x : (q.y - z.p0.y) / v.y; };
    StraightBezierExtent(z.p0, v, position(z.p1), position(z.p2), position(z.p3), e1, e2);
    CFPoint x;
    return SegmentIntersect(a, b, e1, e2, x) == kSegmentsOverlap;
}
