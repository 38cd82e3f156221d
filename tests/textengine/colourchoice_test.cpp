// The colour and shade choices of the text dialogs, driven on their own: the CMYK colour
// dialog (DlgGetColor) with its levels, limits and custom colours; the shade dialog
// (DlgGetShade) with its kinds, parameters, colours and the flags that offer them, 2 when
// cancelled and the caller's cached object left to the caller; and the colour corrector that
// gives their buttons and previews the screen's colour.
#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/correctcolor.h"
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/shadedlg.h"
#include "outside/quillan2/supporttexts.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/core/stringtable.h"
#include "platform/ui/listbox.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

using platform::ui::CTestDriver;
using platform::ui::ShownPrompt;

namespace {

constexpr int kLevelIds[] = {IDC_CMYK_C, IDC_CMYK_M, IDC_CMYK_Y, IDC_CMYK_K};

int MessageBoxes(const CTestDriver& driver)
{
    int n = 0;
    for (const ShownPrompt& prompt : driver.Transcript())
        n += prompt.kind == ShownPrompt::MessageBox;
    return n;
}

CString FirstMessage(const CTestDriver& driver)
{
    for (const ShownPrompt& prompt : driver.Transcript()) {
        if (prompt.kind == ShownPrompt::MessageBox)
            return prompt.strText;
    }
    return CString();
}

void TypeLevels(CTestDriver& driver, CWnd* p, const char* const levels[4])
{
    for (size_t i = 0; i < std::size(kLevelIds); ++i)
        driver.SetItemText(p, UINT(kLevelIds[i]), levels[i]);
}

CListBox* CustomList(CWnd* p)
{
    return dynamic_cast<CListBox*>(platform::ui::DialogItem(p, IDC_CMYK_CUSTOM));
}

// A choice dialog run in English by the driver: act, then the button; a refused OK is
// followed by Cancel, and whether the dialog stayed open is kept.
class ChoiceDialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLanguage(platform::Language::English); }
    void TearDown() override { platform::UseLocaleLanguage(); }

    void Answer(const std::function<void(CWnd*)>& act, UINT nButton)
    {
        m_driver.AnswerDialog([this, act, nButton](CWnd* p) {
            act(p);
            m_driver.ClickButton(p, nButton);
            m_bStayedOpen = p->ContinueModal();
            if (m_bStayedOpen)
                m_driver.ClickButton(p, IDCANCEL);
        });
    }

    CTestDriver m_driver;
    bool m_bStayedOpen = false;
};

class ColourChoice : public ChoiceDialogTest {
protected:
    // Runs the choice on m_colour.
    int Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK, const CUSTOM_COLOR* pColors = nullptr)
    {
        Answer(act, nButton);
        return DlgGetColor(&m_colour, nullptr, pColors);
    }

    COLOR_ITEM m_colour{1, 2, 3, 4};
};

} // namespace

// ---- The CMYK colour dialog

TEST_F(ColourChoice, OpensOnTheLevelsAndWritesThemOnlyOnOk)
{
    static const char* const kTyped[4] = {"10", "20", "30", "40"};
    const struct {
        const char* pszCase;
        bool bType;
        UINT nButton;
        int nResult;
        COLOR_ITEM written;
    } cases[] = {
        {"OK unchanged", false, IDOK, 1, {1, 2, 3, 4}},
        {"OK typed", true, IDOK, 1, {10, 20, 30, 40}},
        {"Cancel typed", true, IDCANCEL, 0, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        m_colour = COLOR_ITEM{1, 2, 3, 4};
        const int nResult = Run(
            [&](CWnd* p) {
                for (size_t i = 0; i < std::size(kLevelIds); ++i)
                    EXPECT_EQ(m_driver.GetItemText(p, UINT(kLevelIds[i])), CString(std::to_string(i + 1).c_str()));
                if (c.bType)
                    TypeLevels(m_driver, p, kTyped);
            },
            c.nButton);
        EXPECT_EQ(nResult, c.nResult) << c.pszCase;
        EXPECT_EQ(m_colour, c.written) << c.pszCase;
    }
    // No colour: no dialog.
    m_driver.ClearTranscript();
    EXPECT_EQ(DlgGetColor(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(m_driver.Transcript().empty());
}

// A level is a byte: 0 and 255 are taken; anything else is reported on OK, the dialog stays
// open, and a cancel then leaves the colour as it was.
TEST_F(ColourChoice, RefusesLevelsOutsideAByte)
{
    const struct {
        const char* pszText;
        bool bTaken;
    } cases[] = {{"0", true}, {"255", true}, {"256", false}, {"-1", false}, {"1x", false}, {"", false}};
    for (const auto& c : cases) {
        m_colour = COLOR_ITEM{1, 2, 3, 4};
        m_driver.ClearTranscript();
        const int nResult = Run([&](CWnd* p) { m_driver.SetItemText(p, IDC_CMYK_M, c.pszText); });
        EXPECT_EQ(m_bStayedOpen, !c.bTaken) << c.pszText;
        EXPECT_EQ(MessageBoxes(m_driver), c.bTaken ? 0 : 1) << c.pszText;
        EXPECT_EQ(nResult, c.bTaken ? 1 : 0) << c.pszText;
        const COLOR_ITEM expected{1, c.bTaken ? BYTE(std::atoi(c.pszText)) : BYTE(2), 3, 4};
        EXPECT_EQ(m_colour, expected) << c.pszText;
    }
}

// The host's custom colours are listed as their levels; choosing one fills the levels and OK
// writes it. No table, or a table that claims no colours, leaves the list empty and disabled;
// a count beyond the table lists the table alone.
TEST_F(ColourChoice, CustomColoursAreListedAndChosenIntoTheLevels)
{
    CUSTOM_COLOR table;
    table.colors[0] = COLOR_ITEM{255, 0, 0, 0};
    table.colors[1] = COLOR_ITEM{200, 10, 20, 30};
    table.colors[2] = COLOR_ITEM{0, 0, 0, 255};
    table.nCount = 3;
    EXPECT_EQ(Run(
                  [&](CWnd* p) {
                      CListBox* pList = CustomList(p);
                      ASSERT_EQ(pList->GetCount(), 3);
                      CString text;
                      pList->GetText(1, text);
                      EXPECT_EQ(text, "200, 10, 20, 30");
                      platform::ui::ChooseListItem(m_driver, p, IDC_CMYK_CUSTOM, 1);
                      EXPECT_EQ(m_driver.GetItemText(p, IDC_CMYK_C), "200");
                      EXPECT_EQ(m_driver.GetItemText(p, IDC_CMYK_K), "30");
                  },
                  IDOK, &table),
              1);
    EXPECT_EQ(m_colour, (COLOR_ITEM{200, 10, 20, 30}));

    CUSTOM_COLOR none;
    CUSTOM_COLOR negative;
    negative.nCount = -5;
    CUSTOM_COLOR overfull;
    overfull.nCount = CUSTOMCOLOR_MAX + 40;
    const std::pair<const CUSTOM_COLOR*, int> lists[] = {
        {nullptr, 0}, {&none, 0}, {&negative, 0}, {&overfull, CUSTOMCOLOR_MAX}};
    for (const auto& [pTable, nListed] : lists) {
        Run(
            [&, nListed = nListed](CWnd* p) {
                EXPECT_EQ(CustomList(p)->GetCount(), nListed);
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_CMYK_CUSTOM) != 0, nListed > 0);
            },
            IDCANCEL, pTable);
    }
}

// The swatch shows the levels as they are typed, in the screen's colour of the display.
TEST_F(ColourChoice, TheSwatchFollowsTheTypedLevels)
{
    static const char* const kCyan[4] = {"255", "0", "0", "0"};
    Run(
        [&](CWnd* p) {
            TypeLevels(m_driver, p, kCyan);
            CWnd* pSwatch = platform::ui::DialogItem(p, IDC_CMYK_SWATCH);
            const QImage image = m_driver.SurfaceImage(pSwatch);
            ASSERT_FALSE(image.isNull());
            const QRgb centre = image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
            const COLORREF cr = CMYKtoRGB(COLOR_ITEM{255, 0, 0, 0});
            EXPECT_EQ(centre, QRgb(qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFF));
        },
        IDCANCEL);
}

// ---- The shade dialog

namespace {

class ShadeChoice : public ChoiceDialogTest {
protected:
    void SetUp() override
    {
        ChoiceDialogTest::SetUp();
        m_shade.SetType(0x9200 | 5);
        m_shade.SetParams(10, 20);
        m_shade.SetColor1(COLOR_ITEM{0, 0, 0, 255});
    }
    int Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK, int bKinds = 1, int bParams = 1,
            int bColors = 1)
    {
        Answer(act, nButton);
        return DlgGetShade(&m_shade, nullptr, nullptr, bKinds, bParams, bColors);
    }
    LONG Param(int n) const
    {
        LONG l1 = 0, l2 = 0;
        m_shade.GetParams(&l1, &l2);
        return n == 1 ? l1 : l2;
    }

    SHADETYPE m_shade;
};

} // namespace

TEST_F(ShadeChoice, ListEntriesAndKindsMapBothWays)
{
    for (int nIndex = 0; nIndex <= ShadeListIndexOfKind(SHADEKIND_SOLID); ++nIndex)
        EXPECT_EQ(ShadeListIndexOfKind(ShadeKindOfListIndex(nIndex)), nIndex);
    EXPECT_EQ(ShadeKindOfListIndex(SHADEKIND_PATTERNS + 1), SHADEKIND_GRADIENTX);
    EXPECT_EQ(ShadeKindOfListIndex(SHADEKIND_PATTERNS + 3), SHADEKIND_GRADIENTRADIAL);
    // Kinds the list does not show count as solid.
    for (int nKind : {SHADEKIND_SOLID, SHADEKIND_PATTERNS + 1, 0x1FF, -1})
        EXPECT_EQ(ShadeListIndexOfKind(nKind), ShadeListIndexOfKind(SHADEKIND_SOLID)) << nKind;
}

// The dialog opens on the shade; its kind, parameters and first colour are written on OK, the
// flags above the kind kept; a cancel gives 2 and leaves the shade as it was.
TEST_F(ShadeChoice, WritesKindParametersAndColoursOnlyOnOk)
{
    const COLOR_ITEM red{0, 255, 255, 0};
    const COLOR_ITEM kBlack{0, 0, 0, 255};
    for (UINT nButton : {IDCANCEL, IDOK}) {
        SetUp();
        const int nResult = Run(
            [&](CWnd* p) {
                EXPECT_EQ(platform::ui::GetCurSel(p, IDC_SHADE_KIND), 5);
                EXPECT_EQ(m_driver.GetItemText(p, IDC_SHADE_PARAM1), "10");
                EXPECT_EQ(m_driver.GetItemText(p, IDC_SHADE_PARAM2), "20");
                platform::ui::ChooseComboItem(p, IDC_SHADE_KIND, ShadeListIndexOfKind(SHADEKIND_GRADIENTRADIAL));
                m_driver.SetItemText(p, IDC_SHADE_PARAM1, "100");
                m_driver.SetItemText(p, IDC_SHADE_PARAM2, "-5");
                m_driver.AnswerDialog([&](CWnd* pColor) {
                    m_driver.SetItemText(pColor, IDC_CMYK_M, "255");
                    m_driver.SetItemText(pColor, IDC_CMYK_Y, "255");
                    m_driver.SetItemText(pColor, IDC_CMYK_K, "0");
                    m_driver.ClickButton(pColor, IDOK);
                });
                m_driver.ClickButton(p, IDC_SHADE_COLOR1);
            },
            nButton);
        EXPECT_EQ(nResult, int(nButton));
        const bool bOk = nButton == IDOK;
        EXPECT_EQ(m_shade.GetType(), bOk ? 0x9200 | SHADEKIND_GRADIENTRADIAL : 0x9200 | 5) << nButton;
        EXPECT_EQ(Param(1), bOk ? 100 : 10);
        EXPECT_EQ(Param(2), bOk ? -5 : 20);
        EXPECT_EQ(m_shade.GetColor1(), bOk ? red : kBlack);
    }
    // No shade: no dialog.
    m_driver.ClearTranscript();
    EXPECT_EQ(DlgGetShade(nullptr, nullptr, nullptr, 1, 1, 1), IDCANCEL);
    EXPECT_TRUE(m_driver.Transcript().empty());
}

// Each flag offers one part of the shade; a part not offered is not read back, whatever its
// field holds.
TEST_F(ShadeChoice, TheFlagsOfferOnlyThePartsTheCallerEdits)
{
    const struct {
        int bKinds, bParams, bColors;
    } cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        SetUp();
        Run(
            [&](CWnd* p) {
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_SHADE_KIND), c.bKinds);
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_SHADE_PARAM1), c.bParams);
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_SHADE_PARAM2), c.bParams);
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_SHADE_COLOR1), c.bColors);
                EXPECT_EQ(platform::ui::IsItemEnabled(p, IDC_SHADE_COLOR2), c.bColors);
                m_driver.SetItemText(p, IDC_SHADE_PARAM1, "not a number");
            },
            IDOK, c.bKinds, c.bParams, c.bColors);
        EXPECT_EQ(m_bStayedOpen, c.bParams != 0);
        if (!c.bParams) {
            EXPECT_EQ(Param(1), 10);
        }
    }
}

// A parameter that is not a number is reported on its field, which takes the focus; the
// dialog stays open and the shade keeps its parameters until OK takes good ones.
TEST_F(ShadeChoice, ARefusedParameterIsReportedOnItsField)
{
    for (const char* pszBad : {"x", "", "99999999999", "1.5"}) {
        SetUp();
        m_driver.ClearTranscript();
        Run([&](CWnd* p) {
            m_driver.SetItemText(p, IDC_SHADE_PARAM2, pszBad);
            m_driver.ClickButton(p, IDOK);
            EXPECT_TRUE(p->ContinueModal()) << pszBad;
            CWnd* pFocus = CWnd::GetFocus();
            ASSERT_NE(pFocus, nullptr) << pszBad;
            EXPECT_EQ(pFocus->GetSafeHwnd(), platform::ui::DialogItem(p, IDC_SHADE_PARAM2)->GetSafeHwnd()) << pszBad;
            m_driver.SetItemText(p, IDC_SHADE_PARAM2, "7");
        });
        ASSERT_EQ(MessageBoxes(m_driver), 1) << pszBad;
        EXPECT_EQ(FirstMessage(m_driver), LoadSupportText(IDS_SUPPORT_BADENTRY));
        EXPECT_EQ(Param(2), 7) << pszBad;
    }
}

// The caller's shade keeps its cached drawing object through a cancel; an accepted shade
// drops it (it may have drawn the old shade), and it is freed once: the dialog's copies never
// own it.
TEST_F(ShadeChoice, TheCallersCachedObjectIsFreedOnceAndOnlyOnOk)
{
    static int s_nFreed = 0;
    const auto countFreed = [](HANDLE) { ++s_nFreed; };
    HANDLE hObject = reinterpret_cast<HANDLE>(std::uintptr_t(0x1234));
    for (UINT nButton : {IDCANCEL, IDOK}) {
        m_shade.SetCache(hObject, countFreed);
        s_nFreed = 0;
        Run([&](CWnd* p) { platform::ui::ChooseComboItem(p, IDC_SHADE_KIND, 2); }, nButton);
        EXPECT_EQ(s_nFreed, nButton == IDOK ? 1 : 0) << nButton;
        EXPECT_EQ(m_shade.GetCache(), nButton == IDOK ? nullptr : hObject) << nButton;
    }
}

// ---- The colour corrector

// The corrector's screen colours are the display's, by look-up; it makes its table on first
// use, frees it on Release and makes it again, and a move hands it over.
TEST(ColourCorrector, GivesTheDisplaysColoursThroughItsTable)
{
    const COLOR_ITEM colours[] = {{0, 0, 0, 0},     {255, 0, 0, 0},    {0, 255, 255, 0},
                                  {0, 0, 0, 255},   {200, 10, 20, 30}, {100, 100, 100, 200},
                                  {255, 255, 255, 255}};
    CORRECT_COLOR corrector;
    EXPECT_EQ(corrector.m_hTable, nullptr);
    for (const COLOR_ITEM& c : colours)
        EXPECT_EQ(corrector.CMYKtoRGB(c), CMYKtoRGB(c)) << int(c.C) << "," << int(c.M) << "," << int(c.K);
    EXPECT_TRUE(corrector.m_bReady);
    EXPECT_NE(corrector.m_hTable, nullptr);

    corrector.Release();
    EXPECT_FALSE(corrector.m_bReady);
    EXPECT_EQ(corrector.m_hTable, nullptr);
    EXPECT_EQ(corrector.CMYKtoRGB(colours[4]), CMYKtoRGB(colours[4]));

    const HGLOBAL hTable = corrector.m_hTable;
    CORRECT_COLOR moved(std::move(corrector));
    EXPECT_EQ(moved.m_hTable, hTable);
    EXPECT_EQ(corrector.m_hTable, nullptr);
    EXPECT_EQ(moved.CMYKtoRGB(colours[5]), CMYKtoRGB(colours[5]));
}
