// The status bar's panes and indicators, and a dialog bar made from a template.
#include "barfixture.h"

#include "platform/ui/keystate.h"
#include "platform/ui/sysmetrics.h"

namespace statusbartest {

using namespace barfixture;

using StatusBarTest = BarTest;

TEST_F(StatusBarTest, PanesFollowTheirIndicators)
{
    CStatusBar& bar = m_pFrame->m_wndStatus;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(nID, ID_SEPARATOR);
    EXPECT_EQ(nStyle & (SBPS_STRETCH | SBPS_NOBORDERS), SBPS_STRETCH | SBPS_NOBORDERS);
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSCREEN) / 4);
    // The first pane takes what the indicators leave; they sit at the right end.
    CRect client, first, last;
    bar.GetClientRect(&client);
    bar.GetItemRect(0, &first);
    bar.GetItemRect(3, &last);
    EXPECT_LE(last.right, client.right);
    EXPECT_GT(last.right, client.right - 8);
    EXPECT_GT(first.Width(), client.Width() / 2);

    // A widened pane keeps its width; out-of-range panes are refused.
    bar.SetPaneInfo(1, ID_INDICATOR_CAP, SBPS_NORMAL, cx * 6 / 5);
    bar.GetPaneInfo(1, nID, nStyle, cx);
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSCREEN) / 4 * 6 / 5);
    EXPECT_FALSE(bar.SetPaneText(9, "x"));
}

TEST_F(StatusBarTest, TheMessagePaneIsTheBarsTextAndTheFramesMessage)
{
    CStatusBar& bar = m_pFrame->m_wndStatus;
    m_pFrame->SetMessageText("Position(1.5,2)mm");
    EXPECT_EQ(bar.GetPaneText(0), "Position(1.5,2)mm");
    bar.SetWindowText("Saved");
    CString str;
    bar.GetWindowText(str);
    EXPECT_EQ(str, "Saved");
    EXPECT_TRUE(bar.SetPaneText(1, "X"));
    EXPECT_EQ(bar.GetPaneText(1), "X");
}

TEST_F(StatusBarTest, IndicatorsShowTheirKeysToggle)
{
    CStatusBar& bar = m_pFrame->m_wndStatus;
    const bool bCapsOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    m_bars.IdleUpdate();
    EXPECT_EQ((bar.GetPaneStyle(1) & SBPS_DISABLED) == 0, bCapsOn);
    // A press toggles the key.
    platform::ui::SetTrackedKeyState(VK_CAPITAL, true);
    platform::ui::SetTrackedKeyState(VK_CAPITAL, false);
    m_bars.IdleUpdate();
    EXPECT_EQ((bar.GetPaneStyle(1) & SBPS_DISABLED) == 0, !bCapsOn);
    platform::ui::SetTrackedKeyState(VK_CAPITAL, true);
    platform::ui::SetTrackedKeyState(VK_CAPITAL, false);
}

TEST_F(StatusBarTest, DialogBarHasItsTemplatesControlsAndSize)
{
    CDialogBar& bar = m_pFrame->m_wndDialog;
    ASSERT_NE(bar.GetDlgItem(ID_DLG_EDIT), nullptr);
    ASSERT_NE(bar.GetDlgItem(ID_DLG_BUTTON), nullptr);
    CRect probe(0, 0, 120, 16);
    platform::ui::MapDialogUnits(&probe);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), probe.Size());
    // Fixed to the top of the frame, across its width, above the pane.
    CRect rect;
    bar.GetWindowRect(&rect);
    m_pFrame->ScreenToClient(&rect);
    EXPECT_EQ(rect.Height(), probe.Height());
    EXPECT_LE(rect.bottom, PaneRect().top);

    // Its button's command reaches the frame; the idle update enables controls with handlers.
    m_bars.IdleUpdate();
    EXPECT_TRUE(bar.GetDlgItem(ID_DLG_BUTTON)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(ID_DLG_EDIT)->IsWindowEnabled());
    m_driver.ClickButton(&bar, ID_DLG_BUTTON);
    m_driver.Pump();
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_DLG_BUTTON});
    CDialogBar missing;
    EXPECT_FALSE(missing.Create(m_pFrame, 9999u, CBRS_TOP, 9999));
}

} // namespace statusbartest
