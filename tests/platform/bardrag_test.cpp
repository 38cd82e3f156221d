// Bars dragged with the mouse: by the gripper to another side or off the dock to float, by a
// floating bar's caption back onto a dock, the outline that shows where the bar will land,
// and the layout the drag leaves kept across a restart.
#include "barfixture.h"

#include "platform/core/profile.h"
#include "platform/ui/dockbar.h"
#include "platform/ui/dockcontext.h"
#include "platform/ui/miniframe.h"

#include <cstdio>
#include <string>

namespace bardragtest {

using namespace barfixture;

class BarDragTest : public ProfiledBarTest {
protected:
    BarDragTest() : ProfiledBarTest("bardrag_test.ini") {}
    UINT DockOf(CControlBar& bar) { return bar.m_pDockBar == nullptr ? 0 : bar.m_pDockBar->GetDlgCtrlID(); }
    CRect ScreenRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }
    CRect FrameRect(CWnd& wnd)
    {
        CRect rect = ScreenRect(wnd);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    CPoint FramePointOnScreen(CPoint pt)
    {
        m_pFrame->ClientToScreen(&pt);
        return pt;
    }
    CPoint ClientOf(CWnd& wnd, CPoint ptScreen)
    {
        wnd.ScreenToClient(&ptScreen);
        return ptScreen;
    }
    // Presses at a client point of pressed, moves to the screen point in a few steps (the
    // last move ends there) and stops before the release.
    void PressAndMove(CWnd& pressed, CPoint ptPress, CPoint ptToScreen, UINT nFlags = 0)
    {
        m_pPressed = &pressed;
        m_driver.LButtonDown(&pressed, ptPress, nFlags);
        CPoint ptFrom = ptPress;
        pressed.ClientToScreen(&ptFrom);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            const CPoint pt(ptFrom.x + (ptToScreen.x - ptFrom.x) * i / kSteps,
                            ptFrom.y + (ptToScreen.y - ptFrom.y) * i / kSteps);
            m_driver.MouseMove(&pressed, ClientOf(pressed, pt), nFlags | MK_LBUTTON);
        }
        m_ptLast = ptToScreen;
    }
    void Release(UINT nFlags = 0)
    {
        m_driver.LButtonUp(m_pPressed, ClientOf(*m_pPressed, m_ptLast), nFlags);
        m_driver.Pump();
    }
    CPoint GripperOf(CControlBar& bar) { return bar.GetGripperRect().CenterPoint(); }
    CMiniDockFrameWnd* FloatFrameOf(CControlBar& bar)
    {
        return bar.m_pDockBar == nullptr ? nullptr : dynamic_cast<CMiniDockFrameWnd*>(bar.m_pDockBar->GetParent());
    }

    CWnd* m_pPressed = nullptr;
    CPoint m_ptLast;
};

TEST_F(BarDragTest, TheGripperDragsABarFromTheTopToTheLeftAndTheLayoutSurvivesARestart)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    ASSERT_EQ(DockOf(tools), AFX_IDW_DOCKBAR_TOP);
    ASSERT_FALSE(tools.GetGripperRect().IsRectEmpty());
    const CRect paneBefore = PaneRect();

    // Down the left edge, in the palette's column below it.
    const CPoint ptLeft(ScreenRect(m_pFrame->m_wndPalette).left + 4, ScreenRect(m_pFrame->m_wndPalette).bottom + 12);
    PressAndMove(tools, GripperOf(tools), ptLeft);
    const CDockContext& drag = *tools.m_pDockContext;
    ASSERT_TRUE(drag.IsTracking());
    ASSERT_NE(drag.GetTargetDockBar(), nullptr);
    EXPECT_EQ(drag.GetTargetDockBar()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
    // A thin outline in the bar's upright shape, where the mouse holds it.
    EXPECT_TRUE(drag.GetDragFrame().IsShown());
    EXPECT_FALSE(drag.GetDragFrame().IsThick());
    const CRect outline = drag.GetDragFrame().GetRect();
    EXPECT_GT(outline.Height(), outline.Width());
    EXPECT_TRUE(outline.PtInRect(ptLeft));
    CWnd* pLeftDock = m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
    const CPoint ptInDock = outline.TopLeft() - CSize(ScreenRect(*pLeftDock).TopLeft());
    Release();

    EXPECT_FALSE(drag.IsTracking());
    EXPECT_FALSE(drag.GetDragFrame().IsShown());
    EXPECT_EQ(DockOf(tools), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(tools.IsHorz());
    EXPECT_FALSE(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->IsWindowVisible());
    // The pane gives the top dock's row back and makes room on the left.
    const CRect rectTools = FrameRect(tools);
    EXPECT_LE(rectTools.right, PaneRect().left);
    EXPECT_LT(PaneRect().top, paneBefore.top);
    // In the palette's column, where the outline was on the dock bar (which moved up with
    // the top row gone).
    EXPECT_EQ(ScreenRect(tools).TopLeft() - CSize(ScreenRect(*pLeftDock).TopLeft()), CPoint(0, ptInDock.y));

    m_pFrame->SaveBarState("General");
    Recreate();
    ASSERT_EQ(DockOf(m_pFrame->m_wndTools), AFX_IDW_DOCKBAR_TOP);
    m_pFrame->LoadBarState("General");
    EXPECT_EQ(DockOf(m_pFrame->m_wndTools), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(m_pFrame->m_wndTools.IsHorz());
    EXPECT_EQ(FrameRect(m_pFrame->m_wndTools), rectTools);
}

TEST_F(BarDragTest, OffTheDockABarFloatsAndItsCaptionDocksItAgain)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    const CRect paneBefore = PaneRect();
    const CPoint ptMiddle = FramePointOnScreen(paneBefore.CenterPoint());
    PressAndMove(tools, GripperOf(tools), ptMiddle);
    EXPECT_EQ(tools.m_pDockContext->GetTargetDockBar(), nullptr);
    EXPECT_TRUE(tools.m_pDockContext->GetDragFrame().IsThick());
    const CRect outline = tools.m_pDockContext->GetDragFrame().GetRect();
    Release();

    ASSERT_TRUE(tools.IsFloating());
    CMiniDockFrameWnd* pFloat = FloatFrameOf(tools);
    ASSERT_NE(pFloat, nullptr);
    // The small window stands where the outline was, with the bar below its caption.
    EXPECT_EQ(ScreenRect(*pFloat), outline);
    EXPECT_TRUE(pFloat->GetCaptionRect().PtInRect(ClientOf(*pFloat, ptMiddle)));
    EXPECT_LT(PaneRect().top, paneBefore.top);

    // Floating where it was after a restart.
    m_pFrame->SaveBarState("General");
    Recreate();
    m_pFrame->LoadBarState("General");
    CToolBar& again = m_pFrame->m_wndTools;
    ASSERT_TRUE(again.IsFloating());
    pFloat = FloatFrameOf(again);
    ASSERT_NE(pFloat, nullptr);
    EXPECT_EQ(ScreenRect(*pFloat).TopLeft(), outline.TopLeft());

    // Dragged by its caption onto the top edge, with Ctrl held it still floats elsewhere.
    CRect topLine;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&topLine);
    const CPoint ptTop(topLine.left + 150, topLine.top + 2);
    const CPoint ptCaption = pFloat->GetCaptionRect().CenterPoint();
    PressAndMove(*pFloat, ptCaption, ptTop, MK_CONTROL);
    EXPECT_EQ(again.m_pDockContext->GetTargetDockBar(), nullptr);
    Release(MK_CONTROL);
    ASSERT_TRUE(again.IsFloating());
    pFloat = FloatFrameOf(again);
    CPoint ptHeld = ptTop;
    pFloat->ScreenToClient(&ptHeld);
    EXPECT_EQ(ptHeld, ptCaption);

    // Without Ctrl it docks there.
    PressAndMove(*pFloat, ptCaption, CPoint(ptTop.x + 10, ptTop.y));
    ASSERT_NE(again.m_pDockContext->GetTargetDockBar(), nullptr);
    EXPECT_EQ(again.m_pDockContext->GetTargetDockBar()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_TOP));
    Release();
    EXPECT_FALSE(again.IsFloating());
    EXPECT_EQ(DockOf(again), AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(again.IsHorz());
    EXPECT_EQ(PaneRect(), paneBefore);

    // A double click on the caption of a floating bar docks it where it was docked last.
    m_pFrame->FloatControlBar(&again, CPoint(300, 260));
    pFloat = FloatFrameOf(again);
    ASSERT_NE(pFloat, nullptr);
    m_driver.LButtonDblClk(pFloat, pFloat->GetCaptionRect().CenterPoint());
    m_driver.Pump();
    EXPECT_EQ(DockOf(again), AFX_IDW_DOCKBAR_TOP);
}

TEST_F(BarDragTest, AClickOrACancelledDragLeavesTheBarWhereItWas)
{
    CToolBar& tools = m_pFrame->m_wndTools;
    const CRect before = FrameRect(tools);
    // Pressed and released without moving.
    const CPoint ptGrip = GripperOf(tools);
    m_driver.LButtonDown(&tools, ptGrip);
    m_driver.LButtonUp(&tools, ptGrip);
    m_driver.Pump();
    EXPECT_EQ(DockOf(tools), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(FrameRect(tools), before);

    // The right button gives a drag up; the release that follows does nothing.
    PressAndMove(tools, ptGrip, FramePointOnScreen(PaneRect().CenterPoint()));
    ASSERT_TRUE(tools.m_pDockContext->IsTracking());
    m_driver.RButtonDown(&tools, ClientOf(tools, m_ptLast));
    EXPECT_FALSE(tools.m_pDockContext->IsTracking());
    EXPECT_FALSE(tools.m_pDockContext->GetDragFrame().IsShown());
    Release();
    EXPECT_EQ(DockOf(tools), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(FrameRect(tools), before);
}

} // namespace bardragtest
