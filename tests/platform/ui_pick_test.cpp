// The pick loop of the drawing tools: it waits for a click, Escape, the right button or the
// loss of the capture, consumes the input, and lets painting and timers go on meanwhile.
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Each test runs RunPickLoop on a CPickView whose counters show which messages got past the loop
// to the window. Pick does not return until the loop ends, so the ending input has to be arranged
// first, with driver.Later or from a timer of the view. The return value, the point, the recorded
// moves and the counters are then checked.
class CPickView : public CWnd {
public:
    int nPaints = 0;
    int nTicks = 0;
    int nKeysSeen = 0;
    int nClicksSeen = 0;
    void OnPaint() override
    {
        CPaintDC dc(this);
        ++nPaints;
    }
    std::function<void()> onSecondTimer;
    void OnTimer(UINT_PTR nIDEvent) override
    {
        // Timer 2 is killed before its callback runs, so the callback is called once even if it
        // takes long. Other timers, and timer 2 with no callback set, count as ticks.
        if (nIDEvent == 2 && onSecondTimer) {
            KillTimer(2);
            onSecondTimer();
        } else {
            ++nTicks;
        }
    }
    void OnKeyDown(UINT, UINT, UINT) override { ++nKeysSeen; }
    void OnLButtonDown(UINT, CPoint) override { ++nClicksSeen; }
};

class UiPick : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.CreateTopLevel(&view, CRect(10, 10, 210, 160))); }
    BOOL Pick(CPoint* pPoint, std::vector<CPoint>* pMoves = nullptr)
    {
        // pMoves is captured by value; with the default null the moves are dropped.
        return platform::ui::RunPickLoop(&view, LoadCursor(nullptr, IDC_CROSS), pPoint, [pMoves](CPoint pt) {
            if (pMoves != nullptr)
                pMoves->push_back(pt);
        });
    }
    platform::ui::CTestDriver driver;
    CPickView view;
};

TEST_F(UiPick, AClickEndsThePickWithItsPointAndOtherInputIsConsumed)
{
    driver.Later([&] {
        driver.KeyDown(&view, 'A');
        driver.MouseMove(&view, CPoint(30, 40));
        driver.LButtonDown(&view, CPoint(31, 41));
    });
    CPoint point;
    std::vector<CPoint> moves;
    const HCURSOR hBefore = GetCursor();
    EXPECT_TRUE(Pick(&point, &moves));
    EXPECT_EQ(point, CPoint(31, 41));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], CPoint(30, 40));
    // The sum is 0 only if neither the 'A' key nor the click reached the view's handlers.
    EXPECT_EQ(view.nKeysSeen + view.nClicksSeen, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), hBefore);
}

TEST_F(UiPick, EscapeTheRightButtonOrLosingTheCaptureGiveUp)
{
    // No input here is at (-1, -1), so finding it unchanged at the end shows that a pick given up
    // writes no point, not even the right button's (5, 5).
    CPoint point(-1, -1);
    driver.Later([&] { driver.KeyDown(&view, VK_ESCAPE); });
    EXPECT_FALSE(Pick(&point));
    driver.Later([&] { driver.RButtonDown(&view, CPoint(5, 5)); });
    EXPECT_FALSE(Pick(&point));

    CWnd other;
    ASSERT_TRUE(driver.CreateTopLevel(&other, CRect(300, 10, 400, 100)));
    driver.Later([&] { other.SetCapture(); });
    EXPECT_FALSE(Pick(&point));
    EXPECT_EQ(CWnd::GetCapture(), &other); // the pick does not take it back
    EXPECT_EQ(point, CPoint(-1, -1));
}

TEST_F(UiPick, PaintingAndTimersRunWhileThePickWaits)
{
    view.Invalidate();
    const int nPaintsBefore = view.nPaints;
    // About seven ticks of 10 ms fit before timer 2 ends the pick at 80 ms; asking for two leaves
    // slack for late timers.
    view.SetTimer(1, 10);
    // The click comes once the loop has run for a while.
    view.onSecondTimer = [&] { driver.LButtonDown(&view, CPoint(1, 1)); };
    view.SetTimer(2, 80);
    CPoint point;
    EXPECT_TRUE(Pick(&point));
    EXPECT_GT(view.nPaints, nPaintsBefore);
    EXPECT_GE(view.nTicks, 2);
}

TEST_F(UiPick, InputAfterTheAnsweringClickReachesTheWindowAfterwards)
{
    // The key follows the click in the same callback, so it is still pending when the pick
    // returns: the count stays 0 until Pump delivers it.
    driver.Later([&] {
        driver.LButtonDown(&view, CPoint(7, 8));
        driver.KeyDown(&view, VK_SPACE);
    });
    CPoint point;
    EXPECT_TRUE(Pick(&point));
    EXPECT_EQ(view.nKeysSeen, 0);
    driver.Pump();
    EXPECT_EQ(view.nKeysSeen, 1);
}

} // namespace
