// COrvantaView: the coordinate side (conversions through CViewCoords, which does the
// arithmetic a DC in the document mapping would), the scroll ranges, placing the viewport
// origin and the size handler.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/papersize.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/scrollsteps.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/dc.h"
#include "platform/ui/windc.h"

#include <algorithm>

namespace {

// The canvas a page of this size (in points) scrolls over.
CCanvasExtent CanvasExtentOfPage(double dWidth, double dHeight)
{
    // Only the two sizes are set; the temporary paper's name and orientation keep the CPaperSize
    // defaults.
    CPaperSize paper;
    paper.m_dWidth = dWidth;
    paper.m_dHeight = dHeight;
    CCanvasExtent extent;
    extent.SetFromPaper(paper);
    return extent;
}

} // namespace

// The conversions pass straight to m_Coords, so they use the zoom and origins of the moment: a
// result kept across OnSize or CentreOn may no longer fit the window.
CPoint COrvantaView::DocToLogical(const CFPoint& point) const
{
    return m_Coords.DocToLogical(point);
}

BOOL COrvantaView::GetDocToLogical(CDocToLogical* pMap) const
{
    return m_Coords.GetDocToLogical(pMap);
}

CPoint COrvantaView::DocToLogical(double x, double y) const
{
    return m_Coords.DocToLogical(x, y);
}

// Gives a CFPoint, so the result is not held to the whole units of DocToLogical's CPoint.
CFPoint COrvantaView::DocToLogicalF(double x, double y) const
{
    return m_Coords.DocToLogicalF(x, y);
}

CPoint COrvantaView::DocToClient(const CFPoint& point) const
{
    return m_Coords.DocToClient(point);
}

CPoint COrvantaView::DocToClient(double x, double y) const
{
    return m_Coords.DocToClient(x, y);
}

CRect COrvantaView::DocToClientRect(const CFRect& rect) const
{
    return m_Coords.DocToClientRect(rect);
}

CRect COrvantaView::DocToClientRect(const CFPoint& p1, const CFPoint& p2) const
{
    return m_Coords.DocToClientRect(p1, p2);
}

CSize COrvantaView::DocToClientSize(double dx, double dy) const
{
    return m_Coords.DocToClientSize(dx, dy);
}

CFPoint COrvantaView::ClientToDoc(const CPoint& point) const
{
    return m_Coords.ClientToDoc(point);
}

CFPoint COrvantaView::ClientToDocSize(const CSize& size) const
{
    return m_Coords.ClientToDocSize(size);
}

CFRect COrvantaView::ClientToDocRect(int x1, int y1, int x2, int y2) const
{
    return m_Coords.ClientToDocRect(x1, y1, x2, y2);
}

double COrvantaView::GetZoomScaleX() const
{
    return m_Coords.GetZoomScaleX();
}

double COrvantaView::GetZoomScaleY() const
{
    return m_Coords.GetZoomScaleY();
}

void COrvantaView::PrepareDC(CDC* pDC)
{
    m_Coords.PrepareDC(pDC);
}

void COrvantaView::RestoreDCMapping(CDC* pDC)
{
    // Puts back the map mode and both origins from m_SavedMapping, which must have been filled
    // before this call.
    pDC->SetMapMode(m_SavedMapping.nMapMode);
    pDC->SetViewportOrg(m_SavedMapping.ptViewportOrg);
    pDC->SetWindowOrg(m_SavedMapping.ptWindowOrg);
}

void COrvantaView::DrawClippedLine(CDC* pDC, const CFPoint& p1, const CFPoint& p2)
{
    m_Coords.DrawClippedLine(pDC, p1, p2);
}

// Without a document the default paper's size stands in, so the scroll and zoom arithmetic still
// has a page to work with.
double COrvantaView::GetPageWidth() const
{
    const COrvantaDoc* pDoc = GetDocument();
    return pDoc != nullptr ? pDoc->m_PaperSize.m_dWidth : CPaperSize().m_dWidth;
}

double COrvantaView::GetPageHeight() const
{
    const COrvantaDoc* pDoc = GetDocument();
    return pDoc != nullptr ? pDoc->m_PaperSize.m_dHeight : CPaperSize().m_dHeight;
}

int COrvantaView::GetVertExtent() const
{
    // The extents are worked out from the whole page on each call and not cached, so a new paper
    // size counts at the next call.
    return CanvasExtentOfPage(GetPageWidth(), GetPageHeight()).m_nVertExtent;
}

int COrvantaView::GetHorzExtent() const
{
    return CanvasExtentOfPage(GetPageWidth(), GetPageHeight()).m_nHorzExtent;
}

void COrvantaView::SetScrollBars()
{
    CRect rc;
    GetClientRect(&rc);
    // Mind the argument order: the client size goes width first, the canvas extents vertical
    // first.
    const ScrollBars bars = ComputeScrollBars(rc.Width(), rc.Height(), GetVertExtent(), GetHorzExtent(),
                                              m_Coords.m_Zoom.m_dZoom, m_Coords.m_Zoom.m_ptDocOrigin);
    // The range goes before the position, because SetScrollPos holds the position within the range
    // in force.
    SetScrollRange(SB_VERT, bars.vert.nMin, bars.vert.nMax, TRUE);
    SetScrollPos(SB_VERT, bars.vert.nPos, TRUE);
    SetScrollRange(SB_HORZ, bars.horz.nMin, bars.horz.nMax, TRUE);
    SetScrollPos(SB_HORZ, bars.horz.nPos, TRUE);
}

void COrvantaView::PlaceViewportOrigin()
{
    CRect rc;
    GetClientRect(&rc);
    m_Coords.PlaceViewportOrigin(rc.Width(), rc.Height(), GetPageWidth(), GetPageHeight());
}

void COrvantaView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A minimised window reports a zero size; returning here leaves zoom, origin and scroll bars
    // as they were.
    if (cx == 0 || cy == 0)
        return;
    PlaceViewportOrigin();
    // The scale at which the page plus 2 units in each direction fits the window, the tighter
    // direction deciding. An 8 by 10 page in a client area 1000 wide and 600 high gives min(600 /
    // 12, 1000 / 10) = 50.
    const double s = std::min(cy / (GetPageHeight() + 2.0), cx / (GetPageWidth() + 2.0));
    // The page keeps its place relative to the window: the zoom follows the page scale.
    if (m_Coords.m_dPageScale > 0.0 && s > 0.0) {
        // With a page scale of 25 and a zoom of 2, a new s of 50 makes the zoom 4. The old page
        // scale is the divisor, so it is replaced only afterwards; while it is still 0, neither
        // value changes here.
        m_Coords.m_Zoom.m_dZoom = s * m_Coords.m_Zoom.m_dZoom / m_Coords.m_dPageScale;
        m_Coords.m_dPageScale = s;
    }
    // Comes after the zoom change, since the scroll bars are computed from the new zoom.
    SetScrollBars();
    RefreshRulers();
}

void COrvantaView::RefreshRulers()
{
    auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame());
    // The cast also gives null when the view sits in another kind of frame, which has no rulers to
    // refresh.
    if (pFrame == nullptr)
        return;
    pFrame->m_wndRulerX.Refresh();
    pFrame->m_wndRulerY.Refresh();
}

void COrvantaView::CentreOn(const CFPoint& point)
{
    CRect rc;
    GetClientRect(&rc);
    // Only the document origin moves; the zoom stays. The scroll bars take their position from
    // this origin, so they are set after it, and the whole window is then repainted.
    m_Coords.m_Zoom.m_ptDocOrigin =
        OriginForCentre(point, rc.Width(), rc.Height(), m_Coords.m_ptViewportOrg, m_Coords.m_Zoom.m_dZoom);
    SetScrollBars();
    Invalidate(TRUE);
    RefreshRulers();
}
