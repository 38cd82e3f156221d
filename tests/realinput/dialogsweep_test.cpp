// Every dialog and panel the program opens from its keys and menus, once with a real keyboard
// and mouse, under a window manager: opened by its command, closed by Escape, opened again and
// closed by its close box; while a modal dialog runs, a click on the main window's File menu
// opens nothing. The drawing saved after the sweep has the bytes it had before it, and the
// program printed nothing on the way. Then each dialog's buttons are pressed with the mouse
// where they are on the screen: Cancel leaves the drawing as it was, OK changes it and Undo
// takes the change back; the commands that make something without a dialog of their own (the
// wall, the contours of a picture, clipping by a curve) are judged the same way. Last, the
// roll-up panels' own buttons: their pick buttons take an object clicked in the drawing and their
// Apply changes the drawing, which Undo gives back.
#include "tests/realinput/programsession.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <span>
#include <sstream>
#include <string>

namespace dialogsweep {

using realinput::ChangedPixels;
using realinput::CProgramSession;
using realinput::CXSession;
using realinput::WindowGeometry;

// The main window's File menu title, and the strip below it where its pop-up would open.
constexpr int kFileMenuX = 20;
constexpr int kFileMenuY = 7;
constexpr int kMenuStripWidth = 240;
constexpr int kMenuStripHeight = 300;
// A panel's own close button, from its top right corner.
constexpr int kPanelCloseFromRight = 12;
constexpr int kPanelCloseFromTop = 12;
// The window manager's close button: this far left of the frame's right edge, in the middle of
// its title bar.
constexpr int kFrameCloseFromRight = 10;
constexpr char kSaveAsDialog[] = "^(Save As|另存为)$";
constexpr int kSweepPaths = 3;
// A window a command opens comes within this time, or its keys are pressed again.
constexpr int kOpenSeconds = 30;
constexpr int kFocusPolls = 100;
constexpr int kOpenTries = 3;

// A point of a window's client area, from its top left corner.
struct Spot {
    int x, y;
};

using Box = realinput::ScreenBox;

// Tools of the Graphical bar and places in the drawing, as points of the main window's client
// area: the drawing window fills it under the window manager, with the page in the middle.
constexpr Spot kSelectTool{17, 60};
constexpr Spot kLineTool{68, 60};
// A free place on the paper, below the random paths.
constexpr Spot kFreePaper{450, 880};
// A line drawn left of the page, clear of everything else: its two ends and a point on it.
constexpr Spot kLineStart{120, 850};
constexpr Spot kLineEnd{320, 870};
constexpr Spot kOnTheLine{220, 860};
// A box round the line alone, for the selection band.
constexpr Box kAroundTheLine{100, 830, 340, 890};
// Where the random paths cross the page: a click there hits one of them.
constexpr Spot kOnAPath{766, 336};

// The Operator's Window is a thin bar without a caption in the middle of the drawing window; its
// close button is its top left corner. The box round the bar, in the main window.
constexpr Spot kOperatorClose{398, 515};
constexpr Box kOperatorBar{391, 506, 930, 576};
// The part of the screen the drawing shows in (below the bars and rulers, above the status bar).
constexpr Box kDrawingArea{50, 135, 1260, 995};

enum class Kind {
    Modal,
    Panel,
    // A panel whose Escape is a button of its own (Preview in the fractal generator): it is
    // closed by its close box only.
    PanelEscapeIsAButton,
};

struct DialogRow {
    const char* pszName;
    // The keys of its command (xdotool names), from the drawing with everything selected.
    const char* pszKeys;
    const char* pszWindow;
    Kind kind;
};

const DialogRow kDialogs[] = {
    {"Parameters", "F2", "^(Parameters|参数设置)$", Kind::Modal},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", Kind::Modal},
    {"Size", "F4", "^(Transformation-Size|对象尺寸)$", Kind::Modal},
    {"Export", "F9", "^(输出|Export)$", Kind::Modal},
    {"Print", "ctrl+p", "^(Print|打印)$", Kind::Modal},
    {"Bar Codes", "ctrl+t", "^(Barcodes|条形码)", Kind::Modal},
    {"Grid Setup", "alt+l Up Up Return", "^(Grid Setup|网格设置)$", Kind::Modal},
    {"Guideline Setup", "alt+l Up Return", "^(Guideline setup|辅助线设置)$", Kind::Modal},
    {"Layer Manager", "alt+l Return", "^(Layer Manag|图层管理)", Kind::Panel},
    {"Blend", "ctrl+h", "^Blend$", Kind::Panel},
    {"Envelope", "F11", "^(Envelope|包络变形)$", Kind::Panel},
    {"Deformation around a Curve", "ctrl+e", "^(Deformation around a curve|沿曲线变形)$", Kind::Panel},
    {"Contour", "ctrl+m", "^Contour$", Kind::Panel},
    {"Fill with Curves", "F12", "^(Fill with curves|曲线填充)$", Kind::Panel},
    {"Clip", "ctrl+k", "^(Clip|剪裁)$", Kind::Panel},
};

// The commands of the File, Edit, Transform and Arrange menus that open a dialog, reached through
// the menus by keys. A mnemonic only one item of its menu has chooses that item at once; one that
// several items share marks the next of them, which Return chooses. Items without a mnemonic are
// counted from the end nearer to them, where every item is enabled while something is selected
// (the menus pass over greyed items).
const DialogRow kMenuDialogs[] = {
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", Kind::Modal},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", Kind::Modal},
    {"Fill", "alt+t f", "^(Colour|颜色)$", Kind::Modal},
    {"Stroke", "ctrl+s", "^(Outline Dialog|勾画轮廓)$", Kind::Modal},
    {"Characteristic", "alt+t Up Return", "^字符特性$", Kind::Modal},
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", Kind::Modal},
    {"Page Setup", "alt+f p Return", "^(Page Setup|页面设置)$", Kind::Modal},
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", Kind::Modal},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", Kind::Modal},
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", Kind::Modal},
    {"Array around Curves", "ctrl+i", "^(Array around curves|沿曲线排列)$", Kind::Panel},
    {"About", "alt+h Up Return", "^(ABOUT VELLUMET|关于 VELLUMET)$", Kind::Modal},
};

// The Effects menu's dialogs and panels.
const DialogRow kEffectsDialogs[] = {
    {"Relief with Curves", "alt+c r Return", "^Relief with Curves$", Kind::Panel},
    {"Generator", "alt+c g Return", "^(Fractal Generator|分形发生器)$", Kind::PanelEscapeIsAButton},
    {"Filter", "alt+c t", "^Filter$", Kind::Panel},
    {"Fish Eyes", "alt+c e", "^(fisheye|鱼眼变换对话框)$", Kind::Panel},
    {"Image Info", "alt+c i", "^(Images' Infomation|版面图象信息)$", Kind::Modal},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", Kind::Modal},
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", Kind::Modal},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", Kind::Modal},
};

// What a dialog's OK leads to.
enum class AfterOk {
    // The drawing changes, and Undo takes the change back.
    Changes,
    // The selection is transformed, and Undo transforms it back.
    Transforms,
    // The command asks for a point in the drawing (a pick): a click there, then as Changes.
    PickThenChanges,
    // The command asks for an object in the drawing; Escape ends the pick and nothing changes.
    PickEscaped,
    // Nothing in the drawing changes.
    Nothing,
};

// A modal dialog's OK and Cancel, pressed with the mouse.
struct ButtonRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    Spot ok;
    Spot cancel;
    AfterOk afterOk;
    // Keys typed into the field that has the focus when the dialog opens, before OK.
    const char* pszTyped = nullptr;
    // A control clicked before OK.
    Spot control{0, 0};
};

const ButtonRow kTransformButtonDialogs[] = {
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", {123, 283}, {210, 283}, AfterOk::Transforms, "9 0"},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", {58, 254}, {145, 254},
     AfterOk::Transforms, "1 0"},
    {"Fill", "alt+t f", "^(Colour|颜色)$", {216, 324}, {302, 324}, AfterOk::Changes},
    // The round corner, which the random paths do not have.
    {"Stroke", "ctrl+s", "^(Outline Dialog|勾画轮廓)$", {88, 377}, {175, 377}, AfterOk::Changes, nullptr, {28, 126}},
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", {74, 662}, {160, 662}, AfterOk::Changes},
    {"Characteristic", "alt+t Up Return", "^字符特性$", {440, 341}, {521, 341}, AfterOk::Nothing},
};

const ButtonRow kEffectsButtonDialogs[] = {
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", {91, 426}, {190, 426},
     AfterOk::PickThenChanges},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", {86, 369},
     {190, 369}, AfterOk::PickEscaped},
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", {133, 599}, {219, 599}, AfterOk::Changes},
    {"Image Info", "alt+c i", "^(Images' Infomation|版面图象信息)$", {374, 281}, {459, 281}, AfterOk::Nothing},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", {90, 310}, {175, 310}, AfterOk::Changes},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", {147, 146}, {233, 146}, AfterOk::Changes},
    // Last: the relief takes the place of the selection.
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", {90, 176}, {175, 176}, AfterOk::Changes},
};

// Page Setup: the Landscape button and the page picture beside it, OK and Cancel.
constexpr char kPageSetupKeys[] = "alt+f p Return";
constexpr char kPageSetupDialog[] = "^(Page Setup|页面设置)$";
constexpr Spot kLandscape{92, 135};
constexpr Box kPagePicture{12, 152, 220, 396};
constexpr Spot kPageSetupOk{146, 450};
constexpr Spot kPageSetupCancel{243, 450};
// The About box's OK.
constexpr char kAboutKeys[] = "alt+h Up Return";
constexpr char kAboutBox[] = "^(ABOUT VELLUMET|关于 VELLUMET)$";
constexpr Spot kAboutOk{338, 128};
// The dragon curve's dialog, OK and Cancel.
constexpr char kDragonKeys[] = "alt+c Up Return";
constexpr char kDragonDialog[] = "^Fractal Dragon$";
constexpr Spot kDragonOk{57, 114};
constexpr Spot kDragonCancel{127, 114};
// More Patterns and Contours ask for a picture first; the chooser's name field. More Patterns
// then shows its settings, with OK and no Cancel.
constexpr char kMorePatternsKeys[] = "alt+c Up Up Up Up Up Up Up Up Return";
constexpr char kContoursKeys[] = "alt+c Up Up Up Up Up Up Return";
constexpr char kPictureChooser[] = "^(Open|打开)$";
constexpr Spot kChooserName{245, 52};
constexpr char kMultiLineDialog[] = "^(Image Multiline Relief|图像复线底纹属性)$";
constexpr Spot kMultiLineOk{155, 143};
constexpr char kWallKeys[] = "alt+c Up Up Return";
constexpr char kClipByCurvesKeys[] = "ctrl+q";
constexpr char kOperatorKeys[] = "alt+t Down Down Down Down Return";
// The picture the image commands read: a grey ramp.
constexpr int kPictureSide = 64;
constexpr int kGreyStep = 4;

// The frame the window manager draws round a window: left, right, top, bottom.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class DialogSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(true))
            GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
        const std::string drawing = m_session.File("sweep.vlm");
        int nExit = -1;
        testsupport::RunCommand(
            std::string(VELLUMET_SAMPLEDRAWING) + " " + realinput::Quoted(drawing) + SampleDrawingArguments(), &nExit);
        ASSERT_EQ(nExit, 0);
        ASSERT_TRUE(m_session.Start(true, {drawing})) << m_session.Error();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "The program printed:\n" << m_session.ProgramOutput() << '\n';
        m_session.Stop();
    }

    // The drawing the program opens: random paths over the page.
    virtual std::string SampleDrawingArguments() const { return " " + std::to_string(kSweepPaths); }

    const CXSession& X() { return m_session.X(); }

    // File > Save As under a new name; false when no file came.
    bool SaveAs(const std::string& name)
    {
        if (Open("alt+f a", kSaveAsDialog).empty())
            return false;
        const bool bSaved = m_session.AnswerFileDialog(kSaveAsDialog, m_session.File(name));
        WaitForMainFocus();
        return bSaved;
    }
    // The main window takes the keyboard back as a dialog goes; keys sent before it has it reach
    // no window.
    void WaitForMainFocus()
    {
        for (int i = 0; i < kFocusPolls && X().FocusedWindowName().rfind("Vellumet", 0) != 0; ++i)
            X().Run("sleep 0.1");
    }
    // The same for a window whose owner was clicked: the window manager may give the owner the
    // keyboard for a moment before the dialog takes it back, as a hand sees.
    void WaitForFocus(const std::string& window)
    {
        for (int i = 0; i < kFocusPolls && std::stoul("0" + X().Run("xdotool getwindowfocus")) != std::stoul(window); ++i)
            X().Run("sleep 0.1");
    }
    // The drawing's bytes as File > Save As writes them now, each time under a new name (the
    // dialog asks before it replaces a file); empty when no file came.
    std::string Saved(const std::string& name)
    {
        const std::string file = std::to_string(++m_nSaves) + "-" + name + ".vlm";
        EXPECT_TRUE(SaveAs(file)) << "Save As wrote no " << file;
        return testsupport::ReadFileBytes(m_session.File(file));
    }

    FrameExtents ExtentsOf(const std::string& window)
    {
        FrameExtents e;
        const std::string out = X().Run("xprop -id " + window + " _NET_FRAME_EXTENTS");
        const size_t at = out.find('=');
        if (at == std::string::npos)
            return e;
        std::string numbers = out.substr(at + 1);
        for (char& ch : numbers)
            ch = ch == ',' ? ' ' : ch;
        std::istringstream in(numbers);
        in >> e.left >> e.right >> e.top >> e.bottom;
        return e;
    }

    // The whole screen once the program has painted what the last input did.
    QImage Screen()
    {
        X().Run("sleep 0.5");
        const std::string file = m_session.File("screen.png");
        if (!X().Screenshot(file))
            return QImage();
        return QImage(QString::fromStdString(file));
    }

    // The strip of the main window below its File menu, as the screen shows it now.
    QImage MenuStrip()
    {
        const std::string file = m_session.File("strip.png");
        if (!X().Screenshot(file))
            return QImage();
        const WindowGeometry g = m_session.MainGeometry();
        return QImage(QString::fromStdString(file)).copy(g.x, g.y, kMenuStripWidth, kMenuStripHeight);
    }

    // A click on the main window's File menu while a modal dialog runs opens nothing.
    void ExpectMainMenuInert()
    {
        const QImage before = MenuStrip();
        m_session.ClickMain(kFileMenuX, kFileMenuY);
        X().Run("sleep 0.5");
        const QImage after = MenuStrip();
        ASSERT_FALSE(before.isNull());
        EXPECT_TRUE(before == after) << "the File menu opened behind a modal dialog";
        if (!(before == after))
            X().Key("Escape"); // the menu, so that the dialog's Escape reaches the dialog
    }

    // Opens a window by the keys of its command; its X window, empty when it never came. On a
    // loaded machine a menu may open only after the key meant for it has gone to the window
    // below, and then stays open: it is closed and the keys are pressed again.
    std::string Open(const char* pszKeys, const char* pszWindow)
    {
        WaitForMainFocus();
        for (int i = 0; i < kOpenTries; ++i) {
            X().Key(pszKeys);
            const std::string window = X().WaitForWindow(pszWindow, kOpenSeconds);
            if (!window.empty())
                return window;
            X().Key("Escape Escape");
        }
        return std::string();
    }
    std::string Open(const DialogRow& row) { return Open(row.pszKeys, row.pszWindow); }

    void CloseByCloseBox(const DialogRow& row, const std::string& window)
    {
        const WindowGeometry g = X().Geometry(window);
        if (row.kind != Kind::Modal) {
            // A panel draws its own caption.
            X().Click(g.x + g.width - kPanelCloseFromRight, g.y + kPanelCloseFromTop);
            return;
        }
        const FrameExtents e = ExtentsOf(window);
        X().Click(g.x + g.width + e.right - kFrameCloseFromRight, g.y - e.top / 2);
    }

    // A point of a window's client area.
    void ClickIn(const std::string& window, Spot spot)
    {
        const WindowGeometry g = X().Geometry(window);
        X().Click(g.x + spot.x, g.y + spot.y);
    }

    // Each row's window opened by its command and closed by Escape, opened again and closed by
    // its close box; the main window's menu inert while a modal one runs.
    void Sweep(std::span<const DialogRow> rows)
    {
        for (const DialogRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            std::string window = Open(row);
            ASSERT_FALSE(window.empty()) << "it never opened";
            if (row.kind == Kind::Modal) {
                ExpectMainMenuInert();
                WaitForFocus(window);
            }
            if (row.kind != Kind::PanelEscapeIsAButton) {
                X().Key("Escape");
                EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open";
                if (X().HasWindow(row.pszWindow))
                    continue;
                window = Open(row);
                ASSERT_FALSE(window.empty()) << "it never opened again";
            }
            CloseByCloseBox(row, window);
            EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
            if (X().HasWindow(row.pszWindow))
                X().Key("Escape");
        }
    }

    // Runs an image command, whose picture chooser gets the picture's path typed into its name
    // field.
    bool ChoosePicture(const char* pszKeys, const std::string& strPath)
    {
        const std::string chooser = Open(pszKeys, kPictureChooser);
        if (chooser.empty())
            return false;
        ClickIn(chooser, kChooserName);
        X().Key("ctrl+a");
        X().Type(strPath);
        X().Key("Return");
        return X().WaitForWindowGone(kPictureChooser);
    }
    std::string WritePicture()
    {
        QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
        for (int y = 0; y < kPictureSide; ++y) {
            for (int x = 0; x < kPictureSide; ++x)
                picture.setPixel(x, y, qRgb(x * kGreyStep, x * kGreyStep, x * kGreyStep));
        }
        const std::string path = m_session.File("ramp.bmp");
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    // The saved drawing differs from before, and once the change is undone has its bytes again.
    void ExpectChangedThenUndone(const std::string& before, const std::string& name)
    {
        EXPECT_TRUE(Saved(name + "-done") != before) << "it changed nothing";
        X().Key("ctrl+z");
        EXPECT_TRUE(Saved(name + "-undone") == before) << "Undo left a change";
    }
    // The same for a transformation, which Undo takes back by the inverse transformation: the
    // coordinates come back within rounding, so the drawing is judged by what the screen shows.
    void ExpectTransformedThenUndone(const std::string& before, const QImage& shown, const std::string& name)
    {
        EXPECT_TRUE(Saved(name + "-done") != before) << "it changed nothing";
        X().Key("ctrl+z");
        EXPECT_EQ(ChangedPixels(shown, Screen(), kDrawingArea), 0) << "Undo left a change on the screen";
    }

    // Each row's dialog opened on the whole drawing and left by Cancel, then opened again and
    // left by OK.
    void PressCancelThenOk(std::span<const ButtonRow> rows)
    {
        std::string before = Saved("before");
        for (const ButtonRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            X().Key("ctrl+a");
            std::string window = Open(row.pszKeys, row.pszWindow);
            ASSERT_FALSE(window.empty()) << "it never opened";
            ClickIn(window, row.cancel);
            ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Cancel left it open";
            WaitForMainFocus();
            EXPECT_TRUE(Saved("cancelled") == before) << "Cancel changed the drawing";

            X().Key("ctrl+a");
            const QImage shown = Screen();
            window = Open(row.pszKeys, row.pszWindow);
            ASSERT_FALSE(window.empty()) << "it never opened again";
            if (row.pszTyped != nullptr)
                X().Key(row.pszTyped);
            if (row.control.x != 0)
                ClickIn(window, row.control);
            ClickIn(window, row.ok);
            ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "OK left it open";
            WaitForMainFocus();
            switch (row.afterOk) {
            case AfterOk::PickThenChanges:
                m_session.ClickMain(kFreePaper.x, kFreePaper.y);
                [[fallthrough]];
            case AfterOk::Changes:
                ExpectChangedThenUndone(before, row.pszName);
                break;
            case AfterOk::Transforms:
                ExpectTransformedThenUndone(before, shown, row.pszName);
                // Undone within rounding: the next rows start from the drawing as it is now.
                before = Saved("transformed-back");
                break;
            case AfterOk::PickEscaped:
                X().Key("Escape");
                [[fallthrough]];
            case AfterOk::Nothing:
                EXPECT_TRUE(Saved("ok") == before) << "OK changed the drawing";
                break;
            }
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }

    CProgramSession m_session;
    int m_nSaves = 0;
};

TEST_F(DialogSweep, EveryDialogOpensAndClosesByEscapeAndItsCloseBoxLeavingTheDrawing)
{
    ASSERT_TRUE(SaveAs("before.vlm"));
    // Dialogs that work on objects open on the whole drawing.
    X().Key("ctrl+a");
    Sweep(kDialogs);
    ASSERT_TRUE(SaveAs("after.vlm"));
    EXPECT_EQ(testsupport::ReadFileBytes(m_session.File("after.vlm")),
              testsupport::ReadFileBytes(m_session.File("before.vlm")));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(DialogSweep, TheMenusDialogsOpenAndCloseByEscapeAndTheirCloseBoxLeavingTheDrawing)
{
    const std::string before = Saved("before");
    X().Key("ctrl+a");
    Sweep(kMenuDialogs);
    EXPECT_TRUE(Saved("after") == before);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(DialogSweep, TheEffectsDialogsAndPanelsOpenAndCloseByEscapeAndTheirCloseBoxLeavingTheDrawing)
{
    const std::string before = Saved("before");
    X().Key("ctrl+a");
    Sweep(kEffectsDialogs);
    EXPECT_TRUE(Saved("after") == before);
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Cancel with the mouse leaves the drawing as it was; OK (after a value typed or a control
// clicked, where the defaults would change nothing) changes it, and Undo takes it back.
TEST_F(DialogSweep, CancelLeavesTheDrawingAndOkChangesItInTheTransformAndEditDialogs)
{
    PressCancelThenOk(kTransformButtonDialogs);
}

TEST_F(DialogSweep, CancelLeavesTheDrawingAndOkChangesItInTheArrayAndEffectsDialogs)
{
    PressCancelThenOk(kEffectsButtonDialogs);
}

// Page Setup's Landscape button turns the page picture at once; Cancel keeps the page, OK
// stores the new one in the drawing. The Operator's Window opens over the drawing and its
// close button takes it away again, leaving the drawing painted as before. The About box's
// OK closes it.
TEST_F(DialogSweep, PageSetupOperatorsWindowAndAboutAnswerTheirButtons)
{
    const std::string before = Saved("before");
    std::string window = Open(kPageSetupKeys, kPageSetupDialog);
    ASSERT_FALSE(window.empty());
    const WindowGeometry g = X().Geometry(window);
    const Box picture{g.x + kPagePicture.left, g.y + kPagePicture.top, g.x + kPagePicture.right,
                      g.y + kPagePicture.bottom};
    const QImage portrait = Screen();
    ClickIn(window, kLandscape);
    EXPECT_GT(ChangedPixels(portrait, Screen(), picture), 0) << "the page picture did not turn";
    ClickIn(window, kPageSetupCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kPageSetupDialog));
    EXPECT_TRUE(Saved("cancelled") == before);

    X().Key("ctrl+a");
    const QImage drawing = Screen();
    X().Key(kOperatorKeys);
    const QImage withBar = Screen();
    EXPECT_GT(ChangedPixels(drawing, withBar, kOperatorBar), 0) << "the Operator's Window did not open";
    m_session.ClickMain(kOperatorClose.x, kOperatorClose.y);
    X().MoveMouse(0, CXSession::kScreenHeight - 1);
    EXPECT_EQ(ChangedPixels(drawing, Screen(), kOperatorBar), 0) << "the Operator's Window stayed";

    window = Open(kAboutKeys, kAboutBox);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kAboutOk);
    EXPECT_TRUE(X().WaitForWindowGone(kAboutBox));

    window = Open(kPageSetupKeys, kPageSetupDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kLandscape);
    ClickIn(window, kPageSetupOk);
    ASSERT_TRUE(X().WaitForWindowGone(kPageSetupDialog));
    EXPECT_TRUE(Saved("landscape") != before) << "OK kept the old page";
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The commands that make something without a dialog of their own, or after a line or a picture
// is chosen: the dragon curve on a line, whose dialog's Cancel makes nothing and OK makes the
// curve; the wall; the contours and the line patterns of a picture chosen in the picture
// chooser; clipping the selection by a curve picked in the drawing.
TEST_F(DialogSweep, GeneratorsMakeTheirObjectsAndUndoTakesThemBack)
{
    // A line drawn with the Line tool and picked alone with the selection band (a click at each
    // of its corners) is the dragon's first step; first, while nothing else is selected.
    m_session.ClickMain(kLineTool.x, kLineTool.y);
    m_session.ClickMain(kLineStart.x, kLineStart.y);
    m_session.ClickMain(kLineEnd.x, kLineEnd.y);
    m_session.ClickMain(kSelectTool.x, kSelectTool.y);
    m_session.ClickMain(kAroundTheLine.left, kAroundTheLine.top);
    const WindowGeometry main = m_session.MainGeometry();
    X().MoveMouse(main.x + kOnTheLine.x, main.y + kOnTheLine.y);
    m_session.ClickMain(kAroundTheLine.right, kAroundTheLine.bottom);
    const std::string withLine = Saved("line");
    std::string window = Open(kDragonKeys, kDragonDialog);
    ASSERT_FALSE(window.empty()) << "the line was not taken as the first step";
    ClickIn(window, kDragonCancel);
    ASSERT_TRUE(X().WaitForWindowGone(kDragonDialog));
    EXPECT_TRUE(Saved("dragon-cancelled") == withLine);
    window = Open(kDragonKeys, kDragonDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kDragonOk);
    ASSERT_TRUE(X().WaitForWindowGone(kDragonDialog));
    ExpectChangedThenUndone(withLine, "dragon");

    const std::string picture = WritePicture();
    const std::string before = Saved("before");

    X().Key(kWallKeys);
    ExpectChangedThenUndone(before, "wall");

    // The Effects menu's last items are counted from its end, where Patterns and Reliefs from
    // Images are enabled only while something is selected.
    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kContoursKeys, picture));
    ExpectChangedThenUndone(before, "contours");

    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kMorePatternsKeys, picture));
    window = X().WaitForWindow(kMultiLineDialog);
    ASSERT_FALSE(window.empty());
    X().Key("Escape");
    ASSERT_TRUE(X().WaitForWindowGone(kMultiLineDialog)) << "Escape left the pattern settings open";
    EXPECT_TRUE(Saved("patterns-escaped") == before);
    X().Key("ctrl+a");
    ASSERT_TRUE(ChoosePicture(kMorePatternsKeys, picture));
    window = X().WaitForWindow(kMultiLineDialog);
    ASSERT_FALSE(window.empty());
    ClickIn(window, kMultiLineOk);
    ASSERT_TRUE(X().WaitForWindowGone(kMultiLineDialog));
    ExpectChangedThenUndone(before, "patterns");

    // Escape ends the pick of the clipping curve; a click on a path clips by it.
    X().Key("ctrl+a");
    X().Key(kClipByCurvesKeys);
    X().Key("Escape");
    EXPECT_TRUE(Saved("clip-escaped") == before);
    X().Key("ctrl+a");
    X().Key(kClipByCurvesKeys);
    m_session.ClickMain(kOnAPath.x, kOnAPath.y);
    ExpectChangedThenUndone(before, "clip");

    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// The roll-up panels' own buttons, on the showcase drawing: a blue circle on the first layer and,
// on the current one, a gold star, a wave and a group of rectangles. A step is a click at a point
// of the panel (a pick button, Apply) or of the main window (the object a pick takes).
enum class In { Panel, Drawing };

struct PanelClick {
    In in;
    Spot spot;
};

// The circle's left edge and the star's top point, in the main window: clear of every panel.
constexpr Spot kCircleEdge{470, 348};
constexpr Spot kStarTop{655, 311};
constexpr Spot kCircleCentre{522, 348};
constexpr int kMostPanelClicks = 5;

struct PanelButtonRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // Whether everything is selected before the panel opens (its Apply works on the selection).
    bool bSelectAll;
    std::array<PanelClick, kMostPanelClicks> clicks;
};

const PanelButtonRow kPanelButtons[] = {
    // Start picks the circle, End the star; Apply blends them. Unused clicks stay at the
    // panel's corner and are passed over.
    {"Blend", "ctrl+h", "^Blend$", false,
     {{{In::Panel, {31, 135}}, {In::Drawing, kCircleEdge}, {In::Panel, {78, 135}}, {In::Drawing, kStarTop},
       {In::Panel, {207, 179}}}}},
    // Apply draws contours round the selection.
    {"Contour", "ctrl+m", "^Contour$", true, {{{In::Panel, {134, 140}}}}},
    // The pick button takes the circle as the clipping path; Clip off then asks for the side
    // to keep, a click inside it.
    {"Clip", "ctrl+k", "^(Clip|剪裁)$", true,
     {{{In::Panel, {49, 50}}, {In::Drawing, kCircleEdge}, {In::Panel, {60, 121}}, {In::Drawing, kCircleCentre}}}},
    // The panel takes the selection as it changes: a click on the selected star, then Apply
    // distorts the selection.
    {"Filter", "alt+c t", "^Filter$", true, {{{In::Drawing, kStarTop}, {In::Panel, {123, 306}}}}},
};

class PanelButtons : public DialogSweep {
protected:
    std::string SampleDrawingArguments() const override { return std::string(); }
};

// Each panel's pick buttons take the object clicked in the drawing and its Apply changes the
// drawing; Undo gives back the drawing's bytes. The panel closes by its close box.
TEST_F(PanelButtons, PicksAndApplyChangeTheDrawingAndUndoTakesItBack)
{
    const std::string before = Saved("before");
    for (const PanelButtonRow& row : kPanelButtons) {
        SCOPED_TRACE(row.pszName);
        if (row.bSelectAll)
            X().Key("ctrl+a");
        const std::string window = Open(row.pszKeys, row.pszWindow);
        ASSERT_FALSE(window.empty()) << "it never opened";
        for (const PanelClick& click : row.clicks) {
            if (click.in == In::Panel && click.spot.x != 0)
                ClickIn(window, click.spot);
            else if (click.in == In::Drawing)
                m_session.ClickMain(click.spot.x, click.spot.y);
        }
        CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Panel}, window);
        ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        ExpectChangedThenUndone(before, row.pszName);
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Fill with Curves' ">>" button widens the panel to show its preview beside its controls, and
// pressed again narrows it back, without a word on the program's output.
constexpr char kFillWithCurvesKeys[] = "F12";
constexpr char kFillWithCurves[] = "^(Fill with curves|曲线填充)$";
constexpr Spot kWideButton{205, 130};

TEST_F(PanelButtons, FillWithCurvesWideButtonWidensAndNarrowsThePanel)
{
    const std::string window = Open(kFillWithCurvesKeys, kFillWithCurves);
    ASSERT_FALSE(window.empty());
    const int nNarrow = X().Geometry(window).width;
    ClickIn(window, kWideButton);
    for (int i = 0; i < kFocusPolls && X().Geometry(window).width == nNarrow; ++i)
        X().Run("sleep 0.1");
    EXPECT_GT(X().Geometry(window).width, nNarrow) << ">> left the panel narrow";
    ClickIn(window, kWideButton);
    for (int i = 0; i < kFocusPolls && X().Geometry(window).width != nNarrow; ++i)
        X().Run("sleep 0.1");
    EXPECT_EQ(X().Geometry(window).width, nNarrow) << "pressed again, it stayed wide";
    CloseByCloseBox(DialogRow{"Fill with Curves", kFillWithCurvesKeys, kFillWithCurves, Kind::Panel}, window);
    EXPECT_TRUE(X().WaitForWindowGone(kFillWithCurves));
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace dialogsweep
