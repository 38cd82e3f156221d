/*
 * Hands a text item's cells to a reader one at a time or in blocks, and lets it put cells back.
 * The constructor takes the block from the item and locks it, the static procedures share its
 * pointer, count and read position, and the destructor unlocks and frees it. The position stays
 * between 0 and the count, so their difference is the number of unread cells.
 */
#include "Dudoviza/text/textsource.h"

#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textitem.h"

#include <algorithm>
#include <cstring>

HGLOBAL CTextSource::s_hBlock = nullptr;
TEXT* CTextSource::s_pCells = nullptr;
int CTextSource::s_nCount = 0;
int CTextSource::s_nPosition = 0;
BOOL CTextSource::s_bBusy = FALSE;

namespace {

// Single cells to leave out. Brackets are missing here because they are skipped as a whole range.
constexpr WORD kDroppedCodes[] = {TC_VOID, TC_YPOS, TC_OLDLAYOUT, TC_CHARANGLE, TC_HOSTNOTE};

bool IsDroppedCode(WORD code)
{
    // Characters, most of every text, are never dropped.
    return code >= TC_COMMAND
        && std::find(std::begin(kDroppedCodes), std::end(kDroppedCodes), code) != std::end(kDroppedCodes);
}

} // namespace

// Overwrites the shared state without releasing what it held, so the previous source must be
// destroyed before another is made.
CTextSource::CTextSource(CTextItem* pItem)
{
    s_bBusy = TRUE;
    s_hBlock = nullptr;
    s_nCount = 0;
    s_nPosition = 0;
    pItem->DetachText(s_hBlock, s_nCount);
    LockBlock();
}

void CTextSource::LockBlock()
{
    s_pCells = s_hBlock != nullptr ? static_cast<TEXT*>(GlobalLock(s_hBlock)) : nullptr;
}

void CTextSource::UnlockBlock()
{
    if (s_pCells != nullptr)
        GlobalUnlock(s_hBlock);
    s_pCells = nullptr;
}

CTextSource::~CTextSource()
{
    UnlockBlock();
    if (s_hBlock != nullptr)
        GlobalFree(s_hBlock);
    s_hBlock = nullptr;
    s_nCount = 0;
    s_nPosition = 0;
    s_bBusy = FALSE;
}

BOOL CTextSource::IsBusy()
{
    return s_bBusy;
}

int CTextSource::TextSourceUngetChars(TEXT* pCells, int n)
{
    if (s_hBlock == nullptr || n < 0)
        return 0;
    // With position 5 and n = 2 the cells are written at 3 and 4, and reading resumes at 3. They
    // replace what was read, so the caller may put back different cells.
    if (s_nPosition >= n) {
        if (s_pCells == nullptr)
            return 0;
        s_nPosition -= n;
        std::memmove(s_pCells + s_nPosition, pCells, sizeof(TEXT) * size_t(n));
        return 1;
    }
    // Fewer cells were read than are put back: a new block of them and the unread rest.
    const int unread = s_nCount - s_nPosition;
    // With position 1, count 10 and n = 3, the new block holds 3 + 9 = 12 cells and reading starts
    // at 0.
    HGLOBAL hNew = GlobalAlloc(GHND, sizeof(TEXT) * size_t(n + unread));
    {
        CLockedCells to(hNew);
        if (s_pCells == nullptr || !to) {
            GlobalFree(hNew);
            return 0;
        }
        std::memcpy(to.Get(), pCells, sizeof(TEXT) * size_t(n));
        std::memcpy(to.Get() + n, s_pCells + s_nPosition, sizeof(TEXT) * size_t(unread));
    }
    // The old block goes only after the new one is filled, so a failed allocation leaves the
    // source as it was.
    UnlockBlock();
    GlobalFree(s_hBlock);
    s_hBlock = hNew;
    LockBlock();
    s_nCount = n + unread;
    s_nPosition = 0;
    return 1;
}

int CTextSource::TextSourceGetChar(TEXT* pCell)
{
    const TEXT* cells = s_pCells;
    while (cells && s_nPosition < s_nCount) {
        const TEXT cell = cells[s_nPosition];
        if (cell.code == TC_BRACKET) {
            // The bracket through its close (or the rest of the text).
            while (s_nPosition < s_nCount && cells[s_nPosition].code != TC_BRACKET_END)
                ++s_nPosition;
            // Steps over the close; the limit matters for an unclosed bracket, where the position
            // already equals the count.
            s_nPosition = std::min(s_nPosition + 1, s_nCount);
            continue;
        }
        ++s_nPosition;
        if (IsDroppedCode(cell.code))
            continue;
        *pCell = cell;
        return 1;
    }
    pCell->code = TC_TEXTEND;
    return 0;
}

int CTextSource::TextSourceReadBlock(void* pDest, int* pBytes, int bAdvance)
{
    const int unread = s_nCount - s_nPosition;
    if (unread <= 0) {
        *pBytes = 0;
        return 1;
    }
    if (s_pCells == nullptr) {
        *pBytes = 0;
        return 0;
    }
    // Only whole cells are copied: a byte count between two cell sizes is rounded down, and a
    // negative one counts as 0.
    const int count = std::min(unread, std::max(*pBytes, 0) / int(sizeof(TEXT)));
    std::memcpy(pDest, s_pCells + s_nPosition, sizeof(TEXT) * size_t(count));
    *pBytes = count * int(sizeof(TEXT));
    if (bAdvance)
        s_nPosition += count;
    return 1;
}

int CTextSource::TextSourceRemaining(int)
{
    return s_nCount - s_nPosition;
}
