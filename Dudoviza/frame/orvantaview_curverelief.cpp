// COrvantaView: the Relief with Curves command and its panel.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/generators/curvereliefdlg.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

void COrvantaView::MakeCurveReliefPanel()
{
    // Only the object is made here; its window waits for the first OnCurveRelief.
    m_pPanels[PANEL_CURVERELIEF] = new CCurveReliefDlg(nullptr);
}

void COrvantaView::OnCurveRelief()
{
    auto* pPanel = dynamic_cast<CCurveReliefDlg*>(m_pPanels[PANEL_CURVERELIEF]);
    if (pPanel == nullptr)
        return;
    // The window is created once and reused later. If creation fails, the command ends quietly and
    // the next call tries again.
    if (pPanel->GetSafeHwnd() == nullptr && !pPanel->Create(this))
        return;
    pPanel->ShowPanel();
}

void COrvantaView::OnUpdateCurveRelief(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    // Needs a drawing with something selected; the null test must come first.
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

void COrvantaView::RefreshCurveReliefPanel()
{
    if (auto* pPanel = dynamic_cast<CCurveReliefDlg*>(m_pPanels[PANEL_CURVERELIEF]))
        pPanel->UpdateControls();
}
