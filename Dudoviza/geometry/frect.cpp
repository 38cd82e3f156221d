/*
 * Tests rectangles for containment and overlap and stores their corners. The tests expect ordered
 * corners: with left above right, PtInRect finds no point inside.
 */
#include "Dudoviza/geometry/frect.h"

#include "platform/core/archive.h"

#include <cmath>

BOOL CFRect::PtInRect(const CFPoint& p) const
{
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

BOOL CFRect::Intersects(const CFRect& r) const
{
    return PtInRect(r.TopLeft()) || PtInRect(CFPoint(r.right, r.top)) || PtInRect(r.BottomRight())
        || PtInRect(CFPoint(r.left, r.bottom)) || r.PtInRect(TopLeft()) || r.PtInRect(CFPoint(right, top))
        || r.PtInRect(BottomRight()) || r.PtInRect(CFPoint(left, bottom));
}

BOOL RectsOverlap(const CFRect& r1, const CFRect& r2)
{
    // Compares the extents on each axis: a right edge at 10 still meets a left edge at 10.0000005,
    // but not one at 10.000002.
    return r2.left <= r1.right + 1e-6 && r1.left - 1e-6 <= r2.right && r2.top <= r1.bottom + 1e-6
        && r1.top - 1e-6 <= r2.bottom;
}

CArchive& operator<<(CArchive& ar, const CFRect& r)
{
    return ar << r.left << r.top << r.right << r.bottom;
}

CArchive& operator>>(CArchive& ar, CFRect& r)
{
    // Fills the fields directly, without the normalizing of SetRect.
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}

BOOL HasNaNCorner(const CFRect& rc)
{
    return std::isnan(rc.left) || std::isnan(rc.top) || std::isnan(rc.right) || std::isnan(rc.bottom);
}
