// CPolyLine: node editing by mouse. The press picks a handle of the single selected node, a
// node, a segment or nothing (in that order); the moves drag what was picked or pull a rubber
// band; the release finishes the drag as one undo step. The steps a regular polygon shares
// are the free functions of nodeeditmouse.h.
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/dragstate.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/layeritemlist.h"
#include "Dudoviza/items/nodeeditmouse.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"

namespace {

// ---- The press

// The press point: with snapping on, the path's nearest node or line middle within the snap
// field (or the converted point when none is in reach); its client position recomputed.
void SetPressPoints(CPolyLine& path, CItemView* pView, CPoint point)
{
    const CFPoint raw = pView->ClientToDoc(point);
    CFPoint anchor = raw;
    CPoint client = point;
    if (pView->IsSnapOn()) {
        path.GetNearestPoint(pView, raw, &anchor, pView->GetSnapDistance());
        client = pView->DocToClient(anchor);
    }
    // The anchor stays fixed for the drag, and ReleaseSinglePart measures the whole displacement
    // from it. The last-snapped and track points are moved on by SetLastEditPoint, and the other
    // drags take their steps from them. Starting both at the anchor makes the first step begin at
    // the snapped point.
    CDragState::s_fptAnchor = anchor;
    CDragState::s_ptAnchorClient = client;
    CDragState::s_fptLastSnapped = anchor;
    CDragState::s_ptTrackClient = client;
}

// Callers pass the context of a CNodeEditDC, whose raster mode makes one call erase what the
// previous one drew. A selection change therefore sits between two calls: the first takes the old
// marks off, the second puts the new ones on.
void DrawMarks(CPolyLine& path, CItemView* pView, CDC* pDC)
{
    if (pDC != nullptr)
        path.DrawSelectedNodes(pDC, pView);
}

// A handle (or the node) of the only selected node. Pressing a control next to a neighbour
// node moves the selection there and drags that node's own control, the same point.
BOOL PressSelectedHandle(CPolyLine& path, CItemView* pView, CNodeEditState& state, CPoint point)
{
    if (state.m_SelNodes.GetCount() != 1)
        return FALSE;
    CSelectNode& rec = state.m_SelNodes.GetHead();
    int nPart = path.HitTestNodeHandle(rec, pView, point.x, point.y);
    state.m_nDragPart = nPart;
    if (nPart == kNodePartNone)
        return FALSE;
    // The far control of the incoming curve is the previous node's outgoing control 1, and the far
    // control of the outgoing curve is the next node's incoming control 2. rec is the list's own
    // record, so the marks must be drawn off before it moves to the neighbour. Afterwards
    // m_nDragPart names one of that node's near controls, the only controls ReleaseSinglePart has
    // cases for.
    if (nPart == kNodePartInControl1 || nPart == kNodePartOutControl2) {
        CNodeEditDC dc(pView);
        DrawMarks(path, pView, dc.Get());
        if (nPart == kNodePartInControl1) {
            path.SelectPrevNode(rec);
            nPart = kNodePartOutControl1;
        } else {
            path.SelectNextNode(rec);
            nPart = kNodePartInControl2;
        }
        state.m_nDragPart = nPart;
        DrawMarks(path, pView, dc.Get());
    }
    CDragState::s_nDragMode = kNodeDragHandle;
    return TRUE;
}

// Two lists are in play: posNode is a position in the path's point list, the result a position in
// the selection list. GetNext moves pos on, so the entry's own position is kept in here before the
// call.
POSITION FindSelected(CNodeEditState& state, POSITION posNode)
{
    for (POSITION pos = state.m_SelNodes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (state.m_SelNodes.GetNext(pos).m_posNode == posNode)
            return here;
    }
    return nullptr;
}

void ShiftToggleNode(CItemView* pView, CNodeEditState& state, const CSelectNode& rec, CPolygon* pSymmetry)
{
    if (const POSITION found = FindSelected(state, rec.m_posNode); found != nullptr)
        state.m_SelNodes.RemoveAt(found);
    else if (pSymmetry != nullptr && !state.m_SelNodes.IsEmpty())
        pSymmetry->AddSelectNode(pView, rec);
    else
        state.m_SelNodes.AddTail(rec);
}

// Several selected nodes, one of them pressed: they move together, the others half as far
// while the panel's "elastic" box is checked.
void GrabSelectedNodes(CItemView* pView, CNodeEditState& state, POSITION found)
{
    // The loop gives each record the common weight and the pressed node gets 1.0 afterwards, so
    // the order matters. With the elastic box checked, a drag of 10 units moves the pressed node
    // by 10 and the others by 5; MoveSelectedNodes applies the weights.
    const double weight = pView->IsNodeEditElastic() ? 0.5 : 1.0;
    for (CSelectNode& each : state.m_SelNodes)
        each.m_dDragWeight = weight;
    state.m_SelNodes.GetAt(found).m_dDragWeight = 1.0;
    state.m_posHitNode = found;
    CDragState::s_nDragMode = kNodeDragSelectedNodes;
}

BOOL PressNode(CPolyLine& path, CItemView* pView, CNodeEditState& state, UINT nFlags, CPoint point,
               CPolygon* pSymmetry)
{
    CSelectNode rec;
    if (!path.HitTestNode(pView, point.x, point.y, rec))
        return FALSE;
    CNodeEditDC dc(pView);
    DrawMarks(path, pView, dc.Get());
    const POSITION found = FindSelected(state, rec.m_posNode);
    if ((nFlags & kShiftKeyFlag) != 0) {
        ShiftToggleNode(pView, state, rec, pSymmetry);
    } else if (found == nullptr) {
        state.m_SelNodes.RemoveAll();
        state.m_SelNodes.AddTail(rec);
        state.m_nDragPart = kNodePartNode;
        CDragState::s_nDragMode = kNodeDragHandle;
        SetPressPoints(path, pView, point);
    } else {
        // The marks stay off for the drag; the release repaints.
        GrabSelectedNodes(pView, state, found);
        return TRUE;
    }
    DrawMarks(path, pView, dc.Get());
    // Only the Shift path can arrive here without a mode. kNodeDragShiftSelect has no case of its
    // own in the path's move and release handlers, so moving the mouse after a Shift press leaves
    // the points alone.
    if (CDragState::s_nDragMode == kNodeDragNone)
        CDragState::s_nDragMode = kNodeDragShiftSelect;
    return TRUE;
}

BOOL PressSegment(CPolyLine& path, CItemView* pView, CNodeEditState& state, CPoint point)
{
    CSelectSegment& seg = state.m_SelSegment;
    // The hit is written straight into the view's state, not into a local, because it outlives the
    // press: the moves bend it, the release marks it and AddNodes inserts at it.
    path.HitTestSegment(pView, point.x, point.y, seg);
    if (seg.m_nKind == kSegmentNone)
        return FALSE;
    {
        CNodeEditDC dc(pView);
        DrawMarks(path, pView, dc.Get());
        state.m_SelNodes.RemoveAll();
    }
    CDragState::s_nDragMode = kNodeDragSegment;
    // Slot 0 holds the segment before the chosen one's start node, slot 1 the chosen one, slot 2
    // the one that leaves its end node. BendChosenSegment depends on this order to find the
    // neighbours' controls. The slots hold list positions, not coordinates, so drawing them again
    // after a move shows the moved points.
    path.GetInSegment(seg.m_posFigureStart, seg.m_posFigureEnd, seg.m_posFigureLastNode, seg.m_posStartNode,
                      state.m_FeedbackSegments[0]);
    path.GetOutSegment(seg.m_posFigureStart, seg.m_posFigureEnd, seg.m_posFigureLastNode, seg.m_posEndNode,
                       state.m_FeedbackSegments[2]);
    CNodeSegment& chosen = state.m_FeedbackSegments[1];
    chosen.m_nKind = seg.m_nKind;
    chosen.m_posFigureStart = seg.m_posFigureStart;
    chosen.m_posFigureEnd = seg.m_posFigureEnd;
    chosen.m_posFigureLastNode = seg.m_posFigureLastNode;
    chosen.m_posStartNode = seg.m_posStartNode;
    chosen.m_posEndNode = seg.m_posEndNode;
    chosen.m_posControl1 = seg.m_posControl1;
    chosen.m_posControl2 = seg.m_posControl2;
    return TRUE;
}

void PressNothing(CPolyLine& path, CItemView* pView, CNodeEditState& state, UINT nFlags)
{
    if ((nFlags & kShiftKeyFlag) == 0) {
        CNodeEditDC dc(pView);
        DrawMarks(path, pView, dc.Get());
        state.m_SelNodes.RemoveAll();
    }
    CDragState::s_nDragMode = kNodeDragNothingHit;
}

// ---- The drags of a path of its own

CPoint ToClient(CItemView* pView, const CFPoint& p)
{
    return pView->DocToClient(p);
}

CFPoint ClientF(CItemView* pView, const CFPoint& p)
{
    const CPoint q = ToClient(pView, p);
    return CFPoint(q.x, q.y);
}

// The single-part feedback: the node's segments, four points a segment (a line as a
// degenerate curve), the node at 3 with an incoming segment or at 0 without.
void FillDragFeedback(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CSelectNode& rec)
{
    const CPLPointList& pts = path.m_PointList;
    const CFPoint node = pts.GetAt(rec.m_posNode);
    // Two segments give 7 points, one gives 4 and a lone node 1, since the segments share the node
    // and each adds three points of its own. A line from prev to the node becomes prev, prev,
    // node, node: a curve whose controls lie on its ends.
    int n = 0;
    CFPoint* fb = state.m_ptFeedback;
    if (rec.m_nInKind == kSegmentBezier) {
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posPrevNode));
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posInControl1));
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posInControl2));
    } else if (rec.m_nInKind == kSegmentLine) {
        const CFPoint prev = ClientF(pView, pts.GetAt(rec.m_posPrevNode));
        fb[n++] = prev;
        fb[n++] = prev;
        fb[n++] = ClientF(pView, node);
    }
    fb[n++] = ClientF(pView, node);
    if (rec.m_nOutKind == kSegmentBezier) {
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posOutControl1));
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posOutControl2));
        fb[n++] = ClientF(pView, pts.GetAt(rec.m_posNextNode));
    } else if (rec.m_nOutKind == kSegmentLine) {
        const CFPoint next = ClientF(pView, pts.GetAt(rec.m_posNextNode));
        fb[n++] = ClientF(pView, node);
        fb[n++] = next;
        fb[n++] = next;
    }
    state.m_nFeedbackPoints = n;
}

void MoveSinglePart(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    if (state.m_SelNodes.IsEmpty())
        return;
    const CSelectNode& rec = state.m_SelNodes.GetHead();
    // This drag works on the client copies in m_ptFeedback; the path itself is written by
    // ReleaseSinglePart. The copies are filled once, on the first move, so that later moves go on
    // from the dragged positions and not from the path.
    if (CDragState::s_bFirstMove) {
        CDragState::s_bFirstMove = 0;
        FillDragFeedback(path, pView, state, rec);
    }
    CNodeEditDC dc(pView);
    if (dc.Get() != nullptr)
        state.DrawDragFeedback(dc.Get(), rec);
    state.DragNode(rec, p.client, CDragState::s_ptTrackClient);
    if (dc.Get() != nullptr)
        state.DrawDragFeedback(dc.Get(), rec);
}

void ReleaseSinglePart(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    if (state.m_SelNodes.IsEmpty())
        return;
    // Copied before anything is written, because RecordShapeUndo below runs after the change and
    // needs the old points.
    const CPLPointList before(path.m_PointList);
    const CSelectNode& rec = state.m_SelNodes.GetHead();
    CNodeHandles h = ReadNodeHandles(path, rec);
    switch (state.m_nDragPart) {
    case kNodePartInControl2:
        SetIncomingControl(h, p.doc);
        break;
    case kNodePartOutControl1:
        SetOutgoingControl(h, p.doc);
        break;
    default:
        // Measured from the press anchor, not from the last move, since the moves changed only the
        // feedback. With the anchor at (10, 10) and a release at (20, 13) the node moves by (10,
        // 3), whatever lay between.
        MoveNodeBy(h, p.doc - CDragState::s_fptAnchor);
        break;
    }
    WriteNodeHandles(path, rec, h);
    path.InvalidateBounds();
    RecordShapeUndo(&path, before, FALSE);
    InvalidateWholeView(pView);
    CDragState::s_nDragMode = kNodeDragNone;
}

void DrawSegmentFeedbacks(CPolyLine& path, CItemView* pView, CNodeEditState& state, CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // With a not-xor pen a segment drawn twice in one pass would vanish, so slot 2 is skipped when
    // it repeats slot 0.
    const CNodeSegment* segs = state.m_FeedbackSegments;
    // With a figure of two segments the ones before and after the chosen one are the same.
    const int n = segs[0].m_posStartNode == segs[2].m_posStartNode ? 2 : 3;
    for (int i = 0; i < n; ++i)
        path.DrawSegmentFeedback(pDC, pView, segs[i]);
}

void MoveSegment(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    if (state.m_SelSegment.m_nKind != kSegmentBezier)
        return;
    // The undo step must be taken before BendChosenSegment writes, while m_PointList still holds
    // the shape from the press. The delta is the step since the last move, not the whole drag,
    // because each move has already changed the path.
    RecordOnFirstChange(&path, path.m_PointList, FALSE);
    const CFPoint delta = p.doc - CDragState::s_fptLastSnapped;
    POSITION changed[kBentPoints];
    CNodeEditDC dc(pView);
    DrawSegmentFeedbacks(path, pView, state, dc.Get());
    BendChosenSegment(path, state, delta, changed);
    DrawSegmentFeedbacks(path, pView, state, dc.Get());
    path.InvalidateBounds();
}

// The old and the new area and the bounds taken at the press repainted around a change.
template <class Change>
void ChangeAndRepaint(CGItem& item, CItemView* pView, CNodeEditState& state, Change change)
{
    // The first Invalidate needs the shape from before the change and the second needs bounds
    // computed anew, so InvalidateBounds stands between change() and the second call. By the
    // release the moves may already have shifted the points, hence the extra repaint of the area
    // from the press.
    item.Invalidate(pView, TRUE);
    change();
    item.InvalidateBounds();
    item.Invalidate(pView, TRUE);
    pView->InvalidateViewRect(pView->DocToClientRect(state.m_rcBounds), FALSE);
}

void ReleaseSegment(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    // Only the rest of the way, from the last tracked point to the release, is applied here. A
    // zero delta adds no undo step, and once a move has recorded one, RecordOnFirstChange does
    // nothing more.
    const CFPoint delta = ClientSizeToDoc(pView, CDragState::s_ptTrackClient, p.client);
    if (delta.x != 0.0 || delta.y != 0.0)
        RecordOnFirstChange(&path, path.m_PointList, FALSE);
    ChangeAndRepaint(path, pView, state, [&] {
        POSITION changed[kBentPoints];
        BendChosenSegment(path, state, delta, changed);
        // Bending moves the curve under the chosen point. AddNodes asserts that m_ptPoint is the
        // split point at m_dParameter, so the update has to follow the change of the controls.
        path.UpdateSegmentPoint(state.m_SelSegment);
    });
}

void MoveSelectedNodes(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CFPoint& delta)
{
    for (const CSelectNode& rec : state.m_SelNodes)
        path.MoveSelectNode(rec, rec.m_dDragWeight * delta.x, rec.m_dDragWeight * delta.y);
    (void)pView;
}

void MoveNodes(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    RecordOnFirstChange(&path, path.m_PointList, FALSE);
    const CFPoint delta = p.doc - CDragState::s_fptLastSnapped;
    CNodeEditDC dc(pView);
    if (dc.Get() != nullptr)
        path.DrawOutlineFeedback(dc.Get(), pView);
    MoveSelectedNodes(path, pView, state, delta);
    if (dc.Get() != nullptr)
        path.DrawOutlineFeedback(dc.Get(), pView);
}

void ReleaseNodes(CPolyLine& path, CItemView* pView, CNodeEditState& state, const CEditPoint& p)
{
    const CFPoint delta = ClientSizeToDoc(pView, CDragState::s_ptTrackClient, p.client);
    if (delta.x != 0.0 || delta.y != 0.0)
        RecordOnFirstChange(&path, path.m_PointList, FALSE);
    ChangeAndRepaint(path, pView, state, [&] { MoveSelectedNodes(path, pView, state, delta); });
}

} // namespace

// ---- Shared steps

CNodeEditDC::CNodeEditDC(CItemView* pView) : m_pView(pView), m_pDC(pView->GetViewDC())
{
    // With R2_NOTXORPEN, drawing the same lines a second time restores the pixels under them. The
    // pairs of drawing calls around each change rest on this.
    if (m_pDC != nullptr)
        m_nOldRop = m_pDC->SetROP2(R2_NOTXORPEN);
}

CNodeEditDC::~CNodeEditDC()
{
    if (m_pDC == nullptr)
        return;
    m_pDC->SetROP2(m_nOldRop);
    m_pView->ReleaseViewDC(m_pDC);
}

CEditPoint SnappedEditPoint(CItemView* pView, CPoint point)
{
    const CFPoint raw = pView->ClientToDoc(point);
    // Without snapping the mouse point is returned untouched, with no rounding from a conversion
    // there and back. With snapping the client point is computed again, so that both members name
    // the same place.
    if (!pView->IsSnapOn())
        return {raw, point};
    CFPoint snapped = raw;
    pView->SnapPoint(raw, &snapped);
    return {snapped, pView->DocToClient(snapped)};
}

void SetLastEditPoint(const CEditPoint& point)
{
    CDragState::s_fptLastSnapped = point.doc;
    CDragState::s_ptTrackClient = point.client;
}

void PressPathNodes(CPolyLine& path, CItemView* pView, UINT nFlags, CPoint point, CPolygon* pSymmetry)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    CNodeEditState& state = *pState;
    SetPressPoints(path, pView, point);
    {
        // The old insertion mark is drawn off while m_SelSegment still describes it; only then is
        // the kind cleared. The inner block releases this context before the press functions below
        // open their own.
        CNodeEditDC dc(pView);
        if (state.m_SelSegment.m_nKind != kSegmentNone && dc.Get() != nullptr)
            path.DrawInsertionMark(dc.Get(), pView);
        state.m_SelSegment.m_nKind = kSegmentNone;
    }
    state.m_posHitNode = nullptr;
    // Each function returns TRUE when it has taken the press, and the short circuit then stops the
    // search. With the handles first, a control lying on top of another node can still be grabbed.
    if (PressSelectedHandle(path, pView, state, point) || PressNode(path, pView, state, nFlags, point, pSymmetry) ||
        PressSegment(path, pView, state, point))
        return;
    PressNothing(path, pView, state, nFlags);
}

void TrackNodeRubberBand(CItemView* pView, CPoint point)
{
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    // DrawFocusRect xors by itself, so drawing the previous band once more erases it and no
    // CNodeEditDC is needed. s_ptLast must still be the point of the previous move. NormalizeRect
    // is there because a drag up or to the left gives a rectangle with swapped corners.
    CRect last(CDragState::s_ptDown, CDragState::s_ptLast);
    last.NormalizeRect();
    pDC->DrawFocusRect(&last);
    CRect now(CDragState::s_ptDown, point);
    now.NormalizeRect();
    pDC->DrawFocusRect(&now);
    pView->ReleaseViewDC(pDC);
}

void ReleaseOnNothing(CPolyLine& path, CItemView* pView, CPoint point, CPolygon* pSymmetry)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    CNodeEditState& state = *pState;
    // A release on the very pixel of the press is a click, not a band, and may pick another item
    // for editing. The old item's nodes are drawn off before m_Item changes, because the second
    // DrawNodes has to show those of the new one.
    if (point == CDragState::s_ptDown) {
        CGExtItem found;
        if (!pView->HitTestDrawing(pView->ClientToDoc(point), &found))
            return;
        CNodeEditDC dc(pView);
        if (dc.Get() != nullptr)
            state.DrawNodes(dc.Get(), pView);
        state.m_Item = found;
        state.m_bActive = 1;
        state.m_SelNodes.RemoveAll();
        if (dc.Get() != nullptr)
            state.DrawNodes(dc.Get(), pView);
        return;
    }
    if (CDC* pDC = pView->GetViewDC()) {
        CRect last(CDragState::s_ptDown, CDragState::s_ptLast);
        last.NormalizeRect();
        pDC->DrawFocusRect(&last);
        pView->ReleaseViewDC(pDC);
    }
    CRect band(CDragState::s_ptDown, point);
    band.NormalizeRect();
    CNodeEditDC dc(pView);
    DrawMarks(path, pView, dc.Get());
    if (pSymmetry != nullptr)
        pSymmetry->SelectNodesInRect(pView, band);
    else
        path.SelectNodesInRect(pView, band);
    DrawMarks(path, pView, dc.Get());
}

BOOL MarkChosenLinePoint(CPolyLine& path, CItemView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    // FALSE means that no segment is chosen, and tells the release to stop. A curve also returns
    // TRUE but gets no mark here. A line's mark stays until PressPathNodes draws it a second time.
    if (pState == nullptr || pState->m_SelSegment.m_nKind == kSegmentNone)
        return FALSE;
    if (pState->m_SelSegment.m_nKind == kSegmentLine) {
        CNodeEditDC dc(pView);
        if (dc.Get() != nullptr)
            path.DrawInsertionMark(dc.Get(), pView);
    }
    return TRUE;
}

CNodeHandles ReadNodeHandles(const CPolyLine& path, const CSelectNode& rec)
{
    const CPLPointList& pts = path.m_PointList;
    CNodeHandles h;
    h.nNodeKind = rec.m_nNodeKind;
    h.nInKind = rec.m_nInKind;
    h.nOutKind = rec.m_nOutKind;
    h.node = pts.GetAt(rec.m_posNode);
    // A side without a control starts at the node itself, so a line or an open end reads as a
    // handle of length zero.
    h.in = h.node;
    h.out = h.node;
    if (rec.m_posPrevNode != nullptr)
        h.prev = pts.GetAt(rec.m_posPrevNode);
    if (rec.m_posNextNode != nullptr)
        h.next = pts.GetAt(rec.m_posNextNode);
    if (rec.m_nInKind == kSegmentBezier && rec.m_posInControl2 != nullptr)
        h.in = pts.GetAt(rec.m_posInControl2);
    if (rec.m_nOutKind == kSegmentBezier && rec.m_posOutControl1 != nullptr)
        h.out = pts.GetAt(rec.m_posOutControl1);
    return h;
}

namespace {

void SetPointAt(CPLPointList& pts, POSITION pos, const CFPoint& p)
{
    CPLPoint& q = pts.GetAt(pos);
    q.x = p.x;
    q.y = p.y;
}

} // namespace

void WriteNodeHandles(CPolyLine& path, const CSelectNode& rec, const CNodeHandles& h)
{
    CPLPointList& pts = path.m_PointList;
    SetPointAt(pts, rec.m_posNode, h.node);
    if (rec.m_nInKind == kSegmentBezier && rec.m_posInControl2 != nullptr)
        SetPointAt(pts, rec.m_posInControl2, h.in);
    if (rec.m_nOutKind == kSegmentBezier && rec.m_posOutControl1 != nullptr)
        SetPointAt(pts, rec.m_posOutControl1, h.out);
    // A close point carries its figure's moveto.
    if (rec.m_posNode == rec.m_posFigureStart && rec.m_posFigureEnd != nullptr &&
        pts.GetAt(rec.m_posFigureEnd).type == PL_CLOSEFIGURE)
        SetPointAt(pts, rec.m_posFigureEnd, h.node);
}

void BendChosenSegment(CPolyLine& path, CNodeEditState& state, const CFPoint& delta, POSITION changed[kBentPoints])
{
    // Cleared first, so an early return reports no changed point. After a bend, index 0 is the
    // previous segment's control, 1 and 2 are the bent segment's own and 3 is the next segment's;
    // a neighbour that is a line leaves its entry null.
    for (int i = 0; i < kBentPoints; ++i)
        changed[i] = nullptr;
    const CSelectSegment& seg = state.m_SelSegment;
    CFPoint d;
    // Both controls move by the same d, which shifts the curve's point at parameter t by 3t(1-t)
    // times d. At t = 0.5 that is 0.75 d, so following a delta of 3 units takes a d of 4. Towards
    // the ends the factor goes to 0; if BendMotion yields no motion, nothing changes.
    if (seg.m_nKind != kSegmentBezier || !BendMotion(seg.m_dParameter, delta, &d))
        return;
    CPLPointList& pts = path.m_PointList;
    const CFPoint s = pts.GetAt(seg.m_posStartNode);
    CFPoint e = pts.GetAt(seg.m_posEndNode);
    if (pts.GetAt(seg.m_posEndNode).type == PL_CLOSEFIGURE && seg.m_posFigureStart != nullptr)
        e = pts.GetAt(seg.m_posFigureStart);
    // Read before the writes below, so the neighbours' controls are aligned against the positions
    // from before the bend.
    const CFPoint c1 = pts.GetAt(seg.m_posControl1);
    const CFPoint c2 = pts.GetAt(seg.m_posControl2);
    const CNodeSegment& before = state.m_FeedbackSegments[0];
    if (before.m_nKind == kSegmentBezier && before.m_posControl2 != nullptr) {
        CFPoint x = pts.GetAt(before.m_posControl2);
        FollowBentControl(x, s, c1, d);
        SetPointAt(pts, before.m_posControl2, x);
        changed[0] = before.m_posControl2;
    }
    const CNodeSegment& after = state.m_FeedbackSegments[2];
    if (after.m_nKind == kSegmentBezier && after.m_posControl1 != nullptr) {
        CFPoint y = pts.GetAt(after.m_posControl1);
        FollowBentControl(y, e, c2, d);
        SetPointAt(pts, after.m_posControl1, y);
        changed[3] = after.m_posControl1;
    }
    // Written last: with a figure of one or two segments a neighbour's control may be one of
    // these, and the bent segment's own move wins.
    SetPointAt(pts, seg.m_posControl1, c1 + d);
    SetPointAt(pts, seg.m_posControl2, c2 + d);
    changed[1] = seg.m_posControl1;
    changed[2] = seg.m_posControl2;
}

void RecordShapeUndo(CGItem* pItem, const CPLPointList& before, BOOL bPolygon)
{
    CLayerItemList* pList = pItem->GetGraphes();
    if (pList == nullptr)
        return;
    if (bPolygon)
        pList->AddPolygonShapeUndo(pItem, before);
    else
        pList->AddPolyLineShapeUndo(pItem, before);
}

void RecordOnFirstChange(CGItem* pItem, const CPLPointList& points, BOOL bPolygon)
{
    // One flag for the drag turns many small changes into a single undo step: the first change
    // records the points and clears it. The list passed in must therefore still be unchanged at
    // that moment.
    if (!CDragState::s_bFirstMove)
        return;
    CDragState::s_bFirstMove = 0;
    RecordShapeUndo(pItem, points, bPolygon);
}

void InvalidateWholeView(CItemView* pView)
{
    CRect rc;
    if (pView->GetViewClientRect(&rc))
        pView->InvalidateViewRect(rc, TRUE);
}

CFPoint ClientSizeToDoc(CItemView* pView, const CPoint& from, const CPoint& to)
{
    return pView->ClientToDoc(to) - pView->ClientToDoc(from);
}

// ---- The path item's handlers

void CPolyLine::OnEditLButtonDown(CItemView* pView, UINT nFlags, CPoint point)
{
    PressPathNodes(*this, pView, nFlags, point, nullptr);
}

void CPolyLine::OnEditMouseMove(CItemView* pView, UINT nFlags, CPoint point)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    // Computed without a pressed button too, because the tracking at the end stores it. The rubber
    // band gets the raw point instead and so follows the mouse, not the snap.
    const CEditPoint p = SnappedEditPoint(pView, point);
    if (pState != nullptr && (nFlags & kLeftButton) != 0) {
        switch (CDragState::s_nDragMode) {
        case kNodeDragNothingHit:
            TrackNodeRubberBand(pView, point);
            break;
        case kNodeDragHandle:
            MoveSinglePart(*this, pView, *pState, p);
            break;
        case kNodeDragSelectedNodes:
            MoveNodes(*this, pView, *pState, p);
            break;
        case kNodeDragSegment:
            MoveSegment(*this, pView, *pState, p);
            break;
        default:
            break;
        }
    }
    // Stored after the handlers, which measure their step from the previous values.
    SetLastEditPoint(p);
}

void CPolyLine::OnEditLButtonUp(CItemView* pView, UINT /*nFlags*/, CPoint point)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    if (pState == nullptr)
        return;
    const CEditPoint p = SnappedEditPoint(pView, point);
    switch (CDragState::s_nDragMode) {
    case kNodeDragNothingHit:
        ReleaseOnNothing(*this, pView, point, nullptr);
        break;
    case kNodeDragHandle:
        ReleaseSinglePart(*this, pView, *pState, p);
        break;
    case kNodeDragSelectedNodes:
        ReleaseNodes(*this, pView, *pState, p);
        break;
    case kNodeDragSegment:
        if (!MarkChosenLinePoint(*this, pView))
            return;
        if (pState->m_SelSegment.m_nKind == kSegmentBezier)
            ReleaseSegment(*this, pView, *pState, p);
        break;
    default:
        break;
    }
    SetLastEditPoint(p);
    pView->UpdateNodeEditorButtons();
}
