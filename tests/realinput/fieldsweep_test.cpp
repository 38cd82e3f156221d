// Every dialog with number fields, with a real keyboard and mouse under a window manager, fed
// what a hand types by mistake: an emptied field, a letter, a negative number and a huge one,
// into each of its first fields in turn, then Return (OK, or the button that has the focus).
// Whatever the dialog makes of it, it must let go: a message is answered once, Escape then
// closes the dialog, and no message keeps coming back. While each dialog runs, a click on the
// drawing window's close button, the main window's File menu and a shortcut of the drawing
// (Ctrl+S, Stroke) do nothing. After the dialog, the drawing is what it was before (its bytes;
// for the transformations, which Undo takes back by the inverse transformation, what the screen
// shows), every change the dialog made undone by Undo, and the program printed nothing.
#include "tests/realinput/dialogsweep.h"

#include <gtest/gtest.h>

namespace dialogsweep {
namespace {

// How the drawing after a dialog is judged.
enum class Judge {
    // OK changes the drawing by one undo step: its bytes come back.
    Bytes,
    // OK transforms the selection: the screen comes back.
    Screen,
    // OK changes settings outside the undo steps (grid, guidelines, paper): only that the
    // dialog lets go.
    Settings,
};

// What a pick that follows OK asks for.
enum class Pick {
    None,
    // A point or an object of the drawing: Escape gives the pick up.
    EscapeIt,
};

struct FieldRow {
    const char* pszName;
    const char* pszKeys;
    const char* pszWindow;
    // The controls (in tab order, from the first field) that are typed into.
    int nFields;
    Judge judge;
    Pick pick = Pick::None;
    // Tab stops before the first field: buttons that Return would press (Fill with Lines opens
    // the line's Outline dialog from its first four).
    int nFirstField = 0;
};

// The values typed: an emptied field, a letter, a negative and a huge number.
const char* const kValues[] = {"", "a", "-5", "99999999999"};
// The Stroke dialog, which Ctrl+S would open over the drawing.
constexpr char kStrokeDialog[] = "^(Outline Dialog|勾画轮廓)$";
constexpr char kProgramMessageBox[] = "^Vellumet$";
// A message that comes back more often than this after being answered is a trap.
constexpr int kMostMessages = 3;
// The main window's title while it shows no drawing, and the file chooser of File > Open.
constexpr char kProgramName[] = "Vellumet";
constexpr char kOpenChooser[] = "^(Open|打开)$";
// The drawing window's own close button, at the right end of the menu bar while it is
// maximised: this far from the main window's right edge.
constexpr int kDrawingCloseFromRight = 10;

// Fill with Lines' four line buttons (horizontal, vertical, inner and outer frame) come before
// its two spacing fields.
constexpr int kInterlaceLineButtons = 4;

const FieldRow kTransformRows[] = {
    {"Parameters", "F2", "^(Parameters|参数设置)$", 2, Judge::Screen},
    {"Positions", "F3", "^(Transformation-Positon|对象位置)$", 2, Judge::Screen},
    {"Size", "F4", "^(Transformation-Size|对象尺寸)$", 2, Judge::Screen},
    {"Rotate", "alt+t r Return", "^(Rotation|对象旋转)$", 2, Judge::Screen},
    {"Skew", "alt+t k", "^(Transformation-Skew|对象偏斜)$", 2, Judge::Screen},
};
const FieldRow kSetupRows[] = {
    {"Grid Setup", "alt+l Up Up Return", "^(Grid Setup|网格设置)$", 2, Judge::Settings},
    {"Guideline Setup", "alt+l Up Return", "^(Guideline setup|辅助线设置)$", 2, Judge::Settings},
    {"Page Setup", "alt+f p Return", "^(Page Setup|页面设置)$", 2, Judge::Settings},
    {"Lace", "ctrl+l", "^(Lace|自动花边)$", 2, Judge::Bytes},
    {"MultiCopy", "alt+e Up Up Return", "^(MultiCopy|多重复制)$", 2, Judge::Bytes},
};
const FieldRow kArrayRows[] = {
    {"Array around a Circle", "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$", 2, Judge::Bytes,
     Pick::EscapeIt},
    {"Array around an Ellipse", "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$", 2, Judge::Bytes,
     Pick::EscapeIt},
    {"Array", "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$", 2, Judge::Bytes},
    {"L-System", "alt+c Up Up Up Return", "^(Fractal|分形)$", 2, Judge::Bytes},
    {"Fill with Lines", "ctrl+u", "^(Interlacement|交错直线)$", 2, Judge::Bytes, Pick::None, kInterlaceLineButtons},
    {"Linear Relief", "alt+c n", "^(Linear Relief|直线浮雕)$", 2, Judge::Bytes},
};

class FieldSweep : public DialogSweep {
protected:
    // Answers the program's messages as they come; false when one keeps coming back.
    bool AnswerMessages()
    {
        for (int i = 0; i <= kMostMessages; ++i) {
            if (!ShowsOnceIdle(kProgramMessageBox))
                return true;
            const std::string box = X().WaitForWindow(kProgramMessageBox);
            WaitForFocus(box);
            X().Key("Return");
        }
        return false;
    }

    // Whether the main window shows a drawing (its title then names it).
    bool DrawingOpen()
    {
        std::string name = X().Run("xdotool getwindowname " + m_session.MainWindow());
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        return name != kProgramName;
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
            if (X().HasWindow(row.pszWindow)) {
                WaitForFocus(window);
                X().Key("Escape");
                X().WaitForWindowGone(row.pszWindow);
            }
            WaitForMainFocus();
            X().Key("ctrl+o");
            EXPECT_TRUE(m_session.AnswerFileDialog(kOpenChooser, m_strBeforeFile));
            X().WaitForWindow("^Vellumet.*before");
            return;
        }
        ExpectMainMenuInert();
        WaitForFocus(window);
        X().Key("ctrl+s");
        if (ShowsOnceIdle(kStrokeDialog)) {
            ADD_FAILURE() << "Ctrl+S opened Stroke from the dialog";
            X().Key("Escape");
        }
    }

    // One value typed into the field at tab stop nField, then Return; the dialog is left
    // however it answers. True when OK was taken (the dialog went without Escape).
    bool TypeAndReturn(const FieldRow& row, int nField, const char* pszValue)
    {
        const std::string window = Open(row.pszKeys, row.pszWindow);
        EXPECT_FALSE(window.empty()) << "it never opened";
        if (window.empty()) {
            // The program is gone or stuck: the rest of the sweep would only wait.
            m_bLost = true;
            return false;
        }
        WaitForFocus(window);
        for (int i = 0; i < row.nFirstField + nField; ++i)
            X().Key("Tab");
        X().Key("ctrl+a BackSpace");
        if (*pszValue != '\0')
            X().Type(pszValue);
        X().Key("Return");
        EXPECT_TRUE(AnswerMessages()) << "a message kept coming back after \"" << pszValue << "\"";
        bool bTaken = !X().HasWindow(row.pszWindow);
        if (bTaken && row.pick == Pick::EscapeIt) {
            X().Key("Escape");
            bTaken = false;
        }
        if (!bTaken) {
            WaitForFocus(window);
            X().Key("Escape");
            EXPECT_TRUE(AnswerMessages()) << "a message kept coming back after Escape";
            EXPECT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open after \"" << pszValue << "\"";
            if (X().HasWindow(row.pszWindow)) {
                CloseByCloseBox(DialogRow{row.pszName, row.pszKeys, row.pszWindow, Kind::Modal}, window);
                AnswerMessages();
            }
        }
        WaitForMainFocus();
        return bTaken;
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
                const std::string window = Open(row.pszKeys, row.pszWindow);
                ASSERT_FALSE(window.empty()) << "it never opened";
                ExpectTheDrawingInert(row, window);
                if (X().HasWindow(row.pszWindow)) {
                    WaitForFocus(window);
                    X().Key("Escape");
                    AnswerMessages();
                    ASSERT_TRUE(X().WaitForWindowGone(row.pszWindow)) << "Escape left it open";
                }
                WaitForMainFocus();
                X().Key("ctrl+a");
            }
            for (int nField = 0; nField < row.nFields; ++nField) {
                for (const char* pszValue : kValues) {
                    if (m_bLost)
                        return;
                    SCOPED_TRACE(std::string("field ") + std::to_string(nField) + " \"" + pszValue + "\"");
                    X().Key("ctrl+a");
                    if (TypeAndReturn(row, nField, pszValue) && row.judge != Judge::Settings)
                        X().Key("ctrl+z");
                }
            }
            switch (row.judge) {
            case Judge::Bytes:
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

    std::string m_strBeforeFile;
    bool m_bLost = false;
};

TEST_F(FieldSweep, TheTransformDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kTransformRows);
}

TEST_F(FieldSweep, TheSetupLaceAndCopyDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kSetupRows);
}

TEST_F(FieldSweep, TheArrayAndPatternDialogsLetGoOfEveryValueAndUndoGivesTheDrawingBack)
{
    SweepFields(kArrayRows);
}

} // namespace
} // namespace dialogsweep
