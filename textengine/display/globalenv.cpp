/*
 * Converts lengths between unit text and LONG line values by passing an environment's measures,
 * layout and default line settings to the library converters. Callers without an environment share
 * one default-constructed object.
 */
#include "textengine/include/globalenv.h"

#include "outside/quillan2/measuretext.h"

BOOL GLOBALENV::UnitToLine(LPCTSTR lpszText, LONG* pLines, int nUnit) const
{
    return UnittoLine(lpszText, pLines, nUnit, m_nMeasure[GLOBALENV_FIRST], m_nMeasure[GLOBALENV_SECOND],
                      m_nLayout[GLOBALENV_FIRST], m_DefLineEnv.m_nLineGap, m_DefLineEnv.m_SimpleFont.GetXSize());
}

// Any nLayout other than GLOBALENV_SECOND falls back to the first layout entry, the one UnitToLine
// uses.
void GLOBALENV::LineToUnit(LONG lLines, CString& strText, int nUnit, int nLayout) const
{
    LinetoUnit(lLines, strText, nUnit, m_nMeasure[GLOBALENV_FIRST], m_nMeasure[GLOBALENV_SECOND],
               m_nLayout[nLayout == GLOBALENV_SECOND ? GLOBALENV_SECOND : GLOBALENV_FIRST], m_DefLineEnv.m_nLineGap);
}

const GLOBALENV& DefaultGlobalEnv()
{
    // The member defaults are the default environment.
    static const GLOBALENV defaultEnv;
    return defaultEnv;
}

const GLOBALENV& ConversionEnv(const GLOBALENV* pEnv)
{
    return pEnv != nullptr ? *pEnv : DefaultGlobalEnv();
}
