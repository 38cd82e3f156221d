// A rectangle of four doubles, kept normalized (left <= right, top <= bottom). "top" is the
// smaller y, which the view draws lower on the screen.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/types.h"

class CArchive;

class CFRect {
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    CFRect() = default;
    // Integer corners (device rectangles) convert through this constructor as well.
    CFRect(double l, double t, double r, double b) { SetRect(l, t, r, b); }
    // Copying keeps the corners as they are: the handle rectangles of items are built
    // unnormalized on purpose and must survive being passed around.
    CFRect(const CFRect&) = default;
    // Assignment, unlike copying, normalizes.
    // Inline, as the few below: the crossing searches build and copy boxes by the million.
    CFRect& operator=(const CFRect& r)
    {
        SetRect(r.left, r.top, r.right, r.bottom);
        return *this;
    }

    void SetRect(double l, double t, double r, double b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        NormalizeRect();
    }
    void SetRectPoints(const CFPoint& p1, const CFPoint& p2) { SetRect(p1.x, p1.y, p2.x, p2.y); }
    void NormalizeRect()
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

    void IncludePoint(double x, double y)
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
    // Inline too: a command over a large selection unites and moves a box per item.
    void IncludeRect(const CFRect& r)
    {
        IncludePoint(r.left, r.top);
        IncludePoint(r.right, r.bottom);
    }
    // Negative amounts shrink.
    void InflateRect(double dx, double dy)
    {
        NormalizeRect();
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    CFRect& OffsetRect(double dx, double dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }

    // Edges included.
    BOOL PtInRect(const CFPoint& p) const;
    // TRUE when a corner of either rectangle lies in the other.
    BOOL Intersects(const CFRect& r) const;

    CFPoint TopLeft() const { return CFPoint(left, top); }
    CFPoint BottomRight() const { return CFPoint(right, bottom); }
    CFPoint CenterPoint() const { return CFPoint((left + right) * 0.5, (top + bottom) * 0.5); }
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// Stored as left, top, right, bottom (doubles); loaded as stored.
CArchive& operator<<(CArchive& ar, const CFRect& r);
CArchive& operator>>(CArchive& ar, CFRect& r);

// Touching rectangles overlap, and so do rectangles up to 1e-6 apart.
BOOL RectsOverlap(const CFRect& r1, const CFRect& r2);

// A damaged item's bounds can carry a NaN corner, which no union or comparison takes in.
BOOL HasNaNCorner(const CFRect& rc);
