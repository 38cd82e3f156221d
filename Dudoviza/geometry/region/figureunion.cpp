#include "Dudoviza/geometry/region/figureunion.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/closepathindex.h"
#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/region/mutualcrossings.h"
#include "Dudoviza/geometry/region/outline.h"
#include "Dudoviza/geometry/region/pathlistindex.h"
#include "Dudoviza/geometry/region/unionworkspace.h"
#include "Dudoviza/geometry/scalar.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

BOOL IsUnionBezierKind(int kind)
{
    return kind == CPathEdge::kBezier || kind == CPathEdge::kClosingBezier;
}

// The edge that leaves a node the preferred way, and the direction that walks it.
CPathEdge PreferredEdgeAt(CClosePath* pPath, int nPoint, int& nDirection)
{
    CClosePathWalker walker(pPath, nPoint, kWalkForward);
    CPathEdge forward, backward;
    walker.GetEdgeForward(forward);
    walker.GetEdgeBackward(backward);
    nDirection = kWalkForward;
    if (IsPreferredEdge(backward, forward)) {
        nDirection = kWalkBackward;
        return backward;
    }
    return forward;
}

int CountVertices(CClosePathList& paths)
{
    int nCount = 0;
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        CClosePath& path = paths.GetNext(pos);
        for (int i = 0; i < path.GetSize(); NextClosePathNode(&path, &i))
            ++nCount;
    }
    return nCount;
}

void RemoveUsedPaths(CClosePathList& paths)
{
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (paths.GetNext(pos).m_nUsed == 1)
            paths.RemoveAt(here);
    }
}

void ClearUsedMarks(CClosePathList& paths)
{
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;)
        paths.GetNext(pos).m_nUsed = 0;
}

// Drops the paths whose first edge runs inside the indexed region.
void RemovePathsInside(CClosePathList& paths, const CClosePathIndex& inside)
{
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CClosePath& path = paths.GetNext(pos);
        CClosePathWalker walker(&path, 0, kWalkForward);
        CPathEdge first;
        if (walker.GetEdgeForward(first) && !inside.IsPointOutside(EdgeMidPoint(first)))
            paths.RemoveAt(here);
    }
}

// Drops the paths of both lists whose first edge runs inside the region; the region's index
// is built, in the index's kept room, only when a path is left to ask about.
void RemovePathsInsideRegion(CClosePathList& LA, CClosePathList& LB, CClosePath& region, CClosePathIndex& inside)
{
    if (LA.IsEmpty() && LB.IsEmpty())
        return;
    inside.Clear();
    inside.AddPath(region, 0);
    inside.Finish();
    RemovePathsInside(LA, inside);
    RemovePathsInside(LB, inside);
}

} // namespace

void SplitClosedPaths(const CArray<CPLPoint>& points, CClosePathList& out)
{
    out.RemoveAll();
    // A path is every point from the last move on (a closepath point does not end it), made
    // in its list entry at its full size.
    INT_PTR nFrom = 0;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        if (points[i].type == PL_MOVETO)
            nFrom = i;
        if (points[i].type != PL_CLOSEFIGURE)
            continue;
        CClosePath& path = out.GetAt(out.AddTail(CClosePath()));
        // A working copy: the union's paths are given back at its end.
        path.UseWorkMemory();
        path.SetSize(i + 1 - nFrom);
        for (INT_PTR k = nFrom; k <= i; ++k)
            path[k - nFrom] = points[k];
    }
}

int FindVerticesAt(CClosePathList& paths, const CFPoint& point, CArray<Reg_Pos>& out)
{
    out.RemoveAll();
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;) {
        CClosePath& path = paths.GetNext(pos);
        for (int i = 0; i < path.GetSize(); NextClosePathNode(&path, &i)) {
            if (IsSamePoint(path[i], point)) {
                Reg_Pos r;
                r.m_pPath = &path;
                r.m_nPoint = i;
                out.Add(r);
            }
        }
    }
    KeepNearestVertices(point, out);
    return !out.IsEmpty();
}

void KeepNearestVertices(const CFPoint& point, CArray<Reg_Pos>& nodes)
{
    if (nodes.GetSize() < 2)
        return;
    const auto distance = [&](const Reg_Pos& r) {
        const CFPoint p = (*r.m_pPath)[r.m_nPoint];
        return std::fabs(p.x - point.x) + std::fabs(p.y - point.y);
    };
    double nearest = distance(nodes[0]);
    for (INT_PTR i = 1; i < nodes.GetSize(); ++i)
        nearest = std::min(nearest, distance(nodes[i]));
    const double limit = 2.0 * nearest + kVertexTie;
    INT_PTR nKept = 0;
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i)
        if (distance(nodes[i]) <= limit)
            nodes[nKept++] = nodes[i];
    nodes.SetSize(nKept);
}

int IsPointOutsideList(CClosePathList& paths, const CFPoint& point)
{
    int nSum = 0;
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;)
        nSum += paths.GetNext(pos).GetRayCrossingSum(point);
    return nSum == 0;
}

void AppendClosePaths(CArray<CPLPoint>& points, const CClosePathList& paths)
{
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr;)
        points.Append(paths.GetNext(pos));
}

int AssembleUnionRegion(CClosePathList& LA, CClosePathList& LB, CClosePath& region)
{
    CClosePathListIndex indexA, indexB;
    return AssembleUnionRegion(LA, LB, region, indexA, indexB);
}

int AssembleUnionRegion(CClosePathList& LA, CClosePathList& LB, CClosePath& region, CClosePathListIndex& indexA,
                        CClosePathListIndex& indexB)
{
    if (LA.IsEmpty() || LB.IsEmpty())
        return 0;

    // The start: a point on the outer boundary, the leftmost of all. A node there starts the
    // walk; where several paths share it, the preferred edge leaving it decides. Where the
    // leftmost point lies inside a Bezier edge, the walk starts along that edge: the edge
    // crosses nothing (crossings are nodes), so it lies on the boundary as a whole, while the
    // leftmost node may lie inside the other figure.
    CClosePath* pStart = &LA.GetHead();
    int nStart = 0;
    int nDirection = kWalkForward;
    CFPoint best = LA.GetHead().IsEmpty() ? CFPoint() : CFPoint(LA.GetHead()[0]);
    BOOL bBestInside = FALSE;
    CClosePathList* pBestList = &LA;
    for (CClosePathList* pList : {&LA, &LB}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            CClosePath& path = pList->GetNext(pos);
            for (int i = 0; i < path.GetSize(); NextClosePathNode(&path, &i)) {
                const CFPoint p = path[i];
                if (p.x < best.x) {
                    pStart = &path;
                    nStart = i;
                    best = p;
                    bBestInside = FALSE;
                    pBestList = pList;
                } else if (!bBestInside && IsSamePoint(p, best)) {
                    int nOwn = 1, nBest = 1;
                    const CPathEdge own = PreferredEdgeAt(&path, i, nOwn);
                    const CPathEdge bestEdge = PreferredEdgeAt(pStart, nStart, nBest);
                    // The direction is the best node's own: one left from an earlier point
                    // would start the walk along an edge that may run inside.
                    nDirection = nBest;
                    if (IsPreferredEdge(own, bestEdge)) {
                        pStart = &path;
                        nStart = i;
                        nDirection = nOwn;
                        pBestList = pList;
                    }
                }
                CClosePathWalker walker(&path, i, kWalkForward);
                CPathEdge e;
                if (!walker.GetEdgeForward(e) || !IsUnionBezierKind(e.kind))
                    continue;
                const CBezierCtrlPts bezier(e.p0, e.p1, e.p2, e.p3);
                double t = 0.0;
                const CFPoint left = BezierLeftmostPoint(&bezier, t);
                if (0.0 < t && t < 1.0 && left.x < best.x) {
                    // Along the edge: the one before its start may run inside.
                    pStart = &path;
                    nStart = i;
                    nDirection = kWalkForward;
                    best = left;
                    bBestInside = TRUE;
                    pBestList = pList;
                }
            }
        }
    }
    if (pStart->IsEmpty())
        return -1;

    const CFPoint start = (*pStart)[nStart];
    // Room for every point of both lists at the first growth: the region runs along their
    // edges once at most, and growing a large array again and again copies it each time. A
    // block the region already has is kept (emptied through one element, since an array
    // emptied by size gives its block back).
    INT_PTR nRoom = 1;
    for (CClosePathList* pList : {&LA, &LB})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            nRoom += pList->GetNext(pos).GetSize();
    region.SetSize(1, nRoom);
    EmptyKeepingRoom(region);
    region.AppendEdge(CPathEdge::kMove, start, start, start, start);
    CClosePathWalker W(pStart, nStart, nDirection);
    CClosePath* pCurrent = pStart;
    pStart->m_nDirection = nDirection;
    // The lists do not change while the walk runs: their questions go to an index of each.
    indexA.Build(LA);
    indexB.Build(LB);
    const CClosePathListIndex* pCurrentList = pBestList == &LA ? &indexA : &indexB;
    const CClosePathListIndex* pOtherList = pBestList == &LA ? &indexB : &indexA;

    // Each step leaves a node along one edge in one direction; a walk that comes back to its
    // start does so before it has left every node both ways.
    const int nLimit = 2 * (CountVertices(LA) + CountVertices(LB)) + 2;
    int nVisits = 0;
    BOOL bClosed = FALSE;
    CArray<Reg_Pos> here;
    // The node the walk last went over from, and where: after a step shorter than the point
    // identity (a crossing beside a node of the other figure splits off such a sliver) the
    // walk still stands there, and going back over to that node would retrace its way.
    Reg_Pos left;
    CFPoint leftAt;
    for (int nStep = 0; nStep <= nLimit; ++nStep) {
        CFPoint current = start;
        W.GetPoint(&current);
        if (nVisits == 1 && IsSamePoint(current, start)) {
            bClosed = TRUE;
            break;
        }
        if (W.GetPoints() == pStart && W.GetIndex() == nStart && ++nVisits == 2) {
            bClosed = TRUE;
            break;
        }
        pCurrent->m_nUsed = 1;
        ASSERT(W.IsForward() == pCurrent->m_nDirection);
        CPathEdge e;
        if (!W.GetEdge(e))
            break;
        NormalizeEdgeKind(e.kind);
        region.AppendEdge(e.kind, e.p0, e.p1, e.p2, e.p3);
        CPathEdge inRev = e;
        ReverseEdge(inRev.kind, inRev.p0, inRev.p1, inRev.p2, inRev.p3);
        W.Step();
        CPathEdge cont;
        if (!W.GetEdge(cont))
            break;
        if (left.m_pPath != nullptr && !IsSamePoint(cont.p0, leftAt))
            left.m_pPath = nullptr;
        if (!pOtherList->FindVerticesAt(cont.p0, here))
            continue;

        Reg_Pos chosen;
        int nChosenDirection = kWalkForward;
        CPathEdge chosenEdge;
        for (INT_PTR k = 0; k < here.GetSize(); ++k) {
            const Reg_Pos& q = here[k];
            if (q.m_pPath == left.m_pPath && q.m_nPoint == left.m_nPoint)
                continue;
            CClosePathWalker qw(q.m_pPath, q.m_nPoint, kWalkForward);
            CPathEdge qF, qB;
            if (!qw.GetEdgeForward(qF) || !qw.GetEdgeBackward(qB))
                continue;
            // Both on one side of this path: the other path only touches here.
            if (EdgesOnSameSide(cont, inRev, qF, qB))
                continue;
            if (!EdgesCoincide(qF, inRev) && !EdgesCoincide(qF, cont) && pCurrentList->IsPointOutside(EdgeMidPoint(qF))) {
                if (chosen.m_pPath == nullptr || !EdgesOnSameSide(cont, chosenEdge, inRev, qF)) {
                    chosen = q;
                    nChosenDirection = kWalkForward;
                    chosenEdge = qF;
                }
            }
            if (EdgesCoincide(qB, inRev))
                continue;
            if (!EdgesCoincide(qB, cont) && pCurrentList->IsPointOutside(EdgeMidPoint(qB))) {
                if (chosen.m_pPath == nullptr || !EdgesOnSameSide(inRev, chosenEdge, cont, qF)) {
                    chosen = q;
                    nChosenDirection = kWalkBackward;
                    chosenEdge = qB;
                }
            }
        }
        if (chosen.m_pPath != nullptr) {
            std::swap(pCurrentList, pOtherList);
            left.m_pPath = pCurrent;
            left.m_nPoint = W.GetIndex();
            leftAt = cont.p0;
            W.Init(chosen.m_pPath, chosen.m_nPoint, nChosenDirection);
            pCurrent = chosen.m_pPath;
            if (pCurrent->m_nUsed == 0)
                pCurrent->m_nDirection = nChosenDirection;
        }
    }
    // The array grows by its own steps again.
    region.SetSize(region.GetSize(), 0);
    if (!bClosed) {
        region.RemoveAll();
        ClearUsedMarks(LA);
        ClearUsedMarks(LB);
        return -1;
    }
    region.Close();
    RemoveUsedPaths(LA);
    RemoveUsedPaths(LB);
    return 1;
}

BOOL UniteFigures(const CArray<CPLPoint>& A, const CArray<CPLPoint>& B, CArray<CPLPoint>& out)
{
    CUnionWorkspace room(CUnionWorkspace::kOneUnion);
    return UniteFigures(A, B, out, room);
}

BOOL UniteFigures(const CArray<CPLPoint>& A, const CArray<CPLPoint>& B, CArray<CPLPoint>& out, CUnionWorkspace& room)
{
    CArray<CPLPoint>& a = room.m_FigureA;
    CArray<CPLPoint>& b = room.m_FigureB;
    a.Copy(A);
    b.Copy(B);
    InsertMutualCrossings(a, b, room);
    out.RemoveAll();
    CClosePathList LA, LB;
    SplitClosedPaths(a, LA);
    SplitClosedPaths(b, LB);
    CClosePath& region = room.m_Region;
    if (LA.IsEmpty()) {
        AppendClosePaths(out, LB);
        return TRUE;
    }
    if (LB.IsEmpty()) {
        AppendClosePaths(out, LA);
        return TRUE;
    }
    int nResult = 0;
    // Each region removes at least the path it started on.
    while ((nResult = AssembleUnionRegion(LA, LB, region, room.m_IndexA, room.m_IndexB)) == 1) {
        out.Append(region);
        RemovePathsInsideRegion(LA, LB, region, room.m_Inside);
    }
    AppendClosePaths(out, LA);
    AppendClosePaths(out, LB);
    return nResult != -1;
}

BOOL UniteWith(CArray<CPLPoint>& points, const CArray<CPLPoint>& other)
{
    CArray<CPLPoint> copy, result;
    copy.Copy(other);
    const BOOL bDone = UniteFigures(points, copy, result);
    points.RemoveAll();
    points.Append(result);
    return bDone;
}

BOOL UniteWithList(CArray<CPLPoint>& points, const CClosePathList& paths)
{
    CArray<CPLPoint> figure, result;
    AppendClosePaths(figure, paths);
    const BOOL bDone = UniteFigures(points, figure, result);
    points.Copy(result);
    return bDone;
}
