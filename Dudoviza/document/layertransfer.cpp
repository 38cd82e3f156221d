/*
 * Puts a drawing's selected items onto a target layer and changes the order of its layers. Both
 * transfers walk the drawing's selection list: a move takes an item out of its present list before
 * linking it into the target's, while a copy appends clones. A null target changes nothing.
 */
#include "Dudoviza/document/layertransfer.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

void MoveSelectionToLayer(CAllLayer& drawing, CLayer* pTarget)
{
    if (pTarget == nullptr)
        return;
    for (const CGExtItem& link : drawing.m_SelectedList) {
        CGraphes* pSource = CGraphes::FromItem(link.m_pItem);
        ASSERT(pSource != nullptr && pSource->GetItemNode(link.m_pItem) != nullptr);
        if (pSource == nullptr)
            continue;
        pSource->RemoveItem(link.m_pItem);
        pTarget->m_Graphes.AddExtItem(link);
        pTarget->m_Graphes.AttachItem(link);
    }
}

void CopySelectionToLayer(CAllLayer& drawing, CLayer* pTarget)
{
    if (pTarget == nullptr)
        return;
    CList<CGExtItem, CGExtItem> copies(10);
    for (const CGExtItem& link : drawing.m_SelectedList) {
        CGItem* pCopy = link.m_pItem != nullptr ? link.m_pItem->Clone(1) : nullptr;
        if (pCopy == nullptr)
            continue;
        pTarget->m_Graphes.AddItem(pCopy);
        copies.AddTail(CGExtItem(pCopy));
    }
    // The selection is replaced only after the loop, which was still walking it. Items that gave
    // no clone are missing from the new one.
    drawing.m_SelectedList.RemoveAllSelected();
    drawing.m_SelectedList.AddList(copies);
}

bool MoveLayerTo(CAllLayer& drawing, int nFrom, int nTo)
{
    const INT_PTR nCount = drawing.m_LayerList.GetCount();
    if (nFrom < 0 || nTo < 0 || nFrom >= nCount || nTo >= nCount)
        return false;
    if (nFrom == nTo)
        return true;
    const POSITION pos = drawing.m_LayerList.FindIndex(nFrom);
    CLayer* pLayer = drawing.m_LayerList.GetAt(pos);
    drawing.m_LayerList.RemoveAt(pos);
    // The count is already one less here. Of four layers, moving 0 to 3 leaves three, so 3 >= 3
    // appends; moving 0 to 2 inserts before the old fourth.
    if (nTo >= drawing.m_LayerList.GetCount())
        drawing.m_LayerList.AddTail(pLayer);
    else
        drawing.m_LayerList.InsertBefore(drawing.m_LayerList.FindIndex(nTo), pLayer);
    return true;
}
