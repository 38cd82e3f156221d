// A table's rows, columns, items and groups: the attribute accessors. Each call locks the
// arrays for its own length only.
#include "textengine/format/tablearrays.h"

#include <algorithm>
#include <utility>

namespace {

// Returns 1 only when the flag word really changed, so setting a bit that is already set gives 0.
// SetShowLineRight and SetShowLineBottom pass this result on.
int TiSetBit(DWORD* pFlags, DWORD dwBit, int bOn)
{
    const DWORD before = *pFlags;
    *pFlags = bOn ? (before | dwBit) : (before & ~dwBit);
    return *pFlags != before ? 1 : 0;
}

} // namespace

// --- rows and columns ---

int TABLEATTR::GetColumnWidth(int c) { return TABLEVIEW(*this).Column(c).nWidth; }
// The unnamed view lives until the end of the full expression, so the value is copied out before
// the arrays are unlocked. The index is not checked: c must be a column of the table.
LINESTYLE TABLEATTR::GetColumnLineStyle(int c) { return TABLEVIEW(*this).Column(c).Line; }
void TABLEATTR::SetColumnLineStyle(int c, LINESTYLE* pStyle) { TABLEVIEW(*this).Column(c).Line = *pStyle; }
int TABLEATTR::GetXAlign(int c) { return TABLEVIEW(*this).Column(c).nXAlign; }

int TABLEATTR::GetRowHeight(int r, int bNew)
{
    const TABLEROW& row = TABLEVIEW(*this).Row(r);
    // nHeight is the row's height before its items are considered; nNewHeight is the one
    // GetNewTableHeight stores after fitting them.
    return bNew ? row.nNewHeight : row.nHeight;
}

LINESTYLE TABLEATTR::GetRowLineStyle(int r) { return TABLEVIEW(*this).Row(r).Line; }
void TABLEATTR::SetRowLineStyle(int r, LINESTYLE* pStyle) { TABLEVIEW(*this).Row(r).Line = *pStyle; }

// Sums the nNewHeight values, so GetNewTableHeight must have covered these rows first. The range
// is cut to the table, and an empty one gives 0.
int TABLEATTR::GetTableHeight(int nFirst, int nLast)
{
    return TABLEVIEW(*this).RowsHeight(std::max(nFirst, 0), std::min(nLast, m_nRows - 1));
}

// Works out nNewHeight from the top row down, and returns the sum. The order matters because a
// group's last row needs the new heights of the rows above it; those above nFirst must come from
// an earlier call.
int TABLEATTR::GetNewTableHeight(int nFirst, int nLast, int nFirstCol, int nLastCol)
{
    const TABLEVIEW v(*this);
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nRows - 1);
    int sum = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        int h = v.Row(i).nHeight;
        // The columns bound a run of items in reading order, not a rectangle. From row 2, column 3
        // to row 4, column 1, the run takes row 2 from column 3 on, all of row 3, and columns 0
        // and 1 of row 4.
        const int c0 = i == nFirst ? std::max(nFirstCol, 0) : 0;
        const int c1 = i == nLast ? std::min(nLastCol, m_nColumns - 1) : m_nColumns - 1;
        for (int c = c0; c <= c1; ++c) {
            const CRect g = v.Group(i, c);
            // A merged group counts only in its last row, which takes up whatever height the rows
            // above leave over. A group several columns wide gets here once per column with the
            // same need, which the maximum absorbs.
            if (g.bottom != i)
                continue;
            const TABLEITEM& head = v.Item(g.top, g.left);
            // The head holds the size and gaps for the whole group. With a height of 50, gaps of 5
            // and 5 and an upper row of 24, the last row needs 36; an nHeight of 20 grows to 36,
            // while one of 40 stays.
            const int need = v.Size(g.top, g.left).nHeight + head.rcGap.top + head.rcGap.bottom - v.RowsHeight(g.top, i - 1);
            h = std::max(h, need);
        }
        v.Row(i).nNewHeight = h;
        sum += h;
    }
    return sum;
}

// Leaves out the group's last row, so a group of one row gives 0.
int TABLEATTR::GetGroupUpperRowHeight(CRect group) { return TABLEVIEW(*this).RowsHeight(group.top, group.bottom - 1); }

// Steps through the heading rows, then jumps to nFirstBody. With 2 heading rows, nFirstBody 6 and
// 9 rows, starting from -1 gives 0, 1, 6, 7, 8 and then TABLEROW_NONE.
int TABLEATTR::EnumRows(int r, int nFirstBody)
{
    const int next = r + 1;
    if (next < m_nHeadRows)
        return next;
    const int body = std::max(next, nFirstBody);
    return body < m_nRows ? body : TABLEROW_NONE;
}

// --- items ---

CSize TABLEATTR::GetItemSize(int r, int c)
{
    const TABLEITEMSIZE& s = TABLEVIEW(*this).Size(r, c);
    return CSize(s.nWidth, s.nHeight);
}

void TABLEATTR::SetItemSize(int r, int c, CRect* pRect, int bVertical)
{
    TABLEITEMSIZE& s = TABLEVIEW(*this).Size(r, c);
    s.nWidth = pRect->Width();
    s.nHeight = pRect->Height();
    // Sizes are kept in the table's own direction, so they are swapped only when the rectangle was
    // measured in the other one: 30 by 80 measured vertically is stored as 80 by 30 in a
    // horizontal table. Comparing with 0 first lets any nonzero bVertical count as true.
    if ((bVertical != 0) != ((m_dwFlags & TABLE_VERTICAL) != 0))
        std::swap(s.nWidth, s.nHeight);
}

CRect TABLEATTR::GetTxtFrameGap(int r, int c) { return TABLEVIEW(*this).Item(r, c).rcGap; }
void TABLEATTR::SetTxtFrameGap(int r, int c, CRect gap) { TABLEVIEW(*this).Item(r, c).rcGap = gap; }
int TABLEATTR::GetHAlign(int r, int c) { return int(TABLEVIEW(*this).Item(r, c).dwFlags & ITEM_HALIGNMASK); }

int TABLEATTR::GetVAlign(int r, int c)
{
    return int((TABLEVIEW(*this).Item(r, c).dwFlags & ITEM_VALIGNMASK) >> ITEM_VALIGNSHIFT);
}

void TABLEATTR::GetItemAlign(int r, int c, int* pHAlign, int* pVAlign)
{
    const DWORD flags = TABLEVIEW(*this).Item(r, c).dwFlags;
    *pHAlign = int(flags & ITEM_HALIGNMASK);
    *pVAlign = int((flags & ITEM_VALIGNMASK) >> ITEM_VALIGNSHIFT);
}

int TABLEATTR::SetShowLineRight(int r, int c, int bShow) { return TiSetBit(&TABLEVIEW(*this).Item(r, c).dwFlags, ITEM_SHOWRIGHT, bShow); }
int TABLEATTR::SetShowLineBottom(int r, int c, int bShow) { return TiSetBit(&TABLEVIEW(*this).Item(r, c).dwFlags, ITEM_SHOWBOTTOM, bShow); }
// Lines inside a merged group are hidden whatever their show bit says. For a group on rows 2 to 4,
// only the line below row 4 can be visible, and then only if that item's own bit is set.
int TABLEATTR::IsVisibleRowLine(int r, int c) { return TABLEVIEW(*this).VisibleRowLine(r, c) ? 1 : 0; }
int TABLEATTR::IsVisibleColumnLine(int r, int c) { return TABLEVIEW(*this).VisibleColumnLine(r, c) ? 1 : 0; }
void TABLEATTR::SetItemDxy(int r, int c, int dx, int dy) { TABLEVIEW(*this).Size(r, c).ptDxy = POINT{dx, dy}; }
CPoint TABLEATTR::GetItemDxy(int r, int c) { return TABLEVIEW(*this).Size(r, c).ptDxy; }
void TABLEATTR::SetItemNewDxy(int r, int c, int dx, int dy) { TABLEVIEW(*this).Size(r, c).ptNewDxy = POINT{dx, dy}; }
CPoint TABLEATTR::GetItemNewDxy(int r, int c) { return TABLEVIEW(*this).Size(r, c).ptNewDxy; }
// ProHotPt reads the x part, so this must be up to date before it is called.
void TABLEATTR::SetItemAlignMove(int r, int c, int dx, int dy) { TABLEVIEW(*this).Size(r, c).ptAlignMove = POINT{dx, dy}; }

void TABLEATTR::GetItemAlignMove(int r, int c, int* pDx, int* pDy)
{
    const POINT p = TABLEVIEW(*this).Size(r, c).ptAlignMove;
    *pDx = p.x;
    *pDy = p.y;
}

void TABLEATTR::SetItemTextEnd(int r, int c, int nEnd) { TABLEVIEW(*this).Item(r, c).nTextEnd = nEnd; }
int TABLEATTR::GetItemTextEnd(int r, int c) { return TABLEVIEW(*this).Item(r, c).nTextEnd; }
void TABLEATTR::SetItemPointPos(int r, int c, int nPos) { TABLEVIEW(*this).Size(r, c).nPointPos = nPos; }
int TABLEATTR::GetItemPointPos(int r, int c) { return TABLEVIEW(*this).Size(r, c).nPointPos; }
SHADETYPE TABLEATTR::GetItemShade(int r, int c) { return TABLEVIEW(*this).Shade(r, c); }
void TABLEATTR::SetItemShade(int r, int c, SHADETYPE* pShade) { TABLEVIEW(*this).Shade(r, c) = *pShade; }
int TABLEATTR::CheckItemReplace(int r, int c) { return (TABLEVIEW(*this).Item(r, c).dwFlags & ITEM_REPLACE) ? 1 : 0; }
void TABLEATTR::SetItemReplace(int r, int c, int bReplace) { TiSetBit(&TABLEVIEW(*this).Item(r, c).dwFlags, ITEM_REPLACE, bReplace); }

// The range is cut to the table, unlike the indexes of the single-item calls. Only items in these
// rows are marked; a group reaching beyond them is not followed.
void TABLEATTR::SetRowsReplace(int nFirst, int nLast, int bReplace)
{
    const TABLEVIEW v(*this);
    for (int r = std::max(nFirst, 0); r <= nLast && r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c)
            TiSetBit(&v.Item(r, c).dwFlags, ITEM_REPLACE, bReplace);
}

void TABLEATTR::SetColumnsReplace(int nFirst, int nLast, int bReplace)
{
    const TABLEVIEW v(*this);
    nLast = std::min(nLast, m_nColumns - 1);
    for (int r = 0; r < m_nRows; ++r)
        for (int c = std::max(nFirst, 0); c <= nLast; ++c)
            TiSetBit(&v.Item(r, c).dwFlags, ITEM_REPLACE, bReplace);
}

void TABLEATTR::SetItemReDisp(int r, int c, int bReDisp) { TiSetBit(&TABLEVIEW(*this).Item(r, c).dwFlags, ITEM_REDISP, bReDisp); }

// Only the head's bit counts for the group, whichever item is asked about. SetItemReDisp marks
// just the item it is given, so a mark on another member is not seen here.
int TABLEATTR::CheckGroupReDisp(int r, int c)
{
    const TABLEVIEW v(*this);
    const CPoint h = v.Head(r, c);
    return (v.Item(h.y, h.x).dwFlags & ITEM_REDISP) ? 1 : 0;
}

int TABLEATTR::ProHotPt(int r, int c, int x, int nHot)
{
    const TABLEVIEW v(*this);
    const int align = v.Column(c).nXAlign;
    if (align == TABLEALIGN_NONE)
        return x;
    const TABLEITEMSIZE& s = v.Size(r, c);
    // own is the item's hot position, and x is shifted so that it falls on nHot. With x 100, nHot
    // 80, a move of 5 and a width of 30, right alignment gives 100 + 80 - 35 = 145. An item
    // without a point takes nHot itself as own, which leaves x unchanged.
    int own = s.ptAlignMove.x;
    if (align == TABLEALIGN_RIGHT)
        own += s.nWidth;
    else if (align == TABLEALIGN_POINT)
        own = s.nPointPos == ITEM_NOPOINT ? nHot : s.nPointPos + s.ptAlignMove.x;
    return x + nHot - own;
}

// --- groups ---

CRect TABLEATTR::GetGroup(CPoint item) { return TABLEVIEW(*this).Group(item.y, item.x); }
int TABLEATTR::CheckGroupHead(int r, int c) { return TABLEVIEW(*this).IsHead(r, c) ? 1 : 0; }
// The field has two meanings: in a head it is the number of rows in the group, in any other item
// the row of its head. Check with CheckGroupHead before using it; nGroupCol works the same way for
// columns.
int TABLEATTR::GetGroupRow(int r, int c) { return TABLEVIEW(*this).Item(r, c).nGroupRow; }
// Writes the raw field only. The group's other items and the head flag stay as they are, so the
// caller has to keep them in step.
void TABLEATTR::SetGroupRow(int r, int c, int n) { TABLEVIEW(*this).Item(r, c).nGroupRow = n; }
int TABLEATTR::GetGroupCol(int r, int c) { return TABLEVIEW(*this).Item(r, c).nGroupCol; }

int TABLEATTR::GetGroupWidth(int r, int c)
{
    const TABLEVIEW v(*this);
    return v.GroupWidth(v.Group(r, c));
}

// Adds up nNewHeight, so the result is current only after GetNewTableHeight has run over the
// group's rows.
int TABLEATTR::GetGroupHeight(int r, int c)
{
    const TABLEVIEW v(*this);
    return v.GroupHeight(v.Group(r, c));
}

int TABLEATTR::RectEdge()
{
    const TABLEVIEW v(*this);
    const LINESTYLE& bottom = v.Row(m_nRows - 1).Line;
    const LINESTYLE& right = v.Column(m_nColumns - 1).Line;
    const auto same = [](const LINESTYLE& a, const LINESTYLE& b) {
        return a.m_byKind == b.m_byKind && a.m_byWidth == b.m_byWidth && a.m_wPattern == b.m_wPattern;
    };
    // Comparing the other three sides with the top one is enough, as equality carries over between
    // them. The table needs at least one row and one column for the last ones to exist.
    return same(m_TopLine, m_LeftLine) && same(m_TopLine, bottom) && same(m_TopLine, right) ? 1 : 0;
}

// All four edges count as inside, unlike CRect::PtInRect, which leaves out the right and bottom
// ones. This suits the inclusive rectangles of GetGroup: a single item at column 1, row 2 is (1,
// 2, 1, 2) and contains the point (1, 2).
int PtOnRect(CRect rc, CPoint pt)
{
    return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom ? 1 : 0;
}
