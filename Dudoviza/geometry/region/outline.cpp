#include "Dudoviza/geometry/region/outline.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/edgeappend.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/region/sectpoint.h"
#include "Dudoviza/geometry/region/segcrossings.h"
#include "platform/core/debug.h"

#include <array>
#include <set>

namespace {

BOOL IsBezierEdge(const CPathEdge& e)
{
    return e.kind == CPathEdge::kBezier || e.kind == CPathEdge::kClosingBezier;
}

// A buffer the walk can use: a start record and at least two segments.
BOOL HasPieces(const CClosePathBuf& buf)
{
    return buf.m_Sects.GetSize() >= 3 && buf.m_Sects[0].m_nKind == S_EnvSect::kStart;
}

// The two edges that leave the point at parameter t of a segment: along it and back.
void EdgesLeaving(CClosePathBufArray& bufs, int nPath, int nSeg, double t, CPathEdge& forward, CPathEdge& backward)
{
    CSectPointIterator it(&bufs[nPath], nSeg, kAtSegmentStart, kWalkForward);
    it.GetEdgeForward(forward);
    it.GetEdgeBackward(backward);
    if (t <= 1e-6)
        return;
    ASSERT(IsBezierEdge(forward));
    if (!IsBezierEdge(forward))
        return;
    const CPathEdge whole = forward;
    CFPoint q0, q1, q2, q3;
    BezierSplit(whole.p0, whole.p1, whole.p2, whole.p3, 0.0, t, q0, q1, q2, q3);
    backward.SetEdge(CPathEdge::kBezier, q3, q2, q1, q0);
    BezierSplit(whole.p0, whole.p1, whole.p2, whole.p3, t, 1.0, q0, q1, q2, q3);
    forward.SetEdge(whole.kind, q0, q1, q2, whole.p3);
}

// Before the piece at d is taken in the walk's direction, the segments it runs over are
// searched: backwards from a start vertex the piece lies on the segment before.
void PrepareSectPoint(CClosePathBufArray& bufs, SectPoint_Pos& d, int bForward)
{
    if (!bForward && d.m_nIndex == kAtSegmentStart)
        ComputeSegCrossings(d.m_nPath, bufs[d.m_nPath].PrevSegIndex(d.m_nSeg), bufs);
    else
        RelocateSectPoint(bufs, d);
}

} // namespace

BOOL IsPreferredEdge(const CPathEdge& A, const CPathEdge& B)
{
    const int c = CompareEdges(A, B);
    return c == kEdgeAFirst || (c == kEdgesOpposite && B.p1.y <= B.p0.y);
}

BOOL FindOutlineStart(CClosePathBufArray& bufs, OutlineStart_Pos& start, int& nDirection, double& t)
{
    int nFirst = 0;
    while (nFirst < bufs.GetSize() && !HasPieces(bufs[nFirst]))
        ++nFirst;
    if (nFirst == bufs.GetSize())
        return FALSE;
    nDirection = kWalkForward;
    start.m_nPath = nFirst;
    start.m_nSeg = 1;
    t = 0.0;
    CFPoint best;
    bufs[nFirst].GetSegStart(0, best);

    for (int p = nFirst; p < bufs.GetSize(); ++p) {
        CClosePathBuf& buf = bufs[p];
        if (!HasPieces(buf)) {
            ASSERT(buf.m_Sects.GetSize() < 3);
            continue;
        }
        for (int s = 1; s < buf.m_Sects.GetSize(); ++s) {
            CPathEdge e;
            if (!buf.GetSegEdge(s, e)) {
                ASSERT(!"a segment of no kind");
                continue;
            }
            CFPoint c = e.p0;
            double tc = 0.0;
            if (IsBezierEdge(e)) {
                const CBezierCtrlPts bezier(e.p0, e.p1, e.p2, e.p3);
                c = BezierLeftmostPoint(&bezier, tc);
            }
            // The next segment's start stands for a segment's end.
            if (tc == 1.0)
                continue;
            const BOOL bLeftOf = c.x < best.x || (c.x == best.x && c.y < best.y);
            // The initial best is the first segment's start; its inner points may still lie
            // further left.
            if (p == nFirst && s == 1) {
                if (tc > 0.0 && bLeftOf) {
                    best = c;
                    t = tc;
                }
                continue;
            }
            if (bLeftOf) {
                best = c;
                start.m_nPath = p;
                start.m_nSeg = s;
                t = tc;
                continue;
            }
            if (!IsSamePoint(c, best))
                continue;
            // Several paths through the point: the preferred edge leaving it runs outside.
            CPathEdge cForward, cBackward, bForward, bBackward;
            EdgesLeaving(bufs, p, s, tc, cForward, cBackward);
            EdgesLeaving(bufs, start.m_nPath, start.m_nSeg, t, bForward, bBackward);
            int nCandDirection = 1;
            const CPathEdge* pCand = &cForward;
            if (IsPreferredEdge(cBackward, cForward)) {
                pCand = &cBackward;
                nCandDirection = 0;
            }
            // The direction is the best's own: one left from an earlier point would start
            // the walk along an edge that may run inside.
            const CPathEdge* pBest = &bForward;
            nDirection = kWalkForward;
            if (IsPreferredEdge(bBackward, bForward)) {
                pBest = &bBackward;
                nDirection = kWalkBackward;
            }
            if (IsPreferredEdge(*pCand, *pBest)) {
                start.m_nPath = p;
                start.m_nSeg = s;
                t = tc;
                nDirection = nCandDirection;
            }
        }
    }
    return TRUE;
}

BOOL TraceOutline(CClosePathBufArray& bufs, CArray<CPLPoint>& out)
{
    OutlineStart_Pos start;
    int bForward = kWalkForward;
    double t = 0.0;
    if (!FindOutlineStart(bufs, start, bForward, t))
        return FALSE;
    const int nPath = start.m_nPath;
    CClosePathBuf& startBuf = bufs[nPath];
    int nSeg = start.m_nSeg == 0 ? 1 : start.m_nSeg;
    int nIndex = kAtSegmentStart;
    if (!bForward && t < 1e-6) {
        // Backwards from the segment's start vertex, into the segment before.
        ComputeSegCrossings(nPath, startBuf.PrevSegIndex(nSeg), bufs);
    } else {
        ComputeSegCrossings(nPath, nSeg, bufs);
        const S_EnvSect& r = startBuf.m_Sects[nSeg];
        const int c = static_cast<int>(r.m_CrossPoints.GetSize());
        if (t > 0.999999) {
            if (bForward) {
                nIndex = c - 1;
            } else {
                nSeg = startBuf.NextSegIndex(nSeg);
                nIndex = kAtSegmentStart;
            }
        } else if (t >= 1e-6) {
            // Inside a Bezier: the walk starts on the piece that holds the point.
            ASSERT(r.m_nKind == S_EnvSect::kBezier || r.m_nKind == S_EnvSect::kClosingBezier);
            const int nParams = static_cast<int>(r.m_CrossParams.GetSize()) < c ? static_cast<int>(r.m_CrossParams.GetSize()) : c;
            int i = 0;
            while (i < nParams && !(r.m_CrossParams[i] > t))
                ++i;
            if (i < nParams) {
                nIndex = bForward ? i - 1 : i;
            } else if (bForward) {
                nIndex = c - 1;
            } else {
                nSeg = startBuf.NextSegIndex(nSeg);
                nIndex = kAtSegmentStart;
            }
        }
    }
    SectPoint_Pos d(nPath, nSeg, nIndex);
    CSectPointIterator it(&startBuf, nSeg, nIndex, bForward);
    CPathEdge first;
    if (!it.GetEdge(first))
        return FALSE;
    const CFPoint S = first.p0;

    const INT_PTR nOldSize = out.GetSize();
    int nAtStart = 0;
    // Every piece of a closed outline is left once in one direction; leaving one a second time
    // means the walk goes round without coming back to its start.
    std::set<std::array<int, 4>> left;
    BOOL bClosed = FALSE;
    for (;;) {
        PrepareSectPoint(bufs, d, bForward);
        CClosePathBuf& current = bufs[d.m_nPath];
        it.Set(&current, d.m_nSeg, d.m_nIndex, bForward);
        CPathEdge f;
        if (!it.GetEdge(f))
            break;
        if (IsSamePoint(f.p0, S) && ++nAtStart == 2) {
            bClosed = TRUE;
            break;
        }
        if (!left.insert({d.m_nPath, d.m_nSeg, d.m_nIndex, bForward}).second)
            break;
        AppendEdge(&out, &f);
        // Leaves the reached point back along f.
        CPathEdge inRev = f;
        ReverseEdge(inRev.kind, inRev.p0, inRev.p1, inRev.p2, inRev.p3);

        it.Step();
        SectPoint_Pos o(d.m_nPath, it.GetSeg(), it.GetIndex());
        // The continuation must be the true piece up to the next crossing.
        PrepareSectPoint(bufs, o, bForward);
        it.Set(&current, o.m_nSeg, o.m_nIndex, bForward);
        CPathEdge cont;
        if (!it.GetEdge(cont))
            break;
        d = o;

        // Every piece that leaves the point on another path, or elsewhere on this one.
        ReadySectPointsAt(bufs, cont.p0);
        CArray<SectPoint_Pos> here;
        FindSectPoints(bufs, cont.p0, here);
        BOOL bChosen = FALSE;
        SectPoint_Pos chosen;
        int nChosenDirection = kWalkForward;
        CPathEdge chosenEdge;
        for (INT_PTR k = 0; k < here.GetSize(); ++k) {
            const SectPoint_Pos& q = here[k];
            if (q == o)
                continue;
            CSectPointIterator qi(&bufs[q.m_nPath], q.m_nSeg, q.m_nIndex, 1);
            CPathEdge qF, qB;
            if (!qi.GetEdgeForward(qF) || !qi.GetEdgeBackward(qB))
                continue;
            // Both on one side of this path: the other path only touches here.
            if (EdgesOnSameSide(cont, inRev, qF, qB))
                continue;
            if (!EdgesCoincide(qF, inRev) && !EdgesCoincide(qF, cont) && current.IsPointOutside(EdgeMidPoint(qF))) {
                if (!bChosen || !EdgesOnSameSide(cont, chosenEdge, inRev, qF)) {
                    bChosen = TRUE;
                    chosen = q;
                    nChosenDirection = kWalkForward;
                    chosenEdge = qF;
                }
            }
            if (EdgesCoincide(qB, inRev))
                continue;
            if (!EdgesCoincide(qB, cont) && current.IsPointOutside(EdgeMidPoint(qB))) {
                if (!bChosen || !EdgesOnSameSide(inRev, chosenEdge, cont, qF)) {
                    bChosen = TRUE;
                    chosen = q;
                    nChosenDirection = kWalkBackward;
                    chosenEdge = qB;
                }
            }
        }
        if (bChosen) {
            d = chosen;
            bForward = nChosenDirection;
        }
    }
    if (!bClosed) {
        out.SetSize(nOldSize);
        return FALSE;
    }
    ClosePointArray(&out);
    return TRUE;
}

BOOL BuildOutline(CClosePathList& paths, CArray<CPLPoint>& out)
{
    CClosePathBufArray bufs;
    BuildClosePathBufs(paths, bufs);
    return TraceOutline(bufs, out);
}
