/*
 * Cuts a cubic at parameters where its course changes, and orders the parameter lists such cuts
 * need. Each splitter derives one or two quadratics from the polynomial coefficients, picks roots
 * inside the curve and has BezierCtrlPiece cut there, handing out the pieces in rising parameter
 * order so that they join end to end. The two splitters at x extremes append to the caller's array
 * without emptying it; the half-turn splitter fills a plain array and uses *pCount both as its
 * capacity and as its result.
 */
#include "Dudoviza/geometry/bezierpieces.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/roots.h"
#include "Dudoviza/geometry/scalar.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kArcPi = 3.14159265358979323846;

void AppendPiece(const CBezierCtrlPts* pBezier, double t1, double t2, CArray<CBezierCtrlPts>& pieces)
{
    CBezierCtrlPts piece;
    BezierCtrlPiece(pBezier, t1, t2, &piece);
    pieces.Add(piece);
}

void AddInsideRoots(double a, double b, double c, CArray<double>& params)
{
    int count = 0;
    double r[2];
    SolveQuadratic(a, b, c, count, r[0], r[1]);
    // Only roots strictly inside count: a cut at 0 or 1 would make a piece of no length, which
    // BezierSplit's t1 < t2 assertion refuses.
    for (int i = 0; i < count; ++i)
        if (0.0 < r[i] && r[i] < 1.0)
            params.Add(r[i]);
}

// Sorts params and returns TRUE when no two of them are the same; otherwise leaves them as
// they are (which of two like values stays depends on their order).
template <typename Same>
BOOL SortIfDistinct(CArray<double>& params, const Same& same)
{
    const INT_PTR n = params.GetSize();
    if (n < 2)
        return FALSE;
    constexpr INT_PTR kLocal = 64;
    double local[kLocal];
    std::vector<double> large;
    double* sorted = local;
    if (n > kLocal) {
        large.resize(static_cast<size_t>(n));
        sorted = large.data();
    }
    for (INT_PTR i = 0; i < n; ++i) {
        // std::sort needs a consistent order, which NaN breaks; such a list is left to the
        // pairwise walk.
        if (std::isnan(params[i]))
            return FALSE;
        sorted[i] = params[i];
    }
    std::sort(sorted, sorted + n);
    for (INT_PTR i = 1; i < n; ++i)
        if (same(sorted[i - 1], sorted[i]))
            return FALSE;
    std::copy(sorted, sorted + n, params.GetData());
    return TRUE;
}

} // namespace

void SortUniqueParams(CArray<double>& params, double dTolerance)
{
    const auto same = [dTolerance](double a, double b) {
        return dTolerance > 0.0 ? std::fabs(a - b) < dTolerance : a == b;
    };
    // Values of which no two count as one are only ordered: sorted, their neighbours tell it.
    // The walk below compares every pair, and a dense split gives a segment dozens of values.
    if (SortIfDistinct(params, same))
        return;
    INT_PTR n = params.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        for (INT_PTR j = i + 1; j < n;) {
            if (same(params[i], params[j])) {
                // The last value fills the gap and j stays, so that value is compared next. With
                // tolerance 0.1, {0.5, 0.55, 0.2} drops 0.55, moves 0.2 into its place and then
                // swaps to {0.2, 0.5}.
                params[j] = params[--n];
                continue;
            }
            if (params[i] > params[j]) {
                const double t = params[i];
                params[i] = params[j];
                params[j] = t;
            }
            ++j;
        }
    }
    params.SetSize(n);
}

BOOL SplitBezierAtXExtremes(const CBezierCtrlPts* pBezier, CArray<CBezierCtrlPts>& pieces)
{
    CBezierCoefs k;
    BezierToCoefs(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, &k);
    int count = 0;
    double r1 = 0.0, r2 = 0.0;
    SolveQuadratic(3.0 * k.ax, 2.0 * k.bx, k.cx, count, r1, r2);
    // The two-root cases rely on r1 being the smaller root. Roots 0.25 and 0.75 give [0, 0.25],
    // [0.25, 0.75], [0.75, 1]; with 0.25 and 1.5 only the first one cuts.
    if (count == 1 && 0.0 < r1 && r1 < 1.0) {
        AppendPiece(pBezier, 0.0, r1, pieces);
        AppendPiece(pBezier, r1, 1.0, pieces);
    } else if (count == 2 && 0.0 < r1 && r2 < 1.0) {
        AppendPiece(pBezier, 0.0, r1, pieces);
        AppendPiece(pBezier, r1, r2, pieces);
        AppendPiece(pBezier, r2, 1.0, pieces);
    } else if (count == 2 && 0.0 < r1 && r1 < 1.0 && r2 > 1.0) {
        AppendPiece(pBezier, 0.0, r1, pieces);
        AppendPiece(pBezier, r1, 1.0, pieces);
    } else if (count == 2 && r1 < 0.0 && 0.0 < r2 && r2 < 1.0) {
        AppendPiece(pBezier, 0.0, r2, pieces);
        AppendPiece(pBezier, r2, 1.0, pieces);
    } else {
        pieces.Add(*pBezier);
    }
    return TRUE;
}

BOOL SplitBezierAtXExtremesAndInflections(const CBezierCtrlPts* pBezier, CArray<CBezierCtrlPts>& pieces)
{
    CBezierCoefs k;
    BezierToCoefs(pBezier->p0, pBezier->p1, pBezier->p2, pBezier->p3, &k);
    CArray<double> params;
    params.SetSize(0, 4);
    AddInsideRoots(3.0 * k.ax, 2.0 * k.bx, k.cx, params);
    // x' y'' - y' x'' = 0, divided by 2.
    AddInsideRoots(3.0 * (k.bx * k.ay - k.ax * k.by), 3.0 * (k.cx * k.ay - k.ax * k.cy), k.cx * k.by - k.bx * k.cy, params);
    // The two quadratics deliver their roots independently, so these may interleave or coincide.
    // Unsorted, a piece could run backwards; with a duplicate it would have no length.
    SortUniqueParams(params);
    if (params.IsEmpty()) {
        pieces.Add(*pBezier);
        return TRUE;
    }
    double t = 0.0;
    for (INT_PTR i = 0; i < params.GetSize(); ++i) {
        AppendPiece(pBezier, t, params[i], pieces);
        t = params[i];
    }
    AppendPiece(pBezier, t, 1.0, pieces);
    return TRUE;
}

void SplitBezierAtHalfTurn(const CBezierCtrlPts* pBezier, CBezierCtrlPts out[], int* pCount)
{
    ASSERT(*pCount >= 5);
    // At most out[0] and out[1] are written; with less room than that, nothing is.
    if (*pCount < 2) {
        *pCount = 0;
        return;
    }
    const CBezierCtrlPts& b = *pBezier;
    CBezierCoefs k;
    BezierToCoefs(b.p0, b.p1, b.p2, b.p3, &k);
    // The sense in which the curve turns at t = 0.5.
    const double turn = 0.75 * (k.bx * k.ay - k.ax * k.by) + 1.5 * (k.cx * k.ay - k.ax * k.cy) + (k.cx * k.by - k.bx * k.cy);
    const double a1 = std::atan2(b.p1.y - b.p0.y, b.p1.x - b.p0.x);
    const double a2 = std::atan2(b.p3.y - b.p2.y, b.p3.x - b.p2.x);
    // Subtracting in the direction of turning lets one comparison with half a turn serve both
    // senses.
    const double swept = turn > 0.0 ? NormalizeAngle(a2 - a1) : NormalizeAngle(a1 - a2);
    if (swept < kArcPi) {
        out[0] = b;
        *pCount = 1;
        return;
    }
    // Where the tangent is parallel to the start tangent again; t = 0 is always one root.
    const double dx = b.p1.x - b.p0.x, dy = b.p1.y - b.p0.y;
    int count = 0;
    double r1 = 0.0, r2 = 0.0;
    SolveQuadratic(3.0 * k.ax * dy - 3.0 * k.ay * dx, 2.0 * k.bx * dy - 2.0 * k.by * dx, k.cx * dy - k.cy * dx, count, r1, r2);
    const auto inside = [](double t) { return 0.0 < t && t < 1.0; };
    double t = -1.0;
    // With both roots inside, the larger is the cut: the root at 0 holds only up to rounding and
    // can surface as a tiny positive r1.
    if (count >= 1 && inside(r1) && (count == 1 || r2 < 0.0 || r2 > 1.0))
        t = r1;
    else if (count == 2 && inside(r2))
        t = r2;
    if (t < 0.0) {
        *pCount = 0;
        return;
    }
    // The first piece is stored before pBezier is read again, so pBezier must not point at out[0].
    BezierCtrlPiece(pBezier, 0.0, t, &out[0]);
    BezierCtrlPiece(pBezier, t, 1.0, &out[1]);
    *pCount = 2;
}
