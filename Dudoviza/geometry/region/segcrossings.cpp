/*
 * Finds where one segment crosses the others and leaves its crossings in order along it. A search
 * writes each crossing to both segments at once, as a point on a line and as a parameter on a
 * Bezier, then orders only its own segment and marks it done. The other segment keeps its raw
 * entries until its own search, which skips the finished one: if segment 1 is searched before
 * segment 3, their crossings are computed once, and the search of 3 only orders them.
 */
#include "Dudoviza/geometry/region/segcrossings.h"

#include "Dudoviza/geometry/beziercross.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/lines.h"
#include "platform/core/debug.h"

#include <vector>

namespace {

// Room for the crossings of one Bezier pair; the search reports at most 9.
constexpr int kSegmentCrossRoom = 20;

BOOL IsCrossLineEdge(const CPathEdge& e)
{
    return e.kind == CPathEdge::kLine || e.kind == CPathEdge::kClosingLine;
}

} // namespace

void CrossBezierBezier(const CBezierCtrlPts& S, CArray<double>& sParams, const CBezierCtrlPts& T, CArray<double>& tParams)
{
    int n = 0;
    S_CrossParam cross[kSegmentCrossRoom];
    IntersectBezierPair(&S, &T, &n, cross);
    // Each crossing adds one parameter to either list, behind what earlier pairs left there, so
    // both lists stay unordered until their segments are finished.
    for (int i = 0; i < n; ++i) {
        sParams.Add(cross[i].tA);
        tParams.Add(cross[i].tB);
    }
}

void FinishSegCrossings(S_EnvSect& sect, const CFPoint& pathStart, const CFPoint& segStart)
{
    switch (sect.m_nKind) {
    case S_EnvSect::kLine:
        SortSectParams(segStart, sect.m_ptLineEnd, &sect.m_CrossPoints, TRUE);
        break;
    case S_EnvSect::kClosingLine:
        SortSectParams(segStart, pathStart, &sect.m_CrossPoints, TRUE);
        break;
    case S_EnvSect::kBezier:
    case S_EnvSect::kClosingBezier: {
        CleanSectParams(&sect.m_CrossParams, TRUE);
        const BOOL bClosing = sect.m_nKind == S_EnvSect::kClosingBezier;
        CBezierCoefs coefs;
        BezierToCoefs(segStart, bClosing ? sect.m_ptCloseCtrl1 : sect.m_ptCtrl1, bClosing ? sect.m_ptCloseCtrl2 : sect.m_ptCtrl2,
                      bClosing ? pathStart : sect.m_ptCurveEnd, &coefs);
        // The points are rebuilt only after the parameters are cleaned, so that point i belongs to
        // parameter i and both lists have the same length. The walker takes its positions from the
        // points and cuts its pieces at the parameters.
        sect.m_CrossPoints.RemoveAll();
        for (INT_PTR i = 0; i < sect.m_CrossParams.GetSize(); ++i)
            sect.m_CrossPoints.Add(BezierPoint(coefs, sect.m_CrossParams[i]));
        break;
    }
    default:
        break;
    }
}

void ComputeSegCrossings(int nPath, int nSeg, CClosePathBufArray& bufs)
{
    if (nPath < 0 || nPath >= bufs.GetSize() || nSeg < 0 || nSeg >= bufs[nPath].m_Sects.GetSize()) {
        ASSERT(!"no such segment");
        return;
    }
    CClosePathBuf& P = bufs[nPath];
    S_EnvSect& S = P.m_Sects[nSeg];
    // A finished segment's lists are not touched again, neither here nor by the searches of other
    // segments, so crossing indices taken from it stay valid.
    if (S.m_bCrossDone == 1)
        return;
    CFPoint pathStart, segStart;
    VERIFY(P.GetSegStart(0, pathStart));
    VERIFY(P.GetSegStart(nSeg, segStart));
    CPathEdge s;
    if (S.m_nKind == S_EnvSect::kStart) {
        ASSERT(!"crossings of a start record");
    } else if (!P.GetSegEdge(nSeg, s)) {
        ASSERT(!"a record of an unknown kind");
    } else {
        const BOOL bLine = IsCrossLineEdge(s);
        CBezierCoefs sCoefs;
        const CBezierCtrlPts sBezier(s.p0, s.p1, s.p2, s.p3);
        if (!bLine)
            BezierToCoefs(s.p0, s.p1, s.p2, s.p3, &sCoefs);
        // Only segments whose reach boxes meet this one's can cross it; they come in the
        // order of a scan of every buffer, so the lists collect crossings as ever.
        const CSegmentIndex& index = bufs.GetSegmentIndex();
        std::vector<SSegmentRef> near;
        index.Find(index.ReachOf(nPath, nSeg), near);
        for (const SSegmentRef& ref : near) {
            const int q = ref.nPath, t = ref.nSeg;
            CClosePathBuf& Q = bufs[q];
            S_EnvSect& T = Q.m_Sects[t];
            // A segment searched before has recorded its crossings with this one.
            if ((q == nPath && t == nSeg) || T.m_nKind == S_EnvSect::kStart || T.m_bCrossDone)
                continue;
            CPathEdge e;
            if (!Q.GetSegEdge(t, e)) {
                ASSERT(!"a record of an unknown kind");
                continue;
            }
            if (bLine && IsCrossLineEdge(e)) {
                CrossLineLine(s.p0, s.p1, S, e.p0, e.p1, T);
            } else if (bLine) {
                CBezierCoefs tCoefs;
                BezierToCoefs(e.p0, e.p1, e.p2, e.p3, &tCoefs);
                CrossLineBezier(s.p0, s.p1, tCoefs, S.m_CrossPoints, T.m_CrossParams);
            } else if (IsCrossLineEdge(e)) {
                // The line goes first here too: its list receives points and the Bezier's receives
                // parameters, whichever of the two is being searched.
                CrossLineBezier(e.p0, e.p1, sCoefs, T.m_CrossPoints, S.m_CrossParams);
            } else {
                CrossBezierBezier(sBezier, S.m_CrossParams, CBezierCtrlPts(e.p0, e.p1, e.p2, e.p3), T.m_CrossParams);
            }
        }
    }
    // This runs even when the loop added nothing, because searches of other segments may already
    // have left raw crossings here that still need ordering.
    FinishSegCrossings(S, pathStart, segStart);
    S.m_bCrossDone = 1;
}
