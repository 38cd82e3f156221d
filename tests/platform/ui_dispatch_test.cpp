// Message dispatch of windows: the standard handlers with the arguments real input gives
// them, handlers by message id, and sent against posted messages.
#include "platform/core/exception.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_PRIVATE_A = WM_USER + 1;
constexpr UINT WM_PRIVATE_B = WM_USER + 2;
constexpr UINT WM_PRIVATE_THROW = WM_USER + 3;
// The id is handed out at run time, so it cannot be constexpr, and the message map needs
// ON_REGISTERED_MESSAGE for it.
const UINT WM_REGISTERED_PING = RegisterWindowMessage("Vellumet.Test.Ping");

// Writes each message it handles to a log as one short text, so a test can compare the whole
// sequence, order included, with a single expected list. The overrides do not call the base class.
class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;

    void Note(const char* pszWhat, UINT nFlags, CPoint point)
    {
        log.push_back(std::string(pszWhat) + " " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }
    void OnLButtonDown(UINT nFlags, CPoint point) override { Note("ldown", nFlags, point); }
    void OnLButtonUp(UINT nFlags, CPoint point) override { Note("lup", nFlags, point); }
    void OnLButtonDblClk(UINT nFlags, CPoint point) override { Note("ldbl", nFlags, point); }
    void OnRButtonDown(UINT nFlags, CPoint point) override { Note("rdown", nFlags, point); }
    void OnMouseMove(UINT nFlags, CPoint point) override { Note("move", nFlags, point); }
    // The repeat and extended bits add a word only when set: Right held with a count of 3 gives
    // "keydown 39 x3 repeat ext", a plain A gives "keydown 65 x1".
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        log.push_back("keydown " + std::to_string(nChar) + " x" + std::to_string(nRepCnt) +
                      ((nFlags & KF_REPEAT) ? " repeat" : "") + ((nFlags & KF_EXTENDED) ? " ext" : ""));
    }
    void OnKeyUp(UINT nChar, UINT, UINT nFlags) override
    {
        log.push_back("keyup " + std::to_string(nChar) + ((nFlags & KF_UP) ? " up" : ""));
    }
    void OnChar(UINT nChar, UINT nRepCnt, UINT) override
    {
        log.push_back("char " + std::to_string(nChar) + " x" + std::to_string(nRepCnt));
    }
    // The result depends on the argument, so a sender can tell that the handler's own value came
    // back: 4 gives 14.
    LRESULT OnPrivateA(WPARAM wParam, LPARAM)
    {
        log.push_back("A" + std::to_string(wParam));
        return 10 + static_cast<LRESULT>(wParam);
    }
    LRESULT OnPrivateB(WPARAM wParam, LPARAM)
    {
        log.push_back("B" + std::to_string(wParam));
        // Posted from a handler: after everything posted before it.
        if (wParam == 2)
            PostMessage(WM_PRIVATE_A, 9);
        return 0;
    }
    // A handler that lets an exception out, as a command does whose file write fails.
    LRESULT OnThrow(WPARAM wParam, LPARAM)
    {
        // Logged before throwing, so the entry proves that the handler was reached. The argument
        // picks the kind: 1 a file exception with cause and path, 2 a standard C++ exception,
        // anything else an archive exception.
        log.push_back("throw" + std::to_string(wParam));
        if (wParam == 1)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, "/tmp/card.eps");
        if (wParam == 2)
            throw std::bad_alloc();
        AfxThrowArchiveException(CArchiveException::generic);
    }
    LRESULT OnPing(WPARAM, LPARAM lParam)
    {
        log.push_back("ping" + std::to_string(lParam));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
    ON_MESSAGE(WM_PRIVATE_A, OnPrivateA)
    ON_MESSAGE(WM_PRIVATE_B, OnPrivateB)
    ON_REGISTERED_MESSAGE(WM_REGISTERED_PING, OnPing)
    ON_MESSAGE(WM_PRIVATE_THROW, OnThrow)
END_MESSAGE_MAP()

using Log = std::vector<std::string>;

TEST(UiDispatch, SentMessagesAreHandledAtOncePostedOnesInOrderLater)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 100, 100)));
    wnd.PostMessage(WM_PRIVATE_A, 1);
    wnd.PostMessage(WM_PRIVATE_B, 2);
    wnd.PostMessage(WM_PRIVATE_A, 3);
    // Sent while three posted messages are still waiting; it runs at once and returns 10 + 4, and
    // the log holds nothing else yet.
    EXPECT_EQ(wnd.SendMessage(WM_PRIVATE_A, 4), 14);
    EXPECT_EQ(wnd.log, (Log{"A4"}));
    driver.Pump();
    // A9 is posted while B2 is being handled, when A3 is already in the queue, so it comes after
    // A3.
    EXPECT_EQ(wnd.log, (Log{"A4", "A1", "B2", "A3", "A9"}));

    EXPECT_EQ(RegisterWindowMessage("vellumet.test.PING"), WM_REGISTERED_PING); // names ignore case
    // Registered messages have ids from 0xC000 up, clear of the WM_USER range used by the private
    // ones.
    EXPECT_GE(WM_REGISTERED_PING, 0xC000u);
    EXPECT_EQ(wnd.SendMessage(WM_REGISTERED_PING, 0, 7), 1);
    EXPECT_EQ(wnd.log.back(), "ping7");
}

TEST(UiDispatch, MessagesForAGoneWindowAreRefusedOrDropped)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 100, 100)));
    // The handle is copied while the window exists, because the calls after DestroyWindow need the
    // old value.
    const HWND hWnd = wnd.m_hWnd;
    // Still in the queue when the window is destroyed, so Pump must drop it and the log stays
    // empty.
    wnd.PostMessage(WM_PRIVATE_A, 1);
    wnd.DestroyWindow();
    driver.Pump();
    EXPECT_TRUE(wnd.log.empty());
    EXPECT_FALSE(::PostMessage(hWnd, WM_PRIVATE_A, 2, 0));
    EXPECT_EQ(::SendMessage(hWnd, WM_PRIVATE_A, 3, 0), 0);
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

TEST(UiDispatch, MouseHandlersGetTheClientPointAndFlags)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    // CS_DBLCLKS is what lets the window receive double clicks as such. The position away from the
    // screen's corner shows that handlers get client points: 10,20 arrives as 10,20 and not as
    // 60,60.
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(50, 40, 250, 190), WS_POPUP, "mouse",
                                      AfxRegisterWndClass(CS_DBLCLKS)));
    driver.MouseMove(&wnd, CPoint(5, 6));
    driver.LButtonDown(&wnd, CPoint(10, 20), MK_SHIFT);
    driver.MouseMove(&wnd, CPoint(12, 22), MK_LBUTTON | MK_CONTROL);
    driver.LButtonUp(&wnd, CPoint(12, 22));
    driver.LButtonDblClk(&wnd, CPoint(12, 22));
    driver.RButtonDown(&wnd, CPoint(1, 2), MK_LBUTTON);
    // A press carries its own button in the flags along with the modifiers given, so Shift with
    // the left button is 1 + 4 = 5. A release no longer carries the button, hence 0 for "lup".
    EXPECT_EQ(wnd.log, (Log{"move 0 5,6", "ldown " + std::to_string(MK_LBUTTON | MK_SHIFT) + " 10,20",
                            "move " + std::to_string(MK_LBUTTON | MK_CONTROL) + " 12,22", "lup 0 12,22",
                            "ldbl 1 12,22", "rdown " + std::to_string(MK_LBUTTON | MK_RBUTTON) + " 1,2"}));
}

// Without CS_DBLCLKS the window gets an ordinary press in place of the double click, so the log
// holds "ldown" and no "ldbl".
TEST(UiDispatch, ADoubleClickIsASecondPressForClassesWithoutDoubleClicks)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50), WS_POPUP, "view", AfxRegisterWndClass(CS_VREDRAW)));
    driver.LButtonDblClk(&wnd, CPoint(3, 4));
    EXPECT_EQ(wnd.log, (Log{"ldown 1 3,4"}));
}

TEST(UiDispatch, KeysCarryVirtualKeyRepeatCountAndFlags)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    driver.KeyDown(&wnd, VK_RIGHT, 3);
    driver.KeyUp(&wnd, VK_RIGHT);
    // PressKey gives the whole run of key down, character and key up, while KeyDown leaves out the
    // key up.
    driver.PressKey(&wnd, 'A', MK_SHIFT);
    driver.KeyDown(&wnd, VK_ESCAPE);
    driver.KeyDown(&wnd, 'C', 1, MK_CONTROL);
    driver.KeyDown(&wnd, VK_DELETE);
    // Right (39) and Delete (46) make no character, and both carry the extended flag. Escape does
    // make one, 27, and Control with C gives the control character 3, C being the third letter.
    EXPECT_EQ(wnd.log, (Log{"keydown 39 x3 repeat ext", "keyup 39 up", "keydown 65 x1", "char 65 x1", "keyup 65 up",
                            "keydown 27 x1", "char 27 x1", "keydown 67 x1", "char 3 x1", "keydown 46 x1 ext"}));
}

TEST(UiDispatch, ChineseCharactersArriveAsCodePageBytesLeadByteFirst)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    // The letter has a key of its own, so 97 comes between key down and key up of 65. The Chinese
    // character arrives as two character messages, 214 (D6) and then 208 (D0), without key
    // messages.
    driver.TypeText(&wnd, "a中");
    // "中" is D6 D0 in the Chinese code page.
    EXPECT_EQ(wnd.log, (Log{"keydown 65 x1", "char 97 x1", "keyup 65 up", "char 214 x1", "char 208 x1"}));
}

TEST(UiDispatch, KeyStateFollowsTheInputBeingHandled)
{
    platform::ui::CTestDriver driver;
    struct CStateWnd : CWnd {
        SHORT nShiftAtClick = 0;
        // The state is read inside the handler, where it must match the input being handled. A
        // negative value means that the key is down.
        void OnLButtonDown(UINT, CPoint) override { nShiftAtClick = GetKeyState(VK_SHIFT); }
    } wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    driver.LButtonDown(&wnd, CPoint(1, 1), MK_SHIFT);
    EXPECT_LT(wnd.nShiftAtClick, 0);
    driver.LButtonUp(&wnd, CPoint(1, 1));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);

    // A pinned key counts as held even though the mouse move after it carries no Control flag. It
    // has to be unpinned at the end, or later tests would find Control down.
    platform::ui::PinKeyState(VK_CONTROL, true);
    driver.MouseMove(&wnd, CPoint(2, 2));
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    platform::ui::UnpinKeyStates();
}

} // namespace

// An exception a handler lets out ends only that message: the user is told why, sent and
// posted messages after it are handled, and the window lives on.
TEST(UiDispatch, AnExceptionAHandlerLetsOutIsReportedAndTheWindowLivesOn)
{
    platform::ui::CTestDriver driver;
    CLogWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 100, 100)));
    // The sender gets 0 when the handler throws; the exception does not travel through SendMessage
    // into the test.
    EXPECT_EQ(wnd.SendMessage(WM_PRIVATE_THROW, 1), 0);
    wnd.PostMessage(WM_PRIVATE_THROW, 2);
    wnd.PostMessage(WM_PRIVATE_THROW, 3);
    wnd.PostMessage(WM_PRIVATE_A, 4);
    driver.Pump();
    EXPECT_EQ(wnd.log, (Log{"throw1", "throw2", "throw3", "A4"}));
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    const auto& prompts = driver.Transcript();
    // One prompt for each exception, in the order handled: the sent one first, then the two posted
    // ones.
    ASSERT_EQ(prompts.size(), 3u);
    // The file error has to name both the system's reason for the failure and the path, so the
    // prompt is searched for each.
    EXPECT_NE(prompts[0].strText.Find(std::strerror(ENOSPC)), -1) << prompts[0].strText;
    EXPECT_NE(prompts[0].strText.Find("/tmp/card.eps"), -1) << prompts[0].strText;
    EXPECT_NE(prompts[1].strText.Find("memory"), -1) << prompts[1].strText;
    EXPECT_NE(prompts[2].strText.Find("could not finish"), -1) << prompts[2].strText;
    for (const auto& prompt : prompts)
        EXPECT_EQ(prompt.nType & MB_ICONSTOP, UINT(MB_ICONSTOP));
}
