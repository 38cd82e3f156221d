/*
 * Commands sit in one array and their values end to end in one flat store, where each command's
 * count marks off its slice. The counts of the pending commands add up to m_nValues, so a value
 * operation changes both.
 */
#include "Dudoviza/tools/commandstack.h"

BOOL CCommandStack::Push(int nCommand)
{
    if (m_nTop >= kMaxCommands)
        return FALSE;
    m_nCommand[m_nTop] = nCommand;
    m_nValueCount[m_nTop] = 0;
    ++m_nTop;
    return TRUE;
}

int CCommandStack::Pop()
{
    if (m_nTop == 0)
        return kNoCommand;
    // Must come before m_nTop drops, because it frees the slice of whichever command is on top.
    ClearValues();
    --m_nTop;
    return m_nCommand[m_nTop];
}

void CCommandStack::PushValue(double dValue)
{
    if (m_nTop == 0 || m_nValues >= kMaxValues)
        return;
    ++m_nValueCount[m_nTop - 1];
    m_dValues[m_nValues++] = dValue;
}

double CCommandStack::PopValue()
{
    if (GetValueCount() == 0)
        return 0.0;
    --m_nValueCount[m_nTop - 1];
    return m_dValues[--m_nValues];
}

double CCommandStack::GetValue(int i) const
{
    if (i < 0 || i >= GetValueCount())
        return 0.0;
    return m_dValues[m_nValues - 1 - i];
}

void CCommandStack::ClearValues()
{
    if (m_nTop == 0)
        return;
    m_nValues -= m_nValueCount[m_nTop - 1];
    m_nValueCount[m_nTop - 1] = 0;
}

void CCommandStack::Clear()
{
    m_nTop = 0;
    m_nValues = 0;
}
