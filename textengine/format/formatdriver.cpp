// The formatter's outer loops: the block loop, the line loop, the end of a line and of a block,
// and the engine's own redrawing of the lines it formed.
#include "textengine/format/rectformat.h"

#include "outside/quillan2/trigonometry.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/caret.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/caretpos.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/envcommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Room for the environment cells at a line start: the largest difference the two writers can
// give and the two alignment-run cells.
constexpr int kLineEnvRoom = GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS + 2;
// How far past the right limit the pen may go before a line is over-full.
constexpr int kRightSlack = 3;
// The line-distance item: its kind in the low bits, the distance above them.
constexpr int kLineDistanceKindMask = 0x3;
constexpr int kLineDistanceShift = 2;
constexpr int kLineDistanceValueMask = 0x3FFF;
constexpr int kAlignCentreHalf = 2;   // kind 2: centre against the previous line
constexpr int kAlignBottom = 3;       // kind 3: bottom-align against it
// The grid rounds a position up once it lies this far past a grid line.
constexpr int kGridSlack = 4;
// The emphasis marks reach this far below a character's top, in halves of its height.
constexpr int kEmphasisReachHalves = 3;
constexpr WORD kEmphasisBits = 0x0003;

// Four cells as eight words, code and value by turns, which the compiler compares at once.
constexpr int kFourCells = 4;
using FOURCELLWORDS = WORD __attribute__((vector_size(kFourCells * sizeof(TEXT))));
using FOURCELLMASK = short __attribute__((vector_size(kFourCells * sizeof(TEXT))));
// A run the emphasis search passes in one step: two such groups.
constexpr int kCellRun = 2 * kFourCells;

constexpr FOURCELLWORDS FourOf(WORD w) { return FOURCELLWORDS{w, w, w, w, w, w, w, w}; }

bool SetsEmphasis(const TEXT& cell) { return cell.code == TC_EMPHASIS || cell.code == TC_ATTRBLOCK; }

// SetsEmphasis of each of the four cells at p, the value words masked off.
FOURCELLMASK FourSetEmphasis(const TEXT* p)
{
    FOURCELLWORDS w;
    std::memcpy(&w, p, sizeof w);
    return ((w == FourOf(TC_EMPHASIS)) | (w == FourOf(TC_ATTRBLOCK))) & FOURCELLMASK{-1, 0, -1, 0, -1, 0, -1, 0};
}

// Whether one of the eight cells at p sets emphasis.
bool RunMaySetEmphasis(const TEXT* p)
{
    const FOURCELLMASK hits = FourSetEmphasis(p) | FourSetEmphasis(p + kFourCells);
    uint64_t halves[2];
    static_assert(sizeof halves == sizeof hits);
    std::memcpy(halves, &hits, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

constexpr int kFullCircle = 360;
constexpr int kTrigScale = 10000;
// Across-lines alignment states and kinds.
constexpr WORD kAcrossIdle = 0;
constexpr WORD kAcrossOpen = 2;
constexpr WORD kAcrossKindShift = 0;
constexpr WORD kAcrossKindRestart = 1;
constexpr WORD kAcrossKindMax = 2;
constexpr WORD kAcrossKindEnd = 3;
// A space, single-byte and double-byte, and the zero-width placeholder before one.
constexpr WORD kSpace = 0x20;
constexpr WORD kIdeographicSpace = 0xA1A1;

bool IsLineEndCell(WORD code) { return code == TC_LINEEND || code == TC_LINEBREAK; }

WORD* RecordWords(TEXT* pRecord) { return reinterpret_cast<WORD*>(pRecord); }

// The index of the last line record before nEnd, walking the records from the start; -1 when
// the output does not begin with one.
int LastRecordBefore(const TEXT* pCells, int nEnd)
{
    int last = -1;
    for (int i = 0; i + LINERECORD_CELLS <= nEnd && pCells[i].code == TC_LINERECORD;) {
        last = i;
        const int count = pCells[i + LINERECORD_CELLS - 1].value & LINEFLAG_COUNTMASK;
        i += std::max(count, LINERECORD_CELLS);
    }
    return last;
}

} // namespace

// --- the block ---

RECT RECTFORMAT::FormRect(int bSubText, int bEndCell, int bSecond)
{
    m_dwFlags &= ~(RF_FIRSTLINE | RF_NOALIGNPREV);
    ProRect(bSubText, bSecond);
    // A taken-over rest may end with the end cell already; the text gets only one.
    const bool ended = m_nUsed > 0 && m_pDest && m_pDest[m_nUsed - 1].code == TC_TEXTEND;
    if (bEndCell && !bSubText && !ended) {
        try {
            WriteChar(TC_TEXTEND, 0);
        } catch (const TEXTTOOLONG&) {
        }
    }
    if ((m_dwFlags & RF_REDRAW) && (m_dwFlags & RF_REDRAWALLOWED) && m_nRefreshCount > 0)
        RefreshTxt();
    if (!m_nStoppedEarly && (m_dwFlags & (RF_DELAYSTART | RF_DELAYEND)))
        SetDelayPos();
    // A nested formatter's buffer goes back to its set for the next argument, at full size.
    if (!m_pBorrowed)
        ReAllocDestBuf(m_nUsed);
    if (m_pTextBlock) {
        m_pTextBlock->m_hText = m_hDest;
        m_pTextBlock->m_nTextLen = m_nUsed;
    }
    return m_rcText;
}

namespace {

bool EndsText(const TEXT& cell, DWORD dwFlags)
{
    return cell.code == TC_TEXTEND || (cell.code == TC_ARGEND && (dwFlags & RF_SUBTEXT));
}

} // namespace

int RECTFORMAT::ProRect(int bSubText, int bSecond)
{
    SetFlag(RF_SECONDSWITCH, bSecond);
    SetFlag(RF_SUBTEXT, bSubText);
    m_nState = RFSTATE_NORMAL;
    if (!m_nHostMode)
        m_y = m_Place.top;
    if (!IsKeepShift())
        m_nBaseShift = 0;
    ReadCurrent();
    m_nTooLong = 0;
    try {
        while (!m_nTooLong) {
            if (m_y + m_WordAttr.m_nLineHeight > m_Place.bottom && !m_Place.overhang)
                break;
            if (m_y >= m_Place.bottom)
                break;
            if (EndsText(m_Cur, m_dwFlags) && m_nState != RFSTATE_CONTINUED)
                break;
            if (!BeginLineRecord())
                break;
            if (m_nState != RFSTATE_CONTINUED)
                WriteLineStartEnv();
            FormLine();
            EndLine();
            const DWORD keyCheck = RF_REDRAW | RF_STARTMARKPASSED;
            if ((m_dwFlags & keyCheck) == keyCheck && m_nVGroupState == VGROUP_NONE && !m_nHostMode
                && CheckUserBreak()) {
                m_nStoppedEarly = 1;
                m_nKeyStop = 1;
                break;
            }
            if ((m_nState & RFSTATE_AGAIN) || EndsText(m_Cur, m_dwFlags))
                continue;
            const DWORD resync = RF_COLLECTREFRESH | RF_ENDMARKPASSED;
            if ((m_dwFlags & resync) == resync && !GetTextEngineState().IsKeyStopWritten() && m_nCapLines <= 0
                && TestMidInterupt(0)) {
                m_nStoppedEarly = 1;
                break;
            }
            if (m_Cur.code == TC_LINEBREAK)
                m_Cur.code = TC_PARASTART;
            else
                ReadCurrent();
        }
    } catch (const TEXTTOOLONG&) {
        m_nTooLong = 1;
    }
    if (m_nTooLong)
        m_nLineEnd = m_nLineStart;
    return EndBlock();
}

void RECTFORMAT::WriteLineStartEnv()
{
    AddDbufp(kLineEnvRoom);
    const BOOL bothSizes = (m_dwFlags & RF_NOALIGNPREV) != 0;
    if (std::exchange(m_bEnvAsStarted, false)) {
        // The environment is the start environment yet: only sizes asked for are written.
        if (bothSizes) {
            m_pDest[m_nUsed++] = TEXT{TC_XSIZE, m_pLineEnv->m_SimpleFont.GetXSize()};
            m_pDest[m_nUsed++] = TEXT{TC_YSIZE, m_pLineEnv->m_SimpleFont.GetYSize()};
        }
    } else {
        m_nUsed += GetFontEnv(m_pDest + m_nUsed, m_pLineEnv, m_pStartEnv, bothSizes);
        m_nUsed += GetLineEnv(m_pDest + m_nUsed, m_pLineEnv, m_pStartEnv);
    }
    if (m_CentreRun.wKind)
        WriteChar(TC_CENTRERUN, 1);
    if (m_RightRun.wKind)
        WriteChar(TC_RIGHTRUN, 1);
}

// --- the line ---

void RECTFORMAT::FormLine()
{
    BeginLine();
    for (;;) {
        FormLineTokens();
        m_nLeading = m_pLineEnv->m_nLineGap;
        m_dwLineDistance = m_pLineEnv->GetLinePitch();
        if (m_x >= m_nLineRight + kRightSlack) {
            EndOverfullLine();
            break;
        }
        if (m_Cur.code == TC_JUSTIFYEND && !(m_dwFlags & RF_SUBTEXT)) {
            m_nState = JustifyLine();
            if (m_nState == RFSTATE_JUSTIFYMORE)
                continue;
            m_nLeading = m_pLineEnv->m_nLineGap;
            m_dwLineDistance = m_pLineEnv->GetLinePitch();
            m_nLineEnd = m_nUsed;
            m_nFinishedExtents = m_nExtentIndex + 1;
            break;
        }
        EndFittingLine();
        break;
    }
    MeasureLineExtent();
}

void RECTFORMAT::FormLineTokens()
{
    for (;;) {
        FormPlainTokens();
        const bool runOpen = m_CentreRun.wKind || m_RightRun.wKind;
        if (IsEndCmt(m_Cur.code) || (m_Cur.code == TC_ALIGNEND && runOpen))
            break;
        if (m_x >= m_nLineRight + kRightSlack && (m_dwPairFlags & GLUE_LINEEND))
            break;
        if (m_x >= m_nLineRight + EmWidth() + kRightSlack && m_nStretchRun != 0)
            break;
        if (DoLineCommands(1))
            break;
        if ((m_CentreRun.wKind == ALIGNRUN_AT_END && !m_RightRun.wKind) || m_RightRun.wKind == ALIGNRUN_AT_END)
            break;
        const bool stillOpen = m_CentreRun.wKind || m_RightRun.wKind;
        if (IsEndCmt(m_Cur.code) || (m_Cur.code == TC_ALIGNEND && stillOpen)
            || (m_Cur.code == TC_JUSTIFYMEASURE && (m_dwFlags & RF_JUSTIFYING)))
            continue;
        const int hyphenWord = FormToken();
        if (EndsFittingArgumentLine())
            RecordLastExtent();
        else
            AddBreakPoint(hyphenWord);
    }
}

bool RECTFORMAT::EndsFittingArgumentLine() const
{
    // Nothing after the token reads its glue: the line is neither broken, justified nor
    // aligned in runs or vertical groups, and the argument's end cell ends the nested run.
    return m_nBoxLevel > 0 && m_Cur.code == TC_ARGEND && (m_dwFlags & RF_SUBTEXT) && !(m_dwFlags & RF_JUSTIFYING)
           && m_x < m_nLineRight + kRightSlack && !m_CentreRun.wKind && !m_RightRun.wKind
           && m_nVGroupState == VGROUP_NONE && m_nState != RFSTATE_CONTINUED
           && GetTextEngineState().IsLightArguments();
}

void RECTFORMAT::EndOverfullLine()
{
    m_nFinishedExtents = m_nExtentIndex + 1;
    m_nState = BreakOverfullLine();
    if (m_nState == OVERFLOW_ATPEN) {
        if (IsLineEndCell(m_Cur.code)) {
            WriteChar(m_Cur.code, m_Cur.value);
            m_nState = RFSTATE_NORMAL;
        } else if (!EndsText(m_Cur, m_dwFlags)) {
            Unget(&m_Cur, 1);
        }
        m_nLineEnd = m_nUsed;
    }
    if (m_CentreRun.wKind && m_RightRun.wKind)
        CloseAlignRun(&m_CentreRun, TC_CENTRERUN);
}

void RECTFORMAT::EndFittingLine()
{
    m_nState = RFSTATE_NORMAL;
    if (m_CentreRun.wKind)
        m_nState = CloseAlignRun(&m_CentreRun, TC_CENTRERUN);
    if (m_RightRun.wKind)
        m_nState = CloseAlignRun(&m_RightRun, TC_RIGHTRUN);
    if (IsLineEndCell(m_Cur.code))
        WriteChar(TC_LINEEND, m_Cur.value);
    m_nLineEnd = m_nUsed;
    m_nFinishedExtents = m_nExtentIndex + 1;
}

void RECTFORMAT::MeasureLineExtent()
{
    const int lineHeight = m_WordAttr.m_nLineHeight;
    if (m_nExtentIndex < 0 || m_pExtent[0].nTop == m_pExtent[0].nBottom) {
        m_nLineAscent = SHORT(-lineHeight);
        m_nLineDescent = 0;
    } else {
        int ascent = m_pExtent[0].nTop;
        int descent = m_pExtent[0].nBottom;
        const int count = std::min(m_nFinishedExtents, m_nExtentIndex + 1);
        for (int k = 1; k < count; ++k) {
            if (m_pExtent[k - 1].wEnd >= m_nLineEnd)
                continue;
            ascent = std::min<int>(ascent, m_pExtent[k].nTop);
            descent = std::max<int>(descent, m_pExtent[k].nBottom);
        }
        m_nLineAscent = SHORT(ascent);
        m_nLineDescent = SHORT(descent);
    }
    m_nLastDescent = m_nLineDescent;
}

void RECTFORMAT::EndLine()
{
    const int height = m_nLineDescent - m_nLineAscent;
    if (!(m_dwFlags & RF_NOALIGNPREV)) {
        const int prevKind = int(m_dwPrevLineDistance & kLineDistanceKindMask);
        if (prevKind == kAlignCentreHalf)
            m_y += (m_nPrevHeight - height) / 2;
        else if (prevKind == kAlignBottom)
            m_y += m_nPrevHeight - height;
    }
    CompleteLineRecord();
    ClampTrailingSpaces();
    const bool horizontalReversed = (m_BlkAttr.dwFlags & (BLKATTR_REVERSED | BLKATTR_VERTICAL)) == BLKATTR_REVERSED;
    if (horizontalReversed && (!(m_dwFlags & RF_SUBTEXT) || (m_dwFlags & RF_SECONDSWITCH)))
        MirrorLine(m_pDest + m_nLineStart);
    m_rcText.right = std::max<LONG>(m_rcText.right, SHORT(m_pDest[m_nLineStart + 2].value));
    m_rcText.bottom = std::max<LONG>(m_rcText.bottom, m_y);
    if (m_dwFlags & RF_COLLECTREFRESH)
        AddRefreshEntry();
    if (m_nCapLines > 0)
        --m_nCapLines;
    if (m_nVGroupState != VGROUP_NONE && m_nVGroupStart < m_nLineEnd) {
        PlaceVerticalGroup(m_pDest + m_nLineStart);
        m_rcText.bottom = std::max<LONG>(m_rcText.bottom, m_y);
    }
    StepToNextLine(height);
    m_nPrevHeight = height;
    m_dwPrevLineDistance = m_dwLineDistance;
    m_dwFlags &= ~(RF_FIRSTLINE | RF_NOALIGNPREV);
    const bool redraw = (m_dwFlags & RF_REDRAW) && (m_dwFlags & RF_REDRAWALLOWED);
    if (redraw && m_nCapLines <= 0 && m_nVGroupState == VGROUP_NONE && m_wAcrossState == kAcrossIdle)
        RefreshTxt();
    else if (m_nVGroupState & VGROUP_CLOSED) {
        if (m_nVGroupState == VGROUP_SECOND) {
            m_nVGroupStart = SHORT(m_nLineEnd);
            m_nVGroupTop = VGROUP_TOPUNKNOWN;
            std::copy(m_VGroupParam + 3, m_VGroupParam + 6, m_VGroupParam);
            m_nVGroupState = VGROUP_OPEN;
        } else {
            InitVPos();
        }
    }
    if (m_wAcrossState != kAcrossIdle || m_wAcrossKind != 0)
        AlignAcrossLines();
}

void RECTFORMAT::CompleteLineRecord()
{
    WORD* w = RecordWords(m_pDest + m_nLineStart);
    WORD flags = WORD(std::min(m_nLineEnd - m_nLineStart, int(LINEFLAG_COUNTMASK)));
    if (m_wAcrossState == kAcrossOpen)
        flags |= LINEFLAG_CONTINUES;
    w[LR_FLAGS] = flags;
    const int left = std::max(m_Place.left, m_nLineLeft);
    const int right = std::max(std::min(m_x, m_nLineRight), left);
    w[LR_LEFT] = WORD(left);
    w[LR_RIGHT] = WORD(right);
    w[LR_TOP] = WORD(m_nLineAscent);
    w[LR_BOTTOM] = WORD(m_nLineDescent);
    const int baseline = m_y - m_nLineAscent;
    w[LR_BASELINE] = WORD(baseline);
    m_y = baseline + m_nLineDescent;
    m_nRecordPending = 0;
}

void RECTFORMAT::ClampTrailingSpaces()
{
    const int first = m_nLineStart + LINERECORD_CELLS;
    auto prevChar = [&](int i) {
        for (--i; i >= first; --i)
            if (!IsCmt(m_pDest[i].code))
                return i;
        return -1;
    };
    auto isSpace = [&](int i) { return m_pDest[i].value == kSpace || m_pDest[i].value == kIdeographicSpace; };
    auto beyond = [&](int i) { return SHORT(m_pDest[i].code) > m_nLineRight; };
    int i = prevChar(m_nLineEnd);
    // A zero-width cell after a space goes with the space.
    if (i >= 0 && m_pDest[i].value == TEXT_PLACEHOLDER && beyond(i)) {
        const int p = prevChar(i);
        if (p < 0 || !isSpace(p))
            return;
        m_pDest[i].code = WORD(m_nLineRight);
        i = p;
    }
    for (; i >= 0 && isSpace(i) && beyond(i); i = prevChar(i))
        m_pDest[i].code = WORD(m_nLineRight);
}

void RECTFORMAT::AddRefreshEntry()
{
    if (!m_pRefresh)
        return;
    const WORD* w = RecordWords(m_pDest + m_nLineStart);
    const int top = SHORT(w[LR_BASELINE]) + SHORT(w[LR_TOP]) - GetTextEngineState().GetLastParaSpace();
    REFRESHENTRY& entry = m_pRefresh[m_nRefreshCount];
    entry = REFRESHENTRY{m_nLineStart, m_nLineEnd, RECT{m_Place.left, top, m_Place.right, m_y + m_nLeading}};
    if (void* p = m_Refresh.AddBufp(&m_nRefreshCount))
        m_pRefresh = static_cast<REFRESHENTRY*>(p);
}

void RECTFORMAT::StepToNextLine(int height)
{
    const int kind = int(m_dwLineDistance & kLineDistanceKindMask);
    if (kind != 0) {
        m_y += int((m_dwLineDistance >> kLineDistanceShift) & kLineDistanceValueMask) - height;
        return;
    }
    const int pitch = m_BlkAttr.nLinePitch;
    // A pitch below 1 has no grid to snap to: the line gap alone applies.
    if ((m_BlkAttr.dwFlags & BLKATTR_PITCHGRID) && pitch > 0) {
        const int y = m_y + m_nLeading / 2;
        int lines = y / pitch;
        if (y % pitch > kGridSlack)
            ++lines;
        m_y = lines * pitch;
        return;
    }
    m_y += m_nLeading;
}

void RECTFORMAT::AlignAcrossLines()
{
    const int B = m_nAcrossMarkX;
    // A box argument hands its first mark to the box, which aligns its lines by it.
    if (m_wFirstMarkKind == 0 && m_wAcrossKind != 0) {
        m_wFirstMarkKind = m_wAcrossKind;
        m_nFirstMarkX = B;
    }
    if (m_wAcrossState == kAcrossOpen) {
        switch (m_wAcrossKind) {
        case kAcrossKindShift:
            ModifyXY(m_nAcrossX, 0, m_nLineStart, m_nLineEnd);
            break;
        case kAcrossKindMax:
            if (m_nAcrossX < B)
                ModifyXY(B - m_nAcrossX, 0, m_nAcrossStart, m_nLineStart);
            else if (m_nAcrossX > B)
                ModifyXY(m_nAcrossX - B, 0, m_nLineStart, m_nLineEnd);
            m_nAcrossX = std::max(m_nAcrossX, B);
            break;
        case kAcrossKindRestart:
            m_nAcrossStart = m_nLineStart;
            m_nAcrossX = B;
            break;
        case kAcrossKindEnd:
            m_wAcrossState = kAcrossIdle;
            break;
        default:
            break;
        }
    } else if (m_wAcrossKind == kAcrossKindRestart || m_wAcrossKind == kAcrossKindMax) {
        m_wAcrossState = kAcrossOpen;
        m_nAcrossStart = m_nAcrossPrevEnd;
        m_nAcrossX = B;
    }
    m_wAcrossKind = 0;
    m_nAcrossMarkX = 0;
    m_nAcrossPrevEnd = m_nLineEnd;
}

// --- the end of the block ---

int RECTFORMAT::EndBlock()
{
    const bool subTextEnd = m_Cur.code == TC_ARGEND && (m_dwFlags & RF_SUBTEXT);
    const bool textEnded = EndsText(m_Cur, m_dwFlags) && m_nUsed == m_nLineEnd && m_nState != RFSTATE_CONTINUED;
    int result = m_WordAttr.m_nLineHeight;
    if ((textEnded || m_nStoppedEarly) && !m_nTooLong) {
        result = PRORECT_TEXTEND;
        if (m_nStoppedEarly && !textEnded)
            result = (m_nUsed > 0 && m_pDest[m_nUsed - 1].code == TC_TEXTEND) ? PRORECT_TEXTEND
                                                                               : m_WordAttr.m_nLineHeight;
        if (subTextEnd || (m_Cur.code == TC_TEXTEND && (m_dwFlags & RF_SUBTEXT))) {
            try {
                WriteChar(TC_ARGEND, 0);
                m_nLineEnd = m_nUsed;
            } catch (const TEXTTOOLONG&) {
            }
            result = PRORECT_SUBTEXTEND;
        }
    } else {
        GiveBackUnfinished();
    }
    if (m_nKeyStop)
        GetTextEngineState().SetKeyStopWritten(TRUE);
    if (!subTextEnd)
        AddEmphasisOverhang();
    if (m_nTooLong) {
        m_Place.status = PLACESTATUS_TOOLONG;
        return PRORECT_TOOLONG;
    }
    m_Place.bottom = m_y;
    return result;
}

void RECTFORMAT::GiveBackUnfinished()
{
    // The current cell was read but not placed: it goes back first, so that the cells handed
    // back after it come before it again.
    // The end mark a host's GetChar stores at its end is no cell of its text.
    const bool atSourceEnd = m_bSourceEnded || (m_Cur.code == TC_TEXTEND && m_pRemaining && m_pRemaining(REMAINING_ANY) <= 0);
    if (!atSourceEnd)
        Unget(&m_Cur, 1);
    if (m_nUsed <= m_nLineEnd)
        return;
    WriteBackMarks();
    if (m_nVGroupState != VGROUP_NONE && m_nVGroupStart >= m_nLineEnd)
        InitVPos();
    Unget(m_pDest + m_nLineEnd, m_nUsed - m_nLineEnd);
    *m_pLineEnv = *m_pStartEnv;
    const int last = LastRecordBefore(m_pDest, m_nLineEnd);
    if (last >= 0)
        ScanLineEnv(m_pDest, last + LINERECORD_CELLS, m_nLineEnd, m_pLineEnv, nullptr);
    m_nUsed = m_nLineEnd;
    GetFontSize().SetAttr((m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0, m_pLineEnv, &m_WordAttr);
}

void RECTFORMAT::WriteBackMarks()
{
    if (!m_pBlockState)
        return;
    const WORD values[] = {POSMARK_START, POSMARK_END};
    OP_MARKBASE* marks[] = {&m_pBlockState->m_Start, &m_pBlockState->m_End};
    for (int k = 0; k < 2; ++k) {
        OP_MARKBASE* pMark = marks[k];
        const bool placed = (pMark->m_dwFlags & MARK_PLACED) && !(pMark->m_dwFlags & MARK_WRITTENBACK);
        if (!placed || pMark->m_pBlock != m_pTextBlock || pMark->m_nIndex < m_nLineEnd || pMark->m_nIndex > m_nUsed)
            continue;
        pMark->m_dwFlags |= MARK_WRITTENBACK;
        const TEXT cell{TC_POSMARK, values[k]};
        try {
            InsertCells(pMark->m_nIndex, &cell, 1, TRUE);
        } catch (const TEXTTOOLONG&) {
            pMark->m_dwFlags &= ~MARK_WRITTENBACK;
        }
    }
}

void RECTFORMAT::AddEmphasisOverhang()
{
    const int last = LastRecordBefore(m_pDest, m_nLineEnd);
    if (last < 0)
        return;
    const WORD* w = RecordWords(m_pDest + last);
    const int end = std::min(last + std::max<int>(w[LR_FLAGS] & LINEFLAG_COUNTMASK, LINERECORD_CELLS), m_nLineEnd);
    if (!MayHoldEmphasis(last + LINERECORD_CELLS, end))
        return;
    const int baseline = SHORT(w[LR_BASELINE]);
    const int top = baseline + SHORT(w[LR_TOP]);
    const int bottom = baseline + SHORT(w[LR_BOTTOM]);
    LINEENV env = *m_pStartEnv;
    int yOffset = 0;
    int deepest = bottom;
    for (int i = last + LINERECORD_CELLS; i < end; ++i) {
        const TEXT& cell = m_pDest[i];
        if (IsCmt(cell.code)) {
            if (cell.code == TC_YOFFSET)
                yOffset = SHORT(cell.value);
            else
                CheckLineEnv(m_pDest, &i, &env, end);
            continue;
        }
        if (!(env.m_SimpleFont.m_dwFlags & kEmphasisBits))
            continue;
        const int reach = CFONTSIZE::CalcInSize(env.m_SimpleFont.GetYSize()) * kEmphasisReachHalves / 2;
        deepest = std::max(deepest, top + reach + yOffset);
    }
    if (deepest > bottom)
        m_rcText.bottom += deepest - bottom;
}

bool RECTFORMAT::MayHoldEmphasis(int nFrom, int nTo) const
{
    // Emphasis comes from the start environment or from a cell that sets it (its own command
    // or an attribute block's flag word). Every cell is looked at alone, data words included,
    // so a line without either is known to have none without replaying its environments.
    if (m_pStartEnv->m_SimpleFont.m_dwFlags & kEmphasisBits)
        return true;
    // A block's last line may hold all its cells: they are passed eight at a time up to the
    // eight that hold such a cell, where the cell-by-cell search finds it.
    const TEXT* p = m_pDest + nFrom;
    const TEXT* end = m_pDest + nTo;
    while (end - p >= kCellRun && !RunMaySetEmphasis(p))
        p += kCellRun;
    return p < end && std::find_if(p, end, SetsEmphasis) != end;
}

// --- taking over and giving back formatted text ---

int RECTFORMAT::RectFormatting(int nMode, int nLength, HDC hDC, int bFlag)
{
    m_hDC = hDC;
    SetFlag(RF_DISPFLAG, bFlag);
    AllocDestBuf(DESTBUF_INITCELLS);
    if (nMode == 1)
        m_dwFlags |= RF_REDRAW;
    if (nMode)
        m_dwFlags |= RF_COLLECTREFRESH;
    int top = 0;
    if (nMode && nLength > 0) {
        try {
            if (ReadUnformatText(nLength)) {
                // Vertical groups and aligned material are always formatted whole.
                const int found = SearchLastNotInVPos(0, m_nUsed);
                const int last = found < m_nUsed && m_pDest[found].code == TC_LINERECORD ? found : -1;
                WriteBackUnformatText(std::max(last, 0));
                int height = 0, left = 0, right = 0;
                if (last >= 0 && !GetBeginLineAttr(&top, &height, &left, &right))
                    top = 0;
            }
        } catch (const TEXTTOOLONG&) {
            ReportTooLong();
            return 0;
        }
    }
    SetPlaceRectMax(top);
    FormRect(0, 1, 0);
    UnlockDestBuf();
    return 1;
}

int RECTFORMAT::ReadUnformatText(int nCount)
{
    if (nCount <= 0 || !m_pReadBlock)
        return 0;
    AddDbufp(nCount);
    int bytes = nCount * int(sizeof(TEXT));
    if (!m_pReadBlock(m_pDest + m_nUsed, &bytes, TRUE))
        return 0;
    const int cells = std::clamp(bytes / int(sizeof(TEXT)), 0, nCount);
    m_nUsed += cells;
    m_nLineStart = m_nLineEnd = m_nUsed;
    return 1;
}

void RECTFORMAT::WriteBackUnformatText(int nIndex)
{
    nIndex = std::clamp(nIndex, 0, m_nUsed);
    if (m_nUsed > nIndex)
        Unget(m_pDest + nIndex, m_nUsed - nIndex);
    m_nUsed = m_nLineStart = m_nLineEnd = nIndex;
}

namespace {

// Grows rc over the line records from nFirst while below nLast; 0 at a cell that is no record.
int GrowOverLines(const TEXT* pCells, int nCount, int nFirst, int nLast, RECT& rc)
{
    for (int i = nFirst; i < nLast;) {
        if (i < 0 || i + LINERECORD_CELLS > nCount || pCells[i].code != TC_LINERECORD)
            return 0;
        const WORD* w = reinterpret_cast<const WORD*>(pCells + i);
        rc.right = std::max<LONG>(rc.right, SHORT(w[LR_RIGHT]));
        rc.bottom = std::max<LONG>(rc.bottom, SHORT(w[LR_BASELINE]) + SHORT(w[LR_BOTTOM]));
        i += std::max<int>(w[LR_FLAGS] & LINEFLAG_COUNTMASK, LINERECORD_CELLS);
    }
    return 1;
}

} // namespace

int RECTFORMAT::InitTxtRect(int nFirst, int nLast)
{
    if (!m_pDest)
        return 0;
    return GrowOverLines(m_pDest, m_nUsed, nFirst, std::min(nLast, m_nUsed), m_rcText);
}

int GetPartLineTextArroundRect(void* hText, int nCount, int nFirst, int nLast, RECT& rc)
{
    rc = RECT{};
    if (!hText || nFirst < 0 || nLast >= nCount)
        return 0;
    auto* pCells = static_cast<TEXT*>(GlobalLock(hText));
    if (!pCells)
        return 0;
    const int cells = int(std::min<size_t>(size_t(nCount), GlobalSize(hText) / sizeof(TEXT)));
    const int result = GrowOverLines(pCells, cells, nFirst, nLast, rc);
    GlobalUnlock(hText);
    return result;
}

int RECTFORMAT::GetBeginLineAttr(int* pTop, int* pHeight, int* pLeft, int* pRight)
{
    TEXT record[LINERECORD_CELLS]{};
    int bytes = int(sizeof(record));
    if (!m_pReadBlock || !m_pReadBlock(record, &bytes, TRUE))
        return 0;
    const WORD* w = reinterpret_cast<const WORD*>(record);
    *pTop = SHORT(w[LR_BASELINE]) + SHORT(w[LR_TOP]);
    *pHeight = SHORT(w[LR_BOTTOM]) - SHORT(w[LR_TOP]);
    *pLeft = SHORT(w[LR_LEFT]);
    *pRight = SHORT(w[LR_RIGHT]);
    return bytes >= int(sizeof(TEXT)) && record[0].code == TC_LINERECORD;
}

// --- redrawing ---

void RECTFORMAT::GetRefreshRect(RECT* pRect) const
{
    RECT rc{};
    bool any = false;
    for (int k = 0; k < m_nRefreshCount; ++k) {
        const RECT& r = m_pRefresh[k].rc;
        if (!any)
            rc = r;
        else
            rc = RECT{std::min(rc.left, r.left), std::min(rc.top, r.top), std::max(rc.right, r.right),
                      std::max(rc.bottom, r.bottom)};
        any = true;
    }
    *pRect = rc;
}

namespace {

// The centre of the frame about which a rotated block turns: each half rounded toward zero,
// its x moved back along the slope of a rotated block. At 90 and 270 degrees the slope is
// vertical and there is no such shift.
POINT RotationCentre(const RECT& frame, int nRotate)
{
    POINT centre{frame.left + (frame.right - frame.left) / 2, frame.top + (frame.bottom - frame.top) / 2};
    const int cos = Qelm_GetCos(nRotate);
    if (nRotate != 0 && cos != 0)
        centre.x += Qelm_GetSin(nRotate) * (frame.bottom - frame.top) / cos / -2;
    return centre;
}

POINT Rotate(POINT p, POINT centre, int nRotate)
{
    const long long dx = p.x - centre.x, dy = p.y - centre.y;
    const long long s = Qelm_GetSin(nRotate), c = Qelm_GetCos(nRotate);
    return POINT{LONG(centre.x + (dx * c + dy * s) / kTrigScale), LONG(centre.y + (dy * c - dx * s) / kTrigScale)};
}

} // namespace

void RECTFORMAT::RefreshTxt()
{
    if (m_hDC && m_nRefreshCount > 0) {
        CDC* pDC = CDC::FromHandle(m_hDC);
        RECT frame = m_BlkAttr.rcFrame;
        const int rotate = ((m_BlkAttr.nRotate % kFullCircle) + kFullCircle) % kFullCircle;
        const bool plain = rotate == 0 && m_BlkAttr.nSkew == 0 && m_BlkAttr.fScaleX == 1.0f && m_BlkAttr.fScaleY == 1.0f;
        const POINT centre = RotationCentre(frame, rotate);
        if (m_BlkAttr.nInset > 0)
            frame = RECT{frame.left + m_BlkAttr.nInset, frame.top + m_BlkAttr.nInset, frame.right - m_BlkAttr.nInset,
                         frame.bottom - m_BlkAttr.nInset};
        const BOOL vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
        const BOOL reversed = (m_BlkAttr.dwFlags & BLKATTR_REVERSED) != 0;
        for (int k = 0; k < m_nRefreshCount && pDC; ++k) {
            const RECT& r = m_pRefresh[k].rc;
            POINT corners[4] = {GetPtCoor(frame, r.left, r.top, vertical, reversed),
                                GetPtCoor(frame, r.right, r.top, vertical, reversed),
                                GetPtCoor(frame, r.right, r.bottom, vertical, reversed),
                                GetPtCoor(frame, r.left, r.bottom, vertical, reversed)};
            if (plain) {
                const LONG l = std::min(corners[0].x, corners[2].x), t = std::min(corners[0].y, corners[2].y);
                pDC->PatBlt(l, t, std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y),
                            WHITENESS);
            } else {
                for (POINT& p : corners)
                    p = Rotate(p, centre, rotate);
                CGdiObject* pOld = pDC->SelectStockObject(WHITE_BRUSH);
                pDC->Polygon(corners, 4);
                if (pOld)
                    pDC->SelectObject(pOld);
            }
            // The entry's lines, drawn by the display from the block-start environment.
            DISPINFO info;
            info.dwFlags = (vertical ? DISPFLAG_VERTICAL : 0) | (reversed ? DISPFLAG_MIRRORED : 0)
                           | ((m_dwFlags & RF_DISPFLAG) ? DISPFLAG_PLACEHOLDERS : 0);
            info.nReserved = m_BlkAttr.wDispValue;
            info.hCells = m_hDest;
            info.nFirst = m_pRefresh[k].nFirst;
            info.nEnd = m_pRefresh[k].nEnd;
            info.nTextEnd = m_nUsed;
            info.box = frame;
            info.nRotation = rotate;
            info.nSkew = m_BlkAttr.nSkew;
            info.fXScale = m_BlkAttr.fScaleX;
            info.fYScale = m_BlkAttr.fScaleY;
            LINEENV env = *m_pStartEnv;
            UnlockDestBuf();
            DispPdl(m_hDC, &info, &env, m_hWnd, 0, nullptr);
            LockDestBuf();
            PlaceCaretIn(m_pRefresh[k]);
        }
    }
    m_nRefreshCount = 0;
}

void RECTFORMAT::PlaceCaretIn(const REFRESHENTRY& entry)
{
    if (!m_pTextBlock || !m_hWnd || !m_pBlockState)
        return;
    const OP_MARKBASE& start = m_pBlockState->m_Start;
    if (!(start.m_dwFlags & MARK_PLACED) || start.m_nIndex < entry.nFirst || start.m_nIndex >= entry.nEnd)
        return;
    OP_POS pos;
    pos.m_nTextPos = start.m_nIndex;
    pos.m_pBlock = m_pTextBlock;
    pos.m_LineEnv = *m_pStartEnv;
    if (m_BlkAttr.dwFlags & BLKATTR_VERTICAL)
        pos.m_dwFlags |= OPPOS_VERTICAL;
    if (m_BlkAttr.dwFlags & BLKATTR_REVERSED)
        pos.m_dwFlags |= OPPOS_REVERSED;
    // The caret is found in the output as it stands; the block holds it from now on, as it
    // does when the run ends.
    UnlockDestBuf();
    m_pTextBlock->m_hText = m_hDest;
    m_pTextBlock->m_nTextLen = m_nUsed;
    pos.GetCoorPos();
    LockDestBuf();
    POINT p{pos.m_x, pos.m_y};
    if (m_hDC)
        if (CDC* pDC = CDC::FromHandle(m_hDC))
            pDC->LPtoDP(&p);
    SetCaretPos(p.x, p.y);
    ShowCaret(m_hWnd);
}
