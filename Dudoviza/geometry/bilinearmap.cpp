/*
 * Both maps weight four corner points by two parameters u and v. CQuadMap first scales x and y
 * into fractions of its source rectangle, while CRuledPatch takes u and v directly and places its
 * far corners one unit out along each ray.
 */
#include "Dudoviza/geometry/bilinearmap.h"

#include "platform/core/debug.h"

namespace {

// (1-u)(1-v) A + u(1-v) B + u v C + (1-u) v D
CFPoint Bilinear(const CFPoint& A, const CFPoint& B, const CFPoint& C, const CFPoint& D, double u, double v)
{
    return (1.0 - u) * (1.0 - v) * A + u * (1.0 - v) * B + u * v * C + (1.0 - u) * v * D;
}

} // namespace

CQuadMap::CQuadMap(const CFRect& src, const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    SetMap(src, p0, p1, p2, p3);
}

void CQuadMap::SetMap(const CFRect& src, const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    ASSERT(src.left != src.right && src.top != src.bottom);
    source = src;
    P0 = p0;
    P1 = p1;
    P2 = p2;
    P3 = p3;
}

CFPoint CQuadMap::MapPoint(double x, double y) const
{
    // A source without width (or height) maps that axis onto its first edge rather than
    // dividing by zero.
    const double w = source.right - source.left, h = source.bottom - source.top;
    const double u = w != 0.0 ? (x - source.left) / w : 0.0;
    const double v = h != 0.0 ? (y - source.top) / h : 0.0;
    return Bilinear(P0, P1, P2, P3, u, v);
}

CRuledPatch::CRuledPatch(const CFPoint& pt0, const CFVector& dir0, const CFPoint& pt1, const CFVector& dir1)
{
    SetPatch(pt0, dir0, pt1, dir1);
}

void CRuledPatch::SetPatch(const CFPoint& pt0, const CFVector& dir0, const CFPoint& pt1, const CFVector& dir1)
{
    p0 = pt0;
    d0 = UnitVector(dir0);
    p1 = pt1;
    d1 = UnitVector(dir1);
}

CFPoint CRuledPatch::MapPoint(double u, double v) const
{
    // u runs from the first ray to the second and v is the distance along them, as SetPatch stores
    // unit directions: u = 0, v = 5 gives -4 p0 + 5 (p0 + d0) = p0 + 5 d0.
    return Bilinear(p0, p1, p1 + CFPoint(d1), p0 + CFPoint(d0), u, v);
}
