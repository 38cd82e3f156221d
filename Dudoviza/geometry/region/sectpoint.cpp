#include "Dudoviza/geometry/region/sectpoint.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/region/segcrossings.h"
#include "Dudoviza/geometry/region/segmentindex.h"
#include "platform/core/debug.h"

#include <vector>

namespace {

// The reach of IsSamePoint in either axis.
constexpr double kSectPointIdentity = 0.002;

BOOL IsLineEdge(const CPathEdge& e)
{
    return e.kind == CPathEdge::kLine || e.kind == CPathEdge::kClosingLine;
}

CBezierCoefs CoefsOf(const CPathEdge& e)
{
    CBezierCoefs coefs;
    BezierToCoefs(e.p0, e.p1, e.p2, e.p3, &coefs);
    return coefs;
}

// The end of a whole segment.
CFPoint EdgeEnd(const CPathEdge& e)
{
    return IsLineEdge(e) ? e.p1 : e.p3;
}

// A crossing recorded on a segment that is not yet searched lies at p.
BOOL HasRawCrossingAt(const S_EnvSect& r, const CPathEdge& e, const CFPoint& p)
{
    if (IsLineEdge(e)) {
        for (INT_PTR i = 0; i < r.m_CrossPoints.GetSize(); ++i)
            if (IsSamePoint(r.m_CrossPoints[i], p))
                return TRUE;
        return FALSE;
    }
    if (r.m_CrossParams.IsEmpty())
        return FALSE;
    const CBezierCoefs coefs = CoefsOf(e);
    for (INT_PTR i = 0; i < r.m_CrossParams.GetSize(); ++i)
        if (IsSamePoint(BezierPoint(coefs, r.m_CrossParams[i]), p))
            return TRUE;
    return FALSE;
}

// The segments of every buffer whose reach boxes come within the point identity of p, in
// buffer and segment order.
void FindSegmentsNear(CClosePathBufArray& bufs, const CFPoint& p, std::vector<SSegmentRef>& out)
{
    const CFRect around(p.x - kSectPointIdentity, p.y - kSectPointIdentity, p.x + kSectPointIdentity, p.y + kSectPointIdentity);
    bufs.GetSegmentIndex().Find(around, out);
}

} // namespace

CSectPointIterator::CSectPointIterator(CClosePathBuf* pBuf, int nSeg, int nIndex, int bForward)
{
    Set(pBuf, nSeg, nIndex, bForward);
}

void CSectPointIterator::Set(CClosePathBuf* pBuf, int nSeg, int nIndex, int bForward)
{
    m_pBuf = pBuf;
    if (pBuf == nullptr)
        return;
    m_nSeg = nSeg;
    m_nIndex = nIndex;
    m_bForward = bForward;
}

int CSectPointIterator::CrossCount(int s) const
{
    if (m_pBuf == nullptr || s < 1 || s >= m_pBuf->m_Sects.GetSize()) {
        ASSERT(!"no such segment");
        return 0;
    }
    return static_cast<int>(m_pBuf->m_Sects[s].m_CrossPoints.GetSize());
}

void CSectPointIterator::Next()
{
    // A buffer without a segment has no position to go to.
    if (m_pBuf == nullptr || m_pBuf->m_Sects.GetSize() < 2)
        return;
    const int n = static_cast<int>(m_pBuf->m_Sects.GetSize());
    if (m_nIndex < CrossCount(m_nSeg) - 1) {
        ++m_nIndex;
        return;
    }
    m_nSeg = m_nSeg < n - 1 ? m_nSeg + 1 : 1;
    m_nIndex = kAtSegmentStart;
}

void CSectPointIterator::Prev()
{
    if (m_pBuf == nullptr || m_pBuf->m_Sects.GetSize() < 2)
        return;
    const int n = static_cast<int>(m_pBuf->m_Sects.GetSize());
    if (m_nIndex >= 0) {
        --m_nIndex;
        return;
    }
    m_nSeg = m_nSeg > 1 ? m_nSeg - 1 : n - 1;
    m_nIndex = CrossCount(m_nSeg) - 1;
}

void CSectPointIterator::Step()
{
    if (m_bForward)
        Next();
    else
        Prev();
}

CFPoint CSectPointIterator::GetPoint() const
{
    if (m_pBuf == nullptr || m_pBuf->m_Sects.GetSize() <= 2)
        return CFPoint();
    CPathEdge e;
    if (!m_pBuf->GetSegEdge(m_nSeg, e)) {
        ASSERT(!"a position on no segment");
        return CFPoint();
    }
    if (m_nIndex < 0)
        return e.p0;
    const S_EnvSect& r = m_pBuf->m_Sects[m_nSeg];
    if (IsLineEdge(e)) {
        if (m_nIndex < r.m_CrossPoints.GetSize())
            return r.m_CrossPoints[m_nIndex];
    } else if (m_nIndex < r.m_CrossParams.GetSize()) {
        return BezierPoint(CoefsOf(e), r.m_CrossParams[m_nIndex]);
    }
    ASSERT(!"a crossing index out of range");
    return CFPoint();
}

int CSectPointIterator::GetEdgeForward(CPathEdge& out) const
{
    if (m_pBuf == nullptr || m_pBuf->m_Sects.GetSize() < 3)
        return 0;
    CPathEdge e;
    if (!m_pBuf->GetSegEdge(m_nSeg, e))
        return 0;
    const S_EnvSect& r = m_pBuf->m_Sects[m_nSeg];
    // The positions of the segment are its crossing points; a Bezier not yet searched has
    // none, whatever parameters other segments have left in its list.
    const int c = static_cast<int>(r.m_CrossPoints.GetSize());
    if (m_nIndex < kAtSegmentStart || m_nIndex >= c) {
        ASSERT(!"a crossing index out of range");
        return 0;
    }
    const BOOL bToEnd = m_nIndex + 1 >= c;
    if (IsLineEdge(e)) {
        const CFPoint start = m_nIndex < 0 ? e.p0 : r.m_CrossPoints[m_nIndex];
        const CFPoint end = bToEnd ? e.p1 : r.m_CrossPoints[m_nIndex + 1];
        out.SetEdge(e.kind == CPathEdge::kClosingLine && bToEnd ? CPathEdge::kClosingLine : CPathEdge::kLine, start, end,
                    CFPoint(), CFPoint());
        return 1;
    }
    if (r.m_CrossParams.GetSize() < c) {
        ASSERT(!"crossing points without parameters");
        return 0;
    }
    const double t0 = m_nIndex < 0 ? 0.0 : r.m_CrossParams[m_nIndex];
    const double t1 = bToEnd ? 1.0 : r.m_CrossParams[m_nIndex + 1];
    CFPoint q0, q1, q2, q3;
    BezierSplit(e.p0, e.p1, e.p2, e.p3, t0, t1, q0, q1, q2, q3);
    // A piece that reaches a node ends on the node itself, not on a computed point.
    if (m_nIndex < 0)
        q0 = e.p0;
    if (bToEnd)
        q3 = e.p3;
    out.SetEdge(e.kind == CPathEdge::kClosingBezier && bToEnd ? CPathEdge::kClosingBezier : CPathEdge::kBezier, q0, q1, q2, q3);
    return 1;
}

int CSectPointIterator::GetEdgeBackward(CPathEdge& out)
{
    const int nSeg = m_nSeg, nIndex = m_nIndex;
    Prev();
    CPathEdge e;
    const int bEdge = GetEdgeForward(e);
    m_nSeg = nSeg;
    m_nIndex = nIndex;
    if (!bEdge)
        return 0;
    ReverseEdge(e.kind, e.p0, e.p1, e.p2, e.p3);
    out = e;
    return 1;
}

int CSectPointIterator::GetEdge(CPathEdge& out)
{
    return m_bForward ? GetEdgeForward(out) : GetEdgeBackward(out);
}

void FindSectPoints(CClosePathBufArray& bufs, const CFPoint& p, CArray<SectPoint_Pos>& out)
{
    // Every position lies on its segment, within the segment's reach box: only the segments
    // whose boxes come within the point identity of p can hold one. They come in buffer and
    // segment order, and each gives its start and then its crossings: the order of a walk of
    // every buffer from its first segment.
    std::vector<SSegmentRef> near;
    FindSegmentsNear(bufs, p, near);
    for (const SSegmentRef& ref : near) {
        CClosePathBuf& buf = bufs[ref.nPath];
        // A buffer of fewer than two segments holds no piece and no position.
        if (buf.m_Sects.GetSize() < 3 || ref.nSeg < 1)
            continue;
        const int nCrossings = static_cast<int>(buf.m_Sects[ref.nSeg].m_CrossPoints.GetSize());
        for (int nIndex = kAtSegmentStart; nIndex < nCrossings; ++nIndex) {
            const CSectPointIterator it(&buf, ref.nSeg, nIndex, kWalkForward);
            if (IsSamePoint(it.GetPoint(), p))
                out.Add(SectPoint_Pos(ref.nPath, ref.nSeg, nIndex));
        }
    }
}

void RelocateSectPoint(CClosePathBufArray& bufs, SectPoint_Pos& pos)
{
    if (pos.m_nPath < 0 || pos.m_nPath >= bufs.GetSize()) {
        ASSERT(!"no such buffer");
        return;
    }
    if (pos.m_nIndex == kAtSegmentStart) {
        ComputeSegCrossings(pos.m_nPath, pos.m_nSeg, bufs);
        return;
    }
    CClosePathBuf& buf = bufs[pos.m_nPath];
    CPathEdge e;
    if (!buf.GetSegEdge(pos.m_nSeg, e)) {
        ASSERT(!"a position on no segment");
        return;
    }
    const BOOL bLine = IsLineEdge(e);
    const S_EnvSect& r = buf.m_Sects[pos.m_nSeg];
    const INT_PTR nBefore = bLine ? r.m_CrossPoints.GetSize() : r.m_CrossParams.GetSize();
    if (pos.m_nIndex < 0 || pos.m_nIndex >= nBefore) {
        ASSERT(!"a crossing index out of range");
        return;
    }
    const CFPoint point = bLine ? r.m_CrossPoints[pos.m_nIndex] : CFPoint();
    const double t = bLine ? 0.0 : r.m_CrossParams[pos.m_nIndex];
    ComputeSegCrossings(pos.m_nPath, pos.m_nSeg, bufs);
    int nFound = -1;
    if (bLine) {
        for (int i = 0; i < r.m_CrossPoints.GetSize(); ++i)
            if (IsSamePoint(r.m_CrossPoints[i], point))
                nFound = i;
    } else {
        for (int i = 0; i < r.m_CrossParams.GetSize(); ++i)
            if (r.m_CrossParams[i] == t)
                nFound = i;
    }
    if (nFound >= 0) {
        pos.m_nIndex = nFound;
        return;
    }
    ASSERT(!"a crossing lost in ordering");
    // The ordering may have dropped the crossing; the index must still name one.
    const int c = static_cast<int>(r.m_CrossPoints.GetSize());
    if (pos.m_nIndex >= c)
        pos.m_nIndex = c - 1;
}

void ReadySectPointsAt(CClosePathBufArray& bufs, const CFPoint& p)
{
    // Only segments whose reach boxes come near p can start, end or cross there; searches
    // add crossings but no segments, so the candidates hold for every round.
    std::vector<SSegmentRef> near;
    FindSegmentsNear(bufs, p, near);
    // A search records crossings on segments already looked at in the same round, so rounds
    // go on until one searches nothing; each other round marks one more segment done.
    for (size_t nRound = 0; nRound <= near.size(); ++nRound) {
        BOOL bSearched = FALSE;
        for (const SSegmentRef& ref : near) {
            CClosePathBuf& buf = bufs[ref.nPath];
            if (buf.m_Sects.GetSize() < 3 || ref.nSeg < 1)
                continue;
            const S_EnvSect& r = buf.m_Sects[ref.nSeg];
            CPathEdge e;
            if (r.m_bCrossDone || !buf.GetSegEdge(ref.nSeg, e))
                continue;
            if (IsSamePoint(e.p0, p) || IsSamePoint(EdgeEnd(e), p) || HasRawCrossingAt(r, e, p)) {
                ComputeSegCrossings(ref.nPath, ref.nSeg, bufs);
                bSearched = TRUE;
            }
        }
        if (!bSearched)
            break;
    }
}
