// What the Node Editor's shape operations share between the path item and the polygon (whose
// outline is a path with every change repeated in each sector): the undo record of the points
// before a step, the point along a straight side and a Bezier split at one node.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/geometry/fvector.h"
#include "Dudoviza/geometry/plpointlist.h"

class CGItem;
class CItemView;
class CLayerItemList;
class CNodeEditState;

// The points before an operation, handed to the undo history at its end.
class CNodeShapeRecord {
public:
    // The undo history's entry for the kind of item whose points change.
    using UndoAdder = void (CLayerItemList::*)(CGItem*, const CPLPointList&);

    CNodeShapeRecord(CGItem& item, CPLPointList& points, UndoAdder addUndo);

    // One undo step of the change.
    void Record() const;
    // The step's usual end: the undo step, then the buttons follow the new selection.
    void Close(CItemView* pView) const;
    // Too little is left to be a shape: the item leaves the drawing with its old points and
    // node editing ends, so that Undo brings it back whole.
    void DeleteShrunkItem(CNodeEditState& state) const;

private:
    CGItem& m_Item;
    CPLPointList& m_Points;
    CPLPointList m_Before;
    UndoAdder m_AddUndo;
};

// The point at t along the straight side from a to b.
CFPoint PointAlong(const CFPoint& a, const CFPoint& b, double t);
// The point at a signed distance from a node along a unit direction: where a smooth node's
// control goes (the incoming one at a negative distance).
CFPoint PointFromNode(const CFPoint& node, const CFVector& unit, double distance);

// A Bezier split at one parameter: the new node and the controls on either side of it.
struct CBezierNodeSplit {
    CFPoint before1; // the controls of the piece up to the node
    CFPoint before2;
    CFPoint node;
    CFPoint after1; // the controls of the piece from the node on
    CFPoint after2;
};
CBezierNodeSplit SplitBezierAtNode(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double t);
