// COrvantaView: Undo and Redo of the document's history, their menu items named after the
// record each would apply.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undokinds.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

namespace {

// A step undone or redone changes the drawing like any edit: the document is marked, so that
// closing it asks before the change is lost.
void UndoOrRedo(COrvantaDoc* pDoc, BOOL (CUndoManager::*pCan)() const, void (CUndoManager::*pApply)())
{
    CUndoManager& manager = pDoc->GetUndoManager();
    if (!(manager.*pCan)())
        return;
    (manager.*pApply)();
    pDoc->SetModifiedFlag(TRUE);
}

} // namespace

void COrvantaView::OnEditUndo()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The next line or Bezier click starts a path of its own.
    m_bNewPath = 1;
    // The marks go before the record moves the items they frame. The hook also ends node
    // editing; the object under node editing stays under it, only its node selection goes.
    const BOOL bNodeEditing = m_NodeEdit.IsEditing();
    ClearEditMarks();
    UndoOrRedo(pDoc, &CUndoManager::CanUndo, &CUndoManager::Undo);
    ResumeNodeEditAfterUndo(bNodeEditing);
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::ResumeNodeEditAfterUndo(BOOL bWasEditing)
{
    CGItem* pItem = m_NodeEdit.GetItem();
    ForgetNodeSelectionOf(pItem);
    // An undone creation takes the object out of its layer (it keeps the layer's list as
    // its home for a redo): node editing stays ended then, as on a layer now not editable.
    if (!bWasEditing || pItem == nullptr || !IsItemLayerEditable(pItem) ||
        pItem->GetLayer()->m_Graphes.FindItem(pItem) == nullptr)
        return;
    m_NodeEdit.m_bActive = 1;
    DrawNodeMarks();
    UpdateNodeEditorButtons();
}

void COrvantaView::OnEditRedo()
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    m_bNewPath = 1;
    UndoOrRedo(pDoc, &CUndoManager::CanRedo, &CUndoManager::Redo);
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
