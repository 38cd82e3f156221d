/*
 * Gives the drawing tools their common behaviour: registration by shape id, the shared press
 * state, the Shift and Ctrl flags, the cursor and snapping. A tool enters the list when
 * constructed and leaves it when destroyed, and FindTool searches that list. A press stores its
 * flags and point in the shared statics and captures the mouse, later moves update the last point,
 * and the release lets the mouse go. Derived tools call these base versions for that bookkeeping
 * and add their own drawing.
 */
#include "Dudoviza/tools/drawtool.h"

#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/tools/commandstack.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/cursor.h"
#include "platform/ui/keystate.h"
#include "platform/ui/winapp.h"
#include "platform/ui/windefs.h"

CDrawToolList CDrawTool::s_ToolList;
int CDrawTool::s_nCurrentShape = kShapeSelect;

namespace {

// The zoom tool shows the zoom-out cursor while Shift is held.
bool ShiftHeldNow()
{
    // The high bit of the key state means the key is down; the low bit is only its toggle state.
    return (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0;
}

// The program's cursors are registered with its resources; any module handle names them.
HCURSOR ProgramCursor(UINT nID)
{
    HINSTANCE hModule = AfxGetResourceHandle();
    if (hModule == nullptr)
        hModule = AfxGetInstanceHandle();
    return LoadCursor(hModule, MAKEINTRESOURCE(nID));
}

HCURSOR CursorOfShape(int nShape)
{
    switch (nShape) {
    case kShapeSelect:
        return LoadCursor(nullptr, IDC_ARROW);
    case kShapeNodeEdit:
        return ProgramCursor(kCursorNodeEdit);
    case kShapeZoom:
        return ProgramCursor(ShiftHeldNow() ? kCursorZoomOut : kCursorZoomIn);
    case kShapeZoomEqual:
        return ProgramCursor(kCursorHand);
    default:
        return LoadCursor(nullptr, IDC_CROSS);
    }
}

} // namespace

CDrawTool::CDrawTool(int nShape) : m_nShape(nShape)
{
    s_ToolList.Add(this);
    ResetKeys();
}

CDrawTool::~CDrawTool()
{
    // The main frame deletes its tools when it goes; a tool gone must not be found again.
    for (INT_PTR i = s_ToolList.GetSize() - 1; i >= 0; --i) {
        // Walking from the end keeps the indices still to be visited valid when an entry is
        // removed.
        if (s_ToolList[i] == this)
            s_ToolList.RemoveAt(i);
    }
}

void CDrawTool::ResetKeys()
{
    m_bKeyChanged = 0;
    m_bShift = 0;
    m_bCtrl = 0;
}

void CDrawTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    // Capture keeps the moves and the release coming here even when the mouse leaves the window.
    pView->CaptureMouse();
    s_nDownFlags = nFlags;
    s_ptDown = point;
    s_ptLast = point;
    s_bFirstMove = 1;
    s_bButtonDown = 1;
}

void CDrawTool::OnLButtonDblClk(CToolView* /*pView*/, UINT /*nFlags*/, const CPoint& /*point*/) {}

// Leaves s_bButtonDown alone; a tool that tests the flag clears it itself before calling this, as
// the select tool does.
void CDrawTool::OnLButtonUp(CToolView* pView, UINT /*nFlags*/, const CPoint& /*point*/)
{
    pView->ReleaseMouse();
}

void CDrawTool::OnRButtonDown(CToolView* pView, UINT /*nFlags*/, const CPoint& /*point*/)
{
    // With another tool active, the right button only goes back to the select tool; the selection
    // and the pending command are dropped only when select is already current.
    if (s_nCurrentShape != kShapeSelect) {
        pView->ChooseSelectTool();
        return;
    }
    pView->DeselectAll();
    pView->EraseRubberBand();
    pView->DeleteRubberBand();
    pView->GetCommandStack().Pop();
}

void CDrawTool::OnMouseMove(CToolView* /*pView*/, UINT /*nFlags*/, const CPoint& point)
{
    s_ptLast = point;
    UpdateCursor();
}

void CDrawTool::OnKeyDown(CToolView* /*pView*/, UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_SHIFT) {
        // A held key repeats its key-down message; only the first one, which finds the flag clear,
        // counts as a change.
        if (!m_bShift)
            m_bKeyChanged = 1;
        m_bShift = 1;
    } else if (nChar == VK_CONTROL) {
        if (!m_bCtrl)
            m_bKeyChanged = 1;
        m_bCtrl = 1;
    }
}

void CDrawTool::OnKeyUp(CToolView* /*pView*/, UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_SHIFT)
        m_bShift = 0;
    else if (nChar == VK_CONTROL)
        m_bCtrl = 0;
}

void CDrawTool::OnToolHook(CToolView* /*pView*/) {}

void CDrawTool::OnCancel(CToolView* /*pView*/)
{
    s_nCurrentShape = kShapeSelect;
}

void CDrawTool::UpdateCursor()
{
    SetCursor(CursorOfShape(s_nCurrentShape));
}

BOOL CDrawTool::SnapClientPoint(CToolView* pView, const CPoint& point, CFPoint* pDoc, CPoint* pClient)
{
    // Both results get the unsnapped position first, so they are usable on the paths that return
    // FALSE too.
    const CFPoint raw = pView->ClientToDoc(point);
    *pDoc = raw;
    *pClient = point;
    CLocateTool* pLocate = pView->GetLocateTool();
    if (pLocate == nullptr || pLocate->IsSnapOff())
        return FALSE;
    CFPoint snapped;
    if (!pLocate->SnapPoint(pView, raw, &snapped, pView->GetSnapDistance()))
        return FALSE;
    *pDoc = snapped;
    *pClient = pView->DocToClient(snapped);
    return TRUE;
}

CDrawTool* FindTool(int nShape)
{
    if (nShape == kShapeNone)
        return nullptr;
    for (CDrawTool* pTool : CDrawTool::s_ToolList) {
        if (pTool->m_nShape == nShape)
            return pTool;
    }
    return nullptr;
}
