/*
 * Sets one fixed zoom on a click and recentres the view on the clicked point; a view of another
 * kind ignores the click.
 */
#include "Dudoviza/frame/zoomequaltool.h"

#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/ui/cursor.h"

namespace {

constexpr double kActualSize = 1.0;

} // namespace

CZoomEqualTool::CZoomEqualTool() : CDrawTool(kShapeZoomEqual) {}

void CZoomEqualTool::OnLButtonDown(CToolView* pView, UINT /*nFlags*/, const CPoint& point)
{
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    if (pOrvantaView == nullptr)
        return;
    // Converted under the old zoom, so it has to come before m_dZoom changes.
    const CFPoint p = pView->ClientToDoc(point);
    pOrvantaView->m_Coords.m_Zoom.m_dZoom = kActualSize;
    pOrvantaView->CentreOn(p);
    CRect rc;
    pOrvantaView->GetClientRect(&rc);
    CPoint centre = rc.CenterPoint();
    pOrvantaView->ClientToScreen(&centre);
    SetCursorPos(centre.x, centre.y);
}
