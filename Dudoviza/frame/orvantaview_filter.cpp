// COrvantaView: the Filter command and its panel, and the refresh of the plane-deformation
// panels' Apply buttons after the selection may have changed.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/frame/orvantaview.h"

void COrvantaView::MakeFilterPanel()
{
    auto* pPanel = new CDistortDlg(nullptr);
    pPanel->m_pView = this;
    m_pPanels[PANEL_DISTORT] = pPanel;
}

void COrvantaView::OnFilter()
{
    auto* pPanel = dynamic_cast<CDistortDlg*>(m_pPanels[PANEL_DISTORT]);
    if (pPanel == nullptr)
        return;
    if (pPanel->GetSafeHwnd() == nullptr && !pPanel->Create(this))
        return;
    pPanel->ShowPanel();
}

void COrvantaView::UpdateDeformPanels()
{
    if (auto* pFilter = dynamic_cast<CDistortDlg*>(m_pPanels[PANEL_DISTORT]))
        pFilter->UpdateApplyButton();
    UpdateFisheyeApplyButton();
}
