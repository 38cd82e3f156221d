/*
 * Walks a figure node by node, holding only the current node's index and, once known, that of the
 * node before it. Without a figure every read or step fails. Next records the node it leaves, so
 * going back right after it needs no search; GetPrevIndex searches only when nothing is recorded.
 */
#include "Dudoviza/geometry/figureiterator.h"

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/pointsteps.h"
#include "platform/core/debug.h"

void CFigureIterator::Init(const CFigure* pFigure, int nIndex)
{
    m_pFigure = pFigure;
    m_nIndex = nIndex;
    m_nPrevIndex = -1;
}

BOOL CFigureIterator::GetSegment(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3) const
{
    if (m_pFigure == nullptr)
        return FALSE;
    return GetSegmentAt(m_pFigure->m_PointArray, m_nIndex, pKind, pStart, p1, p2, p3);
}

BOOL CFigureIterator::Next()
{
    if (m_pFigure == nullptr)
        return FALSE;
    const CArray<CPLPoint>& pt = m_pFigure->m_PointArray;
    const int n = static_cast<int>(pt.GetSize());
    const int i = m_nIndex;
    // No segment starts at the last point, so the index and the recorded previous node both stay
    // as they are.
    if (i >= n - 1)
        return FALSE;
    if (i < 0) {
        ASSERT(i >= 0);
        return FALSE;
    }
    // Recorded before the step, so the way back survives even when a damaged segment sends the
    // index to n, where GetPrevIndex could not search.
    m_nPrevIndex = i;
    ASSERT(IsNodeType(pt[i].type));
    // Nothing after a damaged segment can be walked.
    const int next = NextNodeOf(pt, i);
    m_nIndex = next < 0 ? n : next;
    return TRUE;
}

int CFigureIterator::GetPrevIndex()
{
    if (m_nPrevIndex != -1)
        return m_nPrevIndex;
    const int i = m_nIndex;
    if (i <= 0 || m_pFigure == nullptr)
        return -1;
    const CArray<CPLPoint>& pt = m_pFigure->m_PointArray;
    // Past the last point there is no point whose type tells the way back.
    if (i >= pt.GetSize()) {
        ASSERT(i < pt.GetSize());
        return -1;
    }
    const int nPrev = PrevNodeOf(pt, i);
    if (nPrev == kEndsNoSegment) {
        ASSERT(!"no segment ends at this point");
        return -1;
    }
    // A line's start is kept; a Bezier's is looked up again on every call.
    if (pt[i].type == PL_LINETO)
        m_nPrevIndex = nPrev;
    return nPrev;
}

BOOL CFigureIterator::GetPrevSegment(int* pKind, CFPoint* pStart, CFPoint* p1, CFPoint* p2, CFPoint* p3)
{
    const int nPrev = GetPrevIndex();
    if (nPrev == -1)
        return FALSE;
    const int nCurrent = m_nIndex;
    // Moved only for the read and then put back, which keeps m_nPrevIndex valid for the current
    // node.
    m_nIndex = nPrev;
    const BOOL bResult = GetSegment(pKind, pStart, p1, p2, p3);
    m_nIndex = nCurrent;
    return bResult;
}
