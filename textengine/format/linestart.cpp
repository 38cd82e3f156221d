// The bookkeeping of the line being built: its opening (record, limits, indents), the break,
// glue and extent records added after every character, the vertical-offset cells, the
// selection marks, and the two early stops (an earlier layout ahead, or the user typing).
#include "textengine/format/rectformat.h"

#include "platform/ui/message.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <vector>

namespace {

// The look-ahead buffer of a line opening: the current cell and the cells after it.
constexpr int kLookAheadRoom = LINESTART_LOOKAHEAD + 1;
// How close an earlier layout's line must start to the next line's top to be taken over.
constexpr int kResyncSlack = 4;
// The peek of TestMidInterupt takes exactly one line record, so a line that is not the host's next
// cell is never found.
constexpr int kResyncPeekCells = LINERECORD_CELLS;

// Value bit of a display bracket that stops the indent tracking of the look-ahead.
constexpr WORD kBracketStopsTracking = BRACKET_DISPLAYONLY;

// These codes may pass IsCmt as commands, yet they put something on the line, so ScanIndents stops
// at them as it does at a character.
bool IsObjectCode(WORD code)
{
    return IsBoxCode(code) || code == TC_PAIROBJECT || code == TC_OVERPRINT || code == TC_COMPOSITE
           || code == TC_SYMBOLOVERPRINT || code == TC_SMALLCOMPOSITE || code == TC_DATAOBJECT;
}

// GetLineIndents fills this with the environment's indents before a scan, so an indent that no
// command sets keeps its inherited value.
struct LINEINDENTS {
    int nLeft = 0;
    int nRight = 0;
    int bKeep = 0;  // a justified line end that keeps the indents lies ahead
};

// Scans the commands at the front of the look-ahead for the indents they set. True when a
// character or an object ended the scan before the cells did.
bool ScanIndents(const TEXT* pCells, int nCount, LINEINDENTS& indents)
{
    // While a display-only bracket is open its indent commands are passed over, since they do not
    // hold for the line itself.
    bool tracking = true;
    for (int i = 0; i < nCount;) {
        const TEXT& cell = pCells[i];
        if (!IsCmt(cell.code) || IsObjectCode(cell.code))
            return true;
        // A later command overwrites an earlier one, so the last before the first character
        // counts. The value is read as signed: 0xFFF6 is an indent of -10.
        if (cell.code == TC_LEFTINDENT && tracking)
            indents.nLeft = SHORT(cell.value);
        else if (cell.code == TC_RIGHTINDENT && tracking)
            indents.nRight = SHORT(cell.value);
        else if (cell.code == TC_BRACKET && (cell.value & kBracketStopsTracking))
            tracking = false;
        else if (cell.code == TC_BRACKET_END)
            tracking = true;
        else if (cell.code == TC_JUSTIFYEND && cell.value == JUSTIFY_KEEPINDENTS)
            indents.bKeep = 1;
        // Addp steps over the command together with the cells that belong to it. The maximum with
        // i + 1 makes the loop advance by at least one cell whatever Addp answers.
        int next = i;
        Addp(pCells + i, &next, nCount);
        i = std::max(next, i + 1);
    }
    // The cells ran out before any text, so cells further on may still change the indents.
    return false;
}

WORD StretchPriorityBits(DWORD glue)
{
    WORD bits = 0;
    if (glue & GLUE_STRETCHPRIO2)
        bits |= STRETCH_PRIO2;
    if (glue & GLUE_STRETCHPRIO1)
        bits |= STRETCH_PRIO1;
    if (glue & GLUE_STRETCHPRIO3)
        bits |= STRETCH_PRIO3;
    return bits;
}

// Only the highest priority present counts: glue with both the first and the third priority weighs
// 3, not 4, whereas StretchPriorityBits keeps both bits.
int StretchWeight(DWORD glue)
{
    if (glue & GLUE_STRETCHPRIO3)
        return 3;
    if (glue & GLUE_STRETCHPRIO2)
        return 2;
    return (glue & GLUE_STRETCHPRIO1) ? 1 : 0;
}

WORD ShrinkPriorityBits(DWORD glue)
{
    WORD bits = 0;
    if (glue & GLUE_SHRINKPRIO2)
        bits |= SHRINK_PRIO2;
    if (glue & GLUE_SHRINKPRIO1)
        bits |= SHRINK_PRIO1;
    if (glue & GLUE_SHRINKPRIO3)
        bits |= SHRINK_PRIO3;
    return bits;
}

int ShrinkWeight(DWORD glue)
{
    if (glue & GLUE_SHRINKPRIO3)
        return 3;
    if (glue & GLUE_SHRINKPRIO2)
        return 2;
    return (glue & GLUE_SHRINKPRIO1) ? 1 : 0;
}

} // namespace

// --- opening a line ---

int RECTFORMAT::BeginLineRecord()
{
    // A line may still start exactly at the bottom edge. Below it the method returns 0 before it
    // has changed anything.
    if (m_y > m_Place.bottom)
        return 0;
    m_nLineStart = m_nLineEnd;
    // In the continued state the carried cells already stand behind the record's place, so m_nUsed
    // must not be set back over them; only a fresh line reserves room and starts right after its
    // record.
    if (m_nState != RFSTATE_CONTINUED) {
        AddDbufp(LINESTART_RESERVE);
        m_nUsed = m_nLineStart + LINERECORD_CELLS;
    }
    // The pointer is formed after the reservation, so it holds even if the buffer was moved to
    // grow.
    TEXT* p = m_pDest + m_nLineStart;
    p[0] = TEXT{TC_LINERECORD, 0};
    p[1] = TEXT{0, 0};
    p[2] = TEXT{WORD(m_Place.left), WORD(m_Place.right)};
    // The count word starts with the record's own cells, as the line holds no text yet.
    p[3] = TEXT{TC_LINERECORD_END, LINERECORD_CELLS};
    m_nRecordPending = 1;
    return 1;
}

// Gives the indents the line will have once its opening commands have run, without running them.
// Cells already held are scanned first, and the host is asked for more only when they contain no
// text. The result tells whether a justified line end that keeps the indents was met.
int RECTFORMAT::GetLineIndents(int* pLeft, int* pRight)
{
    // At most the look-ahead's room is ever looked at; it lives on the stack, as every line
    // (and every box argument) opens with this look.
    TEXT ahead[kLookAheadRoom];
    int count = 0;
    LINEINDENTS indents{m_pLineEnv->m_nLeftIndent, m_pLineEnv->m_nRightIndent, 0};
    if (m_nState == RFSTATE_CONTINUED) {
        // The carried cells were written already: the environment where this line starts is
        // the block's start environment with the line's cells replayed.
        LINEENV env = *m_pStartEnv;
        const int first = m_nLineStart + LINERECORD_CELLS;
        ScanLineEnv(m_pDest, first, m_nUsed, &env, nullptr);
        indents.nLeft = env.m_nLeftIndent;
        indents.nRight = env.m_nRightIndent;
        // At most LINESTART_LOOKAHEAD carried cells are taken, which leaves the one place more
        // that the current cell needs.
        count = std::clamp(std::min(m_nUsed, first + LINESTART_LOOKAHEAD) - first, 0, LINESTART_LOOKAHEAD);
        std::copy(m_pDest + first, m_pDest + first + count, ahead);
    }
    ahead[count++] = m_Cur;
    // A line that opens with a character (as nearly every box argument does) has found all
    // it looks for in the cells it holds already.
    const LINEINDENTS start = indents;
    if (ScanIndents(ahead, count, indents)) {
        *pLeft = indents.nLeft;
        *pRight = indents.nRight;
        return indents.bKeep;
    }
    // The second scan goes over the held cells again from the first, so it starts from the
    // inherited values; this also rebuilds the bracket state at the point where the new cells
    // join.
    indents = start;
    // The cells ahead are only looked at: the host's read position stays where it is.
    const int room = kLookAheadRoom - count;
    if (room > 0 && m_pReadBlock) {
        int bytes = room * int(sizeof(TEXT));
        // A failed read counts as no cells, and the scan then works with those held. The division
        // drops an incomplete last cell, and the clamp keeps the count within the stack buffer.
        if (!m_pReadBlock(ahead + count, &bytes, FALSE))
            bytes = 0;
        count += std::clamp(bytes / int(sizeof(TEXT)), 0, room);
    }
    ScanIndents(ahead, count, indents);
    *pLeft = indents.nLeft;
    *pRight = indents.nRight;
    return indents.bKeep;
}

// Opens the line in a fixed order: indents by look-ahead, limits, then the starting position,
// because the shift and the reset both take m_nLineLeft. Only then are the opening commands run.
void RECTFORMAT::BeginLine()
{
    int left = 0, right = 0;
    const int keep = GetLineIndents(&left, &right);
    const bool continued = m_nState == RFSTATE_CONTINUED;
    // A centred or right-set run still open from before goes on in this line, so its start moves
    // to this line's first free cell.
    if (m_CentreRun.wKind)
        m_CentreRun.wStart = WORD(m_nUsed);
    else if (m_RightRun.wKind)
        m_RightRun.wStart = WORD(m_nUsed);
    SetLineLimits(left, right);
    GetTextEngineState().SetLastParaSpace(0);
    // Carried text stands where it was set on the line before; it moves to this line's left.
    if (continued)
        ShiftCarriedLine(m_nLineLeft - m_nBreakCarryX);
    else
        ResetLine();
    CalcScriptShift();
    DoLineCommands(1);
    // Carried text is already placed against the limits, and a kept justified line holds on to the
    // indents found ahead, so neither is corrected by what the commands left.
    if (continued || keep)
        return;
    const int nowLeft = m_pLineEnv->m_nLeftIndent, nowRight = m_pLineEnv->m_nRightIndent;
    // The commands may leave other indents than the look-ahead saw. m_x is moved by the difference
    // rather than set, so any advance already made stays: with the left going from 100 to 140, an
    // m_x of 110 becomes 150.
    if (nowLeft != left || nowRight != right) {
        const int oldLeft = m_nLineLeft;
        SetLineLimits(nowLeft, nowRight);
        m_x += m_nLineLeft - oldLeft;
    }
}

void RECTFORMAT::SetLineLimits(int nLeftIndent, int nRightIndent)
{
    m_nLineLeft = m_Place.left + nLeftIndent;
    m_nLineRight = m_Place.right - nRightIndent;
    // m_nCapIndent is compared with a finished position, so it is an x in the same coordinates as
    // m_Place.left and not an indent relative to it. A larger paragraph indent still wins.
    if (m_nCapLines > 0)
        m_nLineLeft = std::max(m_nLineLeft, m_nCapIndent);
}

// Moves everything that holds an x of the carried text by the same amount: the written cells, the
// break records, the pen and the run start. If one were left out, later widths would be measured
// from the old line's place.
void RECTFORMAT::ShiftCarriedLine(int dx)
{
    if (dx) {
        ModifyXY(dx, 0, m_nLineStart + LINERECORD_CELLS, m_nUsed);
        // The bound is inclusive because the record at m_nBreakCount is the open one, which
        // AddBreakPoint is still filling.
        for (int k = 0; k <= m_nBreakCount; ++k) {
            m_pBreak[k].x1 = SHORT(m_pBreak[k].x1 + dx);
            m_pBreak[k].x2 = SHORT(m_pBreak[k].x2 + dx);
            m_pBreak[k].x3 = SHORT(m_pBreak[k].x3 + dx);
        }
        m_x += dx;
        m_nRunX += dx;
    }
    // The finished part's extents went with the line that stays.
    const int records = m_nExtentIndex + 1;
    // With five records (index 4) of which three are finished, the last two move to the front and
    // the index becomes 1. If all are finished it becomes -1, which RecordExtent takes as no
    // record.
    const int gone = std::clamp(m_nFinishedExtents, 0, records);
    if (gone > 0) {
        std::copy(m_pExtent + gone, m_pExtent + records, m_pExtent);
        m_nExtentIndex -= gone;
    }
    m_nFinishedExtents = 0;
}

void RECTFORMAT::ResetLine()
{
    // m_x has to be set before StartRun and the first break record, which both copy it.
    m_x = m_nLineLeft;
    // Forgets the offset last written, so that EmitVOffset does not leave out a cell by comparing
    // with the line before.
    m_nWrittenOffset = VOFFSET_NONE;
    StartRun();
    InitGlue();
    m_nShrinkCount = m_nStretchCount = m_nJustifyShrinkCount = m_nStretchUnits = 0;
    m_nStretchWeight = m_nShrinkWeight = m_nBreakCount = m_nFinishedExtents = 0;
    m_nExtentIndex = VEXTENT_NONE;
    m_pExtent[0] = VEXTENT{VEXTENT_UNSET, VEXTENT_UNSET, 0};
    // The array has an open record at index m_nBreakCount from the start; AddBreakPoint fills it
    // in place and opens the next one when it closes it.
    m_pBreak[0] = BREAKPOINT{WORD(m_nUsed), SHORT(m_x), SHORT(m_x), SHORT(m_x), 0};
    m_nReserved2 = -1;
}

void RECTFORMAT::InitVPos()
{
    m_nVGroupState = VGROUP_NONE;
    m_nVGroupStart = 0;
    m_nVGroupTop = VGROUP_TOPUNKNOWN;
    std::fill(std::begin(m_VGroupParam), std::end(m_VGroupParam), 0);
}

void RECTFORMAT::StartRun()
{
    m_nRunStart = m_nUsed;
    m_nRunX = m_x;
    m_nRunVOffset = m_nVOffset;
    // Equal top and bottom mean that the run has no character yet; AddBreakPoint and
    // RecordLastExtent return at once on that sign.
    m_nCharTop = m_nCharBottom = SHORT(m_nVOffset);
}

// --- after every character ---

int RECTFORMAT::AddBreakPoint(int bHyphenWord)
{
    // Works on the open break record. While no break is allowed here, it only notes where a
    // hyphenation word or a space began; where one is allowed, it completes the record, opens the
    // next and starts a new run. The result is nonzero only for a hyphenation word that goes on
    // without a break.
    if (m_nCharTop == m_nCharBottom)
        return 0;
    const DWORD glue = m_dwPairFlags;
    if ((glue & GLUE_STRETCH) || m_nStretchRun)
        AddStretchPoint(glue);
    if (glue & GLUE_SHRINK)
        AddShrinkPoint(glue);
    RecordExtent();
    BREAKPOINT& bp = m_pBreak[m_nBreakCount];
    const bool space = (m_wClass & CHARCLASS_CLASSMASK) == CHARCLASS_SPACE;
    const bool breakable = (glue & GLUE_LINEEND) || m_nStretchRun || m_bForced;
    const bool runOpen = m_CentreRun.wKind || m_RightRun.wKind;
    // Even without break glue the record is closed before an end command, and before the cell that
    // ends an open centred or right-set run.
    if (!breakable && !IsEndCmt(m_Cur.code) && !(m_Cur.code == TC_ALIGNEND && runOpen)) {
        if (bHyphenWord) {
            // Only the first run of the word sets x3, so later characters do not move the word's
            // start.
            if (!(bp.wFlags & BREAK_HYPHENWORD))
                bp.x3 = SHORT(m_nRunX);
            bp.wFlags |= BREAK_HYPHENWORD;
        } else if (space && !(bp.wFlags & BREAK_SPACE)) {
            bp.x3 = SHORT(m_nRunX);
            bp.x1 = SHORT(m_nTokenXBefore);
            bp.wFlags |= BREAK_SPACE;
        }
        return bHyphenWord;
    }
    const bool marked = (bp.wFlags & (BREAK_HYPHENWORD | BREAK_SPACE)) != 0;
    bp.wIndex = WORD(m_nUsed);
    if (!(space && (bp.wFlags & BREAK_SPACE)))
        bp.x1 = SHORT(space ? m_nTokenXBefore : m_x);
    // x2 is the pen after the token with its pair space, thus including the spaces that x1 leaves
    // out.
    bp.x2 = SHORT(m_x + m_nPairSpace);
    if (!marked)
        bp.x3 = (m_nStretchRun || bHyphenWord || m_bForced) ? SHORT(m_nRunX) : bp.x1;
    else if (m_bForced)
        bp.x3 = SHORT(m_nRunX);
    // The marks gathered while the record was open are kept, and the low bits take the stretch
    // run's count.
    WORD flags = WORD((bp.wFlags & (BREAK_HYPHENWORD | BREAK_SPACE)) | (m_nStretchRun & BREAK_COUNTMASK));
    if (glue & GLUE_LINEEND)
        flags |= BREAK_LINEEND;
    if (bHyphenWord)
        flags |= BREAK_HYPHENWORD;
    if (space)
        flags |= BREAK_SPACE;
    if (m_bForced)
        flags |= BREAK_FORCED;
    bp.wFlags = flags;
    // The array may come back at another address, so the pointer is taken anew. The next open
    // record is written only when there was room for it.
    if (void* p = m_Break.AddBufp(&m_nBreakCount)) {
        m_pBreak = static_cast<BREAKPOINT*>(p);
        m_pBreak[m_nBreakCount] = BREAKPOINT{WORD(m_nUsed), SHORT(m_x), SHORT(m_x), SHORT(m_x), 0};
    }
    StartRun();
    return 0;
}

void RECTFORMAT::RecordLastExtent()
{
    // As AddBreakPoint records it, and starts the next run.
    if (m_nCharTop == m_nCharBottom)
        return;
    RecordExtent();
    StartRun();
}

void RECTFORMAT::AddStretchPoint(DWORD dwGlue)
{
    STRETCHPOINT& sp = m_pStretch[m_nStretchCount];
    sp.nIndex = m_nUsed;
    sp.wFlags = WORD(m_nStretchRun & STRETCH_COUNTMASK);
    sp.wLevel = 0;
    // A run of n counts n units, and one more if the character stretches too: a run of 3 with
    // stretch glue adds 4. Without a run the caller has already made sure of stretch glue, which
    // is one unit.
    if (m_nStretchRun) {
        m_nStretchUnits += m_nStretchRun;
        if (dwGlue & GLUE_STRETCH) {
            ++m_nStretchUnits;
            sp.wFlags |= STRETCH_SELF;
        }
    } else {
        ++m_nStretchUnits;
    }
    sp.wFlags |= StretchPriorityBits(dwGlue);
    // The weight is added once for the point, however many units it has.
    m_nStretchWeight += StretchWeight(dwGlue);
    if (void* p = m_Stretch.AddBufp(&m_nStretchCount))
        m_pStretch = static_cast<STRETCHPOINT*>(p);
}

void RECTFORMAT::AddShrinkPoint(DWORD dwGlue)
{
    SHRINKPOINT& sp = m_pShrink[m_nShrinkCount];
    sp.wIndex = WORD(m_nUsed);
    sp.wFlags = ShrinkPriorityBits(dwGlue);
    m_nShrinkWeight += ShrinkWeight(dwGlue);
    if (void* p = m_Shrink.AddBufp(&m_nShrinkCount))
        m_pShrink = static_cast<SHRINKPOINT*>(p);
}

void RECTFORMAT::RecordExtent()
{
    // Neighbouring characters of equal height share one record, whose end moves along: three such
    // characters ending at cells 40, 41 and 42 leave a single record ending at 42.
    const bool same = m_nExtentIndex >= 0 && m_pExtent[m_nExtentIndex].nTop == m_nCharTop
                      && m_pExtent[m_nExtentIndex].nBottom == m_nCharBottom;
    if (!same) {
        // Two records share one element, so the array holds twice its element count; the
        // element count alone is the bound, which keeps a record never past the block.
        int index = m_nExtentIndex;
        // AddBufp works on a copy of the index, so m_nExtentIndex still names a valid record if
        // the array cannot grow.
        if (void* p = m_Extent.AddBufp(&index)) {
            m_pExtent = static_cast<VEXTENT*>(p);
            m_nExtentIndex = index;
            m_pExtent[index] = VEXTENT{m_nCharTop, m_nCharBottom, WORD(m_nUsed)};
        }
    }
    if (m_nExtentIndex >= 0)
        m_pExtent[m_nExtentIndex].wEnd = WORD(m_nUsed);
}

// --- vertical offsets and marks ---

void RECTFORMAT::EmitVOffset()
{
    const int offset = m_nVOffset + m_nCharShift;
    // The cell is written only when the sum of the line's offset and the character's shift differs
    // from what the output already has.
    if (offset != m_nWrittenOffset) {
        WriteChar(TC_YPOS, WORD(offset));
        m_nWrittenOffset = offset;
    }
    // Delayed marks are placed after the offset cell, so their index lies behind it, at the
    // character that follows.
    if (m_dwFlags & (RF_DELAYSTART | RF_DELAYEND))
        SetDelayPos();
}

void RECTFORMAT::SetPosMark(WORD wValue)
{
    if (wValue == 0 || !m_pBlockState)
        return;
    // A delayed mark only leaves a flag here; EmitVOffset has SetDelayPos place it before the next
    // character.
    if (wValue & POSMARK_DELAYED) {
        m_dwFlags |= (wValue & POSMARK_START) ? RF_DELAYSTART : RF_DELAYEND;
        return;
    }
    if (wValue & POSMARK_START) {
        m_dwFlags |= RF_STARTMARKPASSED;
        if (m_dwFlags & RF_REDRAW)
            m_dwFlags |= RF_ENDMARKPASSED;
        SavePosition(&m_pBlockState->m_Start, 0);
        return;
    }
    m_dwFlags |= RF_ENDMARKPASSED;
    m_pBlockState->m_dwFlags |= OPBLOCK_ENDMET;
    SavePosition(&m_pBlockState->m_End, 0);
}

void RECTFORMAT::SetDelayPos()
{
    if (!m_pBlockState)
        return;
    // Each flag is cleared as its mark is placed, so a mark is placed once. If both wait, they get
    // the same index.
    if (m_dwFlags & RF_DELAYSTART) {
        m_dwFlags &= ~RF_DELAYSTART;
        SavePosition(&m_pBlockState->m_Start, 0);
    }
    if (m_dwFlags & RF_DELAYEND) {
        m_dwFlags &= ~RF_DELAYEND;
        m_pBlockState->m_dwFlags |= OPBLOCK_ENDMET;
        SavePosition(&m_pBlockState->m_End, 0);
    }
}

void RECTFORMAT::SavePosition(OP_MARKBASE* pMark, int bKeepFlags)
{
    if (!bKeepFlags)
        pMark->m_dwFlags = (pMark->m_dwFlags | MARK_PLACED) & ~MARK_WRITTENBACK;
    // The index is that of the next cell to be written. The environment is copied whole, because
    // the working one goes on changing with later commands.
    pMark->m_nIndex = m_nUsed;
    pMark->m_pBlock = m_pTextBlock;
    pMark->m_nBlockId = m_pTextBlock ? 0 : MARK_NOBLOCK;
    pMark->m_LineEnv = *m_pLineEnv;
    pMark->m_bEnvSaved = true;
}

// --- early stops ---

int RECTFORMAT::TestMidInterupt(int bAtEnd)
{
    // Stops the layout early by taking the remaining cells over as they are. At the end it needs
    // an exhausted source and no end mark still waiting; in the middle it needs the next cell to
    // open an earlier line record that fits this place. Carried text rules it out, since it still
    // has to be set in a line of its own.
    if (m_nState == RFSTATE_CONTINUED || !m_pRemaining)
        return 0;
    const int remaining = m_pRemaining(REMAINING_COUNT);
    if (bAtEnd) {
        const bool endPending = m_pBlockState && (m_pBlockState->m_dwFlags & OPBLOCK_ENDMET)
                                && (m_pBlockState->m_End.m_dwFlags & MARK_WRITTENBACK);
        if (remaining > 0 || endPending)
            return 0;
    } else {
        if (remaining <= 0 || !m_pReadBlock)
            return 0;
        TEXT peek[kResyncPeekCells]{};
        int bytes = int(sizeof(peek));
        // The peek leaves the host's position alone, and anything shorter than a whole record
        // cannot be judged.
        if (!m_pReadBlock(peek, &bytes, FALSE) || bytes < int(sizeof(peek)))
            return 0;
        const WORD* w = reinterpret_cast<const WORD*>(peek);
        // The record's top is relative to its baseline: baseline 400 and top -30 give 370. With
        // m_y at 373 the line is taken over, at 375 it is not. The left edge must match exactly.
        const int top = SHORT(w[LR_BASELINE]) + SHORT(w[LR_TOP]);
        if (peek[0].code != TC_LINERECORD || std::abs(top - m_y) > kResyncSlack || (w[LR_FLAGS] & LINEFLAG_CONTINUES)
            || SHORT(w[LR_LEFT]) != m_Place.left)
            return 0;
    }
    // The start is noted before the read, so that InitTxtRect sees just the cells taken over; at
    // the end of the source that range is empty.
    const int from = m_nUsed;
    if (remaining > 0 && !ReadUnformatText(remaining))
        return 0;
    InitTxtRect(from, m_nUsed);
    return 1;
}

int RECTFORMAT::CheckUserBreak()
{
    if (!m_hWnd)
        return 0;
    MSG msg;
    // The character stays in the queue for the window to receive as usual. Escape does not stop
    // the layout.
    if (PeekMessage(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) && msg.wParam != VK_ESCAPE) {
        TakeOverRest();
        return 1;
    }
    if (PeekMessage(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE) && msg.wParam != VK_MENU) {
        // A key message becomes a character only through TranslateMessage, which posts the WM_CHAR
        // that the test above can then find. The Alt key is left in the queue.
        PeekMessage(&msg, m_hWnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE);
        TranslateMessage(&msg);
    }
    return 0;
}

void RECTFORMAT::TakeOverRest()
{
    // The cell waiting to be handled again goes back to the host first, so that the remaining
    // count includes it and it is not lost from the rest.
    if (m_nState & RFSTATE_AGAIN) {
        Unget(&m_Cur, 1);
        m_Cur = TEXT{TC_VOID, 0};
        m_nState &= ~RFSTATE_AGAIN;
    }
    CTextEngineState& state = GetTextEngineState();
    // The engine state remembers that the stop cell was written, so repeated stops leave only one.
    if (!state.IsKeyStopWritten()) {
        WriteChar(TC_KEYSTOP, 0);
        state.SetKeyStopWritten(TRUE);
    }
    const int remaining = m_pRemaining ? m_pRemaining(REMAINING_COUNT) : 0;
    if (remaining <= 0)
        return;
    const int at = m_nUsed;
    if (!ReadUnformatText(remaining))
        return;
    // The count covers the record as well as the text: ten cells behind a record of four give 14.
    // It is limited to the bits beside the flags in the same word.
    const int count = std::min(m_nUsed - at + LINERECORD_CELLS, int(LINEFLAG_COUNTMASK));
    const TEXT record[LINERECORD_CELLS] = {{TC_LINERECORD, 0},
                                           {0, 0},
                                           {WORD(m_Place.left), WORD(m_Place.right)},
                                           {TC_LINERECORD_END, WORD(count | LINEFLAG_RAWREST)}};
    // The record goes in front of the text only now, because its count is known only after the
    // read.
    InsertCells(at, record, LINERECORD_CELLS, TRUE);
    // Start and end both move past the inserted rest, so no later line begins inside it.
    m_nLineStart = m_nLineEnd = m_nUsed;
}
