// The parts of the size calculator that set up and measure the current font.
#include "outside/quillanrecords/fontenv.h"
#include "outside/quillanrecords/fontsize.h"

CFONTSIZE::CFONTSIZE() = default;

void CFONTSIZE::SetAttr(int bVertical, const FONT* pFont, WORDATTR* pAttr) const
{
    const SIMPLEFONT& sf = pFont->m_SimpleFont;
    const LONG along = CalcInSize(bVertical ? sf.GetYSize() : sf.GetXSize());
    const LONG across = CalcInSize(bVertical ? sf.GetXSize() : sf.GetYSize());
    pAttr->m_nXOffset = 0;
    pAttr->m_nTopOffset = 0;
    // Vertical lines hang on the centre line instead of standing on a baseline.
    pAttr->m_nBaseline = across * (bVertical ? sf.GetCentreRatio() : sf.GetBaseRatio()) / 256;
    pAttr->m_nEmWidth = along;
    pAttr->m_nEmHeight = across;
    pAttr->m_nLineHeight = across;
    // Raised and lowered characters are measured at half size (GetCharW halves them too).
    pAttr->m_nSmallEmWidth = along / 2;
    pAttr->m_nSmallLineHeight = across / 2;
}
