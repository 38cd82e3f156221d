// The extended-character palette: the codes its cells and numeral entries send, the window's
// picking, scrolling, entry controls, closing and its place in the engine profile.
#include "outside/quillan1/pwnumber.h"
#include "outside/quillan1/pwnumbercodes.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/profile.h"
#include "platform/core/stringtable.h"
#include "platform/ui/listbox.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"
#include "tests/support/commalocale.h"
#include "textengine/display/extcharcodes.h"
#include "textengine/display/extcharids.h"
#include "textengine/display/extcharwnd.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/extchar.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

// ---------------------------------------------------------------------------- Numeral codes

WORD Code(int type, int piece, int ch)
{
    // Expected codes are built with the same helpers that number the glyphs, so the cases below
    // test how a number is split into figures and pieces. The literal 0xB2A6 in the first case
    // ties the numbering to a real value.
    return PWGlyphCode(PWGlyphGroupOf(type, piece), ch);
}

TEST(PWNumberCode, NumbersInEachTypeAndScript)
{
    // The Chinese figures follow each other from here, zero first, so cn + 5 is five. Ten, twenty,
    // thirty and hundred have constants of their own.
    const int cn = PWCHAR_CHINESE;
    // The first and last figures of a longer number take the end pieces of its frame and those
    // between take the middle piece, while a lone figure is a single piece. With a dot or
    // parentheses the figures not at an end are plain: 305 in parentheses is an opening piece with
    // 3, a plain 0 and a closing piece with 5. In the digits type each figure is a single piece.
    // Chinese 15 begins with ten alone, but 110 writes one before its ten.
    struct Case {
        int number;
        BOOL arabic;
        int type;
        // Writes twenty and thirty as one character each: 23 takes two codes instead of three, and
        // 30 becomes a single piece.
        BOOL shiNianSa;
        std::vector<WORD> inner;  // the codes between the frames
    } cases[] = {
        {5, TRUE, PWTYPE_CIRCLE, FALSE, {0xB2A6}},  // the first code of all: group 0, figure 5
        {123, TRUE, PWTYPE_BOX, FALSE,
         {Code(PWTYPE_BOX, PWPIECE_FIRST, 1), Code(PWTYPE_BOX, PWPIECE_MIDDLE, 2), Code(PWTYPE_BOX, PWPIECE_LAST, 3)}},
        {12, TRUE, PWTYPE_DOT, FALSE, {Code(PWTYPE_PLAIN, PWPIECE_MIDDLE, 1), Code(PWTYPE_DOT, PWPIECE_LAST, 2)}},
        {7, TRUE, PWTYPE_DOT, FALSE, {Code(PWTYPE_DOT, PWPIECE_LAST, 7)}},
        {305, TRUE, PWTYPE_PAREN, FALSE,
         {Code(PWTYPE_PAREN, PWPIECE_FIRST, 3), Code(PWTYPE_PLAIN, PWPIECE_MIDDLE, 0), Code(PWTYPE_PAREN, PWPIECE_LAST, 5)}},
        {40, TRUE, PWTYPE_DIGITS, FALSE, {Code(PWTYPE_DIGITS, PWPIECE_SINGLE, 4), Code(PWTYPE_DIGITS, PWPIECE_SINGLE, 0)}},
        {0, FALSE, PWTYPE_CIRCLE, FALSE, {Code(PWTYPE_CIRCLE, PWPIECE_SINGLE, cn)}},
        {10, FALSE, PWTYPE_CIRCLE, FALSE, {Code(PWTYPE_CIRCLE, PWPIECE_SINGLE, PWCHAR_TEN)}},
        {15, FALSE, PWTYPE_CIRCLE, FALSE, {Code(PWTYPE_CIRCLE, PWPIECE_FIRST, PWCHAR_TEN), Code(PWTYPE_CIRCLE, PWPIECE_LAST, cn + 5)}},
        {23, FALSE, PWTYPE_NEGCIRCLE, FALSE,
         {Code(1, PWPIECE_FIRST, cn + 2), Code(1, PWPIECE_MIDDLE, PWCHAR_TEN), Code(1, PWPIECE_LAST, cn + 3)}},
        {23, FALSE, PWTYPE_NEGCIRCLE, TRUE, {Code(1, PWPIECE_FIRST, PWCHAR_TWENTY), Code(1, PWPIECE_LAST, cn + 3)}},
        {30, FALSE, PWTYPE_BOX, TRUE, {Code(PWTYPE_BOX, PWPIECE_SINGLE, PWCHAR_THIRTY)}},
        {105, FALSE, PWTYPE_BOX, FALSE,
         {Code(2, PWPIECE_FIRST, cn + 1), Code(2, PWPIECE_MIDDLE, PWCHAR_HUNDRED), Code(2, PWPIECE_MIDDLE, cn),
          Code(2, PWPIECE_LAST, cn + 5)}},
        {110, FALSE, PWTYPE_BOX, FALSE,
         {Code(2, PWPIECE_FIRST, cn + 1), Code(2, PWPIECE_MIDDLE, PWCHAR_HUNDRED), Code(2, PWPIECE_MIDDLE, cn + 1),
          Code(2, PWPIECE_LAST, PWCHAR_TEN)}},
        {200, FALSE, PWTYPE_BOX, FALSE, {Code(2, PWPIECE_FIRST, cn + 2), Code(2, PWPIECE_LAST, PWCHAR_HUNDRED)}},
    };
    for (const Case& c : cases) {
        // The buffer is two codes longer than the maximum and cleared, and count starts at -1, so
        // a call that forgets to store the count fails the comparison with the result.
        WORD codes[PWNUMBER_MAXCODES + 2] = {};
        int count = -1;
        const int result = GetPWNumberCode(c.number, c.arabic, c.type, c.shiNianSa, codes, &count);
        std::vector<WORD> expected{PWNUMBER_FRAME};
        expected.insert(expected.end(), c.inner.begin(), c.inner.end());
        expected.push_back(PWNUMBER_FRAME);
        EXPECT_EQ(result, count);
        // The max keeps the range valid if count is still -1, so the test reports a mismatch
        // instead of reading a range that ends before it starts.
        EXPECT_EQ(std::vector<WORD>(codes, codes + std::max(count, 0)), expected)
            << c.number << (c.arabic ? " arabic" : " chinese") << " type " << c.type;
    }
}

TEST(PWNumberCode, TheLongestNumbersFitAndOutOfRangeGivesNothing)
{
    WORD codes[PWNUMBER_MAXCODES];
    int count = 0;
    // 九百九十九: five characters and the frames.
    EXPECT_EQ(GetPWNumberCode(999, FALSE, PWTYPE_VPAREN, FALSE, codes, &count), 7);
    // Each type is tried with all numbers from 0 to 999 in both scripts, into a buffer of exactly
    // the permitted length. Here the one-character tens are switched on throughout.
    for (int type = 0; type < PWTYPE_COUNT; ++type)
        for (int n = 0; n < 1000; ++n)
            for (int arabic = 0; arabic < 2; ++arabic)
                ASSERT_LE(GetPWNumberCode(n, arabic, type, TRUE, codes, &count), PWNUMBER_MAXCODES);
    // The values just outside each end of the two ranges. A refused call stores a count of 0,
    // without even the two frames, and the -1 set before each call proves that the count was
    // written.
    const struct {
        int number, type;
    } refused[] = {{1000, 0}, {-1, 0}, {5, PWTYPE_COUNT}, {5, -1}};
    for (const auto& r : refused) {
        count = -1;
        EXPECT_EQ(GetPWNumberCode(r.number, TRUE, r.type, FALSE, codes, &count), 0);
        EXPECT_EQ(count, 0);
    }
}

// Every glyph code has its own place, in the font's double-byte form, apart from the grid sets'
// codes and from each other's bold forms.
TEST(PWNumberCode, GlyphCodesAreDistinctAndClearOfTheGridSets)
{
    std::set<WORD> grid;
    for (UINT set = EXTSET_FIRST; set <= EXTSET_LAST; ++set)
        for (int cell = 0; cell < ExtSetCells(set); ++cell) {
            WORD codes[EXTCELL_MAXCODES];
            const int n = GetExtCellCodes(set, cell, codes);
            // Leaves out the first and last code, which are the frames shared by the cells. The
            // range is only valid when a cell gives at least two codes, so each cell counted by
            // ExtSetCells must produce its frames.
            grid.insert(codes + 1, codes + n - 1);
        }
    std::set<WORD> seen;
    for (int g = 0; g < PWGLYPH_GROUPS; ++g)
        for (int ch = 0; ch < PWCHAR_COUNT; ++ch) {
            const WORD code = PWGlyphCode(g, ch);
            // The base codes all lie in 0xB000 to 0xBFFF. The bold step is 0x1000, so bold forms
            // fall in the next block and cannot meet a base code. The low byte runs from 0xA1 to
            // 0xFE, the 94 trail bytes of a GB 2312 row.
            EXPECT_EQ(code & 0xF000, 0xB000);
            EXPECT_GE(LOBYTE(code), 0xA1);
            EXPECT_LE(LOBYTE(code), 0xFE);
            EXPECT_TRUE(seen.insert(code).second) << std::hex << code;
            EXPECT_EQ(grid.count(code), 0u) << std::hex << code;
            EXPECT_EQ(grid.count(WORD(code + PWCODE_BOLDSTEP)), 0u) << std::hex << code;
        }
}

// ---------------------------------------------------------------------------- Cells

TEST(ExtCharCells, CodesOfTheGridSets)
{
    // The cases stand on both sides of the places where the numbering jumps. In the chess set,
    // cells 25 to 60 run from 0x94DB to 0x94FE, and cell 61 goes back to 0x94DA. In the fractions,
    // the first code grows with the tens and the second with the units: cell 309 is 209 after cell
    // 100, so 0xB68A + 20 and 0xB680 + 9. Cell 310 starts the same 310 fractions again, 0x1000
    // higher. A cell past the end, or a set without a grid, gives no codes.
    struct Case {
        UINT set;
        int cell;
        std::vector<WORD> codes;
    } cases[] = {
        {EXTSET_FRACTION, 0, {0xFFFF, 0xB157, 0xB14D, 0xFFFF}},
        {EXTSET_FRACTION, 99, {0xFFFF, 0xB160, 0xB156, 0xFFFF}},
        {EXTSET_FRACTION, 100, {0xFFFF, 0xB68A, 0xB680, 0xFFFF}},
        {EXTSET_FRACTION, 309, {0xFFFF, 0xB69E, 0xB689, 0xFFFF}},
        {EXTSET_FRACTION, 310, {0xFFFF, 0xC157, 0xC14D, 0xFFFF}},
        {EXTSET_FRACTION, 619, {0xFFFF, 0xC69E, 0xC689, 0xFFFF}},
        {EXTSET_CHESS, 24, {0xFFFF, 0x94D8, 0xFFFF}},
        {EXTSET_CHESS, 25, {0xFFFF, 0x94DB, 0xFFFF}},
        {EXTSET_CHESS, 60, {0xFFFF, 0x94FE, 0xFFFF}},
        {EXTSET_CHESS, 61, {0xFFFF, 0x94DA, 0xFFFF}},
        {EXTSET_CHESS, 65, {0xFFFF, 0x95EF, 0xFFFF}},
        {EXTSET_OTHERS, 29, {0xFFFF, 0xB7A0, 0xFFFF}},
        {EXTSET_OTHERS, 30, {0xFFFF, 0xA2B0, 0xFFFF}},
        {EXTSET_OTHERS, 69, {0xFFFF, 0xB580, 0xFFFF}},
        {EXTSET_OTHERS, 93, {0xFFFF, 0xB598, 0xFFFF}},
        {EXTSET_NUMBERED, 31, {0xFFFF, 0x93AB, 0xFFFF}},
        {EXTSET_STAFF, 38, {0xFFFF, 0x9497, 0xFFFF}},
        {EXTSET_STAFF, 39, {}},
        {EXTSET_FRACTION, 620, {}},
        {EXTSET_ARABIC, 0, {}},
    };
    for (const Case& c : cases) {
        WORD codes[EXTCELL_MAXCODES] = {};
        const int n = GetExtCellCodes(c.set, c.cell, codes);
        EXPECT_EQ(std::vector<WORD>(codes, codes + n), c.codes) << c.set << " cell " << c.cell;
    }
    // Ten cells make a row and a partly filled last row counts: 620 fractions fill 62 rows, and
    // the 32 numbered cells need four.
    EXPECT_EQ(ExtSetRows(EXTSET_FRACTION), 62);
    EXPECT_EQ(ExtSetRows(EXTSET_CHESS), 7);
    EXPECT_EQ(ExtSetRows(EXTSET_OTHERS), 10);
    EXPECT_EQ(ExtSetRows(EXTSET_NUMBERED), 4);
}

TEST(ExtCharCells, BoldTouchesOnlyNumeralCodesInsideClosedRuns)
{
    // A run lies between an opening and a closing 0xFFFF. The first code stands before any frame,
    // 0xB2A7 lies between a closing frame and the next opening one, and the last run is never
    // closed, so these three stay as they are. Inside the closed run 0xA1A1 is no numeral and
    // stays too.
    WORD codes[] = {0xB2A6, 0xFFFF, 0xB2A6, 0xB157, 0xA1A1, 0xFFFF, 0xB2A7, 0xFFFF, 0xB2A8};
    MakeBoldNumeralCodes(codes, int(std::size(codes)));
    const WORD expected[] = {0xB2A6, 0xFFFF, 0xC2A6, 0xC157, 0xA1A1, 0xFFFF, 0xB2A7, 0xFFFF, 0xB2A8};
    EXPECT_TRUE(std::equal(std::begin(codes), std::end(codes), std::begin(expected)));
}

TEST(ExtCharCells, MarkEntries)
{
    // A single-byte letter becomes its full-width GB form: 'b' is 0x62, which gives 0xA3 followed
    // by 0x62 + 0x80. Of a longer text only the first character counts, and an empty one gives 0.
    EXPECT_EQ(MarkCharOf("b"), 0xA3E2);
    EXPECT_EQ(MarkCharOf("中文"), 0xD6D0);
    EXPECT_EQ(MarkCharOf(""), 0);
    // Text that is not a number gives the default of 5, and numbers are held between 1 and the
    // maximum, so "0" becomes 1 and "12" becomes 9. The distance works alike with 5 as its
    // maximum.
    const struct {
        const char* text;
        int expected;
    } offsets[] = {{"", 5}, {"x", 5}, {"0", 1}, {"7", 7}, {"12", 9}};
    for (const auto& o : offsets)
        EXPECT_EQ(MarkNumberOf(o.text, EXTMARK_DEFOFFSET, EXTMARK_MAXOFFSET), o.expected) << o.text;
    EXPECT_EQ(MarkNumberOf("8", EXTMARK_DEFDISTANCE, EXTMARK_MAXDISTANCE), 5);
    int n = -1;
    EXPECT_TRUE(NumeralEntryOf("999", EXTSET_ARABIC, 0, &n));
    EXPECT_EQ(n, 999);
    // The limit depends on both set and type: 100 is refused for type 3 in the Arabic set and for
    // type 1 in the Chinese one, but taken for type 1 in the Arabic one. A type outside the list
    // and text with anything but digits are refused as well.
    EXPECT_FALSE(NumeralEntryOf("1000", EXTSET_ARABIC, 0, &n));
    EXPECT_FALSE(NumeralEntryOf("100", EXTSET_ARABIC, 3, &n));
    EXPECT_FALSE(NumeralEntryOf("100", EXTSET_CHINESE, 1, &n));
    EXPECT_TRUE(NumeralEntryOf("100", EXTSET_ARABIC, 1, &n));
    EXPECT_FALSE(NumeralEntryOf("5", EXTSET_ARABIC, 9, &n));
    EXPECT_FALSE(NumeralEntryOf("1a", EXTSET_ARABIC, 0, &n));
}

// ---------------------------------------------------------------------------- The window

constexpr UINT kCloseCommand = 0x7123;
// The host chooses these message numbers and hands them to CreateExtChar. They must differ from
// each other, since the recorder tells the palette's messages apart by number alone.
constexpr UINT kPairMessage = WM_USER + 31;
constexpr UINT kListMessage = WM_USER + 32;
constexpr UINT kComposeMessage = WM_USER + 33;

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<WORD> codes;  // the list message's codes, copied while they are good
};

// The host's editing window: records what the palette sends it.
class CHostEdit : public CWnd {
public:
    std::vector<Heard> heard;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only what the palette may send is recorded and answered here. Everything else goes to
        // CWnd, so a count of heard messages is not disturbed by ordinary window traffic.
        if (message == kPairMessage || message == kListMessage || message == kComposeMessage || message == WM_CHAR ||
            message == WM_KEYDOWN || (message == WM_COMMAND && wParam == kCloseCommand)) {
            Heard h{message, wParam, lParam, {}};
            if (message == kListMessage) {
                // The list message carries the address of the codes in lParam and their number in
                // wParam.
                const auto* p = reinterpret_cast<const WORD*>(lParam);
                h.codes.assign(p, p + wParam);
            }
            heard.push_back(h);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ExtCharWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any window is made, because tests compare the caption and a type name with
        // their Chinese texts.
        platform::SetLanguage(platform::Language::Chinese);
        // The profile's folder, as the program makes it; no position kept from a run before.
        std::filesystem::create_directories(std::filesystem::path(GetTarvoPath().str()).parent_path());
        // A null key removes the whole section, so each test starts without a stored position and
        // the default placement can be checked.
        WritePrivateProfileString("ExtChar", nullptr, nullptr, GetTarvoPath());
        ASSERT_TRUE(m_driver.CreateTopLevel(&m_host, CRect(0, 0, 300, 200)));
    }
    void TearDown() override
    {
        // A palette that was created but never shown has no system window yet, so DestroyWindow
        // could not end it and the object is deleted directly. In both cases the engine state must
        // have let go of it, or the next test would find a stale palette.
        if (EXTCHARWND* p = Palette()) {
            if (p->m_hWnd != nullptr)
                p->DestroyWindow();
            else
                delete p;
        }
        m_driver.Pump();
        EXPECT_EQ(Palette(), nullptr);
    }

    static EXTCHARWND* Palette() { return GetTextEngineState().GetExtCharWnd(); }

    EXTCHARWND* Open()
    {
        // Creation only makes the object, and the first show makes its window. The queue is pumped
        // so that the palette is ready for input when it is returned.
        CreateExtChar(m_host.m_hWnd, kCloseCommand, int(kPairMessage), int(kListMessage), int(kComposeMessage));
        ShowExtCharWindow(SW_SHOW);
        m_driver.Pump();
        return Palette();
    }

    // Presses the mouse on a grid cell of the visible rows and lets it go at another point.
    void Pick(EXTCHARWND* p, int column, int row, CPoint release = CPoint(-1, -1))
    {
        // Five pixels inside the cell's top left corner. The row counts from the first visible
        // one, so after scrolling the same point means another cell.
        const CPoint at(column * p->GetCellWidth() + 5, row * p->GetCellHeight() + 5);
        m_driver.LButtonDown(p, at);
        // A negative x in the release point stands for letting go where the button was pressed.
        m_driver.LButtonUp(p, release.x < 0 ? at : release);
        m_driver.Pump();
    }

    // Declared before the host, so the host is destroyed first and the driver outlives the window
    // it created.
    ui::CTestDriver m_driver;
    CHostEdit m_host;
};

TEST_F(ExtCharWindow, ShowingBeforeCreationDoesNothing)
{
    ASSERT_EQ(Palette(), nullptr);
    ShowExtCharWindow(SW_SHOW);
    ShowExtCharWindow(EXTCHAR_CLOSE);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_TRUE(m_host.heard.empty());
}

TEST_F(ExtCharWindow, OpensAtTheRightEdgeHalfWayDownWithoutAProfilePosition)
{
    CreateExtChar(m_host.m_hWnd, kCloseCommand, int(kPairMessage), int(kListMessage), int(kComposeMessage));
    EXTCHARWND* p = Palette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_hWnd, nullptr);  // the system window comes with the first show
    ShowExtCharWindow(SW_SHOW);
    ASSERT_NE(p->m_hWnd, nullptr);
    CRect rc;
    p->GetWindowRect(&rc);
    // Ten columns of 24 pixels, the vertical scroll bar, and a border and an edge on both sides.
    const int width = 10 * 24 + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXBORDER) +
                      2 * GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(p->GetWindowSize().cx, width);
    EXPECT_EQ(rc.left, GetSystemMetrics(SM_CXSCREEN) - width);
    EXPECT_EQ(rc.top, GetSystemMetrics(SM_CYSCREEN) / 2);
    EXPECT_EQ(p->GetCurrentSet(), EXTSET_CHINESE);
    CString caption;
    p->GetWindowText(caption);
    EXPECT_EQ(caption, "扩展字符");
}

TEST_F(ExtCharWindow, AFractionCellSendsItsFourCodesWithTheListMessage)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    // The set's number is also its menu command, so choosing a set goes through the palette's menu
    // as a user's choice would.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_FRACTION));
    Pick(p, 0, 0);
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].message, kListMessage);
    // Numerator and denominator between two frames.
    EXPECT_EQ(m_host.heard[0].wParam, 4u);
    EXPECT_EQ(m_host.heard[0].codes, (std::vector<WORD>{0xFFFF, 0xB157, 0xB14D, 0xFFFF}));
    // The focus went back to the editing window.
    EXPECT_EQ(CWnd::GetFocus(), &m_host);
}

TEST_F(ExtCharWindow, ThePressedCellIsSentOnReleaseAndOnlyCellsCount)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_NUMBERED));
    // Released over another cell: the pressed one is sent.
    Pick(p, 3, 1, CPoint(200, 100));
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].codes, (std::vector<WORD>{0xFFFF, 0x91ED, 0xFFFF}));  // cell 13
    // Row 3 has two cells (32 in all); below and beside them nothing is picked.
    m_host.heard.clear();
    // Column 2 of row 3 would be cell 32, the first one past the end. Row 4 lies wholly below the
    // grid.
    Pick(p, 2, 3);
    Pick(p, 0, 4);
    EXPECT_TRUE(m_host.heard.empty());
    // Pressing and releasing leaves the cell as it was drawn.
    const QImage before = m_driver.SurfaceImage(p);
    Pick(p, 1, 0);
    EXPECT_EQ(m_driver.SurfaceImage(p), before);
}

TEST_F(ExtCharWindow, ScrollingStopsAtTheSetsRows)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_FRACTION));
    ui::ScrollWindowBar(p, SB_VERT, SB_LINEUP);
    EXPECT_EQ(p->GetFirstRow(), 0);
    ui::ScrollWindowBar(p, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(p->GetFirstRow(), 1);
    // A page moves by five rows although six are visible, so one row stays in view: from row 1 to
    // row 6. Paging up is the same step back, from 20 to 15.
    ui::ScrollWindowBar(p, SB_VERT, SB_PAGEDOWN);
    EXPECT_EQ(p->GetFirstRow(), 6);
    for (int i = 0; i < 20; ++i)
        ui::ScrollWindowBar(p, SB_VERT, SB_PAGEDOWN);
    // The last page shows the last six of 62 rows.
    EXPECT_EQ(p->GetFirstRow(), 56);
    EXPECT_EQ(p->GetScrollPos(SB_VERT), 56);
    // Column 9 of the sixth visible row is in row 56 + 5 = 61, so this is cell 619, the last one.
    // It shows that picking takes the scroll position into account.
    Pick(p, 9, 5);
    ASSERT_EQ(m_host.heard.size(), 1u);
    WORD last[EXTCELL_MAXCODES];
    GetExtCellCodes(EXTSET_FRACTION, 619, last);
    EXPECT_EQ(m_host.heard[0].codes, std::vector<WORD>(last, last + 4));
    // The thumb message carries the wanted row itself in its high word.
    p->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20));
    EXPECT_EQ(p->GetFirstRow(), 20);
    ui::ScrollWindowBar(p, SB_VERT, SB_PAGEUP);
    EXPECT_EQ(p->GetFirstRow(), 15);
    // A new set starts at its top.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_CHESS));
    EXPECT_EQ(p->GetFirstRow(), 0);
    // Seven rows with six visible leave only one step, so the second and third have no effect.
    for (int i = 0; i < 3; ++i)
        ui::ScrollWindowBar(p, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(p->GetFirstRow(), 1);
}

TEST_F(ExtCharWindow, NumeralCodesAreSentBoldInsideTheirFrames)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_ARABIC));
    ui::ChooseListItem(m_driver, p, IDC_EXTNUM_TYPE, PWTYPE_BOX);
    EXPECT_EQ(m_driver.GetItemText(p, IDC_EXTNUM_TYPENAME), "阳框码");
    ui::EnterText(m_driver, p, IDC_EXTNUM_NUMBER, "12");
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_BOLD);
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_SEND);
    m_driver.Pump();
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].message, kListMessage);
    EXPECT_EQ(m_host.heard[0].codes,
              (std::vector<WORD>{0xFFFF, WORD(Code(PWTYPE_BOX, PWPIECE_FIRST, 1) + PWCODE_BOLDSTEP),
                                 WORD(Code(PWTYPE_BOX, PWPIECE_LAST, 2) + PWCODE_BOLDSTEP), 0xFFFF}));

    // The negative box takes numbers below 100 only: typing 150 stops at 15.
    m_host.heard.clear();
    // A second click switches bold off again, so the codes expected below are without the step.
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_BOLD);
    // The type is chosen before the number is typed, because the entry checks its text against the
    // current type. The last 0 of 150 would reach 100 or more and is refused, which leaves 15 to
    // be sent.
    ui::ChooseListItem(m_driver, p, IDC_EXTNUM_TYPE, PWTYPE_NEGBOX);
    ui::EnterText(m_driver, p, IDC_EXTNUM_NUMBER, "150");
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_SEND);
    m_driver.Pump();
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].codes, (std::vector<WORD>{0xFFFF, Code(PWTYPE_NEGBOX, PWPIECE_FIRST, 1),
                                                        Code(PWTYPE_NEGBOX, PWPIECE_LAST, 5), 0xFFFF}));
}

TEST_F(ExtCharWindow, TheChineseSetWritesTwentyWithItsOwnCharacterWhenAsked)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetDlgItem(IDC_EXTNUM_SHINIANSA), nullptr);  // the set shown first
    // The type list is left as it opened, on type 0, and the expected codes use that type. With
    // the box ticked, 21 is twenty and one, two codes between the frames.
    ui::EnterText(m_driver, p, IDC_EXTNUM_NUMBER, "21");
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_SHINIANSA);
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTNUM_SEND);
    m_driver.Pump();
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].codes, (std::vector<WORD>{0xFFFF, Code(0, PWPIECE_FIRST, PWCHAR_TWENTY),
                                                        Code(0, PWPIECE_LAST, PWCHAR_CHINESE + 1), 0xFFFF}));
    // The Arabic set has no such box.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_ARABIC));
    EXPECT_EQ(p->GetDlgItem(IDC_EXTNUM_SHINIANSA), nullptr);
}

TEST_F(ExtCharWindow, TheComposeMessagePacksPlacementAndCharacters)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_COMPOSE));
    // Filled with the characters and placement it keeps.
    EXPECT_EQ(m_driver.GetItemText(p, IDC_EXTMARK_MAIN), "ａ");
    EXPECT_EQ(m_driver.GetItemText(p, IDC_EXTMARK_OFFSET), "5");
    EXPECT_EQ(m_driver.GetItemText(p, IDC_EXTMARK_DISTANCE), "3");
    EXPECT_EQ(ui::GetCurSel(p, IDC_EXTMARK_POSITION), EXTMARK_ABOVE);
    ui::EnterText(m_driver, p, IDC_EXTMARK_MAIN, "b");
    ui::EnterText(m_driver, p, IDC_EXTMARK_OFFSET, "0");
    ui::EnterText(m_driver, p, IDC_EXTMARK_DISTANCE, "9");
    ui::ChooseListItem(m_driver, p, IDC_EXTMARK_POSITION, EXTMARK_BELOW);
    ui::ClickButtonWithMouse(m_driver, p, IDC_EXTMARK_SEND);
    m_driver.Pump();
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].message, kComposeMessage);
    // Position in the second byte, offset in the high four bits of the low byte and distance in
    // the low four. The typed 0 and 9 are brought into range first, so the low byte is 0x15.
    EXPECT_EQ(m_host.heard[0].wParam, WPARAM(EXTMARK_BELOW << 8 | 1 << 4 | 5));
    // The main character is in the low word and the mark, left unedited here, in the high word.
    // The cast compares 32 bits only, since an LPARAM can be wider and carry a sign extension.
    EXPECT_EQ(DWORD(m_host.heard[0].lParam), DWORD(0xA1A5u << 16 | 0xA3E2u));
}

TEST_F(ExtCharWindow, ClosingPostsTheCommandAndLeavesTheWindow)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    // The close box: the owner decides.
    p->SendMessage(WM_CLOSE);
    m_driver.Pump();
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].message, UINT(WM_COMMAND));
    EXPECT_NE(p->m_hWnd, nullptr);
    EXPECT_NE(p->GetDlgItem(IDC_EXTNUM_NUMBER), nullptr);
    // The host's close also takes the set's controls; after it nothing shows the window again.
    ShowExtCharWindow(EXTCHAR_CLOSE);
    m_driver.Pump();
    // The host's own close sends the command a second time. The window object still exists
    // afterwards, so p may be used below.
    EXPECT_EQ(m_host.heard.size(), 2u);
    EXPECT_EQ(p->GetDlgItem(IDC_EXTNUM_NUMBER), nullptr);
    // Hidden by hand first, so that the next call would make it visible again if it still had an
    // effect.
    p->ShowWindow(SW_HIDE);
    ShowExtCharWindow(SW_SHOW);
    EXPECT_FALSE(p->IsWindowVisible());
}

TEST_F(ExtCharWindow, KeysGoToTheOwner)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_CHESS));
    // The palette takes the focus first, so that the final check shows it being handed back to the
    // host.
    p->SetFocus();
    p->SendMessage(WM_KEYDOWN, 'A', 1);
    ASSERT_EQ(m_host.heard.size(), 1u);
    EXPECT_EQ(m_host.heard[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(m_host.heard[0].wParam, WPARAM('A'));
    EXPECT_EQ(CWnd::GetFocus(), &m_host);
}

// The position is written when the window goes, as whole numbers in the C form, and read at
// the next opening, whatever the locale.
TEST_F(ExtCharWindow, ThePositionRoundTripsThroughTheProfile)
{
    // The second round runs under a locale with a decimal comma. The locale object lives to the
    // end of its round, so writing and reading back both happen under it. If the locale cannot be
    // made, the test is left as skipped after the plain round has run.
    for (const bool bComma : {false, true}) {
        std::unique_ptr<testsupport::CommaLocale> pLocale;
        if (bComma) {
            pLocale = std::make_unique<testsupport::CommaLocale>(LC_ALL);
            if (!pLocale->active())
                GTEST_SKIP() << "no German locale can be built here";
        }
        const char* locale = bComma ? "de_DE.UTF-8" : "C";
        EXTCHARWND* p = Open();
        ASSERT_NE(p, nullptr);
        // A four-digit coordinate, so that a thousands mark added by the locale would show in the
        // stored text.
        p->MoveWindow(1234, 567, p->GetWindowSize().cx, p->GetWindowSize().cy);
        m_driver.Pump();
        // Destroying the window is what stores the position, so the profile can only be read after
        // this. The next Open makes a new palette, which has to find its place from the profile
        // alone.
        p->DestroyWindow();
        m_driver.Pump();
        EXPECT_EQ(Palette(), nullptr);
        char text[32] = {};
        GetPrivateProfileString("ExtChar", "left", "", text, sizeof(text), GetTarvoPath());
        EXPECT_STREQ(text, "1234") << locale;
        GetPrivateProfileString("ExtChar", "top", "", text, sizeof(text), GetTarvoPath());
        EXPECT_STREQ(text, "567") << locale;
        p = Open();
        ASSERT_NE(p, nullptr);
        CRect rc;
        p->GetWindowRect(&rc);
        EXPECT_EQ(rc.TopLeft(), CPoint(1234, 567)) << locale;
        p->DestroyWindow();
        m_driver.Pump();
    }
}

// Each set as a user first sees it, for a look.
TEST_F(ExtCharWindow, ImagesOfEachSet)
{
    EXTCHARWND* p = Open();
    ASSERT_NE(p, nullptr);
    for (UINT set : {EXTSET_NUMBERED, EXTSET_STAFF, EXTSET_CHESS, EXTSET_CHINESE, EXTSET_ARABIC, EXTSET_COMPOSE,
                     EXTSET_FRACTION, EXTSET_OTHERS}) {
        ASSERT_TRUE(m_driver.ChooseMenuCommand(p, set));
        // These two sets have a number field, which is filled so that the picture shows an entry.
        if (set == EXTSET_CHINESE || set == EXTSET_ARABIC)
            ui::EnterText(m_driver, p, IDC_EXTNUM_NUMBER, "123");
        m_driver.Pump();
        const std::string name = "extchar_" + std::to_string(set) + ".png";
        EXPECT_TRUE(m_driver.SavePng(p, name.c_str()));
    }
    // The loop ended on another set. Choosing the fractions again also puts them back at their
    // first row before the scrolling.
    ASSERT_TRUE(m_driver.ChooseMenuCommand(p, EXTSET_FRACTION));
    for (int i = 0; i < 10; ++i)
        ui::ScrollWindowBar(p, SB_VERT, SB_PAGEDOWN);
    m_driver.Pump();
    EXPECT_TRUE(m_driver.SavePng(p, "extchar_210_end.png"));
}

TEST_F(ExtCharWindow, FillsANumberTypeList)
{
    CListBox list;
    // Created without WS_VISIBLE, so the visibility checked below comes from the filling function.
    // That function works on any list box handle and needs no palette.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 100, 100), &m_host, 77));
    FillPWNumberTypeListBox(list.m_hWnd, 4);
    // One entry for each numeral type, in the order of the type numbers, so an index in the list
    // can be used as the type. The last, index 8, is the type that writes each figure on its own.
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_TRUE(list.IsWindowVisible());
    CString text;
    list.GetText(8, text);
    EXPECT_EQ(text, "多位数字");
}

} // namespace
