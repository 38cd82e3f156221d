// The Node Editor panel in the running program: its buttons follow node editing in the
// active view, send their messages to that view, and show their tips even while disabled.
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/items/envelopeframe.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/nodeeditstate.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/core/stringtable.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"

#include <map>
#include <vector>

namespace {

using programtest::ProgramTest;

CPLPoint PanelPt(double x, double y, int nType)
{
    return CPLPoint(CFPoint(x, y), nType);
}

class NodeEditorPanel : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(View(), nullptr);
    }
    void TearDown() override
    {
        CDrawTool::s_nCurrentShape = kShapeSelect;
        // The drawing was changed: closing would ask whether to save it.
        if (COrvantaView* pView = View())
            pView->GetDocument()->SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }
    COrvantaView* View()
    {
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CPBezierAdjustDlg& Panel() { return Frame()->m_wndNodeEditor; }
    // Which of the fourteen controls are enabled.
    std::map<int, bool> Enabled()
    {
        std::map<int, bool> states;
        for (const NodeEditorButton& b : kNodeEditorButtonTable)
            states[b.nID] = Panel().GetDlgItem(b.nID)->IsWindowEnabled() != FALSE;
        states[IDC_NODE_ELASTIC] = Panel().GetDlgItem(IDC_NODE_ELASTIC)->IsWindowEnabled() != FALSE;
        return states;
    }
    std::map<int, bool> Expect(std::initializer_list<int> enabled)
    {
        std::map<int, bool> states;
        for (const NodeEditorButton& b : kNodeEditorButtonTable)
            states[b.nID] = false;
        states[IDC_NODE_ELASTIC] = false;
        for (int nID : enabled)
            states[nID] = true;
        return states;
    }
    CPolyLine* AddPath()
    {
        auto* pPath = new CPolyLine;
        for (const CPLPoint& p : {PanelPt(100, 100, PL_MOVETO), PanelPt(130, 160, PL_BEZIERTO), PanelPt(170, 160, PL_BEZIERTO),
                                  PanelPt(200, 100, PL_BEZIERTO), PanelPt(230, 40, PL_BEZIERTO), PanelPt(270, 40, PL_BEZIERTO),
                                  PanelPt(300, 100, PL_BEZIERTO)})
            pPath->m_PointList.AddTail(p);
        View()->AddNewItem(pPath);
        return pPath;
    }
};

TEST_F(NodeEditorPanel, WithoutNodeEditingEveryControlIsDisabled)
{
    Frame()->ShowNodeEditor();
    ASSERT_NE(Panel().GetSafeHwnd(), nullptr);
    EXPECT_EQ(Enabled(), Expect({}));
    // The anchor button starts disabled in the template too.
    EXPECT_FALSE(Panel().GetDlgItem(IDC_NODE_SETANCHOR)->IsWindowEnabled());
}

// The frame of an envelope in use is node-edited in its object's place; the view decides
// the buttons from the selected node alone. A smooth node with a Bezier coming in and a
// segment going out allows everything but TOCURVE and SMOOTH; the figure commands never.
TEST_F(NodeEditorPanel, AnEnvelopeFramesButtonsFollowTheSelectedNode)
{
    CPolyLine* pPath = AddPath();
    StoreEnvelopeOutline(pPath);
    pPath->m_pEnvelope->SetBezierRectFrame(CFRect(100, 40, 300, 160), pPath);
    ASSERT_TRUE(pPath->HasEnvelope());
    Frame()->ShowNodeEditor();
    COrvantaView* pView = View();
    CNodeEditState& state = pView->m_NodeEdit;
    state.m_Item = CGExtItem(pPath);
    state.m_bActive = 1;
    // The middle of the frame's first side, its outgoing control pulled further along the
    // side: smooth, not symmetrical.
    CPLPointList& frame = pPath->m_pEnvelope->m_PointList;
    CPLPoint& out = frame.GetAt(frame.FindIndex(4));
    const CPLPoint& node = frame.GetAt(frame.FindIndex(3));
    out.x = node.x + 3 * (out.x - node.x);
    out.y = node.y + 3 * (out.y - node.y);
    CSelectNode rec;
    rec.m_posFigureStart = frame.GetHeadPosition();
    rec.m_posNode = frame.FindIndex(3);
    pPath->m_pEnvelope->RelocateSelectNode(rec);
    ASSERT_EQ(rec.m_nNodeKind, kNodeSmooth);
    ASSERT_EQ(rec.m_nInKind, kSegmentBezier);
    ASSERT_TRUE(rec.HasOutSegment());
    state.m_SelNodes.AddTail(rec);
    pView->UpdateNodeEditorButtons();
    EXPECT_EQ(Enabled(), Expect({IDC_NODE_ADD, IDC_NODE_DELETE, IDC_NODE_TOLINE, IDC_NODE_REDUCE, IDC_NODE_CUSP,
                                 IDC_NODE_SYMMETRICAL, IDC_NODE_ELASTIC, IDC_NODE_SETANCHOR}));

    // The Select tool ends node editing: every control goes off.
    pView->OnSelect();
    EXPECT_EQ(Enabled(), Expect({}));
}

TEST_F(NodeEditorPanel, AButtonSendsItsMessageToTheActiveViewOnlyUnderTheNodeEditTool)
{
    CPolyLine* pPath = AddPath();
    COrvantaView* pView = View();
    pView->AddToSelection(CGExtItem(pPath));
    pView->OnToolModifier();
    ASSERT_TRUE(pView->m_NodeEdit.IsEditing());
    Frame()->ShowNodeEditor();
    // One node selected (the middle one, with segments on both sides), as a click leaves it.
    CSelectNode rec;
    rec.m_posFigureStart = pPath->m_PointList.GetHeadPosition();
    rec.m_posNode = pPath->m_PointList.FindIndex(3);
    pPath->RelocateSelectNode(rec);
    pView->m_NodeEdit.m_SelNodes.AddTail(rec);
    const INT_PTR nBefore = pPath->m_PointList.GetCount();

    CDrawTool::s_nCurrentShape = kShapeSelect;
    Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NODE_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(pPath->m_PointList.GetCount(), nBefore);
    CDrawTool::s_nCurrentShape = kShapeNodeEdit;
    Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NODE_DELETE, BN_CLICKED), 0);
    EXPECT_LT(pPath->m_PointList.GetCount(), nBefore);
}

TEST_F(NodeEditorPanel, ATipShowsOverADisabledButton)
{
    platform::SetLanguage(platform::Language::English);
    Frame()->ShowNodeEditor();
    CPBezierAdjustDlg& panel = Panel();
    CWnd* pDelete = panel.GetDlgItem(IDC_NODE_DELETE);
    ASSERT_FALSE(pDelete->IsWindowEnabled());
    panel.m_ToolTip.SetDelayTime(TTDT_INITIAL, 0);
    // A move over the disabled button arrives at the panel, which hands it to the button.
    CRect rc;
    pDelete->GetWindowRect(&rc);
    panel.ScreenToClient(&rc);
    MSG msg;
    msg.hwnd = panel.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(static_cast<WORD>(rc.CenterPoint().x), static_cast<WORD>(rc.CenterPoint().y));
    panel.PreTranslateMessage(&msg);
    EXPECT_EQ(msg.hwnd, pDelete->m_hWnd);
    Driver().PumpFor(50);
    ASSERT_TRUE(panel.m_ToolTip.IsWindowVisible());
    CString strTip;
    panel.m_ToolTip.GetWindowText(strTip);
    EXPECT_EQ(strTip, "Delete node");
    platform::UseLocaleLanguage();
}

// With the elastic box checked, the pressed one of several selected nodes follows the mouse
// and the others go half as far.
TEST_F(NodeEditorPanel, TheElasticBoxHalvesTheOtherSelectedNodesWeight)
{
    auto* pPath = new CPolyLine;
    for (const CPLPoint& p : {PanelPt(100, 300, PL_MOVETO), PanelPt(200, 300, PL_LINETO), PanelPt(300, 300, PL_LINETO),
                              PanelPt(400, 300, PL_LINETO)})
        pPath->m_PointList.AddTail(p);
    COrvantaView* pView = View();
    pView->AddNewItem(pPath);
    pView->AddToSelection(CGExtItem(pPath));
    pView->OnToolModifier();
    Frame()->ShowNodeEditor();
    Panel().m_ElasticBox.SetCheck(BST_CHECKED);
    // A band round the first three nodes.
    const CPoint from = pView->DocToClient(CFPoint(50, 350)), to = pView->DocToClient(CFPoint(350, 250));
    Driver().LButtonDown(pView, from);
    Driver().MouseMove(pView, to, MK_LBUTTON);
    Driver().LButtonUp(pView, to);
    ASSERT_EQ(pView->m_NodeEdit.m_SelNodes.GetCount(), 3);
    const CPoint node = pView->DocToClient(CFPoint(200, 300));
    Driver().LButtonDown(pView, node);
    ASSERT_EQ(CDragState::s_nDragMode, kNodeDragSelectedNodes);
    std::vector<double> weights;
    for (const CSelectNode& rec : pView->m_NodeEdit.m_SelNodes)
        weights.push_back(rec.m_dDragWeight);
    EXPECT_EQ(weights, (std::vector<double>{0.5, 1.0, 0.5}));
    Driver().MouseMove(pView, node + CSize(0, 40), MK_LBUTTON);
    Driver().LButtonUp(pView, node + CSize(0, 40));
    const double dy = pView->ClientToDoc(node + CSize(0, 40)).y - pView->ClientToDoc(node).y;
    const std::vector<CPLPoint> p(pPath->m_PointList.begin(), pPath->m_PointList.end());
    EXPECT_NEAR(p[0].y, 300 + dy / 2, 1e-9);
    EXPECT_NEAR(p[1].y, 300 + dy, 1e-9);
    EXPECT_NEAR(p[2].y, 300 + dy / 2, 1e-9);
    EXPECT_EQ(p[3].y, 300);
}

} // namespace
