/*
 * Looks for an item by address in the item list of each layer; a null drawing or item gives FALSE.
 */
#include "Dudoviza/document/drawingmembership.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"

BOOL IsItemInDrawing(const CAllLayer* pDrawing, const CGItem* pItem)
{
    if (pDrawing == nullptr || pItem == nullptr)
        return FALSE;
    for (const CLayer* pLayer : pDrawing->m_LayerList) {
        if (pLayer != nullptr && pLayer->m_Graphes.FindItem(pItem) != nullptr)
            return TRUE;
    }
    return FALSE;
}
