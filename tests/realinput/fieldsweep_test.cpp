// Every dialog and panel with number fields, with a real keyboard and mouse under a window
// manager, fed what a hand types by mistake: an emptied field, a letter, a negative number and a
// huge one, into each of its number fields in turn, then Return (OK, or the button that has the
// focus; in a panel, what Return does there). The number fields are found as a hand finds them:
// Tab from the focus the window opens with, each control's text copied and read back; a
// control whose text reads as a number is one.
//
// Whatever a dialog makes of a value, it must let go: a message is answered once, Escape then
// closes the dialog, and no message keeps coming back. While each dialog runs, a click on the
// drawing window's close button, the main window's File menu and a shortcut of the drawing
// (Ctrl+S, Stroke) do nothing. After the dialog, the drawing is what it was before (its bytes;
// for the transformations, which Undo takes back by the inverse transformation, what the screen
// shows), every change the dialog made undone by Undo, and the program printed nothing. A panel
// shows one message at most for a value, its close box never asks about the field, and a
// change its Return made is given back by Undo.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

namespace dialogsweep {
namespace {

// What a hand does in the dialog before it reaches the fields.
enum class Prepare {
    None,
    // Export: the picture type chosen from its list, the session's folder and a new name typed,
    // so that a value taken writes a file there.
    ExportBitmap,
};

struct FieldRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // Its number fields, found by Tab from the focus it opens with.
    int nFields;
    Judge judge;
    Pick pick = Pick::None;
    Prepare prepare = Prepare::None;
    Opener opener = Opener::Keys;
    // The tool clicked, and the sheet's tab clicked then, in the main window and the sheet.
    Spot tool{0, 0};
    Spot tab{0, 0};
};

// A roll-up panel with number fields, opened by its keys over the whole drawing selected.
struct PanelFieldRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    int nFields;
};

// The values typed: an emptied field, a letter, a negative and a huge number.
const char* const kValues[] = {"", "a", "-5", "99999999999"};
// The Stroke dialog, which Ctrl+S would open over the drawing.
constexpr char kStrokeDialog[] = "^(Outline Dialog|勾画轮廓)$";
// A panel checks a value once: one message at most.
constexpr int kMostPanelMessages = 1;
// The main window's title while it shows no drawing, and the file chooser of File > Open.
constexpr char kProgramName[] = "Vellumet";
constexpr char kOpenChooser[] = "^(Open|打开)$";
// The drawing window's own close button, at the right end of the menu bar while it is
// maximised: this far from the main window's right edge.
constexpr int kDrawingCloseFromRight = 10;

// Tab stops walked at most while looking for the number fields.
constexpr int kMostTabStops = 40;

// Export's folder and name fields and its list of file types, from its top left corner.
constexpr Spot kExportFolder{240, 22};
constexpr Spot kExportName{240, 52};
constexpr Spot kExportTypeList{240, 81};
// The list's rows, counted from its first.
constexpr int kExportBitmapRow = 3;

// Characteristic edits the text being typed, or what the next text gets.
constexpr char kCharacteristicKeys[] = "alt+t Up Return";

const FieldRow kTransformRows[] = {
    {"Parameters", "F2", "^(Parameters|参数设置)$", 4, Judge::Screen},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", 2, Judge::Screen},
    {"Size", "F4", "^(Transformation-Size|对象尺寸)$", 2, Judge::Screen},
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", 3, Judge::Screen},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", 2, Judge::Screen},
};
// Guideline Setup shows one number while the drawing has no guidelines.
const FieldRow kSetupRows[] = {
    {"Grid Setup", "alt+l Up Up Return", "^(Grid Setup|网格设置)$", 2, Judge::Settings},
    {"Guideline Setup", "alt+l Up Return", "^(Guideline setup|辅助线设置)$", 1, Judge::Settings},
    {"Page Setup", "alt+f p Return", "^(Page Setup|页面设置)$", 2, Judge::Settings},
    {"Lace", "ctrl+l", "^(Lace|自动花边)$", 2, Judge::Bytes},
};
const FieldRow kMultiCopyRows[] = {
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", 10, Judge::Bytes},
};
const FieldRow kArrayRows[] = {
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", 4, Judge::Bytes,
     Pick::EscapeIt},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", 2, Judge::Bytes,
     Pick::EscapeIt},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", 2, Judge::Bytes},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", 2, Judge::Bytes},
};
const FieldRow kRectangleArrayRows[] = {
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", 9, Judge::Bytes},
};
// Export (a picture: the PostScript types have no number fields) and Print write files into the
// session's folder or print: the drawing stays.
const FieldRow kOutputRows[] = {
    {"Export BMP", "F9", "^(输出|Export)$", 2, Judge::Unchanged, Pick::None, Prepare::ExportBitmap},
    {"Print", "ctrl+p", "^(Print|打印)$", 1, Judge::Unchanged, Pick::EscapeChooser},
};
// OK asks where the barcode goes.
const FieldRow kBarcodeRows[] = {
    {"Bar Codes", "ctrl+t", "^(Barcodes|条形码)", 6, Judge::Bytes, Pick::EscapeIt},
};
// Last: the relief takes the place of the selection (Undo gives it back).
const FieldRow kTextStrokeAndReliefRows[] = {
    {"Characteristic", kCharacteristicKeys, "^字符特性$", 2, Judge::Unchanged},
    {"Stroke", "ctrl+s", kStrokeDialog, 1, Judge::Bytes},
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", 4, Judge::Bytes},
};

// The tools' settings sheet, opened by a double click on a tool of the palette at that tool's
// page, and the sine curve's dialog, opened by its tool; OK sets what the tool draws next, and
// the sine curve asks where it goes (Escape gives that up): the drawing keeps its bytes.
constexpr char kToolSheet[] = "^(Tool Properties|工具属性)$";
using realinput::kFreehandTool;
using realinput::kPolygonTool;
using realinput::kSineTool;
using realinput::kSpiralTool;
constexpr Spot kPolygonTab{130, 23};
constexpr Spot kSpiralTab{211, 23};
constexpr Spot kFreehandTab{301, 23};
const FieldRow kToolRows[] = {
    {"Polygon page", "", kToolSheet, 2, Judge::Unchanged, Pick::None, Prepare::None, Opener::ToolDoubleClick,
     kPolygonTool, kPolygonTab},
    {"Spiral page", "", kToolSheet, 1, Judge::Unchanged, Pick::None, Prepare::None, Opener::ToolDoubleClick,
     kSpiralTool, kSpiralTab},
    {"Free Hand page", "", kToolSheet, 1, Judge::Unchanged, Pick::None, Prepare::None, Opener::ToolDoubleClick,
     kFreehandTool, kFreehandTab},
    {"Sine Curve", "", "^(Sine|正弦)", 1, Judge::Unchanged, Pick::EscapeIt, Prepare::None, Opener::ToolClick,
     kSineTool},
};
// The dragon curve's dialog opens on a line selected alone; a step count below one makes no
// curve.
const FieldRow kDragonRows[] = {
    {"Dragon Curve", kDragonKeys, kDragonDialog, 2, Judge::BytesWhenChanged},
};
// The picture commands' settings, after the picture is chosen; OK makes the relief or the
// pattern of the picture. The Effects menu's items counted from its end, everything selected.
const FieldRow kImageReliefRows[] = {
    {"Image Relief", "alt+c Up Up Up Up Up Up Up Up Up Up Return", "^(Image Relief|图像浮雕属性)$", 3, Judge::Bytes,
     Pick::None, Prepare::None, Opener::Picture},
};
const FieldRow kPatternsRows[] = {
    {"Patterns", "alt+c Up Up Up Up Up Up Up Up Up Return", "^(对象底纹属性)$", 4, Judge::Bytes, Pick::None,
     Prepare::None, Opener::Picture},
};
const FieldRow kMorePatternsRows[] = {
    {"More Patterns", kMorePatternsKeys, kMultiLineDialog, 3, Judge::Bytes, Pick::None, Prepare::None,
     Opener::Picture},
};
const FieldRow kDeflectionRows[] = {
    {"Deflection", "alt+c Up Up Up Up Up Up Up Return", "^(Deflection|折光效果)$", 4, Judge::Bytes, Pick::None,
     Prepare::None, Opener::Picture},
};

// Number fields that check themselves as they lose the focus: the curve relief panel's, and
// the transformation and character dialogs', left for the drawing by a click on it.
const FieldRow kClickAwayRows[] = {
    {"Relief with Curves", "alt+c r Return", "^Relief with Curves$", 1, Judge::Unchanged},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", 1, Judge::Unchanged},
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", 1, Judge::Unchanged},
    {"Characteristic", kCharacteristicKeys, "^字符特性$", 1, Judge::Unchanged},
};
// The keys a message box is answered by: its OK by Return and by Space, and Escape.
const char* const kAnswerKeys[] = {"Return", "space", "Escape"};

// Deformation around a Curve enables its fields only once a curve is picked.
const PanelFieldRow kPanelRows[] = {
    {"Blend", "ctrl+h", "^Blend$", 2},
    {"Contour", "ctrl+m", "^Contour$", 2},
    {"Fill with Curves", "F12", "^(Fill with curves|曲线填充)$", 1},
    {"Array around Curves", "ctrl+i", "^(Array around curves|沿曲线排列)$", 2},
};
const PanelFieldRow kEffectPanelRows[] = {
    {"Relief with Curves", "alt+c r Return", "^Relief with Curves$", 1},
    {"Generator", "alt+c g Return", "^(Fractal Generator|分形发生器)$", 1},
    {"Filter", "alt+c t", "^Filter$", 2},
    {"Fish Eyes", "alt+c e", "^(fisheye|鱼眼变换对话框)$", 2},
};

class FieldSweep : public DialogSweep {
protected:
    // Whether the main window shows a drawing (its title then names it).
    bool DrawingOpen()
    {
        std::string name = X().Run("xdotool getwindowname " + m_session.MainWindow());
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        return name != kProgramName;
    }

    // Opens the row's dialog as a hand does; its window, empty when it never came.
    std::string OpenRow(const FieldRow& row) { return OpenBy({row.opener, row.pszKeys, row.pszWindow, row.tool, row.tab}); }

    // Opens the row's dialog and does what comes before its fields; its window, empty when it
    // never came.
    std::string OpenPrepared(const FieldRow& row)
    {
        const std::string window = OpenRow(row);
        if (window.empty() || row.prepare == Prepare::None)
            return window;
        WaitForFocus(window);
        const WindowGeometry g = X().Geometry(window);
        X().Click(g.x + kExportTypeList.x, g.y + kExportTypeList.y);
        // The list has opened once the program has taken the click; the keys choose in it.
        m_session.WaitForIdle();
        std::string keys = "Home";
        for (int i = 0; i < kExportBitmapRow; ++i)
            keys += " Down";
        X().Key(keys + " Return");
        m_session.Retype(g, kExportFolder, m_session.File(""));
        m_session.Retype(g, kExportName, "field-" + std::to_string(++m_nExports) + ".bmp");
        return window;
    }

    // Escape closes the dialog, after whatever message it shows.
    void LeaveByEscape(const FieldRow& row, const std::string& window, const std::string& value)
    {
        WaitForFocus(window);
        X().Key("Escape");
        EXPECT_LE(AnswerMessages(), kMostMessages) << "a message kept coming back after Escape";
        EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open after \"" << value << "\"";
        if (X().HasWindow(row.pszWindow)) {
            CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Modal}, window);
            AnswerMessages();
        }
    }

    // The tab stops, from the focus the dialog opens with (after what comes before its fields),
    // whose controls hold a number.
    std::vector<int> NumberFieldStops(const FieldRow& row)
    {
        std::vector<int> stops;
        const std::string window = OpenPrepared(row);
        EXPECT_FALSE(window.empty()) << "it never opened";
        if (window.empty())
            return stops;
        WaitForFocus(window);
        std::ostringstream seen;
        for (int nStop = 0; nStop < kMostTabStops && static_cast<int>(stops.size()) < row.nFields; ++nStop) {
            if (nStop > 0)
                X().Key("Tab");
            const std::string text = TextAtFocus();
            seen << " [" << text << "]";
            if (ReadsAsNumber(text))
                stops.push_back(nStop);
        }
        EXPECT_EQ(static_cast<int>(stops.size()), row.nFields) << "the controls' texts by Tab:" << seen.str();
        LeaveByEscape(row, window, "");
        WaitForMainFocus();
        return stops;
    }

    // While the dialog runs: the drawing window's close button, the File menu and Ctrl+S act on
    // nothing behind it. A drawing closed behind the dialog is opened again from the file saved
    // before, so that the sweep goes on.
    void ExpectTheDrawingInert(const FieldRow& row, const std::string& window)
    {
        const WindowGeometry g = m_session.MainGeometry();
        m_session.ClickMain(g.width - kDrawingCloseFromRight, kFileMenuY);
        if (ShowsOnceIdle(kProgramMessageBox)) {
            ADD_FAILURE() << "the drawing's close button asked to save behind the dialog";
            X().Key("Escape");
        }
        if (!DrawingOpen()) {
            ADD_FAILURE() << "the drawing window closed behind the dialog";
            if (X().HasWindow(row.pszWindow))
                LeaveByEscape(row, window, "");
            WaitForMainFocus();
            X().Key("ctrl+o");
            EXPECT_TRUE(m_session.AnswerFileDialog(kOpenChooser, m_strBeforeFile));
            X().WaitForWindow("^Vellumet.*before");
            return;
        }
        ExpectMainMenuInert();
        WaitForFocus(window);
        X().Key("ctrl+s");
        if (ShowsOnceIdle(kStrokeDialog) && row.pszWindow != std::string(kStrokeDialog)) {
            ADD_FAILURE() << "Ctrl+S opened Stroke from the dialog";
            X().Key("Escape");
        }
    }

    // One value typed into the field at tab stop nStop, then Return; the dialog is left however
    // it answers. True when OK was taken (the dialog went without Escape) and changed the
    // drawing by an undo step.
    bool TypeAndReturn(const FieldRow& row, int nStop, const char* pszValue)
    {
        const std::string window = OpenPrepared(row);
        EXPECT_FALSE(window.empty()) << "it never opened";
        if (window.empty()) {
            // The program is gone or stuck: the rest of the sweep would only wait.
            m_bLost = true;
            return false;
        }
        WaitForFocus(window);
        for (int i = 0; i < nStop; ++i)
            X().Key("Tab");
        X().Key("ctrl+a BackSpace");
        if (*pszValue != '\0')
            X().Type(pszValue);
        X().Key("Return");
        EXPECT_LE(AnswerMessages(), kMostMessages) << "a message kept coming back after \"" << pszValue << "\"";
        const bool bTaken = !X().HasWindow(row.pszWindow);
        m_taken << (bTaken ? " taken" : " refused");
        bool bChanged = false;
        if (bTaken)
            bChanged = GiveUpWhatFollows(row.pick);
        else
            LeaveByEscape(row, window, pszValue);
        WaitForMainFocus();
        return bChanged;
    }

    void SweepFields(std::span<const FieldRow> rows)
    {
        for (const FieldRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            X().Key("ctrl+a");
            const std::string before = Saved("before");
            m_strBeforeFile = m_session.File(std::to_string(m_nSaves) + "-before.vlm");
            const QImage shown = Screen();
            {
                const std::string window = OpenRow(row);
                ASSERT_FALSE(window.empty()) << "it never opened";
                ExpectTheDrawingInert(row, window);
                if (X().HasWindow(row.pszWindow))
                    LeaveByEscape(row, window, "");
                ASSERT_FALSE(X().HasWindow(row.pszWindow)) << "Escape left it open";
                WaitForMainFocus();
                X().Key("ctrl+a");
            }
            const std::vector<int> stops = NumberFieldStops(row);
            for (const int nStop : stops) {
                m_taken.str("");
                for (const char* pszValue : kValues) {
                    if (m_bLost)
                        return;
                    SCOPED_TRACE(std::string("tab stop ") + std::to_string(nStop) + " \"" + pszValue + "\"");
                    X().Key("ctrl+a");
                    const bool bMayHaveChanged = TypeAndReturn(row, nStop, pszValue) &&
                                                 row.judge != Judge::Settings && row.judge != Judge::Unchanged;
                    if (bMayHaveChanged &&
                        (row.judge != Judge::BytesWhenChanged || Saved("taken") != before))
                        X().Key("ctrl+z");
                }
                // What each dialog makes of the values, for the record.
                std::cout << row.pszName << ", tab stop " << nStop << ":" << m_taken.str() << '\n';
            }
            switch (row.judge) {
            case Judge::Bytes:
            case Judge::BytesWhenChanged:
            case Judge::Unchanged:
                EXPECT_TRUE(Saved("after") == before) << "the drawing did not come back";
                break;
            case Judge::Screen:
                EXPECT_EQ(ChangedPixels(shown, Screen(), kDrawingArea), 0) << "the screen did not come back";
                break;
            case Judge::Settings:
                break;
            }
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }

    // The panel opened over the whole drawing, holding the keyboard; empty when it never came.
    std::string OpenPanel(const PanelFieldRow& row)
    {
        X().Key("ctrl+a");
        const std::string window = Open(row.pszKeys, row.pszWindow);
        if (!window.empty())
            WaitForFocus(window);
        return window;
    }
    void ClosePanel(const PanelFieldRow& row, const std::string& window)
    {
        CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Panel}, window);
        EXPECT_EQ(AnswerMessages(), 0) << "its close box asked about a field";
        EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "its close box left it open";
        WaitForMainFocus();
    }

    std::vector<int> PanelNumberFieldStops(const PanelFieldRow& row)
    {
        std::vector<int> stops;
        const std::string window = OpenPanel(row);
        EXPECT_FALSE(window.empty()) << "it never opened";
        if (window.empty())
            return stops;
        std::ostringstream seen;
        for (int nStop = 0; nStop < kMostTabStops && static_cast<int>(stops.size()) < row.nFields; ++nStop) {
            if (nStop > 0)
                X().Key("Tab");
            const std::string text = TextAtFocus();
            seen << " [" << text << "]";
            if (ReadsAsNumber(text))
                stops.push_back(nStop);
        }
        EXPECT_EQ(static_cast<int>(stops.size()), row.nFields) << "the controls' texts by Tab:" << seen.str();
        ClosePanel(row, window);
        return stops;
    }

    // Each value typed into each number field of the panel and Return pressed there: one
    // message at most, the close box closes it without asking, and a change the value made is
    // given back by Undo, byte for byte.
    void SweepPanelFields(std::span<const PanelFieldRow> rows)
    {
        for (const PanelFieldRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            const std::string before = Saved("before");
            for (const int nStop : PanelNumberFieldStops(row)) {
                for (const char* pszValue : kValues) {
                    SCOPED_TRACE(std::string("tab stop ") + std::to_string(nStop) + " \"" + pszValue + "\"");
                    const std::string window = OpenPanel(row);
                    ASSERT_FALSE(window.empty()) << "it never opened";
                    for (int i = 0; i < nStop; ++i)
                        X().Key("Tab");
                    X().Key("ctrl+a BackSpace");
                    if (*pszValue != '\0')
                        X().Type(pszValue);
                    X().Key("Return");
                    EXPECT_LE(AnswerMessages(kMostPanelMessages), kMostPanelMessages)
                        << "more than one message after \"" << pszValue << "\"";
                    ClosePanel(row, window);
                    if (Saved("typed") != before) {
                        std::cout << row.pszName << ", tab stop " << nStop << ": \"" << pszValue << "\" changed the drawing\n";
                        X().Key("ctrl+z");
                        EXPECT_TRUE(Saved("undone") == before) << "Undo did not give the drawing back";
                    }
                }
            }
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }

    // Each row's first number field emptied and the drawing clicked: the field's check asks
    // once at most, and once its message is answered, by each of the keys a hand answers it
    // with, none comes back; Escape (the close box, for a panel) then closes the window without
    // asking, and the drawing keeps its bytes.
    void EmptyAndClickAway(std::span<const FieldRow> rows)
    {
        for (const FieldRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            X().Key("ctrl+a");
            const std::string before = Saved("before");
            X().Key("ctrl+a");
            const std::vector<int> stops = NumberFieldStops(row);
            ASSERT_FALSE(stops.empty()) << "no number field";
            for (const char* pszAnswer : kAnswerKeys) {
                SCOPED_TRACE(std::string("answered by ") + pszAnswer);
                X().Key("ctrl+a");
                const std::string window = OpenPrepared(row);
                ASSERT_FALSE(window.empty()) << "it never opened";
                WaitForFocus(window);
                for (int i = 0; i < stops.front(); ++i)
                    X().Key("Tab");
                X().Key("ctrl+a BackSpace");
                m_session.ClickMain(kFreePaper.x, kFreePaper.y);
                const int nMessages = AnswerMessages(kMostPanelMessages, pszAnswer);
                EXPECT_LE(nMessages, kMostPanelMessages) << "the message came back after it was answered";
                // How many asked, for the record.
                std::cout << row.pszName << ", answered by " << pszAnswer << ": " << nMessages << " message(s)\n";
                if (X().HasWindow(row.pszWindow)) {
                    WaitForFocus(window);
                    X().Key("Escape");
                    EXPECT_EQ(AnswerMessages(kMostPanelMessages), 0) << "Escape asked about the field";
                }
                if (X().HasWindow(row.pszWindow)) {
                    ADD_FAILURE() << "Escape left it open";
                    CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Modal}, window);
                    AnswerMessages();
                }
                EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "it stayed open";
                WaitForMainFocus();
            }
            EXPECT_TRUE(Saved("after") == before) << "the drawing changed";
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }

    std::string m_strBeforeFile;
    std::ostringstream m_taken;
    int m_nExports = 0;
    bool m_bLost = false;
};

TEST_F(FieldSweep, TheTransformDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kTransformRows);
}

TEST_F(FieldSweep, TheSetupAndLaceDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kSetupRows);
}

TEST_F(FieldSweep, MultiCopyLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kMultiCopyRows);
}

TEST_F(FieldSweep, TheArrayAndPatternDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kArrayRows);
}

TEST_F(FieldSweep, TheRectangleArrayLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kRectangleArrayRows);
}

TEST_F(FieldSweep, ExportAndPrintLetGoOfEveryValueAndLeaveTheDrawing)
{
    SweepFields(kOutputRows);
}

TEST_F(FieldSweep, BarCodesLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kBarcodeRows);
}

TEST_F(FieldSweep, CharacteristicStrokeAndLinearReliefLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kTextStrokeAndReliefRows);
}

TEST_F(FieldSweep, ThePanelsAskOnceAtMostAndUndoGivesTheDrawingBack)
{
    SweepPanelFields(kPanelRows);
}

TEST_F(FieldSweep, TheEffectPanelsAskOnceAtMostAndUndoGivesTheDrawingBack)
{
    SweepPanelFields(kEffectPanelRows);
}

TEST_F(FieldSweep, TheToolSheetAndTheSineCurveLetGoOfEveryValueAndLeaveTheDrawing)
{
    SweepFields(kToolRows);
}

// Each picture command's walk chooses the picture again for every value: a walk of its own.
TEST_F(FieldSweep, ImageReliefLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kImageReliefRows);
}

TEST_F(FieldSweep, PatternsLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kPatternsRows);
}

TEST_F(FieldSweep, MorePatternsLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kMorePatternsRows);
}

TEST_F(FieldSweep, DeflectionLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kDeflectionRows);
}

TEST_F(FieldSweep, AnEmptiedFieldLeftForTheDrawingAsksOnceAtMost)
{
    EmptyAndClickAway(kClickAwayRows);
}

// The drawing holds one line, drawn with the Line tool: Select All picks it alone, the dragon
// curve's first step.
class FieldSweepOnALine : public FieldSweep {
protected:
    std::string SampleDrawingArguments() const override { return " 0"; }
    void SetUp() override
    {
        FieldSweep::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_session.ClickMain(kLineTool.x, kLineTool.y);
        m_session.ClickMain(kLineStart.x, kLineStart.y);
        m_session.ClickMain(kLineEnd.x, kLineEnd.y);
        m_session.ClickMain(kSelectTool.x, kSelectTool.y);
    }
};

TEST_F(FieldSweepOnALine, TheDragonCurveLetsGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kDragonRows);
}

} // namespace
} // namespace dialogsweep
