// The fancy-border dialog and the gradient dialog through the dialog driver: the pattern
// number's offset of 2, the width in points, the last page of patterns, the removal, the
// caller's style untouched by a cancel; the preview's pieces from the pattern file; the
// gradient's value and its preview steps.
#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/fancyborder.h"
#include "platform/core/stringtable.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "textengine/display/fancydlg.h"
#include "textengine/display/linegraddlg.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

using platform::ui::CTestDriver;
using platform::ui::EnterText;
using platform::ui::ScrollItem;

namespace {

class FancyDialog : public ::testing::Test {
protected:
    // The language and the dialog state are shared by the process, so each test sets both to known
    // values; TearDown restores the locale's language.
    void SetUp() override
    {
        platform::SetLanguage(platform::Language::Chinese);
        GetTextEngineState().Dialogs().m_bFancyFromAttr = FALSE;
        m_style.SetKind(FRAMEKIND_FANCY);
        // Widths are stored in quarter points, so 8 is 2 points.
        m_style.SetWidth(8);
    }
    void TearDown() override { platform::UseLocaleLanguage(); }

    // Runs the dialog on m_style; act ends it or the button does (a refused OK is followed by
    // Cancel).
    int Run(const std::function<void(CWnd*)>& act, UINT nButton = IDOK, COLOR_ITEM* pColor = nullptr)
    {
        // The answer must be in place before DlgGetFancy is called, because that call returns only
        // once the dialog has ended.
        m_driver.AnswerDialog([&, nButton](CWnd* p) {
            act(p);
            // act may already have closed the dialog, and then there is no button left to click.
            if (!p->ContinueModal())
                return;
            m_driver.ClickButton(p, nButton);
            // A refused OK leaves the dialog open, and without this Cancel nothing would end its
            // modal loop. It also makes a refusal visible to the caller as IDCANCEL.
            if (p->ContinueModal())
                m_driver.ClickButton(p, IDCANCEL);
        });
        return DlgGetFancy(&m_style, nullptr, pColor, nullptr, &m_nGradient, 1);
    }

    CTestDriver m_driver;
    LINESTYLE m_style;
    int m_nGradient = 0;
};

} // namespace

TEST_F(FancyDialog, PatternWordsOpenAsNumbersAndAreWrittenBackWithTheOffset)
{
    // Words 0 and 1 lie below the offset: they open as number 0 and OK writes them back as 2. Word
    // 101 opens as 99, the highest number.
    const struct {
        WORD wPattern;
        const char* pszShown;
    } cases[] = {{2, "0"}, {0, "0"}, {1, "0"}, {101, "99"}, {50, "48"}};
    for (const auto& c : cases) {
        m_style.SetPattern(c.wPattern);
        EXPECT_EQ(Run([&](CWnd* p) { EXPECT_EQ(m_driver.GetItemText(p, IDC_FANCY_CODE), c.pszShown); }), IDOK);
        EXPECT_EQ(m_style.GetPattern(), WORD(std::atoi(c.pszShown) + FANCY_PATTERNOFFSET)) << c.wPattern;
    }
    // Pattern 2 is number 0 in the first cell.
    m_style.SetPattern(2);
    Run([&](CWnd* p) { EXPECT_EQ(m_driver.GetCheck(p, IDC_FANCY_FIRSTCELL), BST_CHECKED); });
}

TEST_F(FancyDialog, RefusesNumbersAndWidthsOutsideTheirRanges)
{
    // A width is typed in points and stored times four: 0.25 gives 1 and 63.5 gives 254. 63.75
    // would give 255 and is refused, as is 0.2, which is less than one quarter. A code gains the
    // offset, so 99 is stored as 101.
    const struct {
        int nEdit;
        const char* pszText;
        int nResult;
        WORD wPattern;
        BYTE byWidth;
    } cases[] = {
        {IDC_FANCY_CODE, "99", IDOK, 101, 8},   {IDC_FANCY_CODE, "100", IDCANCEL, 2, 8},
        {IDC_FANCY_CODE, "-1", IDCANCEL, 2, 8}, {IDC_FANCY_WIDTH, "0.25", IDOK, 2, 1},
        {IDC_FANCY_WIDTH, "63.5", IDOK, 2, 254}, {IDC_FANCY_WIDTH, "63.75", IDCANCEL, 2, 8},
        {IDC_FANCY_WIDTH, "0.2", IDCANCEL, 2, 8},
    };
    for (const auto& c : cases) {
        // An accepted case writes into m_style, so each round starts again from the values that
        // the refused cases expect to find unchanged.
        m_style.SetPattern(2);
        m_style.SetWidth(8);
        EXPECT_EQ(Run([&](CWnd* p) { EnterText(m_driver, p, UINT(c.nEdit), c.pszText); }), c.nResult) << c.pszText;
        EXPECT_EQ(m_style.GetPattern(), c.wPattern) << c.pszText;
        EXPECT_EQ(m_style.GetWidth(), c.byWidth) << c.pszText;
    }
}

// The dialog works on a copy: cancelling leaves the caller's style as it was, although the
// open dialog keeps the pattern in its own form.
TEST_F(FancyDialog, CancellingLeavesTheCallersStyleUntouched)
{
    // The kind is deliberately not the fancy one, so a dialog that wrote its own kind into the
    // caller's style would be noticed.
    m_style.SetKind(1);
    m_style.SetPattern(40);
    m_style.SetParam7(5);
    const LINESTYLE before = m_style;
    // Picking the fourth cell changes the dialog's pattern before the cancel, so there is a change
    // to be thrown away.
    EXPECT_EQ(Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_FANCY_FIRSTCELL + 3); }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(m_style.GetKind(), before.GetKind());
    EXPECT_EQ(m_style.GetPattern(), before.GetPattern());
    // Parameter 7 is element 6 of the array, which counts from 0.
    EXPECT_EQ(m_style.m_wParam[6], 5);
}

TEST_F(FancyDialog, ScrollingStopsAtTheLastPage)
{
    m_style.SetPattern(2);
    Run([&](CWnd* p) {
        auto* pDlg = dynamic_cast<CFancyDlg*>(p);
        auto* pBar = dynamic_cast<CScrollBar*>(p->GetDlgItem(IDC_FANCY_SCROLL));
        ASSERT_NE(pBar, nullptr);
        // The -1 values cannot pass for the expected range if the call leaves them unset.
        int nMin = -1, nMax = -1;
        pBar->GetScrollRange(&nMin, &nMax);
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nMax, FANCY_LASTFIRSTSHOWN);
        EXPECT_EQ(pBar->GetScrollPos(), 0);
        // Page steps beyond the end must hold at the last page and not run past it.
        for (int i = 0; i < 10; ++i)
            ScrollItem(p, IDC_FANCY_SCROLL, SB_PAGERIGHT);
        EXPECT_EQ(pDlg->m_nFirstShown, FANCY_LASTFIRSTSHOWN);
        // A single step at the end must move neither the first shown number nor the thumb.
        ScrollItem(p, IDC_FANCY_SCROLL, SB_LINERIGHT);
        EXPECT_EQ(pDlg->m_nFirstShown, FANCY_LASTFIRSTSHOWN);
        EXPECT_EQ(pBar->GetScrollPos(), FANCY_LASTFIRSTSHOWN);
        // On the last page the last cell is number 99, which OK stores as 99 + 2 = 101.
        m_driver.ClickButton(p, IDC_FANCY_LASTCELL);
        EXPECT_EQ(m_driver.GetItemText(p, IDC_FANCY_CODE), "99");
    });
    EXPECT_EQ(m_style.GetPattern(), 101);
}

TEST_F(FancyDialog, RemovingTheBorderOutsideTheAttributeDialogMakesAPlainLine)
{
    m_style.SetPattern(30);
    EXPECT_EQ(Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_FANCY_REMOVE); }), IDOK);
    EXPECT_EQ(m_style.GetKind(), FRAMEKIND_PLAIN);
    EXPECT_EQ(m_style.GetPattern(), 1);
    // Two quarter points, half a point.
    EXPECT_EQ(m_style.GetWidth(), 2);

    // With this flag set the same button keeps the fancy kind and stores pattern 0 instead of
    // turning the border into a plain line.
    GetTextEngineState().Dialogs().m_bFancyFromAttr = TRUE;
    // The first run left the kind plain, so the fancy kind expected below must have been written
    // by the dialog.
    m_style.SetPattern(30);
    EXPECT_EQ(Run([&](CWnd* p) { m_driver.ClickButton(p, IDC_FANCY_REMOVE); }), IDOK);
    EXPECT_EQ(m_style.GetKind(), FRAMEKIND_FANCY);
    EXPECT_EQ(m_style.GetPattern(), 0);
    GetTextEngineState().Dialogs().m_bFancyFromAttr = FALSE;
}

// Each cell shows the eight pieces of its pattern on a 3 x 3 grid with the centre empty, set
// bits in the border colour.
TEST_F(FancyDialog, ThePreviewPlacesEachPieceOfTheFirstCell)
{
    // The lambda below reads the pieces of this pattern without a null check, so the test has to
    // stop here when the file cannot be read.
    ASSERT_NE(GetFancyPiece(2, FANCY_TOPLEFT), nullptr) << "the pattern file lies beside the tests";
    // Full magenta and yellow without cyan or black come out as pure red, the 0xFF0000 compared
    // below.
    COLOR_ITEM red{0, 255, 255, 0};
    m_style.SetPattern(2);
    Run(
        [&](CWnd* p) {
            const QImage image = m_driver.SurfaceImage(p);
            CRect client;
            p->GetClientRect(&client);
            // Cell origins and piece offsets are in layout units on a 240 by 160 area; these
            // factors turn them into pixels of the actual client area.
            const double sx = client.Width() / 240.0, sy = client.Height() / 160.0;
            const POINT origin = FancyCellOrigin(0);
            for (int nPiece = FANCY_TOP; nPiece <= FANCY_TOPLEFT; ++nPiece) {
                const BYTE* pBits = GetFancyPiece(2, nPiece);
                const POINT offset = FancyPieceOffset(nPiece);
                int nMatches = 0, nSamples = 0;
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        // A row is two bytes with the leftmost pixel in the top bit: x = 9, y = 3
                        // reads byte 7 with mask 0x40.
                        const bool bSet = (pBits[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
                        // Sixteen bits span 8 layout units, two bits to a unit. Adding 0.5 samples
                        // the middle of a bit, away from its edges: bit 0 is read at 0.25 and bit
                        // 15 at 7.75.
                        const int px = int((origin.x + offset.x + (x + 0.5) / 2) * sx);
                        const int py = int((origin.y + offset.y + (y + 0.5) / 2) * sy);
                        const QRgb rgb = image.pixel(px, py) & 0xFFFFFF;
                        nMatches += rgb == (bSet ? 0xFF0000u : 0xFFFFFFu);
                        ++nSamples;
                    }
                }
                // Of 256 samples at least 205 must match, so up to 51 may be lost where scaling
                // rounds a sample into a neighbouring bit.
                EXPECT_GT(nMatches, nSamples * 4 / 5) << nPiece;
            }
        },
        IDCANCEL, &red);
}

// ---- The gradient dialog

TEST(LineGradient, PreviewStepsFollowTheDifferenceModeAndStart)
{
    const COLOR_ITEM white{0, 0, 0, 0};
    // With C at 100 against 0, the C of a step reads directly as the percentage of the way to the
    // end colour.
    const COLOR_ITEM cyan{100, 0, 0, 0};
    // Equal colours leave nothing to grade and give a single step.
    EXPECT_EQ(LineGradPreviewColors(cyan, cyan, LINEGRADMODE_ONEWAY, 0).size(), 1u);
    const auto oneWay = LineGradPreviewColors(white, cyan, LINEGRADMODE_ONEWAY, 0);
    const auto cyclic = LineGradPreviewColors(white, cyan, LINEGRADMODE_CYCLIC, 0);
    ASSERT_EQ(oneWay.size(), 42u);
    ASSERT_EQ(cyclic.size(), 42u);
    // Percentage 0 starts the one-way ramp at t = 0, on the left.
    EXPECT_EQ(oneWay.front().C, 0);
    // The last one-way step is t = 41, so it stops at 97, just short of the end colour.
    EXPECT_EQ(oneWay.back().C, 100 * 41 / 42);
    // 50 starts it half-way: t = 21 of 42.
    EXPECT_EQ(LineGradPreviewColors(white, cyan, LINEGRADMODE_ONEWAY, 50).front().C, 50);
    // Cyclic runs out and back: t = 21 is the far end.
    EXPECT_EQ(cyclic[21].C, 100);
    // On the way back t = 22 mirrors 42 - 22 = 20.
    EXPECT_EQ(cyclic[20].C, cyclic[22].C);
}

TEST(LineGradient, TheDialogWritesColoursAndValueOnlyOnOk)
{
    CTestDriver driver;
    COLOR_ITEM start{1, 2, 3, 4}, end{5, 6, 7, 8};
    // The value packs the start percentage above the shift and the mode in the bits below it.
    int nGradient = (30 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_CYCLIC;
    // A missing colour is turned down before a dialog opens, as the empty transcript shows.
    EXPECT_EQ(DlgGetLineGrad(nullptr, nullptr, &end, &nGradient), IDCANCEL);
    EXPECT_EQ(driver.Transcript().size(), 0u);

    driver.AnswerDialog([&](CWnd* p) {
        EXPECT_EQ(driver.GetCheck(p, IDC_LINEGRAD_CYCLIC), BST_CHECKED);
        EXPECT_EQ(driver.GetItemText(p, IDC_LINEGRAD_PERCENT), "30");
        // The bar and the mode are both moved before the cancel, so the unchanged value below
        // proves that neither reached the caller.
        ScrollItem(p, IDC_LINEGRAD_PERCENTBAR, SB_PAGERIGHT);
        driver.ClickButton(p, IDC_LINEGRAD_ONEWAY);
        driver.ClickButton(p, IDCANCEL);
    });
    EXPECT_EQ(DlgGetLineGrad(nullptr, &start, &end, &nGradient), IDCANCEL);
    EXPECT_EQ(nGradient, (30 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_CYCLIC);

    driver.AnswerDialog([&](CWnd* p) {
        // A page is 10, so seven steps go from 30 to 100 and the other three must hold there.
        for (int i = 0; i < 10; ++i)
            ScrollItem(p, IDC_LINEGRAD_PERCENTBAR, SB_PAGERIGHT);
        EXPECT_EQ(driver.GetItemText(p, IDC_LINEGRAD_PERCENT), "100");
        EXPECT_EQ(dynamic_cast<CLineGradDlg*>(p)->m_PercentBar.GetScrollPos(), 100);
        driver.ClickButton(p, IDC_LINEGRAD_ONEWAY);
        driver.ClickButton(p, IDOK);
    });
    EXPECT_EQ(DlgGetLineGrad(nullptr, &start, &end, &nGradient), IDOK);
    EXPECT_EQ(nGradient, (100 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_ONEWAY);
}

// A stored start beyond the bar's 0..100, or a mode the radios do not offer, opens as the bar
// and the radios show it: the label, the preview and the value OK writes are the thumb's and
// the checked radio's; a cancel leaves the stored value as it was.
TEST(LineGradient, AStoredValueOutsideTheControlsOpensAsTheyShowIt)
{
    const COLOR_ITEM white{0, 0, 0, 0};
    const COLOR_ITEM cyan{100, 0, 0, 0};
    // A start outside the range is clamped before the ramp is built: 150 gives the steps of 100,
    // and -20 those of 0.
    EXPECT_EQ(LineGradPreviewColors(white, cyan, LINEGRADMODE_ONEWAY, 150),
              LineGradPreviewColors(white, cyan, LINEGRADMODE_ONEWAY, 100));
    EXPECT_EQ(LineGradPreviewColors(white, cyan, LINEGRADMODE_CYCLIC, -20),
              LineGradPreviewColors(white, cyan, LINEGRADMODE_CYCLIC, 0));
    // Each row pairs a stored value with what the controls show and what OK writes. 150 opens as
    // 100; -1 reads as a start below zero and opens at 0; 7 is no offered mode and opens as
    // one-way with its 40 kept.
    const struct {
        int nStored;
        const char* pszShown;
        int nBar;
        UINT nRadio;
        int nWritten;
    } cases[] = {
        {(150 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_CYCLIC, "100", 100, IDC_LINEGRAD_CYCLIC,
         (100 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_CYCLIC},
        {-1, "0", 0, IDC_LINEGRAD_ONEWAY, LINEGRAD_ONEWAY},
        {(40 << LINEGRAD_PERCENTSHIFT) | 7, "40", 40, IDC_LINEGRAD_ONEWAY,
         (40 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_ONEWAY},
    };
    for (const auto& c : cases) {
        // Both endings run from the same stored value: Cancel must keep it, even out of range, and
        // OK must replace it with what the controls show.
        for (UINT nButton : {IDCANCEL, IDOK}) {
            CTestDriver driver;
            COLOR_ITEM start = white, end = cyan;
            int nGradient = c.nStored;
            driver.AnswerDialog([&](CWnd* p) {
                auto* pDlg = dynamic_cast<CLineGradDlg*>(p);
                EXPECT_EQ(driver.GetItemText(p, IDC_LINEGRAD_PERCENT), c.pszShown) << c.nStored;
                EXPECT_EQ(pDlg->m_PercentBar.GetScrollPos(), c.nBar) << c.nStored;
                EXPECT_EQ(pDlg->m_nPercent, c.nBar) << c.nStored;
                EXPECT_EQ(driver.GetCheck(p, c.nRadio), BST_CHECKED) << c.nStored;
                driver.ClickButton(p, nButton);
            });
            EXPECT_EQ(DlgGetLineGrad(nullptr, &start, &end, &nGradient), int(nButton));
            EXPECT_EQ(nGradient, nButton == IDOK ? c.nWritten : c.nStored) << c.nStored;
        }
    }
}

// The preview line's pixels, left to right across the dialog.
std::vector<QRgb> PreviewLine(CTestDriver& driver, CWnd* p)
{
    CRect client;
    p->GetClientRect(&client);
    const QImage image = driver.SurfaceImage(p);
    // The preview line lies at 64 of the layout's 80 units of height; in a client area 160 pixels
    // high that is row 128.
    const int y = client.Height() * 64 / 80;
    std::vector<QRgb> line;
    for (int x = 0; x < client.Width(); ++x)
        line.push_back(image.pixel(x, y) & 0xFFFFFF);
    return line;
}

// Each change of the preview's inputs shows in the whole preview line at once, as the line of
// a dialog opened on the changed values.
TEST(LineGradient, EachChangeRepaintsTheWholePreviewLine)
{
    const COLOR_ITEM white{0, 0, 0, 0};
    const COLOR_ITEM red{0, 255, 255, 0};
    const COLOR_ITEM cyan{255, 0, 0, 0};
    const int nStart = (30 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_ONEWAY;
    // Each row holds the colour to open on, one change made in the open dialog, and the colour and
    // value that describe the result, from which the second dialog is opened.
    const struct {
        const char* pszChange;
        COLOR_ITEM start;
        std::function<void(CTestDriver&, CWnd*)> change;
        COLOR_ITEM changedStart;
        int nChanged;
    } cases[] = {
        {"start colour", white,
         [](CTestDriver& driver, CWnd* p) {
             // The answer for the colour dialog is queued before the click, since the click opens
             // that dialog and does not return until it has closed.
             driver.AnswerDialog([&](CWnd* pColor) {
                 driver.SetItemText(pColor, IDC_CMYK_M, "255");
                 driver.SetItemText(pColor, IDC_CMYK_Y, "255");
                 driver.ClickButton(pColor, IDOK);
             });
             driver.ClickButton(p, IDC_LINEGRAD_START);
         },
         red, nStart},
        {"mode", red, [](CTestDriver& driver, CWnd* p) { driver.ClickButton(p, IDC_LINEGRAD_CYCLIC); }, red,
         (30 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_CYCLIC},
        {"start", red, [](CTestDriver&, CWnd* p) { ScrollItem(p, IDC_LINEGRAD_PERCENTBAR, SB_PAGERIGHT); }, red,
         (40 << LINEGRAD_PERCENTSHIFT) | LINEGRAD_ONEWAY},
    };
    for (const auto& c : cases) {
        CTestDriver driver;
        std::vector<QRgb> changed, opened;
        COLOR_ITEM start = c.start, end = cyan;
        int nGradient = nStart;
        driver.AnswerDialog([&](CWnd* p) {
            // The result is dropped on purpose: reading the surface here has the old preview drawn
            // first, so that pixels a partial repaint failed to replace would show up in the next
            // reading.
            PreviewLine(driver, p);
            c.change(driver, p);
            changed = PreviewLine(driver, p);
            // Cancelling leaves start and nGradient as they were; the changed values are then set
            // by hand, independently of what the dialog would have written.
            driver.ClickButton(p, IDCANCEL);
        });
        EXPECT_EQ(DlgGetLineGrad(nullptr, &start, &end, &nGradient), IDCANCEL);
        start = c.changedStart;
        nGradient = c.nChanged;
        driver.AnswerDialog([&](CWnd* p) {
            opened = PreviewLine(driver, p);
            driver.ClickButton(p, IDCANCEL);
        });
        EXPECT_EQ(DlgGetLineGrad(nullptr, &start, &end, &nGradient), IDCANCEL);
        // Guards the comparison below: two readings of a row that missed the preview would also be
        // equal, but they would hold no pure red.
        EXPECT_GT(std::count(opened.begin(), opened.end(), 0xFF0000u), 0) << c.pszChange;
        EXPECT_EQ(changed, opened) << c.pszChange;
    }
}
