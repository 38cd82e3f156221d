// What an item sees of the layer item list that holds it (CGraphes, in the document model
// above the items): the layer, the drawing and the document's file version, reached upward
// through the list.
#pragma once

#include "platform/core/types.h"

class CAllLayer;
class CFMatrix;
class CGItem;
class CLayer;
class CPLPointList;

class CLayerItemList {
public:
    // The layer that owns the list; null without one.
    virtual CLayer* GetLayer() const = 0;
    // The drawing that owns the layer; null without one.
    virtual CAllLayer* GetAllLayer() const = 0;
    // The file version word of the document that holds the drawing; 0xF1F0 without one.
    virtual WORD GetDocVersion() const = 0;

    // Items that change their own class or shape record the change in the undo history of
    // the document that holds their drawing; the document model builds the records.
    //
    // pNew, made from pOld in another class, takes pOld's place: in the selection and at
    // pOld's place in the layer with a new id, pOld goes to the trash and the history gets a
    // type conversion record. An item the list does not hold (a group's member) gives the new
    // item its owner and id, the history refers to pNew, and FALSE asks the caller to delete
    // pOld. TRUE: pOld belongs to the history now.
    virtual BOOL ReplaceConvertedItem(CGItem* pOld, CGItem* pNew) = 0;
    // A rectangle's corner radius before a radius drag.
    virtual void AddRectShapeUndo(CGItem* pRect, double dRadius) = 0;
    // A sine curve's placement, phase and length before a handle drag.
    virtual void AddSineShapeUndo(CGItem* pCurve, const CFMatrix& matrix, double dPhase, double dLength) = 0;
    // Node editing: a path's or a polygon outline's point list before the edit (kinds 18, 19);
    // a figure of pSource, whose points were before, moved into the new item pNew, which is in
    // a layer already (kind 20); and an item that node editing left with too few points,
    // taken out of its layer into the trash with a delete record (kind 3).
    virtual void AddPolyLineShapeUndo(CGItem* pPath, const CPLPointList& before) = 0;
    virtual void AddPolygonShapeUndo(CGItem* pPolygon, const CPLPointList& before) = 0;
    virtual void AddPolyLineExtractUndo(CGItem* pSource, const CPLPointList& before, CGItem* pNew) = 0;
    virtual void DeleteItemWithUndo(CGItem* pItem) = 0;

protected:
    ~CLayerItemList() = default;
};
