// COrvantaView: node editing. The view keeps the node-edit state, answers what the items
// under node editing ask of it, runs the Node Editor panel's messages (only while the
// node-edit tool is current) and sets the panel's buttons from the selected nodes.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/tools/recordedchange.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/dc.h"

namespace {

CPBezierAdjustDlg* NodeEditorWindow()
{
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame == nullptr || pFrame->m_wndNodeEditor.GetSafeHwnd() == nullptr)
        return nullptr;
    return &pFrame->m_wndNodeEditor;
}

// The buttons of an envelope's frame under editing, decided from the selected nodes alone:
// the frame is one closed figure, so joining, breaking and extracting never apply.
struct FrameButtons {
    BOOL bAdd = FALSE, bDelete = FALSE, bToLine = FALSE, bToCurve = FALSE, bReduce = FALSE;
    BOOL bCusp = FALSE, bSmooth = FALSE, bSymmetrical = FALSE;
};

FrameButtons FrameButtonState(const CNodeEditState& state)
{
    FrameButtons b;
    b.bAdd = state.m_SelSegment.m_nKind != kSegmentNone;
    b.bDelete = !state.m_SelNodes.IsEmpty();
    for (const CSelectNode& rec : state.m_SelNodes) {
        b.bAdd |= rec.HasInSegment();
        b.bToLine |= rec.m_nInKind == kSegmentBezier;
        b.bToCurve |= rec.m_nInKind == kSegmentLine;
        if (!rec.HasBothSegments())
            continue;
        b.bReduce = TRUE;
        b.bCusp |= rec.m_nNodeKind != kNodeCusp;
        b.bSmooth |= rec.m_nNodeKind != kNodeSmooth;
        b.bSymmetrical |= rec.m_nNodeKind != kNodeSymmetrical;
    }
    return b;
}

} // namespace

CNodeEditState* COrvantaView::GetNodeEditState()
{
    return &m_NodeEdit;
}

BOOL COrvantaView::IsNodeEditElastic()
{
    CPBezierAdjustDlg* pPanel = NodeEditorWindow();
    return pPanel != nullptr && pPanel->IsElasticChecked();
}

void COrvantaView::EnableNodeEditorButton(int nControl, BOOL bEnable)
{
    CPBezierAdjustDlg* pPanel = NodeEditorWindow();
    if (pPanel == nullptr)
        return;
    if (CWnd* pControl = pPanel->GetDlgItem(nControl))
        pControl->EnableWindow(bEnable);
}

BOOL COrvantaView::IsSnapOn()
{
    CLocateTool* pLocate = GetLocateTool();
    return pLocate != nullptr && !pLocate->IsSnapOff();
}

BOOL COrvantaView::HitTestDrawing(CFPoint point, CGExtItem* pOut)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || !pDrawing->HitTest(point, this, pOut))
        return FALSE;
    CDragState::s_HitItem = *pOut;
    return TRUE;
}

BOOL COrvantaView::IsItemLayerEditable(CGItem* pItem)
{
    const CLayer* pLayer = pItem != nullptr ? pItem->GetLayer() : nullptr;
    return pLayer != nullptr && pLayer->IsVisible() && !pLayer->IsLocked();
}

void COrvantaView::UpdateNodeEditorButtons()
{
    CPBezierAdjustDlg* pPanel = NodeEditorWindow();
    if (pPanel == nullptr)
        return;
    if (!m_NodeEdit.IsEditing()) {
        pPanel->DisableButtons();
        return;
    }
    CGItem* pItem = m_NodeEdit.GetItem();
    if (pItem->HasEnvelope()) {
        const FrameButtons b = FrameButtonState(m_NodeEdit);
        const std::pair<int, BOOL> states[] = {
            {kNodeButtonAdd, b.bAdd},         {kNodeButtonDelete, b.bDelete},
            {kNodeButtonToLine, b.bToLine},   {kNodeButtonToCurve, b.bToCurve},
            {kNodeButtonReduce, b.bReduce},   {kNodeButtonCusp, b.bCusp},
            {kNodeButtonSmooth, b.bSmooth},   {kNodeButtonSymmetrical, b.bSymmetrical},
            {kNodeButtonJoin, FALSE},         {kNodeButtonBreak, FALSE},
            {kNodeButtonAutoJoin, FALSE},     {kNodeButtonExtract, FALSE},
            {kNodeButtonElastic, TRUE},       {kNodeButtonSetAnchor, TRUE},
        };
        for (const auto& [nControl, bEnable] : states)
            EnableNodeEditorButton(nControl, bEnable);
        return;
    }
    EnableNodeEditorButton(kNodeButtonSetAnchor, FALSE);
    if (pItem->GetItemType() == ITEM_POLYLINE)
        static_cast<CPolyLine*>(pItem)->GetNodeButtonState(this);
    else if (pItem->GetItemType() == ITEM_POLYGON)
        static_cast<CPolygon*>(pItem)->GetNodeButtonState(this);
    else
        pPanel->DisableButtons();
}

void COrvantaView::DrawNodeMarks()
{
    CDC* pDC = GetViewDC();
    if (pDC == nullptr)
        return;
    m_NodeEdit.DrawNodes(pDC, this);
    ReleaseViewDC(pDC);
}

void COrvantaView::BeginNodeEditOfSelection()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->m_SelectedList.GetCount() != 1)
        return;
    m_NodeEdit.m_Item = pDrawing->m_SelectedList.GetHead();
    m_NodeEdit.m_bActive = 1;
    m_NodeEdit.m_SelNodes.RemoveAll();
    DrawNodeMarks();
}

void COrvantaView::ForgetNodeSelectionOf(CGItem* pItem)
{
    CGItem* pEdited = m_NodeEdit.GetItem();
    if (pItem == nullptr || pEdited == nullptr || (pItem != pEdited && pItem != pEdited->m_pEnvelope))
        return;
    m_NodeEdit.m_SelNodes.RemoveAll();
    m_NodeEdit.m_posHitNode = nullptr;
    m_NodeEdit.m_SelSegment.m_nKind = kSegmentNone;
}

// ---- The Node Editor's messages: each runs only while the node-edit tool is current.

void COrvantaView::RunNodeCommand(void (CNodeEditState::*pOperation)(CItemView*))
{
    if (CDrawTool::s_nCurrentShape != kShapeNodeEdit)
        return;
    // The edited item records its change itself, when it makes one.
    const CUndoParam* pBefore = CurrentUndoRecord(GetDocument());
    (m_NodeEdit.*pOperation)(this);
    MarkIfRecordedSince(GetDocument(), pBefore);
    // The operation repainted what it changed here; it may have split the path or made new
    // ones, so the other windows repaint whole.
    RepaintOtherViews();
}

LRESULT COrvantaView::OnNodeAdd(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::AddNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeDelete(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::DeleteNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeToLine(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::NodesToLine);
    return 0;
}

LRESULT COrvantaView::OnNodeToCurve(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::NodesToCurve);
    return 0;
}

LRESULT COrvantaView::OnNodeJoin(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::JoinNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeBreak(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::BreakNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeAutoJoin(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::AutoJoinNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeExtract(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::ExtractSubpath);
    return 0;
}

LRESULT COrvantaView::OnNodeCusp(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::CuspNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeSmooth(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::SmoothNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeSymmetrical(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::SymmetricalNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeReduce(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::ReduceNodes);
    return 0;
}

LRESULT COrvantaView::OnNodeSetAnchor(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RunNodeCommand(&CNodeEditState::SetAnchor);
    return 0;
}
