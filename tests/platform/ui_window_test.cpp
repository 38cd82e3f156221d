// Window life and geometry: the creation and destruction messages in Windows' order, sizes
// and positions, children by id, text, focus and enabling.
#include "platform/core/profile.h"
#include "platform/gdi/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"
#include "tests/support/assertwatch.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Windows that record the messages they receive append lines to one shared log, and the tests
// compare the whole log with an expected sequence, so the order across several windows is checked
// as well as the text. The log outlives each test, so a test that reads it clears it first, often
// after its setup so that creation messages stay out. Later tests check the application's loop,
// its profile, system settings and activation with small recording classes of their own. Settings
// are global too, so the tests that change them set them again before they end.
std::vector<std::string> g_windowLog;

// The name starts each log line and tells apart windows that share the log. Creation, final
// destruction and closing go on to CWnd; the other handlers only record, so the base class's
// handling of them does not run.
class CNamedWnd : public CWnd {
public:
    explicit CNamedWnd(std::string name) : m_name(std::move(name)) {}
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        // A window created without a name has a null lpszName, which must not be added to a
        // std::string. It logs as empty text, leaving a trailing space as in "grand create ".
        g_windowLog.push_back(m_name + " create " + (lpcs->lpszName != nullptr ? lpcs->lpszName : ""));
        // Returning -1 makes the creation fail, after the attempt has been logged.
        return m_bRefuse ? -1 : CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT, int cx, int cy) override
    {
        g_windowLog.push_back(m_name + " size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnMove(int x, int y) override
    {
        g_windowLog.push_back(m_name + " move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnDestroy() override { g_windowLog.push_back(m_name + " destroy"); }
    void OnNcDestroy() override
    {
        g_windowLog.push_back(m_name + " ncdestroy");
        // This is the last message a window gets, and the base handler must still run: in MFC it
        // detaches the object from its handle, and the tests expect m_hWnd to be null afterwards.
        CWnd::OnNcDestroy();
    }
    void OnSetFocus(CWnd*) override { g_windowLog.push_back(m_name + " setfocus"); }
    void OnKillFocus(CWnd*) override { g_windowLog.push_back(m_name + " killfocus"); }
    void OnEnable(BOOL bEnable) override { g_windowLog.push_back(m_name + (bEnable ? " enabled" : " disabled")); }
    void OnClose() override
    {
        g_windowLog.push_back(m_name + " close");
        // The base handler destroys the window, so leaving it out is what keeps the window open.
        if (!m_bKeepOpen)
            CWnd::OnClose();
    }
    bool m_bRefuse = false;
    bool m_bKeepOpen = false;

private:
    std::string m_name;
};

using Log = std::vector<std::string>;

TEST(UiWindow, CreationAndDestructionFollowWindowsOrder)
{
    // Declared before the windows, so that it is destroyed after them.
    platform::ui::CTestDriver driver;
    g_windowLog.clear();
    CNamedWnd top("top"), child("child"), grandchild("grand");
    // CreateEx takes a position and a size, while Create takes a rectangle's edges: 300, 200 here
    // logs as 300x200, but (10, 20, 110, 70) below logs as 100x50.
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_POPUP, 100, 50, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "Child", WS_VISIBLE, CRect(10, 20, 110, 70), &top, 7));
    ASSERT_TRUE(grandchild.Create(nullptr, nullptr, 0, CRect(0, 0, 5, 5), &child, 8));
    EXPECT_EQ(g_windowLog, (Log{"top create Top", "top size 300x200", "top move 100,50", "child create Child",
                          "child size 100x50", "child move 10,20", "grand create ", "grand size 5x5", "grand move 0,0"}));
    g_windowLog.clear();
    top.DestroyWindow();
    // The destroy messages run from the parent down and the ncdestroy messages from the innermost
    // child up, so a parent's ncdestroy comes after its children are gone.
    EXPECT_EQ(g_windowLog, (Log{"top destroy", "child destroy", "grand destroy", "grand ncdestroy", "child ncdestroy",
                          "top ncdestroy"}));
    EXPECT_EQ(top.m_hWnd, nullptr);
    EXPECT_EQ(grandchild.m_hWnd, nullptr);
}

TEST(UiWindow, RefusedOrImpossibleCreationsFail)
{
    platform::ui::CTestDriver driver;
    CNamedWnd refusing("refusing");
    refusing.m_bRefuse = true;
    EXPECT_FALSE(refusing.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(refusing.m_hWnd, nullptr);

    CWnd orphan;
    EXPECT_FALSE(orphan.Create(nullptr, "no parent", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Made only now, so that the count of 1 belongs to the second CreateEx on the same object.
    testsupport::AssertWatch watch; // one window per object
    EXPECT_FALSE(top.CreateEx(0, nullptr, "again", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(UiWindow, GeometryConvertsBetweenClientAndScreen)
{
    platform::ui::CTestDriver driver;
    g_windowLog.clear();
    CNamedWnd top("top");
    ASSERT_TRUE(driver.CreateTopLevel(&top, CRect(100, 50, 400, 250)));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 20, 110, 70), &top, 5));
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 100, 50));
    child.GetWindowRect(&rc);
    // The parent's origin (100, 50) plus the child's (10, 20) gives (110, 70), and the child's
    // 100x50 size gives the far corner (210, 120).
    EXPECT_EQ(rc, CRect(110, 70, 210, 120));
    CPoint pt(1, 2);
    child.ClientToScreen(&pt);
    // Client point (1, 2) plus the child's screen origin (110, 70). Taking off the parent's origin
    // (100, 50) then gives (11, 22) in the parent's client area.
    EXPECT_EQ(pt, CPoint(111, 72));
    top.ScreenToClient(&pt);
    EXPECT_EQ(pt, CPoint(11, 22));
    EXPECT_EQ(top.GetDlgItem(5), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 5);
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_TRUE(top.IsChild(&child));

    g_windowLog.clear();
    // The last two arguments are a width and a height, not edges. The size is reported before the
    // move, as at creation.
    top.MoveWindow(120, 60, 200, 100);
    EXPECT_EQ(g_windowLog, (Log{"top size 200x100", "top move 120,60"}));
    top.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 200, 100));
}

TEST(UiWindow, TextIsSetAndReadWithoutCuttingACharacter)
{
    platform::ui::CTestDriver driver;
    CWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    wnd.SetWindowText("图层1");
    CString str;
    wnd.GetWindowText(str);
    EXPECT_EQ(str, "图层1");
    // One byte goes to the terminating null. The second character would need bytes four to six, so
    // it is left out whole and the returned length is 3.
    char buf[5];
    // Four bytes hold one three-byte character, not a part of the second.
    EXPECT_EQ(wnd.GetWindowText(buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "图");
}

TEST(UiWindow, FocusAndEnablingAreToldToTheWindows)
{
    platform::ui::CTestDriver driver;
    CNamedWnd top("top");
    ASSERT_TRUE(driver.CreateTopLevel(&top, CRect(0, 0, 200, 100)));
    CNamedWnd a("a"), b("b");
    ASSERT_TRUE(a.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, "", WS_VISIBLE, CRect(50, 0, 100, 50), &top, 2));
    g_windowLog.clear();
    a.SetFocus();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(b.SetFocus(), &a);
    EXPECT_EQ(CWnd::GetFocus(), &b);
    // Disabling the window with the focus takes the focus away first, so "b killfocus" precedes "b
    // disabled". Enabling it again does not bring the focus back: no "b setfocus" follows.
    b.EnableWindow(FALSE);
    EXPECT_FALSE(b.IsWindowEnabled());
    EXPECT_TRUE(b.EnableWindow(TRUE)); // it was disabled
    EXPECT_EQ(g_windowLog, (Log{"top killfocus", "a setfocus", "a killfocus", "b setfocus", "b killfocus", "b disabled",
                          "b enabled"}));
}

// A top-level window that gets the activation back gives the focus to the child that had it
// when it lost the activation (after a dialog, a message box or a panel), not to itself.
TEST(UiWindow, ActivationBringsTheFocusBackToTheChildThatHadIt)
{
    platform::ui::CTestDriver driver;
    CNamedWnd top("top"), other("other");
    ASSERT_TRUE(driver.CreateTopLevel(&top, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(driver.CreateTopLevel(&other, CRect(300, 0, 400, 100)));
    CNamedWnd a("a"), b("b");
    ASSERT_TRUE(a.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, "", WS_VISIBLE, CRect(50, 0, 100, 50), &top, 2));
    b.SetFocus();
    other.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &other);
    top.SetActiveWindow();
    EXPECT_EQ(CWnd::GetFocus(), &b);

    // A child hidden meanwhile takes no focus: the window keeps it itself.
    other.SetFocus();
    // Hidden only after the focus has gone to the other window, so b is still the child that last
    // had it when top is activated again.
    b.ShowWindow(SW_HIDE);
    top.SetActiveWindow();
    EXPECT_EQ(CWnd::GetFocus(), &top);
}

TEST(UiWindow, ADisabledWindowGetsNoInputAndClosingIsTheWindowsChoice)
{
    platform::ui::CTestDriver driver;
    struct CClickWnd : CNamedWnd {
        CClickWnd() : CNamedWnd("click") {}
        int nClicks = 0;
        void OnLButtonDown(UINT, CPoint) override { ++nClicks; }
    } wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    wnd.EnableWindow(FALSE);
    driver.Click(&wnd, CPoint(5, 5));
    EXPECT_EQ(wnd.nClicks, 0);
    wnd.EnableWindow(TRUE);
    driver.Click(&wnd, CPoint(5, 5));
    EXPECT_EQ(wnd.nClicks, 1);

    wnd.m_bKeepOpen = true;
    // SendMessage returns only after the message has been handled, so the window can be checked at
    // once.
    wnd.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    wnd.m_bKeepOpen = false;
    wnd.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(wnd.m_hWnd));
}

} // namespace

namespace {

// Counts the idle calls and notes each message offered for translation, then passes both on to
// CWinApp so that the loop behaves as usual.
class CLoopApp : public CWinApp {
public:
    CLoopApp() : CWinApp("LoopTest") {}
    int nIdle = 0;
    std::vector<UINT> seen;
    BOOL OnIdle(LONG lCount) override
    {
        ++nIdle;
        return CWinApp::OnIdle(lCount);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        seen.push_back(pMsg->message);
        return CWinApp::PreTranslateMessage(pMsg);
    }
};

TEST(UiWindow, TheApplicationsLoopEndsWhenItsMainWindowGoes)
{
    CLoopApp app;
    platform::ui::CTestDriver driver;
    EXPECT_EQ(AfxGetApp(), &app);
    CWnd main;
    ASSERT_TRUE(driver.CreateTopLevel(&main, CRect(0, 0, 100, 100), WS_OVERLAPPEDWINDOW));
    // The loop ends through this pointer: when the window it names is destroyed, Run returns and
    // the pointer is null.
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // Posted, not sent: the close has to wait in the queue until Run takes it out. Sending it
    // would destroy the window before the loop began.
    main.PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(main.m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_GT(app.nIdle, 0);
    // Posted messages pass the application's PreTranslateMessage.
    EXPECT_EQ(app.seen, (std::vector<UINT>{WM_CLOSE}));
}

} // namespace

namespace {

TEST(UiWindow, TheApplicationsProfileMembersUseTheApplicationProfile)
{
    testsupport::TempDir dir;
    // Set before any profile access, so that the reads and writes below use a file in the
    // temporary directory.
    platform::SetAppProfilePath(dir.file("Vellumet.ini").c_str());
    platform::ui::CTestDriver driver;
    CWinApp* pApp = AfxGetApp();
    // Nothing has been written yet, so the default 10 comes back. The later reads pass defaults
    // unlike the stored values, 0 against 25 and "x" against "7.2", so a lost write would show.
    EXPECT_EQ(pApp->GetProfileInt("Setting", "Undo Steps", 10), 10u);
    EXPECT_TRUE(pApp->WriteProfileInt("Setting", "Undo Steps", 25));
    EXPECT_TRUE(pApp->WriteProfileString("Setting", "Nudge", "7.2"));
    EXPECT_EQ(platform::AppProfile().GetProfileInt("Setting", "Undo Steps", 0), 25u);
    EXPECT_EQ(pApp->GetProfileString("Setting", "Nudge", "x"), "7.2");
    platform::SetAppProfilePath("");
}

TEST(UiWindow, ScreenSizeAndDoubleClickTimeComeFromPinnableSettings)
{
    platform::ScreenMetrics screen;
    screen.nWidth = 1024;
    screen.nHeight = 768;
    platform::PinScreenMetrics(&screen);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    platform::PinScreenMetrics(nullptr);

    platform::ui::CTestDriver driver;
    SetDoubleClickTime(250);
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    // Zero brings back the default of 500, so the 250 set above does not reach later tests.
    SetDoubleClickTime(0);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST(UiWindow, ActivationMovesBetweenTopLevelWindowsAndTheRightButtonAsksForAMenu)
{
    platform::ui::CTestDriver driver;
    // Each window keeps its own log, so the order is checked within a window and not between the
    // two.
    struct CActWnd : CWnd {
        std::vector<std::string> log;
        void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized) override
        {
            // Activation by a click and by other means have different states; both count as "on".
            log.push_back(nState == WA_INACTIVE ? "off" : "on");
            CWnd::OnActivate(nState, pOther, bMinimized); // takes the focus
        }
        void OnContextMenu(CWnd* pWnd, CPoint pos) override
        {
            log.push_back(std::string("menu ") + (pWnd == this ? "self " : "other ") + std::to_string(pos.x) + "," +
                          std::to_string(pos.y));
        }
    } a, b;
    ASSERT_TRUE(driver.CreateTopLevel(&a, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(driver.CreateTopLevel(&b, CRect(200, 0, 300, 100)));
    EXPECT_EQ(CWnd::GetActiveWindow(), &b);
    driver.Click(&a, CPoint(5, 5)); // a click activates
    EXPECT_EQ(CWnd::GetActiveWindow(), &a);
    EXPECT_EQ(CWnd::GetFocus(), &a);
    driver.RButtonDown(&a, CPoint(7, 8));
    driver.RButtonUp(&a, CPoint(7, 8));
    // Created (on), b created (off), clicked (on), then the menu. The window's origin is at (0,
    // 0), so the screen position equals the client point (7, 8). The right button adds no second
    // "on" because the window is already active.
    EXPECT_EQ(a.log, (Log{"on", "off", "on", "menu self 7,8"}));
    EXPECT_EQ(b.log, (Log{"on", "off"}));
}

} // namespace
