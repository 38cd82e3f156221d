/*
 * Stores one unit code per context without checking the code; a context out of range reads as 0
 * and is ignored on writing.
 */
#include "outside/quillan2/msr.h"

namespace {

bool IsContext(int nContext)
{
    return nContext >= 0 && nContext < MSR_CONTEXTS;
}

} // namespace

int MSR::GetUnit(int nContext) const
{
    return IsContext(nContext) ? m_wUnit[nContext] : 0;
}

void MSR::SetUnit(int nContext, int nUnit)
{
    if (IsContext(nContext))
        m_wUnit[nContext] = WORD(nUnit);
}

void MSR::GetsMsrStr(CString& strName, int nContext) const
{
    GetUnitStr(GetUnit(nContext), strName);
}
