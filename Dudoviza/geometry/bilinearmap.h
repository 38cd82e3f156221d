// Bilinear maps: CQuadMap carries a rectangle onto a quadrilateral (the strip mapping bends
// line work along a path with it); CRuledPatch spans the patch between two rays.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/fvector.h"

class CQuadMap {
public:
    CFRect source;
    // Images of the source's (left, top), (right, top), (right, bottom), (left, bottom).
    CFPoint P0, P1, P2, P3;

    CQuadMap() = default;
    CQuadMap(const CFRect& src, const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
    // The source must have a width and a height.
    void SetMap(const CFRect& src, const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3);
    // Points outside the source extrapolate the same map (u and v are not clamped).
    CFPoint MapPoint(double x, double y) const;
};

class CRuledPatch {
public:
    CFPoint p0;
    CFVector d0{0.0, 1.0};
    CFPoint p1{1.0, 0.0};
    CFVector d1{0.0, 1.0};

    // The unit square.
    CRuledPatch() = default;
    // The directions are stored normalized.
    CRuledPatch(const CFPoint& pt0, const CFVector& dir0, const CFPoint& pt1, const CFVector& dir1);
    void SetPatch(const CFPoint& pt0, const CFVector& dir0, const CFPoint& pt1, const CFVector& dir1);
    CFPoint MapPoint(double u, double v) const;
};
