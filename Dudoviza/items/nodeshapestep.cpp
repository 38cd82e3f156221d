/*
 * Keeps the points from before a node operation for undo, and does the point arithmetic of such
 * operations. A CNodeShapeRecord copies the list when constructed, so it must exist before the
 * first change; the operation then ends through Record, Close or DeleteShrunkItem.
 */
#include "Dudoviza/items/nodeshapestep.h"

#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditstate.h"

CNodeShapeRecord::CNodeShapeRecord(CGItem& item, CPLPointList& points, UndoAdder addUndo)
    : m_Item(item), m_Points(points), m_Before(points), m_AddUndo(addUndo)
{
}

void CNodeShapeRecord::Record() const
{
    // An item that belongs to no list gets no undo step.
    if (CLayerItemList* pList = m_Item.GetGraphes())
        (pList->*m_AddUndo)(&m_Item, m_Before);
}

void CNodeShapeRecord::Close(CItemView* pView) const
{
    Record();
    pView->UpdateNodeEditorButtons();
}

void CNodeShapeRecord::DeleteShrunkItem(CNodeEditState& state) const
{
    state.m_bActive = 0;
    m_Points.RemoveAll();
    // The old points must be back before the item is deleted below. The cast is there because
    // AddTail takes a non-const list.
    m_Points.AddTail(const_cast<CPLPointList*>(&m_Before));
    m_Item.InvalidateBounds();
    if (CLayerItemList* pList = m_Item.GetGraphes())
        pList->DeleteItemWithUndo(&m_Item);
}

CFPoint PointAlong(const CFPoint& a, const CFPoint& b, double t)
{
    return CFPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

CFPoint PointFromNode(const CFPoint& node, const CFVector& unit, double distance)
{
    return CFPoint(node.x + unit.x * distance, node.y + unit.y * distance);
}

CBezierNodeSplit SplitBezierAtNode(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double t)
{
    CFPoint a0, a3, b0, b3;
    CBezierNodeSplit split;
    // a0, b0 and b3 only receive points already known. For (0, 0), (0, 4), (4, 4), (4, 0) at t =
    // 0.5 the node is (2, 3), between controls (1, 3) and (3, 3).
    BezierSplit(p0, p1, p2, p3, 0.0, t, a0, split.before1, split.before2, split.node);
    BezierSplit(p0, p1, p2, p3, t, 1.0, b0, split.after1, split.after2, b3);
    return split;
}
