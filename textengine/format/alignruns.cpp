// Centred and flush-right runs of a line: a run opens at its command, its aligned part may end
// at a value-3 command, and at the line end the run's cells move right by the room left (half
// of it for a centred run). A run of kind 2 goes on into the next line.
#include "textengine/format/rectformat.h"

#include "textengine/include/commands.h"

namespace {

constexpr WORD kArContinuing = 2;
constexpr int kArCentreDivisor = 2;
constexpr int kArRightDivisor = 1;

} // namespace

int RECTFORMAT::MarkAlignRun(ALIGNRUN* pRun, int bOpen)
{
    const WORD value = m_Cur.value;
    if (pRun->wKind == 0) {
        if (value == ALIGNRUN_AT_END)
            return 1;
        if (!bOpen)
            return 0;
        pRun->wKind = value;
        pRun->wEnd = 0;
        pRun->wEndX = 0;
        WriteChar(m_Cur.code, 1);
        pRun->wStart = WORD(m_nUsed);
        return 1;
    }
    if (value == ALIGNRUN_AT_END) {
        pRun->wEnd = WORD(m_nUsed);
        pRun->wKind = ALIGNRUN_AT_END;
        pRun->wEndX = WORD(m_x);
    }
    return 1;
}

int RECTFORMAT::CloseAlignRun(ALIGNRUN* pRun, WORD wCode)
{
    int result = 1;
    if (m_Cur.code == TC_ALIGNEND) {
        ReadCurrent();
        WriteChar(TC_ALIGNEND, 0);
        result = RFSTATE_AGAIN;
    }
    const int divisor = wCode == TC_CENTRERUN ? kArCentreDivisor : kArRightDivisor;
    int shift = 0;
    if (pRun->wEnd) {
        shift = (m_nLineRight - SHORT(pRun->wEndX)) / divisor;
        ModifyXY(shift, 0, pRun->wStart, pRun->wEnd);
    } else {
        shift = (m_nLineRight - m_x) / divisor;
        ModifyXY(shift, 0, pRun->wStart, m_nUsed);
    }
    m_x += shift;
    if (pRun->wKind != kArContinuing)
        *pRun = ALIGNRUN{};
    return result;
}
