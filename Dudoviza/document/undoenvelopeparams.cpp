#include "Dudoviza/document/undoenvelopeparams.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"

namespace {

CGItem* OnlyItem(const CTypedPtrList<CPtrList, CGItem*>& list)
{
    ASSERT(list.GetCount() == 1);
    return list.GetCount() == 1 ? list.GetHead() : nullptr;
}

} // namespace

// ---- kind 25

void CUndoAddEnvelopeParam::Undo(CUndoManager* pManager)
{
    CGItem* pItem = OnlyItem(m_AffectedList);
    if (pItem == nullptr)
        return;
    UpdateViews(pManager, HINT_ITEMAREA, m_pFrame);
    pItem->m_pEnvelope = nullptr;
}

void CUndoAddEnvelopeParam::Redo(CUndoManager* pManager)
{
    CGItem* pItem = OnlyItem(m_AffectedList);
    if (pItem == nullptr)
        return;
    pItem->m_pEnvelope = m_pFrame;
    UpdateViews(pManager, HINT_ITEMAREA, m_pFrame);
}

void CUndoAddEnvelopeParam::DiscardUndone(CUndoManager* /*pManager*/)
{
    delete m_pFrame;
    m_pFrame = nullptr;
}

// ---- kind 26

void CUndoDelEnvelopeParam::Undo(CUndoManager* pManager)
{
    CGItem* pItem = OnlyItem(m_AffectedList);
    if (pItem == nullptr)
        return;
    pItem->m_pEnvelope = m_pFrame;
    UpdateViews(pManager, HINT_ITEMAREA, m_pFrame);
}

void CUndoDelEnvelopeParam::Redo(CUndoManager* pManager)
{
    CGItem* pItem = OnlyItem(m_AffectedList);
    if (pItem == nullptr)
        return;
    UpdateViews(pManager, HINT_ITEMAREA, m_pFrame);
    pItem->m_pEnvelope = nullptr;
}

void CUndoDelEnvelopeParam::DiscardApplied(CUndoManager* /*pManager*/)
{
    delete m_pFrame;
    m_pFrame = nullptr;
}

// ---- kind 27

void CUndoEnvTransParam::Undo(CUndoManager* pManager)
{
    SwapLeaves(pManager);
}

void CUndoEnvTransParam::Redo(CUndoManager* pManager)
{
    SwapLeaves(pManager);
}

void CUndoEnvTransParam::DiscardApplied(CUndoManager* /*pManager*/)
{
    DeleteLeaves();
}

void CUndoEnvTransParam::DiscardUndone(CUndoManager* /*pManager*/)
{
    DeleteLeaves();
}

void CUndoEnvTransParam::DeleteLeaves()
{
    // The text item's other version is not the record's to free.
    while (!m_LeafList.IsEmpty()) {
        CGItem* pLeaf = m_LeafList.RemoveHead();
        if (pLeaf != nullptr && pLeaf->GetItemType() != ITEM_TEXT)
            delete pLeaf;
    }
}

void CUndoEnvTransParam::SwapSlot(CGItem*& pSlot, POSITION& leaf)
{
    if (pSlot->GetItemType() == ITEM_GROUP) {
        // The leaves were collected by the same depth-first walk, so the entries come in the
        // order of the member slots. The group's cached bounds are then stale.
        CGroupItem* pGroup = static_cast<CGroupItem*>(pSlot);
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
            SwapSlot(pGroup->GetNext(pos).m_pItem, leaf);
        pSlot->InvalidateBounds();
        return;
    }
    ASSERT(leaf != nullptr);
    if (leaf == nullptr)
        return;
    CGItem* pEntering = m_LeafList.GetAt(leaf);
    CGItem* pLeaving = pSlot;
    pSlot = pEntering;
    m_LeafList.SetAt(leaf, pLeaving);
    // The frame stays with the item that is in the drawing.
    pEntering->m_pEnvelope = pLeaving->m_pEnvelope;
    pLeaving->m_pEnvelope = nullptr;
    m_LeafList.GetNext(leaf);
}

void CUndoEnvTransParam::SwapLeaves(CUndoManager* pManager)
{
    if (m_AffectedList.IsEmpty() || m_LeafList.IsEmpty())
        return;
    CGItem* pTop = m_AffectedList.GetHead();
    UpdateViews(pManager, HINT_ITEMREMOVED, pTop);
    CGraphes* pGraphes = CGraphes::FromItem(pTop);
    const BOOL bLeafTop = pTop->GetItemType() != ITEM_GROUP;
    if (bLeafTop) {
        m_AffectedList.RemoveAll();
        m_AffectedList.AddTail(m_LeafList.GetHead());
    }
    POSITION leaf = m_LeafList.GetHeadPosition();
    CGItem* pSlot = pTop;
    SwapSlot(pSlot, leaf);
    if (bLeafTop && pGraphes != nullptr) {
        // The entering item takes the leaving one's place in the layer, with a new id.
        const POSITION pos = pGraphes->GetItemNode(pTop);
        if (pos != nullptr) {
            pGraphes->InsertItemBefore(pSlot, pos);
            // A selected leaving item hands its place in the selection on, so that the
            // selection never holds an item outside the drawing.
            if (CAllLayer* pDrawing = pGraphes->GetAllLayer()) {
                if (const POSITION selected = pDrawing->m_SelectedList.FindItem(pTop)) {
                    pDrawing->m_SelectedList.InsertSelectedItemBefore(selected, pSlot);
                    pDrawing->m_SelectedList.RemoveItemAt(selected);
                }
            }
            pGraphes->RemoveItem(pTop);
        }
    }
    UpdateViews(pManager, HINT_ITEMREMOVED, pSlot);
}

void CollectLeafItems(CGItem* pItem, CUndoEnvTransParam* pParam)
{
    if (pItem->GetItemType() == ITEM_GROUP) {
        CTypedPtrList<CPtrList, CGItem*> members(10);
        GetContainerMembers(pItem, members);
        for (POSITION pos = members.GetHeadPosition(); pos != nullptr;)
            CollectLeafItems(members.GetNext(pos), pParam);
        return;
    }
    pParam->m_LeafList.AddTail(pItem);
}
