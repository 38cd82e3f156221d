// CNodeEditState: the node marks, the Node Editor's commands forwarded to the item under
// editing (or to its envelope's frame), the frame's anchors, and the single-part drag's
// feedback in client pixels.
//
// The item's envelope frame is edited in the item's place only while the envelope is in use
// (CGItem::HasEnvelope): the mouse, the marks, the commands and the buttons all ask the same
// question, so the selected nodes always belong to the list the commands change.
#include <cmath>

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/items/nodehandlerules.h"
#include "Dudoviza/items/nodemark.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"

namespace {

constexpr COLORREF kFrameOutlineColour = RGB(255, 0, 0);
// An anchor is redrawn in a square of this half size, in client pixels.
constexpr int kAnchorRedrawHalf = 5;
// A frame has at most this many anchors.
constexpr int kMaxAnchors = 4;
// The mark of an anchor point of a frame.
constexpr int kAnchorMark = 1;

using PathOperation = void (CPolyLine::*)(CItemView*);
using PolygonOperation = void (CPolygon::*)(CItemView*);

// How a command treats an envelope frame under editing.
enum class FrameUse {
    Apply,               // applied to the frame
    ApplyKeepingAnchors, // applied to the frame, anchors first dropped from the selection
    Never,               // nothing happens
};

CEnvelopeFrame* EditedFrame(CGItem* pItem)
{
    return pItem->HasEnvelope() ? pItem->m_pEnvelope : nullptr;
}

// Only the selection records of marked points go; the points themselves stay in the frame with
// their marks.
void DropAnchorsFromSelection(CNodeEditState& state, const CPolyLine& frame)
{
    for (POSITION pos = state.m_SelNodes.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before RemoveAt deletes the record, so the walk never continues
        // from a removed position. rec refers into that record and must not be read after the
        // removal.
        const POSITION here = pos;
        const CSelectNode& rec = state.m_SelNodes.GetNext(pos);
        if (rec.m_posNode != nullptr && frame.m_PointList.GetAt(rec.m_posNode).mark != 0)
            state.m_SelNodes.RemoveAt(here);
    }
}

// The frame is asked for first: a polygon whose envelope is in use gets pathOp on its frame, not
// polygonOp on itself. Without a frame the item's type decides, and a null polygonOp makes the
// command do nothing on a polygon.
void Forward(CNodeEditState& state, CItemView* pView, PathOperation pathOp, PolygonOperation polygonOp,
             FrameUse frameUse)
{
    if (!state.IsEditing())
        return;
    CGItem* pItem = state.GetItem();
    if (CEnvelopeFrame* pFrame = EditedFrame(pItem)) {
        if (frameUse == FrameUse::Never)
            return;
        // The command still runs when this leaves the selection empty, as when anchors alone were
        // selected.
        if (frameUse == FrameUse::ApplyKeepingAnchors)
            DropAnchorsFromSelection(state, *pFrame);
        // Has to come before the operation, while the frame still has the bounds of its old shape.
        pFrame->Invalidate(pView, TRUE);
        (pFrame->*pathOp)(pView);
        return;
    }
    // Each operation repaints the shape it leaves; the shape it changes may have reached
    // further (an arch made a straight line), so that area is repainted too.
    if (pItem->GetItemType() == ITEM_POLYLINE) {
        pItem->Invalidate(pView, TRUE);
        (static_cast<CPolyLine*>(pItem)->*pathOp)(pView);
    } else if (pItem->GetItemType() == ITEM_POLYGON && polygonOp != nullptr) {
        pItem->Invalidate(pView, TRUE);
        (static_cast<CPolygon*>(pItem)->*polygonOp)(pView);
    }
}

void DrawFrameMarks(CDC* pDC, CItemView* pView, CEnvelopeFrame& frame)
{
    // Saved after DrawNodes has set the inverting mode, so RestoreDC brings back that mode, and
    // the node marks are drawn without the mapping PrepareDC set for the outline.
    const int nSaved = pDC->SaveDC();
    pView->PrepareDC(pDC);
    CPen pen(PS_DOT, 1, kFrameOutlineColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    frame.DrawPath(pDC, pView);
    pDC->StrokePath();
    pDC->SelectObject(pOldBrush);
    // The pen is a local object and must be out of the DC before it is destroyed at the end of the
    // function.
    pDC->SelectObject(pOldPen);
    pDC->RestoreDC(nSaved);
    frame.DrawEditNodes(pDC, pView);
}

CPoint Rounded(const CFPoint& p)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. The truncation then only
    // converts a value that is already whole.
    return CPoint(TruncToInt(std::round(p.x)), TruncToInt(std::round(p.y)));
}

// pts holds four points for either kind; a line uses just the first and the last, so both kinds
// share one layout.
void FeedbackSegment(CDC* pDC, const CFPoint* pts, int nKind)
{
    if (nKind == kSegmentBezier) {
        const POINT curve[4] = {Rounded(pts[0]), Rounded(pts[1]), Rounded(pts[2]), Rounded(pts[3])};
        pDC->PolyBezier(curve, 4);
    } else if (nKind == kSegmentLine) {
        pDC->MoveTo(Rounded(pts[0]));
        pDC->LineTo(Rounded(pts[3]));
    }
}

void FeedbackBox(CDC* pDC, const CFPoint& p, int nHalf)
{
    const CPoint q = Rounded(p);
    DrawHandleBox(pDC, q.x, q.y, nHalf, nHalf, TRUE);
}

void FeedbackLine(CDC* pDC, const CFPoint& a, const CFPoint& b)
{
    const CPoint p = Rounded(a), q = Rounded(b);
    DrawHandleLine(pDC, p.x, p.y, q.x, q.y);
}

POSITION SelectedNode(const CNodeEditState& state)
{
    // Null for an empty selection and for several nodes alike, so a caller needs only one test.
    return state.m_SelNodes.GetCount() == 1 ? state.m_SelNodes.GetHead().m_posNode : nullptr;
}

// Counts every point of the list, Bezier controls included, not just nodes; -1 when target is not
// in it.
int IndexOf(const CPLPointList& points, POSITION target)
{
    int i = 0;
    for (POSITION pos = points.GetHeadPosition(); pos != nullptr; ++i) {
        if (pos == target)
            return i;
        points.GetNext(pos);
    }
    return -1;
}

// The frame's one closed figure re-ordered to start at the selected node, which becomes the
// first anchor. FALSE when the frame is not one closed figure.
BOOL StartFrameAtNode(CEnvelopeFrame& frame, POSITION posNode, CFPoint* pStart)
{
    // The frame's own list is rewritten only by PathToPolyLine below, after the last FALSE return,
    // so a refused node leaves its points as they were.
    CPath path;
    frame.GetPath(path);
    const int nIndex = IndexOf(frame.m_PointList, posNode);
    // An index into the whole point list fits the figure's array only while there is a single
    // figure; with two, it could run past the first one.
    if (path.m_FigureArray.GetSize() != 1 || nIndex < 0)
        return FALSE;
    CFigure& figure = path.m_FigureArray[0];
    // Index 0 is the start already, so nothing is re-ordered and only the mark is set.
    if (nIndex > 0 && !figure.StartAtNode(nIndex))
        return FALSE;
    if (figure.m_PointArray.GetSize() == 0)
        return FALSE;
    // Marked after the re-ordering, when point 0 is the selected node; earlier the mark would go
    // to the old start.
    figure.m_PointArray[0].mark = kAnchorMark;
    // Positions taken from the frame's list before this call must not be used after it; SetAnchor
    // drops the selection for that reason.
    PathToPolyLine(path, &frame);
    frame.InvalidateBounds();
    *pStart = figure.m_PointArray[0];
    return TRUE;
}

} // namespace

void CNodeEditState::DrawNodes(CDC* pDC, CItemView* pView)
{
    if (!IsEditing())
        return;
    CGItem* pItem = GetItem();
    // An item whose layer can no longer be edited ends node editing here, during drawing: with
    // m_bActive 0, IsEditing fails and the forwarded commands do nothing either.
    if (!pView->IsItemLayerEditable(pItem)) {
        m_bActive = 0;
        return;
    }
    const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
    if (CEnvelopeFrame* pFrame = EditedFrame(pItem)) {
        DrawFrameMarks(pDC, pView, *pFrame);
    } else {
        switch (pItem->GetItemType()) {
        case ITEM_POLYLINE:
            static_cast<CPolyLine*>(pItem)->DrawEditNodes(pDC, pView);
            break;
        case ITEM_POLYGON:
            static_cast<CPolygon*>(pItem)->DrawEditNodes(pDC, pView);
            break;
        case ITEM_SINECURVE:
            static_cast<CSineCurve*>(pItem)->DrawEditHandles(pDC, pView);
            static_cast<CSineCurve*>(pItem)->DrawActiveHandle(pDC, pView);
            break;
        case ITEM_RECTANGLE:
            static_cast<CRectangle*>(pItem)->DrawRadiusHandles(pDC, pView);
            break;
        default:
            break;
        }
    }
    pDC->SetROP2(nOldRop);
}

void CNodeEditState::AddNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::AddNodes, &CPolygon::AddNodes, FrameUse::Apply);
}

void CNodeEditState::DeleteNodes(CItemView* pView)
{
    // With an anchor and two plain nodes of a frame selected, only the two plain nodes reach the
    // frame's DeleteNodes.
    Forward(*this, pView, &CPolyLine::DeleteNodes, &CPolygon::DeleteNodes, FrameUse::ApplyKeepingAnchors);
}

void CNodeEditState::NodesToLine(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::NodesToLine, &CPolygon::NodesToLine, FrameUse::Apply);
}

void CNodeEditState::NodesToCurve(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::NodesToCurve, &CPolygon::NodesToCurve, FrameUse::Apply);
}

void CNodeEditState::CuspNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::CuspNodes, &CPolygon::CuspNodes, FrameUse::Apply);
}

void CNodeEditState::SmoothNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::SmoothNodes, &CPolygon::SmoothNodes, FrameUse::Apply);
}

void CNodeEditState::SymmetricalNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::SymmetricalNodes, &CPolygon::SymmetricalNodes, FrameUse::Apply);
}

void CNodeEditState::BreakNodes(CItemView* pView)
{
    // Null and Never together leave this command to a path item without an envelope in use. A
    // frame has to stay one figure, or StartFrameAtNode refuses it.
    Forward(*this, pView, &CPolyLine::BreakNodes, nullptr, FrameUse::Never);
}

void CNodeEditState::JoinNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::JoinNodes, nullptr, FrameUse::Never);
}

void CNodeEditState::AutoJoinNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::AutoJoinNodes, nullptr, FrameUse::Never);
}

void CNodeEditState::ExtractSubpath(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::ExtractSubpath, nullptr, FrameUse::Never);
}

void CNodeEditState::ReduceNodes(CItemView* pView)
{
    Forward(*this, pView, &CPolyLine::ReduceNodes, &CPolygon::ReduceNodes, FrameUse::ApplyKeepingAnchors);
}

void CNodeEditState::SetAnchor(CItemView* pView)
{
    const POSITION posNode = SelectedNode(*this);
    // IsEditing is tested first because EditedFrame dereferences the item, which may be null.
    CEnvelopeFrame* pFrame = IsEditing() ? EditedFrame(GetItem()) : nullptr;
    if (pFrame == nullptr || posNode == nullptr)
        return;
    CPLPointList& points = pFrame->m_PointList;
    // One slot more than the anchors: clearing a full set fills slots 0 to 3, and the new start
    // point then takes slot 4.
    CFPoint redraw[kMaxAnchors + 1];
    int nRedraw = 0;
    int nAnchors = 0;
    for (const CPLPoint& p : points)
        nAnchors += p.mark != 0 ? 1 : 0;
    // The marks are cleared before the selected node is looked at, so one of the four anchors
    // chosen again counts as unmarked and is not merely switched off.
    if (nAnchors == kMaxAnchors) {
        // A fifth anchor starts a new set.
        for (CPLPoint& p : points) {
            if (p.mark != 0 && nRedraw < kMaxAnchors)
                redraw[nRedraw++] = p;
            p.mark = 0;
        }
        nAnchors = 0;
    }
    // The first anchor has to be the frame's first point. With an anchor present, or the head
    // selected, the mark is changed in place; with none and, say, the fourth point selected, the
    // figure is re-ordered to begin there.
    if (nAnchors > 0 || posNode == points.GetHeadPosition()) {
        CPLPoint& node = points.GetAt(posNode);
        // A toggle: the command on one of two anchors takes its mark away and leaves one.
        node.mark = node.mark != 0 ? 0 : kAnchorMark;
        if (nRedraw < kMaxAnchors)
            redraw[nRedraw++] = node;
    } else {
        CFPoint start;
        if (!StartFrameAtNode(*pFrame, posNode, &start))
            return;
        // The records hold positions in the list that has just been rewritten.
        m_SelNodes.RemoveAll();
        redraw[nRedraw++] = start;
    }
    for (int i = 0; i < nRedraw; ++i) {
        // An anchor at client (100, 50) repaints the square from (95, 45) to (105, 55).
        const CPoint q = pView->DocToClient(redraw[i]);
        pView->InvalidateViewRect(CRect(q.x - kAnchorRedrawHalf, q.y - kAnchorRedrawHalf, q.x + kAnchorRedrawHalf,
                                        q.y + kAnchorRedrawHalf),
                                  FALSE);
    }
}

void CNodeEditState::DragNode(const CSelectNode& rec, CPoint point, CPoint last)
{
    const int nPart = m_nDragPart;
    // The two control drags depend on the node kind, so an unknown kind leaves the feedback
    // unchanged. A drag of the node itself is not held to this test.
    if ((nPart == kNodePartInControl2 || nPart == kNodePartOutControl1) &&
        (rec.m_nNodeKind < kNodeCusp || rec.m_nNodeKind > kNodeSymmetrical)) {
        ASSERT(FALSE);
        return;
    }
    const bool bIn = rec.m_nInKind != kSegmentNone;
    const bool bOut = rec.m_nOutKind != kSegmentNone;
    // With an incoming segment the array holds the previous node at 0, its controls at 1 and 2,
    // the node at 3, then the outgoing controls at 4 and 5 and the next node at 6. Without one the
    // node is at 0 and the outgoing side follows at 1 to 3.
    const int iNode = bIn ? 3 : 0;
    const int iOut = bIn ? 4 : 1;
    const int iNext = bIn ? 6 : 3;
    const int nNeeded = (bIn ? 4 : 1) + (bOut ? 3 : 0);
    // A node with both segments needs 4 + 3 = 7 points, an end node with only an outgoing one 1 +
    // 3 = 4. Fewer means the feedback was not filled for this record.
    if (m_nFeedbackPoints < nNeeded)
        return;
    CFPoint* fb = m_ptFeedback;
    CNodeHandles h;
    h.nNodeKind = rec.m_nNodeKind;
    h.nInKind = rec.m_nInKind;
    h.nOutKind = rec.m_nOutKind;
    h.node = fb[iNode];
    h.prev = fb[0];
    // A side that is missing gets the node's own position, so the handle rules have defined values
    // for both sides.
    h.in = bIn ? fb[2] : h.node;
    h.out = bOut ? fb[iOut] : h.node;
    h.next = bOut ? fb[iNext] : h.node;
    // The motion since the previous call, not since the press, because the feedback already holds
    // the earlier moves: from (10, 10) to (13, 8) adds (3, -2).
    const CFPoint motion(point.x - last.x, point.y - last.y);
    switch (nPart) {
    case kNodePartInControl2:
        SetIncomingControl(h, h.in + motion);
        break;
    case kNodePartOutControl1:
        SetOutgoingControl(h, h.out + motion);
        break;
    // Any other part moves the node, the far controls included.
    default:
        MoveNodeBy(h, motion);
        break;
    }
    // A line's inner points stand on its node.
    fb[iNode] = h.node;
    // Both near controls are written back whichever part was dragged, since the handle rules may
    // have moved the opposite one too. The neighbouring nodes and the far controls keep their
    // places.
    if (bIn)
        fb[2] = rec.m_nInKind == kSegmentBezier ? h.in : h.node;
    if (bOut)
        fb[iOut] = rec.m_nOutKind == kSegmentBezier ? h.out : h.node;
}

void CNodeEditState::DrawDragFeedback(CDC* pDC, const CSelectNode& rec)
{
    const bool bIn = rec.m_nInKind != kSegmentNone;
    const bool bOut = rec.m_nOutKind != kSegmentNone;
    const int nNeeded = (bIn ? 4 : 1) + (bOut ? 3 : 0);
    // The same count as in DragNode; both rely on one layout of the array and must change
    // together.
    if (m_nFeedbackPoints < nNeeded)
        return;
    const CFPoint* fb = m_ptFeedback;
    if (bIn)
        FeedbackSegment(pDC, fb, rec.m_nInKind);
    // The node at index 3 ends the incoming segment and starts the outgoing one, so the two groups
    // of four share it.
    if (bOut)
        FeedbackSegment(pDC, bIn ? fb + 3 : fb, rec.m_nOutKind);
    if (!bIn) {
        FeedbackBox(pDC, fb[0], kNodeMarkHalf);
        if (bOut) {
            FeedbackLine(pDC, fb[0], fb[1]);
            FeedbackBox(pDC, fb[1], kSelectedNodeHalf);
        }
    } else if (!bOut) {
        FeedbackBox(pDC, fb[3], kNodeMarkHalf);
        FeedbackLine(pDC, fb[2], fb[3]);
        FeedbackBox(pDC, fb[2], kSelectedNodeHalf);
    } else {
        FeedbackBox(pDC, fb[3], kNodeMarkHalf);
        FeedbackLine(pDC, fb[2], fb[3]);
        FeedbackLine(pDC, fb[3], fb[4]);
        // Only a Bezier side has a control of its own to mark; on a line side DragNode keeps the
        // inner point on the node, and the handle line shrinks to nothing.
        if (rec.m_nInKind == kSegmentBezier)
            FeedbackBox(pDC, fb[2], kSelectedNodeHalf);
        if (rec.m_nOutKind == kSegmentBezier)
            FeedbackBox(pDC, fb[4], kSelectedNodeHalf);
    }
}
