// The formatter's table item members: preparing an item, taking an item over unchanged or
// hidden, hiding lines, and ending an item's output.
#include "textengine/format/tableformat.h"

#include "textengine/include/navigation.h"
#include "textengine/include/tableattr.h"

#include <algorithm>

namespace {

constexpr TEXT kTfPlaceholder{0, TEXT_PLACEHOLDER};

// The code is tested too, because a command cell may carry the same number as its value.
bool TfIsPlaceholder(const TEXT& t) { return !IsCmt(t.code) && t.value == TEXT_PLACEHOLDER; }

// The index after the cell or object at j; a math box is passed whole.
int TfStep(const TEXT* pCells, int j, int nEnd)
{
    if (IsBoxOpen(pCells[j].code)) {
        // Addp1 stops on the box's closing cell, so one more step passes it; a box left unclosed
        // ends at nEnd.
        Addp1(pCells + j, &j, nEnd);
        return std::min(j + 1, nEnd);
    }
    Addp(pCells + j, &j, nEnd);
    return j;
}

// A line record's cell count, never less than the record itself.
int TfLineCount(const TEXT* pRecord)
{
    // Without this floor a stored count of 0 would leave SkipItem's index where it was, and its
    // loop could run on without end.
    return std::max(int(pRecord[3].value & LINEFLAG_COUNTMASK), LINERECORD_CELLS);
}

} // namespace

// Appends the cells to m_pDest. A result of 0 means that nothing was read, whether the host had
// nothing left or the block was full; only the second is reported.
int RECTFORMAT::ReadItemCells()
{
    // An item is taken from what the host has left, which may be the rest of a whole table:
    // only as much as the block still has room for is read, so the copy never makes the block
    // too long by itself.
    const int n = m_pRemaining ? m_pRemaining(REMAINING_COUNT) : 0;
    const int room = DESTBUF_TOOLONG - 1 - m_nUsed;
    if (n < 1)
        return 0;
    if (room < 1) {
        ReportTooLong();
        return 0;
    }
    try {
        return ReadUnformatText(std::min(n, room)) ? 1 : 0;
    } catch (const TEXTTOOLONG&) {
        ReportTooLong();
        return 0;
    }
}

void RECTFORMAT::InitTableItemGroup(char* pTable, int nRow, int nColumn)
{
    TEXT cell{TC_TEXTEND, 0};
    do {
        // Block environment cells in front of the item are dropped. A missing or failing source
        // counts as the end of the text.
        if (!m_pGetChar || !m_pGetChar(&cell))
            cell = TEXT{TC_TEXTEND, 0};
    } while (cell.code == TC_BLOCKENV);

    auto* pAttr = reinterpret_cast<TABLEATTR*>(pTable);
    if (cell.code == TC_TEXTEND) {
        TEXT front[] = {kTfPlaceholder, TEXT{TC_ARGEND, 0}};
        // What is put back last is read first: the end of text goes back before the placeholder
        // and TC_ARGEND, so an empty item still yields one cell and its end.
        Unget(&cell, 1);
        Unget(front, 2);
        pAttr->SetItemReplace(nRow, nColumn, 1);
        return;
    }
    if (cell.code == TC_ARGEND && (m_dwFlags & RF_SUBTEXT)) {
        TEXT front = kTfPlaceholder;
        Unget(&cell, 1);
        Unget(&front, 1);
        pAttr->SetItemReplace(nRow, nColumn, 1);
        return;
    }
    // The item has content, so its first cell goes back unread. Only an item that opens with a
    // line record, and so is already set in lines, is not marked for replacement.
    Unget(&cell, 1);
    if (cell.code != TC_LINERECORD)
        pAttr->SetItemReplace(nRow, nColumn, 1);
}

// Reads the item into the output, then walks it from line record to line record to measure it and
// find its end. What lies behind the end, or behind the last whole line, is handed back.
void RECTFORMAT::SkipItem()
{
    EmptyTxtRect();
    const int begin = m_nUsed;
    if (!ReadItemCells())
        return;
    int cut = m_nUsed;
    int top = 0;
    bool firstLine = true;
    for (int i = begin; i < m_nUsed;) {
        TEXT* p = m_pDest + i;
        // The cell is voided in place rather than removed, so the indexes of the cells behind it
        // stay valid.
        if (p->code == TC_BLOCKENV) {
            *p = TEXT{TC_VOID, 0};
            ++i;
            continue;
        }
        if (p->code != TC_LINERECORD || i + LINERECORD_CELLS > m_nUsed) {
            cut = i;
            break;
        }
        const auto* w = reinterpret_cast<const SHORT*>(p);
        // Heights count from the first line's top. With baseline 20 and top -15 that is 5; a later
        // line with baseline 50 and bottom 4 then gives a height of 49.
        if (firstLine)
            top = w[LR_BASELINE] + w[LR_TOP];
        firstLine = false;
        m_rcText.right = std::max<LONG>(m_rcText.right, w[LR_RIGHT] - w[LR_LEFT]);
        m_rcText.bottom = std::max<LONG>(m_rcText.bottom, w[LR_BASELINE] + w[LR_BOTTOM] - top);
        const int end = std::min(i + TfLineCount(p), m_nUsed);
        i = end;
        if (m_pDest[end - 1].code == TC_ARGEND) {
            cut = end;
            break;
        }
    }
    WriteBackUnformatText(cut);
}

void RECTFORMAT::SkipHideItem()
{
    EmptyTxtRect();
    const int begin = m_nUsed;
    if (!ReadItemCells() || m_nUsed == begin)
        return;
    // The hidden flag lives in a line record, so an item without one gets a record spanning
    // m_Place before its text.
    if (m_pDest[begin].code != TC_LINERECORD) {
        const TEXT record[LINERECORD_CELLS] = {
            TEXT{TC_LINERECORD, 0}, TEXT{0, 0}, TEXT{WORD(m_Place.left), WORD(m_Place.right)},
            TEXT{TC_LINERECORD_END, LINERECORD_CELLS}};
        try {
            InsertCells(begin, record, LINERECORD_CELLS, 0);
        } catch (const TEXTTOOLONG&) {
            ReportTooLong();
            WriteBackUnformatText(begin);
            return;
        }
    }
    const int body = std::min(begin + LINERECORD_CELLS, m_nUsed);
    int end = m_nUsed;
    for (int j = body; j < m_nUsed;) {
        if (m_pDest[j].code == TC_BLOCKENV) {
            m_pDest[j++] = TEXT{TC_VOID, 0};
        } else if (m_pDest[j].code == TC_ARGEND) {
            end = j + 1;
            break;
        } else {
            // Stepping over whole boxes and objects keeps a TC_ARGEND inside a box from being
            // taken for the item's end.
            j = TfStep(m_pDest, j, m_nUsed);
        }
    }
    // The range starts behind the first record, which stays to stand for the whole item as one
    // hidden line.
    DissolveLineRecords(body, end);
    TEXT& flags = m_pDest[begin + LINERECORD_CELLS - 1];
    // The value is rebuilt from count and hidden flag alone, dropping other flags. A count too
    // large for the mask is held at its maximum instead of wrapping to a small one.
    flags.value = WORD((std::min(end - begin, int(LINEFLAG_COUNTMASK)) & LINEFLAG_COUNTMASK) | LINEFLAG_HIDDEN);
    WriteBackUnformatText(end);
}

// nFrom must be the first cell of a command or character, since each step reads its length from
// the cell it stands on.
void RECTFORMAT::HideText(int nFrom, int nTo)
{
    nTo = std::min(nTo, m_nUsed);
    for (int i = std::max(nFrom, 0); i < nTo;) {
        if (m_pDest[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= m_nUsed)
            m_pDest[i + LINERECORD_CELLS - 1].value |= LINEFLAG_HIDDEN;
        i = TfStep(m_pDest, i, nTo);
    }
}

int FORMAT::TableGroupEnd(int nRow, int nColumn)
{
    // Row 2, column 3 gives 2 * 256 + 3 = 515, and so does row 258, since only the row's low byte
    // is kept.
    const WORD value = TableItemEndValue(nRow, nColumn);
    const int n = m_nUsed;
    // Set before anything is inserted, so that a failed insertion leaves the line end at the old
    // output.
    m_nLineEnd = n;
    if (n > 0 && m_pDest[n - 1].code == TC_ARGEND) {
        m_pDest[n - 1].value = value;
        return 1;
    }
    TEXT cells[2] = {kTfPlaceholder, TEXT{TC_ARGEND, value}};
    const bool hasPlaceholder = n > 0 && TfIsPlaceholder(m_pDest[n - 1]);
    const int count = hasPlaceholder ? 1 : 2;
    try {
        InsertCells(n, hasPlaceholder ? cells + 1 : cells, count, 0);
    } catch (const TEXTTOOLONG&) {
        ReportTooLong();
        return 0;
    }
    if (n > 0) {
        const int record = FindLineBegin(m_pDest, n);
        if (m_pDest[record].code == TC_LINERECORD && record + LINERECORD_CELLS <= m_nUsed) {
            TEXT& flags = m_pDest[record + LINERECORD_CELLS - 1];
            // The line's count must take in the added cells, or a walk by counts such as
            // SkipItem's would stop short of the end cell. A count of 9 becomes 11 when
            // placeholder and end cell are both added.
            const int total = (flags.value & LINEFLAG_COUNTMASK) + count;
            flags.value = WORD((flags.value & ~LINEFLAG_COUNTMASK) | (total & LINEFLAG_COUNTMASK));
        }
    }
    m_nLineEnd = n + count;
    return 0;
}
