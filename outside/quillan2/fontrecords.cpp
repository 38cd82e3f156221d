// The record operations of the text-support library: the conversions of the old one-cell
// command forms and the sameness tests. Each sameness test compares exactly what the
// attribute block of its kind carries, so that "the same" means writing the block would change
// nothing.
#include "outside/quillanrecords/fontenv.h"

void OUTLINE::ConvertFromOldOutline(WORD wOld)
{
    // The old cell held the outline width alone: no border band, colours kept.
    m_wWidth = wOld;
    m_wFlags = 0;
}

int OUTLINE::IsTheSameOutline(const OUTLINE* pOther) const
{
    return m_wWidth == pOther->m_wWidth && m_wFlags == pOther->m_wFlags && m_FirstColor == pOther->m_FirstColor
        && m_SecondColor == pOther->m_SecondColor;
}

void DIM_3::ConvertFromOld3D(WORD wOld)
{
    // The old cell held the mode word alone; the colours stay as set by their own commands.
    m_wMode = wOld;
}

int DIM_3::IsTheSame3D(const DIM_3* pOther) const
{
    return m_wMode == pOther->m_wMode && m_Color1 == pOther->m_Color1 && m_Color2 == pOther->m_Color2
        && m_Color3 == pOther->m_Color3;
}

int FONT::IsTheSameStroke(const FONT* pOther) const
{
    const LINESTYLE& a = m_Line;
    const LINESTYLE& b = pOther->m_Line;
    return m_SimpleFont.GetAddLineFlag() == pOther->m_SimpleFont.GetAddLineFlag() && a.m_byKind == b.m_byKind
        && a.m_byWidth == b.m_byWidth && a.m_byPosition == b.m_byPosition && a.m_wDoubleGap == b.m_wDoubleGap
        && a.m_wExtra == b.m_wExtra && a.m_lOffset == b.m_lOffset && a.m_Color == b.m_Color;
}

int FONT::IsTheSameBkShade(const FONT* pOther) const
{
    const SHADETYPE& a = m_Shade;
    const SHADETYPE& b = pOther->m_Shade;
    return (m_SimpleFont.GetFlagWord() & 0xF000) == (pOther->m_SimpleFont.GetFlagWord() & 0xF000)
        && m_SimpleFont.m_wBoxAngle == pOther->m_SimpleFont.m_wBoxAngle && a.m_wType == b.m_wType
        && a.GetLevel() == b.GetLevel() && a.m_dwExtra == b.m_dwExtra && a.m_lParam1 == b.m_lParam1
        && a.m_lParam2 == b.m_lParam2 && a.m_Color1 == b.m_Color1 && a.m_Color2 == b.m_Color2
        && m_SimpleFont.m_BoxColor == pOther->m_SimpleFont.m_BoxColor;
}

void SHADETYPE::ShadeCopy(SHADETYPE* pTarget, const SHADETYPE* pSource)
{
    if (pTarget != nullptr && pSource != nullptr)
        *pTarget = *pSource;
}
