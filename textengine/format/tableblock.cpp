// A table block: its two row numberings, its measures, the whole-group checks of selections
// and splits, and a column's hot point over its rows.
#include "textengine/include/tableblock.h"

#include "textengine/format/tablearrays.h"

#include <algorithm>

namespace {

// A column's hot point starts here for left edges, which take the least.
constexpr int kTbNoLeftEdge = 0x7FFF;
// Doubles as the start value where the greatest edge or point wins, since std::max lets a
// coordinate of 0 or more replace it.
constexpr int kTbNoHotPoint = -1;
// GetNewTableHeight's last column: all of them.
constexpr int kTbAllColumns = 0x7FFF;

// Edges count as inside, so a group that exactly fills a selection passes.
bool TbInside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

CRect TbUnion(const CRect& a, const CRect& b)
{
    // Index rectangles include their last row and column, so a single cell has zero width and
    // height. The Windows UnionRect ignores such a rectangle as empty; taking each edge by itself
    // keeps it.
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

} // namespace

// The block owns its line and shade arrays and frees them here; m_hTable is left alone.
TABLEBLOCK::~TABLEBLOCK()
{
    ClearTableLine();
    ClearTableShade();
}

int TABLEBLOCK::GetTableHeight()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    if (!t.Get())
        return 0;
    const int head = t.Get()->m_nHeadRows;
    const int heading = head > 0 ? t.Get()->GetTableHeight(0, head - 1) : 0;
    // Starting at the later of m_nFirstRow and the heading count keeps the heading from being
    // measured twice when the block begins at row 0.
    return heading + t.Get()->GetTableHeight(std::max(m_nFirstRow, head), m_nLastRow);
}

int TABLEBLOCK::GetNewTableHeight()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    if (!t.Get())
        return 0;
    const int head = t.Get()->m_nHeadRows;
    const int heading = head > 0 ? t.Get()->GetNewTableHeight(0, head - 1, 0, kTbAllColumns) : 0;
    return heading + t.Get()->GetNewTableHeight(std::max(m_nFirstRow, head), m_nLastRow, 0, kTbAllColumns);
}

int TABLEBLOCK::GetTableWidth()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    return t.Get() ? t.Get()->m_nTableWidth : 0;
}

int TABLEBLOCK::CheckTableVert()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    return t.Get() && (t.Get()->m_dwFlags & TABLE_VERTICAL) ? 1 : 0;
}

int TABLEBLOCK::CheckToLeft()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    return t.Get() && (t.Get()->m_dwFlags & TABLE_TOLEFT) ? 1 : 0;
}

int TABLEBLOCK::CheckTableHead() { return GetHeadRows() > 0 ? 1 : 0; }

int TABLEBLOCK::GetHeadRows()
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    return t.Get() ? t.Get()->m_nHeadRows : 0;
}

int TABLEBLOCK::RowIdxTableToBlk(int r)
{
    const int head = GetHeadRows();
    // With 2 heading rows and a block starting at table row 10, table row 10 becomes block row 2
    // and row 12 becomes 4. A block starting at row 0 has the same numbers in both.
    return m_nFirstRow != 0 && r >= head ? head + r - m_nFirstRow : r;
}

int TABLEBLOCK::RowIdxBlkToTable(int b)
{
    const int head = GetHeadRows();
    // The inverse shift: in the same block, block row 2 gives back table row 10, while heading
    // rows 0 and 1 stay as they are.
    return m_nFirstRow != 0 && b >= head ? b + m_nFirstRow - head : b;
}

void TABLEBLOCK::RectIdxTableToBlk(CRect* pRect)
{
    pRect->top = RowIdxTableToBlk(pRect->top);
    pRect->bottom = RowIdxTableToBlk(pRect->bottom);
}

void TABLEBLOCK::RectIdxBlkToTable(CRect* pRect)
{
    pRect->top = RowIdxBlkToTable(pRect->top);
    pRect->bottom = RowIdxBlkToTable(pRect->bottom);
}

CRect TABLEBLOCK::ToLogicIndex(CRect rc)
{
    // A rectangle ending above m_nFirstRow is taken to be in block rows already. With 2 heading
    // rows and first row 10 the shift is 8, so rows 1 to 12 become 1 to 4: the top lies in the
    // heading and keeps its number.
    if (m_nFirstRow == 0 || rc.bottom < m_nFirstRow)
        return rc;
    const int shift = m_nFirstRow - GetHeadRows();
    rc.bottom -= shift;
    if (rc.top >= m_nFirstRow)
        rc.top -= shift;
    return rc;
}

int TABLEBLOCK::EnumRows(int r)
{
    const int next = r + 1;
    if (next < GetHeadRows())
        return next;
    // Jumps from the last heading row to the block's own rows: with 2 heading rows and a block of
    // rows 10 to 14, row 1 is followed by 10, and row 14 by TABLEROW_NONE. Passing -1 starts the
    // walk.
    const int body = std::max(next, m_nFirstRow);
    return body <= m_nLastRow ? body : TABLEROW_NONE;
}

CRect TABLEBLOCK::GetAroundItems(CRect a, CRect b)
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    CRect u = TbUnion(ToLogicIndex(a), ToLogicIndex(b));
    if (!t.Get())
        return u;
    const TABLEVIEW v(*t.Get());
    if (!v.IsLocked())
        return u;
    // Each growth can only widen the rectangle, so the rescans end.
    for (bool grown = true; grown;) {
        // The scan restarts after each growth, because the wider rectangle may now cut through
        // groups in rows or columns already passed.
        grown = false;
        for (int br = u.top; br <= u.bottom && !grown; ++br) {
            const int r = RowIdxBlkToTable(br);
            for (int c = std::max(int(u.left), 0); c <= u.right && c < v.Columns() && !grown; ++c) {
                if (r < 0 || r >= v.Rows())
                    break;
                CRect g = v.Group(r, c);
                RectIdxTableToBlk(&g);
                if (!TbInside(g, u)) {
                    u = TbUnion(u, g);
                    grown = true;
                }
            }
        }
    }
    return u;
}

int TABLEBLOCK::CheckCompleteRect(CRect rc)
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    if (!t.Get())
        return 0;
    const TABLEVIEW v(*t.Get());
    for (int br = rc.top; br <= rc.bottom; ++br) {
        const int r = RowIdxBlkToTable(br);
        for (int c = rc.left; c <= rc.right; ++c) {
            if (r < 0 || r >= v.Rows() || c < 0 || c >= v.Columns())
                continue;
            // rc counts in block rows but Group answers in table rows, so the group is converted
            // before the two are compared. Cells outside the table are skipped and cannot fail the
            // check.
            CRect g = v.Group(r, c);
            RectIdxTableToBlk(&g);
            if (!TbInside(g, rc))
                return 0;
        }
    }
    return 1;
}

int TABLEBLOCK::CheckCompleteLine(int r)
{
    // A cut just below the block's last row is accepted without looking at merged groups.
    if (r == m_nLastRow + 1)
        return 1;
    TABLELOCK<TABLEATTR> t(m_hTable);
    if (!t.Get() || r < 0 || r >= t.Get()->m_nRows)
        return 1;
    const TABLEVIEW v(*t.Get());
    // A group whose top row lies above r would be split by a cut over row r, so a single such
    // column fails the row.
    for (int c = 0; c < v.Columns(); ++c)
        if (v.Head(r, c).y < r)
            return 0;
    return 1;
}

int TABLEBLOCK::CheckOneGroup(CRect rc)
{
    TABLELOCK<TABLEATTR> t(m_hTable);
    const int r = RowIdxBlkToTable(rc.top);
    if (!t.Get() || r < 0 || r >= t.Get()->m_nRows || rc.left < 0 || rc.left >= t.Get()->m_nColumns)
        return 0;
    CRect g = TABLEVIEW(*t.Get()).Group(r, rc.left);
    RectIdxTableToBlk(&g);
    // Only the group at the top-left cell is looked up; equality then means that rc is exactly
    // that group, neither a part of it nor more.
    return g == rc ? 1 : 0;
}

int TABLEBLOCK::GetHotPt(TABLEATTR* pTable, int c)
{
    const TABLEVIEW v(*pTable);
    const int align = v.Column(c).nXAlign;
    if (align == TABLEALIGN_NONE)
        return kTbNoHotPoint;
    int hot = align == TABLEALIGN_LEFT ? kTbNoLeftEdge : kTbNoHotPoint;
    for (int i = std::max(m_nFirstRow, 0); i <= m_nLastRow && i < v.Rows(); ++i) {
        const CRect g = v.Group(i, c);
        // An item is measured once, at its group's top row, and only if it fills this column
        // alone. Groups spanning several columns, or starting above the block, have no say.
        if (g.top != i || g.left != c || g.right != c)
            continue;
        const TABLEITEMSIZE& s = v.Size(i, c);
        if (align == TABLEALIGN_LEFT) {
            // ptAlignMove is the shift GetDxyFromTable stores when it aligns an item. Left edges
            // at 12, 5 and 9 give a hot point of 5.
            hot = std::min(hot, int(s.ptAlignMove.x));
        } else if (align == TABLEALIGN_RIGHT) {
            hot = std::max(hot, s.nWidth + s.ptAlignMove.x);
        } else if (s.nPointPos != ITEM_NOPOINT) {
            const int point = s.nPointPos + s.ptAlignMove.x;
            const bool right = (v.Item(i, c).dwFlags & ITEM_HALIGNMASK) == ITEMALIGN_END;
            // The first point found is taken as it is; after that an end-aligned item can only
            // lower the result and another item can only raise it.
            hot = right && hot != kTbNoHotPoint ? std::min(hot, point) : std::max(hot, point);
        }
    }
    return hot == kTbNoLeftEdge ? kTbNoHotPoint : hot;
}

void TABLEBLOCK::ClearTableLine()
{
    DeleteTableArray<TABLELINE>(m_hLines);
    // Handle and count are reset together, so that nothing walks records that have been freed.
    m_hLines = nullptr;
    m_nLineCount = 0;
}

void TABLEBLOCK::ClearTableShade()
{
    DeleteTableArray<TABLESHADE>(m_hShades);
    m_hShades = nullptr;
    m_nShadeCount = 0;
}
