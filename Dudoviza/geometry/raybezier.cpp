#include "Dudoviza/geometry/raybezier.h"

#include "Dudoviza/geometry/crossings.h"

#include <algorithm>
#include <cmath>

namespace {

// The ray's height keeps off every end and turn by this share of the curve's height: a root
// of y(t) = p.y is then a simple one, clear of the parameter slack at the ends, and the solver
// finds it whatever the bands it sorts roots by.
constexpr double kRayClearShare = 1e-3;
// A curve lower than this has no stretch clear of its ends.
constexpr double kRayClearMinHeight = 1e-6;
// The ray starts this share of the hull's size (plus rounding) left of it: roots a hair
// outside [0, 1] lie to the right of the ray's start as well.
constexpr double kRayClearLeftShare = 1e-5;
constexpr double kRayClearRounding = 1e-9;
// The leading coefficient of y(t) - p.y is at least this share of the largest one: below it
// the solver takes the cubic for a quadratic with bands of its own.
constexpr double kRayCubicShare = 1e-6;

double MaxAbs4(double a, double b, double c, double d)
{
    return std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
}

// BezierX and BezierY as the halving of a stretch calls them at every step, written out here
// so that they are inlined; the same operations in the same order, so the same doubles.
inline double StretchX(const CBezierCoefs& k, double t)
{
    return ((k.ax * t + k.bx) * t + k.cx) * t + k.dx;
}

inline double StretchY(const CBezierCoefs& k, double t)
{
    return ((k.ay * t + k.by) * t + k.cy) * t + k.dy;
}

} // namespace

CRayBezier::CRayBezier(const CBezierCtrlPts& points) : m_Points(points)
{
    BezierToCoefs(points.p0, points.p1, points.p2, points.p3, &m_Coefs);
    const CBezierCoefs& coefs = m_Coefs;
    const double yMin = std::min({points.p0.y, points.p1.y, points.p2.y, points.p3.y});
    const double yMax = std::max({points.p0.y, points.p1.y, points.p2.y, points.p3.y});
    const double xMin = std::min({points.p0.x, points.p1.x, points.p2.x, points.p3.x});
    const double xMax = std::max({points.p0.x, points.p1.x, points.p2.x, points.p3.x});
    if (!(yMax - yMin > kRayClearMinHeight) || !(xMax - xMin < 1e300) || !(yMax - yMin < 1e300))
        return;
    // The turns of y(t): roots of 3 ay t^2 + 2 by t + cy in (0, 1), and the vertex of that
    // parabola, where two turns may lie too close to tell apart.
    double t[5];
    int n = 0;
    t[n++] = 0.0;
    const double a = 3.0 * coefs.ay, b = 2.0 * coefs.by, c = coefs.cy;
    if (a != 0.0) {
        const double vertex = -b / (2.0 * a);
        const double disc = b * b - 4.0 * a * c;
        if (disc > 0.0) {
            const double s = std::sqrt(disc);
            for (const double r : {(-b - s) / (2.0 * a), (-b + s) / (2.0 * a)})
                if (0.0 < r && r < 1.0)
                    t[n++] = r;
        }
        if (0.0 < vertex && vertex < 1.0)
            t[n++] = vertex;
    } else if (b != 0.0 && 0.0 < -c / b && -c / b < 1.0) {
        t[n++] = -c / b;
    }
    std::sort(t + 1, t + n);
    t[n++] = 1.0;
    for (int i = 0; i < n; ++i)
        m_BoundY[i] = BezierY(coefs, t[i]);
    for (int i = 1; i + 1 < n; ++i)
        m_TurnT[i - 1] = t[i];
    m_BoundY[0] = points.p0.y;
    m_BoundY[n - 1] = points.p3.y;
    m_nBounds = static_cast<signed char>(n);
    m_yMargin = kRayClearShare * (yMax - yMin) + kRayClearRounding * std::max({std::fabs(yMin), std::fabs(yMax), 1.0});
    m_xMargin = kRayClearLeftShare * ((xMax - xMin) + (yMax - yMin)) + kRayClearRounding * std::max({std::fabs(xMin), std::fabs(xMax), 1.0});
    m_xClear = xMin - m_xMargin;
    m_xPast = xMax + m_xMargin;
    m_xSpeed = 3.0 * std::max({std::fabs(points.p1.x - points.p0.x), std::fabs(points.p2.x - points.p1.x), std::fabs(points.p3.x - points.p2.x)});
    m_bClearable = true;
    // Beyond the margin every root lies left of the ray's start, or the solver finds none
    // (its slack about the hull's heights is far less than the margin).
    m_yLow = yMin - m_yMargin;
    m_yHigh = yMax + m_yMargin;
    // The leading coefficient passes the solver's test at every height of the hull and a
    // little beyond, where the solver still looks for roots.
    const double lead = std::fabs(coefs.ay), beyond = 2.0 * m_yMargin;
    m_bSummable = lead >= kRayCubicShare * MaxAbs4(coefs.ay, coefs.by, coefs.cy, 0.0)
        && std::max(std::fabs(coefs.dy - (yMin - beyond)), std::fabs(coefs.dy - (yMax + beyond))) * kRayCubicShare <= lead;
}

bool CRayBezier::CountClearRay(const CFPoint& p, int& nSum) const
{
    if (!m_bClearable)
        return false;
    // Every root the solver may report lies left of the ray's start.
    if (p.x > m_xPast) {
        nSum = 0;
        return true;
    }
    for (int i = 0; i < m_nBounds; ++i)
        if (!(std::fabs(p.y - m_BoundY[i]) > m_yMargin))
            return false;
    const double m = MaxAbs4(m_Coefs.ay, m_Coefs.by, m_Coefs.cy, m_Coefs.dy - p.y);
    if (!(std::fabs(m_Coefs.ay) >= kRayCubicShare * m))
        return false;
    // Each stretch between turns is monotone in y and crosses the ray's height at most once.
    const bool bAllRight = p.x < m_xClear;
    int nCount = 0;
    for (int i = 0; i + 1 < m_nBounds; ++i) {
        const double y0 = m_BoundY[i], y1 = m_BoundY[i + 1];
        const int nSign = y0 < p.y && p.y < y1 ? 1 : (y1 < p.y && p.y < y0 ? -1 : 0);
        if (nSign == 0)
            continue;
        const int nRight = bAllRight ? 1 : StretchMeetsRight(p, BoundT(i), BoundT(i + 1));
        if (nRight < 0)
            return false;
        nCount += 2 * nSign * nRight;
    }
    nSum = nCount;
    return true;
}

int CRayBezier::StretchMeetsRight(const CFPoint& p, double t0, double t1) const
{
    // Halves the stretch about the height until x on what is left keeps clear of the ray's
    // start to one side.
    constexpr int kMaxHalvings = 48;
    const bool bRising = StretchY(m_Coefs, t1) > StretchY(m_Coefs, t0);
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double tMiddle = 0.5 * (t0 + t1);
        const double x = StretchX(m_Coefs, tMiddle);
        const double reach = m_xSpeed * 0.5 * (t1 - t0);
        if (x - reach > p.x + m_xMargin)
            return 1;
        if (x + reach < p.x - m_xMargin)
            return 0;
        if ((StretchY(m_Coefs, tMiddle) < p.y) == bRising)
            t0 = tMiddle;
        else
            t1 = tMiddle;
    }
    return -1;
}

int CRayBezier::RayCrossings(const CFPoint& p) const
{
    int nSum = 0;
    if (CountClearRay(p, nSum))
        return nSum;
    return BezierRayCrossings(p, &m_Points);
}
