// Timers fire in the running loop, through OnTimer or a timer procedure, until killed.
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class CTimerWnd : public CWnd {
public:
    std::map<UINT_PTR, int> ticks;
    void OnTimer(UINT_PTR nIDEvent) override
    {
        ++ticks[nIDEvent];
        if (nIDEvent == 2)
            KillTimer(2); // a one-shot timer
    }
};

int g_nProcTicks = 0;
void CountTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_nProcTicks;
}

TEST(UiTimer, TimersFireWhileTheLoopRunsAndStopWhenKilled)
{
    platform::ui::CTestDriver driver;
    CTimerWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    EXPECT_EQ(wnd.SetTimer(1, 10), 1u);
    EXPECT_EQ(wnd.SetTimer(2, 10), 2u);
    g_nProcTicks = 0;
    EXPECT_EQ(wnd.SetTimer(3, 10, &CountTick), 3u);
    EXPECT_TRUE(wnd.ticks.empty()); // nothing until the loop runs
    driver.PumpFor(120);
    EXPECT_GE(wnd.ticks[1], 2);
    EXPECT_EQ(wnd.ticks[2], 1);
    EXPECT_EQ(wnd.ticks.count(3), 0u); // the procedure takes timer 3's ticks
    EXPECT_GE(g_nProcTicks, 2);

    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_FALSE(wnd.KillTimer(1));
    const int nBefore = wnd.ticks[1];
    driver.PumpFor(40);
    EXPECT_EQ(wnd.ticks[1], nBefore);

    // A destroyed window's timers die with it.
    wnd.DestroyWindow();
    const int nProc = g_nProcTicks;
    driver.PumpFor(40);
    EXPECT_EQ(g_nProcTicks, nProc);
}

} // namespace
