// What a host draws for a table block: the text origin of each item, and the line and shade
// records. Records are laid out relative to the table's top-left corner, heading rows
// included; the records of a split row or column line leave out the stretches a merged group
// covers.
#include "textengine/format/tablearrays.h"

#include <algorithm>
#include <vector>

namespace {

// The shade type that means no shade.
constexpr WORD kTlNoShade = 0x9200;
// Line patterns drawn thicker than their width byte: double and triple lines.
constexpr WORD kTlDoublePattern = 2;
constexpr WORD kTlTriplePattern = 4;
constexpr int kTlDoubleFactor = 3;
constexpr int kTlTripleFactor = 7;

int TlThickness(const LINESTYLE& line)
{
    // A width byte of 2 gives 2 for a plain line, 6 for a double and 14 for a triple one.
    const int factor = line.m_wPattern == kTlDoublePattern ? kTlDoubleFactor : line.m_wPattern == kTlTriplePattern ? kTlTripleFactor : 1;
    return line.m_byWidth * factor;
}

// Appends one record, growing the block by half as much again when it is full, so that a
// table's records cost time in proportion to their number.
template <class T>
void TlAppend(void** ppArray, int* pCount, const T& record)
{
    HGLOBAL h = *ppArray;
    const int held = TableArrayCapacity<T>(h);
    if (*pCount < 0)
        *pCount = 0;
    if (*pCount >= held) {
        // Capacity goes 1, 2, 3, 4, 6, 9, 13; the count plus one takes over while half of a small
        // block rounds down to nothing. If growing fails the record is dropped, and handle and
        // count stay as they were.
        h = GrowTableArray<T>(h, std::min(*pCount, held), std::max(*pCount + 1, held + held / 2));
        if (!h)
            return;
        *ppArray = h;
    }
    TABLELOCK<T> lock(h);
    lock.Get()[*pCount] = record;
    ++*pCount;
}

void TlAppendLine(void** ppArray, int* pCount, const LINESTYLE& style, POINT a, POINT b)
{
    // Pattern 0 means no line, so no record is made for it.
    if (style.m_wPattern != 0)
        TlAppend(ppArray, pCount, TABLELINE{style, a, b});
}

// A line along a row or down a column, in pieces: each step is visible (it extends the piece)
// or hidden (it ends the piece and is passed over).
class TLSTRETCH {
public:
    // The style is held by reference and must outlive the stretch; here it belongs to the table
    // view's row or column.
    TLSTRETCH(const LINESTYLE& style, POINT origin, void** ppArray, int* pCount)
        : m_Style(style), m_Start(origin), m_End(origin), m_ppArray(ppArray), m_pCount(pCount)
    {
    }
    void Step(bool bVisible, int dx, int dy)
    {
        // With widths 30, 40 and 50 and the middle one hidden, the first piece runs from 0 to 30.
        // The start then moves to 70, and the second piece runs from 70 to 120.
        if (!bVisible) {
            Flush();
            m_Start = POINT{m_End.x + dx, m_End.y + dy};
        }
        m_End = POINT{m_End.x + dx, m_End.y + dy};
    }
    // Must be called once more after the last step, or the final piece is lost. An empty piece
    // leaves no record, so a repeated call does no harm.
    void Flush()
    {
        if (m_Start.x != m_End.x || m_Start.y != m_End.y)
            TlAppendLine(m_ppArray, m_pCount, m_Style, m_Start, m_End);
        m_Start = m_End;
    }

private:
    const LINESTYLE& m_Style;
    POINT m_Start;
    POINT m_End;
    void** m_ppArray;
    int* m_pCount;
};

// The table rows a block shows, in table order: the heading rows, then its own.
std::vector<int> TlBlockRows(int nHead, int nFirst, int nLast)
{
    std::vector<int> rows;
    for (int r = 0; r < nHead && r <= nLast; ++r)
        rows.push_back(r);
    // With 2 heading rows, a block of rows 10 to 12 lists 0, 1, 10, 11, 12. A block from row 0
    // lists its heading rows only once.
    for (int r = std::max(nFirst, nHead); r <= nLast; ++r)
        rows.push_back(r);
    return rows;
}

void TlFrame(TABLEATTR* t, const TABLEVIEW& v, int nHeight, void** ppArray, int* pCount)
{
    const int W = t->m_nTableWidth;
    const bool vertical = (t->m_dwFlags & TABLE_VERTICAL) != 0;
    const bool toLeft = (t->m_dwFlags & TABLE_TOLEFT) != 0;
    if (t->RectEdge()) {
        // A rectangular edge is a single record holding two opposite corners, pushed out by the
        // full thickness: a 100 by 50 table with thickness 2 runs from (-2, -2) to (102, 52). The
        // vertical to-left table names the other diagonal, (-2, 52) to (102, -2).
        const int th = TlThickness(t->m_TopLine);
        if (vertical && toLeft)
            TlAppendLine(ppArray, pCount, t->m_TopLine, POINT{-th, nHeight + th}, POINT{W + th, -th});
        else
            TlAppendLine(ppArray, pCount, t->m_TopLine, POINT{-th, -th}, POINT{W + th, nHeight + th});
        return;
    }
    // The table keeps lines of its own only for top and left; the last row's and last column's
    // lines serve as bottom and right.
    const LINESTYLE& bottom = v.Row(v.Rows() - 1).Line;
    const LINESTYLE& right = v.Column(v.Columns() - 1).Line;
    const int tT = TlThickness(t->m_TopLine);
    const int tL = TlThickness(t->m_LeftLine);
    const int tB = TlThickness(bottom);
    const int tR = TlThickness(right);
    // Corners lie half a thickness outside the cells. With all sides 2 thick around 100 by 50 they
    // are (101, -1), (-1, -1), (-1, 51), (101, 51), and the last side returns to (101, -1).
    const POINT p0{W + tR / 2, -(tT / 2)};
    const POINT q0{-(tL / 2), -(tT / 2)};
    const POINT q1{q0.x, q0.y + (tB + tT) / 2 + nHeight};
    const POINT q2{q1.x + (tR + tL) / 2 + W, q1.y};
    const POINT q3{q2.x, q2.y - nHeight - (tT + tB) / 2};
    // A vertical table that does not run to the left has the two ends of every side exchanged; the
    // order of the sides stays.
    const bool reversed = vertical && !toLeft;
    const auto side = [&](const LINESTYLE& style, POINT a, POINT b) {
        if (reversed)
            TlAppendLine(ppArray, pCount, style, b, a);
        else
            TlAppendLine(ppArray, pCount, style, a, b);
    };
    side(t->m_TopLine, p0, q0);
    side(t->m_LeftLine, q0, q1);
    side(bottom, q1, q2);
    side(right, q2, q3);
}

void TlRowLine(const TABLEVIEW& v, int r, int y, void** ppArray, int* pCount)
{
    const LINESTYLE& style = v.Row(r).Line;
    if (style.m_wPattern == 0)
        return;
    // The line lies at y, the lower edge of row r, and breaks wherever VisibleRowLine says no.
    TLSTRETCH line(style, POINT{0, y}, ppArray, pCount);
    for (int c = 0; c < v.Columns(); ++c)
        line.Step(v.VisibleRowLine(r, c), v.Column(c).nWidth, 0);
    line.Flush();
}

void TlColumnLine(const TABLEVIEW& v, int c, int x, const std::vector<int>& rows, void** ppArray, int* pCount)
{
    const LINESTYLE& style = v.Column(c).Line;
    if (style.m_wPattern == 0)
        return;
    TLSTRETCH line(style, POINT{x, 0}, ppArray, pCount);
    // Steps follow the rows shown rather than all table rows, so the line passes from the heading
    // straight into the block's first own row.
    for (int r : rows)
        line.Step(v.VisibleColumnLine(r, c), 0, v.Row(r).nNewHeight);
    line.Flush();
}

} // namespace

CPoint TABLEATTR::GetDxyFromTable(int x0, int y0, int r, int c, int nFar, int bFlip, int bMirror)
{
    const TABLEVIEW v(*this);
    // Any cell of a merged group leads to the group's top-left item, whose gap and alignment hold
    // for the whole group.
    const CRect g = v.Group(r, c);
    const TABLEITEM& head = v.Item(g.top, g.left);
    const RECT gap = head.rcGap;
    const int hAlign = int(head.dwFlags & ITEM_HALIGNMASK);
    const int vAlign = int((head.dwFlags & ITEM_VALIGNMASK) >> ITEM_VALIGNSHIFT);
    int dx = 0;
    int dy = 0;
    if (hAlign != ITEMALIGN_START || vAlign != ITEMALIGN_START) {
        TABLEITEMSIZE& size = v.Size(g.top, g.left);
        const int gw = v.GroupWidth(g) - gap.left - gap.right;
        const int gh = v.GroupHeight(g) - gap.top - gap.bottom;
        // With 30 units of room, centring moves an item by 15 and end alignment by 30. An item
        // larger than its cell gets 0 and so starts at the gap rather than before it.
        const auto move = [](int align, int room) {
            if (align == ITEMALIGN_END)
                return std::max(room, 0);
            return align == ITEMALIGN_CENTRE ? std::max(room / 2, 0) : 0;
        };
        dx = move(hAlign, gw - size.nWidth);
        dy = move(vAlign, gh - size.nHeight);
        // Kept for GetHotPt, which adds the shift to an item's edges. An item aligned to the start
        // both ways does not come here, and its stored shift is left as it was.
        size.ptAlignMove = POINT{dx, dy};
    }

    const int W = m_nTableWidth;
    const int A = x0 + gap.left + dx;
    const int B = y0 + gap.top + dy;
    // The distance from the row's inner lower edge to nFar, plus the shift: with nFar 200, y0 40,
    // height 30 and bottom gap 5 it is 200 - 65 = 135.
    const int far = nFar - (y0 + v.Row(r).nNewHeight - gap.bottom) + dy;
    const int kind = (bFlip ? 2 : 0) | (bMirror ? 1 : 0);
    if (!(m_dwFlags & TABLE_VERTICAL)) {
        switch (kind) {
        case 0: return CPoint(A, B);
        // Mirroring measures from the table's right side: width 300, x0 100, column width 80 and
        // right gap 5 give 300 - 175 = 125, before the shift.
        case 1: return CPoint(W - (x0 + v.Column(c).nWidth - gap.right) + dx, B);
        case 2: return CPoint(B, W - (x0 + v.Column(g.right).nWidth - gap.right) + dx);
        default: return CPoint(B, A);
        }
    }
    if (m_dwFlags & TABLE_TOLEFT) {
        switch (kind) {
        case 0: return CPoint(far, A);
        case 1: return CPoint(B, A);
        case 2: return CPoint(A, B);
        default: return CPoint(A, far);
        }
    }
    // The same four points as for a to-left table, with B and far exchanged in each case.
    switch (kind) {
    case 0: return CPoint(B, A);
    case 1: return CPoint(far, A);
    case 2: return CPoint(A, far);
    default: return CPoint(A, B);
    }
}

// Records are added behind those the array already holds, so forming the same lines again needs an
// emptied array, or each is recorded twice.
void TABLEATTR::FormTableLines(int nFirst, int nLast, void** ppArray, int* pCount)
{
    const TABLEVIEW v(*this);
    if (!v.IsLocked())
        return;
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nRows - 1);
    const std::vector<int> rows = TlBlockRows(m_nHeadRows, nFirst, nLast);
    int height = v.RowsHeight(nFirst, nLast);
    // A block starting at row 0 already has the heading in its own height; only a later block adds
    // it here.
    if (m_nHeadRows > 0 && nFirst >= m_nHeadRows)
        height += v.RowsHeight(0, m_nHeadRows - 1);
    TlFrame(this, v, height, ppArray, pCount);

    int y = 0;
    for (int r : rows) {
        // The frame draws the block's lower edge, so the last row gets no line of its own. With 1
        // heading row and rows 5 to 7, lines follow rows 0, 5 and 6.
        if (r >= m_nHeadRows && r >= nLast)
            break;
        y += v.Row(r).nNewHeight;
        TlRowLine(v, r, y, ppArray, pCount);
    }
    int x = 0;
    // The last column is left out because its line is the right side of the frame.
    for (int c = 0; c + 1 < m_nColumns; ++c) {
        x += v.Column(c).nWidth;
        TlColumnLine(v, c, x, rows, ppArray, pCount);
    }
}

void TABLEATTR::FormTableShades(int nFirst, int nLast, void** ppArray, int* pCount)
{
    const TABLEVIEW v(*this);
    if (!v.IsLocked())
        return;
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, m_nRows - 1);
    // A block that starts past row 0 has the heading above it, so its shades begin below the
    // heading's height.
    int y = nFirst > 0 && m_nHeadRows > 0 ? v.RowsHeight(0, m_nHeadRows - 1) : 0;
    for (int r = nFirst; r <= nLast; ++r) {
        int x = 0;
        for (int c = 0; c < m_nColumns; ++c) {
            const SHADETYPE& shade = v.Shade(r, c);
            // A merged group is shaded once, from its top-left cell; its other cells only move x
            // along.
            if (v.IsHead(r, c) && shade.GetType() != kTlNoShade) {
                const CRect g = v.Group(r, c);
                const RECT gap = v.Item(r, c).rcGap;
                const POINT topLeft{x + gap.left, y + gap.top};
                // With x 40, group width 90 and gaps of 3, the shade runs from 43 to 127.
                const POINT bottomRight{x + v.GroupWidth(g) - gap.right, y + v.GroupHeight(g) - gap.bottom};
                TlAppend(ppArray, pCount, TABLESHADE{shade, topLeft, bottomRight});
            }
            x += v.Column(c).nWidth;
        }
        y += v.Row(r).nNewHeight;
    }
}
