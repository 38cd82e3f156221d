/*
 * Turns mouse events into text editing on a COrvantaView. A press ends the running edit, then
 * either opens the text under the pointer or stores an insertion point; moves and the release
 * extend the selection while s_bButtonDown is set.
 */
#include "Dudoviza/frame/texttool.h"

#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textitem.h"
#include "platform/ui/cursor.h"

CTextTool::CTextTool() : CDrawTool(kShapeText) {}

void CTextTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    if (pOrvantaView == nullptr)
        return;
    const CFPoint p = pView->ClientToDoc(point);
    // Comes before the writes to m_TextEdit, which would otherwise replace the state of the edit
    // being ended.
    pOrvantaView->EndTextEdit();
    pOrvantaView->m_TextEdit.m_bEditing = 1;
    pOrvantaView->m_TextEdit.m_pTextItem = nullptr;
    int nIndex = 0;
    if (CTextItem* pText = pOrvantaView->FindTextAt(p, &nIndex)) {
        CDrawTool::OnLButtonDown(pView, nFlags, point);
        pOrvantaView->OpenTextAt(pText, nIndex);
        return;
    }
    // Only a new text's position snaps; the search above uses the raw point, which is also the
    // fallback when SnapPoint fails.
    CFPoint snapped = p;
    if (!pView->SnapPoint(p, &snapped))
        snapped = p;
    pOrvantaView->m_TextEdit.m_ptInsert = snapped;
    pOrvantaView->ShowNewTextCaret(point);
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CTextTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    if (pOrvantaView != nullptr && (nFlags & MK_LBUTTON) != 0 && s_bButtonDown)
        pOrvantaView->DragTextSelection(point);
    CDrawTool::OnMouseMove(pView, nFlags, point);
}

void CTextTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    auto* pOrvantaView = dynamic_cast<COrvantaView*>(pView);
    if (pOrvantaView != nullptr && s_bButtonDown && pOrvantaView->DragTextSelection(point))
        pOrvantaView->SyncTextSettingsFromCaret();
    // Cleared only after the test above has read it.
    s_bButtonDown = 0;
    CDrawTool::OnLButtonUp(pView, nFlags, point);
}
