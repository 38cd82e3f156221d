/*
 * Changes the shape of items back and forth by exchanging the data in a record with the data in
 * the item. Each exchange leaves the replaced shape in the record, so Redo just calls Undo, and
 * one call too many would bring back the wrong shape. The item's type is tested before it is cast,
 * since the casts themselves check nothing. The extraction record has no exchange of its own and
 * passes its calls on to an embedded creation record and an embedded shape record.
 */
#include "Dudoviza/document/undoshapeparams.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gsinecurve.h"
#include "platform/core/debug.h"

#include <utility>

namespace {

// The one affected item when it has the type the record is made for; null otherwise.
CGItem* OnlyItemOfType(const CTypedPtrList<CPtrList, CGItem*>& list, int nType)
{
    ASSERT(list.GetCount() == 1);
    // The tests are repeated outside ASSERT because the callers cast the result unchecked and rely
    // on null for a wrong count or type.
    if (list.GetCount() != 1)
        return nullptr;
    CGItem* pItem = list.GetHead();
    ASSERT(pItem != nullptr && pItem->GetItemType() == nType);
    return pItem != nullptr && pItem->GetItemType() == nType ? pItem : nullptr;
}

// Exchanges the contents while both list objects stay where they are, so pointers to them remain
// valid. Each list is emptied before it is filled, or the old points would stay in front of the
// new ones. From a = {p, q} and b = {r}, held takes {p, q}, a becomes {r} and b becomes {p, q}.
void SwapPointLists(CPLPointList& a, CPLPointList& b)
{
    CPLPointList held(10);
    held.AddTail(&a);
    a.RemoveAll();
    a.AddTail(&b);
    b.RemoveAll();
    b.AddTail(&held);
}

} // namespace

// ---- kind 10

void CUndoRectShapeParam::Undo(CUndoManager* pManager)
{
    auto* pRect = static_cast<CRectangle*>(OnlyItemOfType(m_AffectedList, ITEM_RECTANGLE));
    if (pRect == nullptr)
        return;
    // Read before SetRadius overwrites it, to be kept for the next call.
    const double dRadius = pRect->GetRadius();
    pRect->SetRadius(m_dRadius);
    m_dRadius = dRadius;
    UpdateViews(pManager, HINT_ITEMAREA, pRect);
}

void CUndoRectShapeParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}

// ---- kind 17

void CUndoSineShapeParam::Undo(CUndoManager* pManager)
{
    auto* pCurve = static_cast<CSineCurve*>(OnlyItemOfType(m_AffectedList, ITEM_SINECURVE));
    if (pCurve == nullptr)
        return;
    UpdateViews(pManager, HINT_ITEMAREA, pCurve);
    std::swap(pCurve->m_Matrix, m_Matrix);
    std::swap(pCurve->m_dPhase, m_dWave3);
    std::swap(pCurve->m_dLength, m_dWave4);
    // The members were exchanged behind the item's back, so its bounds are declared outdated
    // before the second notice reports its area.
    pCurve->InvalidateBounds();
    UpdateViews(pManager, HINT_ITEMAREA, pCurve);
}

void CUndoSineShapeParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}

// ---- kind 18

void CUndoPolyLineShapeParam::Undo(CUndoManager* pManager)
{
    auto* pPath = static_cast<CPolyLine*>(OnlyItemOfType(m_AffectedList, ITEM_POLYLINE));
    if (pPath == nullptr)
        return;
    UpdateViews(pManager, HINT_ITEMAREA, pPath);
    SwapPointLists(pPath->m_PointList, m_PointList);
    pPath->InvalidateBounds();
    UpdateViews(pManager, HINT_ITEMAREA, pPath);
}

void CUndoPolyLineShapeParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}

// ---- kind 19

void CUndoPolygonShapeParam::Undo(CUndoManager* pManager)
{
    auto* pPolygon = static_cast<CPolygon*>(OnlyItemOfType(m_AffectedList, ITEM_POLYGON));
    if (pPolygon == nullptr)
        return;
    UpdateViews(pManager, HINT_ITEMAREA, pPolygon);
    // The points belong to the outline inside the polygon, but the bounds are invalidated on the
    // polygon, the item the views are told about.
    SwapPointLists(pPolygon->m_Outline.m_PointList, m_PointList);
    pPolygon->InvalidateBounds();
    UpdateViews(pManager, HINT_ITEMAREA, pPolygon);
}

void CUndoPolygonShapeParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}

// ---- kind 20

void CUndoPolyLineExtractParam::Undo(CUndoManager* pManager)
{
    // Creation comes first in both directions; the two parts work on different items, the
    // extracted paths and their source.
    m_CreateParam.Undo(pManager);
    m_ShapeParam.Undo(pManager);
}

void CUndoPolyLineExtractParam::Redo(CUndoManager* pManager)
{
    m_CreateParam.Redo(pManager);
    m_ShapeParam.Redo(pManager);
}

void CUndoPolyLineExtractParam::DiscardApplied(CUndoManager* pManager)
{
    // Only the creation part is told: the shape record keeps the base's empty discard methods, and
    // its points go with the record.
    m_CreateParam.DiscardApplied(pManager);
}

void CUndoPolyLineExtractParam::DiscardUndone(CUndoManager* pManager)
{
    m_CreateParam.DiscardUndone(pManager);
}

// ---- kind 28

CUndoPolyLineEditParam::~CUndoPolyLineEditParam()
{
    // Undo exchanges only the contents of these lists, so the list objects never pass to an item
    // and are deleted here.
    while (!m_PointLists.IsEmpty())
        delete m_PointLists.RemoveHead();
}

void CUndoPolyLineEditParam::Undo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    POSITION list = m_PointLists.GetHeadPosition();
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr && list != nullptr;) {
        CGItem* pItem = m_AffectedList.GetNext(pos);
        CPLPointList* pPoints = m_PointLists.GetNext(list);
        ASSERT(pItem->GetItemType() == ITEM_POLYLINE);
        // Both positions have already moved on, so skipping a pair leaves the later items matched
        // with their own lists.
        if (pItem->GetItemType() != ITEM_POLYLINE || pPoints == nullptr)
            continue;
        SwapPointLists(static_cast<CPolyLine*>(pItem)->m_PointList, *pPoints);
        pItem->InvalidateBounds();
    }
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
}

void CUndoPolyLineEditParam::Redo(CUndoManager* pManager)
{
    Undo(pManager);
}
