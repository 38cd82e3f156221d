// The cell operations of editing: which cells are character positions, where insertions go,
// and opening, shifting and voiding cells.
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cstring>

namespace {

// The line record's third cell carries the line's x values in its first word.
constexpr int kLineRecordXCell = 2;

// Characters keep their x in this word, so values below TC_COMMAND mean a character.
bool IsCommandCode(WORD code)
{
    return code >= TC_COMMAND;
}

} // namespace

// A bracket cell is judged by the cell on the far side of its block: with a block from 5 to 8,
// cell 5 is tested as cell 9 and cell 8 as cell 4.
bool CTextItem::IsCharCell(const TEXT* pCells, int i) const
{
    if (i < 0 || i >= m_nTextLen)
        return false;
    int j = i;
    // An attribute block is a bracket of the formatter: its inner cells are no positions.
    if (pCells[j].code == TC_ATTRBLOCK) {
        for (int k = j + 1; k < m_nTextLen; ++k)
            if (pCells[k].code == TC_ATTRBLOCK_END) {
                j = k + 1;
                break;
            }
    }
    if (j < m_nTextLen && pCells[j].code == TC_ATTRBLOCK_END) {
        for (int k = j; k >= 1; --k)
            if (pCells[k].code == TC_ATTRBLOCK) {
                j = k - 1;
                break;
            }
    }
    // j is past the end when the closing bracket is the last cell.
    if (j < 0 || j >= m_nTextLen || IsCommandCode(pCells[j].code))
        return false;
    // A record's third cell holds an x and would pass for a character.
    return j < kLineRecordXCell || pCells[j - kLineRecordXCell].code != TC_LINERECORD;
}

bool CTextItem::IsParagraphEnd(const TEXT* pCells, int i) const
{
    return i >= 0 && i < m_nTextLen && pCells[i].code == TC_LINEEND;
}

bool CTextItem::IsVisibleCell(const TEXT* pCells, int i) const
{
    return IsParagraphEnd(pCells, i) || IsCharCell(pCells, i);
}

// Gives the index just after the nearest visible cell before i, so an insertion there comes ahead
// of the commands in between. Without such a cell, i comes back.
int CTextItem::PrevBoundary(const TEXT* pCells, int i) const
{
    ASSERT(i < m_nTextLen);
    if (i <= 0)
        return i;
    for (int k = i - 1; k >= 0; --k)
        if (IsVisibleCell(pCells, k))
            return k + 1;
    return i;
}

// False when both ends fall to the same boundary; nStart must not exceed nEnd.
bool CTextItem::SelectedCellRange(const TEXT* pCells, int nStart, int nEnd, int& start, int& end) const
{
    start = PrevBoundary(pCells, nStart);
    end = PrevBoundary(pCells, nEnd);
    ASSERT(start <= end);
    return start < end;
}

int CTextItem::NextVisibleCell(const TEXT* pCells, int i) const
{
    for (int k = std::max(i, 0); k < m_nTextLen; ++k)
        if (IsVisibleCell(pCells, k))
            return k;
    return i;
}

// The search includes i itself, and a paragraph end does not count.
bool CTextItem::HasCharAfter(const TEXT* pCells, int i) const
{
    if (i >= m_nTextLen - 1)
        return false;
    for (int k = std::max(i, 0); k < m_nTextLen; ++k)
        if (IsCharCell(pCells, k))
            return true;
    return false;
}

BOOL CTextItem::GrowText(int n)
{
    const size_t bytes = sizeof(TEXT) * size_t(m_nTextLen + n);
    HGLOBAL h = m_hText ? GlobalReAlloc(m_hText, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT) : GlobalAlloc(GHND, bytes);
    if (h == nullptr)
        return FALSE;
    // Stored after the test, so a failed reallocation leaves the old block and length in use.
    m_hText = h;
    m_nTextLen += n;
    return TRUE;
}

// Cells from i on move up by n, so callers must adjust indexes they hold, as SetTextColor does
// with its end. The block may move too, so the lock is taken after growing.
BOOL CTextItem::InsertCells(int i, int n)
{
    ASSERT(i >= 0 && i < m_nTextLen);
    if (i < 0 || i >= m_nTextLen || n <= 0 || !GrowText(n))
        return FALSE;
    CLockedCells cells(m_hText);
    ShiftCells(cells.Get(), i, n);
    for (int k = i; k < i + n; ++k)
        cells[k] = TEXT{TC_VOID, 0};
    return TRUE;
}

void CTextItem::ShiftCells(TEXT* pCells, int i, int n) const
{
    // m_nTextLen already includes n: 3 cells put in at 4 of 10 make it 13, and 13 - 3 - 4 = 6
    // cells move.
    const int moved = m_nTextLen - n - i;
    if (moved > 0)
        std::memmove(pCells + i + n, pCells + i, sizeof(TEXT) * size_t(moved));
}

// Voids characters and paragraph ends of [a, b) but leaves commands, and the length stays the
// same.
void CTextItem::ClearRange(int a, int b)
{
    ASSERT(a >= 0 && a < m_nTextLen && b >= 0 && b < m_nTextLen);
    CLockedCells cells(m_hText);
    for (int k = std::max(a, 0); cells && k < b && k < m_nTextLen; ++k)
        if (IsVisibleCell(cells.Get(), k))
            cells[k] = TEXT{TC_VOID, 0};
}
