// The dialog sweep's fixture: the program on its own X server under a window manager, with a
// drawing of random paths, and the moves a hand makes on its dialogs and panels (open by keys,
// close by Escape or the close box, press a button, save and compare the bytes).
#pragma once

#include "tests/realinput/programsession.h"
#include "tests/realinput/screenpixels.h"

#include "tests/support/runcommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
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
// The Layer Manager panel, its keys and its window, and the colour dialog (Fill, a layer's
// colour).
constexpr char kLayerKeys[] = "alt+l Return";
constexpr char kLayerPanel[] = "^(Layer Manag|图层管理)";
constexpr char kColourDialog[] = "^(Colour|颜色)$";
constexpr int kSweepPaths = 3;
// A window a command opens comes within this time, or its keys are pressed again.
constexpr int kOpenSeconds = 30;
constexpr int kFocusPolls = 100;
constexpr int kOpenTries = 3;

using realinput::Spot;

using Box = realinput::ScreenBox;

// Tools of the Graphical bar and places in the drawing, as points of the main window's client
// area: the drawing window fills it under the window manager, with the page in the middle.
using realinput::kSelectTool;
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
// On the showcase drawing: the blue circle's left edge and the gold star's top point, clear of
// every panel.
constexpr Spot kCircleEdge{470, 348};
constexpr Spot kStarTop{655, 311};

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

// How the drawing after a dialog is judged.
enum class Judge {
    // OK changes the drawing by one undo step: its bytes come back.
    Bytes,
    // As Bytes, but OK may also make nothing of a value it passes over: Undo is pressed only
    // when the drawing changed (the steps before the dialog are the walk's own).
    BytesWhenChanged,
    // OK transforms the selection: the screen comes back.
    Screen,
    // OK changes settings outside the undo steps (grid, guidelines, paper): only that the
    // dialog lets go.
    Settings,
    // OK writes a file, prints or sets what the next text gets: the drawing keeps its bytes
    // without Undo.
    Unchanged,
};

// What follows OK.
enum class Pick {
    None,
    // A point or an object of the drawing: Escape gives the pick up.
    EscapeIt,
    // A file chooser (printing to a file): Escape gives it up.
    EscapeChooser,
};

// How a hand opens a window.
enum class Opener {
    // The keys of its command.
    Keys,
    // A click on its tool in the tool palette.
    ToolClick,
    // A double click on a tool in the palette (the tools' settings sheet), then a click on the
    // sheet's tab.
    ToolDoubleClick,
    // The keys of an image command, the picture chosen in the chooser they open.
    Picture,
};

// A window and how it is opened: the keys of its command (or an image command's), or the tool
// clicked in the main window; then the tab of its sheet clicked, where it has one.
struct Opening {
    Opener opener;
    const char* pszKeys;
    const char* pszWindow;
    Spot tool{0, 0};
    Spot tab{0, 0};
};

// The program's message boxes bear its name; the picture patterns' settings title theirs
// "错误" (error).
constexpr char kProgramMessageBox[] = "^(Vellumet|错误)$";

// A message that comes back more often than this after being answered is a trap.
constexpr int kMostMessages = 3;

// The clipboard holds this while a control's text is copied: a control that copies nothing
// leaves it there.
constexpr char kNoText[] = "no-field-here";
constexpr int kClipboardPolls = 50;

// Digits with a sign and one decimal point at most, as a number field shows its value.
inline bool ReadsAsNumber(const std::string& text)
{
    bool bDigit = false, bPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (std::isdigit(static_cast<unsigned char>(ch)))
            bDigit = true;
        else if ((ch == '.' || ch == ',') && !bPoint)
            bPoint = true;
        else if (!((ch == '-' || ch == '+') && i == 0))
            return false;
    }
    return bDigit;
}

// The frame the window manager draws round a window: left, right, top, bottom.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class DialogSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CXSession::ToolsPresent(true))
            GTEST_SKIP() << "Xvfb, xdotool, xclip or openbox is not installed";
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
    // no window. False when it did not (a panel keeps it, say): what the walk does next judges.
    bool WaitForMainFocus() { return m_session.WaitForMainFocus(); }
    // The same for a window whose owner was clicked: the window manager may give the owner the
    // keyboard for a moment before the dialog takes it back, as a hand sees.
    bool WaitForFocus(const std::string& window) { return X().WaitForFocus(window); }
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
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        const std::string file = m_session.File("screen.png");
        if (!X().Screenshot(file))
            return QImage();
        return QImage(QString::fromStdString(file));
    }

    // Whether a window of this name shows once the program has handled the input before: the
    // answer to "did that open a window", without waiting a while for one that never comes.
    bool ShowsOnceIdle(const std::string& strNamePattern)
    {
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
        return X().HasWindow(strNamePattern);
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
        EXPECT_TRUE(m_session.WaitForIdle()) << "the program never became idle";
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

    // A box of a window, on the screen.
    Box OnScreen(const std::string& window, const Box& box)
    {
        const WindowGeometry g = X().Geometry(window);
        return Box{g.x + box.left, g.y + box.top, g.x + box.right, g.y + box.bottom};
    }
    // A box of the main window, as the screen shows it once the program has painted.
    QImage MainPart(const Box& box)
    {
        const Box onScreen = OnScreen(m_session.MainWindow(), box);
        return Screen().copy(onScreen.left, onScreen.top, box.right - box.left, box.bottom - box.top);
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
        if (!m_session.EnterPath(chooser, strPath))
            return false;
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

    // Answers the program's messages as they come, at most one more than nMost; how many came.
    int AnswerMessages(int nMost = kMostMessages, const char* pszAnswer = "Return")
    {
        int nAnswered = 0;
        while (nAnswered <= nMost) {
            if (!ShowsOnceIdle(kProgramMessageBox))
                break;
            const std::string box = X().WaitForWindow(kProgramMessageBox);
            WaitForFocus(box);
            X().Key(pszAnswer);
            ++nAnswered;
        }
        return nAnswered;
    }

    // The text of the control that holds the keyboard, or kNoText when it copies none (a button,
    // a list).
    std::string TextAtFocus()
    {
        const std::string marker = m_session.File("no-field.txt");
        testsupport::WriteFileBytes(marker, kNoText);
        X().Run("xclip -selection clipboard -i " + realinput::Quoted(marker) + " >/dev/null");
        // The clipboard is ours once it answers with the marker.
        for (int i = 0; i < kClipboardPolls; ++i) {
            if (X().Run("xclip -o -selection clipboard") == kNoText)
                break;
        }
        return X().FocusedFieldText();
    }

    // Opens a window as a hand does; empty when it never came.
    std::string OpenBy(const Opening& row)
    {
        switch (row.opener) {
        case Opener::Keys: {
            const std::string window = Open(row.pszKeys, row.pszWindow);
            if (!window.empty() && row.tab.x != 0) {
                WaitForFocus(window);
                ClickIn(window, row.tab);
            }
            return window;
        }
        case Opener::ToolClick:
            WaitForMainFocus();
            m_session.ClickMain(row.tool.x, row.tool.y);
            return X().WaitForWindow(row.pszWindow, kOpenSeconds);
        case Opener::ToolDoubleClick: {
            WaitForMainFocus();
            const WindowGeometry g = m_session.MainGeometry();
            X().DoubleClick(g.x + row.tool.x, g.y + row.tool.y);
            const std::string sheet = X().WaitForWindow(row.pszWindow, kOpenSeconds);
            if (!sheet.empty()) {
                WaitForFocus(sheet);
                ClickIn(sheet, row.tab);
            }
            return sheet;
        }
        case Opener::Picture:
            if (m_strPicture.empty())
                m_strPicture = WritePicture();
            if (!ChoosePicture(row.pszKeys, m_strPicture))
                return std::string();
            return X().WaitForWindow(row.pszWindow, kOpenSeconds);
        }
        return std::string();
    }

    // Gives up what OK leads to; true when the drawing may have changed by it.
    bool GiveUpWhatFollows(Pick pick)
    {
        switch (pick) {
        case Pick::None:
            return true;
        case Pick::EscapeIt:
            X().Key("Escape");
            return false;
        case Pick::EscapeChooser: {
            const std::string chooser = X().WaitForWindow(realinput::kFileDialog);
            EXPECT_FALSE(chooser.empty()) << "OK asked for no file";
            if (!chooser.empty()) {
                WaitForFocus(chooser);
                X().Key("Escape");
                EXPECT_TRUE(X().WaitForWindowGone(realinput::kFileDialog)) << "Escape left the file chooser open";
            }
            return false;
        }
        }
        return false;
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
    // The picture the image commands read, written once.
    std::string m_strPicture;
};

} // namespace dialogsweep
