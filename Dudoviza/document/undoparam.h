// CUndoParam: the base of the undo records. A record is made after its operation has been
// carried out (so it starts applied), remembers the items the operation touched, and knows
// how to take the operation back (Undo), apply it again (Redo), and free what only it still
// owns when it leaves the history: DiscardApplied when it leaves applied (the items the
// operation removed), DiscardUndone when it leaves undone (the items it created).
//
// The kind code names the operation in the Undo and Redo menu items; several operations share
// a record class and set their own code.
#pragma once

#include "platform/core/list.h"

class CGItem;
class CUndoManager;

class CUndoParam {
public:
    CUndoParam() = default;
    // Frees the record's lists, never the items they point to.
    virtual ~CUndoParam() = default;
    CUndoParam(const CUndoParam&) = delete;
    CUndoParam& operator=(const CUndoParam&) = delete;

    virtual void Undo(CUndoManager* pManager);
    virtual void Redo(CUndoManager* pManager);
    virtual void DiscardApplied(CUndoManager* pManager);
    virtual void DiscardUndone(CUndoManager* pManager);

    CTypedPtrList<CPtrList, CGItem*> m_AffectedList{10};
    int m_nKind = 0;
};

// The kinds the history itself tells apart.
constexpr int UNDO_CREATE = 1;
constexpr int UNDO_MOVE = 8;
constexpr int UNDO_RECTSHAPE = 10;
