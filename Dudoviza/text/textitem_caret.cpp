// Caret positions and hit testing: engine points against document points, the caret's place
// read from the typeset cells, the cell under a point and the caret movements of the keys.
// Line records and x positions are the formatter's: 16-bit words, offsets signed where the
// line record says so.
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns points into cell indexes and cell indexes into caret places, all by reading the typeset
// cells. DocToText and TextToDoc carry points through the item's matrix; CellFromTextPoint picks a
// line record by y and then the nearest cell by x. The key movements take an index and return a
// new one without changing the item, so the caller decides what to store. The record helpers check
// nothing themselves: they need an index that IsLineRecordAt or LineRecordAtOrBefore has accepted.
constexpr double kCaretUnitsPerInch = 742.0;
constexpr double kCaretPointsPerInch = 72.0;
// Cells of a line record after its head: the vertical offsets, then the x values.
constexpr int kCaretRecordOffsets = 1;
constexpr int kCaretRecordXValues = 2;
constexpr int kCaretRecordCells = 4;

// Demands room for the whole record, so that the offsets at i + 1 and the x values at i + 2 can be
// read without another bounds test.
bool IsLineRecordAt(const TEXT* pCells, int i, int nCount)
{
    return i >= 0 && i + kCaretRecordCells <= nCount && pCells[i].code == TC_LINERECORD;
}

// The line record at or before i, -1 when there is none.
int LineRecordAtOrBefore(const TEXT* pCells, int i, int nCount)
{
    for (int k = std::min(i, nCount - 1); k >= 0; --k)
        if (IsLineRecordAt(pCells, k, nCount))
            return k;
    return -1;
}

int RecordBaseline(const TEXT* pCells, int r) { return pCells[r].value; }
int RecordTop(const TEXT* pCells, int r)
{
    // The cast keeps the offset's sign: with baseline 500 and offset word 0xFF38, which is -200,
    // the top is 300 and not 65836.
    return RecordBaseline(pCells, r) + short(pCells[r + kCaretRecordOffsets].code);
}
int RecordBottom(const TEXT* pCells, int r)
{
    return RecordBaseline(pCells, r) + pCells[r + kCaretRecordOffsets].value;
}
int RecordLeft(const TEXT* pCells, int r) { return pCells[r + kCaretRecordXValues].code; }
int RecordRight(const TEXT* pCells, int r) { return pCells[r + kCaretRecordXValues].value; }

// A character's code word is its x; IsCharCell tells characters from commands by that same word.
int CharX(const TEXT* pCells, int i) { return pCells[i].code; }

} // namespace

// The sign of y flips between the item's points and engine units. 72 points make 742 units, so
// (36, -36) in the item gives (371, 371); TruncToInt drops any fraction.
CPoint CTextItem::DocToText(CFPoint point) const
{
    ASSERT(m_Matrix.IsInvertible());
    CFMatrix inverse;
    m_Matrix.GetInverse(inverse);
    const CFPoint p = inverse.TransformPoint(point);
    return CPoint(TruncToInt(p.x / kCaretPointsPerInch * kCaretUnitsPerInch),
                  TruncToInt(-p.y / kCaretPointsPerInch * kCaretUnitsPerInch));
}

CFPoint CTextItem::TextToDoc(LONG x, LONG y) const
{
    return m_Matrix.TransformPoint(
        CFPoint(x * kCaretPointsPerInch / kCaretUnitsPerInch, -y * kCaretPointsPerInch / kCaretUnitsPerInch));
}

// An index that is no position takes the x of the next one, so a caret on a command stands at the
// character after it. A paragraph end has no x of its own and takes the right edge of its line.
int CTextItem::GetCaretX(const TEXT* pCells, int i) const
{
    for (int k = std::max(i, 0); k < m_nTextLen; ++k) {
        if (IsCharCell(pCells, k))
            return CharX(pCells, k);
        if (IsParagraphEnd(pCells, k)) {
            const int r = LineRecordAtOrBefore(pCells, k, m_nTextLen);
            return r < 0 ? 0 : RecordRight(pCells, r);
        }
    }
    return 0;
}

int CTextItem::GetCaretTop(const TEXT* pCells, int i) const
{
    const int j = PrevBoundary(pCells, i);
    const int r = LineRecordAtOrBefore(pCells, j, m_nTextLen);
    if (r < 0)
        return 0;
    int offset = short(pCells[r + kCaretRecordOffsets].code);
    // The nearest TC_YPOS at or before the position replaces the record's top offset. The search
    // runs back to the first cell, so one from an earlier line counts too.
    for (int k = std::min(j, m_nTextLen - 1); k >= 0; --k)
        if (pCells[k].code == TC_YPOS) {
            offset = short(pCells[k].value);
            break;
        }
    return RecordBaseline(pCells, r) + offset;
}

int CTextItem::CellFromTextPoint(int x, int y) const
{
    CLockedCells cells(m_hText);
    if (!cells || m_nTextLen <= 0)
        return -1;
    const TEXT* p = cells.Get();
    const int last = PrevBoundary(p, m_nTextLen - 1);
    int r = 0;
    // Records are tried in cell order and the first whose bottom is greater than y wins: a y above
    // the text takes the first line, and a y equal to a bottom passes on to a later one.
    while (r < m_nTextLen && !(IsLineRecordAt(p, r, m_nTextLen) && RecordBottom(p, r) > y))
        ++r;
    if (r >= m_nTextLen)
        return last;
    if (x < RecordLeft(p, r))
        return PrevBoundary(p, r);
    int candidate = r, candidateX = RecordLeft(p, r);
    for (int k = r + kCaretRecordCells; k < m_nTextLen; ++k) {
        // A wrapped line ends where the next begins: a point past its end stays on it.
        if (IsLineRecordAt(p, k, m_nTextLen))
            return candidate;
        if (IsParagraphEnd(p, k))
            return std::abs(x - RecordRight(p, r)) < std::abs(x - candidateX) ? k : candidate;
        if (!IsCharCell(p, k))
            continue;
        // The first character past x is weighed against the one before it. With characters at 100
        // and 140, x = 121 gives the one at 140; at 120 the distances tie and the strict
        // comparison keeps the one at 100.
        if (CharX(p, k) > x)
            return std::abs(x - CharX(p, k)) < std::abs(x - candidateX) ? k : candidate;
        candidate = k;
        candidateX = CharX(p, k);
    }
    return last;
}

// The edges count as inside, and nIndex is left alone when the answer is false.
bool CTextItem::HitTestChar(CFPoint point, int& nIndex) const
{
    if (!m_Matrix.IsInvertible())
        return false;
    const CPoint p = DocToText(point);
    if (p.x < 0 || p.x > m_sizeText.cx || p.y < 0 || p.y > m_sizeText.cy)
        return false;
    nIndex = CellFromTextPoint(p.x, p.y);
    return true;
}

// Has no bounds test, unlike HitTestChar: a point outside the text still gets the index
// CellFromTextPoint settles on.
int CTextItem::PosFromPoint(CFPoint point) const
{
    if (!m_Matrix.IsInvertible())
        return 0;
    const CPoint p = DocToText(point);
    return CellFromTextPoint(p.x, p.y);
}

int CTextItem::PrevCharPos(int i) const
{
    CLockedCells cells(m_hText);
    if (!cells)
        return i;
    // PrevBoundary lands just after the nearest visible cell before i, so the loop meets that cell
    // at once. With a character at 5 and commands at 6 to 8, position 9 gives 6 and then 5.
    const int start = PrevBoundary(cells.Get(), i);
    for (int k = start - 1; k >= 0; --k)
        if (IsVisibleCell(cells.Get(), k))
            return k;
    return start;
}

int CTextItem::NextCharPos(int i) const
{
    CLockedCells cells(m_hText);
    if (!cells)
        return i;
    // i may lie on a command; it is first moved to the position it stands for, or the step would
    // end on that same place.
    const int start = NextVisibleCell(cells.Get(), i);
    for (int k = start + 1; k < m_nTextLen; ++k)
        if (IsVisibleCell(cells.Get(), k))
            return k;
    return start;
}

int CTextItem::LineStartPos(int i) const
{
    CLockedCells cells(m_hText);
    if (!cells)
        return i;
    const int r = LineRecordAtOrBefore(cells.Get(), i, m_nTextLen);
    if (r < 0)
        return i;
    for (int k = r + 1; k <= i && k < m_nTextLen; ++k)
        if (IsVisibleCell(cells.Get(), k))
            return k;
    return i;
}

// Passes over the records of wrapped lines, so the result can be several lines below i.
int CTextItem::ParagraphEndPos(int i) const
{
    CLockedCells cells(m_hText);
    for (int k = std::max(i, 0); cells && k < m_nTextLen; ++k)
        if (IsParagraphEnd(cells.Get(), k))
            return k;
    return i;
}

int CTextItem::LineDownPos(int i) const
{
    CLockedCells cells(m_hText);
    if (!cells)
        return i;
    const TEXT* p = cells.Get();
    const int x = GetCaretX(p, i), top = GetCaretTop(p, i);
    int r = i > 0 ? i - 1 : 0;
    while (r < m_nTextLen && !(IsLineRecordAt(p, r, m_nTextLen) && RecordTop(p, r) > top))
        ++r;
    if (r >= m_nTextLen)
        return i;
    // The record's own index can be returned when its left edge is nearest; GetCaretX scans on
    // from there to a position.
    int candidate = r, candidateX = RecordLeft(p, r);
    for (int k = r + kCaretRecordCells; k < m_nTextLen; ++k) {
        if (IsLineRecordAt(p, k, m_nTextLen))
            return candidate;
        if (IsParagraphEnd(p, k))
            return std::abs(x - RecordRight(p, r)) < std::abs(x - candidateX) ? k : candidate;
        if (!IsCharCell(p, k))
            continue;
        if (CharX(p, k) >= x)
            return std::abs(x - CharX(p, k)) < std::abs(x - candidateX) ? k : candidate;
        candidate = k;
        candidateX = CharX(p, k);
    }
    return candidate;
}

int CTextItem::LineUpPos(int i) const
{
    CLockedCells cells(m_hText);
    if (!cells)
        return i;
    const TEXT* p = cells.Get();
    const int x = GetCaretX(p, i);
    const int next = NextVisibleCell(p, i);
    // Searching from before the next visible cell finds the record of the caret's own line; the
    // record before that one is the line above.
    const int c = LineRecordAtOrBefore(p, next - 1, m_nTextLen);
    const int above = c > 0 ? LineRecordAtOrBefore(p, c - 1, m_nTextLen) : -1;
    if (above < 0)
        return next;
    const int rightAbove = RecordRight(p, above);
    int candidate = c - 1, candidateX = rightAbove;
    // Walks the line above from right to left, so here a tie goes to the right-hand cell: with
    // characters at 100 and 140, x = 120 gives the one at 140.
    for (int k = c - 1; k > above; --k) {
        if (IsParagraphEnd(p, k)) {
            if (x >= rightAbove)
                return k;
            candidate = k;
            candidateX = rightAbove;
        } else if (IsCharCell(p, k)) {
            if (CharX(p, k) <= x)
                return std::abs(x - CharX(p, k)) < std::abs(x - candidateX) ? k : candidate;
            candidate = k;
            candidateX = CharX(p, k);
        }
    }
    return next;
}
