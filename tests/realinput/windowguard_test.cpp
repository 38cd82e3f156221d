// What a hand tries while a window of the program runs, for every dialog and panel the other
// sweeps leave out of it, with a real keyboard and mouse under a window manager. While a modal
// dialog runs: the maximised drawing's own close button asks nothing and closes nothing, the
// main window's File menu opens nothing, a shortcut of the drawing (Ctrl+S, Stroke) opens
// nothing, and Ctrl+Z and Delete typed in the dialog leave the drawing alone; each of the
// dialog's own buttons that stays in it is pressed once (a window it opens is answered by
// Escape); then Escape ends it, and its close box once it is open again. A floating panel
// takes the keys typed in it as its own: Ctrl+S opens no Stroke over it, Ctrl+Z and Delete
// leave the drawing; Escape ends it (the Fractal Generator's Escape is its Preview) and so does
// its close box. After each window the drawing saved has the bytes it had before, and the
// program printed nothing. Last, Rotate and Skew of a rectangle are undone by two steps.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit with the other walks.
namespace windowguard {
namespace {

using dialogsweep::DialogSweep;
using dialogsweep::Kind;
using dialogsweep::Spot;
using realinput::WindowGeometry;

// The program's own message box ("Save changes to …?") bears its name alone, as does the main
// window while it shows no drawing.
constexpr char kProgramMessageBox[] = "^Vellumet$";
constexpr char kProgramName[] = "Vellumet";
// A message that comes back more often than this after being answered is a trap.
constexpr int kMostMessages = 3;
// The drawing window's own close button, at the right end of the menu bar while it is
// maximised: this far from the main window's right edge.
constexpr int kDrawingCloseFromRight = 10;
// The drawing's shortcut tried behind a window, and the dialog it would open; behind Stroke
// itself, Bar Codes'.
constexpr char kStrokeKeys[] = "ctrl+s";
constexpr char kStrokeDialog[] = "^(Outline Dialog|勾画轮廓)$";
constexpr char kBarcodeKeys[] = "ctrl+t";
constexpr char kBarcodeDialog[] = "^(Barcodes|条形码)";
// What a hand types into a window that would change the drawing were it to reach it.
constexpr char kDrawingKeys[] = "ctrl+z Delete";
// The tools whose double click opens a window of their own.
constexpr Spot kModifierTool{45, 60};
using realinput::kPolygonTool;
// A panel's own caption, left of its close button: a click there gives it the keyboard.
constexpr Spot kPanelCaption{40, 8};

// How a window is opened: by its keys, or by a double click on a tool.
struct Opener {
    const char* pszKeys = nullptr;
    Spot tool{0, 0};
};

// A button of a window, pressed once; the window it opens (none when nullptr) is answered by
// Escape.
struct Button {
    Spot spot;
    const char* pszOpens = nullptr;
};

struct GuardRow {
    const char* pszName;
    Opener opener;
    const char* pszWindow;
    Kind kind;
    std::vector<Button> buttons = {};
    // The shortcut tried behind it and the window it would open.
    const char* pszShortcut = kStrokeKeys;
    const char* pszShortcutWindow = kStrokeDialog;
};

constexpr char kAdvancedDialog[] = "^(Advanced barcode options|条码高级选项)$";

// The modal windows of the File and Help menus and the tools, and the windows of the Transform
// and Effects menus without number fields (the field sweep tries the drawing behind the others).
const GuardRow kFileRows[] = {
    {"Open", {"ctrl+o"}, "^(Open|打开)$", Kind::Modal},
    {"Save As", {"alt+f a"}, "^(Save As|另存为)$", Kind::Modal},
    {"Import", {"F10"}, "^(Open|打开)$", Kind::Modal},
    {"Export", {"F9"}, realinput::kExportDialog, Kind::Modal},
    {"Save as a Block", {"alt+f b"}, "^(存为块)$", Kind::Modal},
    {"Load a Block", {"alt+f l"}, "^(读入块文件)$", Kind::Modal},
    {"Print", {"ctrl+p"}, realinput::kPrintDialog, Kind::Modal},
    // Landscape.
    {"Print Setup", {"alt+f r"}, "^(Print Setup|打印设置)$", Kind::Modal, {{{18, 107}}}},
};
const GuardRow kEditRows[] = {
    // The RGB page of the colour model.
    {"Fill", {"alt+t f"}, "^(Colour|颜色)$", Kind::Modal, {{{18, 100}}}},
    // The round corner.
    {"Stroke", {"ctrl+s"}, kStrokeDialog, Kind::Modal, {{{28, 126}}}, kBarcodeKeys, kBarcodeDialog},
    // The text page.
    {"Characteristic", {"alt+t Up Return"}, "^字符特性$", Kind::Modal, {{{120, 23}}}},
    // Advance opens the advanced options.
    {"Bar Codes", {"ctrl+t"}, kBarcodeDialog, Kind::Modal, {{{682, 81}, kAdvancedDialog}}},
    {"Image Info", {"alt+c i"}, "^(Images' Infomation|版面图象信息)$", Kind::Modal},
    {"About", {"alt+h Up Return"}, "^(ABOUT VELLUMET|关于 VELLUMET)$", Kind::Modal},
    // The rectangle's, spiral's and free hand's pages.
    {"Tool Properties", {nullptr, kPolygonTool}, "^(Tool Properties|工具属性)$", Kind::Modal,
     {{{52, 23}}, {{211, 23}}, {{301, 23}}}},
};
// Dialogs whose own buttons no other walk presses; the field sweep tries the drawing behind them
// too. A chooser, a colour or an outline a button opens is answered by Escape.
constexpr char kSaveChooser[] = "^(Save As|另存为)$";
constexpr char kOpenChooser[] = "^(Open|打开)$";
using dialogsweep::kColourDialog;
const GuardRow kSetupButtonRows[] = {
    // Add, Modify, Store, Read, Delete, Add again and Clear.
    {"Guideline Setup", {"alt+l Up Return"}, "^(Guideline setup|辅助线设置)$", Kind::Modal,
     {{{60, 528}}, {{150, 528}}, {{60, 559}, kSaveChooser}, {{146, 559}, kOpenChooser}, {{235, 528}}, {{60, 528}},
      {{320, 528}}}},
    // Visible and Snap.
    {"Grid Setup", {"alt+l Up Up Return"}, "^(Grid Setup|网格设置)$", Kind::Modal, {{{18, 19}}, {{90, 19}}}},
    // Relative position and two corners of the reference points.
    {"Positions", {"F3"}, "^(Transformation-Positon|对象位置)$", Kind::Modal, {{{28, 97}}, {{28, 153}}, {{82, 207}}}},
    // Proportional, the colour blend and its two swatches, the width blend.
    {"MultiCopy", {"alt+e Up Up Return"}, "^(MultiCopy|多重复制)$", Kind::Modal,
     {{{28, 241}}, {{28, 441}}, {{84, 469}, kColourDialog}, {{72, 499}, kColourDialog}, {{28, 527}}}},
};
const GuardRow kLineButtonRows[] = {
    // The colour swatch, the three corners and the three caps, Color, Width and Default.
    {"Stroke", {"ctrl+s"}, kStrokeDialog, Kind::Modal,
     {{{70, 16}, kColourDialog}, {{67, 97}}, {{67, 126}}, {{67, 156}}, {{67, 214}}, {{67, 244}}, {{67, 273}},
      {{20, 313}}, {{80, 313}}, {{20, 339}}},
     kBarcodeKeys, kBarcodeDialog},
    // The horizontal, vertical, inner and outer lines, each an outline of its own; Exchange.
    {"Fill with Lines", {"ctrl+u"}, "^(Interlacement|交错直线)$", Kind::Modal,
     {{{66, 41}, kStrokeDialog}, {{160, 41}, kStrokeDialog}, {{66, 125}, kStrokeDialog}, {{160, 125}, kStrokeDialog},
      {{18, 272}}}},
    // Browse for the folder, the background's colour.
    {"Export", {"F9"}, realinput::kExportDialog, Kind::Modal, {{{448, 23}, kSaveChooser}, {{112, 286}, kColourDialog}}},
};
// The thirteen floating panels.
const GuardRow kPanelRows[] = {
    {"Layer Manager", {"alt+l Return"}, dialogsweep::kLayerPanel, Kind::Panel},
    {"Blend", {"ctrl+h"}, "^Blend$", Kind::Panel},
    {"Envelope", {"F11"}, "^(Envelope|包络变形)$", Kind::Panel},
    {"Deformation around a Curve", {"ctrl+e"}, "^(Deformation around a curve|沿曲线变形)$", Kind::Panel},
    {"Contour", {"ctrl+m"}, "^Contour$", Kind::Panel},
    {"Fill with Curves", {"F12"}, "^(Fill with curves|曲线填充)$", Kind::Panel},
    {"Clip", {"ctrl+k"}, "^(Clip|剪裁)$", Kind::Panel},
};
const GuardRow kMorePanelRows[] = {
    {"Array around Curves", {"ctrl+i"}, "^(Array around curves|沿曲线排列)$", Kind::Panel},
    {"Relief with Curves", {"alt+c r Return"}, "^Relief with Curves$", Kind::Panel},
    {"Generator", {"alt+c g Return"}, "^(Fractal Generator|分形发生器)$", Kind::PanelEscapeIsAButton},
    {"Filter", {"alt+c t"}, "^Filter$", Kind::Panel},
    {"Fish Eyes", {"alt+c e"}, "^(fisheye|鱼眼变换对话框)$", Kind::Panel},
    {"Node Editor", {nullptr, kModifierTool}, "^(Node Editor|节点编辑)", Kind::Panel},
};

class WindowGuard : public DialogSweep {
protected:
    // Opens the row's window; empty when it never came.
    std::string OpenRow(const GuardRow& row)
    {
        if (row.opener.pszKeys != nullptr)
            return Open(row.opener.pszKeys, row.pszWindow);
        WaitForMainFocus();
        const WindowGeometry g = m_session.MainGeometry();
        X().DoubleClick(g.x + row.opener.tool.x, g.y + row.opener.tool.y);
        return X().WaitForWindow(row.pszWindow, dialogsweep::kOpenSeconds);
    }

    // Whether the main window shows a drawing (its title then names it).
    bool DrawingOpen()
    {
        std::string name = X().Run("xdotool getwindowname " + m_session.MainWindow());
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        return name != kProgramName;
    }

    // Behind a modal window: the drawing's close button and the File menu do nothing. False
    // when the drawing closed, and the row's walk cannot go on.
    bool ExpectTheFrameInert(const std::string& window)
    {
        const WindowGeometry g = m_session.MainGeometry();
        m_session.ClickMain(g.width - kDrawingCloseFromRight, dialogsweep::kFileMenuY);
        if (ShowsOnceIdle(kProgramMessageBox)) {
            ADD_FAILURE() << "the drawing's close button asked to save behind the window";
            X().Key("Escape");
        }
        if (!DrawingOpen()) {
            ADD_FAILURE() << "the drawing closed behind the window";
            return false;
        }
        ExpectMainMenuInert();
        WaitForFocus(window);
        return true;
    }

    // The drawing's shortcut and the keys that would change it, typed in the window, reach
    // nothing behind it.
    void ExpectKeysStayInTheWindow(const GuardRow& row, const std::string& window)
    {
        X().Key(row.pszShortcut);
        if (ShowsOnceIdle(row.pszShortcutWindow)) {
            ADD_FAILURE() << row.pszShortcut << " typed in the window opened its command behind it";
            X().WaitForWindowWithKeyboard(row.pszShortcutWindow);
            X().Key("Escape");
            X().WaitForWindowGone(row.pszShortcutWindow);
        }
        WaitForFocus(window);
        X().Key(kDrawingKeys);
        EXPECT_TRUE(m_session.WaitForIdle());
    }

    // Each button pressed once; a window it opens is answered by Escape.
    void PressButtons(const GuardRow& row, const std::string& window)
    {
        for (const Button& button : row.buttons) {
            SCOPED_TRACE(std::to_string(button.spot.x) + "," + std::to_string(button.spot.y));
            ClickIn(window, button.spot);
            if (button.pszOpens != nullptr) {
                const std::string opened = X().WaitForWindowWithKeyboard(button.pszOpens);
                EXPECT_FALSE(opened.empty()) << "the button opened nothing";
                X().Key("Escape");
                EXPECT_TRUE(X().WaitForWindowGone(button.pszOpens)) << "Escape left what it opened";
            }
            EXPECT_TRUE(m_session.WaitForIdle());
            EXPECT_TRUE(X().HasWindow(row.pszWindow)) << "the button closed the window";
            WaitForFocus(window);
        }
    }

    // A panel holds the keys once it has been clicked; a modal window has them as it opens.
    void TakeTheKeys(const GuardRow& row, const std::string& window)
    {
        if (row.kind != Kind::Modal && !X().WaitForFocus(window, 1))
            ClickIn(window, kPanelCaption);
        EXPECT_TRUE(WaitForFocus(window)) << "it never took the keyboard";
    }

    // Answers the program's messages as they come; false when one keeps coming back.
    bool AnswerMessages()
    {
        for (int i = 0; i <= kMostMessages; ++i) {
            if (!ShowsOnceIdle(kProgramMessageBox))
                return true;
            WaitForFocus(X().WaitForWindow(kProgramMessageBox));
            X().Key("Return");
        }
        return false;
    }

    // Escape ends the window, and once it is open again so does its close box; neither asks
    // anything (they never take the values).
    void ExpectEscapeAndCloseBoxEnd(const GuardRow& row, std::string window)
    {
        if (row.kind != Kind::PanelEscapeIsAButton) {
            WaitForFocus(window);
            X().Key("Escape");
            EXPECT_TRUE(AnswerMessages()) << "a message kept coming back after Escape";
            EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open";
            if (X().HasWindow(row.pszWindow))
                CloseByCloseBox(dialogsweep::DialogRow{row.pszName, row.opener.pszKeys, row.pszWindow, row.kind},
                                window);
            X().WaitForWindowGone(row.pszWindow);
            window = OpenRow(row);
            ASSERT_FALSE(window.empty()) << "it never opened again";
        }
        CloseByCloseBox(dialogsweep::DialogRow{row.pszName, row.opener.pszKeys, row.pszWindow, row.kind}, window);
        EXPECT_TRUE(AnswerMessages()) << "a message kept coming back after the close box";
        EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        if (X().HasWindow(row.pszWindow)) {
            X().Key("Escape");
            X().WaitForWindowGone(row.pszWindow);
        }
    }

    // The drawing (everything selected, and duplicated so that Undo has a step to take back
    // should a key reach it) is saved before each window and compared after it.
    void Guard(std::span<const GuardRow> rows)
    {
        const std::string plain = Saved("plain");
        X().Key("ctrl+a");
        X().Key("ctrl+d");
        for (const GuardRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            const std::string before = Saved("before");
            ASSERT_TRUE(before != plain) << "Duplicate left nothing for Undo to take back";
            WaitForMainFocus();
            X().Key("ctrl+a");
            const std::string window = OpenRow(row);
            ASSERT_FALSE(window.empty()) << "it never opened; the keyboard is with " << X().FocusedWindowName();
            if (row.kind == Kind::Modal && !ExpectTheFrameInert(window))
                return;
            TakeTheKeys(row, window);
            ExpectKeysStayInTheWindow(row, window);
            PressButtons(row, window);
            ExpectEscapeAndCloseBoxEnd(row, window);
            ASSERT_FALSE(X().HasWindow(kProgramMessageBox)) << "the program is held by its message";
            WaitForMainFocus();
            EXPECT_TRUE(Saved("after") == before) << "the drawing changed behind the window";
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }
};

TEST_F(WindowGuard, TheFileWindowsKeepTheDrawingBehindThemInert) { Guard(kFileRows); }

TEST_F(WindowGuard, TheEditAndToolWindowsKeepTheDrawingBehindThemInert) { Guard(kEditRows); }

TEST_F(WindowGuard, TheSetupDialogsButtonsLeaveTheDrawing) { Guard(kSetupButtonRows); }

TEST_F(WindowGuard, TheLineDialogsButtonsLeaveTheDrawing) { Guard(kLineButtonRows); }

TEST_F(WindowGuard, ThePanelsKeepTheirKeys) { Guard(kPanelRows); }

TEST_F(WindowGuard, TheOtherPanelsKeepTheirKeys) { Guard(kMorePanelRows); }

// Rotate and Skew by their dialogs, on the random paths and a rectangle drawn beside them. The
// rectangle turns into a path first, a step of its own ("Convert"), and the transformation is
// another: two Undos give back the rectangle and the paths where they were. Undo transforms back
// by the inverse transformation, so the coordinates come back within rounding: the drawing saved
// then has as many bytes as before (a rectangle left as a path would have more).
struct TransformRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // Typed into the field that has the focus as the dialog opens (the angle).
    const char* pszTyped;
    Spot ok;
};

const TransformRow kTransforms[] = {
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", "3 0", {123, 283}},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", "1 0", {58, 254}},
};
constexpr Spot kRectangleFrom{960, 420};
constexpr Spot kRectangleTo{1060, 520};

TEST_F(WindowGuard, TwoUndosAfterRotateAndSkewGiveBackTheRectangle)
{
    const WindowGeometry g = m_session.MainGeometry();
    m_session.ClickMain(realinput::kRectangleTool.x, realinput::kRectangleTool.y);
    // The rectangle is drawn by two clicks.
    m_session.ClickMain(kRectangleFrom.x, kRectangleFrom.y);
    X().MoveMouse(g.x + kRectangleTo.x, g.y + kRectangleTo.y);
    m_session.ClickMain(kRectangleTo.x, kRectangleTo.y);
    m_session.ClickMain(dialogsweep::kSelectTool.x, dialogsweep::kSelectTool.y);
    const std::string before = Saved("before");
    for (const TransformRow& row : kTransforms) {
        SCOPED_TRACE(row.pszName);
        X().Key("ctrl+a");
        const std::string window = Open(row.pszKeys, row.pszWindow);
        ASSERT_FALSE(window.empty()) << "it never opened";
        WaitForFocus(window);
        X().Key(row.pszTyped);
        ClickIn(window, row.ok);
        ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "OK left it open";
        WaitForMainFocus();
        EXPECT_GT(Saved("done").size(), before.size()) << "the rectangle was not turned into a path";
        X().Key("ctrl+z");
        X().Key("ctrl+z");
        EXPECT_EQ(Saved("undone").size(), before.size()) << "Undo left a change";
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace windowguard
