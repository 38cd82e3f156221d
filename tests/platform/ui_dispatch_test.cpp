// Message dispatch of windows: handlers by message id, sent and posted messages.
#include "platform/ui/message.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT WM_PRIVATE_A = WM_USER + 1;
constexpr UINT WM_PRIVATE_B = WM_USER + 2;
const UINT WM_REGISTERED_PING = RegisterWindowMessage("Vellumet.Test.Ping");

class CLogWnd : public CWnd {
public:
    std::vector<std::string> log;

    LRESULT OnPrivateA(WPARAM wParam, LPARAM)
    {
        log.push_back("A" + std::to_string(wParam));
        return 10 + static_cast<LRESULT>(wParam);
    }
    LRESULT OnPrivateB(WPARAM wParam, LPARAM)
    {
        log.push_back("B" + std::to_string(wParam));
        return 0;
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
END_MESSAGE_MAP()

TEST(UiDispatch, SentMessagesAreHandledAtOncePostedOnesInOrderLater)
{
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "log", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    wnd.PostMessage(WM_PRIVATE_A, 1);
    wnd.PostMessage(WM_PRIVATE_B, 2);
    EXPECT_EQ(wnd.SendMessage(WM_PRIVATE_A, 3), 13);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"A3"}));
    platform::ui::PumpPending();
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"A3", "A1", "B2"}));
    EXPECT_EQ(wnd.SendMessage(WM_REGISTERED_PING, 0, 7), 1);
    EXPECT_EQ(wnd.log.back(), "ping7");
    wnd.DestroyWindow();
}

} // namespace
