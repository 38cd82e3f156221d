// Activation the program moves itself, under a window manager with a real mouse and keyboard.
// A click on the Node Editor's "elastic" box gives the keyboard back to the main window: the
// File menu's key opens the menu, every time. A click on the main window while a modal dialog
// runs leaves the keyboard with the dialog, also while the program is still busy making it:
// digits typed right after the click land in the dialog's field.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

#include <string>

namespace activation {
namespace {

using dialogsweep::DialogSweep;
using dialogsweep::kFocusPolls;
using dialogsweep::kSelectTool;
using dialogsweep::Spot;
using realinput::ChangedPixels;
using realinput::ScreenBox;
using realinput::WindowGeometry;

// The main window's Modifier tool, and an open curve drawn on the paper right of the page, where
// the sample drawing has no line: its nodes, dragged out to their handles.
constexpr Spot kModifierTool{45, 60};
constexpr Spot kCurveNodes[] = {{960, 200}, {1050, 200}, {1140, 200}};
constexpr int kHandle = 20;

constexpr char kNodeEditor[] = "^(Node Editor|节点编辑)";
// The Node Editor's elastic box, from the panel's top left corner.
constexpr Spot kElasticBox{14, 126};
// Enough rounds that a keyboard the window manager keeps with the panel shows: it did in most.
constexpr int kElasticRounds = 10;

// A modal dialog, opened by its keys with everything selected, and a number field of it: a
// point in it and the box round its text, from the dialog's client area's corner.
struct ModalRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    Spot field;
    ScreenBox fieldBox;
};
const ModalRow kModalDialogs[] = {
    {"Characteristic", "alt+t Up Return", "^字符特性$", {430, 59}, {368, 50, 458, 68}},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", {100, 41}, {40, 30, 130, 52}},
};
// The keys that empty a field, the digits typed into it, and at least how many pixels of the
// field they change (the caret, blinking at either end of them, changes fewer).
constexpr char kEmptyField[] = "End shift+Home BackSpace";
constexpr char kTyped[] = "7777";
constexpr int kTypedPixels = 50;
// A screen that shows the same twice this far apart has been painted.
constexpr int kSettlePolls = 20;

class Activation : public DialogSweep {
protected:
    void ClickMain(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    bool HasKeyboard(const std::string& window)
    {
        WaitForFocus(window);
        return std::stoul("0" + X().Run("xdotool getwindowfocus")) == std::stoul(window);
    }
    // The screen once a box of it shows the same twice in a row.
    QImage SettledScreen(const ScreenBox& box)
    {
        QImage last = Screen();
        for (int i = 0; i < kSettlePolls; ++i) {
            QImage next = Screen();
            if (ChangedPixels(last, next, box) == 0)
                return next;
            last = next;
        }
        return last;
    }
    // The main window's File menu, opened by its key: the strip below its title changes.
    bool FileMenuOpensByKey()
    {
        const QImage before = MenuStrip();
        X().Key("alt+f");
        for (int i = 0; i < kFocusPolls; ++i) {
            if (MenuStrip() != before) {
                X().Key("Escape Escape");
                return true;
            }
            X().Run("sleep 0.1");
        }
        return false;
    }
};

// Each round a click on the curve gives the drawing the keyboard, and a click on the elastic
// box moves it to the panel, whose check box hands it back to the main window at once.
TEST_F(Activation, TheElasticBoxGivesTheKeyboardBackToTheMainWindow)
{
    const WindowGeometry main = m_session.MainGeometry();
    m_session.ClickMain(realinput::kBezierTool.x, realinput::kBezierTool.y);
    for (const Spot node : kCurveNodes)
        X().Drag(main.x + node.x, main.y + node.y, main.x + node.x + kHandle, main.y + node.y - kHandle);
    ClickMain(kSelectTool);
    X().DoubleClick(main.x + kModifierTool.x, main.y + kModifierTool.y);
    const std::string panel = X().WaitForWindow(kNodeEditor);
    ASSERT_FALSE(panel.empty()) << "the Node Editor never opened";
    for (int nRound = 0; nRound < kElasticRounds; ++nRound) {
        SCOPED_TRACE("round " + std::to_string(nRound));
        ClickMain(kCurveNodes[1]);
        ASSERT_TRUE(HasKeyboard(m_session.MainWindow())) << "a click on the curve left the keyboard elsewhere";
        ClickIn(panel, kElasticBox);
        ASSERT_TRUE(HasKeyboard(m_session.MainWindow())) << "the keyboard stayed with the panel";
        ASSERT_TRUE(FileMenuOpensByKey()) << "Alt+F opened no menu";
    }
    EXPECT_TRUE(X().HasWindow(kNodeEditor));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// A click on the main window's menu bar as a modal dialog shows, the first time the dialog runs
// (while the program is still busy making it) and again: digits typed right after the click
// land in the dialog's field, which the click before it chose and emptied.
TEST_F(Activation, AClickOnTheMainWindowLeavesTheKeyboardWithAModalDialog)
{
    for (const ModalRow& row : kModalDialogs) {
        SCOPED_TRACE(row.pszName);
        for (int nOpen = 0; nOpen < 2; ++nOpen) {
            SCOPED_TRACE(nOpen == 0 ? "first open" : "opened again");
            X().Key("ctrl+a");
            const std::string dialog = Open(row.pszKeys, row.pszWindow);
            ASSERT_FALSE(dialog.empty()) << "it never opened";
            ClickIn(dialog, row.field);
            X().Key(kEmptyField);
            m_session.ClickMain(dialogsweep::kFileMenuX, dialogsweep::kFileMenuY);
            X().Type(kTyped);
            EXPECT_TRUE(HasKeyboard(dialog)) << "the dialog lost the keyboard";
            const WindowGeometry g = X().Geometry(dialog);
            const ScreenBox field{g.x + row.fieldBox.left, g.y + row.fieldBox.top, g.x + row.fieldBox.right,
                                  g.y + row.fieldBox.bottom};
            const QImage typed = SettledScreen(field);
            X().Key(kEmptyField);
            EXPECT_GT(ChangedPixels(typed, SettledScreen(field), field), kTypedPixels)
                << "the digits typed after the click were lost";
            X().Key("Escape");
            ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open";
        }
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace activation
