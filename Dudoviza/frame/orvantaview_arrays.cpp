// The array commands: MultiCopy, Array, Array around a Circle and Array around an Ellipse.
// Each ends pending mouse work, asks for its values in a modal dialog, finds what the dialog
// does not give (a clicked centre, a picked ellipse) and lets the drawing make the copies,
// which it records as one step; the view then shows the new group.
#include "Dudoviza/dialogs/arraycircledialog.h"
#include "Dudoviza/dialogs/arraycurvedialog.h"
#include "Dudoviza/dialogs/arrayellipsedialog.h"
#include "Dudoviza/dialogs/multicopydialog.h"
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/effects/blendpanel.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/dc.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

#include <cmath>

namespace {

constexpr char kPickEllipseRetryText[] = "请选择一个椭圆对象,您想重试吗?";
constexpr UINT kBlendPanelTemplate = 147;

} // namespace

void COrvantaView::BeginArrayCommand()
{
    // A tool ends its own edit state; a pending shape command gives way to the select tool.
    if (FindTool(CDrawTool::s_nCurrentShape) != nullptr)
        ResetEditState();
    else
        ChooseSelectTool();
}

void COrvantaView::PaintArrayResult(const std::function<BOOL(CAllLayer*)>& makeArray, BOOL bDrawDirect)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    CWaitCursor wait;
    CDC* pDC = GetViewDC();
    if (pDC != nullptr) {
        PrepareDC(pDC);
        pDrawing->DrawSelection(pDC, this);
    }
    const BOOL bMade = makeArray(pDrawing);
    if (bMade) {
        if (COrvantaDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag();
    }
    if (pDC != nullptr) {
        if (bMade && bDrawDirect)
            pDrawing->DrawLastItem(pDC, this);
        else if (CGItem* pLast = bMade ? pDrawing->GetLastItem().m_pItem : nullptr)
            pLast->Invalidate(this, FALSE);
        RestoreDCMapping(pDC);
        ReleaseViewDC(pDC);
    }
    if (bMade) {
        // The sources leave every window as they leave the drawing; the new group is drawn
        // in this one only.
        InvalidateItemInOtherViews(pDrawing->GetLastItem().m_pItem);
    } else {
        // Nothing was made: the sources, drawn over above, are painted as they stand.
        InvalidateItemList(nullptr, TRUE);
    }
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::OnArrayCircle()
{
    BeginArrayCommand();
    CArrayCircleDialog dialog(this, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CFPoint centre(dialog.GetCenterX(), dialog.GetCenterY());
    if (!dialog.m_bSetCenterByNum && !PickPoint(&centre))
        return;
    PaintArrayResult([&](CAllLayer* pDrawing) { return pDrawing->CircleArray(centre, dialog); }, FALSE);
}

void COrvantaView::OnArrayEllipse()
{
    BeginArrayCommand();
    CArrayEllipseDialog dialog(this, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    for (;;) {
        CFPoint point;
        if (!PickPoint(&point))
            return;
        CGExtItem hit;
        if (pDrawing->HitTest(point, this, &hit) && hit.m_pItem != nullptr &&
            hit.m_pItem->GetItemType() == ITEM_ELLIPSE) {
            const CEllipse* pEllipse = static_cast<CEllipse*>(hit.m_pItem);
            CFPoint a;
            CFPoint b;
            pEllipse->GetAxisPoints(a, b);
            const CFPoint centre(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
            const double dDirection = std::atan2(b.y - a.y, b.x - a.x);
            const double dHalfAxis = std::hypot(a.x - centre.x, a.y - centre.y);
            if (dHalfAxis > 0.0) {
                const double dRatio = pEllipse->GetMinorAxis() / dHalfAxis;
                PaintArrayResult(
                    [&](CAllLayer* p) { return p->EllipseArray(centre, dDirection, dRatio, dialog); }, FALSE);
                return;
            }
        }
        if (AfxMessageBox(kPickEllipseRetryText, MB_OKCANCEL) != IDOK)
            return;
    }
}

void COrvantaView::OnArray()
{
    BeginArrayCommand();
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    CRectArrayDialog dialog(pDrawing->GetSelectionRect(), this);
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_bContinuous)
        PaintArrayResult([&](CAllLayer* p) { return p->ContinuousRectangleArray(dialog); }, TRUE);
    else
        PaintArrayResult([&](CAllLayer* p) { return p->RectangleArray(dialog); }, FALSE);
}

void COrvantaView::OnMultiCopy()
{
    BeginArrayCommand();
    CMultiCopyDialog dialog(this, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    PaintArrayResult([&](CAllLayer* pDrawing) { return pDrawing->MultiCopy(dialog); }, FALSE);
}

void COrvantaView::UpdateForSelection(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

void COrvantaView::OnUpdateArrayCircle(CCmdUI* pCmdUI)
{
    UpdateForSelection(pCmdUI);
}

void COrvantaView::OnUpdateArrayEllipse(CCmdUI* pCmdUI)
{
    UpdateForSelection(pCmdUI);
}

void COrvantaView::OnUpdateArray(CCmdUI* pCmdUI)
{
    UpdateForSelection(pCmdUI);
}

void COrvantaView::OnUpdateMultiCopy(CCmdUI* pCmdUI)
{
    UpdateForSelection(pCmdUI);
}

void COrvantaView::OnBlend()
{
    ShowCurvePanel(PANEL_BLEND, kBlendPanelTemplate);
}

LRESULT COrvantaView::OnRefreshPanels(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Each panel does nothing while it has no window.
    if (auto* pCurve = dynamic_cast<CArrayCurveDialog*>(m_pPanels[PANEL_ARRAYCURVE]))
        pCurve->UpdateApplyButton();
    RefreshContourClipPanels();
    if (auto* pBlend = dynamic_cast<CBlendDialog*>(m_pPanels[PANEL_BLEND]))
        pBlend->UpdateFromSelection();
    RefreshCurveReliefPanel();
    RefreshOperatorWindow();
    return 0;
}
