// Cursors and icons: standard ones, the program's own by resource id, the class cursor a
// window shows by default, and the counted wait cursor.
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

namespace {

// Exercises cursor and icon lookup through the global functions and the application object, then
// the two ways the shown cursor changes: a mouse move over a window, and a CWaitCursor's lifetime.
// The small picture below serves as both cursor and icon, one string per row and one character per
// pixel. Handles are compared directly, so two lookups of one id must give the same handle. Each
// test makes its own driver before it touches any cursor or icon.
const char* const kMagnifier[] = {
    "..####..",
    ".#oooo#.",
    "#oo##oo#",
    "#o####o#",
    "#oo##oo#",
    ".#oooo##",
    "..#####.",
    ".......#",
};

TEST(UiCursor, CursorsAreLoadedOnceByIdAndTheProgramsAreRegistered)
{
    platform::ui::CTestDriver driver;
    const HCURSOR hCross = LoadCursor(nullptr, IDC_CROSS);
    ASSERT_NE(hCross, nullptr);
    EXPECT_EQ(AfxGetApp()->LoadStandardCursor(IDC_CROSS), hCross);
    EXPECT_EQ(platform::ui::GetCursorResourceId(hCross), 32515u);
    // An id that nothing provides gives null rather than some default cursor.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(12345)), nullptr);

    EXPECT_EQ(AfxGetApp()->LoadCursor(10011), nullptr); // not registered yet
    EXPECT_TRUE(platform::ui::RegisterCursorResource(10011, 8, 8, kMagnifier, 3, 3));
    const HCURSOR hZoom = AfxGetApp()->LoadCursor(10011);
    ASSERT_NE(hZoom, nullptr);
    EXPECT_EQ(platform::ui::GetCursorResourceId(hZoom), 10011u);
    // Rows of the wrong length, unknown characters or a hot spot off the image are refused.
    const char* const kShort[] = {"..", "..", ".."};
    // These rows hold two characters where the stated width is 3.
    EXPECT_FALSE(platform::ui::RegisterCursorResource(10012, 3, 3, kShort, 0, 0));
    const char* const kOdd[] = {"..x", "...", "..."};
    EXPECT_FALSE(platform::ui::RegisterCursorResource(10012, 3, 3, kOdd, 0, 0));
    // With a width of 8 the hot spot's x may run from 0 to 7, so 8 is the first value refused.
    EXPECT_FALSE(platform::ui::RegisterCursorResource(10012, 8, 8, kMagnifier, 8, 0));
}

TEST(UiCursor, IconsAreLoadedLikeCursors)
{
    platform::ui::CTestDriver driver;
    const HICON hQuestion = LoadIcon(nullptr, IDI_QUESTION);
    ASSERT_NE(hQuestion, nullptr);
    EXPECT_EQ(AfxGetApp()->LoadStandardIcon(IDI_QUESTION), hQuestion);
    EXPECT_EQ(AfxGetApp()->LoadIcon(109), nullptr);
    ASSERT_TRUE(platform::ui::RegisterIconResource(109, 8, 8, kMagnifier));
    EXPECT_EQ(platform::ui::GetIconResourceId(AfxGetApp()->LoadIcon(109)), 109u);
}

TEST(UiCursor, AWindowShowsItsClassCursorUnlessItSetsOneItself)
{
    platform::ui::CTestDriver driver;
    struct CCrossWnd : CWnd {
        bool bOwnCursor = false;
        BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override
        {
            // The base class picks the cursor given to AfxRegisterWndClass, so both behaviours can
            // be tested on one window.
            if (!bOwnCursor)
                return CWnd::OnSetCursor(pWnd, nHitTest, message);
            ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
            // TRUE reports the cursor as set, which ends the handling of the message.
            return TRUE;
        }
    } wnd;
    ASSERT_TRUE(driver.CreateTopLevel(&wnd, CRect(0, 0, 50, 50), WS_POPUP, "c",
                                      AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_CROSS))));
    driver.MouseMove(&wnd, CPoint(5, 5));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    wnd.bOwnCursor = true;
    // Changing the flag alone shows nothing: the cursor is chosen again only when the mouse next
    // moves over the window.
    driver.MouseMove(&wnd, CPoint(6, 6));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEALL));
}

TEST(UiCursor, TheWaitCursorIsCountedAndShownWhileAWaitLasts)
{
    platform::ui::CTestDriver driver;
    const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(hArrow);
    {
        CWaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        {
            CWaitCursor nested;
        }
        // The nested object has gone, taking the count from 2 to 1, so the outer wait must still
        // show its cursor.
        EXPECT_EQ(platform::ui::GetWaitCursorCount(), 1);
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(platform::ui::GetWaitCursorCount(), 0);
    // The last end restores the cursor that was set before the wait began.
    EXPECT_EQ(GetCursor(), hArrow);
    // More ends than beginnings do not make the count negative.
    AfxGetApp()->EndWaitCursor();
    EXPECT_EQ(platform::ui::GetWaitCursorCount(), 0);
}

} // namespace
