// The page setup dialog as a user drives it: papers from the table, orientation, typed sizes
// that turn the paper to "Custom", the arrows, and sizes without area refused.
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/document/papersize.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::ui::CTestDriver;

namespace {

// The position in the paper table also serves as the index in the paper list, so both must keep
// the same order. A name that is not in the table gives -1, the same value the list reports when
// nothing is selected.
int PaperIndex(const char* pszName)
{
    size_t nCount = 0;
    const PaperTableEntry* pTable = GetPaperTable(nCount);
    for (size_t i = 0; i < nCount; ++i)
        if (std::string(pTable[i].pszName) == pszName)
            return int(i);
    return -1;
}

// What the controls showed just before OK was pressed, as opposed to the members the dialog hands
// back afterwards.
struct Shown {
    CString strPaper;
    CString strWidth;
    CString strHeight;
    int nLandscape = 0;
    int nSelected = -1;
};

// Runs the dialog; act drives it, then its controls are read and OK pressed.
INT_PTR RunPageSetup(CPPageSetupDlg& dialog, const std::function<void(CTestDriver&, CWnd*)>& act, Shown* pShown = nullptr)
{
    CTestDriver driver;
    driver.AnswerDialog([&](CWnd* pDlg) {
        act(driver, pDlg);
        // The controls are read before the click, since an accepted OK ends the dialog.
        if (pShown != nullptr) {
            pShown->strPaper = driver.GetItemText(pDlg, IDC_PAGE_PAPER);
            pShown->strWidth = driver.GetItemText(pDlg, IDC_PAGE_WIDTH);
            pShown->strHeight = driver.GetItemText(pDlg, IDC_PAGE_HEIGHT);
            pShown->nLandscape = driver.GetCheck(pDlg, IDC_PAGE_LANDSCAPE);
            pShown->nSelected = platform::ui::GetCurSel(pDlg, IDC_PAGE_PAPER);
        }
        platform::ui::ClickButtonWithMouse(driver, pDlg, IDOK);
        // If OK was refused the dialog is still running. Cancel ends it, so DoModal returns
        // IDCANCEL and the caller's check for IDOK fails instead of the test hanging.
        if (pDlg->ContinueModal())
            driver.ClickButton(pDlg, IDCANCEL);
    });
    return dialog.DoModal();
}

} // namespace

TEST(PageSetupDialog, PaperTableIsTheDocumentsOwn)
{
    size_t nCount = 0;
    const PaperTableEntry* pTable = GetPaperTable(nCount);
    // Count, first and last entry are pinned because positions in this table are used as list
    // indexes, with "Custom" at 0.
    ASSERT_EQ(nCount, 40u);
    EXPECT_STREQ(pTable[0].pszName, "Custom");
    EXPECT_STREQ(pTable[39].pszName, "German Legal Fanfold");
    // Starts at 1 because "Custom" has no fixed size to look up.
    for (size_t i = 1; i < nCount; ++i) {
        CPaperSize paper;
        paper.m_strName = pTable[i].pszName;
        ASSERT_TRUE(paper.SetSizeByName()) << pTable[i].pszName;
        // The factor has to be 25.3995 and not 25.4. On a width of 210 the two differ by about
        // 0.004, far more than the tolerance of 1e-9.
        EXPECT_NEAR(paper.m_dWidth * 25.3995, pTable[i].dWidth, 1e-9) << pTable[i].pszName;
        EXPECT_NEAR(paper.m_dHeight * 25.3995, pTable[i].dHeight, 1e-9) << pTable[i].pszName;
    }
}

TEST(PageSetupDialog, OpensWithTheDocumentsPage)
{
    // The sizes passed in are already turned for landscape, and the dialog shows them as given
    // without swapping them again.
    CPPageSetupDlg a4("A4", 297, 210, kOrientationLandscape);
    Shown shown;
    ASSERT_EQ(RunPageSetup(a4, [](CTestDriver&, CWnd*) {}, &shown), IDOK);
    EXPECT_EQ(shown.strPaper, "A4");
    EXPECT_EQ(shown.strWidth, "297");
    EXPECT_EQ(shown.strHeight, "210");
    EXPECT_EQ(shown.nLandscape, 1);
    EXPECT_EQ(shown.nSelected, PaperIndex("A4"));
    EXPECT_EQ(a4.m_strPaper, "A4");

    // A name the table does not know: its stored size, no paper chosen.
    CPPageSetupDlg unknown("Poster 7", 100, 150, kOrientationPortrait);
    ASSERT_EQ(RunPageSetup(unknown, [](CTestDriver&, CWnd*) {}, &shown), IDOK);
    // Without a table entry the stored size is what fills the fields. OK then hands back an empty
    // paper name, not the unknown one it was opened with.
    EXPECT_EQ(shown.strWidth, "100");
    EXPECT_EQ(shown.nSelected, -1);
    EXPECT_EQ(unknown.m_strPaper, "");
}

TEST(PageSetupDialog, PaperOrientationAndTypedSizes)
{
    // One user action with the paper name and sizes expected after OK. Each case starts from a
    // fresh A4 portrait dialog, 210 x 297.
    struct Case {
        const char* pszName;
        std::function<void(CTestDriver&, CWnd*)> act;
        const char* pszPaper;
        double dWidth;
        double dHeight;
    };
    const Case cases[] = {
        {"envelope portrait",
         [](CTestDriver&, CWnd* p) { platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, PaperIndex("Envelope #10")); },
         "Envelope #10", 241.3, 104.9},
        {"envelope landscape",
         [](CTestDriver& d, CWnd* p) {
             // Orientation is set first, so the paper picked next must come in already turned.
             // Landscape swaps the sides of the table entry and does not mean "wider than high":
             // this envelope is 241.3 x 104.9 in portrait and 104.9 x 241.3 in landscape.
             d.ClickButton(p, IDC_PAGE_LANDSCAPE);
             platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, PaperIndex("Envelope #10"));
         },
         "Envelope #10", 104.9, 241.3},
        {"custom keeps the size",
         [](CTestDriver&, CWnd* p) { platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, 0); }, "Custom", 210, 297},
        {"custom turned",
         [](CTestDriver& d, CWnd* p) {
             // Picking "Custom" leaves 210 x 297 in place, and the landscape click then swaps it
             // to 297 x 210.
             platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, 0);
             d.ClickButton(p, IDC_PAGE_LANDSCAPE);
         },
         "Custom", 297, 210},
        {"typed width",
         [](CTestDriver& d, CWnd* p) {
             // The new width is followed by a move to another field before OK. The paper becomes
             // "Custom" and the height stays at 297.
             platform::ui::EnterText(d, p, IDC_PAGE_WIDTH, "150");
             platform::ui::FocusItem(p, IDC_PAGE_HEIGHT);
         },
         "Custom", 150, 297},
        {"passing through the width",
         [](CTestDriver&, CWnd* p) {
             // Entering and leaving the width without typing is enough to turn the paper to
             // "Custom", with both sizes unchanged.
             platform::ui::FocusItem(p, IDC_PAGE_WIDTH);
             platform::ui::FocusItem(p, IDC_PAGE_DEFAULT);
         },
         "Custom", 210, 297},
        {"upper arrow",
         [](CTestDriver&, CWnd* p) { platform::ui::StepSpin(p, IDC_PAGE_HEIGHT_SPIN, +1); }, "Custom", 210, 298},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Zero sizes are passed on purpose: for a name in the table the size comes from the table,
        // so the cases still start at 210 x 297. The arrow case adds 1 to that height and gets
        // 298.
        CPPageSetupDlg dialog("A4", 0, 0, kOrientationPortrait);
        ASSERT_EQ(RunPageSetup(dialog, c.act), IDOK);
        EXPECT_EQ(dialog.m_strPaper, c.pszPaper);
        EXPECT_NEAR(dialog.m_dWidth, c.dWidth, 1e-9);
        EXPECT_NEAR(dialog.m_dHeight, c.dHeight, 1e-9);
    }
}

TEST(PageSetupDialog, PageWithoutAreaIsRefused)
{
    // Each side is set to zero on its own, so a check of only one of them would not pass.
    for (const char* pszField : {"width", "height"}) {
        CPPageSetupDlg dialog("Custom", 100, 100, kOrientationPortrait);
        CTestDriver driver;
        bool bStayedOpen = false;
        driver.AnswerDialog([&](CWnd* pDlg) {
            const UINT nField = std::string(pszField) == "width" ? IDC_PAGE_WIDTH : IDC_PAGE_HEIGHT;
            driver.SetItemText(pDlg, nField, "0");
            // The answer to the message box has to be waiting before OK is clicked, because the
            // box opens inside that click.
            driver.AnswerMessageBox(IDOK);
            driver.ClickButton(pDlg, IDOK);
            // Still being modal after OK is the sign of the refusal. The Cancel that follows lets
            // DoModal return.
            bStayedOpen = pDlg->ContinueModal() != FALSE;
            driver.ClickButton(pDlg, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << pszField;
        EXPECT_TRUE(bStayedOpen) << pszField;
    }
}

// A width out of range typed, then the user goes to the list of papers: leaving the field says
// nothing, and a named paper sets its valid sizes, so OK closes. "Custom" keeps the typed width,
// which OK refuses with the range message, once, and the dialog stays open.
TEST(PageSetupDialog, APaperPickedAfterAWidthOutOfRangeSetsValidSizes)
{
    struct Case {
        const char* pszPaper;
        bool bCloses;
    };
    for (const Case& c : {Case{"A4", true}, Case{"Custom", false}}) {
        SCOPED_TRACE(c.pszPaper);
        CPPageSetupDlg dialog("Custom", 100, 100, kOrientationPortrait);
        CTestDriver driver;
        bool bStayedOpen = false;
        CString strWidth;
        driver.AnswerDialog([&](CWnd* pDlg) {
            // The width is typed while the paper is "Custom", and the focus then goes to the paper
            // list, so the field is left with a value out of range.
            platform::ui::EnterText(driver, pDlg, IDC_PAGE_WIDTH, "999999");
            platform::ui::FocusItem(pDlg, IDC_PAGE_PAPER);
            platform::ui::ChooseComboItem(pDlg, IDC_PAGE_PAPER, PaperIndex(c.pszPaper));
            // Read before OK: picking A4 has replaced the text with "210", while "Custom" leaves
            // "999999" standing.
            strWidth = driver.GetItemText(pDlg, IDC_PAGE_WIDTH);
            platform::ui::ClickButtonWithMouse(driver, pDlg, IDOK);
            bStayedOpen = pDlg->ContinueModal() != FALSE;
            if (bStayedOpen)
                driver.ClickButton(pDlg, IDCANCEL);
        });
        const INT_PTR nResult = dialog.DoModal();
        EXPECT_EQ(bStayedOpen, !c.bCloses);
        std::vector<std::string> messages;
        // The transcript can hold other kinds of prompt, so only message boxes are counted. A
        // count of 0 for A4 shows that leaving the field was silent, and exactly 1 for "Custom"
        // shows that only OK complained.
        for (const auto& prompt : driver.Transcript())
            if (prompt.kind == platform::ui::ShownPrompt::MessageBox)
                messages.emplace_back(prompt.strText);
        ASSERT_EQ(messages.size(), c.bCloses ? 0u : 1u);
        if (c.bCloses) {
            EXPECT_EQ(nResult, IDOK);
            EXPECT_EQ(strWidth, "210");
            EXPECT_EQ(dialog.m_strPaper, "A4");
            EXPECT_NEAR(dialog.m_dWidth, 210, 1e-9);
            EXPECT_NEAR(dialog.m_dHeight, 297, 1e-9);
        } else {
            EXPECT_EQ(strWidth, "999999");
            // Only the figure 5000 is looked for, so the wording of the message may change.
            EXPECT_NE(messages[0].find("5000"), std::string::npos) << messages[0];
        }
    }
}

TEST(PageSetupDialog, PreviewPlacesThePageInTheUpperTwoThirds)
{
    struct Case {
        int nW, nH;
        double dWidth, dHeight;
        CRect expected;
    };
    // The area is the upper two thirds, 120 x 100 of 120 x 150, with its centre at (60, 50). A
    // square page is limited by the height: 0.8 * 100 = 80, giving 20..100 by 10..90. For 297 x
    // 210 the width limits: 0.8 * 120 = 96, and 96 * 210 / 297 is about 68, giving 12..108 by
    // 16..84. A side of zero yields an empty rectangle.
    const Case cases[] = {
        {120, 150, 1, 1, CRect(20, 10, 100, 90)},
        // Wider than the area: 0.8 of the width, the height follows.
        {120, 150, 297, 210, CRect(12, 16, 108, 84)},
        {120, 150, 0, 210, CRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewPageRect(c.nW, c.nH, c.dWidth, c.dHeight), c.expected) << c.dWidth << " x " << c.dHeight;
}
