/*
 * Measures a phonetic annotation by giving each item its index times one em as offset, packed
 * above the character code.
 */
#include "outside/quillan1/phoneticrecord.h"

#include <algorithm>

CSize ZYRECORD::Formatting(CFONTSIZE* /*pSize*/, LINEENV* /*pEnv*/)
{
    const bool vertical = (m_dwFlags & ZYFLAG_VERTICAL) != 0;
    const int along = CFONTSIZE::CalcInSize(vertical ? m_nYSize : m_nXSize);
    const int across = CFONTSIZE::CalcInSize(vertical ? m_nXSize : m_nYSize);
    const int count = std::clamp(m_nCount, 0, ZYRECORD_MAXITEMS);
    for (int k = 0; k < count; ++k) {
        ZYITEM& item = m_Items[k];
        // An earlier offset is replaced, so formatting can be repeated; with an em of 40 the third
        // item gets 80.
        const DWORD offset = DWORD(WORD(k * along)) << 16;
        item.dwChar = LOWORD(item.dwChar) | offset;
        if (LOWORD(item.dwTone))
            item.dwTone = LOWORD(item.dwTone) | offset;
    }
    m_nSpacing = along;
    return CSize(count * along, across);
}
