// The undo records of clipping: cutting by curves (kind 22, a conversion and a deletion
// together), items put into a clip container (kind 46) and a container's items taken out
// again (kind 47).
//
// A container deleted for good has first emptied its item list and forgotten its clip path
// (DetachContainerMembers): by then those items are back in the drawing.
#pragma once

#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undoparam.h"

// The embedded records keep their own kinds (21 and 3) and are never in the history
// themselves.
class CUndoClipParam : public CUndoParam {
public:
    CUndoClipParam() { m_nKind = UNDO_CLIP; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CUndoTypeConvertParam m_ConvertParam;
    CUndoDeleteParam m_DeleteParam;
};

// The items put into the container in the affected list.
class CUndoVirtualClipParam : public CUndoParam {
public:
    CUndoVirtualClipParam() { m_nKind = UNDO_VIRTUALCLIP; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardUndone(CUndoManager* pManager) override;

    CGItem* m_pContainer = nullptr;
};

// The container in the affected list; the items it held and its clip path.
class CUndoUnVirtualClipParam : public CUndoParam {
public:
    CUndoUnVirtualClipParam() { m_nKind = UNDO_UNVIRTUALCLIP; }

    void Undo(CUndoManager* pManager) override;
    void Redo(CUndoManager* pManager) override;
    void DiscardApplied(CUndoManager* pManager) override;

    CTypedPtrList<CPtrList, CGItem*> m_ClippedList{10};
    CGItem* m_pClipPath = nullptr;
};
