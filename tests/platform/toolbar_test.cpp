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

TEST_F(ToolBarTest, WrappedButtonsMakeColumns)
{
    CToolBar& bar = m_pFrame->m_wndPalette;
    const CSize button = bar.m_sizeButton;
    // Two columns, as the palette sets them: every second button ends its row.
    for (int i = 0; i < 7; ++i) {
        const UINT nStyle = bar.GetButtonStyle(i) & ~TBBS_WRAPPED;
        bar.SetButtonStyle(i, (i + 1) % 2 == 0 ? nStyle | TBBS_WRAPPED : nStyle);
    }
    CRect r0, r1, r2, r3;
    bar.GetItemRect(0, &r0);
    bar.GetItemRect(1, &r1);
    bar.GetItemRect(2, &r2);
    bar.GetItemRect(3, &r3);
    EXPECT_EQ(r1.top, r0.top);
    EXPECT_EQ(r1.left, r0.right);
    EXPECT_EQ(r2.left, r0.left);
    EXPECT_EQ(r2.top, r0.top + button.cy);
    EXPECT_EQ(r3.top, r2.top);
    // Two buttons wide, plus borders only.
    const CSize wrapped = bar.CalcFixedLayout(FALSE, FALSE);
    EXPECT_GE(wrapped.cx, 2 * button.cx);
    EXPECT_LT(wrapped.cx, 3 * button.cx);
    // The frame gives the docked palette its new size.
    m_pFrame->RecalcLayout();
    CRect barRect;
    bar.GetWindowRect(&barRect);
    EXPECT_EQ(barRect.Width(), wrapped.cx);

    // Without wraps a vertical bar is one column, a horizontal one a row.
    for (int i = 0; i < 7; ++i)
        bar.SetButtonStyle(i, bar.GetButtonStyle(i) & ~TBBS_WRAPPED);
    const CSize column = bar.CalcFixedLayout(FALSE, FALSE);
    const CSize row = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_LT(column.cx, 2 * button.cx);
    EXPECT_GT(column.cy, 6 * button.cy);
    EXPECT_GT(row.cx, 6 * button.cx);
    EXPECT_LT(row.cy, 2 * button.cy);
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
