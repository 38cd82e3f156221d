// The mouse capture: its owner gets every mouse message, in its own client coordinates, and
// hears when it loses the capture.
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks who hears about the mouse while one of two side-by-side windows holds the capture.
// CTrackWnd turns its mouse and capture callbacks into lines of text, and the fixture creates
// windows a and b afresh for each test. The tests send input through the driver and then read the
// logs. Where a whole log is compared, an extra or misordered message fails the test just as a
// wrong one does.
class CTrackWnd : public CWnd {
public:
    std::vector<std::string> log;
    void OnLButtonDown(UINT, CPoint point) override
    {
        log.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnLButtonUp(UINT, CPoint point) override
    {
        log.push_back("up " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnMouseMove(UINT, CPoint point) override
    {
        log.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnCaptureChanged(CWnd* pWnd) override
    {
        log.push_back(std::string("lost to ") + (pWnd == nullptr ? "nobody" : "other"));
    }
};

class UiCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.CreateTopLevel(&a, CRect(0, 0, 100, 100)));
        // Starting b at x = 200 gives the two windows client origins 200 pixels apart, which the
        // coordinate test relies on.
        ASSERT_TRUE(driver.CreateTopLevel(&b, CRect(200, 0, 300, 100)));
    }
    platform::ui::CTestDriver driver;
    CTrackWnd a;
    CTrackWnd b;
};

TEST_F(UiCapture, TheOwnerGetsInputMeantForOtherWindowsInItsOwnCoordinates)
{
    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    driver.MouseMove(&b, CPoint(10, 10));
    driver.LButtonDown(&b, CPoint(20, 30));
    EXPECT_TRUE(b.log.empty());
    // A point at x = 10 in b is 200 + 10 = 210 in a. That lies outside a's 100-pixel width, so
    // captured coordinates must not be clipped.
    EXPECT_EQ(a.log, (std::vector<std::string>{"move 210,10", "down 220,30"}));
}

TEST_F(UiCapture, LosingTheCaptureIsToldToTheLoser)
{
    a.SetCapture();
    b.SetCapture();
    EXPECT_EQ(a.log, (std::vector<std::string>{"lost to other"}));
    ::ReleaseCapture();
    EXPECT_EQ(b.log, (std::vector<std::string>{"lost to nobody"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Without a capture each window gets its own input again.
    driver.LButtonDown(&b, CPoint(1, 2));
    // Only the last entry is compared, because the log still holds the earlier "lost to nobody".
    EXPECT_EQ(b.log.back(), "down 1,2");
}

TEST_F(UiCapture, ADestroyedOwnerGivesUpTheCapture)
{
    b.SetCapture();
    b.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The CWnd object outlives its window, so its log can still be read here.
    EXPECT_EQ(b.log, (std::vector<std::string>{"lost to nobody"}));
    driver.LButtonDown(&a, CPoint(5, 5));
    EXPECT_EQ(a.log, (std::vector<std::string>{"down 5,5"}));
}

} // namespace
