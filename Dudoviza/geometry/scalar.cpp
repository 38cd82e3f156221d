/*
 * Holds stateless helpers that settle the edge cases of sign, angle, interval and parameter
 * handling in one place. Most results come straight from the arguments; CleanUnitParams and
 * NormalizeEdgeKind instead rewrite what the caller passes in. Polynomials here take their
 * coefficients lowest first, the reverse of the root solvers.
 */
#include "Dudoviza/geometry/scalar.h"

#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

int Sign(double x)
{
    if (x > 0.0)
        return 1;
    if (x < 0.0)
        return -1;
    return 0;
}

double SignedPow(double x, double y)
{
    // The sign is taken out first because std::pow gives NaN for a negative base with a fractional
    // exponent; -8 to the power 1/3 gives -2.
    if (x >= 0.0)
        return std::pow(x, y);
    return -std::pow(-x, y);
}

double SafeAtan2(double y, double x)
{
    // The comparison also catches negative zeros, for which std::atan2 could return pi.
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return std::atan2(y, x);
}

double NormalizeAngle(double a)
{
    // std::fmod keeps the sign of a, so -pi/2 stays negative and needs one turn added to become 3
    // pi/2.
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0)
        r += kTwoPi;
    // A tiny negative remainder rounds up to 2 pi itself, which is angle 0.
    if (r >= kTwoPi)
        r = 0.0;
    return r;
}

BOOL IsBetween(double x, double a, double b)
{
    if (std::fabs(a - b) < 1e-6)
        return FALSE;
    const double lo = a < b ? a : b, hi = a < b ? b : a;
    return lo - 1e-6 < x && x < hi + 1e-6;
}

double MinOfArray(const double* values, int n)
{
    if (n <= 0)
        return 0.0;
    double m = values[0];
    for (int i = 1; i < n; ++i)
        if (values[i] < m)
            m = values[i];
    return m;
}

void CleanUnitParams(int& n, double* t)
{
    for (int i = 0; i < n;) {
        if (-1e-10 < t[i] && t[i] < 0.0)
            t[i] = 0.0;
        else if (1.0 < t[i] && t[i] < 1.0000000001)
            t[i] = 1.0;
        // Written as "not inside" so that a NaN from a degenerate solve is dropped as well.
        if (!(t[i] >= 0.0 && t[i] <= 1.0)) {
            // The last value fills the gap and i stays put, so the moved value is tested next.
            // {0.7, 1.5, 0.2} becomes {0.7, 0.2}; the order is lost, which is why sorting comes
            // after. Equal values are kept.
            t[i] = t[n - 1];
            --n;
            continue;
        }
        ++i;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (t[j] < t[i]) {
                const double s = t[i];
                t[i] = t[j];
                t[j] = s;
            }
}

double EvalPoly1(double x, double c0, double c1)
{
    return c1 * x + c0;
}

double EvalPoly2(double x, double c0, double c1, double c2)
{
    return (c2 * x + c1) * x + c0;
}

double EvalPoly3(double x, double c0, double c1, double c2, double c3)
{
    return ((c3 * x + c2) * x + c1) * x + c0;
}

double EvalPoly4(double x, double c0, double c1, double c2, double c3, double c4)
{
    return (((c4 * x + c3) * x + c2) * x + c1) * x + c0;
}

double EvalPolyN(double x, int n, const double* c)
{
    if (n < 0)
        return 0.0;
    // c must hold n + 1 values, since c[n] is the leading coefficient.
    double v = c[n];
    for (int i = n - 1; i >= 0; --i)
        v = v * x + c[i];
    return v;
}

void NormalizeEdgeKind(int& kind)
{
    ASSERT(kind != CPathEdge::kEnd && kind != CPathEdge::kMove);
    if (kind == CPathEdge::kClosingLine)
        kind = CPathEdge::kLine;
    else if (kind == CPathEdge::kClosingBezier)
        kind = CPathEdge::kBezier;
}
