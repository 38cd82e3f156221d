// The arrays of a table in movable global memory. Every element of a block is a live object
// from allocation to free (shades own a drawing cache), so blocks are made, grown and freed
// only here: growth copies elements by assignment into a new block, never byte by byte.
// TABLEVIEW locks a table's five arrays for the length of one call and answers the questions
// the table members share (items, groups, sizes) on the locked pointers.
#pragma once

#include "platform/core/globalmem.h"
#include "textengine/include/tableattr.h"

#include <algorithm>
#include <new>

template <class T>
int TableArrayCapacity(HGLOBAL h)
{
    return h ? int(GlobalSize(h) / sizeof(T)) : 0;
}

// A block of n default elements; null when memory runs out.
template <class T>
HGLOBAL NewTableArray(int n)
{
    HGLOBAL h = GlobalAlloc(GHND, size_t(n > 0 ? n : 1) * sizeof(T));
    if (!h)
        return nullptr;
    T* p = static_cast<T*>(GlobalLock(h));
    for (int i = 0; i < TableArrayCapacity<T>(h); ++i)
        new (p + i) T();
    GlobalUnlock(h);
    return h;
}

template <class T>
void DeleteTableArray(HGLOBAL h)
{
    if (!h)
        return;
    if (T* p = static_cast<T*>(GlobalLock(h))) {
        for (int i = 0; i < TableArrayCapacity<T>(h); ++i)
            p[i].~T();
        GlobalUnlock(h);
    }
    GlobalFree(h);
}

// A new block of n elements whose first nKeep are copies of the old block's; the old block is
// freed. Null when memory runs out, the old block untouched.
template <class T>
HGLOBAL GrowTableArray(HGLOBAL hOld, int nKeep, int n)
{
    HGLOBAL h = NewTableArray<T>(n);
    if (!h)
        return nullptr;
    T* p = static_cast<T*>(GlobalLock(h));
    if (const T* q = hOld ? static_cast<const T*>(GlobalLock(hOld)) : nullptr) {
        for (int i = 0; i < nKeep && i < n; ++i)
            p[i] = q[i];
        GlobalUnlock(hOld);
    }
    GlobalUnlock(h);
    DeleteTableArray<T>(hOld);
    return h;
}

// Locks one block for a scope.
template <class T>
class TABLELOCK {
public:
    explicit TABLELOCK(HGLOBAL h) : m_h(h), m_p(h ? static_cast<T*>(GlobalLock(h)) : nullptr) {}
    ~TABLELOCK()
    {
        if (m_p)
            GlobalUnlock(m_h);
    }
    TABLELOCK(const TABLELOCK&) = delete;
    TABLELOCK& operator=(const TABLELOCK&) = delete;
    T* Get() const { return m_p; }

private:
    HGLOBAL m_h;
    T* m_p;
};

class TABLEVIEW {
public:
    explicit TABLEVIEW(const TABLEATTR& t)
        : m_t(t), m_Rows(t.m_hRows), m_Columns(t.m_hColumns), m_Items(t.m_hItems), m_Sizes(t.m_hItemSizes),
          m_Shades(t.m_hItemShades)
    {
    }

    bool IsLocked() const { return m_Rows.Get() && m_Columns.Get() && m_Items.Get() && m_Sizes.Get() && m_Shades.Get(); }
    int Rows() const { return m_t.m_nRows; }
    int Columns() const { return m_t.m_nColumns; }
    TABLEROW& Row(int r) const { return m_Rows.Get()[r]; }
    TABLECOLUMN& Column(int c) const { return m_Columns.Get()[c]; }
    TABLEITEM& Item(int r, int c) const { return m_Items.Get()[r * m_t.m_nColumns + c]; }
    TABLEITEMSIZE& Size(int r, int c) const { return m_Sizes.Get()[r * m_t.m_nColumns + c]; }
    SHADETYPE& Shade(int r, int c) const { return m_Shades.Get()[r * m_t.m_nColumns + c]; }

    bool IsHead(int r, int c) const { return (Item(r, c).dwFlags & ITEM_GROUPHEAD) != 0; }
    // The head of the item's group as (column, row). A head field that points outside the
    // table or at an item after this one makes the item its own head, so no walk leaves the
    // arrays.
    CPoint Head(int r, int c) const
    {
        const TABLEITEM& it = Item(r, c);
        if (it.dwFlags & ITEM_GROUPHEAD)
            return CPoint(c, r);
        const bool inside = it.nGroupRow >= 0 && it.nGroupRow <= r && it.nGroupCol >= 0 && it.nGroupCol <= c;
        return inside ? CPoint(it.nGroupCol, it.nGroupRow) : CPoint(c, r);
    }
    // left column, top row, right column, bottom row, inclusive, within the table.
    CRect Group(int r, int c) const
    {
        const CPoint h = Head(r, c);
        const TABLEITEM& head = Item(h.y, h.x);
        const int nCols = (head.dwFlags & ITEM_GROUPHEAD) ? head.nGroupCol : 1;
        const int nRows = (head.dwFlags & ITEM_GROUPHEAD) ? head.nGroupRow : 1;
        const int right = std::max(std::min(h.x + nCols - 1, Columns() - 1), int(h.x));
        const int bottom = std::max(std::min(h.y + nRows - 1, Rows() - 1), int(h.y));
        return CRect(h.x, h.y, right, bottom);
    }
    int ColumnsWidth(int c0, int c1) const
    {
        int w = 0;
        for (int c = c0; c <= c1; ++c)
            w += Column(c).nWidth;
        return w;
    }
    int RowsHeight(int r0, int r1) const
    {
        int h = 0;
        for (int r = r0; r <= r1; ++r)
            h += Row(r).nNewHeight;
        return h;
    }
    int GroupWidth(const CRect& g) const { return ColumnsWidth(g.left, g.right); }
    int GroupHeight(const CRect& g) const { return RowsHeight(g.top, g.bottom); }
    bool VisibleRowLine(int r, int c) const;
    bool VisibleColumnLine(int r, int c) const;

private:
    const TABLEATTR& m_t;
    TABLELOCK<TABLEROW> m_Rows;
    TABLELOCK<TABLECOLUMN> m_Columns;
    TABLELOCK<TABLEITEM> m_Items;
    TABLELOCK<TABLEITEMSIZE> m_Sizes;
    TABLELOCK<SHADETYPE> m_Shades;
};

inline bool TABLEVIEW::VisibleRowLine(int r, int c) const
{
    const TABLEITEM& it = Item(r, c);
    if (!(it.dwFlags & ITEM_SHOWBOTTOM))
        return false;
    if (it.dwFlags & ITEM_GROUPHEAD)
        return it.nGroupRow < 2;
    return r >= Group(r, c).bottom;
}

inline bool TABLEVIEW::VisibleColumnLine(int r, int c) const
{
    const TABLEITEM& it = Item(r, c);
    if (!(it.dwFlags & ITEM_SHOWRIGHT))
        return false;
    if (it.dwFlags & ITEM_GROUPHEAD)
        return it.nGroupCol < 2;
    return c >= Group(r, c).right;
}
