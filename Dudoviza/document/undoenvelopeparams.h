// The undo records of envelopes: a frame hung on an item (kind 25), a frame taken off
// (kind 26), and an envelope distortion that replaced every leaf under an item by a distorted
// version (kind 27). The record owns what is out of the drawing in its state: the frame while
// it is off its item, the other versions of the leaves always.
#pragma once

#include "Dudoviza/document/undoparam.h"

class CEnvelopeFrame;

class CUndoAddEnvelopeParam : public CUndoParam {
public:
    CUndoAddEnvelopeParam() { m_nKind = UNDO_ADDENVELOPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CEnvelopeFrame* m_pFrame = nullptr;
};

class CUndoDelEnvelopeParam : public CUndoParam {
public:
    CUndoDelEnvelopeParam() { m_nKind = UNDO_DELENVELOPE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;

    CEnvelopeFrame* m_pFrame = nullptr;
};

// One top item (a group or a single item) in the affected list and, in the order of a
// depth-first walk of it, the other version of every leaf under it. Undo and Redo are one
// exchange of the leaves (see SwapLeaves).
class CUndoEnvTransParam : public CUndoParam {
public:
    CUndoEnvTransParam() { m_nKind = UNDO_ENVTRANS; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    // Both delete the other versions, text items excepted.
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CTypedPtrList<CPtrList, CGItem*> m_LeafList{10};

private:
    void SwapLeaves(CUndoManager* pManager);
    void SwapSlot(CGItem*& pSlot, POSITION& leaf);
    void DeleteLeaves();
};

// Appends the leaves under the item to the record's list of other versions: a group's members
// depth-first, any other item itself.
void CollectLeafItems(CGItem* pItem, CUndoEnvTransParam* pParam);
