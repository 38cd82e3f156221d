// The modal array dialogs driven through the test driver: first openings, the values they
// remember in the profile, unit changes, up-down steps and the checks on OK.
#include "Dudoviza/dialogs/arraycircledialog.h"
#include "Dudoviza/dialogs/arrayellipsedialog.h"
#include "Dudoviza/dialogs/multicopydialog.h"
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "outside/general/units.h"
#include "platform/core/profile.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using platform::ui::CTestDriver;

namespace {

// The profile sections, one for each dialog class, that the tests read back through Stored; a
// dialog added to these tests needs its section here as well.
constexpr const char* kSections[] = {"CArrayCircleDialog", "CArrayEllipseDialog", "CRectArrayDialog",
                                     "CMultiCopyDialog"};

// Gives each test an emptied set of profile sections and a driver that works the dialog while
// DoModal is running.
class ArrayDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values stored by an earlier test would otherwise replace the defaults expected at a
        // first opening and upset the checks that a key is empty.
        for (const char* pszSection : kSections)
            platform::AppProfile().WriteProfileString(pszSection, nullptr, nullptr);
    }
    // Runs the dialog: act drives it, then OK is pressed (Cancel when OK does not end it).
    INT_PTR Run(CDialog& dialog, const std::function<void(CWnd*)>& act)
    {
        // The answer has to be registered before DoModal, which returns only once the dialog has
        // ended.
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, IDOK);
            // Still modal after OK means the dialog refused its values. Cancel then ends it, as
            // DoModal would not return otherwise, and the flag lets the test tell the two outcomes
            // apart.
            if (p->ContinueModal()) {
                m_bStayedOpen = true;
                m_driver.ClickButton(p, IDCANCEL);
            }
        });
        return dialog.DoModal();
    }
    // atof gives 0 for text that is not a number, so an empty field also reads as 0.
    double Number(CWnd* p, UINT nID) { return std::atof(m_driver.GetItemText(p, nID)); }
    static CString Stored(const char* pszSection, const char* pszKey)
    {
        // The empty default makes a key that was never written read as an empty string, which the
        // IsEmpty checks use.
        return platform::AppProfile().GetProfileString(pszSection, pszKey, "");
    }

    CTestDriver m_driver;
    // Never set back to false; each test has its own fixture object and so starts with false.
    bool m_bStayedOpen = false;
};

} // namespace

TEST_F(ArrayDialogs, CircleDialogOpensWithItsDefaultsAndRemembersTheValues)
{
    {
        // The inner block ends the first dialog's life before the profile is edited and the second
        // dialog is built.
        CArrayCircleDialog dialog(nullptr);
        ASSERT_EQ(Run(dialog,
                      [&](CWnd* p) {
                          // The defaults fit together: 30 copies at 12 degrees make 360, a full
                          // circle.
                          EXPECT_EQ(Number(p, IDC_ARRAY_NUM), 30);
                          EXPECT_EQ(Number(p, IDC_ARRAY_ANGLE), 12);
                          EXPECT_EQ(m_driver.GetCheck(p, IDC_ARRAY_ROTATE), 0);
                          EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_ARRAY_CENTERX));
                          EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_ARRAY_CENTERY));
                          EXPECT_EQ(platform::ui::GetCurSel(p, IDC_ARRAY_UNIT), 0);
                          m_driver.SetItemText(p, IDC_ARRAY_NUM, "7");
                          m_driver.SetCheck(p, IDC_ARRAY_SETCENTER, 1);
                          m_driver.SetItemText(p, IDC_ARRAY_CENTERX, "36");
                      }),
                  IDOK);
        EXPECT_EQ(dialog.m_nNum, 7);
        EXPECT_TRUE(dialog.m_bSetCenterByNum);
        // The unit list is at entry 0, where the number typed is returned unconverted.
        EXPECT_DOUBLE_EQ(dialog.GetCenterX(), 36.0);
    }
    EXPECT_EQ(Stored("CArrayCircleDialog", "m_nNum"), CString("7"));
    // A separation colour keeps its model and components; the name is not stored.
    platform::AppProfile().WriteProfileString("CArrayCircleDialog", "m_colorTo", "6,0,0,0,255,");
    CArrayCircleDialog again(nullptr);
    ASSERT_EQ(Run(again,
                  [&](CWnd* p) {
                      EXPECT_EQ(Number(p, IDC_ARRAY_NUM), 7);
                      // Restored ticked, the centre fields still wait for a click on the box.
                      EXPECT_EQ(m_driver.GetCheck(p, IDC_ARRAY_SETCENTER), 1);
                      EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_ARRAY_CENTERX));
                  }),
              IDOK);
    // The stored text is the model followed by the components: 6 is the separation model, and 255
    // is the fourth component, nValue[3].
    EXPECT_EQ(again.m_colorTo.nModel, COLOR_MODEL_SEPARATION);
    EXPECT_EQ(again.m_colorTo.nValue[3], 255);
    EXPECT_EQ(again.m_colorTo.szName[0], 0);
    // Pressing OK again must leave the text as it was, so the colour survives both reading and
    // writing.
    EXPECT_EQ(Stored("CArrayCircleDialog", "m_colorTo"), CString("6,0,0,0,255,"));
}

TEST_F(ArrayDialogs, CountsStepByOneAndRefuseZeroWithoutTouchingTheProfile)
{
    CArrayEllipseDialog dialog(nullptr);
    Run(dialog, [&](CWnd* p) {
        // The count has a lower limit of 1, so a step down from 1 changes nothing, while 150 still
        // steps up to 151. The angle stops at 180.
        m_driver.SetItemText(p, IDC_ARRAY_NUM, "1");
        platform::ui::StepSpin(p, IDC_ARRAY_NUM_SPIN, -1);
        EXPECT_EQ(Number(p, IDC_ARRAY_NUM), 1);
        m_driver.SetItemText(p, IDC_ARRAY_NUM, "150");
        platform::ui::StepSpin(p, IDC_ARRAY_NUM_SPIN, 1);
        EXPECT_EQ(Number(p, IDC_ARRAY_NUM), 151);
        m_driver.SetItemText(p, IDC_ARRAY_ANGLE, "180");
        platform::ui::StepSpin(p, IDC_ARRAY_ANGLE_SPIN, 1);
        EXPECT_EQ(Number(p, IDC_ARRAY_ANGLE), 180);
        // Zero is typed last so that it is the value Run's OK meets; a later step would change it.
        m_driver.SetItemText(p, IDC_ARRAY_NUM, "0");
    });
    EXPECT_TRUE(m_bStayedOpen);
    EXPECT_TRUE(Stored("CArrayEllipseDialog", "m_nNum").IsEmpty());
}

TEST_F(ArrayDialogs, EllipseWidthsReopenInTheUnitTheyWereStoredIn)
{
    {
        CArrayEllipseDialog dialog(nullptr);
        ASSERT_EQ(Run(dialog,
                      [&](CWnd* p) {
                          EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_ARRAY_LINEFROM));
                          // The unit is chosen before the widths are typed, so 2 and 3 are entered
                          // as millimetres and are not converted by the change.
                          platform::ui::ChooseComboItem(p, IDC_ARRAY_UNIT, 1);
                          m_driver.ClickButton(p, IDC_ARRAY_WIDTHBLEND);
                          EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_ARRAY_LINEFROM));
                          m_driver.SetItemText(p, IDC_ARRAY_LINEFROM, "2");
                          m_driver.SetItemText(p, IDC_ARRAY_LINETO, "3");
                      }),
                  IDOK);
        // The getter answers in points whatever unit is shown: 3 mm is about 8.504 points.
        EXPECT_NEAR(dialog.GetLineTo(), LengthConvert(3, UNIT_MM, UNIT_POINT, 0), 1e-9);
    }
    CArrayEllipseDialog again(nullptr);
    Run(again, [&](CWnd* p) {
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_ARRAY_UNIT), 1);
        // The reopened dialog has to show the typed 2 and 3 again, with entry 1 of the list
        // selected, and not their values in points.
        EXPECT_DOUBLE_EQ(Number(p, IDC_ARRAY_LINEFROM), 2);
        EXPECT_DOUBLE_EQ(Number(p, IDC_ARRAY_LINETO), 3);
    });
}

TEST_F(ArrayDialogs, RectangleUnitChangeThatFailsKeepsTheOldUnit)
{
    CRectArrayDialog dialog(CFRect(0, 0, 100, 50), nullptr);
    Run(dialog, [&](CWnd* p) {
        EXPECT_EQ(Number(p, IDC_RECTARRAY_ROWS), 5);
        EXPECT_EQ(Number(p, IDC_RECTARRAY_COLOFFSETX), 40);
        // Entry 3 is inches, so the offset of 40 points becomes 40 / 72, about 0.5556.
        platform::ui::ChooseComboItem(p, IDC_ARRAY_UNIT, 3);
        EXPECT_NEAR(Number(p, IDC_RECTARRAY_COLOFFSETX), 40.0 / 72.0, 1e-6);
        // Zero rows is not a valid count, and that makes the next unit change fail.
        m_driver.SetItemText(p, IDC_RECTARRAY_ROWS, "0");
        platform::ui::ChooseComboItem(p, IDC_ARRAY_UNIT, 1);
        // The list goes back to inches, the numbers stay inches.
        EXPECT_EQ(platform::ui::GetCurSel(p, IDC_ARRAY_UNIT), 3);
        EXPECT_NEAR(Number(p, IDC_RECTARRAY_COLOFFSETX), 40.0 / 72.0, 1e-6);
        // A valid row count is needed again, or Run's OK would be refused as well.
        m_driver.SetItemText(p, IDC_RECTARRAY_ROWS, "2");
        // Column "Dense": the selection's width in the unit, the field disabled.
        m_driver.ClickButton(p, IDC_RECTARRAY_COLDENSE);
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_RECTARRAY_COLOFFSETX));
    });
    // The dense offset is the width of the rectangle given to the constructor, 100, returned in
    // points although the dialog shows inches.
    EXPECT_NEAR(dialog.GetColumnOffsetX(), 100.0, 1e-6);
    // The unit index checked next shows that OK did write to this section, so the empty result
    // means that the dense setting itself is not stored.
    EXPECT_TRUE(Stored("CRectArrayDialog", "m_bColumnDense").IsEmpty());
    EXPECT_EQ(Stored("CRectArrayDialog", "m_nLastUnitIndex"), CString("3"));
}

TEST_F(ArrayDialogs, MultiCopyUnitChangeLeavesRatiosAndTheTurnAlone)
{
    CMultiCopyDialog dialog(nullptr);
    Run(dialog, [&](CWnd* p) {
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_MULTICOPY_SCALEX));
        EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_MULTICOPY_WIDTHINC));
        // The ratio is typed while its field is still disabled; the text stays there and counts
        // once the proportional button is clicked below.
        m_driver.SetItemText(p, IDC_MULTICOPY_SCALEX, "1.5");
        m_driver.SetItemText(p, IDC_ARRAY_ANGLE, "30");
        // One unit of entry 5 is 12 points, so the offset of 20 shows as about 1.6667. The ratio
        // and the angle are not lengths and must keep their numbers.
        platform::ui::ChooseComboItem(p, IDC_ARRAY_UNIT, 5);
        EXPECT_NEAR(Number(p, IDC_MULTICOPY_OFFSETX), 20.0 / 12.0, 1e-6);
        EXPECT_DOUBLE_EQ(Number(p, IDC_MULTICOPY_SCALEX), 1.5);
        EXPECT_DOUBLE_EQ(Number(p, IDC_ARRAY_ANGLE), 30);
        m_driver.ClickButton(p, IDC_MULTICOPY_PROPORTIONAL);
        EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_MULTICOPY_SCALEX));
    });
    EXPECT_NEAR(dialog.GetOffsetX(), 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(dialog.GetScaleX(), 1.5);
    // Restored proportional: ratios enabled before anything is touched.
    CMultiCopyDialog again(nullptr);
    // The proportional choice was stored by the first OK. It swaps the enabled fields: ratios on,
    // increments off.
    Run(again, [&](CWnd* p) {
        EXPECT_TRUE(platform::ui::IsItemEnabled(p, IDC_MULTICOPY_SCALEX));
        EXPECT_FALSE(platform::ui::IsItemEnabled(p, IDC_MULTICOPY_HEIGHTINC));
    });
}
