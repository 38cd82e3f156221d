// CEditTool: the select tool. The press decides what the drag does (s_nDragMode): move the
// object whose handles are shown, scale it by a handle, or, with the rotate and skew marks
// shown, rotate, skew or move the rotation centre. Feedback is drawn inverting in client
// pixels; the release applies the change, repaints and records it.
#include "Dudoviza/tools/edittool.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/commandstack.h"
#include "Dudoviza/tools/guidedrag.h"
#include "Dudoviza/tools/selectionhandles.h"
#include "Dudoviza/tools/toolview.h"
#include "Dudoviza/tools/transformsteps.h"
#include "platform/core/stringtable.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/pen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"

namespace {

// The view sends itself this message when the selection changed; the panels follow it.
constexpr UINT kSelectionChangedMessage = 0x4AA;
// A guideline end is grabbed when the press is nearer than this, in client pixels.
constexpr double kGuideEndReach = 8.0;
// The area repainted around a moved or scaled object, in pixels.
constexpr int kEditRepaintMargin = 16;
// Repaint every other view of the document after a drag.
constexpr LPARAM kHintRepaintAll = 0;
// The operator's window takes a grabbed handle as its number times this.
constexpr UINT kOperatorHandleCode = 256;

HCURSOR EditCursor(UINT nID)
{
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == nullptr)
        hModule = AfxGetInstanceHandle();
    return LoadCursor(hModule, MAKEINTRESOURCE(nID));
}

// Every finished change is one undo step and marks the document modified.
void Record(CToolView* pView, CUndoParam* pRecord, CGItem* pItem)
{
    // Takes over pRecord: without a document it is deleted here. Callers therefore fill in the
    // record completely before the call and do not touch it afterwards.
    pRecord->m_AffectedList.AddTail(pItem);
    COrvantaDoc* pDoc = pView->GetDrawingDocument();
    if (pDoc == nullptr) {
        delete pRecord;
        return;
    }
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
}

void SendSelectionChanged(CToolView* pView)
{
    if (CWnd* pWnd = pView->GetViewWindow(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->SendMessage(kSelectionChangedMessage);
}

// The client rectangle of a document rectangle, normalized for the focus rectangle.
CRect ClientBounds(CToolView* pView, const CFRect& r)
{
    // Document y grows upward and client y downward, so top and bottom come out swapped until the
    // rectangle is normalized.
    CRect rc = pView->DocToClientRect(CFRect(r.left, r.top, r.right, r.bottom));
    rc.NormalizeRect();
    return rc;
}

// The dotted black pen over an opaque background, XORed: the dots leave the screen alone and
// the gaps invert it, so the line shows on any colour and a second drawing removes it.
class CDottedXorPen {
public:
    explicit CDottedXorPen(CDC* pDC) : m_pDC(pDC), m_pen(PS_DOT, 1, RGB(0, 0, 0))
    {
        m_pOldPen = m_pDC->SelectObject(&m_pen);
        m_nOldRop = m_pDC->SetROP2(R2_XORPEN);
        m_nOldBkMode = m_pDC->SetBkMode(OPAQUE);
    }
    // The old pen has to go back into the DC here, because m_pen is destroyed right after this
    // body and must not be selected at that time.
    ~CDottedXorPen()
    {
        m_pDC->SetBkMode(m_nOldBkMode);
        m_pDC->SetROP2(m_nOldRop);
        m_pDC->SelectObject(m_pOldPen);
    }
    CDottedXorPen(const CDottedXorPen&) = delete;
    CDottedXorPen& operator=(const CDottedXorPen&) = delete;

private:
    CDC* m_pDC;
    CPen m_pen;
    CPen* m_pOldPen = nullptr;
    int m_nOldRop = R2_COPYPEN;
    int m_nOldBkMode = OPAQUE;
};

// The outline a side mark drags: the moved side shifted by nShift pixels along it, joined to
// the fixed side's ends. The fixed side itself only with bFixedSide.
void SkewOutlinePoints(int nHandle, const CRect& rc, int s, CPoint* pts, CPoint* pFixed)
{
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    switch (nHandle) {
    case kHandleUpperMiddle:
        // With a rectangle from (0, 0) to (100, 50) and s = 10, the line runs (0, 50), (10, 0),
        // (110, 0), (100, 50): the top slides right while the bottom corners stay.
        pts[0] = {L, B}, pts[1] = {L + s, T}, pts[2] = {R + s, T}, pts[3] = {R, B};
        pFixed[0] = {L, B}, pFixed[1] = {R, B};
        break;
    case kHandleLowerMiddle:
        pts[0] = {L, T}, pts[1] = {L + s, B}, pts[2] = {R + s, B}, pts[3] = {R, T};
        pFixed[0] = {L, T}, pFixed[1] = {R, T};
        break;
    case kHandleLeftMiddle:
        pts[0] = {R, T}, pts[1] = {L, T + s}, pts[2] = {L, B + s}, pts[3] = {R, B};
        pFixed[0] = {R, T}, pFixed[1] = {R, B};
        break;
    default: // right middle
        pts[0] = {L, T}, pts[1] = {R, T + s}, pts[2] = {R, B + s}, pts[3] = {L, B};
        pFixed[0] = {L, T}, pFixed[1] = {L, B};
        break;
    }
}

// A rotation by the corner marks keeps the rotation centre where the user put it, which
// changes the stored offset from the object's centre; undoing and redoing put back the offset
// each state had, so the centre mark comes back with the shape.
class CMarkRotateRecord : public CUndoRotateParam {
public:
    void Undo(CUndoManager* pManager) override
    {
        // The base class turns the shape back first; the offset is set last so that it overrides
        // whatever the turn left there.
        CUndoRotateParam::Undo(pManager);
        SetOffset(m_ptOffsetBefore);
    }
    void Redo(CUndoManager* pManager) override
    {
        CUndoRotateParam::Redo(pManager);
        SetOffset(m_ptOffsetAfter);
    }

    CFPoint m_ptOffsetBefore;
    CFPoint m_ptOffsetAfter;

private:
    void SetOffset(const CFPoint& offset)
    {
        // Record puts a single item in the list, so the head is the rotated object.
        if (!m_AffectedList.IsEmpty())
            m_AffectedList.GetHead()->m_ptRotateOffset = offset;
    }
};

bool IsVerticalSkew(int nHandle)
{
    return nHandle == kHandleLeftMiddle || nHandle == kHandleRightMiddle;
}

// The corner marks are what remains when neither this nor the test for kRotateCentreHandle holds;
// the callers rely on that to recognise a rotation.
bool IsSideMark(int nHandle)
{
    return nHandle == kHandleLowerMiddle || nHandle == kHandleUpperMiddle || IsVerticalSkew(nHandle);
}

} // namespace

CEditTool::CEditTool() : CDrawTool(kShapeSelect) {}

CEditTool::~CEditTool() = default;

// Null also when the handles are in the kHandlesNone step of the click cycle. The tracking and
// finishing methods start from this item, so without visible handles a drag changes nothing.
CGItem* CEditTool::HandlesItem(CToolView* pView) const
{
    const CSelectionHandles& h = pView->GetSelectionHandles();
    return h.m_bShown && h.m_nMode != kHandlesNone ? h.m_Item.m_pItem : nullptr;
}

// Computed afresh from the object on each call. During a skew or rotate drag the object itself
// stays unchanged until the release, so the result is a steady reference point.
CPoint CEditTool::GrabbedMarkPoint(CToolView* pView, CGItem* pItem) const
{
    return pItem->GetHandlePoint(s_nHitHandle, pView);
}

// ---- The press.

void CEditTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    // The press is tried as a handle, then an object, then a guideline, and otherwise starts a
    // rubber band. Handles come first so that one lying over another object can still be grabbed.
    // The last two cases return before the base call, so s_bButtonDown is not set for them and
    // they are carried on through the command stack instead of s_nDragMode.
    s_bFirstMove = 1;
    const CFPoint p = pView->ClientToDoc(point);
    s_nDragMode = kNodeDragNone;
    // Stays empty when a handle is grabbed, which keeps a motionless release on a handle from
    // counting as a click on an object.
    s_HitItem = CGExtItem();
    if (!GrabHandle(pView, p)) {
        CAllLayer* pDrawing = pView->GetCurrentDrawing();
        CGExtItem hit;
        if (pDrawing == nullptr || !pDrawing->HitTest(p, pView, &hit)) {
            if (!GrabGuideLine(pView, p))
                StartRubberBand(pView, p);
            return;
        }
        s_HitItem = hit;
        const CGExtItem& shown = pView->GetSelectionHandles().m_Item;
        // Only the object with the handles may be dragged. A press on another object clears this
        // flag, so moving does nothing, but letting go on the same pixel still selects it through
        // Click.
        m_bSameItem = shown.m_pItem == nullptr || shown == hit ? 1 : 0;
        s_nDragMode = kDragMoveItem;
        SetAnchor(pView, hit.m_pItem, p, point);
    } else {
        SetAnchor(pView, pView->GetSelectionHandles().m_Item.m_pItem, p, point);
    }
    s_fptLastRaw = p;
    s_fptLastSnapped = s_fptAnchor;
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

BOOL CEditTool::GrabHandle(CToolView* pView, const CFPoint& p)
{
    const CSelectionHandles& h = pView->GetSelectionHandles();
    CGItem* pItem = h.m_Item.m_pItem;
    if (!h.m_bShown || pItem == nullptr || h.m_nMode == kHandlesNone)
        return FALSE;
    const int nHandle = pItem->HitTestHandle(pView->DocToClient(p), pView, h.m_nMode);
    if (nHandle == kNoHandle)
        return FALSE;
    s_nHitHandle = nHandle;
    // The handle mode alone decides the kind of drag here; whether kDragRotate means turning,
    // skewing or moving the centre is settled later from s_nHitHandle.
    s_nDragMode = h.m_nMode == kHandlesScale ? kDragScale : kDragRotate;
    if (s_nDragMode == kDragScale)
        pView->SetOperatorReference(static_cast<UINT>(nHandle) * kOperatorHandleCode);
    return TRUE;
}

// Sets the point from which the whole drag is measured. Without snapping it is the press point
// itself, in document and client coordinates.
void CEditTool::SetAnchor(CToolView* pView, CGItem* pItem, const CFPoint& p, const CPoint& point)
{
    s_fptAnchor = p;
    s_ptAnchorClient = point;
    const CLocateTool* pLocate = pView->GetLocateTool();
    if (pLocate != nullptr && !pLocate->IsSnapOff() && pItem != nullptr) {
        // The object's outline point nearest the press lands on the snapped target.
        CFPoint nearest = p;
        pItem->GetNearestPoint(pView, p, &nearest, pView->GetSnapDistance());
        // Suppose the press is at (102, 51), the nearest outline point is (100, 50) and the
        // release snaps to (200, 50). The offset is then (100, 0), which puts the outline exactly
        // on the target; measured from the press it would be (98, -1) and miss.
        s_fptAnchor = nearest;
        s_ptAnchorClient = pView->DocToClient(nearest);
    }
    // The previous track point starts on the anchor, so the first offset computed from it is zero.
    s_ptTrackClient = s_ptAnchorClient;
    s_fptLastSnapped = s_fptAnchor;
}

BOOL CEditTool::GrabGuideLine(CToolView* pView, const CFPoint& p)
{
    CLocateTool* pLocate = pView->GetLocateTool();
    POSITION pos = nullptr;
    if (pLocate == nullptr || !pLocate->m_bShowGuideLines || !pLocate->HitTestGuideLine(pView, p, &pos))
        return FALSE;
    CGuideDrag& drag = pView->GetGuideDrag();
    drag.m_posGuide = pos;
    GetGuideLineSegment(pView, pLocate->m_GuideLineList.GetAt(pos), &drag.m_ptEnd1, &drag.m_ptEnd2);
    const double dZoom = pView->GetViewZoom().m_dZoom;
    drag.m_nGrabMode = kGrabWholeLine;
    // The distance is in document units, and the zoom turns it into pixels: at zoom 2 an end 3
    // units away is 6 pixels off and is grabbed, while one 4 units away is exactly 8 and is not.
    // The second end is tested last, so on a short guideline with both ends in reach it wins.
    if (PointDistance(p, drag.m_ptEnd1) * dZoom < kGuideEndReach)
        drag.m_nGrabMode = kGrabFirstEnd;
    if (PointDistance(p, drag.m_ptEnd2) * dZoom < kGuideEndReach)
        drag.m_nGrabMode = kGrabSecondEnd;
    drag.m_ptDragStart = p;
    drag.m_ptDragCurrent = p;
    pView->GetCommandStack().Push(kCommandGuideLineDrag);
    pView->CaptureMouse();
    return TRUE;
}

void CEditTool::StartRubberBand(CToolView* pView, const CFPoint& p)
{
    CCommandStack& stack = pView->GetCommandStack();
    // The start corner stays on the stack with the command. As y is pushed last, GetValue(0) gives
    // y and GetValue(1) gives x.
    stack.Push(kCommandSelectRect);
    stack.PushValue(p.x);
    stack.PushValue(p.y);
    CSelectionHandles& h = pView->GetSelectionHandles();
    // The marks are drawn in inverting mode, so drawing them again takes them off; this comes
    // before the flag says they are gone.
    h.Draw(pView);
    h.m_bShown = 0;
}

// ---- Moves.

void CEditTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    // Reached while hovering, and also during a rubber band or guideline drag, since those presses
    // do not set s_bButtonDown. Only the cursor is dealt with here.
    if (!s_bButtonDown) {
        const CSelectionHandles& h = pView->GetSelectionHandles();
        CGItem* pItem = HandlesItem(pView);
        if (pItem != nullptr && pItem->HitTestHandle(point, pView, h.m_nMode) != kNoHandle)
            SetCursor(LoadCursor(nullptr, IDC_CROSS));
        else
            CDrawTool::OnMouseMove(pView, nFlags, point);
        return;
    }
    CFPoint q;
    CPoint c;
    SnapClientPoint(pView, point, &q, &c);
    switch (s_nDragMode) {
    case kDragMoveItem:
        if ((nFlags & MK_LBUTTON) != 0 && m_bSameItem)
            TrackMove(pView, q, c);
        break;
    case kDragScale: TrackScale(pView, nFlags, q); break;
    case kDragRotate: TrackMark(pView, c, q); break;
    default: break;
    }
    // These are updated after the tracking calls, because TrackMove and the skew outline use the
    // previous s_ptTrackClient to find and erase what they drew last time.
    s_ptLast = point;
    s_ptTrackClient = c;
    s_fptLastRaw = pView->ClientToDoc(point);
    s_fptLastSnapped = q;
}

void CEditTool::TrackMove(CToolView* pView, const CFPoint& q, const CPoint& c)
{
    CGItem* pItem = HandlesItem(pView);
    CDC* pDC = pItem != nullptr ? pView->GetViewDC() : nullptr;
    if (pDC == nullptr)
        return;
    const CRect rc = ClientBounds(pView, pItem->GetBoundRect(FALSE));
    // DrawFocusRect inverts, so drawing the same rectangle twice restores the screen. The old box
    // is rebuilt from the unchanged bounds and the previous point: with the anchor at x = 100, the
    // last point at 110 and the new one at 115, the box is erased at +10 and drawn at +15. On the
    // first move there is nothing to erase.
    if (!s_bFirstMove) {
        CRect old = rc;
        old.OffsetRect(s_ptTrackClient - s_ptAnchorClient);
        pDC->DrawFocusRect(&old);
    } else {
        s_bFirstMove = 0;
    }
    CRect now = rc;
    now.OffsetRect(c - s_ptAnchorClient);
    pDC->DrawFocusRect(&now);
    pView->ReleaseViewDC(pDC);
    // The preview sent to the operator's window is worked out in document units from the snapped
    // point, so it does not carry the rounding of the pixel box.
    CFRect moved = pItem->GetBoundRect(FALSE);
    moved.OffsetRect(q.x - s_fptAnchor.x, q.y - s_fptAnchor.y);
    pView->ShowOperatorBounds(FALSE, &moved);
}

void CEditTool::TrackScale(CToolView* pView, UINT nFlags, const CFPoint& q)
{
    CGItem* pItem = HandlesItem(pView);
    CDC* pDC = pItem != nullptr ? pView->GetViewDC() : nullptr;
    if (pDC == nullptr)
        return;
    if (!s_bFirstMove) {
        // The last box is kept in m_rcTrack instead of being worked out again, because it also
        // depended on whether Shift was down at that moment, and that may have changed since.
        pDC->DrawFocusRect(&m_rcTrack);
    } else {
        s_bFirstMove = 0;
        SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(pItem->GetHandleCursor(s_nHitHandle, kHandleModeFrame))));
    }
    // The offset is the full distance from the anchor, not the step since the last move; the
    // object keeps its original size until the release, so steps must not be added up.
    const CFRect r = pItem->CalcHandleRect(s_nHitHandle, q.x - s_fptAnchor.x, q.y - s_fptAnchor.y,
                                           (nFlags & MK_SHIFT) != 0);
    m_rcTrack = ClientBounds(pView, r);
    pDC->DrawFocusRect(&m_rcTrack);
    pView->ReleaseViewDC(pDC);
    pView->ShowOperatorBounds(FALSE, &r);
}

void CEditTool::TrackMark(CToolView* pView, const CPoint& c, const CFPoint& q)
{
    CGItem* pItem = HandlesItem(pView);
    if (pItem == nullptr || pView->GetSelectionHandles().m_nMode != kHandlesRotate)
        return;
    // The centre is tested before the side marks, and what falls through both tests is a corner,
    // which rotates.
    if (s_nHitHandle == kRotateCentreHandle) {
        TrackCentre(pView, pItem, c, q);
        return;
    }
    if (IsSideMark(s_nHitHandle)) {
        if (s_bFirstMove) {
            s_bFirstMove = 0;
            // Draws the fixed side once. It stays on screen for the whole drag while the moving
            // outline is erased and redrawn, and it is taken off separately at the end.
            DrawSkewOutline(pView, pItem, kNoOutline);
            SetCursor(EditCursor(IsVerticalSkew(s_nHitHandle) ? kCursorSkewVert : kCursorSkewHorz));
        } else {
            DrawSkewOutline(pView, pItem, SkewShift(pView, pItem, s_ptTrackClient));
        }
        DrawSkewOutline(pView, pItem, SkewShift(pView, pItem, c));
        return;
    }
    const CPoint centre = pView->DocToClient(pItem->GetRotateCenter());
    const CPoint mark = GrabbedMarkPoint(pView, pItem);
    // Returning on a mark less than a pixel from the centre leaves s_bFirstMove set, so the
    // release knows there is no outline to erase.
    const CFComplex from(mark.x - centre.x, mark.y - centre.y);
    if (from.Modulus() < 1.0)
        return; // no direction to turn from: nothing is drawn, nothing will be applied
    if (s_bFirstMove) {
        s_bFirstMove = 0;
        SetCursor(EditCursor(kCursorRotate));
    } else {
        DrawRotatedOutline(pView);
    }
    // Dividing the two vectors from the centre gives the turn between them, and the unit length
    // drops the distance. With the mark at (10, 0) and the mouse at (0, 20) from the centre, the
    // quotient is 2i and the turn i: a quarter turn, clockwise on screen because client y points
    // down.
    const CFComplex r = UnitComplex(CFComplex(c.x - centre.x, c.y - centre.y) / from);
    RotateClientCorners(ClientBounds(pView, pItem->GetBoundRect(FALSE)), centre, r, s_ptRotated);
    DrawRotatedOutline(pView);
}

// Unlike the other drags, this one changes the object on each move, so the release has nothing
// left to apply.
void CEditTool::TrackCentre(CToolView* pView, CGItem* pItem, const CPoint& /*c*/, const CFPoint& q)
{
    CSelectionHandles& h = pView->GetSelectionHandles();
    if (s_bFirstMove) {
        s_bFirstMove = 0;
        // The move is recorded once, on its first step, with the offset it started from.
        auto* pRecord = new CUndoMoveRotateCenterParam;
        // Must be read before SetRotateCenter below, or undo would return to the new position.
        pRecord->m_ptOffset = pItem->GetRotateOffset();
        Record(pView, pRecord, pItem);
    }
    // The marks are inverting: off at the old centre, on at the new.
    h.Draw(pView);
    pItem->SetRotateCenter(q);
    h.Draw(pView);
}

int CEditTool::SkewShift(CToolView* pView, CGItem* pItem, const CPoint& c) const
{
    const CPoint mark = GrabbedMarkPoint(pView, pItem);
    // Measured from the mark itself and not from the press point, so the middle of the moved side
    // follows the mouse. With the mark at (50, 0) and the mouse at (60, 7), the shift is 10 for an
    // upper or lower mark and 7 for a left or right one.
    return IsVerticalSkew(s_nHitHandle) ? c.y - mark.y : c.x - mark.x;
}

// Inverting, so a second call with the same shift erases the first. kNoOutline selects the fixed
// side alone; a shift of 0 is an ordinary value and draws the outline unshifted.
void CEditTool::DrawSkewOutline(CToolView* pView, CGItem* pItem, int nShift)
{
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    const CRect rc = ClientBounds(pView, pItem->GetBoundRect(FALSE));
    CPoint pts[4], fixed[2];
    SkewOutlinePoints(s_nHitHandle, rc, nShift == kNoOutline ? 0 : nShift, pts, fixed);
    {
        // The inner block ends the pen's life, and so restores the DC, before the DC is released.
        CDottedXorPen pen(pDC);
        if (nShift == kNoOutline)
            pDC->Polyline(fixed, 2);
        else
            pDC->Polyline(pts, 4);
    }
    pView->ReleaseViewDC(pDC);
}

// Draws the corners last stored in s_ptRotated. To erase an outline, this has to be called before
// TrackMark stores new ones.
void CEditTool::DrawRotatedOutline(CToolView* pView)
{
    CDC* pDC = pView->GetViewDC();
    if (pDC == nullptr)
        return;
    // Polyline does not close a figure, so the first corner is repeated as the fifth point.
    const CPoint closed[kRotatedCorners + 1] = {s_ptRotated[0], s_ptRotated[1], s_ptRotated[2], s_ptRotated[3],
                                                s_ptRotated[0]};
    {
        CDottedXorPen pen(pDC);
        pDC->Polyline(closed, kRotatedCorners + 1);
    }
    pView->ReleaseViewDC(pDC);
}

// ---- The release.

void CEditTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    // The press began a rubber band or a guideline drag, so only the mouse capture is left to give
    // back.
    if (!s_bButtonDown) {
        CDrawTool::OnLButtonUp(pView, nFlags, point);
        return;
    }
    CFPoint q;
    CPoint c;
    SnapClientPoint(pView, point, &q, &c);
    // A release on the very pixel of the press is a click. The feedback goes first, because
    // erasing needs the drag mode and the handles as they were, and Click may change the handles.
    // Clearing the mode afterwards keeps the switch below from applying a change.
    if (point == s_ptDown) {
        EraseFeedback(pView);
        if (s_nDragMode == kDragMoveItem && s_HitItem.m_pItem != nullptr)
            Click(pView, nFlags);
        s_nDragMode = kNodeDragNone;
    }
    const CFPoint d = q - s_fptAnchor;
    switch (s_nDragMode) {
    case kDragMoveItem:
        if (m_bSameItem)
            FinishMove(pView, d);
        break;
    case kDragScale: FinishScale(pView, nFlags, d); break;
    case kDragRotate: FinishMark(pView, c); break;
    default: break;
    }
    if (s_nDragMode != kNodeDragNone) {
        COrvantaDoc* pDoc = pView->GetDrawingDocument();
        // The view passed as sender is skipped by UpdateAllViews; this window has repainted its
        // own areas already.
        if (pDoc != nullptr)
            pDoc->UpdateAllViews(dynamic_cast<CView*>(pView->GetViewWindow()), kHintRepaintAll, nullptr);
    }
    s_bButtonDown = 0;
    pView->ShowOperatorBounds(TRUE, nullptr);
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}

void CEditTool::EraseFeedback(CToolView* pView)
{
    // A drag that came back to its press point is a click: what it drew goes.
    CGItem* pItem = HandlesItem(pView);
    // While s_bFirstMove is still set nothing has been drawn, and an inverting call now would
    // leave marks instead of removing them.
    if (s_bFirstMove || pItem == nullptr)
        return;
    if (s_nDragMode == kDragScale) {
        if (CDC* pDC = pView->GetViewDC()) {
            pDC->DrawFocusRect(&m_rcTrack);
            pView->ReleaseViewDC(pDC);
        }
    } else if (s_nDragMode == kDragMoveItem && m_bSameItem) {
        if (CDC* pDC = pView->GetViewDC()) {
            CRect old = ClientBounds(pView, pItem->GetBoundRect(FALSE));
            old.OffsetRect(s_ptTrackClient - s_ptAnchorClient);
            pDC->DrawFocusRect(&old);
            pView->ReleaseViewDC(pDC);
        }
    } else if (s_nDragMode == kDragRotate && IsSideMark(s_nHitHandle)) {
        // Two figures are on screen in a skew, the moving outline and the fixed side, and each is
        // removed by drawing it once more.
        DrawSkewOutline(pView, pItem, SkewShift(pView, pItem, s_ptTrackClient));
        DrawSkewOutline(pView, pItem, kNoOutline);
    } else if (s_nDragMode == kDragRotate && s_nHitHandle != kRotateCentreHandle) {
        DrawRotatedOutline(pView);
    }
}

void CEditTool::Click(CToolView* pView, UINT nFlags)
{
    CSelectionHandles& h = pView->GetSelectionHandles();
    CGItem* pHit = s_HitItem.m_pItem;
    // The first click on an unselected object only selects it; Shift makes a difference only for
    // one already selected, which it takes out of the selection.
    if (!pHit->GetSelectFlag()) {
        h.Draw(pView);
        h.m_bShown = 0;
        pView->AddToSelection(s_HitItem);
        SendSelectionChanged(pView);
        return;
    }
    if ((nFlags & MK_SHIFT) != 0) {
        h.Draw(pView);
        h.m_bShown = 0;
        pView->RemoveFromSelection(s_HitItem);
        SendSelectionChanged(pView);
        return;
    }
    // The old marks have to be erased before the item or the mode changes, since afterwards Draw
    // would invert different places.
    h.Draw(pView);
    // A click on a selected object whose handles are not shown starts at the scale handles;
    // further clicks on it step on from there. In the kHandlesNone step m_bShown stays 1, which is
    // how the next click is known to continue the cycle.
    if (!h.m_bShown || !(h.m_Item == s_HitItem)) {
        h.m_Item = s_HitItem;
        h.m_nMode = kHandlesScale;
    } else {
        // Repeated clicks cycle scale handles, rotate marks, nothing.
        h.m_nMode = h.m_nMode == kHandlesScale ? kHandlesRotate : h.m_nMode == kHandlesRotate ? kHandlesNone : kHandlesScale;
    }
    h.m_bShown = 1;
    h.Draw(pView);
}

void CEditTool::FinishMove(CToolView* pView, const CFPoint& d)
{
    CGItem* pItem = HandlesItem(pView);
    if (pItem == nullptr)
        return;
    // The area is repainted both before and after the offset, because the object's bounds cover
    // only its current place.
    pView->InvalidateDocRect(pItem->GetBoundRect(FALSE), kEditRepaintMargin);
    pItem->Offset(d.x, d.y);
    pView->InvalidateDocRect(pItem->GetBoundRect(FALSE), kEditRepaintMargin);
    auto* pRecord = new CUndoMoveParam;
    pRecord->m_dOffsetX = d.x;
    pRecord->m_dOffsetY = d.y;
    Record(pView, pRecord, pItem);
}

void CEditTool::FinishScale(CToolView* pView, UINT nFlags, const CFPoint& d)
{
    CGItem* pItem = HandlesItem(pView);
    if (pItem == nullptr)
        return;
    // Read before FitToRect, which changes the bounds the record below is computed from.
    const CFRect rcOld = pItem->GetBoundRect(FALSE);
    const CFRect rcNew = pItem->CalcHandleRect(s_nHitHandle, d.x, d.y, (nFlags & MK_SHIFT) != 0);
    pView->InvalidateDocRect(rcOld, kEditRepaintMargin);
    pItem->FitToRect(rcNew);
    pView->InvalidateDocRect(pItem->GetBoundRect(FALSE), kEditRepaintMargin);
    auto* pRecord = new CUndoScaleParam;
    // The record keeps the shift of the centre and the two factors. A width from 0 to 100
    // stretched to 0 to 150 moves the centre from 50 to 75, so the offset is 25 and the factor
    // 1.5.
    pRecord->m_ptOffset = rcNew.CenterPoint() - rcOld.CenterPoint();
    // An object without width or height cannot be resized, only moved; its factors stay 1.
    if (rcOld.Width() >= kTinyScaleFactor && rcOld.Height() >= kTinyScaleFactor) {
        pRecord->m_dScaleX = rcNew.Width() / rcOld.Width();
        pRecord->m_dScaleY = rcNew.Height() / rcOld.Height();
    }
    Record(pView, pRecord, pItem);
}

void CEditTool::FinishMark(CToolView* pView, const CPoint& c)
{
    CSelectionHandles& h = pView->GetSelectionHandles();
    CGItem* pItem = HandlesItem(pView);
    if (pItem == nullptr || h.m_nMode != kHandlesRotate)
        return;
    CGItem* pNow = pItem;
    if (s_nHitHandle == kRotateCentreHandle) {
        // Applied while dragging.
    } else if (IsSideMark(s_nHitHandle)) {
        pNow = FinishSkew(pView, pItem, c);
    } else {
        pNow = FinishRotate(pView, pItem, c, pView->DocToClient(pItem->GetRotateCenter()));
    }
    // Null means the rotation or skew produced no object; nothing was recorded, and the handles
    // keep their old item.
    if (pNow == nullptr)
        return;
    // The result may be a different object from the one grabbed, so the handles are pointed at it;
    // otherwise they would refer to the replaced one.
    h.m_Item = CGExtItem(pNow);
    h.m_bShown = 1;
}

CGItem* CEditTool::FinishRotate(CToolView* pView, CGItem* pItem, const CPoint& c, const CPoint& centreClient)
{
    if (!s_bFirstMove)
        DrawRotatedOutline(pView);
    CFComplex r;
    // A corner grabbed on the centre, or let go on it, gives no turn: nothing changes.
    if (!MarkRotation(c, centreClient, GrabbedMarkPoint(pView, pItem), &r))
        return pItem;
    // Both are taken before RotateCS, which may change the object or hand back another one.
    const CFPoint centre = pItem->GetRotateCenter();
    const CFPoint offset = pItem->GetRotateOffset();
    pItem->InvalidateHandles(pView, TRUE);
    CGItem* pNow = pItem->RotateCS(centre, r);
    if (pNow == nullptr)
        return nullptr;
    auto* pRecord = new CMarkRotateRecord;
    // An object that replaced itself starts from the offset its replacement was given.
    pRecord->m_ptOffsetBefore = pNow == pItem ? offset : pNow->GetRotateOffset();
    // The centre is put back where the user had it before the second offset is read, so that redo
    // restores the offset that belongs to this state.
    pNow->SetRotateCenter(centre);
    pRecord->m_ptOffsetAfter = pNow->GetRotateOffset();
    pNow->InvalidateHandles(pView, TRUE);
    pRecord->m_ptCenter = centre;
    pRecord->m_Rotation = r;
    Record(pView, pRecord, pNow);
    return pNow;
}

CGItem* CEditTool::FinishSkew(CToolView* pView, CGItem* pItem, const CPoint& c)
{
    // Takes off the last outline and the fixed side while the object still has its old bounds,
    // from which both were drawn.
    if (!s_bFirstMove) {
        DrawSkewOutline(pView, pItem, SkewShift(pView, pItem, s_ptTrackClient));
        DrawSkewOutline(pView, pItem, kNoOutline);
    }
    const CFRect bounds = pItem->GetBoundRect(FALSE);
    const CRect rc = ClientBounds(pView, bounds);
    const CPoint mark = GrabbedMarkPoint(pView, pItem);
    // The bounds go in as document units, but the size and the mouse shift as client pixels, both
    // taken before the object changes.
    const CFMatrix m = SideMarkSkew(s_nHitHandle, bounds, rc.Width(), rc.Height(), c.x - mark.x, c.y - mark.y);
    pItem->InvalidateHandles(pView, TRUE);
    CGItem* pNow = pItem->Transform(m);
    if (pNow == nullptr)
        return nullptr;
    // The handles are repainted at the old place before the transform and at the new one here, as
    // the skew moves them.
    pNow->InvalidateHandles(pView, TRUE);
    auto* pRecord = new CUndoTransformParam;
    pRecord->m_Matrix = m;
    Record(pView, pRecord, pNow);
    return pNow;
}

void CEditTool::OnLButtonDblClk(CToolView* /*pView*/, UINT /*nFlags*/, const CPoint& /*point*/) {}

void CEditTool::OnToolHook(CToolView* /*pView*/) {}
