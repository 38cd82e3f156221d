// Tables for the table tests: a description as a host writes it, a table built from it that
// frees itself, merging items into groups, and the group invariant every edit must keep.
#pragma once

#include "textengine/format/tablearrays.h"
#include "textengine/include/tableattr.h"

#include <cstring>
#include <string>
#include <vector>

struct TABLEDESC {
    DWORD dwFlags = 0;
    int nHeadRows = 0;
    int nWidth = 3000;
    int nRowHeight = 100;
    int nFactor1 = 1;
    int nFactor2 = 4;
    int nColumns = 3;
    LINESTYLE Frame;
    LINESTYLE RowLine;
    LINESTYLE ColumnLine;

    std::vector<char> Bytes() const
    {
        std::vector<char> b(TABLEDESC_SIZE, 0);
        const auto put = [&b](int offset, const auto& v) { std::memcpy(b.data() + offset, &v, sizeof(v)); };
        put(TABLEDESC_FLAGS, dwFlags);
        put(TABLEDESC_HEADROWS, nHeadRows);
        put(TABLEDESC_WIDTH, nWidth);
        put(TABLEDESC_ROWHEIGHT, nRowHeight);
        put(TABLEDESC_ROWFACTOR1, nFactor1);
        put(TABLEDESC_ROWFACTOR2, nFactor2);
        put(TABLEDESC_COLUMNS, nColumns);
        put(TABLEDESC_FRAMELINE, Frame);
        put(TABLEDESC_ROWLINE, RowLine);
        put(TABLEDESC_COLUMNLINE, ColumnLine);
        return b;
    }
};

inline LINESTYLE TfLine(BYTE kind, BYTE width, WORD pattern)
{
    LINESTYLE l;
    l.m_byKind = kind;
    l.m_byWidth = width;
    l.m_wPattern = pattern;
    return l;
}

// A table of rows x columns (no heading rows unless asked), freed with the test.
class TESTTABLE {
public:
    explicit TESTTABLE(int nRows, int nColumns, int nHeadRows = 0, int nRowHeight = 100, int nWidth = 0)
    {
        TABLEDESC d;
        d.nFactor1 = 1;
        d.nFactor2 = nRows - nHeadRows;
        d.nColumns = nColumns;
        d.nRowHeight = nRowHeight;
        d.nWidth = nWidth ? nWidth : 1000 * nColumns;
        d.dwFlags = nHeadRows ? TABLEDESC_HASHEAD : 0;
        d.nHeadRows = nHeadRows;
        d.Frame = TfLine(1, 2, 1);
        d.RowLine = TfLine(1, 2, 1);
        d.ColumnLine = TfLine(1, 2, 1);
        std::vector<char> b = d.Bytes();
        m_t.Init(b.data());
    }
    TESTTABLE() = default;
    ~TESTTABLE() { m_t.Free(); }
    TESTTABLE(const TESTTABLE&) = delete;
    TESTTABLE& operator=(const TESTTABLE&) = delete;

    TABLEATTR* operator->() { return &m_t; }
    TABLEATTR& operator*() { return m_t; }

    // Merges the items of rows top..bottom and columns left..right into one group.
    void Merge(int top, int left, int bottom, int right)
    {
        const TABLEVIEW v(m_t);
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) {
                TABLEITEM& it = v.Item(r, c);
                if (r == top && c == left) {
                    it.dwFlags |= ITEM_GROUPHEAD;
                    it.nGroupRow = bottom - top + 1;
                    it.nGroupCol = right - left + 1;
                } else {
                    it.dwFlags &= ~ITEM_GROUPHEAD;
                    it.nGroupRow = top;
                    it.nGroupCol = left;
                }
            }
    }

private:
    TABLEATTR m_t;
};

// Empty when every item belongs to exactly one group, each group lies in the table, and every
// item that is no head points at a head whose group covers it; else what is wrong.
inline std::string TfGroupFault(TABLEATTR& t)
{
    const TABLEVIEW v(t);
    std::vector<int> owner(size_t(t.m_nRows * t.m_nColumns), -1);
    for (int r = 0; r < t.m_nRows; ++r)
        for (int c = 0; c < t.m_nColumns; ++c) {
            const TABLEITEM& it = v.Item(r, c);
            if (!(it.dwFlags & ITEM_GROUPHEAD))
                continue;
            if (it.nGroupRow < 1 || it.nGroupCol < 1 || r + it.nGroupRow > t.m_nRows || c + it.nGroupCol > t.m_nColumns)
                return "group of head " + std::to_string(r) + "," + std::to_string(c) + " leaves the table";
            for (int i = r; i < r + it.nGroupRow; ++i)
                for (int j = c; j < c + it.nGroupCol; ++j) {
                    int& o = owner[size_t(i * t.m_nColumns + j)];
                    if (o != -1)
                        return "item " + std::to_string(i) + "," + std::to_string(j) + " lies in two groups";
                    o = r * t.m_nColumns + c;
                    const TABLEITEM& m = v.Item(i, j);
                    const bool isHead = i == r && j == c;
                    if (!isHead && ((m.dwFlags & ITEM_GROUPHEAD) || m.nGroupRow != r || m.nGroupCol != c))
                        return "item " + std::to_string(i) + "," + std::to_string(j) + " does not point at its head";
                }
        }
    for (size_t k = 0; k < owner.size(); ++k)
        if (owner[k] == -1)
            return "item " + std::to_string(int(k) / t.m_nColumns) + "," + std::to_string(int(k) % t.m_nColumns) + " has no group";
    return {};
}
