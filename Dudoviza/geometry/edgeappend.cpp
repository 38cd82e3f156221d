#include "Dudoviza/geometry/edgeappend.h"

#include "platform/core/debug.h"

namespace {

// The points after the start: a lineto, or the three points of a Bezier.
void AddEdgeBody(CArray<CPLPoint>& points, const CPathEdge& edge)
{
    switch (edge.kind) {
    case CPathEdge::kLine:
    case CPathEdge::kClosingLine:
        points.Add(CPLPoint(edge.p1, PL_LINETO));
        break;
    case CPathEdge::kBezier:
    case CPathEdge::kClosingBezier: {
        // The array grows once for the three: a piece of a cut takes thousands of edges.
        const INT_PTR n = points.GetSize();
        points.SetSize(n + 3);
        points[n] = CPLPoint(edge.p1, PL_BEZIERTO);
        points[n + 1] = CPLPoint(edge.p2, PL_BEZIERTO);
        points[n + 2] = CPLPoint(edge.p3, PL_BEZIERTO);
        break;
    }
    default:
        break;
    }
}

} // namespace

void AppendEdgeToFigure(CFigure* pFigure, CPathEdge edge)
{
    if (edge.kind == CPathEdge::kMove)
        return;
    CArray<CPLPoint>& points = pFigure->m_PointArray;
    if (points.IsEmpty())
        points.Add(CPLPoint(edge.p0, PL_MOVETO));
    else
        ASSERT(IsSamePoint(points[points.GetSize() - 1], edge.p0));
    AddEdgeBody(points, edge);
}

void AppendEdge(CArray<CPLPoint>* pPoints, const CPathEdge* pEdge)
{
    if (pEdge->kind == CPathEdge::kMove)
        return;
    CArray<CPLPoint>& points = *pPoints;
    const INT_PTR n = points.GetSize();
    if (n == 0 || points[n - 1].type == PL_CLOSEFIGURE || !IsSamePoint(points[n - 1], pEdge->p0))
        points.Add(CPLPoint(pEdge->p0, PL_MOVETO));
    AddEdgeBody(points, *pEdge);
}

void ClearEdgePoints(const SEdgeEnds& /*ends*/, CArray<CPLPoint>* pPoints)
{
    pPoints->RemoveAll();
}
