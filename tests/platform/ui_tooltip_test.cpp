// Tool tips the way the program's panels use them: a tool-tip control made in the panel,
// each button registered with a string id, the mouse relayed from the panel's
// PreTranslateMessage (or readdressed by the panel to a disabled button).
#include "platform/core/stringtable.h"
#include "platform/ui/button.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/tooltipctrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace platform::ui;

constexpr UINT IDS_ADDNODE = 50001;
constexpr UINT IDS_DELETENODE = 50002;
const platform::StringTableEntry kTexts[] = {
    {IDS_ADDNODE, "Add node", "添加节点"},
    {IDS_DELETENODE, "Delete node", "删除节点"},
};

class CSamplePanel : public CWnd {
public:
    CToolTipCtrl m_toolTip;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_toolTip.RelayEvent(pMsg);
        return CWnd::PreTranslateMessage(pMsg);
    }
};

class ToolTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::RegisterStringTable("tooltip-test", kTexts);
        platform::SetLanguage(platform::Language::Chinese);
        SetDoubleClickTime(400);
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_panel, CRect(100, 100, 400, 250)));
        m_add.Create("+", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &m_panel, 1514);
        m_delete.Create("-", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(50, 10, 80, 40), &m_panel, 1516);
        ASSERT_TRUE(m_panel.m_toolTip.Create(&m_panel, TTS_ALWAYSTIP));
        m_panel.m_toolTip.AddTool(&m_add, IDS_ADDNODE);
        m_panel.m_toolTip.AddTool(&m_delete, IDS_DELETENODE);
        m_panel.m_toolTip.Activate(TRUE);
    }
    void TearDown() override
    {
        platform::UseLocaleLanguage();
        SetDoubleClickTime(0);
    }
    // A mouse message handed to the control as a panel readdresses it.
    void Relay(CWnd* pWnd, CPoint point, UINT message = WM_MOUSEMOVE)
    {
        MSG msg;
        msg.hwnd = pWnd->m_hWnd;
        msg.message = message;
        msg.lParam = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
        m_panel.m_toolTip.RelayEvent(&msg);
    }
    // The text of the tip on the screen, empty when none is.
    CString Shown()
    {
        CString str;
        if (m_panel.m_toolTip.IsWindowVisible())
            m_panel.m_toolTip.GetWindowText(str);
        return str;
    }

    CTestDriver m_driver;
    CSamplePanel m_panel;
    CButton m_add;
    CButton m_delete;
};

TEST_F(ToolTip, DelaysFollowTheDoubleClickTimeUnlessSet)
{
    CToolTipCtrl& tip = m_panel.m_toolTip;
    auto delays = [&] {
        return std::vector<int>{tip.GetDelayTime(TTDT_INITIAL), tip.GetDelayTime(TTDT_AUTOPOP),
                                tip.GetDelayTime(TTDT_RESHOW)};
    };
    EXPECT_EQ(delays(), (std::vector<int>{400, 4000, 80}));
    tip.SetDelayTime(100);
    EXPECT_EQ(delays(), (std::vector<int>{100, 1000, 20}));
    tip.SetDelayTime(TTDT_AUTOPOP, 50);
    tip.SetDelayTime(TTDT_INITIAL, -1);
    EXPECT_EQ(delays(), (std::vector<int>{400, 50, 20}));
}

TEST_F(ToolTip, TipShowsOnceTheMouseRestsOnAToolAndFollowsItFromToolToTool)
{
    m_panel.m_toolTip.SetDelayTime(40);
    CWnd* pActiveBefore = CWnd::GetActiveWindow();
    m_driver.MouseMove(&m_add, CPoint(5, 5));
    EXPECT_EQ(Shown(), "");
    m_driver.PumpFor(200);
    EXPECT_EQ(Shown(), "添加节点");
    // Below the mouse, and the tip never takes the activation from the panel.
    CRect rcTip;
    m_panel.m_toolTip.GetWindowRect(&rcTip);
    CPoint ptMouse(5, 5);
    m_add.ClientToScreen(&ptMouse);
    EXPECT_GT(rcTip.top, ptMouse.y);
    EXPECT_EQ(CWnd::GetActiveWindow(), pActiveBefore);

    // A disabled button gets no mouse of its own; the panel readdresses the move to it.
    Relay(&m_delete, CPoint(5, 5));
    EXPECT_EQ(Shown(), "");
    m_driver.PumpFor(100);
    EXPECT_EQ(Shown(), "删除节点");

    m_driver.MouseMove(&m_panel, CPoint(200, 100));
    EXPECT_EQ(Shown(), "");
    m_driver.PumpFor(100);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, PressOrAutopopEndsTheTipUntilTheMouseLeavesTheTool)
{
    m_panel.m_toolTip.SetDelayTime(TTDT_INITIAL, 0);
    Relay(&m_add, CPoint(5, 5));
    EXPECT_EQ(Shown(), "添加节点");
    Relay(&m_add, CPoint(6, 6), WM_LBUTTONDOWN);
    EXPECT_EQ(Shown(), "");
    Relay(&m_add, CPoint(7, 7));
    EXPECT_EQ(Shown(), "");
    Relay(&m_panel, CPoint(200, 100));
    Relay(&m_add, CPoint(5, 5));
    EXPECT_EQ(Shown(), "添加节点");

    m_panel.m_toolTip.SetDelayTime(TTDT_AUTOPOP, 30);
    Relay(&m_panel, CPoint(200, 100));
    Relay(&m_add, CPoint(5, 5));
    m_driver.PumpFor(150);
    EXPECT_EQ(Shown(), "");
    Relay(&m_add, CPoint(8, 8));
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, RectangleToolsAndTextsChangedWhileShown)
{
    CToolTipCtrl& tip = m_panel.m_toolTip;
    tip.SetDelayTime(TTDT_INITIAL, 0);
    const CRect rcPreview(100, 50, 180, 90);
    tip.AddTool(&m_panel, "Preview", &rcPreview, 7);
    EXPECT_EQ(tip.GetToolCount(), 3);
    Relay(&m_panel, CPoint(120, 60));
    EXPECT_EQ(Shown(), "Preview");
    tip.UpdateTipText("Star preview", &m_panel, 7);
    EXPECT_EQ(Shown(), "Star preview");
    // A string id is read in the language of the moment the tip shows.
    platform::SetLanguage(platform::Language::English);
    tip.UpdateTipText(IDS_ADDNODE, &m_panel, 7);
    EXPECT_EQ(Shown(), "Add node");
    Relay(&m_panel, CPoint(181, 60));
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTip, InactiveControlShowsNothing)
{
    CToolTipCtrl& tip = m_panel.m_toolTip;
    tip.SetDelayTime(TTDT_INITIAL, 0);
    Relay(&m_add, CPoint(5, 5));
    tip.Activate(FALSE);
    EXPECT_EQ(Shown(), "");
    Relay(&m_delete, CPoint(5, 5));
    EXPECT_EQ(Shown(), "");
    tip.Activate(TRUE);
    Relay(&m_add, CPoint(5, 5));
    EXPECT_EQ(Shown(), "添加节点");
}

} // namespace

namespace {

// A panel that asks for tips with EnableToolTips and gives each button's text when the tip
// asks: the string of the button's id, or its own words for one button.
class CNeedTextPanel : public CWnd {
public:
    std::vector<UINT> m_asked;

protected:
    BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pTTT = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
        UINT nID = static_cast<UINT>(pNMHDR->idFrom);
        if (pTTT->uFlags & TTF_IDISHWND)
            nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
        m_asked.push_back(nID);
        if (nID == 1514)
            pTTT->lpszText = MAKEINTRESOURCE(IDS_ADDNODE);
        else
            std::strcpy(pTTT->szText, "Smooth");
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNeedTextPanel, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnNeedText)
END_MESSAGE_MAP()

TEST_F(ToolTip, EnabledToolTipsAskTheWindowForTheTextOfItsChildControls)
{
    CNeedTextPanel panel;
    ASSERT_TRUE(m_driver.CreateTopLevel(&panel, CRect(120, 300, 320, 380)));
    CButton add, smooth;
    add.Create("+", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &panel, 1514);
    smooth.Create("~", WS_CHILD | WS_VISIBLE, CRect(50, 10, 80, 40), &panel, 1520);

    // Without EnableToolTips nothing asks.
    m_driver.MouseMove(&add, CPoint(5, 5));
    m_driver.PumpFor(500);
    EXPECT_EQ(m_driver.ShownToolTip(), "");
    EXPECT_TRUE(panel.m_asked.empty());

    panel.EnableToolTips(TRUE);
    m_driver.MouseMove(&add, CPoint(6, 6));
    m_driver.PumpFor(500);
    EXPECT_EQ(m_driver.ShownToolTip(), "添加节点");
    m_driver.MouseMove(&smooth, CPoint(5, 5));
    m_driver.PumpFor(200);
    EXPECT_EQ(m_driver.ShownToolTip(), "Smooth");
    EXPECT_EQ(panel.m_asked, (std::vector<UINT>{1514, 1520}));

    // Off the controls the tip goes.
    m_driver.MouseMove(&panel, CPoint(150, 60));
    EXPECT_EQ(m_driver.ShownToolTip(), "");
    panel.DestroyWindow();
}

} // namespace
