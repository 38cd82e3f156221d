#include "Dudoviza/geometry/closepath.h"

#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/scalar.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

CClosePath::CClosePath(const CClosePath& other) : CArray<CPLPoint>()
{
    Copy(other);
    m_nUsed = other.m_nUsed;
}

CClosePath& CClosePath::operator=(const CClosePath& other)
{
    Copy(other);
    m_nUsed = other.m_nUsed;
    return *this;
}

BOOL CClosePath::IsValidClosedFigure() const
{
    const INT_PTR n = GetSize();
    if (n == 0)
        return TRUE;
    if (n < 3 || GetAt(0).type != PL_MOVETO)
        return FALSE;
    // Strictly read segments after the moveto, up to one closing segment that ends the array.
    CPathEdgeCursor cursor(*this, CPathEdgeCursor::kTriplesStrict);
    cursor.Seek(1, GetAt(0), GetAt(0));
    CPathEdge edge;
    while (cursor.Next(edge) == CPathEdgeCursor::kStepEdge) {
        if (edge.kind == CPathEdge::kClosingLine || edge.kind == CPathEdge::kClosingBezier)
            return cursor.GetIndex() == n;
        if (edge.kind == CPathEdge::kMove)
            return FALSE;
    }
    return FALSE;
}

BOOL CClosePath::IsPointOutside(const CFPoint& point)
{
    return GetRayCrossingSum(point) == 0;
}

namespace {

// Hands every edge of the path to visit once, as the ray count takes them: from point 0 until
// the walk comes round to it again, closing edges as the line or Bezier they are.
template <class Visit>
void WalkRayEdges(CClosePath& path, Visit visit)
{
    CClosePathWalker walker(&path, 0, kWalkForward);
    int nPasses = 0;
    // Every edge is met once before the walk comes round to point 0 again. The step count
    // bounds the walk on a path that does not close.
    for (INT_PTR nSteps = 0; nSteps <= path.GetSize(); ++nSteps) {
        if (walker.GetIndex() == 0 && ++nPasses == 2)
            break;
        CPathEdge edge(CPathEdge::kEnd, CFPoint(), CFPoint(), CFPoint(), CFPoint());
        walker.GetEdgeForward(&edge.kind, &edge.p0, &edge.p1, &edge.p2, &edge.p3);
        if (edge.kind == CPathEdge::kEnd)
            break;
        NormalizeEdgeKind(edge.kind);
        visit(edge);
        walker.NextNode();
    }
}

} // namespace

int EdgeRayCrossings(const CFPoint& point, const CPathEdge& edge)
{
    if (edge.kind == CPathEdge::kLine)
        return SegmentRayCrossings(point.x, point.y, edge.p0.x, edge.p0.y, edge.p1.x, edge.p1.y);
    const CBezierCtrlPts bezier(edge.p0, edge.p1, edge.p2, edge.p3);
    return BezierRayCrossings(point, &bezier);
}

int CClosePath::GetRayCrossingSum(const CFPoint& point)
{
    int nSum = 0;
    WalkRayEdges(*this, [&](const CPathEdge& edge) { nSum += EdgeRayCrossings(point, edge); });
    return nSum;
}

void CClosePath::GetRayEdges(std::vector<CPathEdge>& out)
{
    out.clear();
    // At most an edge per point: room once instead of growing by doubling.
    out.reserve(static_cast<size_t>(GetSize()));
    WalkRayEdges(*this, [&](const CPathEdge& edge) { out.push_back(edge); });
}

BOOL CClosePath::FindNodes(const CFPoint& point, CArray<int>* pIndices)
{
    pIndices->RemoveAll();
    const int n = static_cast<int>(GetSize());
    for (int i = 0; i < n; NextClosePathNode(this, &i))
        if (IsSamePoint(GetAt(i), point))
            pIndices->Add(i);
    return !pIndices->IsEmpty();
}

void CClosePath::AppendEdge(int nKind, const CFPoint& start, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3)
{
    switch (nKind) {
    case 1:
        Add(CPLPoint(start, PL_MOVETO));
        break;
    case 2:
        Add(CPLPoint(p1, PL_LINETO));
        break;
    case 3:
        Add(CPLPoint(p1, PL_BEZIERTO));
        Add(CPLPoint(p2, PL_BEZIERTO));
        Add(CPLPoint(p3, PL_BEZIERTO));
        break;
    case 4:
        Add(CPLPoint(IsEmpty() ? start : CFPoint(), PL_CLOSEFIGURE));
        break;
    case 5:
        Add(CPLPoint(p1, PL_BEZIERTO));
        Add(CPLPoint(p2, PL_BEZIERTO));
        Add(CPLPoint(p2, PL_CLOSEFIGURE));
        break;
    default:
        ASSERT(!"an edge of an unknown kind");
        break;
    }
}

void CClosePath::Close()
{
    ClosePointArray(this);
}

void CClosePath::FeedPath(CPathSink& sink) const
{
    FeedPointArray(*this, sink);
}

void ClosePointArray(CArray<CPLPoint>* pPoints)
{
    const INT_PTR n = pPoints->GetSize();
    if (n == 0)
        return;
    if (n == 1) {
        pPoints->RemoveAll();
        return;
    }
    pPoints->GetAt(n - 1).type = PL_CLOSEFIGURE;
}

void NextClosePathNode(const CArray<CPLPoint>* pPoints, int* pIndex)
{
    ASSERT(pPoints != nullptr);
    if (pPoints == nullptr)
        return;
    const CArray<CPLPoint>& pt = *pPoints;
    const int n = static_cast<int>(pt.GetSize());
    const int i = *pIndex;
    if (i >= n - 1) {
        *pIndex = n;
        return;
    }
    // A damaged path ends the walk rather than holding it on one point.
    const BOOL bNode = i >= 0 && IsNodeType(pt[i].type);
    ASSERT(bNode);
    const int next = bNode ? NextNodeOf(pt, i) : -1;
    *pIndex = next < 0 ? n : next;
}
