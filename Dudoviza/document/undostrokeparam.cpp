/*
 * Puts saved line attributes back into the items on Undo and applies the new line again, in the
 * recorded mode, on Redo.
 */
#include "Dudoviza/document/undostrokeparam.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"

void CUndoStrokeParam::Undo(CUndoManager* pManager)
{
    POSITION line = m_LineList.GetHeadPosition();
    // The loop does not advance line itself; RestoreLineCharacter receives it together with the
    // record to read from.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr && line != nullptr;)
        m_AffectedList.GetNext(pos)->RestoreLineCharacter(*this, line);
    if (pManager->m_pDoc != nullptr)
        pManager->m_pDoc->UpdateDrawingViews(HINT_ITEMLIST, &m_AffectedList);
}

void CUndoStrokeParam::Redo(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;)
        m_AffectedList.GetNext(pos)->SetLineCharacter(m_NewLine, m_nLineMode);
    if (pManager->m_pDoc != nullptr)
        pManager->m_pDoc->UpdateDrawingViews(HINT_ITEMLIST, &m_AffectedList);
}

// Adding to both lists in one call keeps their order matched, which Undo depends on.
void CUndoStrokeParam::AppendLineCharacter(CGItem* pItem, const CLineCharacter& line)
{
    m_AffectedList.AddTail(pItem);
    m_LineList.AddTail(line);
}

const CLineCharacter& CUndoStrokeParam::GetNextLineCharacter(POSITION& pos)
{
    // GetNext advances pos, which must not be null.
    return m_LineList.GetNext(pos);
}
