#include "Dudoviza/document/undoitemparams.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

namespace {

using ItemList = CTypedPtrList<CPtrList, CGItem*>;

void DeleteTrashed(CUndoManager* pManager, ItemList& list, BOOL bFromLast)
{
    if (bFromLast) {
        for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
            pManager->DeleteTrashedItem(list.GetPrev(pos));
    } else {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            pManager->DeleteTrashedItem(list.GetNext(pos));
    }
}

// Puts pEntering into the layer of pStaying, right before it, with the id given; selected and
// out of the trash.
void InsertBeside(CUndoManager* pManager, CGItem* pEntering, int nID, CGItem* pStaying)
{
    CGraphes* pGraphes = CGraphes::FromItem(pStaying);
    ASSERT(pGraphes != nullptr);
    if (pGraphes == nullptr)
        return;
    const POSITION pos = pGraphes->GetItemNode(pStaying);
    if (pos != nullptr)
        pGraphes->InsertItemBeforeWithID(pEntering, nID, pos);
    else
        pGraphes->AddItemWithID(pEntering, nID);
    if (CAllLayer* pDrawing = pGraphes->GetAllLayer())
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pEntering));
    pManager->UntrashItem(pEntering);
}

// Pair by pair, the entering item takes the leaving one's place (keeping its own id) and the
// leaving one goes to the trash. Items without a partner (one list longer than the other)
// still move: an entering one back at the end of its layer, a leaving one into the trash.
// Returns the drawing.
CAllLayer* ExchangePairs(CUndoManager* pManager, ItemList& entering, ItemList& leaving)
{
    CAllLayer* pDrawing = nullptr;
    POSITION other = leaving.GetHeadPosition();
    POSITION pos = entering.GetHeadPosition();
    while (pos != nullptr && other != nullptr) {
        CGItem* pEntering = entering.GetNext(pos);
        CGItem* pLeaving = leaving.GetNext(other);
        InsertBeside(pManager, pEntering, pEntering->GetID(), pLeaving);
        CUndoParam::TakeOut(pManager, pLeaving);
        pDrawing = pEntering->GetAllLayer();
    }
    while (other != nullptr) {
        CGItem* pLeaving = leaving.GetNext(other);
        if (pDrawing == nullptr)
            pDrawing = pLeaving->GetAllLayer();
        CUndoParam::TakeOut(pManager, pLeaving);
    }
    while (pos != nullptr) {
        CGItem* pEntering = entering.GetNext(pos);
        if (CGraphes* pGraphes = CGraphes::FromItem(pEntering))
            pGraphes->AddItemWithID(pEntering, pEntering->GetID());
        if (CAllLayer* pAll = pEntering->GetAllLayer()) {
            pAll->m_SelectedList.AddSelectedItem(CGExtItem(pEntering));
            pDrawing = pAll;
        }
        pManager->UntrashItem(pEntering);
    }
    return pDrawing;
}

} // namespace

// ---- kind 1

void CUndoCreateParam::Undo(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetPrev(pos);
        UpdateViews(pManager, HINT_ITEMREMOVED, pItem);
        TakeOutFromPlace(pManager, pItem);
    }
}

void CUndoCreateParam::Redo(CUndoManager* pManager)
{
    // First to last, the reverse of Undo: each item finds the follower it left, so the items
    // lie over one another, and under anything placed after them, as they did.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        PutBackInPlace(pItem);
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
        pManager->UntrashItem(pItem);
    }
}

void CUndoCreateParam::DiscardUndone(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_AffectedList, TRUE);
}

// ---- kind 3

void CUndoDeleteParam::Undo(CUndoManager* pManager)
{
    CAllLayer* pDrawing = GetDrawing();
    UpdateViews(pManager, HINT_TRACKERS, SelectionHint());
    ClearSelection(pDrawing);
    // From the last: of two deleted neighbours the later one is back before the earlier one
    // goes in front of it.
    POSITION follower = m_FollowerList.GetTailPosition();
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetPrev(pos);
        const CItemMark mark = follower != nullptr ? m_FollowerList.GetPrev(follower) : CItemMark();
        // A follower that has left the layer since sends the item to the end.
        if (!PutBackBefore(pItem, mark))
            continue;
        Select(pItem);
        pManager->UntrashItem(pItem);
    }
    UpdateViews(pManager, HINT_SELECTION, SelectionHint());
}

void CUndoDeleteParam::Redo(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetPrev(pos);
        CAllLayer* pDrawing = pItem->GetAllLayer();
        UpdateViews(pManager, HINT_ITEMAREA, pItem);
        TakeOut(pManager, pItem);
        ClearSelection(pDrawing);
    }
}

void CUndoDeleteParam::DiscardApplied(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_AffectedList, FALSE);
}

// ---- kind 4

void CUndoChangeParam::Undo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_NewList);
    for (POSITION pos = m_NewList.GetTailPosition(); pos != nullptr;)
        TakeOutFromPlace(pManager, m_NewList.GetPrev(pos));
    // First to last: the old items lie over one another in their recorded order, at the end
    // the first time (the operation took them out), then where Redo took them out.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        PutBackInPlace(pItem);
        Select(pItem);
        pManager->UntrashItem(pItem);
    }
    // The old items' areas are repainted with their frames: they need not lie within the
    // areas the new items left.
    UpdateViews(pManager, HINT_SELECTION, SelectionHint());
}

void CUndoChangeParam::Redo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = m_AffectedList.GetPrev(pos);
        ClearSelection(pItem->GetAllLayer());
        TakeOutFromPlace(pManager, pItem);
    }
    CAllLayer* pDrawing = nullptr;
    // First to last, the reverse of Undo: a generator's new items (a filled cell under its
    // curves) keep the order they were made in and their places under later items.
    for (POSITION pos = m_NewList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_NewList.GetNext(pos);
        PutBackInPlace(pItem);
        Select(pItem);
        pManager->UntrashItem(pItem);
        pDrawing = pItem->GetAllLayer();
    }
    UpdateViews(pManager, HINT_SELECTION, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoChangeParam::DiscardApplied(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_AffectedList, FALSE);
}

void CUndoChangeParam::DiscardUndone(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_NewList, TRUE);
}

// ---- kind 21

void CUndoTypeConvertParam::Undo(CUndoManager* pManager)
{
    CAllLayer* pDrawing = ExchangePairs(pManager, m_AffectedList, m_NewList);
    UpdateViews(pManager, HINT_SELECTION, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoTypeConvertParam::Redo(CUndoManager* pManager)
{
    CAllLayer* pDrawing = ExchangePairs(pManager, m_NewList, m_AffectedList);
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoTypeConvertParam::DiscardApplied(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_AffectedList, FALSE);
}

void CUndoTypeConvertParam::DiscardUndone(CUndoManager* pManager)
{
    DeleteTrashed(pManager, m_NewList, TRUE);
}
