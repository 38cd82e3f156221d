#include "Dudoviza/geometry/closepathqueries.h"

#include "Dudoviza/geometry/closepathwalker.h"

CClosePathQueries::CClosePathQueries(CClosePath& path) : m_Path(path) {}

BOOL CClosePathQueries::IsPointOutside(const CFPoint& point) const
{
    if (m_pIndex == nullptr && ++m_nQueries <= kDirectQueries)
        return m_Path.IsPointOutside(point);
    if (m_pIndex == nullptr)
        m_pIndex = std::make_unique<CClosePathIndex>(m_Path);
    return m_pIndex->IsPointOutside(point);
}

BOOL CClosePathQueries::FindNodes(const CFPoint& point, CArray<int>* pIndices) const
{
    if (!m_bNodesFiled && ++m_nNodeQueries <= kDirectQueries)
        return m_Path.FindNodes(point, pIndices);
    pIndices->RemoveAll();
    if (!m_bNodesFiled) {
        const int n = static_cast<int>(m_Path.GetSize());
        m_Nodes.Reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; NextClosePathNode(&m_Path, &i))
            m_Nodes.Add(m_Path[i], 0, i);
        m_Nodes.Finish();
        m_bNodesFiled = true;
    }
    m_Nodes.Find(point, m_Found);
    for (const SNodeRef& r : m_Found)
        pIndices->Add(r.nIndex);
    return !pIndices->IsEmpty();
}
