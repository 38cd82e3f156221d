/*
 * Keeps two numberings of the buffers' records: a flat one over all records, which answers for one
 * record's box, and a denser one over real segments only, which the tree searches. Build fills
 * both in one pass and has to run before ReachOf or Find. Those two read the boxes stored then,
 * not the buffers, and Fits tells from the record counts whether they still match.
 */
#include "Dudoviza/geometry/region/segmentindex.h"

#include "Dudoviza/geometry/region/closepathbuf.h"
#include "Dudoviza/geometry/sectsegments.h"
#include "Dudoviza/geometry/segments.h"

#include <cmath>

namespace {

// A record that is no segment (a start record, an unknown kind) is filed under a box that no
// query meets.
CFRect SegmentReach(const CClosePathBuf& buf, int nSeg, bool& bSegment)
{
    CPathEdge e;
    bSegment = buf.m_Sects[nSeg].m_nKind != S_EnvSect::kStart && buf.GetSegEdge(nSeg, e);
    if (!bSegment)
        return CFRect();
    if (e.kind == CPathEdge::kLine || e.kind == CPathEdge::kClosingLine)
        return MakeLineSegment(e.p0, e.p1).Reach();
    return MakeBezierSegment(CBezierCtrlPts(e.p0, e.p1, e.p2, e.p3)).Reach();
}

} // namespace

bool CSegmentIndex::Fits(const CClosePathBufArray& bufs) const
{
    if (static_cast<INT_PTR>(m_Counts.size()) != bufs.GetSize())
        return false;
    // Only counts are compared: points moved in a buffer of unchanged length still give true, so
    // such a change needs its own Build.
    for (INT_PTR i = 0; i < bufs.GetSize(); ++i)
        if (m_Counts[static_cast<size_t>(i)] != bufs[i].m_Sects.GetSize())
            return false;
    return true;
}

void CSegmentIndex::Build(const CClosePathBufArray& bufs)
{
    m_Counts.clear();
    m_First.clear();
    m_Reach.clear();
    m_Refs.clear();
    std::vector<CFRect> boxes;
    std::vector<SSegmentRef> refs;
    for (int p = 0; p < bufs.GetSize(); ++p) {
        const CClosePathBuf& buf = bufs[p];
        m_Counts.push_back(static_cast<int>(buf.m_Sects.GetSize()));
        m_First.push_back(static_cast<int>(m_Reach.size()));
        for (int s = 0; s < buf.m_Sects.GetSize(); ++s) {
            bool bSegment = false;
            const CFRect reach = SegmentReach(buf, s, bSegment);
            m_Reach.push_back(reach);
            if (bSegment) {
                boxes.push_back(reach);
                refs.push_back(SSegmentRef{p, s});
            }
        }
    }
    m_Refs = refs;
    m_Tree.Build(boxes);
}

CFRect CSegmentIndex::ReachOf(int nPath, int nSeg) const
{
    // Buffers of 3 and 5 records give m_First {0, 3}, so segment 2 of buffer 1 is m_Reach[5].
    // Records without a segment hold a slot too, which keeps this sum right.
    return m_Reach[static_cast<size_t>(m_First[static_cast<size_t>(nPath)] + nSeg)];
}

void CSegmentIndex::Find(const CFRect& r, std::vector<SSegmentRef>& out) const
{
    out.clear();
    // The tree numbers segments in buffer and segment order, and answers ascending.
    m_Tree.FindOverlapping(r, m_Found);
    // k counts segments only, so it indexes m_Refs, filled in step with the tree's boxes, and not
    // m_Reach.
    for (const int k : m_Found)
        out.push_back(m_Refs[static_cast<size_t>(k)]);
}
