// The view's roll-up panels in the running program: they follow the active drawing window
// (hidden with their frame's activation, shown again with it, the fractal generator and the
// operator's window included) without taking the activation, and the panels' refresh with no
// panel window open makes and changes nothing.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/dialogs/objectbasedlg.h"
#include "Dudoviza/frame/commandids.h"
#include "platform/ui/mdichildwnd.h"
#include "tests/shell/programtest.h"
#include "tests/support/assertwatch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ViewPanelsProgram : public programtest::ViewProgramTest {
protected:
    void TearDown() override
    {
        if (m_pSecondDoc != nullptr && Frame() != nullptr)
            m_pSecondDoc->SetModifiedFlag(FALSE);
        ViewProgramTest::TearDown();
    }
    COrvantaView* ActiveView()
    {
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }

    // A line in the drawing, selected: the panels that work on a selection open over it.
    void SelectPanelTestLine()
    {
        auto* pLine = new CPolyLine;
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
        pLine->m_PointList.AddTail(CPLPoint(CFPoint(100, 50), PL_LINETO));
        Drawing()->AddItem(pLine);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pLine));
    }

    COrvantaDoc* m_pSecondDoc = nullptr;
};

// The panel commands of the menus and the panels they open.
const std::pair<UINT, ViewPanel> kPanelCommands[] = {
    {ID_TWEAK_CURVES, PANEL_FITCURVE}, {ID_ARRAY_CURVES, PANEL_ARRAYCURVE}, {ID_CLIP, PANEL_CLIPCUT},
    {ID_BLEND, PANEL_BLEND},           {ID_DEFORMATION, PANEL_ENVELOPE},    {ID_EQUIDISTANCE, PANEL_CONTOUR},
    {ID_FILL_CURVES, PANEL_CURVEFILL}, {ID_GENERATOR, PANEL_FRACTAL},       {ID_FISHEYES, PANEL_FISHEYE},
    {ID_FILTER, PANEL_DISTORT},        {ID_RELIEF_CURVES, PANEL_CURVERELIEF},
};

TEST_F(ViewPanelsProgram, PanelsFollowTheirFramesActivationWithoutTakingIt)
{
    // Relief with Curves needs a selection.
    SelectPanelTestLine();
    for (const auto& [nID, panel] : kPanelCommands) {
        SCOPED_TRACE(nID);
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), nID));
        ASSERT_NE(m_pView->GetPanel(panel), nullptr);
        ASSERT_NE(m_pView->GetPanel(panel)->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(m_pView->GetPanel(panel)->IsWindowVisible());
    }
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_OPERATOR_WINDOW));
    CObjectBaseDlg* pOperator = m_pView->m_pObjectBar;
    ASSERT_NE(pOperator, nullptr);
    EXPECT_TRUE(pOperator->IsWindowVisible());

    // Another drawing active: none of the first view's panels acts on it from the screen.
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_FILE_NEW));
    COrvantaView* pSecond = ActiveView();
    ASSERT_NE(pSecond, m_pView);
    m_pSecondDoc = pSecond->GetDocument();
    for (const auto& [nID, panel] : kPanelCommands)
        EXPECT_FALSE(m_pView->GetPanel(panel)->IsWindowVisible()) << nID;
    EXPECT_FALSE(pOperator->IsWindowVisible());

    // Back to the first: its panels show again and the activation stays with its frame.
    CFrameWnd* pFirstFrame = m_pView->GetParentFrame();
    Frame()->MDIActivate(pFirstFrame);
    Driver().Pump();
    EXPECT_EQ(Frame()->MDIGetActive(), pFirstFrame);
    EXPECT_EQ(ActiveView(), m_pView);
    for (const auto& [nID, panel] : kPanelCommands)
        EXPECT_TRUE(m_pView->GetPanel(panel)->IsWindowVisible()) << nID;
    EXPECT_TRUE(pOperator->IsWindowVisible());
}

TEST_F(ViewPanelsProgram, RefreshWithoutPanelWindowsMakesAndChangesNothing)
{
    SelectPanelTestLine();
    testsupport::AssertWatch asserts;
    EXPECT_EQ(m_pView->SendMessage(kPanelRefreshMessage), 0);
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        if (CRollDialog* pPanel = m_pView->GetPanel(static_cast<ViewPanel>(panel))) {
            EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr) << panel;
        }
    }
    EXPECT_TRUE(m_pView->m_pObjectBar == nullptr || m_pView->m_pObjectBar->GetSafeHwnd() == nullptr);
    EXPECT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
    EXPECT_FALSE(m_pView->GetDocument()->IsModified());
    EXPECT_EQ(asserts.Fired(), 0);
}

// The panels draw their own caption strip: their windows are bare popups, which the window
// manager gives no title bar (with its minimise and maximise) above it. Escape closes every
// panel but the fractal generator, whose Escape is its Preview button.
TEST_F(ViewPanelsProgram, PanelsAreBarePopupsThatEscapeCloses)
{
    SelectPanelTestLine();
    for (const auto& [nID, panel] : kPanelCommands) {
        SCOPED_TRACE(nID);
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), nID));
        CRollDialog* pPanel = m_pView->GetPanel(panel);
        ASSERT_NE(pPanel, nullptr);
        ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
        EXPECT_EQ(pPanel->GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
        EXPECT_NE(pPanel->GetStyle() & WS_POPUP, 0u);
        if (panel == PANEL_FRACTAL) {
            pPanel->SendMessage(WM_CLOSE);
        } else {
            Driver().PressKey(pPanel, VK_ESCAPE);
            Driver().Pump();
        }
        EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr) << "still open";
    }
}

} // namespace
