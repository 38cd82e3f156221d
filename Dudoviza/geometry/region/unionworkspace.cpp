#include "Dudoviza/geometry/region/unionworkspace.h"

#include <utility>

void CUnionWorkspace::Release()
{
    m_FigureA.RemoveAll();
    m_FigureB.RemoveAll();
    m_SectsA.RemoveAll();
    m_SectsB.RemoveAll();
    m_Crossing = SSectCrossRoom();
    m_Region.RemoveAll();
    // The indexes keep their room through Clear; only new ones start without it.
    m_IndexA = CClosePathListIndex();
    m_IndexB = CClosePathListIndex();
    m_Inside = CClosePathIndex();
}

void CUnionWorkspace::SearchDone()
{
    if (m_nUse == kOneUnion)
        m_Crossing = SSectCrossRoom();
}

void CUnionWorkspace::CrossingsDone()
{
    if (m_nUse != kOneUnion)
        return;
    m_SectsA.RemoveAll();
    m_SectsB.RemoveAll();
}
