// The undo record of a deleted layer (kind 7): the layer and the index it had in its
// drawing's layer list. While applied the layer sits in the trash and belongs to the record.
#pragma once

#include "Dudoviza/document/undoparam.h"

class CLayer;

class CUndoDeleteLayerParam : public CUndoParam {
public:
    CUndoDeleteLayerParam() { m_nKind = UNDO_DELETELAYER; }

    // Back before the layer now at the index, or on top when there is none.
    void Undo(CUndoManager* pManager) override;
    // Out of the list again; its items leave the selection, and when it was the current
    // layer the top one becomes current.
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;

    CLayer* m_pLayer = nullptr;
    int m_nIndex = 0;
};
