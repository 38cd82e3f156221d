// The classes and widths of single-byte characters, kept from run to run.
#include "textengine/format/plainchars.h"

#include "outside/quillan1/widetable.h"
#include "textengine/format/charwidth.h"

void PLAINCHARS::BeginRun(const CWideTable& table)
{
    if (m_pTable == &table && m_nTableLoads == table.GetLoadCount())
        return;
    m_pTable = &table;
    m_nTableLoads = table.GetLoadCount();
    ForgetWidths();
}

void PLAINCHARS::ForgetWidths()
{
    m_WidthKey = WIDTHKEY{};
    m_bWidthKnown.reset();
}

int PLAINCHARS::FindClass(const TEXT& cell, const LINEENV& env, BOOL bVertical)
{
    // A command's class needs no look-up of its own.
    if (!KeepsClass(cell, env))
        return GetFontSize().GetType(cell.code, &cell.value, &env, bVertical, 0);
    const CLASSKEY key{env.HasCharFrame()};
    if (!(key == m_ClassKey)) {
        m_ClassKey = key;
        m_bClassKnown.reset();
    }
    const BYTE code = BYTE(cell.value);
    m_Classes[code] = SHORT(GetFontSize().GetType(cell.code, &cell.value, &env, bVertical, 0));
    m_bClassKnown[code] = true;
    return m_Classes[code];
}

WORD PLAINCHARS::FindWidth(WORD* pWidth, WORD wChar, int nType, const LINEENV& env, BOOL bVertical, int* pOffset)
{
    // A single-byte width is the width table's entry at the size, whatever the class.
    if (wChar >= kFirstDoubleByte)
        return GetFontSize().GetCharW(pWidth, wChar, nType, &env, bVertical, pOffset, 0);
    const WIDTHKEY key = WidthKey(env, bVertical);
    if (!(key == m_WidthKey)) {
        ForgetWidths();
        m_WidthKey = key;
    }
    WIDTH& known = m_Widths[wChar];
    known.wFlags = GetFontSize().GetCharW(&known.wWidth, wChar, nType, &env, bVertical, &known.nOffset, 0);
    m_bWidthKnown[wChar] = true;
    *pWidth = known.wWidth;
    *pOffset = known.nOffset;
    return known.wFlags;
}
