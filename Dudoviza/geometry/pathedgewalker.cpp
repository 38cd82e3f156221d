#include "Dudoviza/geometry/pathedgewalker.h"

#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

CPathEdgeWalker::CPathEdgeWalker(const CArray<CPLPoint>* pPoints) : m_pPoints(pPoints)
{
    ASSERT(pPoints != nullptr);
}

int CPathEdgeWalker::GetEdge(int& nKind, CFPoint& p0, CFPoint& p1, CFPoint& p2, CFPoint& p3)
{
    nKind = kEnd;
    if (m_pPoints == nullptr)
        return 0;
    const CArray<CPLPoint>& pt = *m_pPoints;
    const int n = static_cast<int>(pt.GetSize());
    const int i = m_nIndex;
    if (i < 0 || i > n - 1)
        return 0;
    const int type = pt[i].type;
    if (type == PL_MOVETO && m_bAtSubpathStart) {
        m_ptSubpathStart = pt[i];
        nKind = kStart;
        p0 = pt[i];
        m_bAtSubpathStart = 0;
        return 1;
    }
    if (!IsNodeType(type)) {
        ASSERT(!"path point of an unknown type");
        return 0;
    }
    m_bAtSubpathStart = 1;
    // Every node has an edge after it: a subpath without its closepath point ends the walk.
    if (i + 1 > n - 1) {
        ASSERT(!"a subpath without its closepath point");
        return 0;
    }
    CPathEdge edge;
    if (!ReadEdgeAfter(i, edge))
        return 0;
    nKind = edge.kind;
    p0 = edge.p0;
    p1 = edge.p1;
    if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier) {
        p2 = edge.p2;
        p3 = edge.p3;
    }
    return 1;
}

BOOL CPathEdgeWalker::ReadEdgeAfter(int i, CPathEdge& edge)
{
    const int nAfter = ReadEdgeAfterNode(*m_pPoints, i, m_ptSubpathStart, edge);
    if (nAfter < 0)
        return FALSE;
    // An open edge ends on the next node; a closing one moves past its closepath point onto
    // the next subpath's moveto.
    const BOOL bClosing = edge.kind == CPathEdge::kClosingLine || edge.kind == CPathEdge::kClosingBezier;
    m_nIndex = bClosing ? nAfter : nAfter - 1;
    return TRUE;
}

int CPathEdgeWalker::Next()
{
    const int nBefore = m_nIndex;
    if (m_pPoints == nullptr)
        return nBefore;
    const CArray<CPLPoint>& pt = *m_pPoints;
    const int n = static_cast<int>(pt.GetSize());
    const int i = m_nIndex;
    ASSERT(i >= 0 && i <= n - 1);
    if (i < 0 || i > n - 1)
        return nBefore;
    if (pt[i].type == PL_MOVETO)
        m_ptSubpathStart = pt[i];
    if (!IsNodeType(pt[i].type))
        return nBefore;
    // After a closing segment the step goes back to point 0, as the closed-path walker's does.
    const int next = NextNodeOf(pt, i);
    if (next >= 0)
        m_nIndex = next == n ? 0 : next;
    return nBefore;
}

int IsPointOutsideFigure(const CArray<CPLPoint>& points, const CFPoint& point)
{
    CPathEdgeWalker walker(&points);
    int nSum = 0;
    int nKind = 0;
    CFPoint p0, p1, p2, p3;
    // Each report moves the walker on or clears its subpath-start flag, so two reports per
    // point bound the walk.
    for (INT_PTR nGuard = 0; nGuard <= 2 * points.GetSize() && walker.GetEdge(nKind, p0, p1, p2, p3); ++nGuard) {
        switch (nKind) {
        case CPathEdgeWalker::kLine:
        case CPathEdgeWalker::kClosingLine:
            nSum += SegmentRayCrossings(point.x, point.y, p0.x, p0.y, p1.x, p1.y);
            break;
        case CPathEdgeWalker::kBezier:
        case CPathEdgeWalker::kClosingBezier: {
            const CBezierCtrlPts bezier(p0, p1, p2, p3);
            nSum += BezierRayCrossings(point, &bezier);
            break;
        }
        default:
            break;
        }
    }
    return nSum == 0;
}

int IsValidPathPoints(const CArray<CPLPoint>& points)
{
    // Every subpath begins with a moveto and ends with a closing segment; triples are read
    // strictly.
    CPathEdgeCursor cursor(points, CPathEdgeCursor::kTriplesStrict);
    CPathEdge edge;
    BOOL bExpectMove = TRUE;
    BOOL bSegment = FALSE;
    for (int step; (step = cursor.Next(edge)) != CPathEdgeCursor::kStepEnd;) {
        if (step != CPathEdgeCursor::kStepEdge || bExpectMove != (edge.kind == CPathEdge::kMove))
            return 0;
        switch (edge.kind) {
        case CPathEdge::kMove:
            bExpectMove = FALSE;
            bSegment = FALSE;
            break;
        case CPathEdge::kClosingLine:
            ASSERT(bSegment);
            bExpectMove = TRUE;
            break;
        case CPathEdge::kClosingBezier:
            bExpectMove = TRUE;
            break;
        default:
            bSegment = TRUE;
            break;
        }
    }
    return bExpectMove;
}
