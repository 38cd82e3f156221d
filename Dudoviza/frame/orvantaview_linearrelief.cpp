// COrvantaView: the Linear Relief command.
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/items/reliefgen.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/waitcursor.h"

#include <cmath>
#include <numbers>

namespace {

// Asks for the relief's values, turns them into a relief record and has the current drawing make
// the relief from its selection. The dialog comes first; an empty selection or a missing document
// ends the command only after OK, although the update handler normally keeps the command disabled
// then.
constexpr double kDegreesPerHalfTurn = 180.0;

// The relief record of the dialog's values: lengths in points, the direction the unit
// vector of its angle.
Relief_Param ReliefParamOf(const CReliefParamDialog& dialog)
{
    // The angle is in degrees: 90 gives pi / 2 and the direction (0, 1), apart from rounding, and
    // 180 gives (-1, 0).
    const double a = dialog.m_fAngle * std::numbers::pi / kDegreesPerHalfTurn;
    return Relief_Param(dialog.GetInterval(), CFVector(std::cos(a), std::sin(a)), dialog.GetOffset(),
                        dialog.GetHeight(), dialog.m_fExtraParam);
}

} // namespace

void COrvantaView::OnLinearRelief()
{
    CReliefParamDialog dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CWaitCursor wait;
    HideSelectionHandles();
    CDC* pDC = GetViewDC();
    if (pDC != nullptr) {
        PrepareDC(pDC);
        // The selection is drawn before the relief is made, while the drawing is still in its old
        // state.
        pDrawing->DrawSelection(pDC, this);
    }
    pDrawing->MakeLinearRelief(ReliefParamOf(dialog));
    pDoc->SetModifiedFlag(TRUE);
    if (pDC != nullptr) {
        pDrawing->DrawLastItem(pDC, this);
        // The mapping set by PrepareDC is undone before the DC goes back. Both steps belong to the
        // branch that has a DC; without a window the relief is still made, only not drawn.
        RestoreDCMapping(pDC);
        ReleaseViewDC(pDC);
    }
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::OnUpdateLinearRelief(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}
