// Vertical groups: lines between a group's open and close are placed together, at least the
// group's least extent high, aligned to its top, centre or bottom; and the two searches that
// find where reformatting may begin without cutting a group or the lines beside a capital.
#include "textengine/format/rectformat.h"

#include "textengine/include/commands.h"

#include <algorithm>

namespace {

// The parameter cell packs the mode into bits 0-1 and the signed offset into the bits above them.
constexpr WORD kVgModeMask = 0x3;
constexpr int kVgOffsetShift = 2;
constexpr int kVgModeTop = 0;
constexpr int kVgModeCentre = 1;
constexpr int kVgParamExtent = 0;
constexpr int kVgParamMode = 1;
constexpr int kVgParamOffset = 2;
// Where the second group's extent, mode and offset begin in m_VGroupParam.
constexpr int kVgSecondSet = 3;
constexpr WORD kVgCapitalLinesMask = 0x7FFF;
constexpr WORD kVgCapital = 0x838D;

// Moves to the next item; the result is at least i + 1, so the searches below cannot stall on a
// command.
int VgStep(const TEXT* pCells, int i, int nEnd)
{
    if (!IsCmt(pCells[i].code))
        return i + 1;
    int next = i;
    Addp(pCells + i, &next, nEnd);
    return std::max(next, i + 1);
}

} // namespace

void RECTFORMAT::VerticalGroupCommand()
{
    if (m_Cur.code == TC_VGROUPEND) {
        // A close that matches neither state is consumed without output.
        if (m_nVGroupState == VGROUP_OPEN || (m_nVGroupState & VGROUP_CLOSED)) {
            WriteChar(TC_VGROUPEND, m_Cur.value);
            m_nVGroupState = VGROUP_CLOSED;
        }
        ReadCurrent();
        return;
    }
    const WORD v = m_Cur.value;
    // An open inside an open group is only echoed, with a zero parameter cell if it brought none;
    // the outer group's parameters stay in force.
    if (m_nVGroupState == VGROUP_OPEN) {
        WriteChar(TC_VGROUP, v);
        ReadCurrent();
        WORD param = 0;
        if (m_Cur.code == TC_VGROUPPARAM) {
            param = m_Cur.value;
            ReadCurrent();
        }
        WriteChar(TC_VGROUPPARAM, param);
        return;
    }
    // A group opening after another has closed takes the second set, since PlaceVerticalGroup
    // still needs the first set, start and top for the closed one.
    const bool second = (m_nVGroupState & VGROUP_CLOSED) != 0;
    int* set = m_VGroupParam + (second ? kVgSecondSet : 0);
    set[kVgParamExtent] = SHORT(v);
    if (!second) {
        m_nVGroupStart = SHORT(m_nUsed);
        m_nVGroupTop = VGROUP_TOPUNKNOWN;
    }
    ReadCurrent();
    set[kVgParamMode] = set[kVgParamOffset] = 0;
    if (m_Cur.code == TC_VGROUPPARAM) {
        set[kVgParamMode] = m_Cur.value & kVgModeMask;
        // The cast to SHORT keeps a negative offset: 0xFFF9 is -7, giving mode 1 and offset -2,
        // and the write below packs -2 * 4 + 1 back into 0xFFF9.
        set[kVgParamOffset] = SHORT(m_Cur.value) >> kVgOffsetShift;
        ReadCurrent();
    }
    WriteChar(TC_VGROUP, v);
    WriteChar(TC_VGROUPPARAM, WORD(set[kVgParamOffset] * 4 + set[kVgParamMode]));
    m_nVGroupState = second ? VGROUP_SECOND : VGROUP_OPEN;
}

void RECTFORMAT::PlaceVerticalGroup(TEXT* pRecord)
{
    const WORD* w = reinterpret_cast<const WORD*>(pRecord);
    // The group opened in this line, so its start widens to the line's first cell and the whole
    // line moves with it.
    if (m_nVGroupStart >= m_nLineStart && m_nVGroupStart < m_nLineEnd) {
        m_nVGroupStart = SHORT(m_nLineStart);
        m_nVGroupTop = SHORT(SHORT(w[LR_BASELINE]) + SHORT(w[LR_TOP]));
    }
    if (!(m_nVGroupState & VGROUP_CLOSED))
        return;
    const int top = m_nVGroupTop;
    const int covered = m_y - top;
    int& extent = m_VGroupParam[kVgParamExtent];
    const int mode = m_VGroupParam[kVgParamMode];
    const int offset = m_VGroupParam[kVgParamOffset];
    // With top 100, m_y 400, extent 500 and offset 20, covered is 300: the shift is 20 for top,
    // 110 for centre and 200 otherwise, and m_y becomes 600.
    extent = std::max(extent, covered + offset);
    int shift = extent - covered;
    if (mode == kVgModeTop)
        shift = offset;
    else if (mode == kVgModeCentre)
        shift = offset + (extent - offset - covered) / 2;
    m_y = top + extent;
    if (shift == 0)
        return;
    ModifyXY(0, shift, m_nVGroupStart, m_nLineEnd);
    for (int k = 0; k < m_nRefreshCount && m_pRefresh; ++k) {
        REFRESHENTRY& e = m_pRefresh[k];
        if (e.nFirst >= m_nVGroupStart && e.nFirst < m_nLineEnd) {
            e.rc.top += shift;
            e.rc.bottom += shift;
        }
    }
}

// Returns the last whole line record before nEnd that is outside a group and does not continue a
// line, or nFirst if there is none. The scan assumes that nFirst itself lies outside a group.
int RECTFORMAT::SearchLastNotInVPos(int nFirst, int nEnd)
{
    if (!m_pDest)
        return nFirst;
    nEnd = std::min(nEnd, m_nUsed);
    int result = nFirst;
    bool inGroup = false;
    for (int i = std::max(nFirst, 0); i < nEnd;) {
        const TEXT& c = m_pDest[i];
        if (c.code == TC_VGROUP)
            inGroup = true;
        else if (c.code == TC_VGROUPEND)
            inGroup = false;
        else if (c.code == TC_LINERECORD && i + LINERECORD_CELLS <= nEnd) {
            const WORD flags = m_pDest[i + LINERECORD_CELLS - 1].value;
            if (!inGroup && !(flags & LINEFLAG_CONTINUES))
                result = i;
            i += LINERECORD_CELLS;
            continue;
        }
        i = VgStep(m_pDest, i, nEnd);
    }
    return result;
}

// A capital of 3 lines uses up the next three line records; the fourth becomes the result. That
// result counts only if no line end follows the last capital, otherwise nEnd comes back.
int RECTFORMAT::SearchLastNotInCapital(int nFirst, int nEnd)
{
    if (!m_pDest)
        return nEnd;
    const int end = std::min(nEnd, m_nUsed);
    int result = 0;
    bool active = false;
    for (int i = std::max(nFirst, 0); i < end;) {
        const TEXT& c = m_pDest[i];
        if (c.code == TC_LINEEND) {
            active = false;
        } else if (c.code == kVgCapital) {
            m_nCapLines = c.value & kVgCapitalLinesMask;
            active = true;
        } else if (c.code == TC_LINERECORD) {
            // The count is a member, so it enters with its earlier value and outlasts the call.
            if (m_nCapLines <= 0)
                result = i;
            else
                --m_nCapLines;
            i += LINERECORD_CELLS;
            continue;
        }
        i = VgStep(m_pDest, i, end);
    }
    return active ? result : nEnd;
}
