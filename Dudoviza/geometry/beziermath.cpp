/*
 * Control points become one cubic polynomial per coordinate, and nearly all the work is done on
 * those coefficients: extremes are zeros of the first derivative, and the parameter of a point is
 * a root of x(t) - p.x. Cutting out a piece goes the same way: BezierCtrlPiece, BezierPiece and
 * BezierSplit hand down to BezierPieceFromCoefs, which shifts and scales the parameter and turns
 * the result back into control points. The bounding functions share CoordExtent and differ in
 * where they take the ends from and which coordinates they search.
 */
#include "Dudoviza/geometry/beziermath.h"

#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool IsCurveParam(double t)
{
    return -1e-6 <= t && t <= 1.000001;
}

void AssertPieceParams(double t1, double t2)
{
    ASSERT(IsCurveParam(t1));
    ASSERT(IsCurveParam(t2));
    // Strictly less: equal parameters would make h zero in BezierPieceFromCoefs and collapse the
    // piece to a single point.
    ASSERT(t1 < t2);
}

// The reparameterisation of one coordinate's cubic onto [t1, t1 + h].
void PieceCoefs(double a, double b, double c, double d, double t1, double h, double& a2, double& b2, double& c2, double& d2)
{
    // Substitutes t = t1 + h s and collects the powers of s, so s from 0 to 1 covers the piece.
    // For a = 1, b = c = d = 0 and t1 = h = 0.5 this gives 0.125, 0.375, 0.375, 0.125, whose sum 1
    // is the cubic's value at t = 1.
    a2 = a * h * h * h;
    b2 = (3.0 * a * t1 + b) * h * h;
    c2 = ((2.0 * b + 3.0 * a * t1) * t1 + c) * h;
    d2 = ((a * t1 + b) * t1 + c) * t1 + d;
}

} // namespace

void BezierToCoefs(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, CBezierCoefs* pCoefs)
{
    CBezierCoefs k;
    k.ax = -P0.x + 3.0 * P1.x - 3.0 * P2.x + P3.x;
    k.bx = 3.0 * P0.x - 6.0 * P1.x + 3.0 * P2.x;
    k.cx = 3.0 * P1.x - 3.0 * P0.x;
    k.dx = P0.x;
    k.ay = -P0.y + 3.0 * P1.y - 3.0 * P2.y + P3.y;
    k.by = 3.0 * P0.y - 6.0 * P1.y + 3.0 * P2.y;
    k.cy = 3.0 * P1.y - 3.0 * P0.y;
    k.dy = P0.y;
    *pCoefs = k;
}

void BezierToPolyCoefs(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, CBezierCoefs* pCoefs)
{
    BezierToCoefs(P0, P1, P2, P3, pCoefs);
}

void CoefsToControlPoints(const CBezierCoefs& coefs, CFPoint& P0, CFPoint& P1, CFPoint& P2, CFPoint& P3)
{
    const CBezierCoefs k = coefs; // the outputs may overlap the caller's coefficients
    P0 = CFPoint(k.dx, k.dy);
    P1 = CFPoint(k.dx + k.cx / 3.0, k.dy + k.cy / 3.0);
    P2 = CFPoint(k.dx + 2.0 * k.cx / 3.0 + k.bx / 3.0, k.dy + 2.0 * k.cy / 3.0 + k.by / 3.0);
    P3 = CFPoint(k.ax + k.bx + k.cx + k.dx, k.ay + k.by + k.cy + k.dy);
}

void CoefsToCtrlPts(const CBezierCoefs& coefs, CBezierCtrlPts* pCtrl)
{
    CBezierCtrlPts q;
    CoefsToControlPoints(coefs, q.p0, q.p1, q.p2, q.p3);
    *pCtrl = q;
}

double BezierX(const CBezierCoefs& coefs, double t)
{
    ASSERT(IsCurveParam(t));
    return ((coefs.ax * t + coefs.bx) * t + coefs.cx) * t + coefs.dx;
}

double BezierY(const CBezierCoefs& coefs, double t)
{
    ASSERT(IsCurveParam(t));
    return ((coefs.ay * t + coefs.by) * t + coefs.cy) * t + coefs.dy;
}

CFPoint BezierPoint(const CBezierCoefs& coefs, double t)
{
    ASSERT(IsCurveParam(t));
    return CFPoint(((coefs.ax * t + coefs.bx) * t + coefs.cx) * t + coefs.dx,
                   ((coefs.ay * t + coefs.by) * t + coefs.cy) * t + coefs.dy);
}

CFVector BezierTangent(const CBezierCoefs& coefs, double t)
{
    return CFVector((2.0 * coefs.bx + 3.0 * coefs.ax * t) * t + coefs.cx,
                    (2.0 * coefs.by + 3.0 * coefs.ay * t) * t + coefs.cy);
}

CFVector BezierStartTangent(const CFPoint* P0, const CFPoint* P1, const CFPoint* P2, const CFPoint* P3)
{
    // Controls that coincide with P0 give no direction, so the next one apart from it decides.
    // When all four coincide the last difference is returned as it is, and the result can be zero.
    if (!IsSamePoint(*P1, *P0))
        return CFVector(*P1 - *P0);
    if (!IsSamePoint(*P2, *P0))
        return CFVector(*P2 - *P0);
    return CFVector(*P3 - *P0);
}

CFVector BezierUnitNormal(const CBezierCoefs& coefs, double t)
{
    CFVector v = BezierTangent(coefs, t);
    if (v.x == 0.0 && v.y == 0.0) // a cusp or coinciding controls: the second derivative's direction
        v.SetVector(2.0 * coefs.bx + 3.0 * coefs.ax * t, 2.0 * coefs.by + 3.0 * coefs.ay * t);
    if (v.x == 0.0 && v.y == 0.0)
        v.SetVector(coefs.ax, coefs.ay);
    v.Normalize();
    return Perpendicular(v);
}

double BezierCurvature(const CBezierCoefs* pCoefs, double t)
{
    const CBezierCoefs& k = *pCoefs;
    const double x1 = (2.0 * k.bx + 3.0 * k.ax * t) * t + k.cx;
    const double y1 = (2.0 * k.by + 3.0 * k.ay * t) * t + k.cy;
    const double x2 = 6.0 * k.ax * t + 2.0 * k.bx;
    const double y2 = 6.0 * k.ay * t + 2.0 * k.by;
    // The cross product of the first and second derivatives over the cubed speed, positive where
    // the curve turns from +x towards +y. For x = t, y = t^2 at t = 0 it is (1 * 2 - 0 * 0) / 1 =
    // 2, a circle of radius 0.5.
    return (x1 * y2 - x2 * y1) / std::pow(x1 * x1 + y1 * y1, 1.5);
}

double BezierArcLength(const CBezierCoefs* pCoefs, BYTE n)
{
    double length = 0.0;
    CFPoint prev = BezierPoint(*pCoefs, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i + 1) / n;
        const CFPoint q = BezierPoint(*pCoefs, t);
        const CFPoint d = q - prev;
        const double chord = std::sqrt(d.x * d.x + d.y * d.y);
        prev = q;
        // Where the derivative vanishes the curvature is NaN, which fails k > 0.001, so the step
        // counts its plain chord. Otherwise a chord of 1 at k = 1 gives 2 * asin(0.5) = 1.047; the
        // diameter test keeps asin's argument below 1.
        const double k = std::fabs(BezierCurvature(pCoefs, t));
        // The step is taken as the arc of the osculating circle at its end over its chord; a
        // chord as long as that circle's diameter counts half the circle.
        if (k > 0.001)
            length += chord >= 2.0 / k ? kPi / k : 2.0 * std::asin(chord * k / 2.0) / k;
        else
            length += chord;
    }
    return length;
}

void BezierPieceFromCoefs(const CBezierCoefs& coefs, double t1, double t2, CFPoint& Q0, CFPoint& Q1, CFPoint& Q2, CFPoint& Q3)
{
    const double h = t2 - t1;
    CBezierCoefs piece;
    PieceCoefs(coefs.ax, coefs.bx, coefs.cx, coefs.dx, t1, h, piece.ax, piece.bx, piece.cx, piece.dx);
    PieceCoefs(coefs.ay, coefs.by, coefs.cy, coefs.dy, t1, h, piece.ay, piece.by, piece.cy, piece.dy);
    CoefsToControlPoints(piece, Q0, Q1, Q2, Q3);
}

void BezierSplit(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double t1, double t2,
                 CFPoint& Q0, CFPoint& Q1, CFPoint& Q2, CFPoint& Q3)
{
    CBezierCoefs coefs;
    BezierToCoefs(P0, P1, P2, P3, &coefs);
    AssertPieceParams(t1, t2);
    BezierPieceFromCoefs(coefs, t1, t2, Q0, Q1, Q2, Q3);
}

void BezierPiece(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3, double t1, double t2,
                 CBezierCtrlPts* pPiece)
{
    // Filled completely before it is stored, so pPiece may point at the very control points the
    // references read.
    CBezierCtrlPts q;
    BezierSplit(P0, P1, P2, P3, t1, t2, q.p0, q.p1, q.p2, q.p3);
    *pPiece = q;
}

void BezierCtrlPiece(const CBezierCtrlPts* pBezier, double t1, double t2, CBezierCtrlPts* pPiece)
{
    BezierPiece(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, t1, t2, pPiece);
}

namespace {

// One coordinate's extent: its ends, widened by its values at the zeros of its derivative,
// which are searched only where bSearch asks for it.
void CoordExtent(double a, double b, double c, double d, double e0, double e1, bool bSearch, double& lo, double& hi)
{
    lo = e0 < e1 ? e0 : e1;
    hi = e0 < e1 ? e1 : e0;
    if (!bSearch)
        return;
    int count;
    double r[2];
    // Controls 0, 1, 0, 0 have the coefficients 3, -6, 3, 0 and derivative zeros at 1/3 and 1. The
    // zero at 1 is an end, already in the extent, and is skipped; 1/3 gives the value 4/9, so the
    // extent grows from [0, 0] to [0, 4/9].
    SolveQuadratic(3.0 * a, 2.0 * b, c, count, r[0], r[1]);
    for (int i = 0; i < count; ++i) {
        if (!(0.0 < r[i] && r[i] < 1.0))
            continue;
        const double v = ((a * r[i] + b) * r[i] + c) * r[i] + d;
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
}

// Whether a coordinate's controls lie beyond the range of its ends: only then can the curve
// reach beyond its ends in it (the curve lies in its controls' hull).
bool ControlsLeaveEnds(double p0, double p1, double p2, double p3)
{
    const double lo = p0 < p3 ? p0 : p3, hi = p0 < p3 ? p3 : p0;
    // Inclusive on both sides: controls level with an end still keep the curve between its ends.
    // Controls 0, 1, 2, 3 need no search, 0, 4, 2, 3 do. Because the whole test is negated, a NaN
    // control also asks for the search.
    return !(lo <= p1 && p1 <= hi && lo <= p2 && p2 <= hi);
}

// The box of the curve from its ends P0 and P1, searched for extremes in the coordinates asked.
CFRect CoefsBoundRect(const CBezierCoefs& k, const CFPoint& P0, const CFPoint& P1, bool bSearchX, bool bSearchY)
{
    double minX, maxX, minY, maxY;
    CoordExtent(k.ax, k.bx, k.cx, k.dx, P0.x, P1.x, bSearchX, minX, maxX);
    CoordExtent(k.ay, k.by, k.cy, k.dy, P0.y, P1.y, bSearchY, minY, maxY);
    return CFRect(minX, minY, maxX, maxY);
}

} // namespace

CFRect BezierCoefsBoundRect(const CBezierCoefs* pCoefs)
{
    const CBezierCoefs& k = *pCoefs;
    return CoefsBoundRect(k, BezierPoint(k, 0.0), BezierPoint(k, 1.0), true, true);
}

CFRect BezierCtrlBoundRect(const CBezierCtrlPts& bezier, const CBezierCoefs& coefs)
{
    const CBezierCtrlPts& b = bezier;
    return CoefsBoundRect(coefs, b.p0, b.p3, ControlsLeaveEnds(b.p0.x, b.p1.x, b.p2.x, b.p3.x),
                          ControlsLeaveEnds(b.p0.y, b.p1.y, b.p2.y, b.p3.y));
}

CFRect BezierBoundingRect(const CFPoint& P0, const CFPoint& P1, const CFPoint& P2, const CFPoint& P3)
{
    CBezierCoefs coefs;
    BezierToCoefs(P0, P1, P2, P3, &coefs);
    return BezierCoefsBoundRect(&coefs);
}

CFPoint BezierLeftmostPoint(const CBezierCtrlPts* pBezier, double& t)
{
    CBezierCoefs coefs;
    BezierToCoefs(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, &coefs);
    CFPoint best;
    double bestT;
    if (pBezier->p3.x <= pBezier->p0.x) {
        best = pBezier->p3;
        bestT = 1.0;
    } else {
        best = pBezier->p0;
        bestT = 0.0;
    }
    int count;
    double r[2];
    SolveQuadratic(3.0 * coefs.ax, 2.0 * coefs.bx, coefs.cx, count, r[0], r[1]);
    for (int i = 0; i < count; ++i) {
        if (!(0.0 < r[i] && r[i] < 1.0))
            continue;
        const CFPoint q = BezierPoint(coefs, r[i]);
        // An interior extreme replaces the best so far only when it lies further left, or equally
        // far left with a smaller y. Point and parameter change together, so t stays the parameter
        // of the returned point.
        if (q.x < best.x || (q.x == best.x && q.y < best.y)) {
            best = q;
            bestT = r[i];
        }
    }
    t = bestT;
    return best;
}

BOOL BezierParamOfPoint(const CFPoint& p, const CBezierCoefs& coefs, double& t)
{
    int count;
    double r[3];
    // Moving p.x into the constant term makes the roots the parameters where the curve has p's x;
    // the y test below then finds one that passes through p.
    SolveCubic(coefs.ax, coefs.bx, coefs.cx, coefs.dx - p.x, count, r[0], r[1], r[2]);
    for (int i = 0; i < count; ++i) {
        // No slack here, unlike in the evaluators: a root at -1e-9 is passed over. When nothing
        // matches, t keeps the caller's value.
        if (r[i] < 0.0 || r[i] > 1.0)
            continue;
        if (std::fabs(p.y - BezierY(coefs, r[i])) < 1e-6) {
            t = r[i];
            return TRUE;
        }
    }
    return FALSE;
}
