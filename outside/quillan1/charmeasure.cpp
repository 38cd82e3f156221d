// The size calculator's measures of double-byte characters and its class query.
#include "outside/quillan1/charclass.h"

#include "outside/quillanrecords/fontsize.h"
#include "outside/quillanrecords/lineenv.h"

WORD CFONTSIZE::GetCharWide(WORD* pWidth, WORD wChar, int nType, const LINEENV* pEnv, int bVertical, int* pFlag,
                            int bSymbol)
{
    (void)bSymbol;
    const SIMPLEFONT& sf = pEnv->m_SimpleFont;
    const int em = CalcInSize(bVertical ? sf.GetYSize() : sf.GetXSize());
    // GetCharW halves the width of raised and lowered characters; the offset is ours to scale.
    const int emShown = (sf.IsSuperscript() || sf.IsSubscript()) ? em / 2 : em;
    int width = em;
    int offset = 0;
    switch (nType & 0xFF) {
    case CHARCLASS_OPENPUNCT:
        // The glyph fills the right half of its em: the em starts half an em before the pen.
        width = em - em / 2;
        offset = -(emShown / 2);
        break;
    case CHARCLASS_CLOSEPUNCT:
        width = em / 2;
        break;
    case CHARCLASS_MIDDLEPUNCT:
        width = em / 2;
        offset = -(emShown / 4);
        break;
    default:
        break;
    }
    *pWidth = WORD(width);
    *pFlag = offset;
    WORD result = 0;
    if (bVertical && IsTurnedInVertical(wChar))
        result |= CHARW_TURNED;
    if (IsJoinedInRun(wChar))
        result |= CHARW_JOINED;
    return result;
}

int CFONTSIZE::GetCharType(const WORD* pChar, const LINEENV* pEnv, int bVertical, int bSymbol)
{
    (void)bVertical;
    (void)bSymbol;
    return GetCharClass(*pChar) | (pEnv->m_SimpleFont.GetLanguage() & CHARCLASS_LANGUAGEMASK);
}

WORD CFONTSIZE::ConvertCode(WORD wValue, const LINEENV* pEnv, int bVertical)
{
    (void)pEnv;
    (void)bVertical;
    return wValue;
}
