// The settings dialog driven through the test driver: lengths kept in points across unit
// changes, the clamps on the arrows and the undo count, and what OK and Cancel hand back.
#include "Dudoviza/dialogs/optiondlg.h"
#include "outside/general/units.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using platform::ui::ChooseComboItem;
using platform::ui::CTestDriver;
using platform::ui::EnterText;
using platform::ui::FocusItem;
using platform::ui::StepSpin;

namespace {

// Positions in the unit list. Position 0, which the tests below pass directly, stores a typed
// length unchanged, so it is the point.
constexpr int kMmIndex = 1;
constexpr int kInchIndex = 3;

class OptionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lengths are points picked for short inch figures: 18 / 72 = 0.25 and 7.2 / 72 = 0.1.
        m_values.dDuplicateX = 18.0;
        m_values.dDuplicateY = -9.0;
        m_values.dNudge = 7.2;
        m_values.nUndoSteps = 10;
        m_values.nUnitIndex = kMmIndex;
    }
    // The answer is registered before DoModal because that call returns only when the dialog has
    // closed. The dialog works on the address of m_values, so tests read the outcome there
    // afterwards.
    INT_PTR Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        COptionDlg dialog(&m_values);
        return dialog.DoModal();
    }
    double Number(CWnd* p, UINT nID) { return std::atof(m_driver.GetItemText(p, nID)); }

    CTestDriver m_driver;
    COptionValues m_values;
};

} // namespace

TEST_F(OptionDialog, UnitChangesShowTheSameLengthsAgain)
{
    ASSERT_EQ(Run([&](CWnd* p) {
                  // The expected figure comes from LengthConvert itself, so this checks that the
                  // dialog agrees with it and does not pin the factor.
                  EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_NUDGE), LengthConvert(7.2, UNIT_POINT, UNIT_MM, 0));
                  ChooseComboItem(p, IDC_OPTION_UNIT, kInchIndex);
                  EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_DUPLICATE_H), 0.25);
                  EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_NUDGE), 0.1);
                  // Returning to millimetres before OK makes a full round trip. The checks after
                  // the dialog then show that the switches left the stored points within 1e-9 of
                  // their start.
                  ChooseComboItem(p, IDC_OPTION_UNIT, kMmIndex);
                  EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_DUPLICATE_V), LengthConvert(-9.0, UNIT_POINT, UNIT_MM, 0));
              }),
              IDOK);
    EXPECT_NEAR(m_values.dDuplicateX, 18.0, 1e-9);
    EXPECT_NEAR(m_values.dDuplicateY, -9.0, 1e-9);
    EXPECT_NEAR(m_values.dNudge, 7.2, 1e-9);
    EXPECT_EQ(m_values.nUnitIndex, kMmIndex);
}

TEST_F(OptionDialog, TypedValuesConfirmedWithEnterAreAllKept)
{
    ASSERT_EQ(Run([&](CWnd* p) {
                  // The unit is switched before typing, so "5" and "2" are read as points and
                  // stored as they stand.
                  ChooseComboItem(p, IDC_OPTION_UNIT, 0);
                  EnterText(m_driver, p, IDC_OPTION_DUPLICATE_H, "5");
                  EnterText(m_driver, p, IDC_OPTION_NUDGE, "2");
                  // OK follows directly, without a move to another field, so the raise from 0 to 1
                  // must also happen on confirming.
                  EnterText(m_driver, p, IDC_OPTION_UNDO_STEPS, "0");
              }),
              IDOK);
    EXPECT_DOUBLE_EQ(m_values.dDuplicateX, 5.0);
    EXPECT_DOUBLE_EQ(m_values.dNudge, 2.0);
    EXPECT_EQ(m_values.nUndoSteps, 1u);
    EXPECT_EQ(m_values.nUnitIndex, 0);
}

TEST_F(OptionDialog, ArrowsAndTheUndoCountKeepTheirBounds)
{
    const COptionValues before = m_values;
    ASSERT_EQ(Run(
                  [&](CWnd* p) {
                      ChooseComboItem(p, IDC_OPTION_UNIT, 0);
                      // The nudge arrow stops at 0, while the duplicate distance below steps from
                      // 0 to -1, because an offset may point either way.
                      m_driver.SetItemText(p, IDC_OPTION_NUDGE, "0");
                      StepSpin(p, IDC_OPTION_NUDGE_SPIN, -1);
                      EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_NUDGE), 0.0);
                      m_driver.SetItemText(p, IDC_OPTION_DUPLICATE_H, "0");
                      StepSpin(p, IDC_OPTION_DUPLICATE_H_SPIN, -1);
                      EXPECT_DOUBLE_EQ(Number(p, IDC_OPTION_DUPLICATE_H), -1.0);
                      // The count starts at the 10 from SetUp, so one step up gives 11.
                      StepSpin(p, IDC_OPTION_UNDO_STEPS_SPIN, 1);
                      EXPECT_EQ(Number(p, IDC_OPTION_UNDO_STEPS), 11);
                      EnterText(m_driver, p, IDC_OPTION_UNDO_STEPS, "0");
                      // Moving the focus away is what rewrites the 0 as 1, while the dialog is
                      // still open.
                      FocusItem(p, IDC_OPTION_NUDGE);
                      EXPECT_EQ(Number(p, IDC_OPTION_UNDO_STEPS), 1);
                  },
                  IDCANCEL),
              IDCANCEL);
    // Cancel hands back nothing.
    EXPECT_EQ(m_values.dNudge, before.dNudge);
    EXPECT_EQ(m_values.dDuplicateX, before.dDuplicateX);
    EXPECT_EQ(m_values.nUndoSteps, before.nUndoSteps);
}
