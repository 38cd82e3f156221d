// A quadrilateral of four corners, and the point test against the convex hull of points.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

class CQuad {
public:
    CFPoint m_pt[4];

    CQuad() = default;
    CQuad(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3) { SetPoints(p0, p1, p2, p3); }
    void SetPoints(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
    // A bow tie (sides 0-1 and 2-3 crossing) becomes a plain quadrilateral: corners 1 and 2
    // are exchanged.
    void Untangle();
    BOOL PtInQuad(double x, double y) const;
};

// TRUE when (x, y) lies between points on its left and on its right along its horizontal
// line, judged from the points on that line and the crossings of the line with the joins of
// every point above it to every point below it: inside the convex hull, edges included.
BOOL PtInConvexPoints(double x, double y, const CFPoint* pPoints, int n);
