// COrvantaView: the mouse. Every point is converted to document points and snapped first; a
// pending command of the command stack then takes the event (the basic shapes, the
// rubber-band selection, a guideline drag), or, with none pending, the tool of the current
// shape id, and only in the active view.
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/mousemoveitem.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/capture.h"
#include "platform/ui/cursor.h"
#include "platform/ui/windc.h"

namespace {

// Carries a guideline drag, a rubber band and the snap mark from button press to release. The
// press marks the drag as fresh, each move takes the last inverted preview off and draws a new
// one, and the release removes that preview before it changes the guideline list and pops the
// command. This works only while m_bFreshDrag and m_GuideDrag.m_ptDragCurrent match what is on the
// screen. A right click drops a pending basic shape for the select tool; otherwise it goes to the
// current tool and clears the rubber band.
bool IsBasicShape(int nCommand)
{
    switch (nCommand) {
    case ID_TOOL_CIRCLE:
    case ID_TOOL_LINE:
    case ID_TOOL_RECTANGLE:
    case ID_TOOL_ELLIPSE:
    case ID_TOOL_BEZIER:
        return true;
    default:
        return false;
    }
}

} // namespace

// Both outputs are filled whatever the result: with no snap, pSnapped equals pRaw, so callers may
// ignore the return value. The local keeps a failed SnapPoint from touching pSnapped.
BOOL COrvantaView::SnapDocPoint(CPoint point, CFPoint* pRaw, CFPoint* pSnapped)
{
    *pRaw = ClientToDoc(point);
    *pSnapped = *pRaw;
    CFPoint snapped;
    if (!SnapPoint(*pRaw, &snapped))
        return FALSE;
    *pSnapped = snapped;
    return TRUE;
}

void COrvantaView::CaptureMouse()
{
    if (GetSafeHwnd() != nullptr)
        SetCapture();
}

void COrvantaView::ReleaseMouse()
{
    // Capture held by another window is left alone. A second call is harmless too, as after
    // DropGuideLine, which has already released it when OnLButtonUp calls this again.
    if (GetSafeHwnd() != nullptr && GetCapture() == this)
        ::ReleaseCapture();
}

void COrvantaView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // No preview line is on the screen yet, so the first DragGuideLine must not try to erase one.
    m_bFreshDrag = 1;
    CFPoint raw, snapped;
    SnapDocPoint(point, &raw, &snapped);
    if (!m_CommandStack.IsEmpty()) {
        ShapeButtonDown(raw, snapped);
    } else {
        if (!m_bViewActive)
            return;
        EndTextEdit();
        if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape))
            pTool->OnLButtonDown(this, nFlags, point);
    }
    CView::OnLButtonDown(nFlags, point);
}

void COrvantaView::MoveSnapMark(BOOL bSnapped, const CFPoint& point)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    // The first Draw runs with the old m_bShown and m_ptDoc to take the mark off where it was;
    // changing them earlier would leave the old mark behind.
    m_SnapMark.Draw(&dc, this);
    m_SnapMark.m_bShown = bSnapped;
    m_SnapMark.m_ptDoc = point;
    m_SnapMark.Draw(&dc, this);
}

void COrvantaView::OnMouseMove(UINT nFlags, CPoint point)
{
    CFPoint raw, snapped;
    const BOOL bSnapped = SnapDocPoint(point, &raw, &snapped);
    // The ruler markers and the rubber band follow the snapped point, or the mouse itself when
    // nothing snaps.
    const CPoint c = bSnapped ? DocToClient(snapped) : point;
    if (auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame())) {
        pFrame->m_wndRulerX.MoveMarker(c);
        pFrame->m_wndRulerY.MoveMarker(c);
    }
    ShowStatusPosition(snapped);
    // Set before the dispatch below because DragGuideLine tests it.
    m_bLButtonHeld = (nFlags & MK_LBUTTON) != 0 ? 1 : 0;

    const int nCommand = m_CommandStack.GetCommand();
    if (nCommand == ID_GUIDELINE_DRAG) {
        DragGuideLine(snapped);
    } else if (nCommand != CCommandStack::kNoCommand) {
        MoveSnapMark(bSnapped, snapped);
        if (m_CommandStack.GetValueCount() > 0) {
            // Despite its name this draws the band inverted, so the call before the update removes
            // the old shape and the one after it shows the new.
            EraseRubberBand();
            UpdateRubberBand(c);
            EraseRubberBand();
        }
        if (GetCursor() != m_hCursor)
            SetCursor(m_hCursor);
    } else {
        if (!m_bViewActive)
            return;
        if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape)) {
            MoveSnapMark(bSnapped, snapped);
            pTool->OnMouseMove(this, nFlags, point);
        }
    }
    CView::OnMouseMove(nFlags, point);
}

void COrvantaView::OnLButtonUp(UINT nFlags, CPoint point)
{
    const CFPoint raw = ClientToDoc(point);
    const int nCommand = m_CommandStack.GetCommand();
    if (nCommand == ID_TOOL_BEZIER) {
        BezierRelease(point, raw, nFlags);
    } else if (nCommand == ID_GUIDELINE_DRAG) {
        DropGuideLine(point, raw, nFlags);
    } else if (nCommand == CCommandStack::kNoCommand) {
        if (!m_bViewActive)
            return;
        if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape))
            pTool->OnLButtonUp(this, nFlags, point);
    }
    ReleaseMouse();
    CView::OnLButtonUp(nFlags, point);
    RefreshPanelsAfterMouse();
}

void COrvantaView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (IsBasicShape(m_CommandStack.GetCommand())) {
        ChooseSelectTool();
        return;
    }
    if (!m_bViewActive)
        return;
    if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape))
        pTool->OnRButtonDown(this, nFlags, point);
    // The band must come off the screen before it is deleted, since erasing draws through the
    // object and does nothing once the pointer is null.
    EraseRubberBand();
    DeleteRubberBand();
    // Before any shape command there is no cursor to go back to; a null one would hide it.
    if (m_hPrevCursor != nullptr) {
        SetCursor(m_hPrevCursor);
        // OnMouseMove puts m_hCursor back while a command is pending, so it has to change along
        // with the visible cursor.
        m_hCursor = m_hPrevCursor;
    }
    m_bCtrlDown = 0;
    m_bShiftDown = 0;
    RefreshPanelsAfterMouse();
    CView::OnRButtonDown(nFlags, point);
}

void COrvantaView::RefreshPanelsAfterMouse()
{
    UpdateEnvelopeButtons();
    UpdateDeformPanels();
}

void COrvantaView::DrawDraggedGuide(CDC* pDC, const CFPoint& point)
{
    if (CLocateTool* pLocate = GetLocateTool())
        pLocate->DrawNewGuideLine(pDC, this, point, m_GuideDrag.DirectionThrough(point));
}

void COrvantaView::DragGuideLine(const CFPoint& snapped)
{
    if (!m_bLButtonHeld || GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    // Drawing twice in this mode restores the screen: with a pen bit of 0, a screen bit of 1
    // becomes NOT(1 XOR 0) = 0, then NOT(0 XOR 0) = 1.
    const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
    if (!m_bFreshDrag)
        DrawDraggedGuide(&dc, m_GuideDrag.m_ptDragCurrent);
    DrawDraggedGuide(&dc, snapped);
    dc.SetROP2(nOldRop);
    m_bFreshDrag = 0;
    m_GuideDrag.m_ptDragCurrent = snapped;
}

void COrvantaView::DropGuideLine(CPoint point, const CFPoint& raw, UINT nFlags)
{
    CLocateTool* pLocate = GetLocateTool();
    // A release exactly where the drag began changes no guideline, but the command is still popped
    // and the capture released below.
    if (pLocate != nullptr && m_GuideDrag.m_posGuide != nullptr && !IsSamePoint(raw, m_GuideDrag.m_ptDragStart) &&
        GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        const int nOldRop = dc.SetROP2(R2_NOTXORPEN);
        if (!m_bFreshDrag)
            DrawDraggedGuide(&dc, m_GuideDrag.m_ptDragCurrent);
        GUIDELINE* pGuide = pLocate->m_GuideLineList.GetAt(m_GuideDrag.m_posGuide);
        CRect rcClient;
        GetClientRect(&rcClient);
        // The guideline as it stands is on the screen (inverting): drawing it again takes it off.
        if (!rcClient.PtInRect(point)) {
            // Dropping outside the client area deletes the guideline. In a client area 800 wide, x
            // = 799 is inside and x = 800 outside. The erase needs the guide's geometry, so it
            // comes before the delete, and the stored position is cleared because its entry is
            // gone.
            pLocate->DrawNewGuideLine(&dc, this, pGuide->m_ptOrigin, pGuide->m_vDirection);
            pLocate->m_GuideLineList.RemoveAt(m_GuideDrag.m_posGuide);
            delete pGuide;
            m_GuideDrag.m_posGuide = nullptr;
        } else {
            CFPoint unsnapped, s;
            SnapDocPoint(point, &unsnapped, &s);
            const CFVector v = m_GuideDrag.DirectionThrough(s);
            if ((nFlags & MK_CONTROL) != 0) {
                // With Ctrl the original stays and a copy is added. An identical copy would be
                // drawn over the original and invert it off the screen.
                if (!IsSameGuideLine(*pGuide, s, v)) {
                    auto* pCopy = new GUIDELINE;
                    pCopy->m_ptOrigin = s;
                    pCopy->m_vDirection = v;
                    pCopy->m_nType =
                        m_GuideDrag.m_nGrabMode == kGrabWholeLine ? pGuide->m_nType : kGuideThroughTwoPoints;
                    pLocate->m_GuideLineList.AddTail(pCopy);
                    pLocate->DrawNewGuideLine(&dc, this, s, v);
                }
            } else {
                // Erase at the old place before the origin and direction are overwritten.
                pLocate->DrawNewGuideLine(&dc, this, pGuide->m_ptOrigin, pGuide->m_vDirection);
                pGuide->m_ptOrigin = s;
                pGuide->m_vDirection = v;
                // Only a guide grabbed as a whole keeps its type; any other grab turns it into one
                // through two points.
                if (m_GuideDrag.m_nGrabMode != kGrabWholeLine)
                    pGuide->m_nType = kGuideThroughTwoPoints;
                pLocate->DrawNewGuideLine(&dc, this, s, v);
            }
        }
        dc.SetROP2(nOldRop);
        if (COrvantaDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag();
        RepaintOtherViews();
    }
    m_CommandStack.Pop();
    ReleaseMouse();
}
