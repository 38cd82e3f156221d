// Stand-ins for the formatter's token placement and command-run members until they are
// written: a command run is copied through, a character is set one em after the last. They
// keep the driver's loops moving (each consumes the current cell) so that the loops can run.
#include "textengine/format/rectformat.h"

int RECTFORMAT::FormToken()
{
    if (!IsCmt(m_Cur.code)) {
        WriteChar(WORD(m_x + m_WordAttr.m_nXOffset), m_Cur.value);
        m_x += EmWidth();
    }
    m_nTokenXAfter = m_x;
    ReadCurrent();
    return 0;
}

int RECTFORMAT::PlaceRun() { return 0; }

void RECTFORMAT::SetPairSpace(WORD, WORD) {}

void RECTFORMAT::SetCharExtent(DWORD) {}

int RECTFORMAT::PeekNextChar(TEXT* pCell, WORD* pMark)
{
    *pCell = m_Cur;
    if (pMark)
        *pMark = 0;
    return 0;
}

int RECTFORMAT::DoLineCommands(int)
{
    while (IsCmt(m_Cur.code) && !IsEndCmt(m_Cur.code) && m_Cur.code != TC_LINERECORD
           && !IsBoxCode(m_Cur.code) && m_Cur.code != TC_DATAOBJECT) {
        WriteChar(m_Cur.code, m_Cur.value);
        ReadCurrent();
    }
    return 0;
}

int RECTFORMAT::MergeCmt(int nCurrent, int*) { return nCurrent; }

void RECTFORMAT::DoAttrBlock(WORD, int*) {}

void RECTFORMAT::CalcScriptShift() {}
