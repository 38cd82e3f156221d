/*
 * Does half-open rectangle arithmetic for both the free functions and CRect, whose intersection
 * and union forward here. Intersection and union use IsRectEmpty to sort out empty cases, while
 * shifts and inflations go through the clamping platform::MoveRectEdges.
 */
#include "platform/core/pointrect.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// The :: is needed: unqualified, the name finds this two-argument member.
BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

BOOL SetRect(LPRECT r, int l, int t, int rt, int b)
{
    *r = RECT{l, t, rt, b};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT r)
{
    *r = RECT{};
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT r) { return r->right <= r->left || r->bottom <= r->top; }

BOOL PtInRect(LPCRECT r, POINT p) { return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    // Built apart from dst, which may be a or b, as in operator&=. Spans [0, 10) and [10, 20) give
    // left 10, right 10: empty.
    const RECT o{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&o)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = o;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    const bool ea = IsRectEmpty(a);
    const bool eb = IsRectEmpty(b);
    if (ea && eb) {
        *dst = RECT{};
        return FALSE;
    }
    if (ea) {
        *dst = *b;
        return TRUE;
    }
    if (eb) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    // The left margin is subtracted, so dx 5 passes -5 and left grows by 5.
    platform::MoveRectEdges(*r, -static_cast<long long>(dx), -static_cast<long long>(dy), dx, dy);
    return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy)
{
    // Deflating too far inverts: [0, 4) with dx -3 becomes left 3, right 1, which counts as empty.
    platform::MoveRectEdges(*r, dx, dy, dx, dy);
    return TRUE;
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
