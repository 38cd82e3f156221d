#include "Dudoviza/geometry/closepathwalker.h"

#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/pathedgecursor.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "Dudoviza/geometry/segments.h"
#include "platform/core/debug.h"

CClosePathWalker::CClosePathWalker(CArray<CPLPoint>* pPoints, int nStart, int bForward)
{
    if (pPoints == nullptr) {
        m_pPoints = nullptr;
        return;
    }
    Init(pPoints, nStart, bForward);
}

void CClosePathWalker::Init(CArray<CPLPoint>* pPoints, int nStart, int bForward)
{
    ASSERT(pPoints != nullptr);
    m_pPoints = pPoints;
    m_bForward = bForward;
    m_nCloseKind = kCloseUnknown;
    m_nIndex = pPoints != nullptr && nStart >= 0 && nStart < pPoints->GetSize() ? nStart : 0;
    m_nStart = m_nIndex;
    m_nPass = 0;
}

// On a point sequence that is no closed path (a type of no meaning where a node or an edge
// should be, or no closepath point at the end) both steps go back to the node the walk began
// at, so that every walk that runs until it comes round to its start ends.

int CClosePathWalker::NextNode()
{
    const int nBefore = m_nIndex;
    if (m_pPoints == nullptr)
        return nBefore;
    const CArray<CPLPoint>& pt = *m_pPoints;
    const int i = m_nIndex;
    const BOOL bNode = i >= 0 && i < pt.GetSize() && IsNodeType(pt[i].type);
    ASSERT(bNode);
    const int next = bNode ? NextNodeOf(pt, i) : -1;
    if (next < 0)
        m_nIndex = m_nStart;
    else
        m_nIndex = next == pt.GetSize() ? 0 : next;
    return nBefore;
}

int CClosePathWalker::PrevNode()
{
    const int nBefore = m_nIndex;
    if (m_pPoints == nullptr)
        return nBefore;
    const CArray<CPLPoint>& pt = *m_pPoints;
    const int n = static_cast<int>(pt.GetSize());
    const int i = m_nIndex;
    if (i < 0 || i >= n) {
        ASSERT(!"the walker stands on no point");
        m_nIndex = m_nStart;
        return nBefore;
    }
    if (pt[i].type == PL_MOVETO) {
        // Back from the start over the closing segment, to the node it starts at.
        if (m_nCloseKind == kCloseUnknown)
            FindCloseKind();
        if (m_nCloseKind == kCloseLine && n >= 2)
            m_nIndex = n - 2;
        else if (m_nCloseKind == kCloseBezier && n >= 4)
            m_nIndex = n - 4;
        return nBefore;
    }
    const int nPrev = PrevNodeOf(pt, i);
    if (nPrev == kEndsNoSegment)
        ASSERT(!"path point of an unknown type");
    m_nIndex = nPrev >= 0 ? nPrev : m_nStart;
    return nBefore;
}

void CClosePathWalker::Step()
{
    if (m_bForward)
        NextNode();
    else
        PrevNode();
}

void CClosePathWalker::FindCloseKind()
{
    if (m_pPoints == nullptr || m_pPoints->IsEmpty())
        return;
    const CArray<CPLPoint>& pt = *m_pPoints;
    CPathEdgeCursor cursor(pt);
    cursor.Seek(1, pt[0], pt[0]);
    CPathEdge edge;
    for (;;) {
        switch (cursor.Next(edge)) {
        case CPathEdgeCursor::kStepEnd:
            // The walk reached the last point without a closepath line: the last segment, a
            // Bezier, closes the path.
            m_nCloseKind = kCloseBezier;
            return;
        case CPathEdgeCursor::kStepCutShort:
            return;
        case CPathEdgeCursor::kStepEdge:
            if (edge.kind == CPathEdge::kClosingLine) {
                m_nCloseKind = kCloseLine;
                return;
            }
            break;
        default:
            break;
        }
    }
}

void CClosePathWalker::GetEdgeForward(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3) const
{
    ASSERT(m_pPoints != nullptr);
    if (m_pPoints == nullptr)
        return;
    // Every node of a closed path starts an edge, the last one the closing edge.
    const BOOL bEdge = GetSegmentAt(*m_pPoints, m_nIndex, pKind, pStart, p1, p2, p3);
    ASSERT(bEdge);
}

void CClosePathWalker::GetEdgeBackward(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    const int nIndex = m_nIndex;
    PrevNode();
    CPathEdge edge;
    const BOOL bEdge = GetEdgeForward(edge);
    m_nIndex = nIndex;
    // Where GetEdgeForward found no edge it has reported it; the outputs stay as they were.
    if (!bEdge)
        return;
    ReverseEdge(edge.kind, edge.p0, edge.p1, edge.p2, edge.p3);
    *pKind = edge.kind;
    *pStart = edge.p0;
    *p1 = edge.p1;
    *p2 = edge.p2;
    if (edge.kind == CPathEdge::kBezier || edge.kind == CPathEdge::kClosingBezier)
        *p3 = edge.p3;
}

void CClosePathWalker::GetEdge(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    if (m_bForward)
        GetEdgeForward(pKind, pStart, p1, p2, p3);
    else
        GetEdgeBackward(pKind, pStart, p1, p2, p3);
}

namespace {

BOOL IsWalkedEdge(int nKind)
{
    return nKind >= CPathEdge::kLine && nKind <= CPathEdge::kClosingBezier;
}

} // namespace

BOOL CClosePathWalker::GetEdgeForward(CPathEdge& out) const
{
    out.kind = CPathEdge::kEnd;
    GetEdgeForward(&out.kind, &out.p0, &out.p1, &out.p2, &out.p3);
    return IsWalkedEdge(out.kind);
}

BOOL CClosePathWalker::GetEdgeBackward(CPathEdge& out)
{
    out.kind = CPathEdge::kEnd;
    GetEdgeBackward(&out.kind, &out.p0, &out.p1, &out.p2, &out.p3);
    return IsWalkedEdge(out.kind);
}

BOOL CClosePathWalker::GetEdge(CPathEdge& out)
{
    out.kind = CPathEdge::kEnd;
    GetEdge(&out.kind, &out.p0, &out.p1, &out.p2, &out.p3);
    return IsWalkedEdge(out.kind);
}

int CClosePathWalker::NextEdge(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    if (m_nIndex == m_nStart && ++m_nPass >= 2) {
        *pKind = CPathEdge::kEnd;
        return 0;
    }
    // A node with no edge (a damaged path) leaves the kind kEnd for the caller to see.
    *pKind = CPathEdge::kEnd;
    GetEdge(pKind, pStart, p1, p2, p3);
    Step();
    return 1;
}

void CClosePathWalker::GetPoint(CFPoint* pOut) const
{
    if (m_pPoints != nullptr && m_nIndex >= 0 && m_nIndex < m_pPoints->GetSize())
        *pOut = (*m_pPoints)[m_nIndex];
}
