#include "Dudoviza/document/undolayerparam.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"

// The layer manager refills its list from the document when the views hear of the layer
// (hint 12); it is not built yet, so the hint is all that is sent.

void CUndoDeleteLayerParam::Undo(CUndoManager* pManager)
{
    CAllLayer* pDrawing = m_pLayer != nullptr ? m_pLayer->m_pOwner : nullptr;
    if (pDrawing == nullptr)
        return;
    const POSITION pos = m_nIndex >= 0 ? pDrawing->m_LayerList.FindIndex(m_nIndex) : nullptr;
    if (pos != nullptr)
        pDrawing->m_LayerList.InsertBefore(pos, m_pLayer);
    else
        pDrawing->m_LayerList.AddTail(m_pLayer);
    pManager->UntrashLayer(m_pLayer);
    UpdateViews(pManager, HINT_LAYER, m_pLayer);
}

void CUndoDeleteLayerParam::Redo(CUndoManager* pManager)
{
    CAllLayer* pDrawing = m_pLayer != nullptr ? m_pLayer->m_pOwner : nullptr;
    if (pDrawing == nullptr)
        return;
    const POSITION pos = pDrawing->m_LayerList.Find(m_pLayer);
    if (pos == nullptr)
        return;
    // Items outside the drawing must not stay selected, or later commands would edit them.
    CList<CGExtItem, CGExtItem>& items = m_pLayer->m_Graphes.m_ItemList;
    for (POSITION item = items.GetHeadPosition(); item != nullptr;) {
        if (const POSITION selected = pDrawing->m_SelectedList.FindItem(items.GetNext(item).m_pItem))
            pDrawing->m_SelectedList.RemoveItemAt(selected);
    }
    pDrawing->m_LayerList.RemoveAt(pos);
    pManager->AddTrashLayer(m_pLayer);
    if (pDrawing->m_pCurLayer == m_pLayer)
        pDrawing->m_pCurLayer = pDrawing->m_LayerList.IsEmpty() ? nullptr : pDrawing->m_LayerList.GetTail();
    UpdateViews(pManager, HINT_LAYER, m_pLayer);
}

void CUndoDeleteLayerParam::DiscardApplied(CUndoManager* pManager)
{
    pManager->DeleteTrashedLayer(m_pLayer);
}
