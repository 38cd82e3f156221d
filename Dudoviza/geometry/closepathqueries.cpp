#include "Dudoviza/geometry/closepathqueries.h"

#include "Dudoviza/geometry/closepathwalker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Two same points are less than the point identity apart in each coordinate; a point twice
// that far outside the nodes' bounds is clear of every node, rounding included.
constexpr double kNodeReach = 0.004;

} // namespace

CClosePathQueries::CClosePathQueries(CClosePath& path) : m_Path(path) {}

BOOL CClosePathQueries::IsPointOutside(const CFPoint& point) const
{
    if (m_pIndex == nullptr && ++m_nQueries <= kDirectQueries) {
        // CClosePath::GetRayCrossingSum over the edges read once; a Bezier the ray passes
        // above or below counts 0 there too.
        if (m_nQueries == 1)
            ReadRayEdges();
        int nSum = 0;
        for (size_t i = 0; i < m_RayEdges.size(); ++i) {
            const SRayHeights& h = m_RayHeights[i];
            if (point.y < h.yLow || point.y > h.yHigh)
                continue;
            nSum += EdgeRayCrossings(point, m_RayEdges[i]);
        }
        return nSum == 0;
    }
    if (m_pIndex == nullptr)
        m_pIndex = std::make_unique<CClosePathIndex>(m_Path);
    return m_pIndex->IsPointOutside(point);
}

void CClosePathQueries::ReadRayEdges() const
{
    m_Path.GetRayEdges(m_RayEdges);
    m_RayHeights.clear();
    m_RayHeights.reserve(m_RayEdges.size());
    // A line is always asked: its count is cheap, and it tells its own ends apart.
    constexpr double kAll = std::numeric_limits<double>::infinity();
    for (const CPathEdge& e : m_RayEdges)
        m_RayHeights.push_back(e.kind == CPathEdge::kBezier ? BezierRayHeights(CBezierCtrlPts(e.p0, e.p1, e.p2, e.p3))
                                                            : SRayHeights{-kAll, kAll});
}

void CClosePathQueries::ReadNodes() const
{
    // The nodes CClosePath::FindNodes compares; a coordinate that is not a number is the same
    // as none and widens nothing.
    SNodeBounds& b = m_NodeBounds;
    const int n = static_cast<int>(m_Path.GetSize());
    m_NodeList.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; NextClosePathNode(&m_Path, &i)) {
        const CFPoint& p = m_Path[i];
        m_NodeList.push_back({p, i});
        if (!b.bAny) {
            b.xMin = b.xMax = p.x;
            b.yMin = b.yMax = p.y;
            b.bAny = !std::isnan(p.x) && !std::isnan(p.y);
            continue;
        }
        b.xMin = std::min(b.xMin, p.x);
        b.xMax = std::max(b.xMax, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.yMax = std::max(b.yMax, p.y);
    }
    m_bNodesRead = true;
}

bool CClosePathQueries::IsClearOfNodes(const CFPoint& point) const
{
    if (!m_bNodesRead)
        ReadNodes();
    const SNodeBounds& b = m_NodeBounds;
    if (!b.bAny)
        return false;
    return point.x < b.xMin - kNodeReach || point.x > b.xMax + kNodeReach || point.y < b.yMin - kNodeReach ||
           point.y > b.yMax + kNodeReach;
}

BOOL CClosePathQueries::FindNodes(const CFPoint& point, CArray<int>* pIndices) const
{
    pIndices->RemoveAll();
    if (IsClearOfNodes(point))
        return FALSE;
    if (!m_bNodesFiled && ++m_nNodeQueries <= kDirectQueries) {
        // CClosePath::FindNodes over the nodes read once; a node a coordinate's reach away is
        // no same point.
        for (const SNode& node : m_NodeList)
            if (std::fabs(node.point.x - point.x) < kNodeReach && IsSamePoint(node.point, point))
                pIndices->Add(node.nIndex);
        return !pIndices->IsEmpty();
    }
    if (!m_bNodesFiled) {
        m_Nodes.Reserve(m_NodeList.size());
        for (const SNode& node : m_NodeList)
            m_Nodes.Add(node.point, 0, node.nIndex);
        m_Nodes.Finish();
        m_bNodesFiled = true;
    }
    m_Nodes.Find(point, m_Found);
    for (const SNodeRef& r : m_Found)
        pIndices->Add(r.nIndex);
    return !pIndices->IsEmpty();
}
