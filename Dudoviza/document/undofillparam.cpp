/*
 * Restores or reapplies fills on the affected items, then tells the views if the manager has a
 * document. Undo walks the items and their old fills together, while Redo gives every item the
 * same new fill.
 */
#include "Dudoviza/document/undofillparam.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"

void CUndoFillParam::Undo(CUndoManager* pManager)
{
    POSITION fill = m_FillList.GetHeadPosition();
    // The fill position is handed to the item, which takes its fill through this record; the loop
    // also ends if the fills run out.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr && fill != nullptr;)
        m_AffectedList.GetNext(pos)->RestoreFillStruct(*this, fill);
    if (pManager->m_pDoc != nullptr)
        pManager->m_pDoc->UpdateDrawingViews(HINT_ITEMLIST, &m_AffectedList);
}

void CUndoFillParam::Redo(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;)
        m_AffectedList.GetNext(pos)->SetFillStruct(m_NewFill);
    if (pManager->m_pDoc != nullptr)
        pManager->m_pDoc->UpdateDrawingViews(HINT_ITEMLIST, &m_AffectedList);
}

void CUndoFillParam::AppendFill(CGItem* pItem, const CFillStruct& fill)
{
    // Both lists grow together, which keeps Undo's pairing right.
    m_AffectedList.AddTail(pItem);
    m_FillList.AddTail(fill);
}

// Moves pos on to the next fill; pos must not be null.
const CFillStruct& CUndoFillParam::GetNextFill(POSITION& pos)
{
    return m_FillList.GetNext(pos);
}
