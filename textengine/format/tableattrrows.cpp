// Inserting and deleting a table's rows, with the bookkeeping of merged groups: every item
// that is no head keeps pointing at a head whose group covers it. A group that the inserted
// rows cut, or whose head is deleted while some of its rows stay, is split so that each piece
// is a whole group of its own.
#include "textengine/format/tablearrays.h"

#include <algorithm>

namespace {

// The row line of rows inserted beyond the source's own: a plain line.
constexpr BYTE kTrFillLineKind = 1;
constexpr BYTE kTrFillLineWidth = 2;
constexpr WORD kTrFillLinePattern = 1;

// The group of the head at (hr, hc) loses its rows from nFrom on; they become a group headed
// by their first item, whose members point at it.
void TrSplitGroup(const TABLEVIEW& v, int hr, int hc, int nFrom)
{
    const CRect g = v.Group(hr, hc);
    TABLEITEM& head = v.Item(hr, hc);
    TABLEITEM& lower = v.Item(nFrom, hc);
    lower = head;
    lower.nGroupRow = g.bottom - nFrom + 1;
    for (int r = nFrom; r <= g.bottom; ++r)
        for (int c = g.left; c <= g.right; ++c)
            if (r != nFrom || c != hc) {
                v.Item(r, c).nGroupRow = nFrom;
                v.Item(r, c).nGroupCol = hc;
            }
    head.nGroupRow = nFrom - hr;
}

// Makes room for nRows rows, half as many again as the arrays held so that a series of
// insertions copies each row a bounded number of times; false when memory runs out.
bool TrReserve(TABLEATTR* t, int nNeeded)
{
    const int held = TableArrayCapacity<TABLEROW>(t->m_hRows);
    const int nRows = held >= nNeeded ? held : std::max(nNeeded, held + held / 2);
    const int items = nRows * t->m_nColumns;
    const int keepItems = t->m_nRows * t->m_nColumns;
    if (TableArrayCapacity<TABLEROW>(t->m_hRows) < nRows) {
        HGLOBAL h = GrowTableArray<TABLEROW>(t->m_hRows, t->m_nRows, nRows);
        if (!h)
            return false;
        t->m_hRows = h;
    }
    if (TableArrayCapacity<TABLEITEM>(t->m_hItems) < items) {
        HGLOBAL h = GrowTableArray<TABLEITEM>(t->m_hItems, keepItems, items);
        if (!h)
            return false;
        t->m_hItems = h;
    }
    if (TableArrayCapacity<TABLEITEMSIZE>(t->m_hItemSizes) < items) {
        HGLOBAL h = GrowTableArray<TABLEITEMSIZE>(t->m_hItemSizes, keepItems, items);
        if (!h)
            return false;
        t->m_hItemSizes = h;
    }
    if (TableArrayCapacity<SHADETYPE>(t->m_hItemShades) < items) {
        HGLOBAL h = GrowTableArray<SHADETYPE>(t->m_hItemShades, keepItems, items);
        if (!h)
            return false;
        t->m_hItemShades = h;
    }
    return true;
}

// Moves whole rows [nFrom, nEnd) by nBy rows (either way), items, sizes and shades with them.
void TrMoveRows(const TABLEVIEW& v, int nFrom, int nEnd, int nBy)
{
    const int C = v.Columns();
    const auto moveOne = [&](int r) {
        v.Row(r + nBy) = v.Row(r);
        for (int c = 0; c < C; ++c) {
            v.Item(r + nBy, c) = v.Item(r, c);
            v.Size(r + nBy, c) = v.Size(r, c);
            v.Shade(r + nBy, c) = v.Shade(r, c);
        }
    };
    if (nBy > 0) {
        for (int r = nEnd - 1; r >= nFrom; --r)
            moveOne(r);
    } else {
        for (int r = nFrom; r < nEnd; ++r)
            moveOne(r);
    }
}

// The source's items as this table takes them: 1 x 1 groups when the column counts differ,
// else their heads moved to the insertion row.
void TrAdjustSource(const TABLEVIEW& src, int N, int C, int nAt)
{
    const bool sameColumns = src.Columns() == C;
    for (int i = 0; i < N; ++i) {
        TABLEITEM& it = src.Item(i / src.Columns(), i % src.Columns());
        if (!sameColumns) {
            it.dwFlags |= ITEM_GROUPHEAD;
            it.nGroupRow = 1;
            it.nGroupCol = 1;
        } else if (!(it.dwFlags & ITEM_GROUPHEAD)) {
            it.nGroupRow += nAt;
        }
    }
}

} // namespace

int TABLEATTR::InsertRows(TABLEATTR* pSource, int nAt)
{
    if (pSource == this || m_nColumns < 1 || pSource->m_nColumns < 1)
        return 0;
    nAt = std::clamp(nAt, 0, m_nRows);
    const int N = std::min(pSource->m_nColumns * pSource->m_nRows, TABLE_MAXINSERTITEMS);
    const int k = (N + m_nColumns - 1) / m_nColumns;
    if (k < 1)
        return 1;
    if (!TrReserve(this, m_nRows + k))
        return 0;
    const int oldRows = m_nRows;
    if (nAt < m_nHeadRows)
        m_nHeadRows += k;
    m_nRows += k;

    const TABLEVIEW v(*this);
    // Groups the insertion cuts are split at the insertion row.
    if (nAt > 0 && nAt < oldRows) {
        for (int c = 0; c < m_nColumns; ++c) {
            const CRect g = v.Group(nAt, c);
            if (g.top < nAt && c == g.left)
                TrSplitGroup(v, g.top, g.left, nAt);
        }
    }
    TrMoveRows(v, nAt, oldRows, k);
    for (int r = nAt + k; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c)
            if (!v.IsHead(r, c))
                v.Item(r, c).nGroupRow += k;

    const TABLEVIEW src(*pSource);
    TrAdjustSource(src, N, m_nColumns, nAt);
    for (int j = 0; j < k; ++j) {
        TABLEROW& row = v.Row(nAt + j);
        if (j < pSource->m_nRows) {
            row = src.Row(j);
            continue;
        }
        row.nHeight = 0;
        row.Line.m_byKind = kTrFillLineKind;
        row.Line.m_byWidth = kTrFillLineWidth;
        row.Line.m_wPattern = kTrFillLinePattern;
    }
    for (int i = 0; i < k * m_nColumns; ++i) {
        const int r = nAt + i / m_nColumns;
        const int c = i % m_nColumns;
        const int sr = i / pSource->m_nColumns;
        const int sc = i % pSource->m_nColumns;
        v.Item(r, c) = i < N ? src.Item(sr, sc) : TABLEITEM();
        v.Size(r, c) = i < N ? src.Size(sr, sc) : TABLEITEMSIZE();
        v.Shade(r, c) = i < N ? src.Shade(sr, sc) : SHADETYPE();
    }
    return 1;
}

int TABLEATTR::DeleteRows(int nFirst, int nLast)
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nRows - 1);
    const int n = nLast - nFirst + 1;
    // A table keeps at least one row: every other member reads its last row's line.
    if (n < 1 || n >= m_nRows)
        return n < 1 ? 1 : 0;
    if (nFirst < m_nHeadRows)
        m_nHeadRows = nFirst + std::max(m_nHeadRows - nLast - 1, 0);

    const TABLEVIEW v(*this);
    for (int r = 0; r <= nLast; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            if (!v.IsHead(r, c))
                continue;
            const CRect g = v.Group(r, c);
            if (r < nFirst && g.bottom >= nFirst)
                v.Item(r, c).nGroupRow -= std::min(int(g.bottom), nLast) - nFirst + 1;
            else if (r >= nFirst && g.bottom > nLast)
                TrSplitGroup(v, r, c, nLast + 1);
        }
    }
    const LINESTYLE bottomLine = v.Row(m_nRows - 1).Line;
    TrMoveRows(v, nLast + 1, m_nRows, -n);
    m_nRows -= n;
    for (int r = nFirst; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c)
            if (!v.IsHead(r, c) && v.Item(r, c).nGroupRow > nLast)
                v.Item(r, c).nGroupRow -= n;
    if (nFirst == m_nRows)
        v.Row(m_nRows - 1).Line = bottomLine;
    return 1;
}
