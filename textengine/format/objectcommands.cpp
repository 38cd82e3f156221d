// The object commands a token may start (stacked, marked and composite characters, data
// objects, math boxes, drop capitals) and the line-level constructs command runs hand on.
// Their handlers are not written yet: until they are, an object command is dropped and
// counts as a command in the pair spacing, and a vertical group's cells pass through as
// they stand, so that the rest of the line is set.
#include "textengine/format/rectformat.h"

#include "textengine/include/commands.h"

namespace {

constexpr int kSpCommandClass = CHARCLASS_COMMAND;

} // namespace

int RECTFORMAT::DispatchSpecial()
{
    ReadCurrent();
    return kSpCommandClass;
}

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

void RECTFORMAT::VerticalGroupCommand()
{
    WriteChar(m_Cur.code, m_Cur.value);
    ReadCurrent();
}
