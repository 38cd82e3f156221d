// The steps of node editing by mouse that the path item and the regular polygon share: the
// polygon edits its outline, a path item of its own, through them and adds its symmetry
// (gpolygon_nodeedit.cpp). The path item's handlers are in gpolyline_nodeedit.cpp.
//
// A press leaves its action in CDragState::s_nDragMode (kNodeDrag...): nothing of the path
// hit (a rubber band follows), one node or handle grabbed, several selected nodes grabbed, a
// segment chosen, or the selection changed with Shift. Feedback is drawn in R2_NOTXORPEN on
// a DC of the view, so drawing it twice leaves the window as it was.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/nodehandlerules.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"

class CDC;
class CGItem;
class CItemView;
class CNodeEditState;
class CPLPointList;
class CPolyLine;
class CPolygon;
class CSelectNode;

// The Shift key in the mouse flags (the left button is kLeftButton, dragstate.h).
constexpr UINT kShiftKeyFlag = 0x0004;

// A DC on the view's window drawing in R2_NOTXORPEN, given back with the object. Null when
// the view has no window.
class CNodeEditDC {
public:
    explicit CNodeEditDC(CItemView* pView);
    ~CNodeEditDC();
    CNodeEditDC(const CNodeEditDC&) = delete;
    CNodeEditDC& operator=(const CNodeEditDC&) = delete;

    CDC* Get() const { return m_pDC; }

private:
    CItemView* m_pView;
    CDC* m_pDC;
    int m_nOldRop = 0;
};

// A point of the mouse in document points and client pixels.
struct CEditPoint {
    CFPoint doc;
    CPoint client;
};
// The point of a move or a release: with snapping on, the converted point snapped by the
// document and its client position recomputed; otherwise the converted point and the client
// point itself.
CEditPoint SnappedEditPoint(CItemView* pView, CPoint point);
// Every move and release ends by making its point the last one of the drag.
void SetLastEditPoint(const CEditPoint& point);

// The press on a path: the polygon's outline with pSymmetry the polygon (Shift and the
// rubber band then keep one node of each symmetry class), or a path of its own (null).
void PressPathNodes(CPolyLine& path, CItemView* pView, UINT nFlags, CPoint point, CPolygon* pSymmetry);
// A move with the button down after a press that hit nothing: the rubber band follows.
void TrackNodeRubberBand(CItemView* pView, CPoint point);
// The release after a press that hit nothing: a click without motion takes the item under
// the mouse for node editing, a drag selects the nodes inside the rubber band.
void ReleaseOnNothing(CPolyLine& path, CItemView* pView, CPoint point, CPolygon* pSymmetry);
// The release after a press on a line segment: its chosen point is marked for adding a node.
// FALSE when no segment is chosen (the release then ends at once).
BOOL MarkChosenLinePoint(CPolyLine& path, CItemView* pView);

// The grabbed node and its neighbours read from the path's points, and written back (the
// controls only beside Beziers; a closed figure's close point follows its moveto).
CNodeHandles ReadNodeHandles(const CPolyLine& path, const CSelectNode& rec);
void WriteNodeHandles(CPolyLine& path, const CSelectNode& rec, const CNodeHandles& h);
// The chosen Bezier segment bent by the motion delta of its chosen point: its controls and
// the controls across its two ends. The positions written are returned (null when none), so
// that a polygon can pass each change on to its other sectors.
constexpr int kBentPoints = 4;
void BendChosenSegment(CPolyLine& path, CNodeEditState& state, const CFPoint& delta, POSITION changed[kBentPoints]);

// The item's point list as it was before a drag, recorded as one undo step when the item is
// in a layer (an envelope frame is not: it goes with its envelope). bPolygon for a
// polygon's outline.
void RecordShapeUndo(CGItem* pItem, const CPLPointList& before, BOOL bPolygon);
// The first change of a drag records the step (once: s_bFirstMove is cleared).
void RecordOnFirstChange(CGItem* pItem, const CPLPointList& points, BOOL bPolygon);
// The whole client area repainted.
void InvalidateWholeView(CItemView* pView);
// A document extent of a client one.
CFPoint ClientSizeToDoc(CItemView* pView, const CPoint& from, const CPoint& to);
