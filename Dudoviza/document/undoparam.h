// CUndoParam: the base of the undo records. A record is made after its operation has been
// carried out (so it starts applied), remembers the items the operation touched, and knows
// how to take the operation back (Undo), apply it again (Redo), and free what only it still
// owns when it leaves the history: DiscardApplied when it leaves applied (the items the
// operation removed), DiscardUndone when it leaves undone (the items it created).
//
// The kind code names the operation in the Undo and Redo menu items; several operations share
// a record class and set their own code.
//
// A record that takes items out of the drawing notes where each stood in its layer (the item
// that followed it then) and puts it back there, so that items placed meanwhile without an
// undo step (a barcode) keep their place in the stacking order. Put back in the reverse order
// of their taking out, the items find their followers as they left them. A follower is not the
// record's own and may be deleted meanwhile: it is kept as a mark (itemmark.h), never as a bare
// address another item could take over.
#pragma once

#include "Dudoviza/document/itemmark.h"
#include "platform/core/list.h"
#include "platform/core/types.h"

#include <unordered_map>

class CAllLayer;
class CGItem;
class CGraphes;
class CObject;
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
    // FALSE for a record whose Undo could not take its operation back; the history refuses it.
    virtual BOOL IsUndoable() const { return TRUE; }

    // Taking an item out as records do: out of the selection and the layer (the views told,
    // hint 5), then into the trash. Items out of the drawing keep the owner list (layer) and
    // id they had, which is how records put them back.
    static void TakeOut(CUndoManager* pManager, CGItem* pItem);

    CTypedPtrList<CPtrList, CGItem*> m_AffectedList{10};
    int m_nKind = 0;

protected:
    // The other steps the records share.
    // The document's views told; nothing without a document.
    static void UpdateViews(CUndoManager* pManager, LPARAM lHint, CObject* pHint);
    // The drawing the items of the record belong to, through its first affected item.
    CAllLayer* GetDrawing() const;
    // The drawing's selection as a hint object (null without a drawing).
    CObject* SelectionHint() const;
    // Out of the selection and the layer (the views told, hint 5), nothing more.
    static void RemoveFromDrawing(CGItem* pItem);
    // Appended to the layer it remembers, with its own id; bNewIDIfNone gives an item that
    // has no id a new one.
    static void PutBack(CGItem* pItem, BOOL bNewIDIfNone = FALSE);
    // Into the layer it remembers before the marked follower when that layer still holds it,
    // else appended; ids as PutBack. FALSE when the item remembers no layer.
    static BOOL PutBackBefore(CGItem* pItem, const CItemMark& follower, BOOL bNewIDIfNone = FALSE);
    // TakeOut and RemoveFromDrawing, noting first where the item stood.
    void TakeOutFromPlace(CUndoManager* pManager, CGItem* pItem);
    void RemoveFromPlace(CGItem* pItem);
    // Back where this record last took the item out; at the end when it never did.
    void PutBackInPlace(CGItem* pItem, BOOL bNewIDIfNone = FALSE);
    static void Select(CGItem* pItem);
    static void ClearSelection(CAllLayer* pDrawing);

private:
    void NotePlace(const CGItem* pItem);
    // Before the node at (appended when null), with its id or a new one as PutBack gives.
    static void PutBackAtNode(CGraphes* pGraphes, CGItem* pItem, POSITION at, BOOL bNewIDIfNone);

    // Each item taken out and not yet put back, with the item that followed it then (null:
    // it was the last of its layer).
    std::unordered_map<const CGItem*, CItemMark> m_Places;
    // The item this record put back last, while nothing has been taken out since.
    CItemMark m_LastPutBack;
};

// The kind codes (string IDS_UNDOKIND_BASE + kind names each in the menus).
enum UndoKind {
    UNDO_NONE = 0,
    UNDO_CREATE = 1,
    UNDO_EDIT = 2,
    UNDO_DELETE = 3,
    UNDO_CHANGE = 4,
    UNDO_GROUP = 5,
    UNDO_UNGROUP = 6,
    UNDO_DELETELAYER = 7,
    UNDO_MOVE = 8,
    UNDO_ROTATE = 9,
    UNDO_RECTSHAPE = 10,
    UNDO_EXPLODE = 11,
    UNDO_SCALE = 12,
    UNDO_TRANSFORM = 13,
    UNDO_MOVEROTATECENTER = 14,
    UNDO_FILL = 15,
    UNDO_STROKE = 16,
    UNDO_SINESHAPE = 17,
    UNDO_POLYLINESHAPE = 18,
    UNDO_POLYGONSHAPE = 19,
    UNDO_POLYLINEEXTRACT = 20,
    UNDO_TYPECONVERT = 21,
    UNDO_CLIP = 22,
    UNDO_POSITIONCHANGE = 23,
    UNDO_SAMESIZE = 24,
    UNDO_ADDENVELOPE = 25,
    UNDO_DELENVELOPE = 26,
    UNDO_ENVTRANS = 27,
    UNDO_POLYLINEEDIT = 28,
    UNDO_CURVERELIEF = 29,
    UNDO_MULTICOPY = 30,
    UNDO_RECTARRAY = 31,
    UNDO_CIRCLEARRAY = 32,
    UNDO_ELLIPSEARRAY = 33,
    UNDO_COMBINE = 34,
    UNDO_BREAK = 35,
    UNDO_RELIEF = 36,
    UNDO_UNFILL = 37,
    UNDO_DISTORTION = 38,
    UNDO_CURVEARRAY = 39,
    UNDO_BLEND = 40,
    UNDO_CONTOUR = 41,
    UNDO_DIVIDE = 42,
    UNDO_OPAQUE = 43,
    UNDO_IMAGERELIEF = 44,
    UNDO_IMAGETEXTURE = 45,
    UNDO_VIRTUALCLIP = 46,
    UNDO_UNVIRTUALCLIP = 47,
    UNDO_CURVEFILL = 48,
    UNDO_LINEFILL = 49,
};
