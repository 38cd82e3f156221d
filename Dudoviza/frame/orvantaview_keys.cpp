// COrvantaView: the keys. Shift and Ctrl are kept for the rubber bands of the basic shapes and
// passed to the current tool; the arrow keys move the selection (nudging).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/keystate.h"

namespace {

// The nudge distance until the application's setting is read, in points.
constexpr double kDefaultNudge = 7.2;
// Shift makes a nudge this many steps long.
constexpr int kShiftNudgeSteps = 5;

bool IsModifierKey(UINT nChar)
{
    return nChar == VK_SHIFT || nChar == VK_CONTROL;
}

double NudgeDistance()
{
    const COrvantaApp* pApp = GetOrvantaApp();
    return pApp != nullptr ? pApp->m_dNudge : kDefaultNudge;
}

// The document's y axis points up: Up moves towards the top of the page.
BOOL NudgeStep(UINT nChar, double dStep, double* pDx, double* pDy)
{
    *pDx = 0.0;
    *pDy = 0.0;
    switch (nChar) {
    case VK_LEFT:
        *pDx = -dStep;
        return TRUE;
    case VK_RIGHT:
        *pDx = dStep;
        return TRUE;
    case VK_UP:
        *pDy = dStep;
        return TRUE;
    case VK_DOWN:
        *pDy = -dStep;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void COrvantaView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bViewActive) {
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == VK_SHIFT && CDrawTool::s_nCurrentShape == kShapeZoom)
        CDrawTool::UpdateCursor();
    // An open text takes every key; only its cursor keys act.
    if (TextKeyDown(nChar)) {
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (IsModifierKey(nChar)) {
        if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape))
            pTool->OnKeyDown(this, nChar, nRepCnt, nFlags);
    }
    Nudge(nChar, nRepCnt, nFlags);
    // The rubber band goes off, the flags change, and it comes back in its new form; it is
    // drawn back whether or not a flag changed, so that an arrow key or a repeated Shift
    // leaves it on the screen.
    EraseRubberBand();
    if (nChar == VK_SHIFT && !m_bShiftDown) {
        m_bShiftDown = 1;
        m_bModifierChanged = 1;
    } else if (nChar == VK_CONTROL && !m_bCtrlDown) {
        m_bCtrlDown = 1;
        m_bModifierChanged = 1;
    }
    EraseRubberBand();
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COrvantaView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    EraseRubberBand();
    if (nChar == VK_SHIFT)
        m_bShiftDown = 0;
    else if (nChar == VK_CONTROL)
        m_bCtrlDown = 0;
    EraseRubberBand();
    if (nChar == VK_SHIFT && CDrawTool::s_nCurrentShape == kShapeZoom)
        CDrawTool::UpdateCursor();
    if (IsModifierKey(nChar)) {
        if (CDrawTool* pTool = FindTool(CDrawTool::s_nCurrentShape))
            pTool->OnKeyUp(this, nChar, nRepCnt, nFlags);
    }
    CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void COrvantaView::Nudge(UINT nChar, UINT nRepCnt, UINT /*nFlags*/)
{
    double dStep = nRepCnt * NudgeDistance();
    if ((GetAsyncKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0)
        dStep *= kShiftNudgeSteps;
    double dx, dy;
    if (!NudgeStep(nChar, dStep, &dx, &dy))
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // The Positions dialog's move: one "Move" step, and the drawing marked, so that closing
    // asks before a nudge is lost.
    MoveSelection(dx, dy);
    ShowOperatorBounds(TRUE, nullptr);
}
