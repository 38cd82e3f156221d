// CAllLayer: a drawing. An ordered list of layers (the first is the bottom one), the current
// layer that new items go into, the selection and the id counters, with the current drawing
// attributes in its first base.
//
// Items and layers taken out of the drawing by editing go to the undo manager's trash, never
// freed here: only the undo record that could bring them back deletes them. Ids are never
// reused while the drawing lives; a loaded drawing numbers its layers and items from 1.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/items/circum.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "platform/core/array.h"
#include "platform/core/list.h"
#include "platform/core/object.h"

#include <functional>

class CArrayCircleParam;
class CArrayEllipseParam;
class CDC;
class CDrawingDocument;
class CFile;
class CItemView;
class CPSExport;
class CGItem;
class CGroupItem;
class CLayer;
class CMultiCopyParam;
class CPath;
class CRectArrayParam;
class Relief_Param;
class CUndoChangeParam;

class CAllLayer : public CCircum, public CObject {
    DECLARE_SERIAL(CAllLayer)
public:
    CAllLayer();
    // Deletes every layer and with them their items.
    ~CAllLayer() override;
    CAllLayer(const CAllLayer&) = delete;
    CAllLayer& operator=(const CAllLayer&) = delete;

    // The layers as objects. Loading gives every layer and item a new id in drawing order,
    // makes the top layer current, and gives a drawing stored without layers its first layer.
    void Serialize(CArchive& ar) override;

    // Every layer, bottom first (a failing item stops only its own layer).
    void Draw(CDC* pDC, CItemView* pView);
    // The selected items of every layer, whatever its switches, within the update rectangle.
    void DrawSelectionForOutput(CDC* pDC, CItemView* pView, const CFRect& rcUpdate);
    // Called by the array and multi-copy commands before they replace the selection: puts the
    // outline of every selected item into the DC's path under a white pen five units wide,
    // stopping at the first item that cannot give one. Nothing is stroked, so nothing shows.
    void DrawSelection(CDC* pDC, CItemView* pView);
    // The newest item of the current layer, in the view's mapping (which is taken back).
    void DrawLastItem(CDC* pDC, CItemView* pView);
    // The layers whose output switch is on, bottom first; after a layer that failed no
    // further layer is written. TRUE when none failed.
    BOOL ExportPostScript(CFile* pFile, int nUnused, CPSExport* pExport);

    // The selection as an item list: storing writes the selected items; loading clears the
    // selection, appends the items read to the current layer (to a new layer made current
    // when bNewLayer is set) with new ids, and selects them. Clipboard data and block files
    // are this archive.
    void SerializeSelection(CArchive& ar, BOOL bNewLayer);

    int NewItemID() { return m_nNextItemID++; }
    int NewLayerID() { return m_nNextLayerID++; }

    // Appends to the current layer with a new id; returns the id (-1 without a layer).
    int AddItem(CGItem* pItem);
    CGExtItem GetLastItem() const;
    // Out of the selection and its layer, and the views told (hint 5); not freed or trashed.
    void RemoveItem(CGItem* pItem);
    // Out of the selection and its layer, then into the trash.
    void DeleteItem(CGItem* pItem);
    void DeleteExtItem(CGExtItem link);
    // Into the document undo manager's trash.
    void TrashItem(CGItem* pItem);
    void TrashItems(CList<CGExtItem, CGExtItem>& list);

    // A new layer on top, named "Layer <id>" when no name is given; it becomes the current
    // layer only when there is none. Null when it cannot be made.
    CLayer* AddLayer(LPCTSTR lpszName = nullptr);
    // Takes the layer at the zero-based index into the trash; the last layer is never taken.
    void DeleteLayer(int nIndex);

    // The selection (alllayer_select.cpp). Its order is the order of selecting, which the
    // operations on it keep.
    BOOL IsSelectionEmpty() const { return m_SelectedList.IsEmpty(); }
    // The views told (hint 8, the selection), then every flag cleared and the list emptied.
    void ClearSelection();
    // The item's area invalidated on the view and the item out of the selection.
    void Deselect(CGExtItem link, CItemView* pView);
    // Items of hidden or locked layers leave the selection.
    void DeselectUneditable();
    // The union of the selected items' bounds with half their line widths; empty: (0,0,0,0).
    CFRect GetSelectionRect();
    // The item under a document point, tried as the view shows the drawing (top layer and
    // newest item first, a filled area before outlines, the nearest outline within 8 pixels).
    BOOL HitTest(CFPoint point, CItemView* pView, CGExtItem* pOut);
    // Adds the items of visible, unlocked layers lying inside the rectangle; TRUE for any.
    BOOL SelectInRect(const CFRect& rect);
    // Erase: the selection out of its layers into the trash, recorded as one deletion.
    void DeleteSelection();

    // Restructuring the selection (alllayer_group.cpp). Group and Ungroup are recorded by
    // their callers; the others record themselves. pView, when given, is the view whose
    // area a group drawn from several layers invalidates.
    void Group(CItemView* pView = nullptr);
    void Ungroup();
    void Explode();
    void Combine();
    void Break();
    // The selection replaced by one relief item generated from it (not selected).
    void MakeLinearRelief(const Relief_Param& param);

    // Array copies of the selection (alllayer_array.cpp): each replaces the selected items by
    // one group of its copies (a single copy stays by itself), which becomes the selection, and
    // records one change. TRUE also with an empty selection; FALSE, with nothing changed, when
    // memory runs out or (continuous array) the selection has no open subpath.
    BOOL MultiCopy(const CMultiCopyParam& param);
    BOOL RectangleArray(const CRectArrayParam& param);
    // Rows of stripes of the selection's outline laid end to end; the group is not selected.
    BOOL ContinuousRectangleArray(const CRectArrayParam& param);
    BOOL CircleArray(CFPoint centre, const CArrayCircleParam& param);
    // The ellipse about centre whose first axis has the direction dAxisAngle (radians) and
    // whose second axis is dRatio times the first.
    BOOL EllipseArray(CFPoint centre, double dAxisAngle, double dRatio, const CArrayEllipseParam& param);

    // Blends (alllayer_blend.cpp): nSteps intermediate path items between the two outlines,
    // the ends themselves left out, each turned by its share of dRotation (radians), as a new
    // group that is not in the drawing. Null for no steps or when memory runs out.
    CGroupItem* Blend(const CPath& start, const CPath& end, int nSteps, double dRotation);
    // The same steps spread over the guide path's segments, an equal share on each; with
    // bTurn each is turned to the guide's direction where it stands.
    CGroupItem* BlendAlongPath(const CPath& start, const CPath& end, const CPath& guide, BOOL bTurn, int nSteps);

    // Copies of the selected items, cycled, along every subpath of the guide path
    // (alllayer_arraycurve.cpp): each takes its width plus dGap, nAlign puts its box above
    // (0), across (1) or below (2) the path, and dScale is the size of the first copy to the
    // last. The copies end as one new group, selected before the items that were selected,
    // and are recorded as created. FALSE, with nothing changed, when an item's width plus the
    // gap is below 0.001.
    BOOL ArrayAlongCurve(const CPath& guide, double dGap, BOOL bRotate, int nAlign, double dScale);

    CTypedPtrList<CObList, CLayer*> m_LayerList{10};
    CDrawingDocument* m_pDoc = nullptr;
    CLayer* m_pCurLayer = nullptr;
    CSELECTEDITEMLIST m_SelectedList;
    CItemIDList m_ItemIDList;
    int m_nNextItemID = 1;
    int m_nNextLayerID = 1;

private:
    // Takes the item out of the selection and its layer's list.
    void DetachItem(CGItem* pItem);
    // The array operations' frame: refuses a count that cannot fit in memory, runs make,
    // which appends its copies to the current layer and notes them, and either ends the
    // array or, when make fails or memory runs out, takes its copies out again.
    BOOL RunArray(int nKind, double nCopies, const std::function<BOOL(CArray<CGItem*>&)>& make);
    void DropCopies(CArray<CGItem*>& copies);
    // The selection out of its layers into the trash, noted as the objects a new record of
    // the kind replaces; the record is returned for the caller to complete.
    CUndoChangeParam* TakeSelectionAway(int nKind);
    // The selection trashed and recorded as replaced by the copies, grouped and selected.
    void FinishArray(CArray<CGItem*>& copies, int nKind);
    CGItem* MakeEllipseCopy(CGItem* pSource, CGItem* pTemplate, CFPoint p0, CFPoint p0Circle, CFPoint centre,
                            double dAxisAngle, double dRatio, double dStep, const CArrayEllipseParam& param);
};

// The name of the first layer of a new drawing.
extern const char kFirstLayerName[];
