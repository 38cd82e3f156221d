/*
 * Every coordinate question is forwarded to the single m_Coords object, so its zoom and origin
 * decide all the mappings given here, and a change made through GetViewZoom shows in them.
 */
#include "Dudoviza/view/coordsitemview.h"

CViewZoom& CCoordsItemView::GetViewZoom()
{
    return m_Coords.GetViewZoom();
}

CPoint CCoordsItemView::DocToLogical(const CFPoint& p) const
{
    return m_Coords.DocToLogical(p);
}

BOOL CCoordsItemView::GetDocToLogical(CDocToLogical* pMap) const
{
    return m_Coords.GetDocToLogical(pMap);
}

CPoint CCoordsItemView::DocToClient(const CFPoint& p) const
{
    return m_Coords.DocToClient(p);
}

CRect CCoordsItemView::DocToClientRect(const CFRect& r) const
{
    return m_Coords.DocToClientRect(r);
}

CFPoint CCoordsItemView::ClientToDoc(const CPoint& p) const
{
    return m_Coords.ClientToDoc(p);
}

void CCoordsItemView::PrepareDC(CDC* pDC)
{
    m_Coords.PrepareDC(pDC);
}

void CCoordsItemView::DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2)
{
    m_Coords.DrawClippedLine(pDC, p1, p2);
}

// The point is still written out unchanged along with the FALSE, so pOut must be valid and holds
// usable coordinates either way.
BOOL CCoordsItemView::SnapPoint(CFPoint point, CFPoint* pOut)
{
    *pOut = point;
    return FALSE;
}
