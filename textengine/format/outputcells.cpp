// The formatter's output primitives: appending cells under the block's size limit, inserting
// cells, and moving the coordinates stored in cells already written.
#include "textengine/format/rectformat.h"

#include "platform/core/cstring.h"
#include "platform/core/globalmem.h"
#include "platform/core/stringtable.h"
#include "platform/ui/msgbox.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/textengineapp.h"
#include "textengine/format/nestedbuffers.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Cells of the records whose coordinates a shift moves.
constexpr int kDataObjectStep = 2;  // a data object's head value / this is its length

bool IsCharCell(WORD code) { return !IsCmt(code); }

WORD AddTo(WORD w, int d) { return WORD(SHORT(w) + d); }

// The records longer than their head cell.
bool IsLongCommand(WORD code)
{
    switch (code) {
    case TC_LINERECORD:
    case TC_DRAWELEMENT:
    case TC_DRAWELEMENT5:
    case TC_DISPELEMENT4:
    case TC_DISPELEMENT3:
    case TC_DATAOBJECT:
    case TC_ATTRBLOCK:
        return true;
    default:
        return false;
    }
}

// The length of the command at i (at least 1), never past nTo. The one-cell commands are
// stepped without the call, since a shift visits every cell of a box's arguments at each
// level it nests in.
inline int StepOver(const TEXT* pCells, int i, int nTo)
{
    if (!IsLongCommand(pCells[i].code))
        return 1;
    int next = i;
    Addp(pCells + i, &next, nTo);
    return std::max(next - i, 1);
}

int DataObjectStep(const TEXT& head) { return std::max(head.value / kDataObjectStep, 1); }

// The cell count of the line whose record stands at pRecord (the record included).
int LineCount(const TEXT* pRecord)
{
    return std::max(pRecord[LINERECORD_CELLS - 1].value & LINEFLAG_COUNTMASK, LINERECORD_CELLS);
}

void ShowTooLong(HWND hWnd)
{
    CString text;
    platform::LoadStringFrom(GetTextEngineApp().m_hResource, IDS_TEXTTOOLONG, text);
    ::MessageBox(hWnd, text, "", MB_OK | MB_ICONWARNING);
}

} // namespace

void RECTFORMAT::WriteChar(WORD wCode, WORD wValue)
{
    if (!m_pDest || m_nUsed >= m_nCapacity)
        return;
    m_pDest[m_nUsed] = TEXT{wCode, wValue};
    // With room after it short of too long, AddDbufp would only count the cell: done here.
    const int wanted = m_nUsed + 1;
    if (wanted < m_nCapacity && wanted < DESTBUF_TOOLONG) {
        m_nDestDirty = std::max(m_nDestDirty, wanted);
        m_nUsed = wanted;
        return;
    }
    m_nUsed = AddDbufp(1);
}

void RECTFORMAT::WriteReserved(const TEXT* pCells, int nCount)
{
    // AddDbufp has made room for these and marked them to be cleared: WriteChar's checks cannot
    // fire inside that room.
    std::copy(pCells, pCells + nCount, m_pDest + m_nUsed);
    m_nUsed += nCount;
}

void RECTFORMAT::WriteCells(const TEXT* pCells, int nCount)
{
    // With room for all of them short of too long, each WriteChar would only store its cell and
    // count it: done here at once. Otherwise they go one by one, so that a block ends too long
    // at the same cell.
    const int wanted = m_nUsed + nCount;
    if (m_pDest && wanted < m_nCapacity && wanted < DESTBUF_TOOLONG) {
        m_nDestDirty = std::max(m_nDestDirty, wanted);
        WriteReserved(pCells, nCount);
        return;
    }
    for (int k = 0; k < nCount; ++k)
        WriteChar(pCells[k].code, pCells[k].value);
}

int RECTFORMAT::AddDbufp(int nCells)
{
    const int wanted = m_nUsed + nCells;
    // Every write into the buffer is asked for here first: the cells below the highest count
    // asked for are all a kept buffer needs cleared before its next formatter.
    m_nDestDirty = std::max(m_nDestDirty, wanted);
    // The limit is checked whatever room is left, so the warning comes at the same count
    // however the buffer grew.
    if (wanted >= DESTBUF_TOOLONG && !m_bWarned) {
        m_bWarned = 1;
        m_nTooLong = 1;
        ShowTooLong(m_hWnd);
        throw TEXTTOOLONG{};
    }
    if (m_nCapacity > wanted && m_pDest)
        return wanted;
    // Past the warning the buffer grows silently up to its hard limit; a count beyond it is a
    // block too long again, never a write past the buffer.
    if (m_nUsed + nCells >= DESTBUF_MAXCELLS) {
        m_nTooLong = 1;
        throw TEXTTOOLONG{};
    }
    const int capacity = std::min(m_nCapacity + (nCells / DESTBUF_GROWSTEP + 1) * DESTBUF_GROWSTEP, DESTBUF_MAXCELLS);
    if (!ReAllocDestBuf(capacity) || m_nCapacity <= wanted) {
        // No memory for a larger buffer: the block ends as a block too long would.
        m_nTooLong = 1;
        throw TEXTTOOLONG{};
    }
    return wanted;
}

void RECTFORMAT::CopyLineEnv(LINEENV* pDest, const LINEENV* pSource) { *pDest = *pSource; }

void RECTFORMAT::InsertCells(int nIndex, const TEXT* pCells, int nCount, int bAdjust)
{
    if (nCount <= 0 || nIndex < 0 || nIndex > m_nUsed)
        return;
    const int oldUsed = m_nUsed;
    // Grow first. Cells from this buffer itself would move with it, so only they are copied
    // before; cells from elsewhere (a nested formatter's output) go in directly.
    const std::less<const TEXT*> before;
    const bool own = m_pDest && !before(pCells, m_pDest) && before(pCells, m_pDest + m_nCapacity);
    std::unique_ptr<TEXT[]> copy;
    if (own) {
        copy = std::make_unique<TEXT[]>(size_t(nCount));
        std::memcpy(copy.get(), pCells, size_t(nCount) * sizeof(TEXT));
        pCells = copy.get();
    }
    AddDbufp(nCount);
    // Most insertions append (a box argument's cells): nothing after them moves.
    if (nIndex < oldUsed)
        std::memmove(m_pDest + nIndex + nCount, m_pDest + nIndex, size_t(oldUsed - nIndex) * sizeof(TEXT));
    std::memcpy(m_pDest + nIndex, pCells, size_t(nCount) * sizeof(TEXT));
    m_nUsed = oldUsed + nCount;
    if (!bAdjust)
        return;
    if (m_pBlockState) {
        for (OP_MARKBASE* pMark : {&m_pBlockState->m_Start, &m_pBlockState->m_End}) {
            const bool ours = pMark->m_pBlock == m_pTextBlock;
            const bool recorded = (pMark->m_dwFlags & MARK_PLACED) && !(pMark->m_dwFlags & MARK_WRITTENBACK);
            if (ours && recorded && pMark->m_nIndex >= nIndex)
                pMark->m_nIndex += nCount;
        }
    }
    if (m_nVGroupState != VGROUP_NONE && m_nVGroupStart >= nIndex)
        m_nVGroupStart = SHORT(m_nVGroupStart + nCount);
}

void RECTFORMAT::ModifyXY(int dx, int dy, int nFrom, int nTo)
{
    if (m_pDest)
        ModifyTextXY(m_pDest, dx, dy, nFrom, std::min(nTo, m_nUsed));
}

void RECTFORMAT::ModifyTextXY(TEXT* pCells, int dx, int dy, int nFrom, int nTo)
{
    if (dx)
        ShiftTextX(pCells, dx, nFrom, nTo);
    if (dy)
        ShiftTextY(pCells, dy, nFrom, nTo);
}

void ShiftTextX(TEXT* pCells, int dx, int nFrom, int nTo)
{
    if (!dx)
        return;
    for (int i = nFrom; i < nTo;) {
        TEXT* p = pCells + i;
        if (IsCharCell(p->code)) {
            p->code = AddTo(p->code, dx);
            ++i;
            continue;
        }
        // Each record moves only the cells it has inside the range.
        auto shiftCode = [&](int k) {
            if (i + k < nTo)
                p[k].code = AddTo(p[k].code, dx);
        };
        switch (p->code) {
        case TC_DATAOBJECT:
            shiftCode(1);
            i += DataObjectStep(*p);
            break;
        case TC_LINERECORD:
            if (i + 2 < nTo) {
                p[2].code = AddTo(p[2].code, dx);
                p[2].value = AddTo(p[2].value, dx);
            }
            i += LINERECORD_CELLS;
            break;
        case TC_DRAWELEMENT:
        case TC_DRAWELEMENT5:
        case TC_DISPELEMENT4:
            shiftCode(2);
            shiftCode(3);
            i += p->code == TC_DRAWELEMENT5 ? ELEMENT5_CELLS : ELEMENT4_CELLS;
            break;
        case TC_DISPELEMENT3:
            shiftCode(1);
            shiftCode(2);
            i += ELEMENT3_CELLS;
            break;
        case TC_BOXXSTART:
        case TC_BOXXEND:
            p->value = AddTo(p->value, dx);
            ++i;
            break;
        default:
            i += StepOver(pCells, i, nTo);
            break;
        }
    }
}

void ShiftTextY(TEXT* pCells, int dy, int nFrom, int nTo)
{
    if (!dy)
        return;
    for (int i = nFrom; i < nTo;) {
        TEXT* p = pCells + i;
        if (IsCharCell(p->code)) {
            ++i;
            continue;
        }
        auto shiftValue = [&](int k) {
            if (i + k < nTo)
                p[k].value = AddTo(p[k].value, dy);
        };
        switch (p->code) {
        case TC_LINERECORD:
            // A line moves as a whole through its baseline; its own cells are relative to it.
            p->value = AddTo(p->value, dy);
            if (i + LINERECORD_CELLS - 1 < nTo) {
                p[LINERECORD_CELLS - 1].value |= LINEFLAG_CONTINUES;
                i += LineCount(p);
            } else {
                i += LINERECORD_CELLS;
            }
            break;
        case TC_YPOS:
        case TC_BOXYTOP:
        case TC_BOXYBOTTOM:
            p->value = AddTo(p->value, dy);
            ++i;
            break;
        case TC_DRAWELEMENT:
        case TC_DRAWELEMENT5:
            shiftValue(2);
            shiftValue(3);
            i += p->code == TC_DRAWELEMENT5 ? ELEMENT5_CELLS : ELEMENT4_CELLS;
            break;
        case TC_DATAOBJECT:
            shiftValue(1);
            i += DataObjectStep(*p);
            break;
        default:
            i += StepOver(pCells, i, nTo);
            break;
        }
    }
}

void RECTFORMAT::DissolveLineRecords(int nFrom, int nTo)
{
    if (!m_pDest)
        return;
    nTo = std::min(nTo, m_nUsed);
    for (int i = std::max(nFrom, 0); i < nTo;) {
        TEXT* p = m_pDest + i;
        if (p->code != TC_LINERECORD || i + LINERECORD_CELLS > nTo) {
            i += IsCharCell(p->code) ? 1 : StepOver(m_pDest, i, nTo);
            continue;
        }
        const int y = SHORT(p->value);
        const int end = std::min(i + LineCount(p), nTo);
        for (int k = 0; k < LINERECORD_CELLS; ++k)
            p[k] = TEXT{TC_VOID, 0};
        ShiftTextY(m_pDest, y, i + LINERECORD_CELLS, end);
        i = end;
    }
}

namespace {

// The highest code of the commands a shift moves or steps over as more than one cell, apart
// from data objects and attribute blocks.
constexpr WORD kOneWalkLastMoved = std::max({TC_YPOS, TC_LINERECORD, TC_DRAWELEMENT, TC_DRAWELEMENT5, TC_DISPELEMENT3,
                                             TC_DISPELEMENT4, TC_BOXXSTART, TC_BOXXEND, TC_BOXYTOP, TC_BOXYBOTTOM});

// The step the one-walk placement takes over the command at p, with the x and y moves the
// separate walks give it; -1 where the separate walks would step differently (data objects,
// attribute blocks, nested line records) or the command runs past nLimit.
inline int OneWalkStep(TEXT* p, int dx, int dy, int i, int nLimit)
{
    int len = 1;
    // Most commands are one cell that no walk moves: the void cells of dissolved line records,
    // and those above the moved and long ones.
    const WORD code = p->code;
    if (code == TC_VOID)
        return 1;
    if (code > kOneWalkLastMoved)
        return code == TC_DATAOBJECT || code == TC_ATTRBLOCK ? -1 : 1;
    switch (code) {
    case TC_DRAWELEMENT:
    case TC_DRAWELEMENT5:
        len = p->code == TC_DRAWELEMENT5 ? ELEMENT5_CELLS : ELEMENT4_CELLS;
        if (i + len > nLimit)
            return -1;
        for (int k = 2; k < 4; ++k)
            p[k] = TEXT{AddTo(p[k].code, dx), AddTo(p[k].value, dy)};
        return len;
    case TC_DISPELEMENT4:
        if (i + ELEMENT4_CELLS > nLimit)
            return -1;
        p[2].code = AddTo(p[2].code, dx);
        p[3].code = AddTo(p[3].code, dx);
        return ELEMENT4_CELLS;
    case TC_DISPELEMENT3:
        if (i + ELEMENT3_CELLS > nLimit)
            return -1;
        p[1].code = AddTo(p[1].code, dx);
        p[2].code = AddTo(p[2].code, dx);
        return ELEMENT3_CELLS;
    case TC_BOXXSTART:
    case TC_BOXXEND:
        p->value = AddTo(p->value, dx);
        return 1;
    case TC_YPOS:
    case TC_BOXYTOP:
    case TC_BOXYBOTTOM:
        p->value = AddTo(p->value, dy);
        return 1;
    default:
        return IsLongCommand(p->code) ? -1 : 1;
    }
}

// Moves the head at i; its step, or -1 where OneWalkStep declines or a character's x would turn
// it into a command (the later walks would read it as one).
inline int OneWalkHead(TEXT* pCells, int dx, int dy, int i, int nLimit)
{
    TEXT* p = pCells + i;
    if (!IsCharCell(p->code))
        return OneWalkStep(p, dx, dy, i, nLimit);
    const WORD code = AddTo(p->code, dx);
    if (!IsCharCell(code))
        return -1;
    p->code = code;
    return 1;
}

// The highest command code: the codes above it are characters again.
constexpr WORD kLastCommandCode = TC_COMMAND | WORD(~TC_CLASSMASK);

// A one-cell command no walk moves: a void cell of a dissolved line record, or a command above
// the moved and long ones other than a data object or an attribute block. One unsigned compare
// takes the range, since most cells of a placed argument are such commands.
inline bool IsUnmovedCommand(WORD code)
{
    constexpr WORD firstUnmoved = kOneWalkLastMoved + 1;
    return code == TC_VOID
           || (WORD(code - firstUnmoved) <= WORD(kLastCommandCode - firstUnmoved) && code != TC_DATAOBJECT
               && code != TC_ATTRBLOCK);
}

// The cells of a line, as OneWalkHead moves them one by one: the walk that visits most cells,
// written out with the cells no walk moves first, which it passes in a loop of their own.
bool OneWalkLine(TEXT* pCells, int dx, int dy, int nFrom, int nTo)
{
    int i = nFrom;
    while (i < nTo) {
        while (IsUnmovedCommand(pCells[i].code)) {
            if (++i == nTo)
                return true;
        }
        TEXT& cell = pCells[i];
        const WORD code = cell.code;
        if (!IsCmt(code)) {
            const WORD moved = AddTo(code, dx);
            if (IsCmt(moved))
                return false;
            cell.code = moved;
            ++i;
        } else {
            const int step = OneWalkStep(&cell, dx, dy, i, nTo);
            if (step < 0)
                return false;
            i += step;
        }
    }
    return true;
}

// One argument: its own cells moved by dx and dy, each whole line record voided and the line's
// cells moved by dx and by the record's baseline moved by dy.
bool OneWalkArgument(TEXT* pCells, int dx, int dy, int nFrom, int nTo)
{
    for (int i = nFrom; i < nTo;) {
        TEXT* p = pCells + i;
        if (p->code != TC_LINERECORD) {
            const int step = OneWalkHead(pCells, dx, dy, i, nTo);
            if (step < 0)
                return false;
            i += step;
            continue;
        }
        const int end = i + LineCount(p);
        if (i + LINERECORD_CELLS > nTo || end > nTo)
            return false;
        const int y = SHORT(AddTo(p->value, dy));
        for (int k = 0; k < LINERECORD_CELLS; ++k)
            p[k] = TEXT{TC_VOID, 0};
        if (!OneWalkLine(pCells, dx, y, i + LINERECORD_CELLS, end))
            return false;
        i = end;
    }
    return true;
}

// The cells between two arguments, which the dissolving walk alone visits: it must arrive at
// the next argument's first cell, and finds no line record on the way.
bool OneWalkGap(const TEXT* pCells, int nFrom, int nTo)
{
    int i = nFrom;
    while (i < nTo) {
        if (pCells[i].code == TC_LINERECORD)
            return false;
        i += IsCharCell(pCells[i].code) ? 1 : StepOver(pCells, i, nTo);
    }
    return i == nTo;
}

} // namespace

bool RECTFORMAT::PlaceArgsInOneWalk(const BOXARG* pArgs, int nCount)
{
    if (!m_pDest || nCount <= 0 || pArgs[0].nFirst < 0 || pArgs[nCount - 1].nEnd > m_nUsed)
        return false;
    for (int k = 0; k < nCount; ++k) {
        const BOXARG& a = pArgs[k];
        if (a.nFirst > a.nEnd || (k > 0 && pArgs[k - 1].nEnd > a.nFirst) || (a.nSpreadWidth > 0 && a.nWidth > 0))
            return false;
    }
    const int from = pArgs[0].nFirst;
    const int to = pArgs[nCount - 1].nEnd;
    // Kept to put back when the walk declines half way; copying is cheap beside the walks.
    std::vector<TEXT>& copy = NestedPool().PlaceCopy;
    copy.assign(m_pDest + from, m_pDest + to);
    bool done = true;
    for (int k = 0; k < nCount && done; ++k) {
        const BOXARG& a = pArgs[k];
        done = OneWalkArgument(m_pDest, a.nX - a.nLeft, a.nY - a.nTop, a.nFirst, a.nEnd)
               && (k + 1 == nCount || OneWalkGap(m_pDest, a.nEnd, pArgs[k + 1].nFirst));
    }
    if (!done)
        std::copy(copy.begin(), copy.end(), m_pDest + from);
    return done;
}

namespace {

// One item that MapX spreads: a character, a placeholder or a whole math box.
struct MAPITEM {
    int nFirst;
    int nEnd;
    bool bBox;
    bool bSpreadBox;    // the boxes that are counted apart
    bool bPlaceholder;
};

constexpr WORD kSpreadBoxA = 0x8781;
constexpr WORD kSpreadBoxB = 0x8782;

int MapLinear(int x, int a, int b, int c, int d)
{
    return b == a ? x + (c - a) : c + int((long long)(x - a) * (d - c) / (b - a));
}

} // namespace

void RECTFORMAT::MapX(int a, int b, int c, int d, int nFrom, int nTo)
{
    if (!m_pDest)
        return;
    nTo = std::min(nTo, m_nUsed);
    const int shift = c - a;
    const int extra = (d - c) - (b - a);
    std::vector<MAPITEM> items;
    for (int i = std::max(nFrom, 0); i < nTo;) {
        TEXT* p = m_pDest + i;
        if (IsCharCell(p->code)) {
            p->code = AddTo(p->code, shift);
            items.push_back({i, i + 1, false, false, p->value == TEXT_PLACEHOLDER});
            ++i;
            continue;
        }
        if (IsBoxOpen(p->code)) {
            int close = i;
            Addp1(p, &close, nTo);
            const int end = std::min(std::max(close + 1, i + 1), nTo);
            ShiftTextX(m_pDest, shift, i, end);
            const bool spread = p->code == kSpreadBoxA || p->code == kSpreadBoxB;
            items.push_back({i, end, true, spread, false});
            i = end;
            continue;
        }
        auto mapCode = [&](int k) {
            if (i + k < nTo)
                p[k].code = WORD(MapLinear(SHORT(p[k].code), a, b, c, d));
        };
        switch (p->code) {
        case TC_DATAOBJECT:
            if (i + 1 < nTo)
                p[1].code = AddTo(p[1].code, shift);
            i += DataObjectStep(*p);
            break;
        case TC_LINERECORD:
            if (i + 2 < nTo) {
                p[2].code = WORD(MapLinear(SHORT(p[2].code), a, b, c, d));
                p[2].value = WORD(MapLinear(SHORT(p[2].value), a, b, c, d));
            }
            i += LINERECORD_CELLS;
            break;
        case TC_DRAWELEMENT:
        case TC_DRAWELEMENT5:
            mapCode(2);
            mapCode(3);
            i += p->code == TC_DRAWELEMENT5 ? ELEMENT5_CELLS : ELEMENT4_CELLS;
            break;
        case TC_BOXXSTART:
        case TC_BOXXEND:
            p->value = WORD(MapLinear(SHORT(p->value), a, b, c, d));
            ++i;
            break;
        default:
            i += StepOver(m_pDest, i, nTo);
            break;
        }
    }
    auto move = [&](const MAPITEM& item, int dx) {
        if (!dx)
            return;
        if (item.bBox)
            ShiftTextX(m_pDest, dx, item.nFirst, item.nEnd);
        else
            m_pDest[item.nFirst].code = AddTo(m_pDest[item.nFirst].code, dx);
    };
    int m = 0, spreadBoxes = 0;
    for (const MAPITEM& item : items) {
        m += item.bPlaceholder ? 0 : 1;
        spreadBoxes += item.bSpreadBox ? 1 : 0;
    }
    if (m == 0)
        return;
    if (m == 1) {
        for (const MAPITEM& item : items)
            move(item, extra / 2);
        return;
    }
    // With only the boxes that are counted apart, they are the items spread; otherwise they
    // stay out of the count and move with the gap of the items before them.
    const bool onlyBoxes = spreadBoxes == m;
    const int counted = onlyBoxes ? m : m - spreadBoxes;
    if (counted == 1) {
        for (const MAPITEM& item : items)
            move(item, extra / 2);
        return;
    }
    const int gap = extra / (counted - 1);
    int skipped = 0;
    int k = 0;
    bool seenCounted = false;
    for (const MAPITEM& item : items) {
        const bool apart = item.bPlaceholder || (!onlyBoxes && item.bSpreadBox);
        if (apart)
            ++skipped;
        if (!apart)
            seenCounted = true;
        if (item.bBox && !seenCounted) {
            ++k;
            continue;  // a box before the first counted item stays
        }
        move(item, (k - skipped) * gap);
        ++k;
    }
}

void RECTFORMAT::ReportTooLong()
{
    if (!m_bWarned) {
        m_bWarned = 1;
        ShowTooLong(m_hWnd);
    }
    m_nTooLong = 1;
    m_Place.status = PLACESTATUS_TOOLONG;
}
