#include "Dudoviza/geometry/frect.h"

#include "platform/core/archive.h"

CFRect& CFRect::operator=(const CFRect& r)
{
    SetRect(r.left, r.top, r.right, r.bottom);
    return *this;
}

void CFRect::SetRect(double l, double t, double r, double b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
    NormalizeRect();
}

void CFRect::NormalizeRect()
{
    if (right < left) {
        const double x = left;
        left = right;
        right = x;
    }
    if (bottom < top) {
        const double y = top;
        top = bottom;
        bottom = y;
    }
}

void CFRect::IncludePoint(double x, double y)
{
    NormalizeRect();
    if (x < left)
        left = x;
    if (x > right)
        right = x;
    if (y < top)
        top = y;
    if (y > bottom)
        bottom = y;
}

void CFRect::IncludeRect(const CFRect& r)
{
    IncludePoint(r.left, r.top);
    IncludePoint(r.right, r.bottom);
}

void CFRect::InflateRect(double dx, double dy)
{
    NormalizeRect();
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

CFRect& CFRect::OffsetRect(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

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
    return r2.left <= r1.right + 1e-6 && r1.left - 1e-6 <= r2.right && r2.top <= r1.bottom + 1e-6
        && r1.top - 1e-6 <= r2.bottom;
}

CArchive& operator<<(CArchive& ar, const CFRect& r)
{
    return ar << r.left << r.top << r.right << r.bottom;
}

CArchive& operator>>(CArchive& ar, CFRect& r)
{
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}
