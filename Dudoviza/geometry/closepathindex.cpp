#include "Dudoviza/geometry/closepathindex.h"

#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/scalar.h"

#include <algorithm>
#include <cmath>

namespace {

// A Bezier is counted by the roots of y(t) = y in [-1e-6, 1.000001] that the cubic solver
// reports, a near-double root among them; a tenth of the control hull's size beyond the hull
// is far beyond any of them (and costs nothing on the fine segments of dense artwork).
constexpr double kRayHullRelative = 0.1;
// Rounding of a line's crossing with the ray.
constexpr double kRayLineRelative = 1e-9;
constexpr double kRayAbsolute = 1e-6;

double MaxAbs(const CFRect& r)
{
    return std::max({std::fabs(r.left), std::fabs(r.right), std::fabs(r.top), std::fabs(r.bottom)});
}

CFRect RayBox(BOOL bLine, const CBezierCtrlPts& b)
{
    CFRect r;
    r.SetRectPoints(b.p0, b.p1);
    if (!bLine) {
        r.IncludePoint(b.p2.x, b.p2.y);
        r.IncludePoint(b.p3.x, b.p3.y);
    }
    const double m = kRayAbsolute + kRayLineRelative * MaxAbs(r) + (bLine ? 0.0 : kRayHullRelative * (r.Width() + r.Height()));
    r.left -= m;
    r.right += m;
    r.top -= m;
    r.bottom += m;
    return r;
}

} // namespace

CClosePathIndex::CClosePathIndex(CClosePath& path)
{
    AddPath(path, 0);
    Finish();
}

void CClosePathIndex::Clear()
{
    m_Edges.clear();
    m_Boxes.clear();
    m_Tree.Build(m_Boxes);
    m_Sums.Clear();
    m_Nodes.Clear();
}

void CClosePathIndex::AddPath(CClosePath& path, int nOwner)
{
    // The edges as GetRayCrossingSum walks them: every edge once before the walk comes round
    // to point 0 again, the step count bounding the walk on a path that does not close.
    CClosePathWalker walker(&path, 0, kWalkForward);
    int nPasses = 0;
    for (INT_PTR nSteps = 0; nSteps <= path.GetSize(); ++nSteps) {
        if (walker.GetIndex() == 0 && ++nPasses == 2)
            break;
        int nKind = CPathEdge::kEnd;
        Edge e;
        walker.GetEdgeForward(&nKind, &e.points.p0, &e.points.p1, &e.points.p2, &e.points.p3);
        if (nKind == CPathEdge::kEnd)
            break;
        NormalizeEdgeKind(nKind);
        e.bLine = nKind == CPathEdge::kLine;
        if (!e.bLine) {
            e.bezier = CRayBezier(e.points);
            if (e.bezier.CanSumAhead()) {
                m_Sums.Add(e.bezier, RayBox(FALSE, e.points));
                walker.NextNode();
                continue;
            }
        }
        m_Edges.push_back(e);
        m_Boxes.push_back(RayBox(e.bLine, e.points));
        walker.NextNode();
    }
    const int n = static_cast<int>(path.GetSize());
    for (int i = 0; i < n; NextClosePathNode(&path, &i))
        m_Nodes.Add(path[i], nOwner, i);
}

void CClosePathIndex::Finish()
{
    m_Tree.Build(m_Boxes);
    m_Sums.Finish();
    m_Nodes.Finish();
}

int CClosePathIndex::GetRayCrossingSum(const CFPoint& point) const
{
    m_Tree.FindOnRay(point, m_Near);
    int nSum = m_Sums.GetRayCrossingSum(point);
    for (const int i : m_Near) {
        const Edge& e = m_Edges[static_cast<size_t>(i)];
        if (e.bLine)
            nSum += SegmentRayCrossings(point.x, point.y, e.points.p0.x, e.points.p0.y, e.points.p1.x, e.points.p1.y);
        else
            nSum += e.bezier.RayCrossings(point);
    }
    return nSum;
}

void CClosePathIndex::FindNodes(const CFPoint& point, std::vector<SNodeRef>& out) const
{
    m_Nodes.Find(point, out);
}

BOOL CClosePathIndex::FindNodes(const CFPoint& point, int nOwner, CArray<int>* pIndices) const
{
    pIndices->RemoveAll();
    m_Nodes.Find(point, m_Found);
    for (const SNodeRef& r : m_Found)
        if (r.nOwner == nOwner)
            pIndices->Add(r.nIndex);
    return !pIndices->IsEmpty();
}
