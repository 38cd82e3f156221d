// The Relief with Curves panel's preview half: the result drawn through the view's own item
// drawing at the preview's scale and centre, zoomed by clicks.
#include "Dudoviza/generators/curvereliefdlg.h"

#include "Dudoviza/geometry/viewmapping.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/tools/drawtool.h"
#include "platform/gdi/brush.h"
#include "platform/ui/cursor.h"
#include "platform/ui/keystate.h"
#include "platform/ui/windc.h"
#include "platform/ui/winapp.h"

namespace {

// Paints the relief result into the preview control and lets mouse clicks zoom it. The preview
// scale and centre are the shared state: ZoomPreview changes them, and DrawPreview lends them to
// the view's zoom while the group draws. Clicks reach document coordinates through GetPreviewRect
// and PreviewToDoc, and the cursor handlers show which way a click would zoom.
constexpr COLORREF kReliefPreviewBackground = RGB(192, 192, 192);
// One logical unit a pixel with y up, through an isotropic mapping of these extents.
constexpr int kReliefPreviewExtent = 1000;
// Zooming out uses the reciprocal, so one click in and one click out restore the scale.
constexpr double kReliefPreviewZoomStep = 2.0;

HCURSOR PreviewCursor(BOOL bZoomOut)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->LoadCursor(bZoomOut ? kCursorZoomOut : kCursorZoomIn) : nullptr;
}

BOOL IsShiftDown()
{
    // The high bit of the returned short marks a pressed key, hence the test for a negative value.
    return GetKeyState(VK_SHIFT) < 0;
}

} // namespace

BOOL CCurveReliefDlg::GetPreviewRect(CRect& rc) const
{
    CWnd* pPreview = GetDlgItem(IDC_RELIEF_PREVIEW);
    if (pPreview == nullptr)
        return FALSE;
    // The rectangle arrives in screen coordinates and is converted to the dialog's client area,
    // where the mouse handlers' points lie.
    pPreview->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return TRUE;
}

// With a 200 by 100 preview at (300, 10), scale 2 and centre (50, 40), the point (420, 40) gives
// lx = 20 and ly = 20, hence (60, 50) in the document.
CFPoint CCurveReliefDlg::PreviewToDoc(const CRect& rcPreview, CPoint point) const
{
    // The preview's device point to its logical point (origin at the centre, y up), then to
    // the document.
    const int cx = rcPreview.Width() / 2, cy = rcPreview.Height() / 2;
    const double lx = point.x - rcPreview.left - cx;
    const double ly = cy - (point.y - rcPreview.top);
    return CFPoint(lx / m_dPreviewScale + m_ptPreviewCenter.x, ly / m_dPreviewScale + m_ptPreviewCenter.y);
}

void CCurveReliefDlg::DrawPreview()
{
    if (!m_bExpand || m_pResultGroup == nullptr || m_pView == nullptr || GetSafeHwnd() == nullptr)
        return;
    CWnd* pPreview = GetDlgItem(IDC_RELIEF_PREVIEW);
    if (pPreview == nullptr)
        return;
    CViewZoom& zoom = m_pView->GetViewZoom();
    // A full copy, because drawing borrows the view's own zoom object.
    const CViewZoom saved = zoom;
    {
        CClientDC dc(pPreview);
        CRect rc;
        pPreview->GetClientRect(&rc);
        CBrush background(kReliefPreviewBackground);
        dc.FillRect(&rc, &background);
        // Clipping is set while the mapping is still in pixels; after the next lines the same
        // numbers would be logical units.
        dc.IntersectClipRect(0, 0, rc.Width(), rc.Height());
        // The isotropic mode comes before the extents, and the window extent before the viewport
        // extent, as GDI requires.
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(kReliefPreviewExtent, kReliefPreviewExtent);
        dc.SetViewportExt(kReliefPreviewExtent, -kReliefPreviewExtent);
        dc.SetViewportOrg(rc.Width() / 2, rc.Height() / 2);
        zoom.m_ptDocOrigin = m_ptPreviewCenter;
        zoom.m_dZoom = m_dPreviewScale;
        m_pResultGroup->Draw(&dc, m_pView);
    }
    // Without this the main view would go on working at the preview's scale and origin.
    zoom = saved;
}

void CCurveReliefDlg::OnPaint()
{
    CRollDialog::OnPaint();
    DrawPreview();
}

void CCurveReliefDlg::ZoomPreview(CPoint point, double dFactor)
{
    CRect rc;
    if (!m_bExpand || !GetPreviewRect(rc) || !rc.PtInRect(point))
        return;
    // Converted before the scale changes, since the click refers to the picture still on screen;
    // that point then becomes the new centre.
    const CFPoint doc = PreviewToDoc(rc, point);
    m_dPreviewScale *= dFactor;
    m_ptPreviewCenter = doc;
    DrawPreview();
}

void CCurveReliefDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    ZoomPreview(point, (nFlags & MK_SHIFT) != 0 ? 1.0 / kReliefPreviewZoomStep : kReliefPreviewZoomStep);
    CRollDialog::OnLButtonDown(nFlags, point);
}

void CCurveReliefDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    ZoomPreview(point, 1.0 / kReliefPreviewZoomStep);
    CRollDialog::OnRButtonDown(nFlags, point);
}

BOOL CCurveReliefDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    CRect rc;
    if (m_bExpand && GetCursorPos(&point) && GetPreviewRect(rc)) {
        ScreenToClient(&point);
        if (rc.PtInRect(point)) {
            // A null cursor falls through to the base class's handling.
            if (HCURSOR hCursor = PreviewCursor(IsShiftDown())) {
                SetCursor(hCursor);
                return TRUE;
            }
        }
    }
    return CRollDialog::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CCurveReliefDlg::PreTranslateMessage(MSG* pMsg)
{
    // Shift changes the preview's cursor at once, not at the next mouse move.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)
        OnSetCursor(this, HTCLIENT, pMsg->message);
    return CRollDialog::PreTranslateMessage(pMsg);
}
