/*
 * Keeps four corners and tests a point against their convex hull. The test joins points above the
 * height to points below it instead of following sides, so corner order does not affect it.
 */
#include "Dudoviza/geometry/quad.h"

#include "Dudoviza/geometry/lines.h"

#include <utility>

void CQuad::SetPoints(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    m_pt[0] = p0;
    m_pt[1] = p1;
    m_pt[2] = p2;
    m_pt[3] = p3;
}

void CQuad::Untangle()
{
    CFPoint x;
    // Corners (0,0), (2,2), (2,0), (0,2) cross at (1,1); the exchange gives the square (0,0),
    // (2,0), (2,2), (0,2).
    if (SegmentIntersect(m_pt[0], m_pt[1], m_pt[2], m_pt[3], x) == kSegmentsCross)
        std::swap(m_pt[1], m_pt[2]);
}

BOOL CQuad::PtInQuad(double x, double y) const
{
    return PtInConvexPoints(x, y, m_pt, 4);
}

BOOL PtInConvexPoints(double x, double y, const CFPoint* pPoints, int n)
{
    if (n <= 0)
        return FALSE;
    // Both flags carry over into the pair loop, so a point on the line can pair with a crossing on
    // the other side.
    BOOL bLeft = FALSE, bRight = FALSE;
    for (int i = 0; i < n; ++i) {
        const CFPoint& p = pPoints[i];
        if (p.y != y)
            continue;
        if (p.x == x)
            return TRUE;
        if (p.x < x)
            bLeft = TRUE;
        else
            bRight = TRUE;
    }
    if (bLeft && bRight)
        return TRUE;
    // Every join of a point above the line y to a point below it crosses the line once.
    for (int u = 0; u < n; ++u) {
        const CFPoint& U = pPoints[u];
        if (!(U.y > y))
            continue;
        for (int l = 0; l < n; ++l) {
            const CFPoint& L = pPoints[l];
            if (!(L.y < y))
                continue;
            // U is strictly above y and L strictly below, so the divisor is positive: L (0,0), U
            // (4,4), y = 1 give xc = 1.
            const double xc = L.x + (U.x - L.x) * (y - L.y) / (U.y - L.y);
            if (xc == x)
                return TRUE;
            if (x <= xc)
                bRight = TRUE;
            else
                bLeft = TRUE;
            if (bLeft && bRight)
                return TRUE;
        }
    }
    return FALSE;
}
