#include "Dudoviza/geometry/pointsteps.h"

#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

BOOL IsNodeType(int type)
{
    return type == PL_MOVETO || type == PL_LINETO || type == PL_BEZIERTO;
}

int NextNodeOf(const CArray<CPLPoint>& points, int i)
{
    const int n = static_cast<int>(points.GetSize());
    ASSERT(i >= 0 && i + 1 < n);
    if (i < 0 || i + 1 >= n)
        return -1;
    // The step is told by the types the edge cursor reads after node i (loose triples: any two
    // points after a Bezier point complete it), without reading the edge itself: every walk
    // and node search takes this step at every node.
    switch (points[i + 1].type) {
    case PL_LINETO:
        return i + 1;
    case PL_BEZIERTO:
        if (i + 3 >= n) {
            ASSERT(!"a Bezier cut short");
            return -1;
        }
        // A Bezier whose third point is a closepath point closes the path.
        return points[i + 3].type == PL_CLOSEFIGURE ? n : i + 3;
    case PL_CLOSEFIGURE:
        return n;
    default:
        // A moveto, or a type of no meaning, starts no edge here.
        ASSERT(!"path point of an unknown type");
        return -1;
    }
}

int PrevNodeOf(const CArray<CPLPoint>& points, int i)
{
    switch (points[i].type) {
    case PL_LINETO:
        ASSERT(i >= 1);
        return i >= 1 ? i - 1 : kNoNode;
    case PL_BEZIERTO:
        ASSERT(i >= 3);
        return i >= 3 ? i - 3 : kNoNode;
    default:
        return kEndsNoSegment;
    }
}

BOOL GetSegmentAt(const CArray<CPLPoint>& points, int i, int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    const int n = static_cast<int>(points.GetSize());
    if (i < 0 || i + 1 >= n)
        return FALSE;
    // A line and a whole Bezier that does not close, as ReadEdgeAfterNode reads them, handed
    // out without the edge between: every walk takes this at every node.
    const CPLPoint* pPoints = points.GetData();
    const int nType = pPoints[i + 1].type;
    if (nType == PL_LINETO) {
        *pKind = CPathEdge::kLine;
        *pStart = pPoints[i];
        *p1 = pPoints[i + 1];
        return TRUE;
    }
    if (nType == PL_BEZIERTO && i + 3 < n && pPoints[i + 3].type != PL_CLOSEFIGURE) {
        *pKind = CPathEdge::kBezier;
        *pStart = pPoints[i];
        *p1 = pPoints[i + 1];
        *p2 = pPoints[i + 2];
        *p3 = pPoints[i + 3];
        return TRUE;
    }
    CPathEdge edge;
    if (ReadEdgeAfterNode(points, i, points[0], edge) < 0)
        return FALSE;
    // Only the points the kind uses are handed out; the others stay as the caller had them.
    *pKind = edge.kind;
    *pStart = edge.p0;
    *p1 = edge.p1;
    if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier) {
        *p2 = edge.p2;
        *p3 = edge.p3;
    }
    return TRUE;
}

int ReadEdgeAfterNode(const CArray<CPLPoint>& points, int i, const CFPoint& start, CPathEdge& edge)
{
    // A line and a whole Bezier that does not close are their points as they stand; the walks
    // read them at every node. The closing edges and whatever a damaged path holds go through
    // the path walk.
    const int n = static_cast<int>(points.GetSize());
    if (i >= 0 && i + 1 < n) {
        const int nType = points[i + 1].type;
        if (nType == PL_LINETO) {
            edge.SetEdge(CPathEdge::kLine, points[i], points[i + 1], CFPoint(), CFPoint());
            return i + 2;
        }
        if (nType == PL_BEZIERTO && i + 3 < n && points[i + 3].type != PL_CLOSEFIGURE) {
            edge.SetEdge(CPathEdge::kBezier, points[i], points[i + 1], points[i + 2], points[i + 3]);
            return i + 4;
        }
    }
    CPathEdgeCursor cursor(points);
    cursor.Seek(i + 1, start, points[i]);
    const int step = cursor.Next(edge);
    if (step == CPathEdgeCursor::kStepCutShort) {
        ASSERT(!"a Bezier cut short");
        return -1;
    }
    if (step != CPathEdgeCursor::kStepEdge || edge.kind == CPathEdge::kMove) {
        ASSERT(!"path point of an unknown type");
        return -1;
    }
    return static_cast<int>(cursor.GetIndex());
}
