// Command routing: view, document, child frame, main frame, application; command updates;
// control notifications offered to the control first.
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT ID_ALL = 40001;      // every target handles it
constexpr UINT ID_FRAMES = 40002;   // the two frames and the application
constexpr UINT ID_APP = 40003;      // only the application
constexpr UINT ID_NOBODY = 40004;   // nobody
constexpr UINT ID_RANGE_FIRST = 40010;
constexpr UINT ID_RANGE_LAST = 40019;
constexpr UINT ID_PASSED_ON = 40020; // the view's update handler lets the route go on

std::vector<std::string> g_route;

// The route hooks, as the document, view and frame classes fill them in.
class CTestDoc : public CCmdTarget {
public:
    void OnAll() { g_route.push_back("doc"); }
    void OnUpdateAll(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDoc, CCmdTarget)
    ON_COMMAND(ID_ALL, OnAll)
    ON_UPDATE_COMMAND_UI(ID_ALL, OnUpdateAll)
END_MESSAGE_MAP()

class CTestView : public CWnd {
public:
    CTestDoc* m_pDocument = nullptr;
    bool bHandleAll = false;
    void OnAll() { g_route.push_back("view"); }
    BOOL OnAllEx(UINT) { g_route.push_back("view-ex"); return bHandleAll; }
    void OnRange(UINT nID) { g_route.push_back("view range " + std::to_string(nID - ID_RANGE_FIRST)); }
    void OnUpdatePassedOn(CCmdUI* pCmdUI)
    {
        pCmdUI->SetText("from the view");
        pCmdUI->ContinueRouting();
    }
    CCmdTarget* GetCmdRouteAfter() override { return m_pDocument; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestView, CWnd)
    ON_COMMAND_EX(ID_ALL, OnAllEx)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI(ID_PASSED_ON, OnUpdatePassedOn)
END_MESSAGE_MAP()

class CTestChildFrame : public CWnd {
public:
    CTestView* m_pActiveView = nullptr;
    void OnAll() { g_route.push_back("child"); }
    void OnFrames() { g_route.push_back("child"); }
    CCmdTarget* GetCmdRouteBefore() override { return m_pActiveView; }
    BOOL IsFrameWnd() const override { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestChildFrame, CWnd)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_FRAMES, OnFrames)
END_MESSAGE_MAP()

class CTestMainFrame : public CWnd {
public:
    CTestChildFrame* m_pActiveChild = nullptr;
    void OnAll() { g_route.push_back("main"); }
    void OnFrames() { g_route.push_back("main"); }
    void OnUpdateFrames(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdatePassedOn(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    CCmdTarget* GetCmdRouteBefore() override { return m_pActiveChild; }
    CCmdTarget* GetCmdRouteAfter() override { return AfxGetApp(); }
    BOOL IsFrameWnd() const override { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMainFrame, CWnd)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_FRAMES, OnFrames)
    ON_UPDATE_COMMAND_UI(ID_FRAMES, OnUpdateFrames)
    ON_UPDATE_COMMAND_UI(ID_PASSED_ON, OnUpdatePassedOn)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("RouteTest") {}
    void OnAll() { g_route.push_back("app"); }
    void OnApp() { g_route.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_FRAMES, OnAll)
    ON_COMMAND(ID_APP, OnApp)
END_MESSAGE_MAP()

class UiCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_route.clear();
        ASSERT_TRUE(driver.CreateTopLevel(&main, CRect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW));
        ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 200, 150), &main, 1));
        ASSERT_TRUE(view.Create(nullptr, "view", WS_VISIBLE, CRect(0, 0, 100, 100), &child, 2));
        app.m_pMainWnd = &main;
        main.m_pActiveChild = &child;
        child.m_pActiveView = &view;
        view.m_pDocument = &doc;
    }
    void TearDown() override { app.m_pMainWnd = nullptr; }

    CTestApp app; // before the driver, which then uses it
    platform::ui::CTestDriver driver;
    CTestMainFrame main;
    CTestChildFrame child;
    CTestView view;
    CTestDoc doc;
};

using Route = std::vector<std::string>;

TEST_F(UiCommand, ACommandGoesToTheFirstHandlerAlongTheRoute)
{
    // ON_COMMAND_EX declining lets the route go on to the document.
    driver.SendCommand(&main, ID_ALL);
    EXPECT_EQ(g_route, (Route{"view-ex", "doc"}));
    g_route.clear();
    view.bHandleAll = true;
    driver.SendCommand(&main, ID_ALL);
    EXPECT_EQ(g_route, (Route{"view-ex"}));

    g_route.clear();
    driver.SendCommand(&main, ID_FRAMES);
    driver.SendCommand(&main, ID_APP);
    driver.SendCommand(&main, ID_RANGE_FIRST + 3);
    driver.SendCommand(&main, ID_NOBODY);
    EXPECT_EQ(g_route, (Route{"child", "app", "view range 3"}));
}

TEST_F(UiCommand, TheRouteVisitsViewDocumentChildMainApplicationInThatOrder)
{
    // Ask the route only which target would handle each command.
    auto handler = [&](UINT nID) -> CCmdTarget* {
        AFX_CMDHANDLERINFO info;
        return main.OnCmdMsg(nID, CN_COMMAND, nullptr, &info) ? info.pTarget : nullptr;
    };
    EXPECT_EQ(handler(ID_ALL), &view);
    EXPECT_EQ(handler(ID_FRAMES), &child);
    EXPECT_EQ(handler(ID_APP), &app);
    EXPECT_EQ(handler(ID_NOBODY), nullptr);
    child.m_pActiveView = nullptr; // no view: the document is out of the route too
    EXPECT_EQ(handler(ID_ALL), &child);
}

TEST_F(UiCommand, UpdateHandlersSetTheItemAndCommandsWithoutOneStayEnabled)
{
    const auto all = driver.UpdateCommand(&main, ID_ALL);
    EXPECT_TRUE(all.bHandled);
    EXPECT_EQ(all.nCheck, 1); // the document's update handler
    EXPECT_TRUE(all.bEnabled);

    const auto frames = driver.UpdateCommand(&main, ID_FRAMES);
    EXPECT_FALSE(frames.bEnabled);

    for (UINT nID : {ID_APP, ID_NOBODY}) {
        const auto state = driver.UpdateCommand(&main, nID);
        EXPECT_FALSE(state.bHandled);
        EXPECT_TRUE(state.bEnabled) << nID;
    }
    // Asked to, an item that no handler would take is disabled; one with a handler is not.
    EXPECT_FALSE(driver.UpdateCommand(&main, ID_NOBODY, TRUE).bEnabled);
    EXPECT_TRUE(driver.UpdateCommand(&main, ID_APP, TRUE).bEnabled);

    // A handler that continues the route leaves its changes and lets the next one act.
    const auto passed = driver.UpdateCommand(&main, ID_PASSED_ON);
    EXPECT_EQ(passed.strText, "from the view");
    EXPECT_EQ(passed.nCheck, 1);
}

constexpr WORD kNotifyClicked = 0;
constexpr WORD kNotifyChanged = 0x300;

class CReflectingControl : public CWnd {
public:
    int nOwnChanges = 0;
    void OnOwnChange() { ++nOwnChanges; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingControl, CWnd)
    ON_CONTROL_REFLECT(kNotifyChanged, OnOwnChange)
END_MESSAGE_MAP()

class CPanel : public CWnd {
public:
    std::vector<std::string> log;
    void OnClicked() { log.push_back("clicked"); }
    void OnChanged() { log.push_back("changed"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanel, CWnd)
    ON_CONTROL(kNotifyClicked, 100, OnClicked)
    ON_CONTROL(kNotifyChanged, 100, OnChanged)
END_MESSAGE_MAP()

TEST_F(UiCommand, ControlNotificationsReachTheControlBeforeItsParent)
{
    CPanel panel;
    ASSERT_TRUE(driver.CreateTopLevel(&panel, CRect(0, 0, 100, 100)));
    CReflectingControl control;
    ASSERT_TRUE(control.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &panel, 100));
    auto notify = [&](WORD nCode) {
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(100, nCode), reinterpret_cast<LPARAM>(control.m_hWnd));
    };
    notify(kNotifyClicked);
    notify(kNotifyChanged);
    EXPECT_EQ(panel.log, (std::vector<std::string>{"clicked"}));
    EXPECT_EQ(control.nOwnChanges, 1);
}

// A command's entry is kept after its first lookup: asked again, in any order, each code and
// id keeps its own answer, a miss stays a miss, and every id of a range finds the range.
TEST_F(UiCommand, ACommandsEntryIsTheSameWhenAskedAgain)
{
    const UINT nUpdate = static_cast<UINT>(CN_UPDATE_COMMAND_UI);
    const AFX_MSGMAP_ENTRY* pRange = view.FindMessageEntry(WM_COMMAND, CN_COMMAND, ID_RANGE_FIRST);
    const AFX_MSGMAP_ENTRY* pUpdate = view.FindMessageEntry(WM_COMMAND, nUpdate, ID_PASSED_ON);
    ASSERT_NE(pRange, nullptr);
    ASSERT_NE(pUpdate, nullptr);
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        for (UINT nID = ID_RANGE_FIRST; nID <= ID_RANGE_LAST; ++nID)
            EXPECT_EQ(view.FindMessageEntry(WM_COMMAND, CN_COMMAND, nID), pRange) << nID;
        EXPECT_EQ(view.FindMessageEntry(WM_COMMAND, CN_COMMAND, ID_RANGE_LAST + 1), nullptr);
        EXPECT_EQ(view.FindMessageEntry(WM_COMMAND, nUpdate, ID_RANGE_FIRST), nullptr);
        EXPECT_EQ(view.FindMessageEntry(WM_COMMAND, nUpdate, ID_PASSED_ON), pUpdate);
        EXPECT_EQ(view.FindMessageEntry(WM_COMMAND, CN_COMMAND, ID_PASSED_ON), nullptr);
    }
    // Another class's chain answers for itself.
    EXPECT_EQ(child.FindMessageEntry(WM_COMMAND, CN_COMMAND, ID_RANGE_FIRST), nullptr);
    EXPECT_NE(child.FindMessageEntry(WM_COMMAND, CN_COMMAND, ID_FRAMES), nullptr);
}

} // namespace
