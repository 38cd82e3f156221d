// COrvantaView: the Fill with Curves command and its panel, and the undo manager's hook that
// tells the panel when a change of the drawing concerns the objects it picked.
#include "Dudoviza/dialogs/curvefilldlg.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/tools/drawingview.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/winapp.h"

namespace {

// The undo manager calls this after every new record (but a move), undo and redo: the active
// view's panel, when it has a window, checks the picks the record names.
void CheckCurveFillPicks(const CUndoParam& param)
{
    auto* pHost = dynamic_cast<CDrawingViewHost*>(AfxGetMainWnd());
    auto* pView = pHost != nullptr ? dynamic_cast<COrvantaView*>(pHost->GetActiveDrawingView()) : nullptr;
    auto* pPanel = pView != nullptr ? dynamic_cast<CCurveFillDlg*>(pView->GetPanel(PANEL_CURVEFILL)) : nullptr;
    if (pPanel == nullptr || pPanel->GetSafeHwnd() == nullptr)
        return;
    BYTE nFlags = 0;
    if (pPanel->m_pDomain != nullptr && param.m_AffectedList.Find(pPanel->m_pDomain) != nullptr)
        nFlags |= kCurveFillPickedRegion;
    if (pPanel->m_pUnit != nullptr && param.m_AffectedList.Find(pPanel->m_pUnit) != nullptr)
        nFlags |= kCurveFillPickedUnit;
    pPanel->CheckPickedItems(nFlags);
}

} // namespace

void COrvantaView::MakeCurveFillPanel()
{
    auto* pPanel = new CCurveFillDlg(nullptr);
    pPanel->m_pView = this;
    m_pPanels[PANEL_CURVEFILL] = pPanel;
    CUndoManager::SetPanelRefreshHook(CheckCurveFillPicks);
}

void COrvantaView::OnFillWithCurves()
{
    ShowCurvePanel(PANEL_CURVEFILL, kIdCurveFillPanel);
}

void COrvantaView::OnUpdateFillWithCurves(CCmdUI* /*pCmdUI*/)
{
    // Always enabled: the panel asks for its objects itself.
}
