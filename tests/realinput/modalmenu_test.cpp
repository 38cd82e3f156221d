// Modal dialogs and menu mode with a real keyboard and mouse: the main window's menu and the
// drawing window's close button take no click while the Lace dialog runs (choosing File > Close
// or closing the drawing behind it used to free the view the dialog works for), Escape ends the dialog from an emptied number field, and after each way
// into the menu bar's keyboard mode a click in the drawing gives it the keys back: Ctrl+A and
// an arrow key move the drawing, the Text tool types.
#include "tests/realinput/programwalk.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the guide's walk.
namespace modalmenu {
namespace {

using realinput::ChangedPixels;
using realinput::CXSession;
using realinput::kBezierTool;
using realinput::kBlankPaper;
using realinput::kFileDialog;
using realinput::kFileMenu;
using realinput::kSelectTool;
using realinput::kTextTool;
using realinput::Spot;
using realinput::WindowGeometry;

// Points of the main window (1280 x 1024 without a window manager): the File menu's Close
// item, paper.
constexpr Spot kCloseItem{60, 70};
constexpr Spot kTextPlace{500, 300};
// The open curve the lace is made round: three nodes dragged out to their handles.
constexpr Spot kCurveNodes[] = {{560, 200}, {650, 200}, {740, 200}};
constexpr int kHandle = 20;

constexpr char kLaceDialog[] = "^(Lace|自动花边)";
constexpr Spot kLaceHeight{100, 47};
constexpr Spot kLaceOk{125, 88};
// A message box of the program's own bears its name alone ("Save changes?", "Please enter a
// number.").
constexpr char kProgramMessageBox[] = "^Vellumet$";
// The maximised drawing window's close button, the last of the three at the right end of the
// menu bar.
constexpr int kCloseButtonFromRight = 10;
constexpr int kCloseButtonY = 10;

// The part of the screen the drawing shows in (below the bars, above the status bar), and a
// box round the place text is typed at.
using Box = realinput::ScreenBox;
constexpr Box kDrawingArea{0, 120, 1280, 960};
constexpr Box kTextBox{kTextPlace.x - 10, kTextPlace.y - 30, kTextPlace.x + 150, kTextPlace.y + 15};

class ModalMenuWalk : public realinput::ProgramWalk {
protected:
    const CXSession& X() { return m_session.X(); }
    WindowGeometry Main() const { return m_session.MainGeometry(); }
    void Click(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    // The screen once the program has painted what the last input did.
    QImage Screen(const std::string& name)
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File(name);
        EXPECT_TRUE(X().Screenshot(file));
        return QImage(QString::fromStdString(file));
    }
    // An open Bezier curve drawn with the mouse, picked with the selection band, and the Lace
    // dialog opened on it by its key; the dialog's window, once it holds the keyboard.
    std::string OpenLaceOnACurve()
    {
        Click(kBezierTool);
        for (const Spot node : kCurveNodes)
            X().Drag(Main().x + node.x, Main().y + node.y, Main().x + node.x + kHandle, Main().y + node.y - kHandle);
        Click(kSelectTool);
        Click({kCurveNodes[0].x - 20, kCurveNodes[0].y - 40});
        X().MoveMouse(Main().x + kCurveNodes[1].x, Main().y + kCurveNodes[1].y);
        Click({kCurveNodes[2].x + 40, kCurveNodes[2].y + 35});
        X().Key("ctrl+l");
        const std::string lace = X().WaitForWindow(kLaceDialog);
        return !lace.empty() && X().WaitForFocus(lace) ? lace : std::string();
    }
    // File > Save As by its keys, once the main window holds them.
    bool SaveAs(const std::string& name)
    {
        if (!m_session.WaitForMainFocus())
            return false;
        X().Key("alt+f");
        X().Key("a");
        return m_session.AnswerFileDialog(kFileDialog, m_session.File(name));
    }
};

// File > Close chosen with the mouse behind the Lace dialog does nothing: no "Save changes?"
// comes, and OK in the dialog then makes the lace round the curve, which the saved drawing
// holds.
TEST_F(ModalMenuWalk, TheMainMenuTakesNoClickWhileTheLaceDialogRuns)
{
    const std::string lace = OpenLaceOnACurve();
    ASSERT_FALSE(lace.empty());
    Click(kFileMenu);
    ASSERT_TRUE(m_session.WaitForIdle());
    Click(kCloseItem);
    // A message box the click brought has shown once the program has handled it.
    ASSERT_TRUE(m_session.WaitForIdle());
    const bool bAsked = X().HasWindow(kProgramMessageBox);
    EXPECT_FALSE(bAsked) << "File > Close ran behind the dialog";
    if (bAsked)
        X().Key("alt+n");
    const WindowGeometry g = X().Geometry(lace);
    X().Click(g.x + kLaceOk.x, g.y + kLaceOk.y);
    ASSERT_TRUE(X().WaitForWindowGone(kLaceDialog));
    ASSERT_TRUE(SaveAs("laced.vlm"));
    // The curve alone, for the size of a drawing without the lace.
    X().Key("ctrl+z");
    ASSERT_TRUE(SaveAs("curve.vlm"));
    EXPECT_GT(testsupport::ReadFileBytes(m_session.File("laced.vlm")).size(),
              testsupport::ReadFileBytes(m_session.File("curve.vlm")).size());
    EXPECT_EQ(m_session.ProgramOutput().find("Sanitizer"), std::string::npos);
}

// The maximised drawing window's close button at the right end of the menu bar takes no click
// while the Lace dialog runs (closing the drawing there freed the view the dialog's OK then
// worked on); once the dialog has gone the same click asks to save the drawing.
TEST_F(ModalMenuWalk, TheDrawingsCloseButtonTakesNoClickWhileTheLaceDialogRuns)
{
    const std::string lace = OpenLaceOnACurve();
    ASSERT_FALSE(lace.empty());
    const Spot closeButton{Main().width - kCloseButtonFromRight, kCloseButtonY};
    Click(closeButton);
    // Whatever the click does, the program has done it once it is idle again.
    ASSERT_TRUE(m_session.WaitForIdle());
    const bool bAsked = X().HasWindow(kProgramMessageBox);
    EXPECT_FALSE(bAsked) << "the drawing's close button acted behind the dialog";
    if (bAsked)
        X().Key("alt+n");
    const WindowGeometry g = X().Geometry(lace);
    X().Click(g.x + kLaceOk.x, g.y + kLaceOk.y);
    ASSERT_TRUE(X().WaitForWindowGone(kLaceDialog));
    EXPECT_EQ(m_session.ProgramOutput().find("Sanitizer"), std::string::npos);
    // The button itself works: the drawing has changes to ask about.
    Click(closeButton);
    EXPECT_FALSE(X().WaitForWindow(kProgramMessageBox).empty()) << "the close button was not where it was clicked";
    X().Key("Escape");
    EXPECT_TRUE(X().WaitForWindowGone(kProgramMessageBox));
}

// Escape with the Height field emptied ends the dialog at once, without "Please enter a
// number.", and the program goes on (the drawing is saved).
TEST_F(ModalMenuWalk, EscapeEndsTheLaceDialogFromAnEmptiedField)
{
    const std::string lace = OpenLaceOnACurve();
    ASSERT_FALSE(lace.empty());
    const WindowGeometry g = X().Geometry(lace);
    X().Click(g.x + kLaceHeight.x, g.y + kLaceHeight.y);
    X().Key("End shift+Home BackSpace");
    X().Key("Escape");
    // The dialog has gone, and no message box shows, once the program has handled the Escape.
    ASSERT_TRUE(m_session.WaitForIdle());
    EXPECT_FALSE(X().HasWindow(kLaceDialog));
    EXPECT_FALSE(X().HasWindow(kProgramMessageBox));
    if (X().HasWindow(kProgramMessageBox))
        return;
    ASSERT_TRUE(SaveAs("escaped.vlm"));
}

// The three ways into the menu bar's keyboard mode.
enum class MenuModeWay { MouseThenEscape, AltEThenEscape, LoneAlt };

class MenuModeWalk : public ModalMenuWalk, public ::testing::WithParamInterface<MenuModeWay> {
protected:
    // A drawing of paths named on the command line, written beforehand by sampledrawing.
    std::vector<std::string> CommandLine() override
    {
        const std::string drawing = m_session.File("paths.vlm");
        int nExit = -1;
        testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " " + realinput::Quoted(drawing) + " 3", &nExit);
        EXPECT_EQ(nExit, 0);
        return {drawing};
    }
    void EnterMenuMode()
    {
        switch (GetParam()) {
        case MenuModeWay::MouseThenEscape:
            Click(kFileMenu);
            ASSERT_TRUE(m_session.WaitForIdle());
            X().Key("Escape");
            break;
        case MenuModeWay::AltEThenEscape:
            X().Key("alt+e");
            ASSERT_TRUE(m_session.WaitForIdle());
            X().Key("Escape");
            break;
        case MenuModeWay::LoneAlt:
            X().Key("alt");
            break;
        }
    }
};

// After the way into menu mode a click in the drawing gives it the keys: Ctrl+A and Right
// move the drawing on the screen, and text typed with the Text tool shows where it was typed.
TEST_P(MenuModeWalk, AClickInTheDrawingGivesItTheKeysAgain)
{
    EnterMenuMode();
    Click(kBlankPaper);
    X().Key("ctrl+a");
    const QImage selected = Screen("selected.png");
    X().Key("Right");
    const QImage nudged = Screen("nudged.png");
    EXPECT_GT(ChangedPixels(selected, nudged, kDrawingArea), 0) << "the arrow key moved nothing";

    Click(kTextTool);
    EnterMenuMode();
    Click(kTextPlace);
    const QImage before = Screen("before.png");
    X().Type("Vellum");
    const QImage typed = Screen("typed.png");
    EXPECT_GT(ChangedPixels(before, typed, kTextBox), 0) << "the Text tool typed nothing";
}

INSTANTIATE_TEST_SUITE_P(RealInput, MenuModeWalk,
                         ::testing::Values(MenuModeWay::MouseThenEscape, MenuModeWay::AltEThenEscape,
                                           MenuModeWay::LoneAlt),
                         [](const ::testing::TestParamInfo<MenuModeWay>& info) {
                             switch (info.param) {
                             case MenuModeWay::MouseThenEscape:
                                 return std::string("MouseThenEscape");
                             case MenuModeWay::AltEThenEscape:
                                 return std::string("AltEThenEscape");
                             default:
                                 return std::string("LoneAlt");
                             }
                         });

} // namespace
} // namespace modalmenu
