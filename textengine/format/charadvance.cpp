#include "textengine/format/charadvance.h"

#include "textengine/include/lineenv.h"

int GetCharAdvance(WORD wChar, const LINEENV* pEnv, int bVertical, int bSymbolFont)
{
    (void)bSymbolFont;
    if (wChar == 0xFFFF)
        return 0;
    const SIMPLEFONT& sf = pEnv->m_SimpleFont;
    const int em = EngineSize(bVertical ? sf.m_wYSize : sf.m_wXSize);
    // Without width tables a double-byte character is one em and a single-byte one half an em.
    int width = (wChar & 0x8000) ? em : em / 2;
    if (sf.IsSuperscript() || sf.IsSubscript())
        width /= 2;
    return width;
}
