// The fill undo record (kind 15; the Unfill command records it as 37): the fills the items had
// in a list parallel to the affected items, and the fill that was applied.
#pragma once

#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/attributeundo.h"
#include "Dudoviza/items/fillstruct.h"
#include "platform/core/list.h"

class CUndoFillParam : public CUndoParam, public CFillUndoRecord {
public:
    CUndoFillParam() { m_nKind = 15; }

    // Each item takes back its fill, in step with the list; the views are told.
    void Undo(CUndoManager* pManager) override;
    // Each item gets the applied fill.
    void Redo(CUndoManager* pManager) override;

    void AppendFill(CGItem* pItem, const CFillStruct& fill) override;
    const CFillStruct& GetNextFill(POSITION& pos) override;

    CList<CFillStruct> m_FillList{10};
    CFillStruct m_NewFill;
};
