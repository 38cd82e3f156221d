// The sine curve dialog: the number texts it reads and writes, the table as the user edits it
// (new rows through the placeholder, step*count copies, Insert and Delete keeping rows and
// records in step, refused texts), the unit switch, the curves OK builds against sin, and the
// profile it remembers.
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "outside/general/units.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/winapp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using platform::ui::CTestDriver;

constexpr const char* kSection = "Sine Dialog";

// SineNumberText formats a value and trims its trailing zeros, SineTextNumber reads a text back,
// and IsUsableSineText decides whether a typed text may count as a number at all. The dialog tests
// below lean on all three, so this test pins them without a window.
TEST(SineTexts, NumbersAreCutOfTrailingZerosAndReadInAnyLocale)
{
    struct Case {
        const char* pszFormat;
        double value;
        const char* pszText;
    };
    // The zeros go but the decimal point stays, so 80 printed as "80.000000" ends as "80.". With
    // "%25.20f", 2.5 takes 22 characters and is padded to 25, which leaves three leading blanks. A
    // format without a point gives "0.0" for zero.
    const Case cases[] = {
        {"%f", 80.0, "80."}, {"%f", 12.5, "12.5"}, {"%f", 0.0, "0."}, {"%f", 100.0, "100."},
        {"%25.20f", 2.5, "   2.5"}, {"%.0f", 0.0, "0.0"}, {"%f", -3.25, "-3.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(SineNumberText(c.pszFormat, c.value)), c.pszText) << c.pszFormat << " " << c.value;

    EXPECT_DOUBLE_EQ(SineTextNumber("   28.2222"), 28.2222);
    // Reading stops at the first character that cannot continue the number, so the step of a
    // step*count text comes out as 15 and the count has to be parsed separately.
    EXPECT_DOUBLE_EQ(SineTextNumber("15*4"), 15.0);
    EXPECT_DOUBLE_EQ(SineTextNumber("abc"), 0.0);
    EXPECT_DOUBLE_EQ(SineTextNumber(""), 0.0);
    EXPECT_TRUE(IsUsableSineText("0"));
    EXPECT_TRUE(IsUsableSineText("abc")); // reads as 0: a row, but an invalid one
    // This is the text the placeholder row shows in its empty cells, so it must not pass as a
    // number: otherwise an untouched placeholder would look filled in.
    EXPECT_FALSE(IsUsableSineText("..."));
    EXPECT_FALSE(IsUsableSineText("."));
    EXPECT_FALSE(IsUsableSineText("1.2.3"));
    EXPECT_FALSE(IsUsableSineText("-4"));
}

class SineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        // A null entry name deletes the whole section, so each test opens the dialog on its
        // built-in defaults and not on what an earlier test or run remembered. TearDown does the
        // same, to leave nothing behind.
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
    }
    void TearDown() override
    {
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        platform::UseLocaleLanguage();
    }

    // Types a text into a cell as the user does: the list's editor over the cell, then Enter.
    static void EditCell(CSineDialog* pDlg, int nRow, int nColumn, const char* pszText)
    {
        // A failing ASSERT in a helper returns from the helper alone and the calling test goes on.
        // The edit control must be fetched after EditCell, which opens it over the cell, and
        // EndEdit(TRUE) then commits the text.
        ASSERT_TRUE(pDlg->m_List.EditCell(nRow, nColumn));
        CWnd* pEdit = pDlg->m_List.GetDlgItem(1);
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetWindowText(pszText);
        pDlg->m_List.EndEdit(TRUE);
    }
    static std::string Cell(CSineDialog* pDlg, int nRow, int nColumn)
    {
        return std::string(pDlg->m_List.GetItemText(nRow, nColumn));
    }
    static std::vector<double> Phases(CSineDialog* pDlg)
    {
        std::vector<double> phases;
        for (const Sine_Param* p : pDlg->m_Rows)
            phases.push_back(p->m_fPhase);
        return phases;
    }
    // Every row's record shows in its cells (lengths in points here).
    static void ExpectRowsMatchRecords(CSineDialog* pDlg)
    {
        // The list holds one row more than m_Rows, because the placeholder at the bottom has no
        // record. The count is asserted before the loop so that the row indexes below are valid in
        // both.
        ASSERT_EQ(pDlg->m_List.GetItemCount(), int(pDlg->m_Rows.size()) + 1);
        for (size_t i = 0; i < pDlg->m_Rows.size(); ++i) {
            EXPECT_EQ(Cell(pDlg, int(i), 0), std::to_string(i + 1));
            EXPECT_DOUBLE_EQ(SineTextNumber(pDlg->m_List.GetItemText(int(i), 3)), pDlg->m_Rows[i]->m_fPhase) << i;
            EXPECT_DOUBLE_EQ(SineTextNumber(pDlg->m_List.GetItemText(int(i), 1)), pDlg->m_Rows[i]->m_fWaveLength) << i;
        }
        EXPECT_EQ(Cell(pDlg, pDlg->m_List.GetItemCount() - 1, 1), "...");
    }

    int MessageBoxesShown() const
    {
        int n = 0;
        // The count runs over the driver's transcript since the fixture was built. Googletest
        // makes a new fixture for each test, so it starts at zero every time. Prompts of other
        // kinds, such as the dialog itself, are left out.
        for (const platform::ui::ShownPrompt& prompt : m_driver.Transcript())
            n += prompt.kind == platform::ui::ShownPrompt::MessageBox ? 1 : 0;
        return n;
    }

    CTestDriver m_driver;
};

TEST_F(SineDialog, TableScenarioBuildsOneCurvePerValidRowOnTheSineAndRemembersTheFirst)
{
    // The answer is registered first because DoModal does not return until the dialog ends; the
    // lambda runs while the dialog is open. An ASSERT that fails in here leaves the lambda before
    // its final OK click.
    m_driver.AnswerDialog([&](CWnd* p) {
        auto* pDlg = static_cast<CSineDialog*>(p);
        // First use: the defaults in points.
        ASSERT_EQ(pDlg->m_List.GetItemCount(), 2);
        EXPECT_EQ(Cell(pDlg, 0, 0), "1");
        EXPECT_EQ(Cell(pDlg, 0, 1), "80.0");
        EXPECT_EQ(Cell(pDlg, 0, 2), "30.0");
        EXPECT_EQ(Cell(pDlg, 0, 3), "0.0");
        EXPECT_EQ(Cell(pDlg, 1, 0), "...");
        EXPECT_DOUBLE_EQ(SineTextNumber(m_driver.GetItemText(p, IDC_SINE_WIDTH)), 80.0);

        // Refused texts leave the table as it was.
        for (const char* pszRefused : {"0*3", "-5*2", "5*0", "5*", "*3", "1.2.3", "."})
            EditCell(pDlg, 0, 3, pszRefused);
        // A step*count text is taken only in the phase column of a row that has a record. Here it
        // is tried on a wavelength, and on the next line in the placeholder's phase cell, and both
        // cells must keep their old text.
        EditCell(pDlg, 0, 1, "2*3");
        EditCell(pDlg, 1, 3, "2*3");
        EXPECT_EQ(pDlg->m_List.GetItemCount(), 2);
        EXPECT_EQ(Cell(pDlg, 0, 3), "0.0");
        EXPECT_EQ(Cell(pDlg, 0, 1), "80.0");
        EXPECT_EQ(Cell(pDlg, 1, 3), "...");

        // step*count: three copies with phases stepped; the cell keeps its phase.
        EditCell(pDlg, 0, 3, "15*4");
        EXPECT_EQ(Cell(pDlg, 0, 3), "0.0");
        // The count includes the edited row: 15*4 on phase 0 gives 0 + k*15 for k from 0 to 3, so
        // three records are added and the first stays as it is.
        EXPECT_EQ(Phases(pDlg), (std::vector<double>{0, 15, 30, 45}));
        EXPECT_EQ(Cell(pDlg, 3, 3), "45.");
        ExpectRowsMatchRecords(pDlg);

        // The placeholder becomes a row only with three usable numbers.
        EditCell(pDlg, 4, 1, "40");
        EditCell(pDlg, 4, 2, "...");
        // The placeholder's wavelength is now set, but its amplitude is still no number, so no
        // record may have been made yet. The typed "40" stays in the cell meanwhile.
        EXPECT_EQ(pDlg->m_Rows.size(), 4u);
        EXPECT_EQ(Cell(pDlg, 4, 1), "40");
        EditCell(pDlg, 4, 2, "0"); // amplitude 0: a row, but no curve
        EXPECT_EQ(pDlg->m_Rows.size(), 4u);
        EditCell(pDlg, 4, 3, "90");
        ASSERT_EQ(pDlg->m_Rows.size(), 5u);
        EXPECT_EQ(Cell(pDlg, 4, 0), "5");
        // An amplitude of 0 is a usable text but makes the record invalid. The row stays in the
        // table with its number, and OK leaves it out, which is why the group further down has
        // four curves for five rows.
        EXPECT_FALSE(pDlg->m_Rows[4]->m_bValid);
        ExpectRowsMatchRecords(pDlg);

        // Insert copies the selected row below it, Delete removes it: rows and records in step.
        pDlg->m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        m_driver.PressKey(&pDlg->m_List, VK_INSERT);
        // Row 1, with phase 15, was selected, so its copy lands at index 2 and the later records
        // move down by one. The row numbers must follow, which the next check covers.
        EXPECT_EQ(Phases(pDlg), (std::vector<double>{0, 15, 15, 30, 45, 90}));
        ExpectRowsMatchRecords(pDlg);
        pDlg->m_List.DeleteRow(0);
        EXPECT_EQ(Phases(pDlg), (std::vector<double>{15, 15, 30, 45, 90}));
        ExpectRowsMatchRecords(pDlg);
        // A later phase edit lands on the record of its row.
        EditCell(pDlg, 1, 3, "20");
        // Rows 0 and 1 both held 15 before this edit. The result 15, 20 shows that the edit found
        // its record by row and did not hit the twin with the same values.
        EXPECT_EQ(Phases(pDlg), (std::vector<double>{15, 20, 30, 45, 90}));
        m_driver.ClickButton(p, IDOK);
    });
    CSineDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.m_pResult, nullptr);
    // More than one valid row is delivered as a group; a single valid row comes back as a bare
    // curve, as the next test shows. The cast below depends on this check.
    ASSERT_EQ(dialog.m_pResult->GetItemType(), ITEM_GROUP);
    auto* pGroup = static_cast<CGroupItem*>(dialog.m_pResult);
    ASSERT_EQ(pGroup->GetCount(), 4);
    const double phases[] = {15, 20, 30, 45};
    int i = 0;
    // GetNext moves pos on, and i keeps pace with it, so the loop also checks that the group holds
    // the curves in table order.
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr; ++i) {
        auto* pCurve = dynamic_cast<CSineCurve*>(pGroup->GetNext(pos).m_pItem);
        ASSERT_NE(pCurve, nullptr);
        EXPECT_DOUBLE_EQ(pCurve->m_dLength, 80.0);
        const double phase = phases[i] * std::numbers::pi / 180.0;
        // Phases are typed in degrees and added in radians. For the first curve at x = 20, a
        // quarter of the wavelength 80, the angle is 90 + 15 degrees and the height is
        // 30*sin(105°), about 28.98.
        auto wave = [&](double x) { return 30.0 * std::sin(2 * std::numbers::pi * x / 80.0 + phase); };
        for (double x : {0.0, 7.5, 20.0, 41.0, 80.0})
            EXPECT_NEAR(pCurve->GetYAt(x), wave(x), 1e-9) << "curve " << i << " x " << x;
        // The outline's joints between its ends lie on the wave.
        std::vector<CFPoint> points(size_t(pCurve->GetOutlineCapacity()));
        int nCount = 0;
        pCurve->BuildBezierPoints(points.data(), int(points.size()), nCount);
        // More than six points means at least two Bezier segments, so the loop below has an inner
        // joint to look at and cannot pass by doing nothing.
        ASSERT_GT(nCount, 6);
        // Points come in threes after the first: two control points, then a joint. Control points
        // do not lie on the wave, so only the indexes 3, 6, 9 and so on are compared.
        for (int k = 3; k < nCount - 1; k += 3)
            EXPECT_NEAR(points[size_t(k)].y, wave(points[size_t(k)].x), 1e-6) << "curve " << i << " point " << k;
        EXPECT_NEAR(points[size_t(nCount - 1)].x, 80.0, 1e-9);
    }
    delete dialog.m_pResult;
    CWinApp* pApp = AfxGetApp();
    EXPECT_EQ(pApp->GetProfileInt(kSection, "单位", -1), 0);
    EXPECT_EQ(std::string(pApp->GetProfileString(kSection, "波长", "")), "80.");
    EXPECT_EQ(std::string(pApp->GetProfileString(kSection, "振幅", "")), "30.");
    // The remembered phase is that of the first row at OK. It is 15 because the row with phase 0
    // was deleted above.
    EXPECT_EQ(std::string(pApp->GetProfileString(kSection, "幅角", "")), "15.");
    EXPECT_EQ(std::string(pApp->GetProfileString(kSection, "长度", "")), "80.");
}

TEST_F(SineDialog, OneValidRowGivesACurveAndNoneGivesNothing)
{
    // The amplitude is put in the profile before the dialog is built, so the opening row takes it
    // and no cell has to be edited.
    AfxGetApp()->WriteProfileString(kSection, "振幅", "12.5");
    m_driver.AnswerDialog([&](CWnd* p) { m_driver.ClickButton(p, IDOK); });
    CSineDialog single;
    ASSERT_EQ(single.DoModal(), IDOK);
    ASSERT_NE(single.m_pResult, nullptr);
    EXPECT_EQ(single.m_pResult->GetItemType(), ITEM_SINECURVE);
    EXPECT_DOUBLE_EQ(static_cast<CSineCurve*>(single.m_pResult)->m_dAmplitude, 12.5);
    delete single.m_pResult;

    AfxGetApp()->WriteProfileString(kSection, "振幅", "0");
    m_driver.AnswerDialog([&](CWnd* p) { m_driver.ClickButton(p, IDOK); });
    CSineDialog none;
    ASSERT_EQ(none.DoModal(), IDOK);
    // OK still succeeds when no row is valid. A caller must therefore test m_pResult for null even
    // after IDOK.
    EXPECT_EQ(none.m_pResult, nullptr);
    // The first record is remembered whether it makes a curve or not.
    EXPECT_EQ(std::string(AfxGetApp()->GetProfileString(kSection, "振幅", "")), "0.");
}

TEST_F(SineDialog, UnitSwitchRewritesCellsAndWidthButNotTheRecords)
{
    m_driver.AnswerDialog([&](CWnd* p) {
        auto* pDlg = static_cast<CSineDialog*>(p);
        platform::ui::ChooseComboItem(p, IDC_SINE_UNIT, 1);
        const double mm = LengthConvert(80.0, UNIT_POINT, UNIT_MM, 0);
        EXPECT_NEAR(SineTextNumber(m_driver.GetItemText(p, IDC_SINE_WIDTH)), mm, 1e-4);
        EXPECT_NEAR(mm, 28.22, 0.01);
        const std::string strWave = Cell(pDlg, 0, 1);
        // The cell is compared as exact text, while the width field is allowed 1e-4. The value
        // 28.22... takes 23 characters with its 20 decimals, which leaves two blanks in the
        // 25-character field.
        EXPECT_EQ(strWave, std::string(SineNumberText("%25.20f", mm)));
        EXPECT_EQ(strWave.substr(0, 2), "  "); // the 25-character field's blanks stay
        EXPECT_EQ(Cell(pDlg, 1, 1), "...");
        EXPECT_DOUBLE_EQ(pDlg->m_Rows[0]->m_fWaveLength, 80.0);
        // A new row is typed in millimetres and kept in points.
        EditCell(pDlg, 1, 1, "10");
        EditCell(pDlg, 1, 2, "5");
        EditCell(pDlg, 1, 3, "0");
        ASSERT_EQ(pDlg->m_Rows.size(), 2u);
        // Typed lengths are converted when the record is made: 10 mm becomes about 28.35 points.
        // If the cell's number were stored as it stands, the curve would come out at about a third
        // of its size.
        EXPECT_NEAR(pDlg->m_Rows[1]->m_fWaveLength, LengthConvert(10.0, UNIT_MM, UNIT_POINT, 0), 1e-9);
        m_driver.ClickButton(p, IDOK);
    });
    CSineDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.m_pResult, nullptr);
    // The cast holds because both rows are valid and so produce a group.
    auto* pGroup = static_cast<CGroupItem*>(dialog.m_pResult);
    POSITION pos = pGroup->GetHeadPosition();
    EXPECT_NEAR(static_cast<CSineCurve*>(pGroup->GetNext(pos).m_pItem)->m_dLength, 80.0, 1e-3);
    delete dialog.m_pResult;
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "单位", -1), 1);
    // The profile keeps the wavelength in the chosen unit, next to that unit's index, and not in
    // the records' points. The two entries have to be read together.
    EXPECT_NEAR(SineTextNumber(AfxGetApp()->GetProfileString(kSection, "波长", "")),
                LengthConvert(80.0, UNIT_POINT, UNIT_MM, 0), 1e-5);
}

TEST_F(SineDialog, WidthThatIsNoNumberIsReportedOnlyAtOk)
{
    m_driver.AnswerDialog([&](CWnd* p) {
        platform::ui::EnterText(m_driver, p, IDC_SINE_WIDTH, "abc");
        p->Invalidate();
        m_driver.Pump();
        // Repaints read the width quietly.
        EXPECT_EQ(MessageBoxesShown(), 0);
        // The reply must be queued before the click, since OK raises the message box from inside
        // ClickButton.
        m_driver.AnswerMessageBox(IDOK);
        m_driver.ClickButton(p, IDOK);
        EXPECT_EQ(MessageBoxesShown(), 1);
        // A refused width leaves the dialog open, so it can be corrected and OK pressed again.
        EXPECT_TRUE(::IsWindow(p->m_hWnd));
        platform::ui::EnterText(m_driver, p, IDC_SINE_WIDTH, "40");
        m_driver.ClickButton(p, IDOK);
    });
    CSineDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.m_pResult, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<CSineCurve*>(dialog.m_pResult)->m_dLength, 40.0);
    delete dialog.m_pResult;
}

} // namespace
