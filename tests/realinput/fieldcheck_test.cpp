// A number field that checks itself, emptied with a real keyboard in the Operator's Window and
// left by Return: "Please enter a number." comes once, its OK gives the field back and no box
// follows it (the box, the frame's, gave the frame the keyboard as it went, the field lost the
// focus and checked again: a new box after every OK, until the program was killed); a number
// typed then moves the selection.
#include "tests/realinput/dialogsweep.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A namespace of its own: the suite is built as one unit.
namespace fieldcheck {
namespace {

using dialogsweep::DialogSweep;
using dialogsweep::kDrawingArea;
using dialogsweep::kOperatorBar;
using dialogsweep::kOperatorKeys;
using dialogsweep::Spot;
using realinput::ChangedPixels;

// The bar's X field, in the main window.
constexpr Spot kOperatorX{641, 518};
// A message box of the program's own bears its name alone.
constexpr char kProgramMessageBox[] = "^Vellumet$";
constexpr int kBarPolls = 20;

class FieldCheckWalk : public DialogSweep {
protected:
    void ClickMain(Spot spot) { m_session.ClickMain(spot.x, spot.y); }
    // Selects the drawing and opens the Operator's Window over it; false when the bar never
    // showed.
    bool OpenOperatorsWindow()
    {
        X().Key("ctrl+a");
        const QImage drawing = Screen();
        X().Key(kOperatorKeys);
        for (int i = 0; i < kBarPolls; ++i)
            if (ChangedPixels(drawing, Screen(), kOperatorBar) > 0)
                return true;
        return false;
    }
    // OK on the prompt (Escape, its only button's key: Return's key-up would reach the field
    // after the box and apply it again) once the box holds the keyboard; false when none came or
    // it stayed.
    bool AnswerPrompt()
    {
        const std::string box = X().WaitForWindow(kProgramMessageBox);
        if (box.empty())
            return false;
        WaitForFocus(box);
        X().Key("Escape");
        return X().WaitForWindowGone(kProgramMessageBox);
    }

    // Empties the X field, leaves it as leave() does, and judges: one prompt, none after its OK,
    // and the field has the keyboard again (a number typed there moves the selection).
    void EmptyAndLeaveX(const std::function<void()>& leave)
    {
        ClickMain(kOperatorX);
        X().Key("End shift+Home BackSpace");
        leave();
        ASSERT_TRUE(AnswerPrompt()) << "no prompt for the emptied field";
        const bool bAgain = ShowsOnceIdle(kProgramMessageBox);
        ASSERT_FALSE(bAgain) << "the prompt came back after its OK";
        const QImage before = Screen();
        X().Type("100");
        X().Key("Return");
        EXPECT_GT(ChangedPixels(before, Screen(), kDrawingArea), 0) << "the typed X moved nothing";
        EXPECT_FALSE(X().HasWindow(kProgramMessageBox));
    }
};

TEST_F(FieldCheckWalk, AnEmptiedFieldPromptsOnceAndGivesTheFieldBack)
{
    ASSERT_TRUE(OpenOperatorsWindow()) << "the Operator's Window did not open";
    EmptyAndLeaveX([this] { X().Key("Return"); });
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

// Left by a click on the drawing or by Tab, the emptied field prompts once too, and its OK
// gives the field back: the click is spent on the refused move (the drawing is neither
// deselected nor drawn on), and a number typed then moves the selection. The click's
// activation of the drawing window went on after the check had taken the focus back: the
// drawing took it once more, and the field checked again.
TEST_F(FieldCheckWalk, AnEmptiedFieldLeftByAClickOrTabPromptsOnce)
{
    ASSERT_TRUE(OpenOperatorsWindow()) << "the Operator's Window did not open";
    const auto leaveByClick = [this] { ClickMain(dialogsweep::kFreePaper); };
    const auto leaveByTab = [this] { X().Key("Tab"); };
    for (const auto& leave : {std::function<void()>(leaveByClick), std::function<void()>(leaveByTab)}) {
        EmptyAndLeaveX(leave);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

} // namespace
} // namespace fieldcheck
