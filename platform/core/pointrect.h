// POINT, SIZE and RECT and their class-library wrappers CPoint, CSize and CRect, with GDI's
// rules: a rectangle holds [left, right) x [top, bottom), is empty when it has no area, and
// is not normalized unless asked.
#pragma once

#include "platform/core/intclamp.h"
#include "platform/core/types.h"

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

namespace platform {

// The edges moved outward by their own margins (a negative margin moves an edge inward), held
// in int's range: an edge at an end of the range (a rectangle about an item far beyond the
// page, or at no finite place) stays there instead of overflowing. Margins are taken in 64
// bits, so that a shift's negation cannot overflow either.
inline void MoveRectEdges(RECT& r, long long l, long long t, long long rt, long long b)
{
    r.left = ClampToInt(r.left - l);
    r.top = ClampToInt(r.top - t);
    r.right = ClampToInt(r.right + rt);
    r.bottom = ClampToInt(r.bottom + b);
}

} // namespace platform

class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT p) : POINT(p) {}
    explicit CPoint(SIZE s) { x = s.cx; y = s.cy; }
    // MAKELONG packing of a message's point: low word x, high word y, both signed.
    explicit CPoint(DWORD dw) { x = static_cast<SHORT>(LOWORD(dw)); y = static_cast<SHORT>(HIWORD(dw)); }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { x += p.x; y += p.y; }
    void Offset(SIZE s) { x += s.cx; y += s.cy; }
    void SetPoint(int X, int Y) { x = X; y = Y; }

    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
    CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(POINT p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    inline CSize operator-(POINT p) const;
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE s) : SIZE(s) {}
    explicit CSize(POINT p) { cx = p.x; cy = p.y; }

    void SetSize(int CX, int CY) { cx = CX; cy = CY; }
    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const SIZE& s) const { return !(*this == s); }
    CSize& operator+=(SIZE s) { cx += s.cx; cy += s.cy; return *this; }
    CSize& operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; return *this; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) : RECT(r) {}
    CRect(LPCRECT r) : RECT(*r) {}
    CRect(POINT topLeft, SIZE size) { left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (right <= left or bottom <= top). Null: all four zero.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(LPCRECT r) { *static_cast<RECT*>(this) = *r; }
    BOOL EqualRect(LPCRECT r) const { return left == r->left && top == r->top && right == r->right && bottom == r->bottom; }

    // Held in int's range (platform::MoveRectEdges); a shift moves both edges of an axis.
    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) { platform::MoveRectEdges(*this, l, t, r, b); }
    void DeflateRect(int x, int y) { platform::MoveRectEdges(*this, -(long long)x, -(long long)y, -(long long)x, -(long long)y); }
    void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
    void OffsetRect(int x, int y) { platform::MoveRectEdges(*this, -(long long)x, -(long long)y, x, y); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void NormalizeRect();

    // GDI's IntersectRect and UnionRect: an empty operand is ignored by the union; an empty
    // intersection leaves all four zero and returns FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b);
    BOOL UnionRect(LPCRECT a, LPCRECT b);

    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    CRect& operator&=(const RECT& r) { IntersectRect(this, &r); return *this; }
    CRect& operator|=(const RECT& r) { UnionRect(this, &r); return *this; }
    CRect operator&(const RECT& r) const { CRect o; o.IntersectRect(this, &r); return o; }
    CRect operator|(const RECT& r) const { CRect o; o.UnionRect(this, &r); return o; }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect operator+(POINT p) const { CRect o(*this); o.OffsetRect(p); return o; }
    CRect operator-(POINT p) const { CRect o(*this); o.OffsetRect(-p.x, -p.y); return o; }
};

// The Win32 free functions of the same rules.
BOOL SetRect(LPRECT r, int l, int t, int rt, int b);
BOOL SetRectEmpty(LPRECT r);
BOOL IsRectEmpty(LPCRECT r);
BOOL PtInRect(LPCRECT r, POINT p);
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL OffsetRect(LPRECT r, int dx, int dy);
BOOL InflateRect(LPRECT r, int dx, int dy);
BOOL EqualRect(LPCRECT a, LPCRECT b);
