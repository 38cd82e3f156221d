// CGraphes: the item list of one layer, links to its items in drawing order (oldest first).
// The list owns its items: destroying it deletes every item still in it. Each insertion gives
// the item its owner list, its id and its list position, so that an item can later be taken
// out or have neighbours put beside it without a search.
#pragma once

#include "Dudoviza/document/itemmark.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/layeritemlist.h"
#include "platform/core/list.h"
#include "platform/core/object.h"

class CDC;
class CFile;
class CGItem;
class CItemView;
class CPSExport;

class CGraphes : public CObject, public CLayerItemList {
    DECLARE_SERIAL(CGraphes)
public:
    CGraphes() = default;
    ~CGraphes() override;
    CGraphes(const CGraphes&) = delete;
    CGraphes& operator=(const CGraphes&) = delete;

    // The list that holds an item (null for one in no layer).
    static CGraphes* FromItem(const CGItem* pItem);

    // Screen and printer: the items oldest first; on the screen only those whose bounds meet
    // the DC's clip box (or the view's client area when the box is empty). After the first
    // item that fails the rest of the list is not drawn. TRUE when every drawn item succeeded.
    BOOL Draw(CDC* pDC, CItemView* pView);
    // Every selected item, drawn within the update rectangle (bitmap and preview export).
    void DrawSelectedForOutput(CDC* pDC, CItemView* pView, const CFRect& rcUpdate);
    // PostScript of every item, oldest first, with the progress display; a failing item is
    // reported by name and the rest are still written. TRUE when none failed.
    BOOL ExportPostScript(CFile* pFile, int nUnused, CPSExport* pExport);

    // The items in order. Loading drops items that could not restore themselves (and null
    // entries a damaged file may hold) and makes this list the owner of the others.
    void Serialize(CArchive& ar) override;

    // Appends, keeping the item's id, or giving it a new one when it has none (-1).
    int AddItem(CGItem* pItem);
    int AddItemWithID(CGItem* pItem, int nID);
    // Appends the linked item with a new id.
    int AddExtItem(CGExtItem link);
    // Insert next to pos with a new id, or the given one.
    POSITION InsertItemBefore(CGItem* pItem, POSITION pos);
    POSITION InsertItemAfter(CGItem* pItem, POSITION pos);
    POSITION InsertItemBeforeWithID(CGItem* pItem, int nID, POSITION pos);
    POSITION InsertItemAfterWithID(CGItem* pItem, int nID, POSITION pos);
    // Only makes this list the item's owner.
    void AttachItem(CGExtItem link);
    // Searched from the newest.
    POSITION FindItem(const CGItem* pItem) const;
    // The marked item's node, searched from the newest; null once the item has left this list
    // (deleted, or another item now at its address).
    POSITION FindMarkedItem(const CItemMark& mark) const;
    // The item's node: the position the item keeps while that is still its node, else
    // searched; null when the list does not hold it.
    POSITION GetItemNode(const CGItem* pItem) const;
    // The item after this one, null when it is the last or not in this list.
    CGItem* GetFollowingItem(const CGItem* pItem) const;
    // The newest item, or an empty link.
    CGExtItem GetLastItem() const;
    // Takes the item's node out of the list; the item keeps its owner list and id.
    void RemoveItem(CGItem* pItem);
    // A new id from the drawing; -1 without one.
    int NewItemID();
    void DeleteAllItems();

    CLayer* GetLayer() const override { return m_pLayer; }
    CAllLayer* GetAllLayer() const override;
    WORD GetDocVersion() const override;
    // The records go to the history of the drawing's document; without one nothing is
    // recorded and a converted item simply takes the other's place.
    BOOL ReplaceConvertedItem(CGItem* pOld, CGItem* pNew) override;
    void AddRectShapeUndo(CGItem* pRect, double dRadius) override;
    void AddSineShapeUndo(CGItem* pCurve, const CFMatrix& matrix, double dPhase, double dLength) override;
    void AddPolyLineShapeUndo(CGItem* pPath, const CPLPointList& before) override;
    void AddPolygonShapeUndo(CGItem* pPolygon, const CPLPointList& before) override;
    void AddPolyLineExtractUndo(CGItem* pSource, const CPLPointList& before, CGItem* pNew) override;
    void DeleteItemWithUndo(CGItem* pItem) override;

    CList<CGExtItem, CGExtItem> m_ItemList{10};
    CLayer* m_pLayer = nullptr;

private:
    // Owner list, id and position of an item just put at pos.
    POSITION Adopt(CGItem* pItem, int nID, POSITION pos);
};
