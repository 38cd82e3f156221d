// The program as a user meets the dialogs: the menu commands of the main frame open them on
// the active drawing, and the Parameters chosen reach the application and its profile.
#include "Dudoviza/dialogs/optiondlg.h"
#include "Dudoviza/dialogs/ppositiondlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"

#include <gtest/gtest.h>

namespace {

// The fixture runs the whole program and keeps the view of the active child window. Drawing() goes
// through m_pView, so the pointer has to belong to the run in progress; a test that stops the
// program must clear it or fetch it again.
class TransformCommandsProgram : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        ASSERT_NE(pChild, nullptr);
        m_pView = dynamic_cast<COrvantaView*>(pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        // This also runs when an assertion in SetUp has failed, so both pointers may be null here.
        // The flag is cleared while the document still exists, before the base class takes the
        // program down.
        if (Frame() != nullptr && m_pView != nullptr)
            m_pView->GetDocument()->SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }
    CAllLayer* Drawing() { return m_pView->GetDocument()->GetCurAllLayer(); }

    COrvantaView* m_pView = nullptr;
};

} // namespace

TEST_F(TransformCommandsProgram, PositionsWaitsForASelectionAndThenMovesIt)
{
    // Nothing is selected yet, so the command must be refused. This has to come before the path is
    // added below, and no dialog answer is queued for it.
    EXPECT_FALSE(Driver().ChooseMenuCommand(Frame(), ID_POSITIONS));
    auto* pPath = new CPolyLine;
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(10, 20), PL_MOVETO));
    pPath->m_PointList.AddTail(CPLPoint(CFPoint(30, 40), PL_LINETO));
    Drawing()->AddItem(pPath);
    Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
    const CFRect before = Drawing()->GetSelectionRect();
    // The answer is queued first because the menu command runs the dialog modally and returns
    // after it has closed.
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ChooseComboItem(p, IDC_TRANSFORM_H_UNIT, 0);
        Driver().ClickButton(p, IDC_POSITION_RELATIVE);
        Driver().SetItemText(p, IDC_TRANSFORM_H, "5");
        Driver().ClickButton(p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_POSITIONS));
    // The measured left edge is the base, not the point's x of 10, so whatever the bounds add
    // around the points drops out of the comparison.
    EXPECT_NEAR(Drawing()->GetSelectionRect().left, before.left + 5, 1e-9);
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO));
    EXPECT_NEAR(Drawing()->GetSelectionRect().left, before.left, 1e-9);
}

TEST_F(TransformCommandsProgram, ParametersReachTheApplicationAndItsProfile)
{
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ChooseComboItem(p, IDC_OPTION_UNIT, 0);
        platform::ui::EnterText(Driver(), p, IDC_OPTION_NUDGE, "3.5");
        platform::ui::EnterText(Driver(), p, IDC_OPTION_DUPLICATE_H, "12");
        Driver().ClickButton(p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_PARAMETERS));
    EXPECT_DOUBLE_EQ(App().m_dNudge, 3.5);
    EXPECT_DOUBLE_EQ(App().m_dDuplicateX, 12.0);
    EXPECT_EQ(App().m_nUnitIndex, 0);
    // Stop() ends the run that owns this view. The pointer is cleared so that TearDown does not
    // reach through it if the second Start() fails.
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    m_pView = nullptr;
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_DOUBLE_EQ(App().m_dNudge, 3.5);
    EXPECT_DOUBLE_EQ(App().m_dDuplicateX, 12.0);
    EXPECT_EQ(App().m_nUnitIndex, 0);
}

// "Undo Steps" is the length of every drawing's undo list: set to 3 in the dialog it keeps
// the last three of five nudges, and after a restart it still does.
TEST_F(TransformCommandsProgram, UndoStepsSetInParametersLimitTheUndoList)
{
    // Nudges a new path five times and returns how many Undo commands succeed, or -1 without a
    // view. It looks the view up itself because it is called once before and once after the
    // restart.
    auto undoableNudges = [&] {
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        m_pView = pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
        if (m_pView == nullptr)
            return -1;
        m_pView->m_bViewActive = 1;
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(10, 20), PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(30, 40), PL_LINETO));
        Drawing()->AddItem(pPath);
        Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pPath));
        const double x0 = Drawing()->GetSelectionRect().left;
        for (int i = 0; i < 5; ++i) {
            Driver().KeyDown(m_pView, VK_RIGHT);
            Driver().KeyUp(m_pView, VK_RIGHT);
        }
        // The mean of the five moves stands for one nudge, so the test need not know the nudge
        // distance.
        const double step = (Drawing()->GetSelectionRect().left - x0) / 5;
        int nUndone = 0;
        // Undo reports false once the list is used up. The limit of 10 ends the loop should that
        // never happen.
        while (Driver().ChooseMenuCommand(Frame(), ID_EDIT_UNDO) && nUndone < 10)
            ++nUndone;
        // What stays undone is where the item stands: two nudges from where it began.
        EXPECT_NEAR(Drawing()->GetSelectionRect().left, x0 + (5 - nUndone) * step, 1e-9);
        return nUndone;
    };
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(Driver(), p, IDC_OPTION_UNDO_STEPS, "3");
        Driver().PressKey(nullptr, VK_TAB);
        platform::ui::ClickButtonWithMouse(Driver(), p, IDOK);
    });
    ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_PARAMETERS));
    EXPECT_EQ(App().m_nUndoSteps, 3u);
    EXPECT_EQ(undoableNudges(), 3);
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    m_pView = nullptr;
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(undoableNudges(), 3);
}
