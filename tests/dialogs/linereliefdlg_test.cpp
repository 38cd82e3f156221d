// The linear relief dialog through the dialog driver: first-use values and the lengths handed
// over in points, the unit switch converting the remembered lengths, the range checks that
// keep the dialog open, and the profile: written exactly at OK (in the C form under a German
// locale), read back, and read all or nothing by the height's key.
#include "Dudoviza/dialogs/linereliefdlg.h"
#include "outside/general/units.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/commalocale.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

using platform::ui::ChooseComboItem;
using platform::ui::CTestDriver;
using platform::ui::EnterText;

namespace {

// Checks the linear relief dialog's defaults, unit conversion, range checks and profile, with the
// profile file placed in a temporary directory. Constructing a CReliefParamDialog already loads
// the profile, so the path is set in SetUp and keys are written before the dialog they are meant
// for is created. Run queues the test's action and opens the dialog; the action must close it with
// OK or Cancel. Afterwards the tests read the dialog's members and getters, the driver's
// transcript of prompts, or the raw profile text.
constexpr double kPointsPerMM = 2.8347014705014;
constexpr const char* kSection = "CReliefParamDialog";

class ReliefDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompts are compared word for word in English.
        platform::SetLanguage(platform::Language::English);
        platform::SetAppProfilePath(CString(m_dir.file("Vellumet.ini")));
    }
    void TearDown() override
    {
        // The path is dropped here, while m_dir still exists; the directory is destroyed only
        // after TearDown.
        platform::SetAppProfilePath(CString());
        platform::UseLocaleLanguage();
    }
    INT_PTR Run(CReliefParamDialog& dialog, const std::function<void(CWnd*)>& act)
    {
        // Queued first because DoModal blocks until the action closes the dialog. Capturing act by
        // reference holds, as the dialog runs within this call.
        m_driver.AnswerDialog([&](CWnd* p) { act(p); });
        return dialog.DoModal();
    }
    void ClickOk(CWnd* p) { platform::ui::ClickButtonWithMouse(m_driver, p, IDOK); }
    std::string ProfileText() const { return testsupport::ReadFileBytes(m_dir.file("Vellumet.ini")); }
    // The transcript's first entry is the dialog itself, so one is subtracted and the first prompt
    // stands at index 1.
    int PromptCount() const { return static_cast<int>(m_driver.Transcript().size()) - 1; }

    testsupport::TempDir m_dir;
    CTestDriver m_driver;
};

} // namespace

TEST_F(ReliefDialog, FirstUseShowsMillimetreDefaultsAndHandsOverPoints)
{
    CReliefParamDialog dialog;
    std::string height, interval, offset, angle;
    int nUnit = -1;
    // The texts are copied out while the dialog is open, since its controls are gone once DoModal
    // returns.
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      height = m_driver.GetItemText(p, IDC_RELIEF_HEIGHT);
                      interval = m_driver.GetItemText(p, IDC_RELIEF_INTERVAL);
                      offset = m_driver.GetItemText(p, IDC_RELIEF_OFFSET);
                      angle = m_driver.GetItemText(p, IDC_RELIEF_ANGLE);
                      nUnit = platform::ui::GetCurSel(p, IDC_RELIEF_UNIT);
                      ClickOk(p);
                  }),
              IDOK);
    EXPECT_EQ(height, "1.9");
    EXPECT_EQ(interval, "2");
    EXPECT_EQ(offset, "0");
    EXPECT_EQ(angle, "45");
    EXPECT_EQ(nUnit, 1);
    // 2 mm gives 5.669403 points with this factor. The rounder 72 / 25.4 would give 5.669291, far
    // outside the tolerance.
    EXPECT_NEAR(dialog.GetInterval(), 2.0 * kPointsPerMM, 1e-9);
    EXPECT_NEAR(dialog.GetHeight(), 1.9 * kPointsPerMM, 1e-9);
    EXPECT_EQ(dialog.GetOffset(), 0.0);
    EXPECT_EQ(dialog.m_fAngle, 45.0);
    EXPECT_EQ(dialog.m_fExtraParam, 1.0);
}

TEST_F(ReliefDialog, UnitSwitchConvertsTheRememberedLengthsAndOkWritesThemInThatUnit)
{
    CReliefParamDialog dialog;
    std::string shownInterval, shownHeight, shownAngle;
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      // What was typed and not yet taken gives way to the converted members.
                      m_driver.SetItemText(p, IDC_RELIEF_HEIGHT, "7");
                      // The angle has no unit, yet its typed 30 is lost too: the switch refills
                      // this field from the member, which is still 45.
                      m_driver.SetItemText(p, IDC_RELIEF_ANGLE, "30");
                      // Index 2 is ten times the unit at index 1, so 2 becomes 0.2 and 1.9 becomes
                      // 0.19, while the length in points stays the same.
                      ChooseComboItem(p, IDC_RELIEF_UNIT, 2);
                      shownInterval = m_driver.GetItemText(p, IDC_RELIEF_INTERVAL);
                      shownHeight = m_driver.GetItemText(p, IDC_RELIEF_HEIGHT);
                      shownAngle = m_driver.GetItemText(p, IDC_RELIEF_ANGLE);
                      ClickOk(p);
                  }),
              IDOK);
    EXPECT_EQ(shownInterval, "0.2");
    EXPECT_EQ(shownHeight, "0.19");
    EXPECT_EQ(shownAngle, "45");
    EXPECT_NEAR(dialog.GetInterval(), 2.0 * kPointsPerMM, 1e-9);
    // Compared byte for byte, so key order, the six decimals and the three-digit exponent are all
    // part of the file format.
    EXPECT_EQ(ProfileText(), "[CReliefParamDialog]\n"
                             "m_fHeight=1.900000e-001\n"
                             "m_fInterval=2.000000e-001\n"
                             "m_fOffset=0.000000e+000\n"
                             "m_nUnitIndex=2\n"
                             "m_fAngle=4.500000e+001\n");

    // Read back by the next dialog: the same values in the same unit.
    CReliefParamDialog again;
    // No DoModal here: the constructor alone has read the profile.
    EXPECT_EQ(again.m_nUnitIndex, 2);
    EXPECT_NEAR(again.m_fInterval, 0.2, 1e-12);
    EXPECT_NEAR(again.m_fHeight, 0.19, 1e-12);
    EXPECT_EQ(again.m_fAngle, 45.0);
    EXPECT_NEAR(again.GetInterval(), 2.0 * kPointsPerMM, 1e-6);
}

TEST_F(ReliefDialog, ValuesOutOfRangeKeepTheDialogOpenAndTheProfileUntouched)
{
    struct Case {
        int nID;
        const char* pszText;
        const char* pszPrompt;
    };
    // One value above its range, one below the lower limit of 0.0001, and one that is no number at
    // all. Only one field is changed per case, so the others keep valid defaults and add no
    // prompt.
    const Case cases[] = {
        {IDC_RELIEF_ANGLE, "400", "Please enter a number between 0 and 360."},
        {IDC_RELIEF_HEIGHT, "0", "Please enter a number between 0.0001 and 100000."},
        {IDC_RELIEF_OFFSET, "abc", "Please enter a number."},
    };
    for (const Case& c : cases) {
        // The driver outlives each pass; entries left from the previous case would spoil
        // PromptCount and the index 1 below.
        m_driver.ClearTranscript();
        CReliefParamDialog dialog;
        bool bOpenAfterOk = false;
        Run(dialog, [&](CWnd* p) {
            EnterText(m_driver, p, c.nID, c.pszText);
            // The answer has to be waiting before OK is clicked, because the prompt opens inside
            // that click.
            m_driver.AnswerMessageBox(IDOK);
            ClickOk(p);
            // A window can still exist after its modal loop has been told to end, so both
            // conditions are needed to call the dialog open.
            bOpenAfterOk = IsWindow(p->m_hWnd) && p->ContinueModal();
            m_driver.ClickButton(p, IDCANCEL);
        });
        EXPECT_TRUE(bOpenAfterOk) << c.pszText;
        // An assertion rather than an expectation, as the next line reads transcript entry 1.
        ASSERT_EQ(PromptCount(), 1) << c.pszText;
        EXPECT_EQ(m_driver.Transcript()[1].strText, c.pszPrompt);
        EXPECT_EQ(ProfileText(), "") << c.pszText;
    }
}

TEST_F(ReliefDialog, LeavingTheSpacingFieldChecksItAtOnce)
{
    CReliefParamDialog dialog;
    Run(dialog, [&](CWnd* p) {
        EnterText(m_driver, p, IDC_RELIEF_INTERVAL, "0");
        m_driver.AnswerMessageBox(IDOK);
        // Moving the focus is enough to raise the prompt; OK is never pressed in this test.
        platform::ui::FocusItem(p, IDC_RELIEF_ANGLE);
        m_driver.ClickButton(p, IDCANCEL);
    });
    // Exactly one prompt also means that Cancel did not check the bad value again.
    ASSERT_EQ(PromptCount(), 1);
    EXPECT_EQ(m_driver.Transcript()[1].strText, "Please enter a number between 0.0001 and 100000.");
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(ReliefDialog, TheHeightKeyDecidesWhetherAnythingIsRead)
{
    CProfile& profile = platform::AppProfile();
    const auto write = [&](const char* pszKey, const char* pszValue) {
        profile.WriteProfileString(kSection, pszKey, pszValue);
    };
    // Each of these differs from its default, so a key read by mistake would show in the checks.
    write("m_fInterval", "5.0");
    write("m_fOffset", "1.5");
    write("m_nUnitIndex", "3");
    write("m_fAngle", "10");
    // Empties the height key, then removes it with a null value; either way the dialog keeps all
    // its defaults. The casts give both list elements one type.
    for (const char* pszHeight : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        write("m_fHeight", pszHeight);
        CReliefParamDialog dialog;
        EXPECT_EQ(dialog.m_fHeight, 1.9);
        EXPECT_EQ(dialog.m_fInterval, 2.0);
        EXPECT_EQ(dialog.m_fOffset, 0.0);
        EXPECT_EQ(dialog.m_fAngle, 45.0);
        EXPECT_EQ(dialog.m_nUnitIndex, 1);
    }

    // With a height, every key is taken, and one missing reads as 0.
    write("m_fHeight", "3.5");
    write("m_fAngle", nullptr);
    CReliefParamDialog dialog;
    EXPECT_EQ(dialog.m_fHeight, 3.5);
    EXPECT_EQ(dialog.m_fInterval, 5.0);
    EXPECT_EQ(dialog.m_fOffset, 1.5);
    EXPECT_EQ(dialog.m_nUnitIndex, 3);
    EXPECT_EQ(dialog.m_fAngle, 0.0);
    // Unit 3 counts 72 points, so 3.5 is handed over as 252.
    EXPECT_NEAR(dialog.GetHeight(), 3.5 * 72.0, 1e-9);

    // A unit the list does not hold (a damaged profile) is taken as points.
    write("m_nUnitIndex", "9");
    CReliefParamDialog damaged;
    EXPECT_EQ(damaged.m_nUnitIndex, 0);
    // As points the stored 3.5 passes through without conversion.
    EXPECT_EQ(damaged.GetHeight(), 3.5);
}

TEST_F(ReliefDialog, TheProfileKeepsTheCFormUnderAGermanLocale)
{
    // Stays in force to the end of the test, so display, parsing, writing and reading back all run
    // under the comma locale.
    testsupport::CommaLocale german(LC_ALL);
    if (!german.active())
        GTEST_SKIP() << "no German locale";
    CReliefParamDialog dialog;
    Run(dialog, [&](CWnd* p) {
        // Typed with a point: a parser that followed the locale would stop there and take 2.
        EnterText(m_driver, p, IDC_RELIEF_HEIGHT, "2.5");
        // The offset may be negative, unlike the height and the interval, which have a positive
        // lower limit.
        EnterText(m_driver, p, IDC_RELIEF_OFFSET, "-0.25");
        ClickOk(p);
    });
    EXPECT_EQ(ProfileText(), "[CReliefParamDialog]\n"
                             "m_fHeight=2.500000e+000\n"
                             "m_fInterval=2.000000e+000\n"
                             "m_fOffset=-2.500000e-001\n"
                             "m_nUnitIndex=1\n"
                             "m_fAngle=4.500000e+001\n");
    CReliefParamDialog again;
    EXPECT_EQ(again.m_fHeight, 2.5);
    EXPECT_EQ(again.m_fOffset, -0.25);
}
