// The stroke dialog through the dialog driver: the width kept in millimetres across units,
// typed and stepped widths held to 0..914.4 mm, refused characters, the line written back,
// and the profile defaults that OK with "Default" leaves for every new line.
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/items/linecharacter.h"
#include "outside/general/colorstruct.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>

using platform::ui::ChooseComboItem;
using platform::ui::CTestDriver;
using platform::ui::EnterText;
using platform::ui::StepSpin;

namespace {

// 1 mm in points.
constexpr double kOneMMInPoints = 2.8347014705014;

class OutlineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the language so the outcome does not depend on the locale of the machine; TearDown
        // switches back.
        platform::SetLanguage(platform::Language::English);
        // The line holds its width in points, so this opens the dialog at exactly 1 mm.
        m_line.m_dWidth = kOneMMInPoints;
        m_line.m_nJoin = 0;
        m_line.m_nCap = 0;
        SetColorRGB(&m_line.m_Color, "", 10, 20, 30);
    }
    // A null key removes the whole section, following the MFC convention, so entries written by a
    // test are gone whichever keys it used.
    void TearDown() override
    {
        // Other tests' new lines must not take this test's defaults.
        platform::AppProfile().WriteProfileString(kLineProfileSection, nullptr, nullptr);
        platform::UseLocaleLanguage();
    }

    // The dialog is passed in rather than created here, because the tests read m_dWidthMM and
    // GetLineCharacter from it after it has closed.
    INT_PTR Run(CPOutlineDlg& dialog, const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        return dialog.DoModal();
    }
    CString Width(CWnd* p) { return m_driver.GetItemText(p, IDC_OUTLINE_WIDTH); }

    CTestDriver m_driver;
    CLineCharacter m_line;
};

} // namespace

TEST_F(OutlineDialog, TheWidthIsShownInEachUnitAndKeptInMillimetres)
{
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      EXPECT_EQ(Width(p), "1.00000");
                      // The units are walked through in one open dialog, so each figure follows
                      // from the one before if the width were taken from the field.
                      const struct {
                          int nUnit;
                          const char* pszShown;
                      } cases[] = {{kOutlineUnitPoint, "2.83470"},
                                   {kOutlineUnitCM, "0.10000"},
                                   {kOutlineUnitInch, "0.03937"},
                                   {kOutlineUnitMM, "1.00000"}};
                      for (const auto& c : cases) {
                          ChooseComboItem(p, IDC_OUTLINE_UNIT, c.nUnit);
                          EXPECT_EQ(Width(p), c.pszShown) << c.nUnit;
                      }
                  }),
              IDOK);
    // Shows that the width is not read back from the rounded text: 0.03937 inch would return about
    // 0.99998 mm, well outside 1e-12.
    EXPECT_NEAR(dialog.m_dWidthMM, 1.0, 1e-12);
    CLineCharacter back;
    dialog.GetLineCharacter(&back);
    EXPECT_NEAR(back.m_dWidth, kOneMMInPoints, 1e-12);
    EXPECT_EQ(back.m_Color.GetCachedRGB(), RGB(10, 20, 30));
}

TEST_F(OutlineDialog, TypedWidthsOutsideTheRangeAreClampedAndRewritten)
{
    // The limits are kept in millimetres and shown in the chosen unit. 36.1 inch is about 916.9
    // mm, so it is cut to 914.4 and rewritten as 914.4 / 25.3995 = 36.00071. "+5.5" points is
    // about 1.94 mm and in range, so the text stays exactly as typed, sign included.
    const struct {
        int nUnit;
        const char* pszTyped;
        const char* pszShown;
        double dMM;
    } cases[] = {
        {kOutlineUnitMM, "1000", "914.40000", 914.4},
        {kOutlineUnitMM, "-5", "0.00000", 0.0},
        {kOutlineUnitInch, "36.1", "36.00071", 914.4},
        {kOutlineUnitPoint, "+5.5", "+5.5", 5.5 / kOneMMInPoints},
    };
    for (const auto& c : cases) {
        CPOutlineDlg dialog(nullptr, &m_line);
        ASSERT_EQ(Run(dialog,
                      [&](CWnd* p) {
                          // The unit comes first; choosing it after typing would convert the
                          // number instead of reading it in that unit.
                          ChooseComboItem(p, IDC_OUTLINE_UNIT, c.nUnit);
                          EnterText(m_driver, p, IDC_OUTLINE_WIDTH, c.pszTyped);
                          EXPECT_EQ(Width(p), c.pszShown) << c.pszTyped;
                      }),
                  IDOK);
        EXPECT_NEAR(dialog.m_dWidthMM, c.dMM, 1e-9) << c.pszTyped;
    }
    // The driver is shared by all the cases, so this covers each of them: clamping raises no
    // message that needed an answer.
    EXPECT_EQ(m_driver.Unanswered(), 0);
}

TEST_F(OutlineDialog, ALetterInTheWidthIsRefusedWithAMessageAndChangesNothing)
{
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog, [&](CWnd* p) { EnterText(m_driver, p, IDC_OUTLINE_WIDTH, "1e3"); }), IDOK);
    // "1e" and "1e3" are each refused; "1" alone was taken.
    ASSERT_EQ(m_driver.Transcript().size(), 3u);
    // The two messages follow the first transcript entry. Their text is Chinese even though SetUp
    // chose English, so the comparison must stay with this string.
    EXPECT_EQ(m_driver.Transcript()[1].strText, "键入了非法字符。");
    EXPECT_EQ(m_driver.Transcript()[2].strText, "键入了非法字符。");
    EXPECT_NEAR(dialog.m_dWidthMM, 1.0, 1e-12);
}

TEST_F(OutlineDialog, ArrowsStepATenthOfAMillimetreWhateverTheUnitAndStopAtTheEnds)
{
    // Half a step above zero, so the step down would reach -0.05 and has to stop at 0.
    m_line.m_dWidth = 0.05 * kOneMMInPoints;
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      StepSpin(p, IDC_OUTLINE_WIDTH_SPIN, -1);
                      EXPECT_EQ(Width(p), "0.00000");
                      // The field now counts in inches, but each of the two steps must still add a
                      // tenth of a millimetre.
                      ChooseComboItem(p, IDC_OUTLINE_UNIT, kOutlineUnitInch);
                      StepSpin(p, IDC_OUTLINE_WIDTH_SPIN, 1);
                      StepSpin(p, IDC_OUTLINE_WIDTH_SPIN, 1);
                  }),
              IDOK);
    // The step is the float 0.1f, about 0.1000000015 as a double. Starting from an exact 0, two
    // steps give twice that, and a plain 0.2 would fail this comparison.
    EXPECT_DOUBLE_EQ(dialog.m_dWidthMM, 2.0 * static_cast<double>(0.1f));
    // The float step carries the sum slightly past 914.4, so exact equality holds only because the
    // result is clamped.
    EXPECT_EQ(OutlineStepWidth(914.4 - 0.1, 1), 914.4);
    EXPECT_EQ(OutlineStepWidth(914.4, 1), 914.4);
}

TEST_F(OutlineDialog, DefaultWritesTheProfileThatNewLinesTakeTheirStyleFrom)
{
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      m_driver.ClickButton(p, IDC_OUTLINE_JOIN_ROUND);
                      m_driver.ClickButton(p, IDC_OUTLINE_CAP_SQUARE);
                      // Default is clicked after the join and cap were chosen, and the profile is
                      // checked once OK has closed the dialog.
                      m_driver.ClickButton(p, IDC_OUTLINE_DEFAULT);
                  }),
              IDOK);
    CProfile& profile = platform::AppProfile();
    // Join and cap share one number: join 1 plus 4 times cap 2 is 9. The fallback -1 makes a
    // missing entry fail the check.
    EXPECT_EQ(profile.GetProfileInt(kLineProfileSection, "CapJoin", -1), 9u);
    // The width is stored in points with six decimals. That is why the new line below is compared
    // with 2.834701 and not with kOneMMInPoints, which differs by more than 1e-9.
    EXPECT_EQ(profile.GetProfileString(kLineProfileSection, "LineW"), "2.834701");
    EXPECT_EQ(profile.GetProfileString(kLineProfileSection, "Color"), m_line.m_Color.FormatText());
    // The default constructor takes its style from the profile, so this line has to be created
    // after the dialog has written it.
    const CLineCharacter fresh;
    EXPECT_EQ(fresh.m_nJoin, 1);
    EXPECT_EQ(fresh.m_nCap, 2);
    EXPECT_NEAR(fresh.m_dWidth, 2.834701, 1e-9);
    EXPECT_EQ(fresh.m_Color.GetCachedRGB(), RGB(10, 20, 30));
    CLineCharacter back(m_line);
    dialog.GetLineCharacter(&back);
    EXPECT_EQ(back.m_nJoin, 1);
    EXPECT_EQ(back.m_nCap, 2);
}

TEST_F(OutlineDialog, CancelAndOkWithoutDefaultLeaveTheProfileAlone)
{
    CProfile& profile = platform::AppProfile();
    // A known value is put in first, so that any write shows up as a change from 4.
    profile.WriteProfileString(kLineProfileSection, "CapJoin", "4");
    // OK runs without Default, and Cancel runs with it. Neither half alone may write: Default
    // takes effect only when OK confirms it.
    for (UINT nButton : {IDOK, IDCANCEL}) {
        CPOutlineDlg dialog(nullptr, &m_line);
        Run(
            dialog,
            [&](CWnd* p) {
                m_driver.ClickButton(p, IDC_OUTLINE_JOIN_BEVEL);
                if (nButton == IDCANCEL)
                    m_driver.ClickButton(p, IDC_OUTLINE_DEFAULT);
            },
            nButton);
        EXPECT_EQ(profile.GetProfileInt(kLineProfileSection, "CapJoin", -1), 4u);
    }
}

TEST_F(OutlineDialog, AJoinOutsideTheKnownOnesChecksNoRadioAndIsWrittenBackAsBevel)
{
    m_line.m_nJoin = 7;
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      // The buttons are asked directly, since all three being unchecked is the
                      // state to prove.
                      for (UINT nID : {IDC_OUTLINE_JOIN_MITER, IDC_OUTLINE_JOIN_ROUND, IDC_OUTLINE_JOIN_BEVEL})
                          EXPECT_EQ(platform::ui::DialogItem(p, nID)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
                  }),
              IDOK);
    CLineCharacter back(m_line);
    // Set to a valid join other than 2 first, so the 2 checked below can only have been written by
    // GetLineCharacter.
    back.m_nJoin = 0;
    dialog.GetLineCharacter(&back);
    EXPECT_EQ(back.m_nJoin, 2);
}

TEST_F(OutlineDialog, ThePictureButtonsShowTheImagesNamedAfterTheirCaptions)
{
    CPOutlineDlg dialog(nullptr, &m_line);
    ASSERT_EQ(Run(dialog,
                  [&](CWnd* p) {
                      for (UINT nID : {IDC_OUTLINE_PICTURE_MITER, IDC_OUTLINE_PICTURE_ROUNDJOIN,
                                       IDC_OUTLINE_PICTURE_BEVEL, IDC_OUTLINE_PICTURE_FLAT,
                                       IDC_OUTLINE_PICTURE_ROUNDCAP, IDC_OUTLINE_PICTURE_SQUARE}) {
                          // BM_GETIMAGE returns the handle of the button's bitmap, or 0 when none
                          // has been set.
                          EXPECT_NE(platform::ui::DialogItem(p, nID)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0)
                              << nID;
                      }
                  }),
              IDOK);
    // The image name is the caption plus "U", the suffix MFC bitmap buttons use for the unpressed
    // state. The bare caption finds nothing.
    EXPECT_NE(platform::ui::FindBitmapName("CAPSQUAREU"), 0u);
    EXPECT_EQ(platform::ui::FindBitmapName("CAPSQUARE"), 0u);
}

TEST_F(OutlineDialog, ProfileDefaultsAreWrittenInTheCFormUnderAGermanLocale)
{
    const char* pszOld = std::setlocale(LC_ALL, nullptr);
    // Copied because the string returned by setlocale may be overwritten by the next call.
    const std::string strOld = pszOld != nullptr ? pszOld : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale";
    m_line.m_dWidth = 1.5;
    CPOutlineDlg dialog(nullptr, &m_line);
    Run(dialog, [&](CWnd* p) {
        // Typed with a point although the German locale uses a comma. Parsing by that locale would
        // stop at the point and give 0.
        EnterText(m_driver, p, IDC_OUTLINE_WIDTH, "0.5");
        m_driver.ClickButton(p, IDC_OUTLINE_DEFAULT);
    });
    // Restored only after the dialog has run, so both reading and writing happened under the
    // German locale, and later tests do not inherit it.
    std::setlocale(LC_ALL, strOld.c_str());
    EXPECT_DOUBLE_EQ(dialog.m_dWidthMM, 0.5);
    // 0.5 mm * 2.8347 is 1.417351 points. Formatting by the locale would have written "1,417351".
    EXPECT_EQ(platform::AppProfile().GetProfileString(kLineProfileSection, "LineW"), "1.417351");
}
