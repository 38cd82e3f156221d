// The key state follows the keyboard whichever window had it when a key went up: Ctrl held
// down in the drawing, taken to another program and released in it, is up
// when the drawing has the keyboard again, and the next rectangle is drawn from its corner,
// not from its centre as Ctrl would have it.
#include "tests/realinput/programwalk.h"

#include "tests/realinput/screenpixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: the suite is built as one unit.
namespace keystate {
namespace {

using realinput::ChangedPixels;
using realinput::CXSession;
using realinput::kRectangleTool;
using realinput::Spot;
using realinput::WindowGeometry;

// Another program's window: xev's.
constexpr char kOtherClient[] = "^Event Tester$";
// The rectangle's corners, on blank paper and canvas (points of the main window).
constexpr Spot kBoxCorner{450, 350};
constexpr Spot kBoxOpposite{650, 500};
// Where a rectangle drawn from its centre at the first corner would put its left and top
// sides: the box mirrored through that corner, short of the corner's own handles.
constexpr int kHandleReach = 20;
constexpr realinput::ScreenBox kMirroredBox{2 * kBoxCorner.x - kBoxOpposite.x - kHandleReach,
                                            2 * kBoxCorner.y - kBoxOpposite.y - kHandleReach,
                                            kBoxCorner.x - kHandleReach, kBoxCorner.y - kHandleReach};
// Round the rectangle drawn from its corner, handles and all.
constexpr realinput::ScreenBox kDrawnBox{kBoxCorner.x - kHandleReach, kBoxCorner.y - kHandleReach,
                                         kBoxOpposite.x + kHandleReach, kBoxOpposite.y + kHandleReach};

class KeyStateWalk : public realinput::ProgramWalk {
protected:
    bool WithWindowManager() const override { return true; }
    const CXSession& X() { return m_session.X(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    realinput::ScreenBox OnScreen(const realinput::ScreenBox& box) const
    {
        const WindowGeometry g = m_session.MainGeometry();
        return {g.x + box.left, g.y + box.top, g.x + box.right, g.y + box.bottom};
    }
    QImage Screen(const std::string& name)
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File(name);
        EXPECT_TRUE(X().Screenshot(file));
        return QImage(QString::fromStdString(file));
    }
};

TEST_F(KeyStateWalk, CtrlReleasedInAnotherProgramIsUpWhenTheDrawingHasTheKeyboardAgain)
{
    int nExit = -1;
    X().Run("command -v xev", &nExit);
    if (nExit != 0)
        GTEST_SKIP() << "xev is not installed";
    X().Run("xev -event keyboard > /dev/null 2>&1 &");
    const std::string other = X().WaitForWindow(kOtherClient);
    ASSERT_FALSE(other.empty()) << "xev showed no window";
    X().Run("xdotool windowactivate --sync " + m_session.MainWindow());
    ASSERT_TRUE(m_session.WaitForMainFocus());
    Click(kRectangleTool);
    ASSERT_TRUE(m_session.WaitForIdle());
    // Ctrl goes down in the drawing, the window manager gives the other program the keyboard
    // (the drawing's window covers the other's: a click there would be the drawing's), and
    // Ctrl comes up there.
    X().Run("xdotool keydown ctrl");
    ASSERT_TRUE(m_session.WaitForIdle());
    X().Run("xdotool windowactivate --sync " + other);
    ASSERT_TRUE(X().WaitForFocus(other));
    X().Run("xdotool keyup ctrl");
    // Back to the drawing, as from a task bar.
    X().Run("xdotool windowactivate --sync " + m_session.MainWindow());
    ASSERT_TRUE(m_session.WaitForMainFocus());
    const QImage before = Screen("before.png");
    Click(kBoxCorner);
    Click(kBoxOpposite);
    const QImage after = Screen("after.png");
    EXPECT_GT(ChangedPixels(before, after, OnScreen(kDrawnBox)), 0) << "no rectangle was drawn";
    EXPECT_EQ(ChangedPixels(before, after, OnScreen(kMirroredBox)), 0)
        << "the rectangle was drawn from its centre, as if Ctrl were held";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace keystate
