// The stroke undo record (kind 16): the line attributes the items had in a list parallel to
// the affected items, the attributes applied and how they were applied (SetLineCharacter's
// mode: 3 all, 2 all but the colour, 1 all but the width, 0 the style alone).
#pragma once

#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/attributeundo.h"
#include "Dudoviza/items/linecharacter.h"
#include "platform/core/list.h"

class CUndoStrokeParam : public CUndoParam, public CStrokeUndoRecord {
public:
    CUndoStrokeParam() { m_nKind = 16; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;

    void AppendLineCharacter(CGItem* pItem, const CLineCharacter& line) override;
    const CLineCharacter& GetNextLineCharacter(POSITION& pos) override;

    CList<CLineCharacter> m_LineList{10};
    CLineCharacter m_NewLine;
    BYTE m_nLineMode = 3;
};
