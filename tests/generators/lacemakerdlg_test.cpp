// The lace dialog driven through the test driver: its first opening, the lengths it remembers
// with their units, unit changes, the half-point arrows and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Dudoviza/generators/lacemakerdlg.h"
#include "outside/general/units.h"
#include "platform/core/profile.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

using platform::ui::CTestDriver;

namespace {

// SetUp clears this section and Stored reads from it, so the name has to be the one the dialog
// itself writes under; with a different name the tests would see leftovers of earlier runs and
// find no stored values.
constexpr char kSection[] = "CLaceMakerDlg";
// Positions in the unit lists, not UNIT_ codes: they go to ChooseComboItem as they are and pass
// through GetStandardUnit before a conversion. Position 0 is points, which the tests write as a
// plain 0.
constexpr int kUnitMm = 1;
constexpr int kUnitInch = 3;

class LaceDialog : public ::testing::Test {
protected:
    // A null key drops the whole section. A test that ends with OK stores its lengths and units,
    // and without this they would become the opening values of the next test.
    void SetUp() override { platform::AppProfile().WriteProfileString(kSection, nullptr, nullptr); }
    // Runs the dialog: act drives it, then OK is pressed (Cancel when OK does not end it).
    INT_PTR Run(CLaceMakerDlg& dialog, const std::function<void(CWnd*)>& act)
    {
        // The answer is registered before DoModal because DoModal does not return until the dialog
        // has ended. The lambda may hold act by reference, since it runs while Run is still on the
        // stack.
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, IDOK);
            // A dialog that refuses OK is still modal here. Cancel is then what lets DoModal
            // return; without it the test would hang. The flag keeps the refusal visible, as the
            // result of DoModal would look like an ordinary Cancel.
            if (p->ContinueModal()) {
                m_bStayedOpen = true;
                m_driver.ClickButton(p, IDCANCEL);
            }
        });
        return dialog.DoModal();
    }
    // atof gives 0 for text that does not start with a number, so an empty field fails the
    // comparisons as 0 instead of stopping the test.
    double Number(CWnd* p, UINT nID) { return std::atof(m_driver.GetItemText(p, nID)); }
    // The empty default makes a key that was never written read as an empty string, which the
    // refusal test relies on.
    static CString Stored(const char* pszKey) { return platform::AppProfile().GetProfileString(kSection, pszKey, ""); }

    CTestDriver m_driver;
    // Run sets this and never resets it. Each test gets a fresh fixture, so it starts false, but a
    // second Run in the same test would still see the first one's refusal.
    bool m_bStayedOpen = false;
};

} // namespace

TEST_F(LaceDialog, FirstOpeningOffersItsDefaultsInPointsAndRemembersThem)
{
    CLaceMakerDlg dialog;
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      EXPECT_DOUBLE_EQ(Number(p, IDC_LACE_WIDTH), 900.0);
                      EXPECT_DOUBLE_EQ(Number(p, IDC_LACE_HEIGHT), 600.0);
                      EXPECT_EQ(platform::ui::GetCurSel(p, IDC_LACE_WIDTH_UNIT), 0);
                      EXPECT_EQ(platform::ui::GetCurSel(p, IDC_LACE_HEIGHT_UNIT), 0);
                  }),
              IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetWidth(), 900.0);
    EXPECT_DOUBLE_EQ(dialog.GetHeight(), 600.0);
    // The length is compared as a number because its stored text may be in exponent form, while
    // the unit index is stored as a plain integer and can be compared as text.
    EXPECT_EQ(std::atof(Stored("m_dWidth")), 900.0);
    EXPECT_EQ(Stored("m_nLastIndexW"), CString("0"));
}

TEST_F(LaceDialog, UnitsConvertTheShownLengthAndReopenAsLeft)
{
    {
        CLaceMakerDlg dialog;
        ASSERT_EQ(Run(dialog,
                      [&](CWnd* p) {
                          // Width there and back: the same number again.
                          platform::ui::ChooseComboItem(p, IDC_LACE_WIDTH_UNIT, kUnitMm);
                          EXPECT_NEAR(Number(p, IDC_LACE_WIDTH), LengthConvert(900.0, UNIT_POINT, UNIT_MM, 0), 1e-6);
                          platform::ui::ChooseComboItem(p, IDC_LACE_WIDTH_UNIT, 0);
                          EXPECT_NEAR(Number(p, IDC_LACE_WIDTH), 900.0, 1e-6);
                          // The height keeps its own unit; the width's stays points.
                          platform::ui::ChooseComboItem(p, IDC_LACE_HEIGHT_UNIT, kUnitInch);
                          EXPECT_NEAR(Number(p, IDC_LACE_HEIGHT), 600.0 / 72.0, 1e-6);
                          EXPECT_NEAR(Number(p, IDC_LACE_WIDTH), 900.0, 1e-6);
                          // Typed while the height is in inches, so 3 must come back as 3 * 72 =
                          // 216 points: the getters answer in points whatever unit is shown.
                          platform::ui::EnterText(m_driver, p, IDC_LACE_HEIGHT, "3");
                      }),
                  IDOK);
        EXPECT_NEAR(dialog.GetWidth(), 900.0, 1e-6);
        EXPECT_NEAR(dialog.GetHeight(), 216.0, 1e-9);
    }
    // A second dialog object shares nothing with the first except the profile, so the inches and
    // the 3 can only have been read from there.
    CLaceMakerDlg again;
    Run(again, [&](CWnd* p) {
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_LACE_HEIGHT_UNIT), kUnitInch);
        EXPECT_DOUBLE_EQ(Number(p, IDC_LACE_HEIGHT), 3.0);
    });
    EXPECT_NEAR(again.GetHeight(), 216.0, 1e-9);
}

TEST_F(LaceDialog, ArrowsStepHalfAPointAndNeverReachNothing)
{
    struct Case {
        int nUnit;
        const char* pszStart;
        int nArrow; // +1 the upper arrow, -1 the lower
        double dPoints;
    };
    // A step is half a point in whatever unit is shown. 0.3 up gives 0.8; 0.3 down would be -0.2
    // and 0.5 down exactly 0, and both stop at 0.01. For 1 mm the length is first taken to points,
    // about 2.835, and the step makes it about 3.335.
    const Case cases[] = {
        {0, "0.3", 1, 0.8},
        {0, "0.3", -1, 0.01},
        {0, "0.5", -1, 0.01},
        {0, "10", -1, 9.5},
        {kUnitMm, "1", 1, LengthConvert(1, UNIT_MM, UNIT_POINT, 0) + 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStart);
        CLaceMakerDlg dialog;
        double dShown = 0.0;
        ASSERT_EQ(Run(dialog,
                      [&](CWnd* p) {
                          // The unit is chosen before the number is typed, because a unit change
                          // converts the number already in the field; the other order would alter
                          // the start value of the case.
                          platform::ui::ChooseComboItem(p, IDC_LACE_HEIGHT_UNIT, c.nUnit);
                          // Typed and stepped without leaving the field: the typed number steps.
                          m_driver.SetItemText(p, IDC_LACE_HEIGHT, c.pszStart);
                          platform::ui::StepSpin(p, IDC_LACE_HEIGHT_SPIN, c.nArrow);
                          dShown = Number(p, IDC_LACE_HEIGHT);
                      }),
                  IDOK);
        EXPECT_NEAR(dialog.GetHeight(), c.dPoints, 1e-9);
        // The expected points are converted back to the unit of the case, so the field and the
        // getter are checked against the same length.
        EXPECT_NEAR(dShown, LengthConvert(c.dPoints, UNIT_POINT, GetStandardUnit(c.nUnit), 0), 1e-9);
    }
}

// OK is refused first and Run then cancels. The empty stored width shows that neither of the two
// wrote the profile.
TEST_F(LaceDialog, TextThatIsNoNumberKeepsTheDialogOpenAndTheProfileUntouched)
{
    CLaceMakerDlg dialog;
    Run(dialog, [&](CWnd* p) { m_driver.SetItemText(p, IDC_LACE_WIDTH, "wide"); });
    EXPECT_TRUE(m_bStayedOpen);
    EXPECT_TRUE(Stored("m_dWidth").IsEmpty());
}

TEST_F(LaceDialog, AStoredUnitOutsideTheListGivesTheDefaults)
{
    platform::AppProfile().WriteProfileString(kSection, "m_dWidth", "5.0e+01");
    platform::AppProfile().WriteProfileString(kSection, "m_dHeight", "4.0e+01");
    // Only the height's unit is out of range; the width of 50 with unit 1 would be usable alone.
    // The test expects 900 for the width all the same: one bad index discards the whole stored
    // set, not just its own field.
    platform::AppProfile().WriteProfileString(kSection, "m_nLastIndexH", "9");
    platform::AppProfile().WriteProfileString(kSection, "m_nLastIndexW", "1");
    CLaceMakerDlg dialog;
    Run(dialog, [&](CWnd* p) {
        EXPECT_DOUBLE_EQ(Number(p, IDC_LACE_WIDTH), 900.0);
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_LACE_HEIGHT_UNIT), 0);
    });
    EXPECT_DOUBLE_EQ(dialog.GetHeight(), 600.0);
}
