// Timers fire in the running loop, through OnTimer or a timer procedure, until killed.
// Nothing here depends on how fast the machine is: the loop runs until what is awaited has
// happened (with a bound far beyond any real delay), and a timer that must stay silent is
// judged against a witness timer that keeps ticking meanwhile.
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

// Runs the loop until done() holds; false when it still does not after a minute.
bool PumpUntil(platform::ui::CTestDriver& driver, const std::function<bool()>& done)
{
    constexpr auto kBound = std::chrono::seconds(60);
    constexpr int kStepMs = 5;
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        driver.PumpFor(kStepMs);
    }
    return true;
}

TEST(UiTimer, TimersFireWhileTheLoopRunsAndStopWhenKilled)
{
    platform::ui::CTestDriver driver;
    CTimerWnd wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50)));
    // Ticks on its own window, so that it outlives wnd's timers.
    CTimerWnd witness;
    ASSERT_TRUE(driver.CreateTopLevel(&witness, CRect(60, 0, 110, 50)));
    EXPECT_EQ(wnd.SetTimer(1, 10), 1u);
    EXPECT_EQ(wnd.SetTimer(2, 10), 2u);
    g_nProcTicks = 0;
    EXPECT_EQ(wnd.SetTimer(3, 10, &CountTick), 3u);
    EXPECT_TRUE(wnd.ticks.empty()); // nothing until the loop runs
    ASSERT_TRUE(PumpUntil(driver, [&] { return wnd.ticks[1] >= 2 && g_nProcTicks >= 2; }));
    EXPECT_EQ(wnd.ticks[2], 1);
    EXPECT_EQ(wnd.ticks.count(3), 0u); // the procedure takes timer 3's ticks

    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_FALSE(wnd.KillTimer(1));
    const int nBefore = wnd.ticks[1];
    // Timer 3 has the same period: two of its ticks give timer 1 every chance to fire.
    const int nProcBefore = g_nProcTicks;
    ASSERT_TRUE(PumpUntil(driver, [&] { return g_nProcTicks >= nProcBefore + 2; }));
    EXPECT_EQ(wnd.ticks[1], nBefore);
    EXPECT_EQ(wnd.ticks[2], 1);

    // A destroyed window's timers die with it.
    EXPECT_EQ(witness.SetTimer(4, 10), 4u);
    wnd.DestroyWindow();
    const int nProc = g_nProcTicks;
    ASSERT_TRUE(PumpUntil(driver, [&] { return witness.ticks[4] >= 2; }));
    EXPECT_EQ(g_nProcTicks, nProc);
    witness.DestroyWindow();
}

} // namespace
