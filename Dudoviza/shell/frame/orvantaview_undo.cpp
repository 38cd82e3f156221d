// COrvantaView: Undo and Redo of the document's history, their menu items named after the
// record each would apply.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

void COrvantaView::OnEditUndo()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The next line or Bezier click starts a path of its own.
    m_bNewPath = 1;
    // The marks go before the record moves the items they frame; the node marks (and with
    // them the node selection) are taken off by the same hook.
    ClearEditMarks();
    pDoc->GetUndoManager().Undo();
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::OnEditRedo()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    m_bNewPath = 1;
    pDoc->GetUndoManager().Redo();
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const CUndoManager& manager = pDoc->GetUndoManager();
    pCmdUI->Enable(manager.CanUndo());
    pCmdUI->SetText(GetUndoMenuText(manager));
}

void COrvantaView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const CUndoManager& manager = pDoc->GetUndoManager();
    pCmdUI->Enable(manager.CanRedo());
    pCmdUI->SetText(GetRedoMenuText(manager));
}
