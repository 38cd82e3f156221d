#include "Dudoviza/geometry/pathedgecursor.h"

void CPathEdgeCursor::Seek(INT_PTR i, const CFPoint& start, const CFPoint& current)
{
    m_nIndex = i;
    m_ptStart = start;
    m_ptCurrent = current;
}

int CPathEdgeCursor::Next(CPathEdge& edge)
{
    const CArray<CPLPoint>& pt = *m_pPoints;
    const INT_PTR n = pt.GetSize();
    if (m_nIndex < 0 || m_nIndex >= n)
        return kStepEnd;
    const CPLPoint& p = pt[m_nIndex];
    switch (p.type) {
    case PL_MOVETO:
        edge.SetEdge(CPathEdge::kMove, p, CFPoint(), CFPoint(), CFPoint());
        m_ptStart = m_ptCurrent = p;
        break;
    case PL_LINETO:
        edge.SetEdge(CPathEdge::kLine, m_ptCurrent, p, CFPoint(), CFPoint());
        m_ptCurrent = p;
        break;
    case PL_BEZIERTO:
        if (m_nIndex + 2 >= n) {
            m_nIndex = n;
            return kStepCutShort;
        }
        ReadBezier(edge);
        return kStepEdge;
    case PL_CLOSEFIGURE:
        edge.SetEdge(CPathEdge::kClosingLine, m_ptCurrent, m_ptStart, CFPoint(), CFPoint());
        m_ptCurrent = m_ptStart;
        break;
    default:
        ++m_nIndex;
        return kStepNoMeaning;
    }
    ++m_nIndex;
    return kStepEdge;
}

void CPathEdgeCursor::ReadBezier(CPathEdge& edge)
{
    const CArray<CPLPoint>& pt = *m_pPoints;
    const INT_PTR i = m_nIndex;
    // The third point of a closing Bezier is a closepath point: the curve ends at the subpath
    // start, whatever that point's own coordinates are.
    const BOOL bClosing = pt[i + 2].type == PL_CLOSEFIGURE;
    const CFPoint end = bClosing ? m_ptStart : CFPoint(pt[i + 2]);
    edge.SetEdge(bClosing ? CPathEdge::kClosingBezier : CPathEdge::kBezier, m_ptCurrent, pt[i], pt[i + 1], end);
    m_ptCurrent = end;
    m_nIndex = i + 3;
}
