#include "Dudoviza/document/undoparam.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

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
    CGraphes* pGraphes = CGraphes::FromItem(pItem);
    ASSERT(pGraphes != nullptr);
    if (pGraphes == nullptr)
        return;
    if (bNewIDIfNone)
        pGraphes->AddItem(pItem);
    else
        pGraphes->AddItemWithID(pItem, pItem->GetID());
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
