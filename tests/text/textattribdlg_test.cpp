// The character sheet through the dialog driver: sizes shown in each unit and kept in quarter
// points, the named sizes, the fields' ranges, the steps of the up-down controls, the values
// the pages hand back, the font list, and the typeset sample with its mapping.
#include "tests/text/textcells.h"
#include "tests/text/textstartup.h"

#include "Dudoviza/text/textattribdlg.h"
#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsample.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/stringtable.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/ui/listbox.h"
#include "platform/ui/message.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

namespace ui = platform::ui;

double Number(const CString& str)
{
    return std::strtod(str, nullptr);
}

class CharacterSheet : public ::testing::Test {
protected:
    // One start-up of the font register and the text library's tables, as the program's.
    static void SetUpTestSuite() { s_startUp.Start(); }
    static void TearDownTestSuite() { s_startUp.Stop(); }
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::English);
        m_settings.m_strLatinFont = "DejaVu Sans";
        ASSERT_GT(CTextDefStyle::m_nGBStyles, 0);
        m_settings.m_strChineseFont = ChineseFontName(0);
        m_settings.m_nXSize = 42;
        m_settings.m_nYSize = 60;
    }
    void TearDown() override { platform::UseLocaleLanguage(); }

    static CString ChineseFontName(int i)
    {
        const char* p = CTextDefStyle::m_GBStyles[size_t(i)].szDisplayName;
        return CString(platform::Utf8FromGb18030(std::string(p, strnlen(p, 32))));
    }

    // Runs the sheet: act works on the font page and the spacing page, then OK (or Cancel).
    INT_PTR Run(CTextAttribDlg& sheet, const std::function<void(CWnd*)>& act, UINT nButton = IDOK)
    {
        m_driver.AnswerDialog([&](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
        });
        return sheet.DoModal();
    }
    CString Text(CWnd* pPage, UINT nID) { return m_driver.GetItemText(pPage, nID); }
    // Types into a field and leaves it for another control, as the user does.
    void Enter(CWnd* pPage, UINT nID, const char* pszText, UINT nNext)
    {
        ui::EnterText(m_driver, pPage, nID, pszText);
        ui::FocusItem(pPage, nNext);
    }
    // Shows the spacing page, as a click on its tab.
    CWnd* ShowSpacingPage(CTextAttribDlg& sheet, CWnd* pSheet)
    {
        ui::ClickTab(m_driver, pSheet, AFX_IDC_TAB_CONTROL, 1);
        m_driver.Pump();
        return &sheet.m_AttriPage;
    }
    // Dark pixels of the sample area and their bounds.
    struct Ink {
        int nPixels = 0;
        CRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    };
    static Ink InkOf(const QImage& image)
    {
        Ink ink;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++ink.nPixels;
                    ink.bounds.left = std::min<LONG>(ink.bounds.left, x);
                    ink.bounds.top = std::min<LONG>(ink.bounds.top, y);
                    ink.bounds.right = std::max<LONG>(ink.bounds.right, x);
                    ink.bounds.bottom = std::max<LONG>(ink.bounds.bottom, y);
                }
        return ink;
    }

    static texttest::CTextStartUp s_startUp;
    ui::CTestDriver m_driver;
    CTextSettings m_settings;
};

texttest::CTextStartUp CharacterSheet::s_startUp;

} // namespace

TEST_F(CharacterSheet, OpensOnTheSettingsAndCancelLeavesThem)
{
    m_settings.m_bBold = 0;
    m_settings.m_bItalic = 1;
    m_settings.m_nSlant = -12;
    m_settings.m_nScript = kScriptSuper;
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      CWnd* p = &sheet.m_FontPage;
                      m_driver.Pump();
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "10.5");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "15");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_SLANT), "-12");
                      EXPECT_EQ(ui::GetCurSel(p, IDC_TEXTATTR_SCRIPT), kScriptSuper);
                      EXPECT_EQ(ui::GetCurSel(p, IDC_TEXTATTR_XUNIT), 0);
                      EXPECT_EQ(ui::GetCurSel(p, IDC_TEXTATTR_YUNIT), 0);
                      EXPECT_EQ(m_driver.GetCheck(p, IDC_TEXTATTR_LATIN), BST_CHECKED);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_LATINNAME), "DejaVu Sans");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_CHINESENAME), ChineseFontName(0));
                      // The weight follows bold, the slant italic, also when they are clicked.
                      EXPECT_FALSE(ui::IsItemEnabled(p, IDC_TEXTATTR_WEIGHT));
                      EXPECT_TRUE(ui::IsItemEnabled(p, IDC_TEXTATTR_SLANT));
                      ui::ClickButtonWithMouse(m_driver, p, IDC_TEXTATTR_BOLD);
                      ui::ClickButtonWithMouse(m_driver, p, IDC_TEXTATTR_ITALIC);
                      EXPECT_TRUE(ui::IsItemEnabled(p, IDC_TEXTATTR_WEIGHT));
                      EXPECT_FALSE(ui::IsItemEnabled(p, IDC_TEXTATTR_SLANT));
                      // The list holds the Latin library, then the installed fonts, sorted.
                      const CListBox& list = sheet.m_FontPage.m_FontList;
                      EXPECT_EQ(list.GetCount(), CTextDefStyle::m_nLatinLibStyles + int(CTextDefStyle::m_SortedFontNames.size()));
                      CString strSelected;
                      ASSERT_GE(list.GetCurSel(), 0);
                      list.GetText(list.GetCurSel(), strSelected);
                      EXPECT_EQ(strSelected.Left(11), "DejaVu Sans");
                  },
                  IDCANCEL),
              IDCANCEL);
    // The sheet only edits copies; its pages can also be made by class name.
    for (const char* pszClass : {"CTFontPag0", "CFontPageAttriPage"}) {
        const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
        ASSERT_NE(pClass, nullptr) << pszClass;
        CObject* pPage = pClass->CreateObject();
        EXPECT_NE(dynamic_cast<CPropertyPage*>(pPage), nullptr) << pszClass;
        delete pPage;
    }
    EXPECT_EQ(m_settings.m_bBold, 0);
    EXPECT_EQ(m_settings.m_bItalic, 1);
}

TEST_F(CharacterSheet, SizesAreShownInEachUnitAndKeptInQuarterPoints)
{
    // 42 quarter points in each unit of the list.
    const struct {
        int nUnit;
        double shown;
    } cases[] = {{0, 10.5}, {1, 10.5 / 72 * 25.3995}, {2, 10.5 / 72 * 2.53995}, {3, 10.5 / 72}, {4, 42}, {5, 0.875}};
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      CWnd* p = &sheet.m_FontPage;
                      for (const auto& c : cases) {
                          ui::ChooseComboItem(p, IDC_TEXTATTR_XUNIT, c.nUnit);
                          EXPECT_NEAR(Number(Text(p, IDC_TEXTATTR_XSIZE)), c.shown, c.shown * 1e-5) << c.nUnit;
                      }
                      // In "级" the field is the quarter-point count itself; confirming rounds
                      // to a whole one.
                      ui::ChooseComboItem(p, IDC_TEXTATTR_XUNIT, 4);
                      // A size never rounds down to nothing.
                      Enter(p, IDC_TEXTATTR_XSIZE, "0.3", IDC_TEXTATTR_YSIZE);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "1");
                      Enter(p, IDC_TEXTATTR_XSIZE, "50.6", IDC_TEXTATTR_YSIZE);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "51");
                      // 10 mm is 113.39 quarter points: 113 kept, shown back in millimetres.
                      ui::ChooseComboItem(p, IDC_TEXTATTR_YUNIT, 1);
                      Enter(p, IDC_TEXTATTR_YSIZE, "10", IDC_TEXTATTR_XSIZE);
                      EXPECT_NEAR(Number(Text(p, IDC_TEXTATTR_YSIZE)), 113 / 4.0 / 72 * 25.3995, 1e-4);
                  }),
              IDOK);
    EXPECT_EQ(sheet.m_FontPage.m_nXSize, 51);
    EXPECT_EQ(sheet.m_FontPage.m_nYSize, 113);
}

TEST_F(CharacterSheet, NamedSizesSetBothSizesInTheirOwnUnits)
{
    const auto& sizes = TextNamedSizes();
    EXPECT_STREQ(sizes[5].szLabel, "5");
    EXPECT_EQ(sizes[5].nSize, 42);
    EXPECT_STREQ(sizes[4].szLabel, "5\"");
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      CWnd* p = &sheet.m_FontPage;
                      ui::ChooseComboItem(p, IDC_TEXTATTR_NAMEDSIZE, 5);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "10.5");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "10.5");
                      ui::ChooseComboItem(p, IDC_TEXTATTR_YUNIT, 4);
                      ui::ChooseComboItem(p, IDC_TEXTATTR_NAMEDSIZE, 19);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "72");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "288");
                  }),
              IDOK);
    EXPECT_EQ(sheet.m_FontPage.m_nXSize, 288);
    EXPECT_EQ(sheet.m_FontPage.m_nYSize, 288);
}

TEST_F(CharacterSheet, ValuesOutsideTheirRangesAreRefusedAndKeepTheSheetOpen)
{
    // Field, text, refused. X takes 0.25 to 10,000,000, Y 0.25 to 1,000,000, the slant -31 to 31.
    const struct {
        UINT nID;
        const char* pszText;
        bool bRefused;
    } cases[] = {
        {IDC_TEXTATTR_XSIZE, "0.1", true},        {IDC_TEXTATTR_XSIZE, "2000000", false},
        {IDC_TEXTATTR_YSIZE, "2000000", true},    {IDC_TEXTATTR_XSIZE, "20000000", true},
        {IDC_TEXTATTR_YSIZE, "0.25", false},      {IDC_TEXTATTR_XSIZE, "abc", true},
        {IDC_TEXTATTR_SLANT, "40", true},         {IDC_TEXTATTR_SLANT, "-31", false},
    };
    for (const auto& c : cases) {
        m_settings.m_bItalic = 1;
        CTextAttribDlg sheet(m_settings);
        m_driver.ClearTranscript();
        bool bOpenAfterOk = false;
        m_driver.AnswerDialog([&](CWnd* pSheet) {
            if (c.bRefused)
                m_driver.AnswerMessageBox(IDOK);
            ui::EnterText(m_driver, &sheet.m_FontPage, c.nID, c.pszText);
            m_driver.ClickButton(pSheet, IDOK);
            bOpenAfterOk = sheet.m_FontPage.GetSafeHwnd() != nullptr && m_driver.PendingAnswers() == 0 && c.bRefused;
            if (c.bRefused)
                m_driver.ClickButton(pSheet, IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), c.bRefused ? IDCANCEL : IDOK) << c.pszText;
        EXPECT_EQ(bOpenAfterOk, c.bRefused) << c.pszText;
        int nMessages = 0;
        for (const auto& prompt : m_driver.Transcript())
            nMessages += prompt.kind == ui::ShownPrompt::MessageBox ? 1 : 0;
        EXPECT_EQ(nMessages, c.bRefused ? 1 : 0) << c.pszText;
    }

    // Leaving a size field with a refused value prompts once and keeps the stored size.
    CTextAttribDlg sheet(m_settings);
    m_driver.ClearTranscript();
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      m_driver.AnswerMessageBox(IDOK);
                      Enter(&sheet.m_FontPage, IDC_TEXTATTR_XSIZE, "0.1", IDC_TEXTATTR_YSIZE);
                      EXPECT_EQ(m_driver.PendingAnswers(), 0u);
                      ui::EnterText(m_driver, &sheet.m_FontPage, IDC_TEXTATTR_XSIZE, "12");
                  }),
              IDOK);
    int nMessages = 0;
    for (const auto& prompt : m_driver.Transcript())
        nMessages += prompt.kind == ui::ShownPrompt::MessageBox ? 1 : 0;
    EXPECT_EQ(nMessages, 1);
    EXPECT_EQ(sheet.m_FontPage.m_nXSize, 48);
}

TEST_F(CharacterSheet, UpDownControlsStepSizesSlantAndSpacings)
{
    m_settings.m_nXSize = 2;
    m_settings.m_bItalic = 1;
    m_settings.m_nSlant = 30;
    m_settings.m_nWordSpace = 5;
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd* pSheet) {
                      CWnd* p = &sheet.m_FontPage;
                      // One quarter point a step, never below one.
                      for (int i = 0; i < 3; ++i)
                          ui::StepSpin(p, IDC_TEXTATTR_XSPIN, -1);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "0.25");
                      ui::StepSpin(p, IDC_TEXTATTR_YSPIN, +1);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "15.25");
                      // The slant stops at its limit.
                      ui::StepSpin(p, IDC_TEXTATTR_SLANTSPIN, +1);
                      ui::StepSpin(p, IDC_TEXTATTR_SLANTSPIN, +1);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_SLANT), "31");
                      CWnd* q = ShowSpacingPage(sheet, pSheet);
                      // One step is 742 / 72 = 10 units of 1/742 inch; never below 0.
                      ui::StepSpin(q, IDC_TEXTATTR_LINESPIN, +1);
                      ui::StepSpin(q, IDC_TEXTATTR_WORDSPIN, -1);
                      EXPECT_NEAR(Number(Text(q, IDC_TEXTATTR_LINESPACE)), 10 * 72.0 / 742, 1e-5);
                      EXPECT_EQ(Text(q, IDC_TEXTATTR_WORDSPACE), "0");
                  }),
              IDOK);
    EXPECT_EQ(sheet.m_FontPage.m_nXSize, 1);
    EXPECT_EQ(sheet.m_FontPage.m_nYSize, 61);
    EXPECT_EQ(sheet.m_FontPage.m_nSlant, 31);
    EXPECT_EQ(sheet.m_AttriPage.m_nLineSpace, 10);
    EXPECT_EQ(sheet.m_AttriPage.m_nWordSpace, 0);
}

TEST_F(CharacterSheet, UnitChangesShowStoredValuesWithOrWithoutReadingFirst)
{
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      CWnd* p = &sheet.m_FontPage;
                      // The X unit writes the fields without reading them: a Y typed and not
                      // yet confirmed goes back to its stored value.
                      ui::EnterText(m_driver, p, IDC_TEXTATTR_YSIZE, "99");
                      ui::ChooseComboItem(p, IDC_TEXTATTR_XUNIT, 4);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "15");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "42");
                      // The Y unit reads them first: an X typed stays.
                      ui::EnterText(m_driver, p, IDC_TEXTATTR_XSIZE, "44");
                      ui::ChooseComboItem(p, IDC_TEXTATTR_YUNIT, 5);
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_XSIZE), "44");
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_YSIZE), "1.25");
                  }),
              IDOK);
    // OK leaves the X field, which confirms it.
    EXPECT_EQ(sheet.m_FontPage.m_nXSize, 44);
    EXPECT_EQ(sheet.m_FontPage.m_nYSize, 60);
}

TEST_F(CharacterSheet, OkHandsBackFontsStylesAndSpacings)
{
    m_settings.m_nLineSpace = 742;
    m_settings.m_nWordSpace = 0;
    CTextAttribDlg sheet(m_settings);
    ASSERT_GT(CTextDefStyle::m_nGBStyles, 1);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd* pSheet) {
                      CWnd* p = &sheet.m_FontPage;
                      CListBox& list = sheet.m_FontPage.m_FontList;
                      // A click on the Chinese button lists the Chinese fonts (the built-in
                      // table, then the GB2312 fonts); a click on an entry names the font.
                      ui::ClickButtonWithMouse(m_driver, p, IDC_TEXTATTR_CHINESE);
                      EXPECT_EQ(sheet.m_FontPage.m_nFontKind, kFontKindChinese);
                      ASSERT_EQ(list.GetCount(), CTextDefStyle::m_nChineseStyles + CTextDefStyle::m_nGBStyles);
                      const int nEntry = CTextDefStyle::m_nChineseStyles + 1;
                      list.SetTopIndex(nEntry);
                      CRect rc;
                      list.GetItemRect(nEntry, &rc);
                      m_driver.Click(&list, rc.CenterPoint());
                      EXPECT_EQ(Text(p, IDC_TEXTATTR_CHINESENAME), ChineseFontName(1));
                      ui::ClickButtonWithMouse(m_driver, p, IDC_TEXTATTR_LATIN);
                      EXPECT_EQ(sheet.m_FontPage.m_nFontKind, kFontKindLatin);
                      ui::ClickButtonWithMouse(m_driver, p, IDC_TEXTATTR_BOLD);
                      ui::ChooseComboItem(p, IDC_TEXTATTR_WEIGHT, 6);
                      ui::ChooseComboItem(p, IDC_TEXTATTR_SCRIPT, kScriptSub);
                      CWnd* q = ShowSpacingPage(sheet, pSheet);
                      EXPECT_EQ(Text(q, IDC_TEXTATTR_LINESPACE), "72");
                      ui::ChooseComboItem(q, IDC_TEXTATTR_LINEUNIT, 3);
                      EXPECT_EQ(Text(q, IDC_TEXTATTR_LINESPACE), "1");
                      // A unit writes the page without reading it: a choice not yet taken
                      // goes back to its stored value.
                      ui::ChooseComboItem(q, IDC_TEXTATTR_SPACEWIDTH, 2);
                      ui::ChooseComboItem(q, IDC_TEXTATTR_WORDUNIT, 1);
                      EXPECT_EQ(ui::GetCurSel(q, IDC_TEXTATTR_SPACEWIDTH), 0);
                      Enter(q, IDC_TEXTATTR_WORDSPACE, "25.3995", IDC_TEXTATTR_LINESPACE);
                      EXPECT_EQ(Text(q, IDC_TEXTATTR_WORDSPACE), "25.3995");
                      ui::ChooseComboItem(q, IDC_TEXTATTR_SPACEWIDTH, 2);
                  }),
              IDOK);
    const CTFontPag0& font = sheet.m_FontPage;
    EXPECT_EQ(font.m_strChineseFont, ChineseFontName(1));
    EXPECT_EQ(font.m_strLatinFont, "DejaVu Sans");
    EXPECT_EQ(font.m_bBold, 1);
    EXPECT_EQ(font.m_nWeight, 6);
    EXPECT_EQ(font.m_nScript, kScriptSub);
    EXPECT_EQ(sheet.m_AttriPage.m_nSpaceWidth, 2);
    EXPECT_EQ(sheet.m_AttriPage.m_nWordSpace, 742);
    EXPECT_EQ(sheet.m_AttriPage.m_nLineSpace, 742);
}

TEST_F(CharacterSheet, SampleIsTheTwoFontsAtTenAndAHalfPoints)
{
    // The cells: sizes, the Chinese font and "中文", the Latin font and AaBbYyZz; a Latin
    // library font shows its letters in full width.
    CTextItem item;
    BuildSampleText(item, "DejaVu Sans", ChineseFontName(0));
    Cells cells = GetCells(item);
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[0], (TEXT{TC_XSIZE, 42}));
    EXPECT_EQ(cells[1], (TEXT{TC_YSIZE, 42}));
    EXPECT_EQ(cells[2].code, TC_FONT);
    EXPECT_EQ(cells[2].value >> FONTLIB_SHIFT, FONTLIB_CHINESE);
    EXPECT_EQ(cells[3], (TEXT{0, 0xD6D0}));
    EXPECT_EQ(cells[4], (TEXT{0, 0xCEC4}));
    EXPECT_EQ(cells[5].value >> FONTLIB_SHIFT, FONTLIB_TRUETYPE);
    EXPECT_EQ(cells[6], (TEXT{0, 'A'}));
    EXPECT_EQ(cells[13], (TEXT{0, 'z'}));
    ASSERT_GT(CTextDefStyle::m_nLatinLibStyles, 0);
    const char* pLib = CTextDefStyle::m_LatinLibStyles[0].szDisplayName;
    BuildSampleText(item, CString(platform::Utf8FromGb18030(std::string(pLib, strnlen(pLib, 32)))), ChineseFontName(0));
    cells = GetCells(item);
    EXPECT_EQ(cells[5].value >> FONTLIB_SHIFT, FONTLIB_LATINLIB);
    EXPECT_GE(cells[6].value, 0x8000) << "a full-width A";

    // 420 logical units to 130 pixels.
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 60, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    SetSampleMapping(&dc);
    POINT p{kTextSampleWindowExtent, kTextSampleWindowExtent};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, kTextSampleViewportExtent);
    EXPECT_EQ(p.y, kTextSampleViewportExtent);

    // Drawn in the page's sample area: ink from about (20, 25) units in, a line of 10.5 points.
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd*) {
                      m_driver.Pump();
                      const Ink ink = InkOf(m_driver.SurfaceImage(ui::DialogItem(&sheet.m_FontPage, IDC_TEXTATTR_SAMPLE)));
                      EXPECT_GT(ink.nPixels, 200);
                      // The box starts 20 units in and the lines are set from 20 units in it.
                      EXPECT_GE(ink.bounds.left, 20 * 130 / 420);
                      EXPECT_LE(ink.bounds.left, 60 * 130 / 420);
                      EXPECT_GE(ink.bounds.top, 4);
                      // 10.5 points are 108 units: 33 pixels for the line, whatever the sizes say.
                      EXPECT_LT(ink.bounds.Height(), 36);
                      EXPECT_GT(ink.bounds.Height(), 15);
                      EXPECT_GT(ink.bounds.Width(), 120);
                  }),
              IDOK);
}

TEST_F(CharacterSheet, ImagesOfBothPages)
{
    platform::SetLanguage(platform::Language::Chinese);
    CTextAttribDlg sheet(m_settings);
    ASSERT_EQ(Run(sheet,
                  [&](CWnd* pSheet) {
                      m_driver.Pump();
                      EXPECT_TRUE(m_driver.SavePng(pSheet, "textsheet_fonts.png"));
                      ShowSpacingPage(sheet, pSheet);
                      EXPECT_TRUE(m_driver.SavePng(pSheet, "textsheet_spacing.png"));
                      // Neither Apply nor Help.
                      EXPECT_EQ(pSheet->GetDlgItem(ID_APPLY_NOW), nullptr);
                  }),
              IDOK);
}
