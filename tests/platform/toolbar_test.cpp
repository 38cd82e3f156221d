// Tool bars: their buttons from resources, command updates, clicks, check groups, wrapped
// rows and columns, tips and fly-by prompts, and the pop-up menu a right click opens.
#include "barfixture.h"

#include "platform/ui/menu.h"
#include "platform/ui/testing/bardriver.h"

#include <QImage>

namespace toolbartest {

using namespace barfixture;

using ToolBarTest = BarTest;

TEST_F(ToolBarTest, LoadsButtonsAndSeparatorsFromItsResource)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    EXPECT_EQ(static_cast<CControlBar&>(bar).GetCount(), 5);
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_HANDLED), 0);
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_NOBODY), 3);
    EXPECT_EQ(bar.CommandToIndex(0), -1); // separators are not commands
    EXPECT_EQ(bar.GetButtonStyle(2) & TBBS_SEPARATOR, TBBS_SEPARATOR);
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(first.Size(), CSize(23, 22));
    EXPECT_FALSE(bar.LoadToolBar(9999));
}

TEST_F(ToolBarTest, IdleUpdatesEnableAndCheckButtonsAlongTheFramesRoute)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.IdleUpdate();
    // A command handler without an update handler leaves the button enabled; without any
    // handler the idle update disables it, as menus of the frame are.
    EXPECT_TRUE(m_bars.IsButtonEnabled(&bar, ID_TOOL_HANDLED));
    EXPECT_FALSE(m_bars.IsButtonEnabled(&bar, ID_TOOL_DISABLED));
    EXPECT_FALSE(m_bars.IsButtonEnabled(&bar, ID_TOOL_NOBODY));
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_TOOL_CHECKED));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_TOOL_HANDLED));

    // What the image shows follows: the red square of an enabled button, none when disabled.
    m_driver.Pump();
    const QImage image = m_driver.SurfaceImage(&bar);
    const CPoint enabled = m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED);
    const CPoint disabled = m_bars.ButtonCenter(&bar, ID_TOOL_DISABLED);
    EXPECT_EQ(image.pixel(enabled.x, enabled.y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(image.pixel(disabled.x, disabled.y) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ToolBarTest, ClicksSendCommandsToTheFrameOnlyFromEnabledButtons)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.IdleUpdate();
    m_bars.ClickButton(&bar, ID_TOOL_HANDLED);
    m_bars.ClickButton(&bar, ID_TOOL_DISABLED);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_TOOL_HANDLED});

    // Released away from the button: no command.
    m_pFrame->m_commands.clear();
    m_driver.LButtonDown(&bar, m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED));
    m_driver.LButtonUp(&bar, m_bars.ButtonCenter(&bar, ID_TOOL_CHECKED));
    m_driver.Pump();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_PRESSED, 0u);

    // A double click on a button is two clicks; the bar stays docked.
    const CPoint pt = m_bars.ButtonCenter(&bar, ID_TOOL_HANDLED);
    m_driver.Click(&bar, pt);
    m_driver.LButtonDblClk(&bar, pt);
    m_driver.LButtonUp(&bar, pt);
    m_driver.Pump();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{ID_TOOL_HANDLED, ID_TOOL_HANDLED}));
}

TEST_F(ToolBarTest, ACheckGroupKeepsOneButtonChecked)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    m_bars.ClickButton(&bar, ID_PAL_LINE);
    m_bars.ClickButton(&bar, ID_PAL_CIRCLE);
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_LINE));
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_CIRCLE));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_SELECT));
    // Clicking the checked one keeps it checked; buttons after the separator are no part of it.
    m_bars.ClickButton(&bar, ID_PAL_CIRCLE);
    m_bars.ClickButton(&bar, ID_PAL_GROUP);
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_CIRCLE));
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_GROUP));
    // A check box toggles.
    bar.SetButtonStyle(bar.CommandToIndex(ID_PAL_SNAP), TBBS_CHECKBOX);
    m_bars.ClickButton(&bar, ID_PAL_SNAP);
    EXPECT_TRUE(m_bars.IsButtonChecked(&bar, ID_PAL_SNAP));
    m_bars.ClickButton(&bar, ID_PAL_SNAP);
    EXPECT_FALSE(m_bars.IsButtonChecked(&bar, ID_PAL_SNAP));
    const std::vector<UINT> expected{ID_PAL_LINE, ID_PAL_CIRCLE, ID_PAL_CIRCLE, ID_PAL_GROUP, ID_PAL_SNAP, ID_PAL_SNAP};
    EXPECT_EQ(m_pFrame->m_commands, expected);
}

TEST_F(ToolBarTest, WrappedButtonsMakeColumnsOnlyWhileADynamicBarFloats)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    const CSize button = bar.m_sizeButton;
    // Two columns, as the palette sets them: every second button ends its row.
    for (int i = 0; i < 7; ++i) {
        const UINT nStyle = bar.GetButtonStyle(i) & ~TBBS_WRAPPED;
        bar.SetButtonStyle(i, (i + 1) % 2 == 0 ? nStyle | TBBS_WRAPPED : nStyle);
    }
    auto rectOf = [&](int i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        return rect;
    };
    auto windowSize = [&] {
        CRect rect;
        bar.GetWindowRect(&rect);
        return rect.Size();
    };

    // Floating, the wraps make two columns.
    m_pFrame->FloatControlBar(&bar, CPoint(400, 300));
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(rectOf(1).top, rectOf(0).top);
    EXPECT_EQ(rectOf(1).left, rectOf(0).right);
    EXPECT_EQ(rectOf(2).left, rectOf(0).left);
    EXPECT_EQ(rectOf(2).top, rectOf(0).top + button.cy);
    EXPECT_EQ(rectOf(3).top, rectOf(2).top);
    const CSize floating = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_GE(floating.cx, 2 * button.cx);
    EXPECT_LT(floating.cx, 3 * button.cx);

    // Docked on top it is one row, no taller than a button, and so is the top dock row.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    ASSERT_FALSE(bar.IsFloating());
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rectOf(i).top, rectOf(0).top);
        EXPECT_GE(rectOf(i).left, rectOf(i - 1).right);
    }
    EXPECT_LT(windowSize().cy, 2 * button.cy);
    EXPECT_GT(windowSize().cx, 6 * button.cx);
    CRect dockRect;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&dockRect);
    CRect toolsRect;
    m_pFrame->m_wndTools.GetWindowRect(&toolsRect);
    EXPECT_LE(dockRect.Height(), toolsRect.Height() + windowSize().cy);

    // Docked on the left it is one column.
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rectOf(i).left, rectOf(0).left);
        EXPECT_GE(rectOf(i).top, rectOf(i - 1).bottom);
    }
    EXPECT_LT(windowSize().cx, 2 * button.cx);
    EXPECT_GT(windowSize().cy, 6 * button.cy);

    // The layout never touches the stored wraps.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ((bar.GetButtonStyle(i) & TBBS_WRAPPED) != 0, (i + 1) % 2 == 0) << i;

    // A bar of fixed size keeps its wrapped columns where it docks.
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_SIZE_DYNAMIC);
    EXPECT_EQ(rectOf(2).left, rectOf(0).left);
    EXPECT_EQ(rectOf(2).top, rectOf(0).top + button.cy);
    EXPECT_EQ(rectOf(1).left, rectOf(0).right);
}

TEST_F(ToolBarTest, ADynamicBarDockedOnTopBreaksItsRowOnlyWhereTheSideEnds)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    const CSize button = bar.m_sizeButton;
    // Wraps that would make two columns; on top they count for nothing.
    for (int i = 1; i < 7; i += 2)
        bar.SetButtonStyle(i, bar.GetButtonStyle(i) | TBBS_WRAPPED);
    m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    const DWORD nTop = LM_HORZ | LM_HORZDOCK;
    const CSize oneRow = bar.CalcDynamicLayout(32767, nTop);
    const int cyBorders = oneRow.cy - button.cy;
    const int cxBorders = oneRow.cx - (6 * button.cx + 8);
    // The buttons: four, a separator, two.
    const struct {
        int nLength;
        int nRows;
    } cases[] = {
        {oneRow.cx, 1},
        {oneRow.cx - 1, 2},               // the last button goes to a second row
        {4 * button.cx + cxBorders, 2},   // the break falls on the separator, which goes
        {2 * button.cx + cxBorders, 3},
        {1, 6},                           // at least one button a row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLength);
        EXPECT_EQ(bar.CalcDynamicLayout(c.nLength, nTop).cy, c.nRows * button.cy + cyBorders);
    }
    // Measuring alone leaves the bar as it is; the dock's committed length lays it out.
    CRect r0, r6;
    bar.GetItemRect(6, &r6);
    bar.GetItemRect(0, &r0);
    EXPECT_EQ(r6.top, r0.top);
    bar.CalcDynamicLayout(4 * button.cx + cxBorders, nTop | LM_COMMIT);
    bar.GetItemRect(5, &r6);
    EXPECT_EQ(r6.left, r0.left);
    EXPECT_EQ(r6.top, r0.top + button.cy);

    // A narrow frame gives its top side's length: the palette takes two rows there.
    m_pFrame->MoveWindow(20, 20, 4 * button.cx + 40, 400);
    m_pFrame->RecalcLayout();
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_GT(window.Height(), button.cy + cyBorders);
    m_pFrame->MoveWindow(20, 20, 600, 400);
    m_pFrame->RecalcLayout();
    bar.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), button.cy + cyBorders);
}

TEST_F(ToolBarTest, HoveringShowsThePromptInTheStatusBarAndTheTip)
{
    CToolBar& bar = m_pFrame->m_wndTools;
    m_bars.HoverButton(&bar, ID_TOOL_HANDLED);
    EXPECT_EQ(m_pFrame->m_wndStatus.GetPaneText(0), "Runs the handled tool");
    m_driver.PumpFor(1500);
    EXPECT_EQ(m_driver.ShownToolTip(), "Handled tool");
}

// The program's frames open a bar menu on a right click on any bar.
class CMenuFrame : public CBarFrame {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pMsg->message == WM_RBUTTONDOWN && pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, ID_BAR_TOOLS, "&Tools");
            menu.AppendMenu(MF_STRING, ID_BAR_PALETTE, "&Palette");
            CPoint pt(static_cast<DWORD>(pMsg->lParam));
            pWnd->ClientToScreen(&pt);
            menu.TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
            return TRUE;
        }
        return CBarFrame::PreTranslateMessage(pMsg);
    }
};

TEST(ToolBarMenuTest, RightClickOnABarOpensAMenuThatChecksAndTogglesBars)
{
    RegisterBarResources();
    platform::ui::CTestDriver driver;
    platform::ui::CBarDriver bars(driver);
    auto* pFrame = new CMenuFrame;
    ASSERT_TRUE(pFrame->CreateWithBars(CRect(20, 20, 620, 420)));
    driver.Pump();
    pFrame->ShowControlBar(&pFrame->m_wndPalette, FALSE, FALSE);

    bars.ChooseFromNextPopup(ID_BAR_PALETTE);
    driver.RButtonDown(&pFrame->m_wndTools, CPoint(2, 2));
    driver.RButtonUp(&pFrame->m_wndTools, CPoint(2, 2));
    driver.Pump();
    // The items showed which bars were visible; the choice showed the hidden palette.
    EXPECT_TRUE(bars.LastPopup().IsChecked(ID_BAR_TOOLS));
    EXPECT_FALSE(bars.LastPopup().IsChecked(ID_BAR_PALETTE));
    EXPECT_TRUE(pFrame->m_wndPalette.IsWindowVisible());
    EXPECT_EQ(driver.Unanswered(), 0);
    pFrame->DestroyWindow();
    driver.Pump();
}

} // namespace toolbartest
