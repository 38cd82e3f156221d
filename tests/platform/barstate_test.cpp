// Docking on every side, beside a neighbour, floating, showing and hiding, and the bar layout
// kept in the profile across a restart of the frame.
#include "barfixture.h"

#include "platform/core/profile.h"
#include "platform/ui/dockbar.h"

#include <cstdio>
#include <string>

namespace barstatetest {

using namespace barfixture;

// Every test starts from the layout CreateWithBars makes: tool bar docked on top, palette on the
// left, dialog bar fixed to the top.
class BarLayoutTest : public ProfiledBarTest {
protected:
    BarLayoutTest() : ProfiledBarTest("barstate_test.ini") {}
    // Gives client coordinates of the frame, as PaneRect does, so the two can be compared
    // directly.
    CRect BarRect(CWnd& bar)
    {
        CRect rect;
        bar.GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    // Gives 0 for a bar in no dock bar, which equals none of the four side ids, so a comparison
    // with a side then fails cleanly.
    UINT DockOf(CControlBar& bar) { return bar.m_pDockBar == nullptr ? 0 : bar.m_pDockBar->GetDlgCtrlID(); }

};

// One bar travels through all four sides, each pass starting from the side before. The rectangles
// are read right after DockControlBar, with no RecalcLayout between, so docking has to bring the
// layout up to date by itself.
TEST_F(BarLayoutTest, BarsDockOnEverySideAndThePaneTakesTheRest)
{
    struct Case {
        UINT nDockBarID;
        bool bHorz;
    };
    const Case cases[] = {{AFX_IDW_DOCKBAR_TOP, true},
                          {AFX_IDW_DOCKBAR_BOTTOM, true},
                          {AFX_IDW_DOCKBAR_LEFT, false},
                          {AFX_IDW_DOCKBAR_RIGHT, false}};
    CToolBar& bar = m_pFrame->m_wndTools;
    // The palette (docked on the left) is hidden, so that each side holds the tool bar alone.
    m_pFrame->ShowControlBar(&m_pFrame->m_wndPalette, FALSE, FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDockBarID);
        m_pFrame->DockControlBar(&bar, c.nDockBarID);
        EXPECT_EQ(DockOf(bar), c.nDockBarID);
        EXPECT_EQ(bar.IsHorz() != FALSE, c.bHorz);
        const CRect rect = BarRect(bar);
        const CRect pane = PaneRect();
        const CRect status = BarRect(m_pFrame->m_wndStatus);
        CRect overlap;
        // Rectangles that merely share an edge do not intersect, so a bar ending at 40 above a
        // pane starting at 40 passes.
        EXPECT_FALSE(overlap.IntersectRect(&rect, &pane));
        EXPECT_FALSE(overlap.IntersectRect(&pane, &status));
        CRect client;
        m_pFrame->GetClientRect(&client);
        // Each side is measured against what borders it. The dialog bar also sits at the top, so
        // there the tool bar is compared with the pane and not with the client edge; at the bottom
        // the status bar lies below it.
        switch (c.nDockBarID) {
        case AFX_IDW_DOCKBAR_TOP: EXPECT_EQ(rect.bottom, pane.top); break;
        case AFX_IDW_DOCKBAR_BOTTOM: EXPECT_EQ(rect.bottom, status.top); break;
        case AFX_IDW_DOCKBAR_LEFT: EXPECT_EQ(rect.left, 0); break;
        case AFX_IDW_DOCKBAR_RIGHT: EXPECT_EQ(rect.right, client.right); break;
        }
        EXPECT_EQ(m_pFrame->GetControlBar(c.nDockBarID), bar.m_pDockBar);
    }
}

TEST_F(BarLayoutTest, ABarAlignedToNoSideDocksOnTheFirstSideItMayTake)
{
    CToolBar& palette = m_pFrame->m_wndPalette;
    palette.EnableDocking(CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
    // With its alignment bits cleared the bar names no side, and the call below passes no dock bar
    // id. The choice is left to the sides allowed above, where bottom comes before right whatever
    // the order in the mask.
    palette.SetBarStyle(palette.GetBarStyle() & ~CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&palette);
    EXPECT_EQ(DockOf(palette), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(palette.IsHorz());
}

TEST_F(BarLayoutTest, ABarDocksBesideItsNeighbour)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    CToolBar& palette = m_pFrame->m_wndPalette;
    // As the main frame does it: lay out, take the neighbour's place moved by one pixel.
    m_pFrame->RecalcLayout();
    CRect rect;
    tools.GetWindowRect(&rect);
    // The rectangle stays in screen coordinates, as DockControlBar expects, so it is not passed
    // through BarRect.
    rect.OffsetRect(1, 0);
    m_pFrame->DockControlBar(&palette, AFX_IDW_DOCKBAR_TOP, &rect);
    EXPECT_EQ(DockOf(palette), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(BarRect(palette).top, BarRect(tools).top);
    EXPECT_GE(BarRect(palette).left, BarRect(tools).right);
    // The palette was the only bar on the left, and a dock bar left empty must hide.
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->IsWindowVisible(), FALSE);
}

TEST_F(BarLayoutTest, HiddenAndFloatingBarsLeaveTheirRoomToThePane)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    const CRect before = PaneRect();
    m_pFrame->ShowControlBar(&tools, FALSE, TRUE);
    EXPECT_TRUE(tools.IsWindowVisible()); // delayed until the next layout
    m_pFrame->RecalcLayout();
    EXPECT_FALSE(tools.IsWindowVisible());
    EXPECT_LT(PaneRect().top, before.top);
    EXPECT_EQ(m_driver.UpdateCommand(m_pFrame, ID_BAR_TOOLS).nCheck, 0);
    // The command runs through the message map to OnToggleBar, which shows the hidden bar at once;
    // no layout call is needed before the checks.
    m_driver.SendCommand(m_pFrame, ID_BAR_TOOLS);
    EXPECT_TRUE(tools.IsWindowVisible());
    EXPECT_EQ(m_driver.UpdateCommand(m_pFrame, ID_BAR_TOOLS).nCheck, 1);
    EXPECT_EQ(PaneRect(), before);

    m_pFrame->FloatControlBar(&tools, CPoint(300, 250));
    EXPECT_TRUE(tools.IsFloating());
    EXPECT_LT(PaneRect().top, before.top);
    // The bar's small window stands at the point.
    CRect floating;
    // A floating bar still has a dock bar, whose parent is the small frame window; that window
    // carries the screen position.
    tools.m_pDockBar->GetParent()->GetWindowRect(&floating);
    EXPECT_EQ(floating.TopLeft(), CPoint(300, 250));
    // A double click on the bar's border docks it where it was.
    m_driver.LButtonDblClk(&tools, CPoint(0, 0));
    m_driver.Pump();
    EXPECT_FALSE(tools.IsFloating());
    EXPECT_EQ(DockOf(tools), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(PaneRect(), before);
}

// Saves three things that differ from a new frame: a docking side, a floating position and a
// hidden bar.
TEST_F(BarLayoutTest, TheLayoutSurvivesARestart)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    m_pFrame->DockControlBar(&tools, AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->FloatControlBar(&m_pFrame->m_wndPalette, CPoint(333, 222));
    m_pFrame->ShowControlBar(&m_pFrame->m_wndPalette, FALSE, FALSE);
    m_pFrame->SaveBarState("General");

    // The reference tools points into the frame destroyed here, so from now on the bars are
    // reached through m_pFrame.
    Recreate();
    // Shows that a new frame starts with its default side, so that the bottom side found
    // afterwards can only come from LoadBarState.
    ASSERT_EQ(DockOf(m_pFrame->m_wndTools), AFX_IDW_DOCKBAR_TOP);
    m_pFrame->LoadBarState("General");
    EXPECT_EQ(DockOf(m_pFrame->m_wndTools), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(m_pFrame->m_wndTools.IsWindowVisible());
    EXPECT_TRUE(m_pFrame->m_wndPalette.IsFloating());
    EXPECT_FALSE(m_pFrame->m_wndPalette.IsWindowVisible());
    // Shown again, it floats where it was.
    m_pFrame->ShowControlBar(&m_pFrame->m_wndPalette, TRUE, FALSE);
    CRect rect;
    m_pFrame->m_wndPalette.m_pDockBar->GetParent()->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(333, 222));

    // Two bars in one row keep their order.
    m_pFrame->DockControlBar(&m_pFrame->m_wndPalette, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    CRect beside;
    m_pFrame->m_wndPalette.GetWindowRect(&beside);
    // One pixel to the right of the palette's place puts the tool bar after it in the row, the
    // reverse of the order in which the frame creates them.
    beside.OffsetRect(1, 0);
    m_pFrame->DockControlBar(&m_pFrame->m_wndTools, AFX_IDW_DOCKBAR_TOP, &beside);
    m_pFrame->SaveBarState("General");
    Recreate();
    m_pFrame->LoadBarState("General");
    EXPECT_EQ(BarRect(m_pFrame->m_wndTools).top, BarRect(m_pFrame->m_wndPalette).top);
    EXPECT_GT(BarRect(m_pFrame->m_wndTools).left, BarRect(m_pFrame->m_wndPalette).left);
}

TEST_F(BarLayoutTest, ADamagedLayoutIsSkippedAndLosesNothing)
{
    CProfile& profile = platform::AppProfile();
    // The summary claims 100000 bars while only records 0 to 3 are written, so loading must cope
    // with records that are absent.
    profile.WriteProfileInt("General-Summary", "Bars", 100000);
    // A bar that does not exist, a dock bar naming it and the tool bar without its own record,
    // and a side the frame has no dock bar for.
    profile.WriteProfileInt("General-Bar0", "BarID", 12345);
    profile.WriteProfileInt("General-Bar0", "Visible", 0);
    profile.WriteProfileInt("General-Bar1", "BarID", AFX_IDW_DOCKBAR_RIGHT);
    // Three entries are claimed but only Bar#0 and Bar#1 exist. Bar#1 names the real tool bar,
    // which must nevertheless stay on top and not move to the right.
    profile.WriteProfileInt("General-Bar1", "Bars", 3);
    profile.WriteProfileInt("General-Bar1", "Bar#0", 12345);
    profile.WriteProfileInt("General-Bar1", "Bar#1", ID_BAR_TOOLS);
    profile.WriteProfileString("General-Bar2", "BarID", "not a number");
    profile.WriteProfileInt("General-Bar3", "BarID", AFX_IDW_DOCKBAR_FLOAT);
    // A negative count must not be taken as a number of entries to read.
    profile.WriteProfileInt("General-Bar3", "Bars", -5);
    // Writing the profile does not touch the frame, so this is the layout that loading has to
    // leave unchanged.
    const CRect before = PaneRect();
    m_pFrame->LoadBarState("General");
    EXPECT_EQ(DockOf(m_pFrame->m_wndTools), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(m_pFrame->m_wndTools.IsWindowVisible());
    EXPECT_EQ(DockOf(m_pFrame->m_wndPalette), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(PaneRect(), before);
}

} // namespace barstatetest
