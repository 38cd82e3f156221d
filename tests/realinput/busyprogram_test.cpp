// A busy program and a user who goes on: what the user does while the program handles nothing
// waits in the X server's queue, and the program that handles it later leaves the pointer
// where the user has put it since. Moved back to an old click's place, the pointer sent the
// user's next click there: a click on the paper with the Text tool landed on the tool's
// button, and the text typed after it went to the Text bar's size box.
#include "tests/realinput/programwalk.h"
#include "tests/realinput/screenpixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: the suite is built as one unit with the guide's walk.
namespace busyprogram {
namespace {

using realinput::ChangedPixels;
using realinput::CXSession;
using realinput::kBlankPaper;
using realinput::kSelectTool;
using realinput::ScreenBox;
using realinput::WindowGeometry;

// The bars' menu opens at the click, down and to the right of it; the box lies clear of the
// button clicked and of its tip.
constexpr ScreenBox kMenuPart{20, 45, 80, 90};
constexpr int kMenuPolls = 60;
constexpr char kMenuPollRest[] = "sleep 0.5";
// Long enough for a running program to answer a ping many times over.
constexpr int kHeldSeconds = 3;

class BusyProgram : public realinput::ProgramWalk {
protected:
    QImage Screen(const std::string& name)
    {
        const std::string file = m_session.File(name);
        EXPECT_TRUE(m_session.X().Screenshot(file));
        return QImage(QString::fromStdString(file));
    }
};

// A right click on the Graphical bar opens the bars' menu there, which then holds the mouse:
// the program handles no later move of the pointer until it closes, so where the pointer is
// while it shows is where the program left it.
TEST_F(BusyProgram, AClickHandledLateLeavesThePointerWhereTheUserMovedItSince)
{
    CXSession& x = m_session.X();
    const WindowGeometry g = m_session.MainGeometry();
    const int xClick = g.x + kSelectTool.x, yClick = g.y + kSelectTool.y;
    const int xPaper = g.x + kBlankPaper.x, yPaper = g.y + kBlankPaper.y;
    const ScreenBox menu{xClick + kMenuPart.left, yClick + kMenuPart.top, xClick + kMenuPart.right,
                         yClick + kMenuPart.bottom};
    x.MoveMouse(xPaper, yPaper);
    const QImage before = Screen("before.png");

    m_session.PauseProgram();
    x.Click(xClick, yClick, CXSession::kRightButton);
    x.MoveMouse(xPaper, yPaper);
    m_session.ResumeProgram();
    // Once idle the program has handled the click; the polls wait for the screen to show it.
    ASSERT_TRUE(x.WaitForIdle()) << "the program never answered";
    bool bMenuShown = false;
    for (int i = 0; i < kMenuPolls && !bMenuShown; ++i) {
        x.Run(kMenuPollRest);
        bMenuShown = ChangedPixels(before, Screen("menu.png"), menu) > 0;
    }
    ASSERT_TRUE(bMenuShown) << "the bars' menu never showed";
    int xPointer = 0, yPointer = 0;
    ASSERT_TRUE(x.PointerAt(xPointer, yPointer));
    EXPECT_EQ(xPointer, xPaper);
    EXPECT_EQ(yPointer, yPaper);
    x.Key("Escape");
}

// The walks look at the screen once the program says it is idle: it answers their ping only
// after it has handled the input sent before it and painted what that did. Held, it answers
// nothing; let go, its answer comes with the bars' menu the click before it opened already on
// the screen.
TEST_F(BusyProgram, TheProgramAnswersAPingOnceItHasHandledTheInputBeforeIt)
{
    CXSession& x = m_session.X();
    const WindowGeometry g = m_session.MainGeometry();
    const int xClick = g.x + kSelectTool.x, yClick = g.y + kSelectTool.y;
    const ScreenBox menu{xClick + kMenuPart.left, yClick + kMenuPart.top, xClick + kMenuPart.right,
                         yClick + kMenuPart.bottom};
    x.MoveMouse(g.x + kBlankPaper.x, g.y + kBlankPaper.y);
    ASSERT_TRUE(x.WaitForIdle());
    const QImage before = Screen("before.png");

    m_session.PauseProgram();
    x.Click(xClick, yClick, CXSession::kRightButton);
    EXPECT_FALSE(x.WaitForIdle(kHeldSeconds)) << "a held program answered";
    m_session.ResumeProgram();
    ASSERT_TRUE(x.WaitForIdle()) << "the program never answered";
    EXPECT_GT(ChangedPixels(before, Screen("menu.png"), menu), 0) << "it answered before it showed the menu";
    x.Key("Escape");
    EXPECT_TRUE(m_session.WaitForIdle());
}

} // namespace
} // namespace busyprogram
