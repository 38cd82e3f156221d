// The undo records of items entering and leaving the drawing: created (kind 1), deleted
// (kind 3), replaced by others (kind 4) and converted into another class in place (kind 21).
//
// While a record is applied the items it removed sit in the trash and belong to it; while it
// is undone the items it created do. Lists parallel to the affected items hold one entry per
// affected item, in the same order.
#pragma once

#include "Dudoviza/document/undoparam.h"

// The created items; Redo puts them back, unselected, where Undo took them out.
class CUndoCreateParam : public CUndoParam {
public:
    CUndoCreateParam() { m_nKind = UNDO_CREATE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;
};

// The deleted items and, for each, the item that followed it in its layer (or null), so that
// Undo puts every item back at its place. The followers are marks: one deleted since sends its
// item to the end, even when a new item now has its address.
class CUndoDeleteParam : public CUndoParam {
public:
    CUndoDeleteParam() { m_nKind = UNDO_DELETE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;

    CList<CItemMark> m_FollowerList{10};
};

// The replaced (old) items and the items that replaced them; either side goes back,
// selected, where the record last took it out: the old items the first time at the ends of
// their layers, in their recorded order.
class CUndoChangeParam : public CUndoParam {
public:
    CUndoChangeParam() { m_nKind = UNDO_CHANGE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CTypedPtrList<CPtrList, CGItem*> m_NewList{10};
};

// The source items and, pair by pair, their conversions; each side takes the other's exact
// place in its layer.
class CUndoTypeConvertParam : public CUndoParam {
public:
    CUndoTypeConvertParam() { m_nKind = UNDO_TYPECONVERT; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CTypedPtrList<CPtrList, CGItem*> m_NewList{10};
};
