#include "Dudoviza/tools/shapetool.h"

#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/recordedchange.h"
#include "Dudoviza/tools/toolview.h"
#include "platform/gdi/dc.h"

namespace {

CNodeEditState* EditingState(CToolView* pView)
{
    CNodeEditState* pState = pView->GetNodeEditState();
    return pState != nullptr && pState->IsEditing() ? pState : nullptr;
}

// The item under the mouse becomes the one under node editing, with no node selected, even
// when it is the same item again.
void TakeItemAt(CToolView* pView, CNodeEditState& state, const CPoint& point)
{
    CGExtItem found;
    if (!pView->HitTestDrawing(pView->ClientToDoc(point), &found))
        return;
    CDC* pDC = pView->GetViewDC();
    if (pDC != nullptr)
        state.DrawNodes(pDC, pView);
    state.m_Item = found;
    state.m_bActive = 1;
    state.m_SelNodes.RemoveAll();
    state.m_nSineHandle = kSineHandleNone;
    state.m_SelSegment.m_nKind = kSegmentNone;
    if (pDC != nullptr) {
        state.DrawNodes(pDC, pView);
        pView->ReleaseViewDC(pDC);
    }
}

// The area a node edit of the item changes: the item, and the envelope frame that shapes it.
CFRect EditedArea(CGItem* pItem)
{
    CFRect area = pItem->GetBoundRect(FALSE);
    if (pItem->HasEnvelope())
        area.IncludeRect(pItem->m_pEnvelope->GetBoundRect(FALSE));
    return area;
}

// The item's repaint reaches this many pixels beyond its area (line ends, node marks), as
// the item's own repaint does.
constexpr int kEditedAreaMargin = 16;

} // namespace

CGItem* NodeEditTarget(CGItem* pItem)
{
    if (pItem != nullptr && pItem->HasEnvelope())
        return pItem->m_pEnvelope;
    return pItem;
}

CShapeTool::CShapeTool() : CDrawTool(kShapeNodeEdit) {}

CShapeTool::~CShapeTool() = default;

void CShapeTool::OnLButtonDown(CToolView* pView, UINT nFlags, const CPoint& point)
{
    s_nDragMode = kNodeDragNone;
    m_bPressedWhileEditing = FALSE;
    m_pRecordAtPress = CurrentUndoRecord(pView->GetDrawingDocument());
    if (CNodeEditState* pState = EditingState(pView)) {
        CGItem* pItem = pState->GetItem();
        if (!pItem->HasEnvelope())
            pState->m_rcBounds = pItem->GetBoundRect(FALSE);
        m_rcPressed = EditedArea(pItem);
        m_bPressedWhileEditing = TRUE;
        NodeEditTarget(pItem)->OnEditLButtonDown(pView, nFlags, point);
    }
    CNodeEditState* pState = pView->GetNodeEditState();
    if (s_nDragMode == kNodeDragNone && pState != nullptr)
        TakeItemAt(pView, *pState, point);
    CDrawTool::OnLButtonDown(pView, nFlags, point);
}

void CShapeTool::OnLButtonDblClk(CToolView* /*pView*/, UINT /*nFlags*/, const CPoint& /*point*/) {}

void CShapeTool::OnLButtonUp(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (!s_bButtonDown)
        return;
    s_bButtonDown = 0;
    if (CNodeEditState* pState = EditingState(pView)) {
        NodeEditTarget(pState->GetItem())->OnEditLButtonUp(pView, nFlags, point);
        // The item drew the drag's result in this window only: every window repaints where
        // the item was and where it is now.
        if (point != s_ptDown && m_bPressedWhileEditing) {
            pView->InvalidateDocRectInEveryView(m_rcPressed, kEditedAreaMargin);
            if (EditingState(pView) != nullptr)
                pView->InvalidateDocRectInEveryView(EditedArea(pState->GetItem()), kEditedAreaMargin);
        }
    }
    MarkIfRecordedSince(pView->GetDrawingDocument(), m_pRecordAtPress);
    pView->ReleaseMouse();
}

void CShapeTool::OnMouseMove(CToolView* pView, UINT nFlags, const CPoint& point)
{
    if (s_bButtonDown) {
        if (CNodeEditState* pState = EditingState(pView))
            NodeEditTarget(pState->GetItem())->OnEditMouseMove(pView, nFlags, point);
    }
    CDrawTool::OnMouseMove(pView, nFlags, point);
}

void CShapeTool::OnToolHook(CToolView* /*pView*/) {}
