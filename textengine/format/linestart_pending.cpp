// Stand-ins for the line-start members until they are written: enough for command runs and
// tokens to be set inside one line.
#include "textengine/format/rectformat.h"

void RECTFORMAT::InitGlue()
{
    m_nStretchRun = 0;
    m_bForced = 0;
    m_nXBefore = 0;
    m_nSpaceAfter = 0;
}

void RECTFORMAT::InitVPos()
{
    m_nVGroupState = VGROUP_NONE;
    m_nVGroupStart = 0;
    m_nVGroupTop = VGROUP_TOPUNKNOWN;
}

void RECTFORMAT::EmitVOffset()
{
    const int offset = m_nVOffset + m_nCharShift;
    if (offset != m_nWrittenOffset) {
        WriteChar(TC_YPOS, WORD(offset));
        m_nWrittenOffset = offset;
    }
}

void RECTFORMAT::SetPosMark(WORD) {}
