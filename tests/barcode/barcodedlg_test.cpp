// The barcode dialog as the user drives it: the number, data and ISBN filters, the
// magnification limits and spin, the controls of each symbology, the Code 128 lists and a
// refused Code 128 edit, OK and Cancel against the settings file, and the preview's pixels.
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "Dudoviza/text/textdefstyle.h"
#include "platform/core/folders.h"
#include "platform/core/stringtable.h"
#include "platform/ui/edit.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/syscolor.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ui::CTestDriver;
using platform::ui::EnterText;
using platform::ui::FocusItem;
using platform::ui::IsItemEnabled;
using platform::ui::IsItemVisible;

// Offsets of the settings file's name fields.
constexpr size_t kFontNameOffset = 136;
// The label follows the font name field directly: 136 + 32 bytes = 168.
constexpr size_t kLabelOffset = 168;

// Gives each test its own settings folder and driver, and opens dialogs through Run. GoogleTest
// builds a new fixture object per test, so no settings file passes from one test to the next,
// while several Run calls in one test share the file and can check what an earlier dialog stored.
class BarcodeDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CTextDefStyle::EnumSystemFonts(); }

    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        platform::SetUserDataFolder(CString(m_dir.path()));
    }
    void TearDown() override
    {
        platform::SetUserDataFolder(CString());
        platform::UseLocaleLanguage();
    }

    std::string Stored() const { return testsupport::ReadFileBytes(m_dir.file("barcode")); }

    // Runs a dialog whose user does fn (which ends it, or leaves it to be cancelled).
    INT_PTR Run(CPBarCodeDlg& dlg, const std::function<void(CPBarCodeDlg*)>& fn)
    {
        // The answer is set up before DoModal, because DoModal returns only when the dialog has
        // ended. The lambda holds fn by reference, which is good as long as it runs inside this
        // call.
        m_driver.AnswerDialog([&](CWnd* p) {
            fn(static_cast<CPBarCodeDlg*>(p));
            // A dialog that fn has ended keeps its result; one left open is cancelled. IDCANCEL
            // after a click on OK therefore tells that the dialog refused to close.
            if (p->GetSafeHwnd() != nullptr && p->ContinueModal())
                platform::ui::ClickButtonWithMouse(m_driver, p, IDCANCEL);
        });
        return dlg.DoModal();
    }
    INT_PTR Run(const std::function<void(CPBarCodeDlg*)>& fn)
    {
        CPBarCodeDlg dlg(nullptr);
        return Run(dlg, fn);
    }

    void ChooseType(CPBarCodeDlg* pDlg, int nType)
    {
        // Uses the type number as the index in the list, so it relies on the list being in the
        // order of the type numbers; EachTypeShowsItsOwnControls checks this against
        // m_nBarcodeType.
        platform::ui::ChooseComboItem(pDlg, IDC_BARCODE_TYPE, nType);
    }
    CString Text(CWnd* pDlg, int nID) { return m_driver.GetItemText(pDlg, static_cast<UINT>(nID)); }

    // A pixel of the preview frame, at a point of the dialog's client area.
    COLORREF PreviewPixel(CPBarCodeDlg* pDlg, int x, int y)
    {
        // The image is that of the frame alone, so the dialog's coordinates are shifted by the
        // frame's corner: with the frame at left 20, x = 25 reads column 5. Each call takes a new
        // image.
        CWnd* pFrame = platform::ui::DialogItem(pDlg, IDC_BARCODE_PREVIEW);
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        pDlg->ScreenToClient(&rcFrame);
        const QImage image = m_driver.SurfaceImage(pFrame);
        const QRgb rgb = image.pixel(x - rcFrame.left, y - rcFrame.top);
        // QRgb and COLORREF keep red and blue in opposite places, so the colour is rebuilt channel
        // by channel rather than copied.
        return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }

    // The texts of the message boxes shown.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::ShownPrompt& prompt : m_driver.Transcript())
            if (prompt.kind == platform::ui::ShownPrompt::MessageBox)
                texts.emplace_back(prompt.strText);
        return texts;
    }

    // Declared before the driver, and so destroyed after it: the folder is still there while the
    // driver shuts down.
    testsupport::TempDir m_dir;
    CTestDriver m_driver;
};

bool IsDark(COLORREF cr)
{
    // The sum stands for an average of 128 a channel: grey 127 gives 381 and is dark, grey 128
    // gives 384 and is not.
    return GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 384;
}

TEST(BarcodeTrimZeros, CutsTrailingZerosAndABarePoint)
{
    // "500" has no point and must keep its zeros; "10.05000" loses only the zeros at the end, not
    // the one after the point; "3.00000" loses the point as well, since nothing is left behind it.
    const struct {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {{"2.50000", "2.5"}, {"3.00000", "3"}, {"0.00000", "0"}, {"500", "500"}, {"10.05000", "10.05"}};
    for (const auto& c : cases) {
        CString str(c.pszIn);
        TrimZeros(str);
        EXPECT_EQ(std::string(str), c.pszOut) << c.pszIn;
    }
}

// Texts pasted into a number edit: one refused character per pass, the range, and a rewrite
// only when something changed.
TEST_F(BarcodeDialogTest, NumberEditsKeepTheirRangeAndRefuseOtherCharacters)
{
    // A minus sign is no refused character: "-3" passes without a beep and is then raised to 0 by
    // the range. In "x-1" the x costs one beep and the remaining -1 becomes 0. "2.50" is within
    // its range, so the text keeps its last zero although the value is 2.5.
    const struct {
        int nID;
        const char* pszPasted;
        const char* pszShown;
        double dValue;
        int nBeeps;
    } cases[] = {
        {IDC_BARCODE_MARGINLEFT, "600", "500", 500.0, 0},  {IDC_BARCODE_MARGINRIGHT, "-3", "0", 0.0, 0},
        {IDC_BARCODE_MARGINTOP, "1x5", "15", 15.0, 1},     {IDC_BARCODE_MARGINBOTTOM, "2.50", "2.50", 2.5, 0},
        {IDC_BARCODE_MARGINLEFT, "x-1", "0", 0.0, 1},      {IDC_BARCODE_SCALE, "2.5", "2", 2.0, 0},
        {IDC_BARCODE_SCALE, "1.25", "1.25", 1.25, 0},
    };
    Run([&](CPBarCodeDlg* pDlg) {
        for (const auto& c : cases) {
            const int nBeeps = m_driver.Beeps();
            m_driver.SetItemText(pDlg, static_cast<UINT>(c.nID), c.pszPasted);
            EXPECT_EQ(std::string(Text(pDlg, c.nID)), c.pszShown) << c.pszPasted;
            EXPECT_EQ(m_driver.Beeps() - nBeeps, c.nBeeps) << c.pszPasted;
            const double dMember = c.nID == IDC_BARCODE_MARGINLEFT     ? pDlg->m_dMarginLeft
                                   : c.nID == IDC_BARCODE_MARGINRIGHT  ? pDlg->m_dMarginRight
                                   : c.nID == IDC_BARCODE_MARGINTOP    ? pDlg->m_dMarginTop
                                   : c.nID == IDC_BARCODE_MARGINBOTTOM ? pDlg->m_dMarginBottom
                                                                       : pDlg->m_dScale;
            EXPECT_DOUBLE_EQ(dMember, c.dValue) << c.pszPasted;
        }
    });
}

// A new dialog starts with EAN-13, which has no ratio, so the field appears only after the change
// to Code 39. The typed 1.5 is raised to 2, both on screen and in the table. ITF still has 3
// afterwards, which shows that the two kinds keep separate ratios.
TEST_F(BarcodeDialogTest, TheRatioIsShownForItsKindsAndGoesIntoTheTable)
{
    Run([&](CPBarCodeDlg* pDlg) {
        EXPECT_FALSE(IsItemVisible(pDlg, IDC_BARCODE_RATIO));
        ChooseType(pDlg, BARCODE_CODE39);
        ASSERT_TRUE(IsItemVisible(pDlg, IDC_BARCODE_RATIO));
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_RATIO)), "3");
        m_driver.SetItemText(pDlg, IDC_BARCODE_RATIO, "1.5");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_RATIO)), "2");
        EXPECT_DOUBLE_EQ(pDlg->m_LayoutTable[BARCODE_CODE39].dRatio, 2.0);
        EXPECT_DOUBLE_EQ(pDlg->m_LayoutTable[BARCODE_ITF].dRatio, 3.0);
    });
}

// Leaving the magnification field applies the kind's limits.
TEST_F(BarcodeDialogTest, TheMagnificationIsLimitedByKindOnLeavingTheField)
{
    // EAN-13 raises 0.5 to 0.8 and lets 1.5 pass, while ITF-14 holds the same two entries at 0.625
    // and 1.2, so the limits must follow the type chosen at that moment.
    const struct {
        int nType;
        const char* pszTyped;
        double dScale;
    } cases[] = {{BARCODE_EAN13, "0.5", 0.8}, {BARCODE_ITF14, "0.5", 0.625}, {BARCODE_ITF14, "1.5", 1.2},
                 {BARCODE_EAN13, "1.5", 1.5}};
    Run([&](CPBarCodeDlg* pDlg) {
        for (const auto& c : cases) {
            ChooseType(pDlg, c.nType);
            EnterText(m_driver, pDlg, IDC_BARCODE_SCALE, c.pszTyped);
            FocusItem(pDlg, IDC_BARCODE_DATA);
            EXPECT_DOUBLE_EQ(pDlg->m_dScale, c.dScale) << c.nType << " " << c.pszTyped;
            EXPECT_DOUBLE_EQ(std::stod(std::string(Text(pDlg, IDC_BARCODE_SCALE))), c.dScale);
        }
    });
}

TEST_F(BarcodeDialogTest, TheSpinStepsTheMagnificationByATenthUpToTheLimit)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ASSERT_EQ(std::string(Text(pDlg, IDC_BARCODE_SCALE)), "1");
        platform::ui::StepSpin(pDlg, IDC_BARCODE_SCALESPIN, +1);
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_SCALE)), "1.1");
        platform::ui::StepSpin(pDlg, IDC_BARCODE_SCALESPIN, -1);
        platform::ui::StepSpin(pDlg, IDC_BARCODE_SCALESPIN, -1);
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_SCALE)), "0.9");
        EXPECT_DOUBLE_EQ(pDlg->m_dScale, 0.9);
        // From 0.9, eleven steps reach 2.0; the last three of the fourteen push against the limit
        // and must change nothing.
        for (int i = 0; i < 14; ++i)
            platform::ui::StepSpin(pDlg, IDC_BARCODE_SCALESPIN, +1);
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_SCALE)), "2");
        EXPECT_DOUBLE_EQ(pDlg->m_dScale, 2.0);
    });
}

TEST_F(BarcodeDialogTest, DataIsFilteredByKindAndCompleteDataEnablesOK)
{
    Run([&](CPBarCodeDlg* pDlg) {
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATALENGTH)), "12");
        // The 3 between the refused letters goes with them, so "12" is left and not "123". Two
        // digits of twelve are incomplete, and OK stays off.
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "12a3b");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "12");
        EXPECT_EQ(std::string(pDlg->m_strData), "12");
        EXPECT_FALSE(IsItemEnabled(pDlg, IDOK));

        EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "1234567890128");  // one more than EAN-13 takes
        EXPECT_EQ(std::string(pDlg->m_strData), "123456789012");
        EXPECT_TRUE(pDlg->m_bValid);
        EXPECT_TRUE(IsItemEnabled(pDlg, IDOK));
        // The check digit comes from the twelve digits: 1+3+5+7+9+1 = 26 and 3 * (2+4+6+8+0+2) =
        // 66, together 92, and 8 more make the next full ten. It equals the thirteenth digit
        // entered above, which was not taken as data.
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_CHECKDIGIT)), "8");

        ChooseType(pDlg, BARCODE_CODE39);
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "");
        EXPECT_EQ(std::string(pDlg->m_strData), "");
        EXPECT_FALSE(IsItemEnabled(pDlg, IDOK));
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "AB-1 $/+%.x");
        EXPECT_EQ(std::string(pDlg->m_strData), "AB-1 $/+%.X");  // Code 39 is upper case
        ChooseType(pDlg, BARCODE_CODABAR);
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "12A:$.q");
        EXPECT_EQ(std::string(pDlg->m_strData), "12");
    });
}

// Each symbology shows its own options.
TEST_F(BarcodeDialogTest, EachTypeShowsItsOwnControls)
{
    // All rows run in one dialog, so a row also checks that controls shown for the row before are
    // hidden again: the Codabar start list of type 7 must be gone for type 8. The add-on field has
    // no column of its own and is compared with bISSN.
    const struct {
        int nType;
        BOOL bCodabar, bRatio, bCheckOption, bCheckDigit, bCode128, bISBN, bISSN, bMark;
        const char* pszLength;
    } cases[] = {
        {0, 0, 0, 0, 1, 0, 0, 0, 0, "11"},  {1, 0, 0, 0, 1, 0, 0, 0, 0, "6"},   {3, 0, 0, 0, 1, 0, 0, 0, 0, "7"},
        {4, 0, 1, 1, 0, 0, 0, 0, 0, "40"},  {5, 0, 0, 0, 1, 0, 0, 0, 0, "13"},  {6, 0, 1, 1, 0, 0, 0, 0, 0, "40"},
        {7, 1, 1, 0, 0, 0, 0, 0, 0, "40"},  {8, 0, 0, 0, 1, 1, 0, 0, 0, "40"},  {9, 0, 0, 0, 1, 0, 0, 0, 0, "40"},
        {10, 0, 0, 0, 1, 0, 1, 0, 1, "12"}, {11, 0, 0, 0, 1, 0, 0, 1, 1, "12"},
    };
    Run([&](CPBarCodeDlg* pDlg) {
        for (const auto& c : cases) {
            ChooseType(pDlg, c.nType);
            EXPECT_EQ(pDlg->m_nBarcodeType, c.nType);
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_CODABARSTART), c.bCodabar) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_RATIO), c.bRatio) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_CHECKOPTION), c.bCheckOption) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_CHECKDIGIT), c.bCheckDigit) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_STARTCODES), c.bCode128) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_ISBN), c.bISBN) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_ISSN), c.bISSN) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_ADDON), c.bISSN) << c.nType;
            EXPECT_EQ(IsItemVisible(pDlg, IDC_BARCODE_ADDMARK), c.bMark) << c.nType;
            EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATALENGTH)), c.pszLength) << c.nType;
        }
        // The check option shows the check digit display for ITF.
        ChooseType(pDlg, BARCODE_ITF);
        m_driver.ClickButton(pDlg, IDC_BARCODE_CHECKOPTION);
        EXPECT_TRUE(pDlg->m_bITFCheck);
        EXPECT_TRUE(IsItemVisible(pDlg, IDC_BARCODE_CHECKDIGIT));
        // The ISBN line check hides its text.
        ChooseType(pDlg, BARCODE_TYPE_ISBN);
        m_driver.ClickButton(pDlg, IDC_BARCODE_ISBNLINE);
        EXPECT_FALSE(pDlg->m_bISBNLine);
        EXPECT_FALSE(IsItemVisible(pDlg, IDC_BARCODE_ISBN));
    });
}

TEST_F(BarcodeDialogTest, TheISBNTextShowsItsCheckCharacter)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_TYPE_ISBN);
        // ISBN-10 weights the nine digits 10 down to 2: 10+18+24+28+30+30+28+24+18 = 210, which
        // leaves 1 when divided by 11. The check value is 11 - 1 = 10, written as X.
        EnterText(m_driver, pDlg, IDC_BARCODE_ISBN, "123-456-789");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_ISBNCHECK)), "-X");
        EXPECT_EQ(pDlg->m_cISBNCheck, 'X');
        m_driver.SetItemText(pDlg, IDC_BARCODE_ISBN, "123-456-78");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_ISBNCHECK)), "-");
        EXPECT_EQ(pDlg->m_cISBNCheck, 0);
        // As with the data, what stands between the first and the last refused character goes with
        // them, here the 3, while the text after them stays.
        m_driver.SetItemText(pDlg, IDC_BARCODE_ISBN, "0-1a3b-4");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_ISBN)), "0-1-4");
        m_driver.SetItemText(pDlg, IDC_BARCODE_ISBN, "0-306-40615");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_ISBNCHECK)), "-2");
    });
}

// OK checks the ISBN text against the data and keeps the dialog open with a message.
TEST_F(BarcodeDialogTest, OKChecksTheISBNText)
{
    // The first check that fails gives the message. The first two texts have 10 characters instead
    // of 11. "12-34-56-78" has 11, but three hyphens and eight digits, and is reported for its
    // characters. "123-456-788" has the right form but differs from the data in its last digit.
    // The first and third would not match the data either, which shows that the comparison comes
    // last.
    const struct {
        const char* pszISBN;
        const char* pszMessage;
    } cases[] = {
        {"123-456-78", "条形码长度无效!"},
        {"1234-56789", "条形码长度无效!"},
        {"12-34-56-78", "条形码无效字符!"},
        {"123-456-788", "条形码不匹配!"},
    };
    for (const auto& c : cases) {
        m_driver.ClearTranscript();
        const INT_PTR nResult = Run([&](CPBarCodeDlg* pDlg) {
            ChooseType(pDlg, BARCODE_TYPE_ISBN);
            // The data is 978 followed by nine digits, and those nine are what the ISBN text must
            // repeat without its hyphens.
            EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "978123456789");
            m_driver.SetItemText(pDlg, IDC_BARCODE_ISBN, c.pszISBN);
            m_driver.AnswerMessageBox(IDOK);
            platform::ui::ClickButtonWithMouse(m_driver, pDlg, IDOK);
            EXPECT_TRUE(pDlg->ContinueModal()) << c.pszISBN;
        });
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.pszMessage}) << c.pszISBN;
    }
    m_driver.ClearTranscript();
    const INT_PTR nResult = Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_TYPE_ISBN);
        EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "978123456789");
        m_driver.SetItemText(pDlg, IDC_BARCODE_ISBN, "123-456-789");
        platform::ui::ClickButtonWithMouse(m_driver, pDlg, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(Messages().empty());
}

// The lists insert tokens; a typed change the token structure refuses is taken back with the
// data as it was.
TEST_F(BarcodeDialogTest, Code128TokensComeFromTheListsAndARefusedEditIsTakenBack)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_CODE128);
        platform::ui::ChooseComboItem(pDlg, IDC_BARCODE_STARTCODES, 0);
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "(STARTA)");
        auto* pEdit = static_cast<CEdit*>(platform::ui::DialogItem(pDlg, IDC_BARCODE_DATA));
        FocusItem(pDlg, IDC_BARCODE_DATA);
        // The token "(STARTA)" is 8 characters long, so position 8 is just behind it. The count
        // then takes the token as one: start, A and B make 3.
        pEdit->SetSel(8, 8);
        m_driver.TypeText(pEdit, "AB");
        EXPECT_EQ(std::string(pDlg->m_strData), "(STARTA)AB");
        EXPECT_EQ(pDlg->m_nCode128Count, 3);
        EXPECT_TRUE(pDlg->m_bValid);

        // Typing inside the start token.
        pEdit->SetSel(3, 3);
        // Position 3 lies between T and A of the token. The x would break the keyword, so text and
        // data both return to what they were.
        m_driver.TypeText(pEdit, "x");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "(STARTA)AB");
        EXPECT_EQ(std::string(pDlg->m_strData), "(STARTA)AB");
        // A selection typed over, across the start token's end.
        pEdit->SetSel(6, 9);
        // Positions 6 to 9 cover the token's last A, its closing bracket and the first data
        // character. Replacing them with Z would leave the start token open, so all three come
        // back and the count is still 3.
        m_driver.TypeText(pEdit, "Z");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "(STARTA)AB");
        EXPECT_EQ(std::string(pDlg->m_strData), "(STARTA)AB");
        EXPECT_EQ(pDlg->m_nCode128Count, 3);
        // The edit takes typing again.
        pEdit->SetSel(10, 10);
        m_driver.TypeText(pEdit, "C");
        EXPECT_EQ(std::string(pDlg->m_strData), "(STARTA)ABC");

        // A data code item.
        const int nFNC1 = static_cast<int>(platform::ui::DialogItem(pDlg, IDC_BARCODE_DATACODES)
                                               ->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                             reinterpret_cast<LPARAM>("FNC1")));
        // The item is looked up by its text, so its place in the list may change. A text not found
        // gives a negative result, which must not be used as an index.
        ASSERT_GE(nFNC1, 0);
        pEdit->SetSel(11, 11);
        platform::ui::ChooseComboItem(pDlg, IDC_BARCODE_DATACODES, nFNC1);
        EXPECT_EQ(std::string(pDlg->m_strData), "(STARTA)ABC(FNC1)");
        // Start, A, B, C and FNC1: the six characters of the inserted token count as one.
        EXPECT_EQ(pDlg->m_nCode128Count, 5);
    });
}

TEST_F(BarcodeDialogTest, CancelLeavesTheFileAndOKKeepsTheSettings)
{
    // A dialog that is only opened and cancelled already leaves a settings file with the defaults;
    // these bytes are the measure for the next two runs.
    Run([&](CPBarCodeDlg*) {});
    const std::string defaults = Stored();
    ASSERT_FALSE(defaults.empty());

    Run([&](CPBarCodeDlg* pDlg) {
        EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "123456789012");
        m_driver.SetItemText(pDlg, IDC_BARCODE_MARGINLEFT, "7");
        m_driver.ClickButton(pDlg, IDC_BARCODE_READABLE);
    });
    EXPECT_EQ(Stored(), defaults);

    EXPECT_EQ(Run([&](CPBarCodeDlg* pDlg) {
                  EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "123456789012");
                  m_driver.SetItemText(pDlg, IDC_BARCODE_MARGINLEFT, "7");
                  m_driver.ClickButton(pDlg, IDC_BARCODE_READABLE);
                  platform::ui::ClickButtonWithMouse(m_driver, pDlg, IDOK);
              }),
              IDOK);
    EXPECT_NE(Stored(), defaults);
    // A new dialog object takes these values from the file. The stored data is complete, so it
    // must count as valid at once, without any input. Readable is on by default and off after the
    // single click.
    Run([&](CPBarCodeDlg* pDlg) {
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_DATA)), "123456789012");
        EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_MARGINLEFT)), "7");
        EXPECT_FALSE(pDlg->m_bReadable);
        EXPECT_EQ(m_driver.GetCheck(pDlg, IDC_BARCODE_READABLE), BST_UNCHECKED);
        EXPECT_TRUE(pDlg->m_bValid);
    });
}

// Without a settings file that can be read or made the dialog says so, runs on the defaults
// and writes nothing.
TEST_F(BarcodeDialogTest, WithoutASettingsFileTheDialogRunsOnTheDefaults)
{
    // A folder with the name of the settings file makes both opening and creating the file fail.
    std::filesystem::create_directory(m_dir.file("barcode"));
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_EQ(Run([&](CPBarCodeDlg* pDlg) {
                  EXPECT_EQ(pDlg->m_nBarcodeType, BARCODE_EAN13);
                  EXPECT_EQ(std::string(Text(pDlg, IDC_BARCODE_SCALE)), "1");
                  EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "123456789012");
                  platform::ui::ClickButtonWithMouse(m_driver, pDlg, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Messages(), std::vector<std::string>({"无法打开或创建条形码文件!"}));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.file("barcode")));
}

// The name fields are stored whole; what follows a name is zeroed when the dialog sets it, so
// the same settings always give the same file.
TEST_F(BarcodeDialogTest, NameFieldsAreZeroedAfterTheirNul)
{
    CPBarCodeDlg first(nullptr);
    EXPECT_EQ(Run(first,
                  [&](CPBarCodeDlg* pDlg) {
                      ChooseType(pDlg, BARCODE_CODE39);
                      // Fills both fields with letters, so that leftovers would show. With the
                      // label set to AB and no zeroing, "GLABEL12" would still stand behind the
                      // new NUL.
                      std::memcpy(pDlg->m_szFontName, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 32);
                      std::memcpy(pDlg->m_szLabel, "LONGLABEL12", 12);
                      m_driver.Click(platform::ui::DialogItem(pDlg, IDC_BARCODE_FONT), CPoint(5, 5));
                      // The answer for the inner dialog must be ready before the button that opens
                      // it is clicked, since that click returns only when the inner dialog has
                      // closed.
                      m_driver.AnswerDialog([&](CWnd* pAdv) {
                          EnterText(m_driver, pAdv, IDC_BARCODEADV_LABEL, "AB");
                          platform::ui::ClickButtonWithMouse(m_driver, pAdv, IDOK);
                      });
                      m_driver.ClickButton(pDlg, IDC_BARCODE_ADVANCE);
                      m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "AB");
                      platform::ui::ClickButtonWithMouse(m_driver, pDlg, IDOK);
                  }),
              IDOK);
    const std::string bytes = Stored();
    ASSERT_GE(bytes.size(), kLabelOffset + 12);
    const std::string font = bytes.substr(kFontNameOffset, 32);
    // Which font was chosen depends on the machine, so its name is not compared, only that the
    // bytes from the first NUL on are zero.
    const size_t nNul = font.find('\0');
    ASSERT_NE(nNul, std::string::npos);
    EXPECT_EQ(font.substr(nNul), std::string(32 - nNul, '\0'));
    EXPECT_EQ(bytes.substr(kLabelOffset, 12), std::string("AB") + std::string(10, '\0'));
}

// ---------------------------------------------------------------------------------------------
// The advanced options

class BarcodeAdvanceTest : public BarcodeDialogTest {
protected:
    // Types into the resolution field as the user does after tabbing to it: its text selected.
    void EnterResolution(CWnd* pAdv, const char* pszText)
    {
        FocusItem(pAdv, IDC_BARCODEADV_RESOLUTION);
        CWnd* pCombo = platform::ui::DialogItem(pAdv, IDC_BARCODEADV_RESOLUTION);
        // 0 to -1 selects the whole text, so typing replaces it. An empty text has no key to type,
        // so Delete clears the selection; otherwise the old resolution would stay in the field.
        pCombo->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
        if (*pszText == '\0')
            m_driver.PressKey(pCombo, VK_DELETE);
        else
            m_driver.TypeText(pCombo, pszText);
    }

    // Opens the advanced options from the barcode dialog, lets fn act on them and gives the
    // barcode dialog's resolution and label afterwards.
    void Advance(const std::function<void(CWnd*)>& fn, int& rnResolution, std::string& rstrLabel)
    {
        // Two dialogs are nested: Run answers the barcode dialog, and inside that answer fn is set
        // up for the advanced one. The members are read here because the barcode dialog is gone
        // when Run returns. Run also cancels it, so the options entered do not reach the file.
        Run([&](CPBarCodeDlg* pDlg) {
            m_driver.AnswerDialog(fn);
            m_driver.ClickButton(pDlg, IDC_BARCODE_ADVANCE);
            rnResolution = pDlg->m_nResolution;
            rstrLabel = pDlg->m_szLabel;
        });
    }
};

TEST_F(BarcodeAdvanceTest, TheResolutionFieldTakesDigitsAndAMinimum)
{
    // 100 is the least resolution: 9 and an empty field become 100, while "12a0" loses only its
    // letter and stays at 120. The two cases with 9 cover both ways out of the field.
    const struct {
        const char* pszTyped;
        bool bLeaveByEnter;
        int nResolution;
    } cases[] = {
        {"12a0", false, 120},
        {"9", false, 100},
        {"", false, 100},
        {"9", true, 100},  // Enter closes without the field losing the focus
        {"2400", true, 2400},
    };
    for (const auto& c : cases) {
        int nResolution = 0;
        std::string strLabel;
        Advance(
            [&](CWnd* pAdv) {
                EnterResolution(pAdv, c.pszTyped);
                if (c.bLeaveByEnter) {
                    m_driver.PressKey(nullptr, VK_RETURN);
                } else {
                    FocusItem(pAdv, IDC_BARCODEADV_LABEL);
                    platform::ui::ClickButtonWithMouse(m_driver, pAdv, IDOK);
                }
            },
            nResolution, strLabel);
        EXPECT_EQ(nResolution, c.nResolution) << c.pszTyped << (c.bLeaveByEnter ? " Enter" : "");
    }
}

TEST_F(BarcodeAdvanceTest, TheOptionsGoBackOnOKOnly)
{
    int nResolution = 0;
    std::string strLabel;
    Advance(
        [&](CWnd* pAdv) {
            // The typed 77 is there to be overruled: choosing the list's fourth item must replace
            // it with 2540.
            EnterResolution(pAdv, "77");
            platform::ui::ChooseComboItem(pAdv, IDC_BARCODEADV_RESOLUTION, 3);
            EnterText(m_driver, pAdv, IDC_BARCODEADV_LABEL, "ABCDEFGHIJKLMN");
            // Of 14 letters 11 stay: the stored label has 12 bytes, one of them for the NUL.
            EXPECT_EQ(std::string(m_driver.GetItemText(pAdv, IDC_BARCODEADV_LABEL)), "ABCDEFGHIJK");
            m_driver.ClickButton(pAdv, IDC_BARCODEADV_NEGATIVE);
            platform::ui::ChooseComboItem(pAdv, IDC_BARCODEADV_REDUCELINES, 1);
            platform::ui::ClickButtonWithMouse(m_driver, pAdv, IDOK);
        },
        nResolution, strLabel);
    EXPECT_EQ(nResolution, 2540);
    EXPECT_EQ(strLabel, "ABCDEFGHIJK");

    Advance(
        [&](CWnd* pAdv) {
            EXPECT_EQ(std::string(m_driver.GetItemText(pAdv, IDC_BARCODEADV_RESOLUTION)), "3600");
            EnterResolution(pAdv, "1200");
            EnterText(m_driver, pAdv, IDC_BARCODEADV_LABEL, "X");
            platform::ui::ClickButtonWithMouse(m_driver, pAdv, IDCANCEL);
        },
        nResolution, strLabel);
    // Advance has written to both variables again, so 3600 is what the dialog holds after Cancel,
    // not a leftover; the typed 1200 and X are dropped.
    EXPECT_EQ(nResolution, 3600);
    EXPECT_EQ(strLabel, "");
}

// ---------------------------------------------------------------------------------------------
// The preview

class BarcodePreviewTest : public BarcodeDialogTest {
protected:
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
};

// EAN-13 at two pixels a module: the box, the guard and character bars, and what readable and
// negative change.
TEST_F(BarcodePreviewTest, EAN13IsDrawnAtTwoPixelsAModule)
{
    Run([&](CPBarCodeDlg* pDlg) {
        EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "123456789012");
        ASSERT_TRUE(pDlg->m_bValid);
        // The drawing waits for a paint message, so the queue is worked off before pixels are
        // read, here and after the changes below.
        m_driver.Pump();
        const CRect rc = pDlg->m_rcPreview;
        // One pixel of edge, then 11 quiet modules of 2 pixels: the guard starts at rc.left + 23.
        const int x = rc.left + 1 + 2 * 11;        // after the quiet zone
        const int yb = rc.top + 1 + 1;             // trunc((79 - 78) * 1.5)
        // The start guard: bar, space, bar, each 2 pixels, 111 pixels high.
        EXPECT_EQ(PreviewPixel(pDlg, x, yb), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, x + 1, yb + 110), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, x, yb + 111), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, x + 2, yb + 50), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, x + 4, yb + 50), kBlack);
        // The first character "2" of set A (0010011): its first bar at modules 2-3 after the
        // guard, 103 pixels high.
        const int xChar = x + 2 * 3;
        // Module 2, counted from 0, begins 4 pixels after xChar and is a bar, while module 0 is a
        // space. The bar is 8 pixels shorter than the guard's 111. The leading 1 of the data has
        // no bars of its own in EAN-13, which is why the first character is 2.
        EXPECT_EQ(PreviewPixel(pDlg, xChar + 2 * 2, yb + 102), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, xChar + 2 * 2, yb + 103), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, xChar, yb + 50), kWhite);
        // The box: 226 pixels of symbol and quiet zones, then the face.
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
        // 11 quiet modules, 95 of symbol and 7 quiet ones are 113, at 2 pixels each 226; with one
        // pixel of edge the box takes columns 1 to 226.
        EXPECT_EQ(PreviewPixel(pDlg, rc.left + 226, rc.top + 5), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, rc.left + 227, rc.top + 5), crFace);
        // In the right quiet zone, where nothing is written.
        const int xQuiet = rc.left + 220;
        EXPECT_EQ(PreviewPixel(pDlg, xQuiet, rc.top + 118 + 2), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, xQuiet, rc.top + 118 + 3), crFace);

        // Without readable characters the box ends 3 pixels below the guard bars.
        m_driver.ClickButton(pDlg, IDC_BARCODE_READABLE);
        m_driver.Pump();
        EXPECT_EQ(PreviewPixel(pDlg, xQuiet, rc.top + 111 + 2), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, xQuiet, rc.top + 111 + 3), crFace);

        // Negative swaps the colours.
        pDlg->m_bNegative = TRUE;
        pDlg->RedrawPreview();
        m_driver.Pump();
        EXPECT_EQ(PreviewPixel(pDlg, x, yb), kWhite);
        EXPECT_EQ(PreviewPixel(pDlg, x + 2, yb + 50), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, rc.left + 5, rc.top + 5), kBlack);

        // Incomplete data leaves the darker face and OK disabled.
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "1234");
        m_driver.Pump();
        EXPECT_FALSE(IsItemEnabled(pDlg, IDOK));
        // This point was part of the first guard bar, so the old drawing must be gone. The
        // comparison with the plain face makes sure that the two colours can be told apart.
        EXPECT_EQ(PreviewPixel(pDlg, x, yb), pDlg->m_crDisabledFace);
        EXPECT_NE(pDlg->m_crDisabledFace, crFace);
    });
}

// UPC-A's first and last characters have guard-height bars and their digits stand outside.
TEST_F(BarcodePreviewTest, UPCAEndCharactersAreGuardHigh)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_UPCA);
        EnterText(m_driver, pDlg, IDC_BARCODE_DATA, "03600029145");
        ASSERT_TRUE(pDlg->m_bValid);
        m_driver.Pump();
        const CRect rc = pDlg->m_rcPreview;
        // 1 + 18 + 6 pixels: the edge, 9 quiet modules and the 3 of the guard, at 2 pixels each.
        const int x = rc.left + 1 + 2 * 9 + 2 * 3;  // quiet zone and start guard
        const int yb = rc.top + 1;                  // the bars start at the top
        // The first character "0" (0001101): its bar at modules 3-4, 111 pixels high.
        EXPECT_EQ(PreviewPixel(pDlg, x + 2 * 3, yb + 110), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, x + 2 * 3, yb + 111), kWhite);
        // The second character "3" (0111101): its bar from module 1, 103 pixels high.
        EXPECT_EQ(PreviewPixel(pDlg, x + 14 + 2, yb + 102), kBlack);
        EXPECT_EQ(PreviewPixel(pDlg, x + 14 + 2, yb + 103), kWhite);
        // The number system digit is drawn left of the bars, in the quiet zone.
        int nInk = 0;
        // The columns end at x - 6, where the start guard begins, so no bar is counted. The
        // digit's shape depends on the font; the test asks only that some dark pixel is there.
        for (int px = rc.left + 1; px < x - 6; ++px)
            for (int py = rc.top; py < rc.top + 120; ++py)
                nInk += IsDark(PreviewPixel(pDlg, px, py)) ? 1 : 0;
        EXPECT_GT(nInk, 0);
    });
}

// Code 128 shows the first and last letters of a short keyword and nothing of a long one.
TEST_F(BarcodePreviewTest, Code128ShowsShortKeywordsOnly)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_CODE128);
        platform::ui::ChooseComboItem(pDlg, IDC_BARCODE_STARTCODES, 0);
        const int nFNC1 = static_cast<int>(platform::ui::DialogItem(pDlg, IDC_BARCODE_DATACODES)
                                               ->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                             reinterpret_cast<LPARAM>("FNC1")));
        auto* pEdit = static_cast<CEdit*>(platform::ui::DialogItem(pDlg, IDC_BARCODE_DATA));
        pEdit->SetSel(8, 8);
        platform::ui::ChooseComboItem(pDlg, IDC_BARCODE_DATACODES, nFNC1);
        ASSERT_EQ(std::string(pDlg->m_strData), "(STARTA)(FNC1)");
        ASSERT_TRUE(pDlg->m_bValid);
        m_driver.Pump();
        // Text band: below the bars (M[8] = 70 units from their top).
        const CRect rc = pDlg->m_rcPreview;
        const int yb = rc.top + 1;
        const int yt = yb + 70;
        // This symbol is drawn at one pixel a module: one pixel of edge and 10 quiet modules, so
        // FNC1 starts 11 pixels after xStart.
        const int xStart = rc.left + 1 + 10;  // the start character, 11 modules
        // Counts dark pixels in the columns x0 to x1 - 1, in up to 14 rows below the bars, so what
        // it finds is text.
        auto inkIn = [&](int x0, int x1) {
            int n = 0;
            for (int px = x0; px < x1; ++px)
                for (int py = yt; py < yt + 14 && py < rc.bottom; ++py)
                    n += IsDark(PreviewPixel(pDlg, px, py)) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(inkIn(xStart, xStart + 8), 0);
        EXPECT_GT(inkIn(xStart + 11, xStart + 11 + 14), 0);
    });
}

// A symbol wider than the frame scrolls.
TEST_F(BarcodePreviewTest, AWideSymbolScrolls)
{
    Run([&](CPBarCodeDlg* pDlg) {
        ChooseType(pDlg, BARCODE_CODE39);
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $");
        ASSERT_TRUE(pDlg->m_bValid);
        ASSERT_GT(pDlg->m_nModules[BARCODE_MODULES_TOTAL], pDlg->m_rcPreviewClient.right);
        auto* pBar = static_cast<CScrollBar*>(platform::ui::DialogItem(pDlg, IDC_BARCODE_PREVIEWSCROLL));
        EXPECT_TRUE(pBar->IsWindowVisible());
        // The farthest offset: the part of the symbol that does not fit, plus one pixel. With a
        // width of 500 and a frame of 300 it would be 201.
        const int r = pDlg->m_nModules[BARCODE_MODULES_TOTAL] - pDlg->m_rcPreviewClient.right + 1;
        auto scroll = [&](UINT nCode, int nPos = 0) {
            pDlg->SendMessage(WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)),
                              reinterpret_cast<LPARAM>(pBar->GetSafeHwnd()));
        };
        // Offset 0 is the left end, so a line to the left does nothing. A line is 1 pixel and a
        // page 5, together 6; m_nScrollX is the bar's position with the sign turned, since the
        // drawing moves left.
        scroll(SB_LINELEFT);
        EXPECT_EQ(pDlg->m_nScrollX, 0);
        scroll(SB_LINERIGHT);
        scroll(SB_PAGERIGHT);
        EXPECT_EQ(pDlg->m_nScrollX, -6);
        EXPECT_EQ(pBar->GetScrollPos(), 6);
        scroll(SB_THUMBPOSITION, r);
        // Already at r, so a page further must not move it; a page back then gives r - 5.
        scroll(SB_PAGERIGHT);
        EXPECT_EQ(pDlg->m_nScrollX, -r);
        scroll(SB_PAGELEFT);
        EXPECT_EQ(pDlg->m_nScrollX, -r + 5);
        // The scrolled drawing is the symbol moved.
        scroll(SB_THUMBPOSITION, 0);
        m_driver.Pump();
        const CRect rc = pDlg->m_rcPreview;
        const int y = rc.top + 1 + 20;
        std::vector<COLORREF> before;
        for (int px = rc.left + 1; px < rc.left + 201; ++px)
            before.push_back(PreviewPixel(pDlg, px, y));
        scroll(SB_THUMBPOSITION, 20);
        m_driver.Pump();
        EXPECT_EQ(pDlg->m_nScrollX, -20);
        // 200 columns were taken, and after a shift of 20 the first 180 of the view must show
        // columns 20 to 199 of the old one.
        for (int i = 0; i < 180; ++i)
            ASSERT_EQ(PreviewPixel(pDlg, rc.left + 1 + i, y), before[static_cast<size_t>(i + 20)]) << i;
        // Shorter data fits again: no scroll bar, no offset.
        m_driver.SetItemText(pDlg, IDC_BARCODE_DATA, "AB");
        // The offset was -20 until now. If it stayed, the short symbol would be drawn shifted to
        // the left, with no bar to bring it back.
        EXPECT_EQ(pDlg->m_nScrollX, 0);
        EXPECT_FALSE(pBar->IsWindowVisible());
    });
}

} // namespace
