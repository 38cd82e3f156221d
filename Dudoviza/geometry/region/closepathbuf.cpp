#include "Dudoviza/geometry/region/closepathbuf.h"

#include "Dudoviza/geometry/closepathwalker.h"
#include "Dudoviza/geometry/crossings.h"
#include "platform/core/debug.h"

#include <utility>

CClosePathBuf::CClosePathBuf(const CClosePathBuf& other) : m_nTag(other.m_nTag)
{
    m_Sects.Copy(other.m_Sects);
}

CClosePathBuf::CClosePathBuf(CClosePathBuf&& other) : m_nTag(other.m_nTag)
{
    *this = std::move(other);
}

CClosePathBuf& CClosePathBuf::operator=(const CClosePathBuf& other)
{
    if (this == &other)
        return *this;
    m_nTag = other.m_nTag;
    // A record assigned to appends the other's crossings to its own: the records are made
    // anew so that the copy holds the other's crossings only.
    m_Sects.RemoveAll();
    m_Sects.Copy(other.m_Sects);
    return *this;
}

CClosePathBuf& CClosePathBuf::operator=(CClosePathBuf&& other)
{
    if (this == &other)
        return *this;
    m_nTag = other.m_nTag;
    const INT_PTR n = other.m_Sects.GetSize();
    m_Sects.RemoveAll();
    m_Sects.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i)
        m_Sects[i] = std::move(other.m_Sects[i]);
    other.m_Sects.RemoveAll();
    return *this;
}

int CClosePathBuf::PrevSegIndex(int s) const
{
    return s < 2 ? static_cast<int>(m_Sects.GetSize()) - 1 : s - 1;
}

int CClosePathBuf::NextSegIndex(int s) const
{
    return s < m_Sects.GetSize() - 1 ? s + 1 : 1;
}

int CClosePathBuf::GetSegStart(int s, CFPoint& out) const
{
    if (m_Sects.IsEmpty() || s < 0 || s >= m_Sects.GetSize())
        return 0;
    if (s == 0) {
        out = m_Sects[0].m_ptMoveTo;
        return 1;
    }
    const S_EnvSect& before = m_Sects[s - 1];
    switch (before.m_nKind) {
    case S_EnvSect::kStart:
        out = before.m_ptMoveTo;
        break;
    case S_EnvSect::kLine:
        out = before.m_ptLineEnd;
        break;
    case S_EnvSect::kBezier:
        out = before.m_ptCurveEnd;
        break;
    default:
        // Nothing follows a closing segment in a well-formed buffer.
        ASSERT(!"a segment after a closing or unknown record");
        break;
    }
    return 1;
}

int CClosePathBuf::GetSegEdge(int s, CPathEdge& out) const
{
    if (s < 1 || s >= m_Sects.GetSize())
        return 0;
    CFPoint start;
    GetSegStart(s, start);
    const S_EnvSect& r = m_Sects[s];
    const CFPoint& pathStart = r.m_ptMoveTo;
    switch (r.m_nKind) {
    case S_EnvSect::kLine:
        out.SetEdge(CPathEdge::kLine, start, r.m_ptLineEnd, CFPoint(), CFPoint());
        return 1;
    case S_EnvSect::kClosingLine:
        out.SetEdge(CPathEdge::kClosingLine, start, pathStart, CFPoint(), CFPoint());
        return 1;
    case S_EnvSect::kBezier:
        out.SetEdge(CPathEdge::kBezier, start, r.m_ptCtrl1, r.m_ptCtrl2, r.m_ptCurveEnd);
        return 1;
    case S_EnvSect::kClosingBezier:
        out.SetEdge(CPathEdge::kClosingBezier, start, r.m_ptCloseCtrl1, r.m_ptCloseCtrl2, pathStart);
        return 1;
    default:
        return 0;
    }
}

int CClosePathBuf::IsPointOutside(const CFPoint& point) const
{
    ASSERT(m_Sects.GetSize() > 2);
    int nSum = 0;
    for (int s = 1; s < m_Sects.GetSize(); ++s) {
        CPathEdge e;
        if (!GetSegEdge(s, e))
            continue;
        if (e.kind == CPathEdge::kLine || e.kind == CPathEdge::kClosingLine) {
            nSum += SegmentRayCrossings(point.x, point.y, e.p0.x, e.p0.y, e.p1.x, e.p1.y);
        } else {
            const CBezierCtrlPts bezier(e.p0, e.p1, e.p2, e.p3);
            nSum += BezierRayCrossings(point, &bezier);
        }
    }
    // Each crossing counts 2, so the sum is twice the winding number.
    return nSum == 0;
}

void BuildClosePathBuf(CClosePath& path, CClosePathBuf& out)
{
    out.Clear();
    if (path.GetSize() < 2)
        return;
    CClosePathWalker walker(&path, 0, kWalkForward);
    int nKind = CPathEdge::kEnd;
    CFPoint start, p1, p2, p3;
    walker.GetEdge(&nKind, &start, &p1, &p2, &p3);
    if (nKind == CPathEdge::kEnd)
        return;
    // One working record, as the figure's records are made: every element carries the start
    // point, and only the fields of its own kind are read.
    S_EnvSect record;
    record.m_nKind = S_EnvSect::kStart;
    record.m_ptMoveTo = start;
    out.m_Sects.Add(record);
    // Every edge comes once; the count only bounds the walk on a path that is no closed path.
    for (INT_PTR nGuard = 0; nGuard < path.GetSize() && walker.NextEdge(&nKind, &start, &p1, &p2, &p3); ++nGuard) {
        if (!SetSectFromEdge(record, nKind, p1, p2, p3)) {
            ASSERT(!"an edge of an unknown kind");
            continue;
        }
        out.m_Sects.Add(record);
    }
    // Walks wrap from the last segment to the first, so a path whose edges do not come back
    // to its start (a damaged one) would hand out pieces that do not join: it holds none.
    const int nLast = out.m_Sects[out.m_Sects.GetSize() - 1].m_nKind;
    if (nLast != S_EnvSect::kClosingLine && nLast != S_EnvSect::kClosingBezier) {
        ASSERT(!"a path that does not close");
        out.Clear();
    }
}

const CSegmentIndex& CClosePathBufArray::GetSegmentIndex()
{
    if (!m_SegmentIndex.Fits(*this))
        m_SegmentIndex.Build(*this);
    return m_SegmentIndex;
}

void BuildClosePathBufs(CClosePathList& paths, CClosePathBufArray& out)
{
    out.RemoveAll();
    out.SetSize(paths.GetCount());
    int i = 0;
    for (POSITION pos = paths.GetHeadPosition(); pos != nullptr; ++i)
        BuildClosePathBuf(paths.GetNext(pos), out[i]);
}

void GetSegEnds(const CClosePathBufArray& bufs, int nPath, int nSeg, CFPoint& start, CFPoint& end)
{
    if (nPath < 0 || nPath >= bufs.GetSize())
        return;
    const CClosePathBuf& buf = bufs[nPath];
    if (!buf.GetSegStart(nSeg, start))
        return;
    CPathEdge e;
    if (nSeg == 0) {
        ASSERT(!"the ends of a start record");
        end = start;
    } else if (buf.GetSegEdge(nSeg, e)) {
        end = e.kind == CPathEdge::kLine || e.kind == CPathEdge::kClosingLine ? e.p1 : e.p3;
    }
}
