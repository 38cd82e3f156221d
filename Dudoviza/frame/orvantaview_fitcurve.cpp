// The Tweak around Curves panel's object; the command that shows it is one of the curve-effect
// panel commands with the tool palette's.
#include "Dudoviza/dialogs/fitcurvedlg.h"
#include "Dudoviza/frame/orvantaview.h"

void COrvantaView::MakeFitCurvePanel()
{
    m_pPanels[PANEL_FITCURVE] = new CFitCurveDialog(nullptr);
}
