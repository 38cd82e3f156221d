// COrvantaView: the View menu's switches (grid, guidelines, rulers) and Refresh, the mesh-fill
// tool command, and picking one object of the drawing with the mouse.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/tools/edittool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/winapp.h"

// The select tool pushes the view's own commands.
static_assert(kCommandSelectRect == ID_TOOL_SELECT && kCommandGuideLineDrag == ID_GUIDELINE_DRAG);

namespace {

// The cursor shown while an object is picked.
constexpr UINT kPickItemCursor = 10015;
// A repaint of every view of the document, whatever it shows.
constexpr LPARAM kHintRepaintAll = 0;

// Why a clicked point gives no object the caller can take.
enum class PickRefusal { kNone, kNothingHit, kNotPath, kSelected };

const char kPickNothingHit[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
const char kPickNotPath[] = "选中的对象不是图形对象,您想重试吗?";
const char kPickSelected[] = "选中的对象和待处理对象有重复,您想重试吗?";

PickRefusal ClassifyPick(BOOL bHit, CGItem* pItem, BOOL bMustBePath, BOOL bMaySelected)
{
    if (!bHit || pItem == nullptr)
        return PickRefusal::kNothingHit;
    if (bMustBePath && !pItem->IsPathItem())
        return PickRefusal::kNotPath;
    if (!bMaySelected && pItem->GetSelectFlag())
        return PickRefusal::kSelected;
    return PickRefusal::kNone;
}

const char* RefusalText(PickRefusal refusal)
{
    switch (refusal) {
    case PickRefusal::kNothingHit: return kPickNothingHit;
    case PickRefusal::kNotPath: return kPickNotPath;
    default: return kPickSelected;
    }
}

} // namespace

void COrvantaView::OnViewGrid()
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    pTool->m_bShowGrid = !pTool->m_bShowGrid;
    // The switch is the document's: every view of it shows the change at once.
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintRepaintAll, nullptr);
}

void COrvantaView::OnViewGuideLines()
{
    CLocateTool* pTool = GetLocateTool();
    if (pTool == nullptr)
        return;
    pTool->m_bShowGuideLines = !pTool->m_bShowGuideLines;
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, kHintRepaintAll, nullptr);
}

void COrvantaView::OnViewRulers()
{
    m_bShowRulers = !m_bShowRulers;
    auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame());
    if (pFrame == nullptr)
        return;
    const int nShow = m_bShowRulers ? SW_SHOW : SW_HIDE;
    if (pFrame->m_wndRulerX.GetSafeHwnd() != nullptr)
        pFrame->m_wndRulerX.ShowWindow(nShow);
    if (pFrame->m_wndRulerY.GetSafeHwnd() != nullptr)
        pFrame->m_wndRulerY.ShowWindow(nShow);
    pFrame->RecalcLayout();
}

void COrvantaView::OnRefresh()
{
    InvalidateView();
}

void COrvantaView::OnUpdateViewGrid(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->SetCheck(pTool != nullptr && pTool->m_bShowGrid ? 1 : 0);
}

void COrvantaView::OnUpdateViewGuideLines(CCmdUI* pCmdUI)
{
    const CLocateTool* pTool = GetLocateTool();
    pCmdUI->SetCheck(pTool != nullptr && pTool->m_bShowGuideLines ? 1 : 0);
}

void COrvantaView::OnUpdateViewRulers(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowRulers ? 1 : 0);
}

void COrvantaView::OnToolMeshFill()
{
    ChooseTool(kShapeMeshFill);
}

void COrvantaView::OnUpdateToolMeshFill(CCmdUI* pCmdUI)
{
    // The mesh-fill tool fills one object; until its module registers the tool there is
    // nothing to choose.
    pCmdUI->Enable(HasSelected(1) && !HasSelected(2) && FindTool(kShapeMeshFill) != nullptr);
}

BOOL COrvantaView::HasSelected(int nCount) const
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    return pDrawing != nullptr && pDrawing->m_SelectedList.GetCount() >= nCount;
}

BOOL COrvantaView::PickItem(CGItem** ppItem, BOOL bMustBePath, BOOL bMaySelected)
{
    HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(kPickItemCursor) : nullptr;
    for (;;) {
        CFPoint point;
        if (!PickPoint(&point, hCursor))
            return FALSE;
        CAllLayer* pDrawing = GetCurrentDrawing();
        CGExtItem hit;
        const BOOL bHit = pDrawing != nullptr && pDrawing->HitTest(point, this, &hit);
        const PickRefusal refusal = ClassifyPick(bHit, hit.m_pItem, bMustBePath, bMaySelected);
        if (refusal == PickRefusal::kNone) {
            if (ppItem != nullptr)
                *ppItem = hit.m_pItem;
            return TRUE;
        }
        if (AfxMessageBox(RefusalText(refusal), MB_YESNO) != IDYES)
            return FALSE;
    }
}
