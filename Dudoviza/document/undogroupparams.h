// The undo records of grouping: a group made of items (kind 5), groups dissolved into their
// members (kind 6), and exploding, a dissolution together with a replacement (kind 11).
//
// A group's members are reached through the group (CGroupItem); clip containers give none
// yet, so their members are not moved by these records.
#pragma once

#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undoparam.h"

// The members in the affected list, the group they were put in.
class CUndoGroupParam : public CUndoParam {
public:
    CUndoGroupParam() { m_nKind = UNDO_GROUP; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CGItem* m_pGroup = nullptr;
};

// The dissolved groups in the affected list.
class CUndoUngroupParam : public CUndoParam {
public:
    CUndoUngroupParam() { m_nKind = UNDO_UNGROUP; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
};

// The embedded records keep their own kinds (6 and 4) and are never in the history themselves.
class CUndoExplodeParam : public CUndoParam {
public:
    CUndoExplodeParam() { m_nKind = UNDO_EXPLODE; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CUndoUngroupParam m_UngroupParam;
    CUndoChangeParam m_ChangeParam;
};

// The members of a group, in order (empty for any other item).
void GetContainerMembers(CGItem* pContainer, CTypedPtrList<CPtrList, CGItem*>& members);
// Makes a group forget its members so that deleting it leaves them alone.
void DetachContainerMembers(CGItem* pContainer);
