// The selection highlight and grey bars: inverting exactly (twice restores the picture, also
// turned), clamped into the box, bars over every character too small to draw, and tab
// positions measured as the formatter placed the tabs.
#include "platform/core/globalmem.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "platform/ui/message.h"
#include "tests/textengine/effectcanvas.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/displaycore.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/dispinfo.h"
#include "textengine/include/tabposition.h"
#include "textengine/include/textblock.h"

#include <gtest/gtest.h>

#include <vector>

namespace highlight_test {

namespace {

constexpr int kW = 480;
constexpr int kH = 240;
constexpr WORD kSize = 32;
constexpr WORD kLatinFont = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

class PixelCanvas : public EffectCanvas {
public:
    PixelCanvas() : EffectCanvas(kW, kH) {}
    // Reads row by row, so pixel (x, y) is at index y * kW + x and two snapshots can be compared
    // by index.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> out;
        out.reserve(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(dc.GetPixel(x, y));
        return out;
    }
};

// One line at baseline 40: its record, the font, the cells given, the end.
Cells OneLine(const Cells& body)
{
    const int em = CFONTSIZE::CalcInSize(kSize);
    // The end cell's argument is the index of the closing TC_TEXTEND: four cells of line record,
    // font and position make six, then the body. The body therefore starts at index 6, and its
    // last cell is at size() - 2.
    Cells c = {Cmd(TC_LINERECORD, 40), TEXT{0, WORD(em)}, TEXT{0, WORD(kW)},
               Cmd(TC_LINERECORD_END, WORD(6 + body.size()))};
    c.push_back(Cmd(TC_FONT, kLatinFont));
    c.push_back(Cmd(TC_YPOS, 0));
    c.insert(c.end(), body.begin(), body.end());
    c.push_back(Cmd(TC_TEXTEND));
    return c;
}

DISPINFO InfoFor(const CellBlock& block)
{
    DISPINFO d;
    // The range covers the whole block and the box the whole canvas; tests narrow these fields
    // afterwards.
    d.hCells = block.Handle();
    d.nEnd = block.Length();
    d.nTextEnd = block.Length();
    d.box = RECT{0, 0, kW, kH};
    return d;
}

LINEENV Environment()
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    return env;
}

class HighlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ui::EnsureApplication();
        platform::ScreenMetrics screen;
        // The metrics are pinned so that results do not depend on the screen of the machine
        // running the test.
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override
    {
        platform::PinScreenMetrics(nullptr);
        SetMinDisplaySize(m_nMinSize);
    }
    // Read when the fixture is built, before a test body can change the setting. It is shared by
    // the whole process, so TearDown puts it back for the tests that follow.
    int m_nMinSize = GetMinDisplaySize();
};

// Tab stops of a block, freed with it.
struct StopsBlock {
    explicit StopsBlock(const std::vector<SHORT>& stops)
    {
        // Without stops no block is allocated, and the destructor has nothing to free.
        if (stops.empty())
            return;
        block.m_hTabStops = GlobalAlloc(GMEM_MOVEABLE, stops.size() * sizeof(SHORT));
        auto* p = static_cast<SHORT*>(GlobalLock(block.m_hTabStops));
        for (size_t i = 0; i < stops.size(); ++i)
            p[i] = stops[i];
        GlobalUnlock(block.m_hTabStops);
        block.m_nTabCount = int(stops.size());
    }
    ~StopsBlock()
    {
        if (block.m_hTabStops != nullptr)
            GlobalFree(block.m_hTabStops);
    }
    RECTTXTBLOCK block;
};

// The advance of 'H' as the tab measure takes it.
int AdvanceOfH()
{
    LINEENV env = Environment();
    WORD w = 0;
    int bearing = 0;
    GetTextEngineState().FontSize().GetCharW(&w, 'H', CHARTYPE_FIND, &env, 0, &bearing, 0);
    // The bearing is taken off the width, so an 'H' placed at charEnd - advance ends exactly at
    // charEnd.
    return int(w) - bearing;
}

} // namespace

TEST_F(HighlightTest, HighlightingTwiceRestoresThePictureBitForBit)
{
    const Cells cells = OneLine({ChAt(20, 'A'), ChAt(80, 'b'), Cmd(TC_TAB), ChAt(250, 'C'), ChAt(330, 'd')});
    CellBlock block(cells);
    // A turned highlight has slanted edges, where a pixel inverted twice in one pass, or missed in
    // the next, would break the exact restoration.
    for (int nRotation : {0, 30}) {
        SCOPED_TRACE(nRotation);
        PixelCanvas canvas;
        DISPINFO d = InfoFor(block);
        d.nRotation = nRotation;
        LINEENV env = Environment();
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        // Taken after the text is drawn and before any highlight; this is the picture the second
        // inversion must bring back.
        const std::vector<COLORREF> text = canvas.Pixels();
        DISPINFO h = InfoFor(block);
        h.nRotation = nRotation;
        h.dwFlags |= DISPFLAG_HIGHLIGHT;
        h.nFirst = 5;
        DispPdl(canvas.dc, &h, &env, nullptr, 0, nullptr);
        const std::vector<COLORREF> highlighted = canvas.Pixels();
        int changed = 0;
        for (size_t i = 0; i < text.size(); ++i)
            changed += highlighted[i] != text[i];
        // A lower bound of 12000 changed pixels, so that a highlight that does nothing cannot pass
        // the restore check.
        EXPECT_GT(changed, 300 * 40);
        // Built afresh, so the second pass starts from the same input as the first whatever the
        // call did to the structure.
        h = InfoFor(block);
        h.nRotation = nRotation;
        h.dwFlags |= DISPFLAG_HIGHLIGHT;
        h.nFirst = 5;
        DispPdl(canvas.dc, &h, &env, nullptr, 0, nullptr);
        EXPECT_TRUE(canvas.Pixels() == text);
    }
}

TEST_F(HighlightTest, TheHighlightNeverLeavesTheBox)
{
    const Cells cells = OneLine({ChAt(20, 'A'), ChAt(80, 'b'), ChAt(140, 'C')});
    CellBlock block(cells);
    PixelCanvas canvas;
    DISPINFO h = InfoFor(block);
    // The box cuts the line short: the character at 140 starts outside it, and the highlight must
    // stop at x = 100.
    h.box = RECT{0, 0, 100, 60};
    h.dwFlags |= DISPFLAG_HIGHLIGHT;
    LINEENV env = Environment();
    DispPdl(canvas.dc, &h, &env, nullptr, 0, nullptr);
    int inside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The canvas starts white and no text is drawn beforehand, so any other colour comes
            // from this call.
            const bool bInverted = canvas.dc.GetPixel(x, y) != kWhite;
            if (x >= 100 || y >= 60)
                ASSERT_FALSE(bInverted) << x << "," << y;
            else
                inside += bInverted;
        }
    // From the first character to the box's right, from the baseline to the box's bottom.
    EXPECT_EQ(inside, (100 - 20) * (60 - 40));
}

TEST_F(HighlightTest, GreyBarsCoverEveryCharacterTooSmallToDraw)
{
    const Cells cells = OneLine({ChAt(20, 'A'), ChAt(80, 'b'), ChAt(200, 'C'), ChAt(300, ' '), ChAt(380, 'd')});
    CellBlock block(cells);
    // A threshold this high makes the whole line count as too small to draw.
    SetMinDisplaySize(1000);
    PixelCanvas canvas;
    DISPINFO d = InfoFor(block);
    LINEENV env = Environment();
    DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
    const int em = CFONTSIZE::CalcInSize(kSize);
    // The space at 300 is left out of the list, and nothing is checked there.
    for (int x : {20, 80, 200, 380}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.dc.GetPixel(x, 40), kGrey);
        // With the corner above and the last row below, this samples the bar over the full em
        // height under y = 40.
        EXPECT_EQ(canvas.dc.GetPixel(x + em / 2, 40 + em / 2), kGrey);
        EXPECT_EQ(canvas.dc.GetPixel(x + 1, 40 + em - 1), kGrey);
    }
    EXPECT_EQ(canvas.dc.GetPixel(10, 60), kWhite);
    // Just below the em height the bar must have ended.
    EXPECT_EQ(canvas.dc.GetPixel(30, 40 + em + 2), kWhite);
}

TEST_F(HighlightTest, TabPositionsFollowTheStopsAsTheFormatterPlacedThem)
{
    const LINEENV env = Environment();
    const int adv = AdvanceOfH();
    struct Case {
        int charEnd;   // where the character before the tabs ends
        int nTabs;
        std::vector<SHORT> stops;
        int expected;  // -1: the interval rule, interval * (end / interval + tabs)
    } cases[] = {
        {130, 2, {100, 200, 300}, 300},
        {130, 2, {100, 200}, -1},      // the list is too short
        {200, 1, {100, 200, 300}, 300},  // strictly beyond the end
        {130, 1, {}, -1},
        {130, 0, {100, 200}, 130},
    };
    constexpr int kInterval = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charEnd << " " << c.nTabs << " " << c.stops.size());
        Cells cells = OneLine({ChAt(WORD(c.charEnd - adv), 'H')});
        // The closing cell is taken off so that the tabs follow the character directly.
        cells.pop_back();
        for (int i = 0; i < c.nTabs; ++i)
            cells.push_back(Cmd(TC_TAB));
        // The position asked for is that of one more tab, after the nTabs counted ones; with none
        // before it, that is the character's end, 130.
        const int index = int(cells.size());
        cells.push_back(Cmd(TC_TAB));
        StopsBlock stops(c.stops);
        // Stops {100, 200} hold only one stop beyond 130, too few for two tabs, so the interval
        // rule gives 150 * (130 / 150 + 2) = 300. The division is in integers and yields 0 here.
        const int expected = c.expected >= 0 ? c.expected : kInterval * (c.charEnd / kInterval + c.nTabs);
        EXPECT_EQ(GetTabXPosition1(cells.data(), index, 0, 7, &env, kInterval, &stops.block), expected);
        // No block at all must give the same answer as a block with an empty list.
        if (c.stops.empty()) {
            EXPECT_EQ(GetTabXPosition1(cells.data(), index, 0, 7, &env, kInterval, nullptr), expected);
        }
    }
    // Nothing before the tab on its line: the line's left x; a math box before it: its right x.
    const Cells lone = OneLine({Cmd(TC_TAB)});
    // The last argument but three, 7, is the line's left x, and it comes back unchanged.
    EXPECT_EQ(GetTabXPosition1(lone.data(), int(lone.size()) - 2, 0, 7, &env, kInterval, nullptr), 7);
    // The cell right after TC_BOXXSTART carries the box's right x, 222, from which the tab starts.
    const Cells boxed = OneLine({Cmd(TC_MATHBOX), Cmd(TC_ARGEND), Cmd(TC_BOXXSTART, 40), TEXT{0, 222}, TEXT{0, 0},
                                 TEXT{0, 0}, Cmd(TC_MATHBOX_END), Cmd(TC_TAB)});
    EXPECT_EQ(GetTabXPosition1(boxed.data(), int(boxed.size()) - 2, 0, 7, &env, kInterval, nullptr), 222);
}

TEST_F(HighlightTest, ATabRunWithoutStopsReachesTheNextInterval)
{
    // A tab starting at 250 (the line's left, nothing before it) with an interval of 100.
    const Cells cells = OneLine({Cmd(TC_TAB)});
    CellBlock block(cells);
    StopsBlock noStops({});
    PixelCanvas canvas;
    DISPINFO d = InfoFor(block);
    d.dwFlags |= DISPFLAG_HIGHLIGHT;
    // HighlightRun is called directly here, so the baseline, em sizes and line left are filled in
    // by hand.
    d.nBaseline = 40;
    LocalInfo info;
    info.font = Environment();
    info.wordAttr.m_nEmWidth = 30;
    info.wordAttr.m_nEmHeight = 20;
    // Serves as the tab interval: from 250 the next multiple of 100 is 300, so the run is 50
    // pixels wide.
    info.nDoubleWidth = 100;
    info.nLineLeft = 250;
    const int tab = int(cells.size()) - 2;
    // The return value is the index of the first cell after the run, here just past the single
    // tab.
    EXPECT_EQ(HighlightRun(canvas.dc, cells.data(), tab, &d, &info, &noStops.block, 0), tab + 1);
    // Row 50 lies inside the band from the baseline at 40 down by the em height of 20. The run
    // includes its left edge and excludes its right: 250 and 299 are inverted, 249 and 300 are
    // not.
    for (int x : {249, 250, 299, 300})
        EXPECT_EQ(canvas.dc.GetPixel(x, 50) != kWhite, x >= 250 && x < 300) << x;
}

} // namespace highlight_test
