/*
 * Turns clicks and Ctrl-drags into zoom changes of the view. A press without Ctrl steps the zoom
 * at once; with Ctrl it only starts a drag, during which OnMouseMove keeps a rubber rectangle on
 * the screen and OnLButtonUp fits the view to it. m_rcZoom holds the rectangle now drawn, so it
 * may change only between an erasing and a drawing call of DrawZoomRect.
 */
#include "Dudoviza/frame/zoomtool.h"

#include <algorithm>

#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/toolview.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/screen.h"
#include "platform/ui/keystate.h"
#include "platform/ui/msgbox.h"

namespace {

const char kZoomToolAtMaximum[] = "已放至最大";
constexpr COLORREF kZoomRectColour = RGB(255, 0, 0);
// A side no longer than this (points) sets no limit on the rectangle zoom.
constexpr double kNarrowestZoomSide = 1e-6;
constexpr double kNoZoomLimit = 1e38;

} // namespace

// Takes the smaller of the two side ratios so that the whole rectangle fits: 200 by 100 points in
// an 800 by 600 client give 4 and 6, hence 4. A side too short to count leaves its ratio at
// kNoZoomLimit, so the other side decides alone.
BOOL ZoomForRectangle(int nClientWidth, int nClientHeight, const CFRect& rect, double* pZoom)
{
    double sx = kNoZoomLimit;
    double sy = kNoZoomLimit;
    const BOOL bWide = rect.Width() > kNarrowestZoomSide;
    const BOOL bHigh = rect.Height() > kNarrowestZoomSide;
    if (bWide)
        sx = nClientWidth / rect.Width();
    if (bHigh)
        sy = nClientHeight / rect.Height();
    if (!bWide && !bHigh)
        return FALSE;
    *pZoom = std::min(sx < sy ? sx : sy, kMaxRectangleZoom);
    return TRUE;
}

CZoomTool::CZoomTool() : CDrawTool(kShapeZoom) {}

// The raster operation undoes itself: a second call with the same m_rcZoom restores the pixels.
void CZoomTool::DrawZoomRect(CToolView* pView) const
{
    if (m_rcZoom.IsRectEmpty())
        return;
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    CPen pen(PS_DASH, 1, kZoomRectColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    const POINT corners[5] = {{m_rcZoom.left, m_rcZoom.top},
                              {m_rcZoom.right, m_rcZoom.top},
                              {m_rcZoom.right, m_rcZoom.bottom},
                              {m_rcZoom.left, m_rcZoom.bottom},
                              {m_rcZoom.left, m_rcZoom.top}};
    pDC->Polyline(corners, 5);
    pDC->SetROP2(nOldRop);
    // The old pen goes back before the local pen is destroyed.
    pDC->SelectObject(pOldPen);
    pView->ReleaseViewDC(pDC);
}

void CZoomTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    m_bTracking = 1;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
    if (nFlags & MK_CONTROL)
        return;
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    if (pOrvantaView == nullptr)
        return;
    // The clicked point is read under the old zoom, before StepZoom changes it.
    const CFPoint p = pView->ClientToDoc(point);
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    const ZoomCanvas canvas{screen.nWidth, screen.nHeight, pOrvantaView->GetVertExtent(),
                            pOrvantaView->GetHorzExtent()};
    const bool bZoomIn = (nFlags & MK_SHIFT) == 0;
    switch (StepZoom(&pOrvantaView->m_Coords.m_Zoom.m_dZoom, bZoomIn, false, canvas)) {
    case ZoomStepResult::kAtMaximum: AfxMessageBox(kZoomToolAtMaximum, MB_OK); return;
    // Zooming out stops without a word once the canvas is small on the screen.
    case ZoomStepResult::kAtMinimum: return;
    case ZoomStepResult::kZoomedIn:
    case ZoomStepResult::kZoomedOut: break;
    }
    pOrvantaView->CentreOn(p);
}

void CZoomTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    CDrawTool::OnMouseMove(pView, nFlags, point);
    if (!m_bTracking || !m_bCtrl)
        return;
    // Erases the rectangle of the last move; on the first move it is empty and nothing is drawn.
    DrawZoomRect(pView);
    s_ptLast = point;
    m_rcZoom = CRect(s_ptDown, point);
    m_rcZoom.NormalizeRect();
    DrawZoomRect(pView);
}

void CZoomTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    m_bTracking = 0;
    DrawZoomRect(pView);
    // Emptied after the erasing call, so the next drag starts with nothing to erase.
    m_rcZoom.SetRectEmpty();
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    // Ctrl is asked for again at the release: letting it go before the button gives up the
    // rectangle zoom.
    if (pOrvantaView != nullptr && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        const CFRect rect = pView->ClientToDocRect(s_ptDown.x, s_ptDown.y, point.x, point.y);
        CRect rcClient;
        pView->GetViewClientRect(&rcClient);
        if (ZoomForRectangle(rcClient.Width(), rcClient.Height(), rect, &pOrvantaView->m_Coords.m_Zoom.m_dZoom))
            pOrvantaView->CentreOn(rect.CenterPoint());
    }
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}
