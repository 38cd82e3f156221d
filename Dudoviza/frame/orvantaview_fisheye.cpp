// COrvantaView: the Fish Eyes command and its panel.
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "Dudoviza/frame/orvantaview.h"

// The panel object lives in the PANEL_FISHEYE slot of m_pPanels, which the button refresh searches
// too; while the slot is empty, that refresh does nothing.
void COrvantaView::MakeFisheyePanel()
{
    auto* pPanel = new CFisheyeDlg(nullptr);
    pPanel->m_pView = this;
    m_pPanels[PANEL_FISHEYE] = pPanel;
}

void COrvantaView::OnFishEyes()
{
    ShowCurvePanel(PANEL_FISHEYE, kIdFisheyePanel);
}

void COrvantaView::UpdateFisheyeApplyButton()
{
    if (auto* pPanel = dynamic_cast<CFisheyeDlg*>(m_pPanels[PANEL_FISHEYE]))
        pPanel->UpdateApplyButton();
}
