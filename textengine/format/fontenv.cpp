/*
 * Gives font records their starting values and tests whether a font has any effect set.
 */
#include "outside/quillanrecords/fontenv.h"

SIMPLEFONT::SIMPLEFONT()
    : m_dwFlags(0), m_wBaseRatio(204), m_wCentreRatio(128), m_nFontLib(0), m_wXSize(42), m_wYSize(42),
      m_wCharAngle(0), m_wBoxAngle(0)
{
    for (int i = 0; i < FONTLIB_COUNT; ++i) {
        m_wFontId[i] = 0;
        // The same starting value as m_wBaseRatio.
        m_wLibRatio[i] = 204;
    }
}

FONT::FONT()
{
    // A plain line has no frame pattern and the character no frame distance.
    m_Line.m_wPattern = 0;
    m_wEdgeDistance = 0;
}

// The first nonzero effect gives 1; an outline counts by its width alone, so zero width adds
// nothing.
int FONT::VarFont() const
{
    if (m_wHollow)
        return 1;
    if (m_wRotate)
        return 1;
    if (m_Dim3.m_wMode)
        return 1;
    if (m_wSlant)
        return 1;
    if (m_Outline.m_wWidth)
        return 1;
    if (m_wWeight)
        return 1;
    return 0;
}
