/*
 * Undoes and redoes three clipping commands by moving items and containers in and out of the
 * drawing. The cutting record passes its calls on to two embedded records. The other two mirror
 * each other: undoing a clip and redoing an unclip both take the container out and put its items
 * back selected. A container that is out of the drawing sits in the undo manager's trash, still
 * listing its items, until it is put back or the record is discarded.
 */
#include "Dudoviza/document/undoclipparams.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

// ---- kind 22

void CUndoClipParam::Undo(CUndoManager* pManager)
{
    m_DeleteParam.Undo(pManager);
    m_ConvertParam.Undo(pManager);
}

void CUndoClipParam::Redo(CUndoManager* pManager)
{
    m_DeleteParam.Redo(pManager);
    m_ConvertParam.Redo(pManager);
}

// Both embedded records must hear of a discard, as each looks after its own items.
void CUndoClipParam::DiscardApplied(CUndoManager* pManager)
{
    m_DeleteParam.DiscardApplied(pManager);
    m_ConvertParam.DiscardApplied(pManager);
}

void CUndoClipParam::DiscardUndone(CUndoManager* pManager)
{
    m_DeleteParam.DiscardUndone(pManager);
    m_ConvertParam.DiscardUndone(pManager);
}

// ---- kind 46

void CUndoVirtualClipParam::Undo(CUndoManager* pManager)
{
    if (m_pContainer == nullptr)
        return;
    // The container leaves before its items return, so they are not in the drawing twice, once
    // inside it and once on their own.
    TakeOutFromPlace(pManager, m_pContainer);
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        PutBackInPlace(pItem, TRUE);
        Select(pItem);
    }
    UpdateViews(pManager, HINT_SELECTION, SelectionHint());
}

void CUndoVirtualClipParam::Redo(CUndoManager* pManager)
{
    if (m_pContainer == nullptr)
        return;
    // From the last, the reverse of Undo putting them back.
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;)
        RemoveFromPlace(m_AffectedList.GetPrev(pos));
    PutBackInPlace(m_pContainer, TRUE);
    // Clears what was selected before, so that the container ends up as the whole selection.
    ClearSelection(m_pContainer->GetAllLayer());
    Select(m_pContainer);
    // The container is in the drawing again, so the trash must give it up; otherwise it could be
    // deleted while in use.
    pManager->UntrashItem(m_pContainer);
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    UpdateViews(pManager, HINT_ITEMAREA, m_pContainer);
}

void CUndoVirtualClipParam::DiscardUndone(CUndoManager* pManager)
{
    if (m_pContainer == nullptr)
        return;
    // The clipped items are back in the drawing; the container must not take them along.
    DetachContainerMembers(m_pContainer);
    pManager->DeleteTrashedItem(m_pContainer);
    // With the pointer cleared, a later Undo, Redo or discard returns at once.
    m_pContainer = nullptr;
}

// ---- kind 47

void CUndoUnVirtualClipParam::Undo(CUndoManager* pManager)
{
    // The assertion stops debug builds; the test after it makes a release build leave the drawing
    // untouched.
    ASSERT(m_AffectedList.GetCount() == 1);
    if (m_AffectedList.GetCount() != 1)
        return;
    // The clip path first, then the items from the last: the reverse of Redo putting them back.
    if (m_pClipPath != nullptr)
        RemoveFromPlace(m_pClipPath);
    for (POSITION pos = m_ClippedList.GetTailPosition(); pos != nullptr;)
        RemoveFromPlace(m_ClippedList.GetPrev(pos));
    CGItem* pContainer = m_AffectedList.GetHead();
    PutBackInPlace(pContainer);
    pManager->UntrashItem(pContainer);
}

void CUndoUnVirtualClipParam::Redo(CUndoManager* pManager)
{
    ASSERT(m_AffectedList.GetCount() == 1);
    if (m_AffectedList.GetCount() != 1)
        return;
    CGItem* pContainer = m_AffectedList.GetHead();
    // Fetched while the container is still in its place, for the selection hint at the end.
    CAllLayer* pDrawing = pContainer->GetAllLayer();
    TakeOutFromPlace(pManager, pContainer);
    // With items A and B and clip path P, Redo puts back A, B, P, and Undo takes out P, B, A.
    for (POSITION pos = m_ClippedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ClippedList.GetNext(pos);
        PutBackInPlace(pItem, TRUE);
        Select(pItem);
    }
    if (m_pClipPath != nullptr) {
        PutBackInPlace(m_pClipPath, TRUE);
        Select(m_pClipPath);
    }
    UpdateViews(pManager, HINT_SELECTION, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoUnVirtualClipParam::DiscardApplied(CUndoManager* pManager)
{
    if (m_AffectedList.IsEmpty())
        return;
    CGItem* pContainer = m_AffectedList.GetHead();
    // Must precede the deletion, because the container still lists items that now live in the
    // drawing.
    DetachContainerMembers(pContainer);
    // The affected list keeps the pointer, so this has to be the last use of the record.
    pManager->DeleteTrashedItem(pContainer);
}
