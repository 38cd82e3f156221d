// A table's life cycle: built from a host's description or from rows of another table, and
// its arrays freed.
#include "textengine/format/tablearrays.h"

#include <algorithm>
#include <cstring>

namespace {

// The fields are copied out with memcpy because an offset into a char buffer need not be aligned
// for T. T must be a plain type that can be copied as bytes.
template <class T>
T TaRead(const char* pDesc, int nOffset)
{
    T value;
    std::memcpy(&value, pDesc + nOffset, sizeof(T));
    return value;
}

// The five arrays of a table being built: freed together unless the table takes them.
struct TAARRAYS {
    HGLOBAL hRows = nullptr;
    HGLOBAL hColumns = nullptr;
    HGLOBAL hItems = nullptr;
    HGLOBAL hSizes = nullptr;
    HGLOBAL hShades = nullptr;

    // Each block is requested only when the one before it succeeded, so a non-null hShades proves
    // that all five exist. On failure the blocks already made are freed, and the caller has
    // nothing to clean up.
    bool Alloc(int nRows, int nColumns)
    {
        const int items = nRows * nColumns;
        hRows = NewTableArray<TABLEROW>(nRows);
        hColumns = hRows ? NewTableArray<TABLECOLUMN>(nColumns) : nullptr;
        hItems = hColumns ? NewTableArray<TABLEITEM>(items) : nullptr;
        hSizes = hItems ? NewTableArray<TABLEITEMSIZE>(items) : nullptr;
        hShades = hSizes ? NewTableArray<SHADETYPE>(items) : nullptr;
        if (hShades)
            return true;
        FreeAll();
        return false;
    }
    void FreeAll()
    {
        DeleteTableArray<TABLEROW>(hRows);
        DeleteTableArray<TABLECOLUMN>(hColumns);
        DeleteTableArray<TABLEITEM>(hItems);
        DeleteTableArray<TABLEITEMSIZE>(hSizes);
        DeleteTableArray<SHADETYPE>(hShades);
        *this = TAARRAYS();
    }
    // The handles are copied and this struct has no destructor, so from here on the table owns the
    // blocks. FreeAll must not be called afterwards.
    void GiveTo(TABLEATTR* t) const
    {
        t->m_hRows = hRows;
        t->m_hColumns = hColumns;
        t->m_hItems = hItems;
        t->m_hItemSizes = hSizes;
        t->m_hItemShades = hShades;
    }
};

// A copied item that is no head points at its head's new row. When the head stayed above the
// copied rows, the group's first copied item takes its place, so the piece that was copied is
// a whole group again.
void TaRebaseMember(const TABLEVIEW& src, int from, int c, int nFirst, int h, TABLEITEM* pItem)
{
    const CRect g = src.Group(from, c);
    // The head was copied too, so only its row shifts: a head at source row 6, with nFirst 4 and h
    // 1, is now at row 3. Columns do not move, so nGroupCol stays as copied.
    if (g.top >= nFirst) {
        pItem->nGroupRow = g.top - nFirst + h;
        return;
    }
    // Take a source group on rows 2 to 5 and columns 1 to 2, with nFirst 4 and h 1. Item (4, 1)
    // becomes the head with 2 rows and 2 columns, and the group's other copied items point at row
    // 1, column 1.
    if (from == nFirst && c == g.left) {
        pItem->dwFlags |= ITEM_GROUPHEAD;
        pItem->nGroupRow = g.bottom - nFirst + 1;
        pItem->nGroupCol = g.right - g.left + 1;
        return;
    }
    pItem->nGroupRow = h;
    pItem->nGroupCol = g.left;
}

// Groups end with the rows they were copied with: heading groups at the heading rows, the
// others at the table's last row.
void TaClampHeads(const TABLEVIEW& t, int h)
{
    // A head's row is always below end, so the upper bound of the clamp is at least 1. In a table
    // of 10 rows, a body head at row 8 that counts 5 rows is cut to 2.
    for (int r = 0; r < t.Rows(); ++r) {
        const int end = r < h ? h : t.Rows();
        for (int c = 0; c < t.Columns(); ++c) {
            if (t.IsHead(r, c))
                t.Item(r, c).nGroupRow = std::clamp(t.Item(r, c).nGroupRow, 1, end - r);
        }
    }
}

} // namespace

// Returns 0 before any member is written when the counts are unusable or memory runs out. The
// table must own no arrays on entry, since the old handles are overwritten without being freed.
int TABLEATTR::Init(char* pDesc)
{
    const DWORD flags = TaRead<DWORD>(pDesc, TABLEDESC_FLAGS);
    const int headRows = (flags & TABLEDESC_HASHEAD) ? std::max(TaRead<int>(pDesc, TABLEDESC_HEADROWS), 0) : 0;
    const int width = TaRead<int>(pDesc, TABLEDESC_WIDTH);
    const int rowHeight = TaRead<int>(pDesc, TABLEDESC_ROWHEIGHT);
    const int bodyRows = TaRead<int>(pDesc, TABLEDESC_ROWFACTOR2) * TaRead<int>(pDesc, TABLEDESC_ROWFACTOR1);
    const int columns = TaRead<int>(pDesc, TABLEDESC_COLUMNS);
    const auto frame = TaRead<LINESTYLE>(pDesc, TABLEDESC_FRAMELINE);
    const auto rowLine = TaRead<LINESTYLE>(pDesc, TABLEDESC_ROWLINE);
    const auto columnLine = TaRead<LINESTYLE>(pDesc, TABLEDESC_COLUMNLINE);
    // Heading rows come on top of the body rows: factors 3 and 4 with 2 heading rows make 14 rows.
    const int rows = bodyRows + headRows;
    if (columns < 1 || rows < 1)
        return 0;

    TAARRAYS arrays;
    if (!arrays.Alloc(rows, columns))
        return 0;
    m_dwFlags = ((flags & TABLEDESC_VERTICAL) ? TABLE_VERTICAL : 0) | ((flags & TABLEDESC_TOLEFT) ? TABLE_TOLEFT : 0);
    m_nHeadRows = headRows;
    m_nTableWidth = width;
    m_nColumns = columns;
    m_nRows = rows;
    m_TopLine = frame;
    m_LeftLine = frame;
    arrays.GiveTo(this);

    // The view locks the handles it finds in the table, so it can be made only after GiveTo.
    TABLEVIEW v(*this);
    for (int r = 0; r < rows; ++r) {
        v.Row(r).nHeight = rowHeight;
        // A row's line lies below it and a column's line to its right, so the last ones carry the
        // frame. The frame's top and left sides have fields of their own.
        v.Row(r).Line = r == rows - 1 ? frame : rowLine;
    }
    for (int c = 0; c < columns; ++c) {
        v.Column(c).nWidth = width / columns;
        v.Column(c).Line = c == columns - 1 ? frame : columnLine;
    }
    return 1;
}

int TABLEATTR::InitFromAttr(TABLEATTR* pSource, int nFirst, int nLast, int bWithHead)
{
    const int n = nLast - nFirst + 1;
    // Heading rows are put in front only when the range starts below them; otherwise those inside
    // the range would appear twice. With 2 heading rows and a range of 5 to 7, the new table has 5
    // rows, taken from source rows 0, 1, 5, 6 and 7.
    const int h = (bWithHead && pSource->m_nHeadRows > 0 && nFirst >= pSource->m_nHeadRows) ? pSource->m_nHeadRows : 0;
    const int columns = pSource->m_nColumns;
    if (n < 1 || nFirst < 0 || nLast >= pSource->m_nRows)
        return 0;

    TAARRAYS arrays;
    if (!arrays.Alloc(n + h, columns))
        return 0;
    m_dwFlags = pSource->m_dwFlags;
    m_nTableWidth = pSource->m_nTableWidth;
    m_nColumns = columns;
    m_TopLine = pSource->m_TopLine;
    m_LeftLine = pSource->m_LeftLine;
    m_nHeadRows = bWithHead ? pSource->m_nHeadRows : 0;
    m_nRows = n + h;
    arrays.GiveTo(this);

    const TABLEVIEW src(*pSource);
    const TABLEVIEW dst(*this);
    for (int c = 0; c < columns; ++c)
        dst.Column(c) = src.Column(c);
    for (int r = 0; r < m_nRows; ++r) {
        const int from = r < h ? r : nFirst + r - h;
        dst.Row(r) = src.Row(from);
        for (int c = 0; c < columns; ++c) {
            dst.Item(r, c) = src.Item(from, c);
            dst.Size(r, c) = src.Size(from, c);
            dst.Shade(r, c) = src.Shade(from, c);
            // Heading rows keep their row numbers, so their members already point at the right
            // head.
            if (r >= h && !dst.IsHead(r, c))
                TaRebaseMember(src, from, c, nFirst, h, &dst.Item(r, c));
        }
    }
    // This has to follow the loop: copied heads, and those made by TaRebaseMember, still count
    // rows down to the group's end in the source, which may lie beyond nLast.
    TaClampHeads(dst, h);
    return 1;
}

// The members keep the freed handles, so nothing may use the arrays after this until new handles
// are stored. Free also clears them, which makes a second Free do nothing.
void TABLEATTR::ReleaseAttr()
{
    DeleteTableArray<TABLEROW>(m_hRows);
    DeleteTableArray<TABLECOLUMN>(m_hColumns);
    DeleteTableArray<TABLEITEM>(m_hItems);
    DeleteTableArray<TABLEITEMSIZE>(m_hItemSizes);
    DeleteTableArray<SHADETYPE>(m_hItemShades);
}

void TABLEATTR::Free()
{
    ReleaseAttr();
    m_hRows = m_hColumns = m_hItems = m_hItemSizes = m_hItemShades = nullptr;
}
