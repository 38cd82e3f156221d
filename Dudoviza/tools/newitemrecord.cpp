/*
 * Hands a new item to the view and then records its creation for undo, taking over the item
 * whether or not it can be placed.
 */
#include "Dudoviza/tools/newitemrecord.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/toolview.h"

bool AddCreatedItem(CToolView* pView, CGItem* pItem)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    COrvantaDoc* pDoc = pView->GetDrawingDocument();
    if (pDrawing == nullptr || pDrawing->m_pCurLayer == nullptr || pDoc == nullptr) {
        // The caller has already given the item up, so it must not use the pointer after a false
        // return.
        delete pItem;
        return false;
    }
    pItem->InvalidateBounds();
    pView->AddNewItem(pItem);
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_AffectedList.AddTail(pItem);
    pDoc->GetUndoManager().AddUndo(pRecord);
    return true;
}
