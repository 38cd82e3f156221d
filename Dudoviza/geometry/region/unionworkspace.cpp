#include "Dudoviza/geometry/region/unionworkspace.h"

#include <utility>

CUnionWorkspace::CUnionWorkspace(int nUse) : m_nUse(nUse)
{
    // The union's large arrays are working memory: a union of dense figures fills megabytes
    // of them, given back at its end.
    m_FigureA.UseWorkMemory();
    m_FigureB.UseWorkMemory();
    m_SectsA.UseWorkMemory();
    m_SectsB.UseWorkMemory();
    m_Region.UseWorkMemory();
}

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
