/*
 * Next hands every Bezier point to ReadBezier, which looks two positions ahead, lets IsWholeTriple
 * judge what it finds, and then either fills the edge and moves on or ends the walk.
 */
#include "Dudoviza/geometry/pathedgecursor.h"

BOOL CPathEdgeGrammar::IsWholeTriple(const CPLPoint* pControl2, const CPLPoint* pEnd, int nTriples)
{
    if (pControl2 == nullptr || pEnd == nullptr)
        return FALSE;
    if (nTriples != kTriplesStrict)
        return TRUE;
    return pControl2->type == PL_BEZIERTO && (pEnd->type == PL_BEZIERTO || pEnd->type == PL_CLOSEFIGURE);
}

template <class Run>
void TPathEdgeCursor<Run>::Seek(Position pos, const CFPoint& start, const CFPoint& current)
{
    m_pos = pos;
    m_ptStart = start;
    m_ptCurrent = current;
}

template <class Run>
int TPathEdgeCursor<Run>::ReadBezier(const CPLPoint& control1, CPathEdge& edge)
{
    const Position control2At = m_run.After(m_pos);
    const CPLPoint* pControl2 = m_run.At(control2At);
    // A list's After needs a position that holds a point, so the end is looked up only once
    // control 2 is known to exist.
    const Position endAt = pControl2 != nullptr ? m_run.After(control2At) : m_run.End();
    const CPLPoint* pEnd = m_run.At(endAt);
    if (!IsWholeTriple(pControl2, pEnd, m_nTriples)) {
        // Parked at the end, the walk answers the following Next with kStepEnd, so a leftover
        // control point is never read as an edge.
        m_pos = m_run.End();
        return kStepCutShort;
    }
    // The third point of a closing Bezier is a closepath point: the curve ends at the subpath
    // start, whatever that point's own coordinates are.
    const BOOL bClosing = pEnd->type == PL_CLOSEFIGURE;
    const CFPoint end = bClosing ? m_ptStart : CFPoint(*pEnd);
    edge.SetEdge(bClosing ? CPathEdge::kClosingBezier : CPathEdge::kBezier, m_ptCurrent, control1, *pControl2, end);
    m_ptCurrent = end;
    m_pos = m_run.After(endAt);
    return kStepEdge;
}

// The header declares these extern, so a further run type needs its instantiation here.
template class TPathEdgeCursor<CPointArrayRun>;
template class TPathEdgeCursor<CPointListRun>;
template class TPathEdgeCursor<CPointVectorRun>;
