#include "Dudoviza/document/undoparam.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

namespace {

// The id of an item that has none yet (CGItem::m_nID's start).
constexpr int kNoItemID = -1;

} // namespace

void CUndoParam::Undo(CUndoManager* /*pManager*/)
{
}

void CUndoParam::Redo(CUndoManager* /*pManager*/)
{
}

void CUndoParam::DiscardApplied(CUndoManager* /*pManager*/)
{
}

void CUndoParam::DiscardUndone(CUndoManager* /*pManager*/)
{
}

void CUndoParam::UpdateViews(CUndoManager* pManager, LPARAM lHint, CObject* pHint)
{
    if (pManager != nullptr && pManager->m_pDoc != nullptr)
        pManager->m_pDoc->UpdateDrawingViews(lHint, pHint);
}

CAllLayer* CUndoParam::GetDrawing() const
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        const CGItem* pItem = m_AffectedList.GetNext(pos);
        if (pItem != nullptr && pItem->GetAllLayer() != nullptr)
            return pItem->GetAllLayer();
    }
    return nullptr;
}

CObject* CUndoParam::SelectionHint() const
{
    CAllLayer* pDrawing = GetDrawing();
    return pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr;
}

void CUndoParam::RemoveFromDrawing(CGItem* pItem)
{
    if (CAllLayer* pDrawing = pItem->GetAllLayer())
        pDrawing->RemoveItem(pItem);
    else if (CGraphes* pGraphes = CGraphes::FromItem(pItem))
        pGraphes->RemoveItem(pItem);
}

void CUndoParam::TakeOut(CUndoManager* pManager, CGItem* pItem)
{
    RemoveFromDrawing(pItem);
    pManager->AddTrashItem(pItem);
}

void CUndoParam::PutBack(CGItem* pItem, BOOL bNewIDIfNone)
{
    PutBackBefore(pItem, CItemMark(), bNewIDIfNone);
}

BOOL CUndoParam::PutBackBefore(CGItem* pItem, const CItemMark& follower, BOOL bNewIDIfNone)
{
    CGraphes* pGraphes = CGraphes::FromItem(pItem);
    ASSERT(pGraphes != nullptr);
    if (pGraphes == nullptr)
        return FALSE;
    // Searched by mark: a follower deleted since must not be read, nor taken for another.
    PutBackAtNode(pGraphes, pItem, pGraphes->FindMarkedItem(follower), bNewIDIfNone);
    return TRUE;
}

void CUndoParam::PutBackAtNode(CGraphes* pGraphes, CGItem* pItem, POSITION at, BOOL bNewIDIfNone)
{
    const int nID = bNewIDIfNone && pItem->GetID() == kNoItemID ? pGraphes->NewItemID() : pItem->GetID();
    if (at != nullptr)
        pGraphes->InsertItemBeforeWithID(pItem, nID, at);
    else
        pGraphes->AddItemWithID(pItem, nID);
}

void CUndoParam::NotePlace(const CGItem* pItem)
{
    m_LastPutBack = CItemMark();
    const CGraphes* pGraphes = CGraphes::FromItem(pItem);
    m_Places[pItem] = CItemMark(pGraphes != nullptr ? pGraphes->GetFollowingItem(pItem) : nullptr);
}

void CUndoParam::TakeOutFromPlace(CUndoManager* pManager, CGItem* pItem)
{
    NotePlace(pItem);
    TakeOut(pManager, pItem);
}

void CUndoParam::RemoveFromPlace(CGItem* pItem)
{
    NotePlace(pItem);
    RemoveFromDrawing(pItem);
}

void CUndoParam::PutBackInPlace(CGItem* pItem, BOOL bNewIDIfNone)
{
    CItemMark follower;
    if (const auto noted = m_Places.find(pItem); noted != m_Places.end()) {
        follower = noted->second;
        m_Places.erase(noted);
    }
    CGraphes* pGraphes = CGraphes::FromItem(pItem);
    ASSERT(pGraphes != nullptr);
    if (pGraphes == nullptr)
        return;
    // Put back in the reverse order of their taking out, most items follow the one put back
    // just before: that one is this record's own, alive and found at its node, which spares a
    // search of the layer for each item of a large step. Any other follower is searched by
    // mark: deleted since, it must not be read, nor another item at its address taken for it.
    POSITION at = nullptr;
    if (!follower.IsNull())
        at = follower == m_LastPutBack ? pGraphes->GetItemNode(follower.m_pItem) : pGraphes->FindMarkedItem(follower);
    PutBackAtNode(pGraphes, pItem, at, bNewIDIfNone);
    m_LastPutBack = CItemMark(pItem);
}

void CUndoParam::Select(CGItem* pItem)
{
    CAllLayer* pDrawing = pItem->GetAllLayer();
    if (pDrawing != nullptr && pDrawing->m_SelectedList.FindItem(pItem) == nullptr)
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
}

void CUndoParam::ClearSelection(CAllLayer* pDrawing)
{
    if (pDrawing != nullptr)
        pDrawing->m_SelectedList.RemoveAllSelected();
}
