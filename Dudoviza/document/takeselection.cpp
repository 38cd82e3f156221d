/*
 * Moves a drawing's selected items into a change record, in selection order.
 */
#include "Dudoviza/document/takeselection.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/items/selecteditemlist.h"

void TakeSelectionInto(CAllLayer* pDrawing, CUndoChangeParam* pRecord)
{
    // Has to come before the loop, which empties this same list.
    pDrawing->TrashItems(pDrawing->m_SelectedList);
    // Removing an item takes it out of the selection too.
    while (!pDrawing->m_SelectedList.IsEmpty()) {
        // The head is read afresh each round because RemoveItem shortens the list.
        CGItem* pItem = pDrawing->m_SelectedList.GetHead().m_pItem;
        pRecord->m_AffectedList.AddTail(pItem);
        pDrawing->RemoveItem(pItem);
    }
}
