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
    CPathEdge edge;
    if (ReadEdgeAfterNode(points, i, points[0], edge) < 0)
        return -1;
    switch (edge.kind) {
    case CPathEdge::kLine:
        return i + 1;
    case CPathEdge::kBezier:
        return i + 3;
    default:
        // After the closing edge of either kind.
        return n;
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
