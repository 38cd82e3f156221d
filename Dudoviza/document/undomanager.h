// CUndoManager: the document's undo history, a linear list of records with the current
// position (the last applied record; null when nothing can be undone), and the trash that
// keeps items and layers taken out of the drawing alive while a record may bring them back.
//
// The manager owns its records. It never deletes what the trash lists: a record deletes the
// items it owns in its discard calls, and whatever is still listed when the manager goes is
// forgotten.
#pragma once

#include "platform/core/list.h"
#include "platform/core/types.h"

class CDrawingDocument;
class CGItem;
class CLayer;
class CUndoParam;

class CUndoManager {
public:
    CUndoManager() = default;
    // Discards every record by its state (applied up to the current one, undone after it).
    ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // Drops the undone records, appends the record as the current one (the manager owns it
    // from now on) and trims the oldest records to the "Undo Steps" limit. A record that says
    // it cannot be undone is deleted instead and the history stays as it was.
    void AddUndo(CUndoParam* pParam);
    void Undo();
    void Redo();
    BOOL CanUndo() const;
    BOOL CanRedo() const;

    void AddTrashItem(CGItem* pItem);
    // Takes the first entry equal to the item out of the trash (searched from the tail with
    // bFromTail); the item is not deleted.
    void UntrashItem(CGItem* pItem, BOOL bFromTail = FALSE);
    // Takes the item out of the trash and deletes it; nothing when it is not there.
    void DeleteTrashedItem(CGItem* pItem);
    void AddTrashLayer(CLayer* pLayer);
    void UntrashLayer(CLayer* pLayer);
    void DeleteTrashedLayer(CLayer* pLayer);

    // An item was converted into another class in place: the history refers to the new one.
    // Records of the rectangle corner edit that held it cannot apply to the new item and are
    // dropped; a creation record that held it ends the search (older records knew another
    // item at that address).
    void ReplaceItem(CGItem* pOld, CGItem* pNew);

    // The curve-fill panel (effects, far above the document) checks after every change but a
    // move whether the objects it picked are still in the drawing. It sets this hook; until
    // then nothing is called.
    using PanelRefreshHook = void (*)(const CUndoParam& param);
    static void SetPanelRefreshHook(PanelRefreshHook pfnHook);

    CDrawingDocument* m_pDoc = nullptr;
    CTypedPtrList<CPtrList, CUndoParam*> m_UndoList{10};
    POSITION m_posCurrent = nullptr;
    CTypedPtrList<CPtrList, CGItem*> m_TrashItemList{10};
    CTypedPtrList<CPtrList, CLayer*> m_TrashLayerList{10};

private:
    int GetUndoLimit() const;
    void RefreshPanel(const CUndoParam& param) const;

    static PanelRefreshHook s_pfnPanelRefresh;
};
