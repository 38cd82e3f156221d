// COrvantaView: the Deformation command and the Envelope panel's buttons.
#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/frame/orvantaview.h"

void COrvantaView::OnDeformation()
{
    ShowCurvePanel(PANEL_ENVELOPE, kIdEnvelopePanel);
    UpdateEnvelopeButtons();
}

void COrvantaView::UpdateEnvelopeButtons()
{
    if (auto* pEnvelope = dynamic_cast<CEnvTransDlg*>(m_pPanels[PANEL_ENVELOPE]))
        pEnvelope->UpdateButtons();
}
