// Decorations of runs of characters: added lines at their positions, kinds and offsets, in
// horizontal and vertical layout, and background boxes split over lines, drawn piece by piece
// with their open and closed ends, filled with their shade.
#include "outside/quillan2/shadebrush.h"
#include "outside/quillan2/tarvooutput.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"
#include "platform/ui/message.h"
#include "tests/textengine/effectcanvas.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/decorationrun.h"
#include "textengine/display/displaycore.h"
#include "textengine/include/dispinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace decorations_test {

namespace {

constexpr int kW = 640;
constexpr int kH = 400;
constexpr WORD kSize = 32;  // an em of 82 engine units, one pixel each here
constexpr WORD kLatinFont = 1;

COLOR_ITEM Red()
{
    COLOR_ITEM c;
    c.C = 0;
    c.M = 255;
    c.Y = 255;
    c.K = 0;
    return c;
}

COLOR_ITEM Blue()
{
    COLOR_ITEM c;
    c.C = 255;
    c.M = 255;
    c.Y = 0;
    c.K = 0;
    return c;
}

// A white memory DC in plain pixels.
class PixelCanvas : public EffectCanvas {
public:
    PixelCanvas() : EffectCanvas(kW, kH) {}
    bool Is(int x, int y, COLORREF c) const { return dc.GetPixel(x, y) == c; }
    // Red, or red smoothed into the white at a line's edge.
    bool Reddish(int x, int y) const
    {
        const COLORREF c = dc.GetPixel(x, y);
        return GetRValue(c) >= 0xF0 && GetGValue(c) <= 0xC0 && GetBValue(c) <= 0xC0;
    }
    // Any reddish pixel within two pixels of x on row y.
    bool ReddishNear(int x, int y) const
    {
        for (int dx = -2; dx <= 2; ++dx)
            if (Reddish(x + dx, y))
                return true;
        return false;
    }
    std::set<int> ReddishRowsAt(int x) const
    {
        std::set<int> rows;
        for (int y = 0; y < kH; ++y)
            if (Reddish(x, y))
                rows.insert(y);
        return rows;
    }
    // Rows (or columns) that hold a pixel of the colour along the given column (or row).
    std::set<int> RowsAt(int x, COLORREF c) const
    {
        std::set<int> rows;
        for (int y = 0; y < kH; ++y)
            if (Is(x, y, c))
                rows.insert(y);
        return rows;
    }
    std::set<int> ColumnsAt(int y, COLORREF c) const
    {
        std::set<int> cols;
        for (int x = 0; x < kW; ++x)
            if (Is(x, y, c))
                cols.insert(x);
        return cols;
    }
};

DISPINFO PlainInfo(HGLOBAL hCells, int n)
{
    DISPINFO d;
    d.hCells = hCells;
    d.nEnd = n;
    d.nTextEnd = n;
    d.box = RECT{0, 0, kW, kH};
    return d;
}

// Formatted lines at baselines 40, 140, 240 ... with the characters at the given x.
Cells Lines(const std::vector<std::vector<WORD>>& xs)
{
    Cells c;
    const int em = CFONTSIZE::CalcInSize(kSize);
    for (size_t i = 0; i < xs.size(); ++i) {
        Cells body = {Cmd(TC_FONT, kLatinFont), Cmd(TC_YPOS, 0)};
        for (WORD x : xs[i])
            body.push_back(ChAt(x, 'H'));
        c.push_back(Cmd(TC_LINERECORD, WORD(40 + 100 * i)));
        c.push_back(TEXT{0, WORD(em)});
        c.push_back(TEXT{0, WORD(kW)});
        c.push_back(Cmd(TC_LINERECORD_END, WORD(4 + body.size())));
        c.insert(c.end(), body.begin(), body.end());
    }
    c.push_back(Cmd(TC_TEXTEND));
    return c;
}

LINEENV Environment()
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(kSize);
    env.m_SimpleFont.SetYSize(kSize);
    return env;
}

class DecorationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ui::EnsureApplication();
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }
};

// A pending run from (100, 50) to (300, 150), drawn straight by the painters.
LocalInfo PendingRun(int nPosition, int nKind, int nOffset, int nWidth, int nGap)
{
    LocalInfo info;
    info.ptAddLine1 = POINT{100, 50};
    info.ptAddLine2 = POINT{300, 150};
    info.nAddLinePosition = SHORT(nPosition);
    info.nAddLineKind = SHORT(nKind);
    info.nAddLineOffset = nOffset;
    info.nAddLineWidth = SHORT(nWidth);
    info.nAddLineGap = nGap;
    info.addLineColor = Red();
    return info;
}

} // namespace

TEST_F(DecorationTest, AddedLinesLieWherePositionKindAndOffsetPutThem)
{
    const COLORREF red = CMYKtoRGB(Red());
    struct Case {
        int nPosition, nKind, nOffset;
        bool bVertical;
        std::set<int> lines;  // rows (horizontal) or columns (vertical) crossed mid-run
    } cases[] = {
        {ADDLINE_TOP, 1, 7, false, {57}},
        {ADDLINE_MIDDLE, 1, 6, false, {94}},  // the offset lifts the middle line
        {ADDLINE_BOTTOM, 1, -3, false, {147}},
        {ADDLINE_TOP, 0, 0, false, {40, 60}},  // any kind but 1 is double, gap 20
        {ADDLINE_BOTTOM, 2, 4, false, {144, 164}},
        {ADDLINE_TOP, 1, 5, true, {305}},      // vertical: top is the far x
        {ADDLINE_MIDDLE, 1, 6, true, {206}},   // and the middle adds the offset
        {ADDLINE_BOTTOM, 1, 5, true, {105}},
        {ADDLINE_BOTTOM, 0, 0, true, {90, 110}},
        {0, 1, 0, false, {}},
        {7, 1, 0, false, {}},
        {0, 1, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPosition << " kind " << c.nKind << (c.bVertical ? " V" : " H"));
        PixelCanvas canvas;
        LocalInfo info = PendingRun(c.nPosition, c.nKind, c.nOffset, 1, 20);
        DISPINFO d = PlainInfo(nullptr, 0);
        if (c.bVertical)
            PaintAddLineV(canvas.dc, &info, &d);
        else
            PaintAddLine(canvas.dc, &info, &d);
        EXPECT_EQ(c.bVertical ? canvas.ColumnsAt(100, red) : canvas.RowsAt(200, red), c.lines);
    }
}

TEST_F(DecorationTest, SlantsIgnoreTheKindAndWidthZeroDrawsTwoPixels)
{
    for (int nKind : {0, 1}) {
        PixelCanvas canvas;
        LocalInfo info = PendingRun(ADDLINE_CROSS, nKind, 0, 1, 20);
        DISPINFO d = PlainInfo(nullptr, 0);
        PaintAddLine(canvas.dc, &info, &d);
        // Both diagonals of the run, single: crossing at the centre, one line each at x 150.
        EXPECT_TRUE(canvas.Reddish(200, 100));
        EXPECT_TRUE(canvas.ReddishNear(100, 50));
        EXPECT_TRUE(canvas.ReddishNear(100, 150));
        const std::set<int> rows = canvas.ReddishRowsAt(150);
        ASSERT_FALSE(rows.empty()) << nKind;
        EXPECT_NEAR(*rows.begin(), 75, 1) << nKind;
        EXPECT_NEAR(*rows.rbegin(), 125, 1) << nKind;
        EXPECT_LE(rows.size(), 4u) << nKind;
    }
    // Width 0 draws as width 2.
    size_t thickness[3] = {};
    for (int nWidth : {0, 1, 2}) {
        PixelCanvas canvas;
        LocalInfo info = PendingRun(ADDLINE_TOP, 1, 0, nWidth, 0);
        DISPINFO d = PlainInfo(nullptr, 0);
        PaintAddLine(canvas.dc, &info, &d);
        thickness[nWidth] = canvas.ReddishRowsAt(200).size();
    }
    EXPECT_EQ(thickness[0], thickness[2]);
    EXPECT_GT(thickness[0], thickness[1]);
}

TEST_F(DecorationTest, TheLastAddedLineIsDrawnAfterTheWalkUnlessHighlighting)
{
    const COLORREF red = CMYKtoRGB(Red());
    const Cells cells = Lines({{100, 160, 220}});
    CellBlock block(cells);
    for (bool bHighlight : {false, true}) {
        PixelCanvas canvas;
        DISPINFO d = PlainInfo(block.Handle(), block.Length());
        if (bHighlight)
            d.dwFlags |= DISPFLAG_HIGHLIGHT;
        LINEENV env = Environment();
        env.m_SimpleFont.SetAddLineFlag(TRUE);
        env.m_Line.SetPosition(ADDLINE_BOTTOM);
        env.m_Line.SetKind(1);
        env.m_Line.SetWidth(1);
        env.m_Line.SetColor(Red());
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        const int em = CFONTSIZE::CalcInSize(kSize);
        const std::set<int> cols = canvas.ColumnsAt(40 + em, red);
        if (bHighlight) {
            EXPECT_TRUE(cols.empty());
            continue;
        }
        // Under the three characters, from the first one's x to past the last one's.
        ASSERT_FALSE(cols.empty());
        EXPECT_EQ(*cols.begin(), 100);
        EXPECT_GT(*cols.rbegin(), 225);
        EXPECT_LT(*cols.rbegin(), 220 + em);
        EXPECT_EQ(int(cols.size()), *cols.rbegin() - 100 + 1);
    }
}

TEST_F(DecorationTest, BoxSplitOverThreeLinesClosesItsPiecesAsTheFlagSays)
{
    const COLORREF red = CMYKtoRGB(Red());
    const int em = CFONTSIZE::CalcInSize(kSize);
    const Cells cells = Lines({{200, 260}, {50, 110, 170}, {50, 110}});
    CellBlock block(cells);
    for (bool bCloseAtSplit : {false, true}) {
        SCOPED_TRACE(bCloseAtSplit);
        PixelCanvas canvas;
        DISPINFO d = PlainInfo(block.Handle(), block.Length());
        LINEENV env = Environment();
        SIMPLEFONT& sf = env.m_SimpleFont;
        sf.SetBoxFlag(TRUE);
        sf.SetBoxSquare(TRUE);
        sf.SetBoxLine(TRUE);
        sf.SetBoxCloseAtSplit(bCloseAtSplit);
        sf.SetBoxColor(Red());
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        // Per piece: is its start side (left) and its end side (right) drawn?
        const bool expected[3][2] = {{true, bCloseAtSplit}, {bCloseAtSplit, bCloseAtSplit}, {bCloseAtSplit, true}};
        for (int line = 0; line < 3; ++line) {
            const int mid = 40 + 100 * line + em / 2;
            const std::set<int> across = canvas.ColumnsAt(40 + 100 * line, red);  // the top edge
            ASSERT_FALSE(across.empty()) << line;
            const int left = *across.begin(), right = *across.rbegin();
            EXPECT_NEAR(left, line == 0 ? 200 : 50, 2) << line;
            EXPECT_EQ(canvas.ReddishNear(left + 1, mid), expected[line][0]) << line;
            EXPECT_EQ(canvas.ReddishNear(right - 1, mid), expected[line][1]) << line;
        }
        // Nothing strays between the pieces.
        for (int y : {40 + em + 6, 140 + em + 6})
            for (int x = 0; x < kW; ++x)
                ASSERT_FALSE(canvas.Reddish(x, y)) << x << "," << y;
    }
}

TEST_F(DecorationTest, BoxPiecesAreFilledWithTheirShadeInsideTheirOutline)
{
    const COLORREF blue = CMYKtoRGB(Blue()), red = CMYKtoRGB(Red());
    const int em = CFONTSIZE::CalcInSize(kSize);
    const Cells cells = Lines({{100, 160, 220}});
    CellBlock block(cells);
    for (int nKind : {5, 0}) {
        SCOPED_TRACE(nKind);
        PixelCanvas canvas;
        DISPINFO d = PlainInfo(block.Handle(), block.Length());
        LINEENV env = Environment();
        SIMPLEFONT& sf = env.m_SimpleFont;
        sf.SetBoxFlag(TRUE);
        sf.SetBoxSquare(FALSE);
        sf.SetBoxAngle(180);  // taken as 0: square corners
        sf.SetBoxLine(TRUE);
        sf.SetBoxColor(Red());
        env.m_Shade.SetType(WORD((env.m_Shade.GetType() & ~SHADEKIND_MASK) | nKind));
        env.m_Shade.SetColor1(Blue());
        DispPdl(canvas.dc, &d, &env, nullptr, 0, nullptr);
        int nBlue = 0, nOutsideBlue = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!canvas.Is(x, y, blue))
                    continue;
                const bool inside = x > 100 && x < 220 + em && y > 40 && y < 40 + em;
                (inside ? nBlue : nOutsideBlue) += 1;
            }
        EXPECT_EQ(nOutsideBlue, 0);
        if (nKind == 0)
            EXPECT_EQ(nBlue, 0);
        else
            EXPECT_GT(nBlue, 120 * em / 4);
        // The border is drawn either way.
        EXPECT_TRUE(canvas.Is(150, 40, red) || canvas.Is(150, 41, red));
    }
}

TEST_F(DecorationTest, RoundedPieceOpenAtItsStartHasAStraightUndrawnStartSide)
{
    const COLORREF red = CMYKtoRGB(Red());
    PixelCanvas canvas;
    LocalInfo info;
    info.font = Environment();
    SIMPLEFONT& sf = info.font.m_SimpleFont;
    sf.SetBoxFlag(TRUE);
    sf.SetBoxSquare(FALSE);
    sf.SetBoxAngle(90);
    sf.SetBoxLine(TRUE);
    sf.SetBoxColor(Red());
    info.bBoxStartClosed = 0;
    info.bBoxEndClosed = 1;
    DISPINFO d = PlainInfo(nullptr, 0);
    PaintBkShadeBox(canvas.dc, &info, 100, 100, 300, 200, &d, 0);
    // The start side is straight and not drawn; the end is a half circle of radius 50.
    EXPECT_FALSE(canvas.Is(100, 150, red) || canvas.Is(101, 150, red));
    EXPECT_TRUE(canvas.Is(100, 100, red) || canvas.Is(100, 101, red));
    EXPECT_FALSE(canvas.Is(299, 101, red));
    const std::set<int> mid = canvas.ColumnsAt(150, red);
    ASSERT_FALSE(mid.empty());
    EXPECT_NEAR(*mid.rbegin(), 300, 2);
}

TEST_F(DecorationTest, RunsSkipShortObjectsUpToTheirLimits)
{
    const TEXT far = ChAt(400, 'H');
    struct Case {
        const char* name;
        Cells construct;  // between a character at x 10 and one at x 30
        int end;          // end x of both runs
    } cases[] = {
        {"pair object", {Cmd(TC_PAIROBJECT), far, Cmd(TC_PAIROBJECT)}, 30},
        // Without a partner the skip ends with the cell ten on, that cell included.
        {"open pair object", {Cmd(TC_PAIROBJECT), far, far, far, far, far, far, far, far, far, far}, 30},
        {"overprint", {Cmd(TC_OVERPRINT), far, Cmd(TC_OVERPRINT)}, 30},
        {"open symbol overprint", {Cmd(TC_SYMBOLOVERPRINT), far, far, far, far, far, far}, 30},
        {"small composite", {Cmd(TC_SMALLCOMPOSITE), far, far, far, far, far, far, far, far, far, far, far, far,
                             Cmd(TC_SMALLCOMPOSITE)}, 30},
        {"data object", {Cmd(TC_DATAOBJECT, 3 << DATAOBJECT_COUNTSHIFT), far, far, Cmd(TC_DATAOBJECT_END, 3)}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells = {Cmd(TC_LINERECORD, 40), TEXT{0, 82}, TEXT{0, kW}, Cmd(TC_LINERECORD_END, 0),
                       Cmd(TC_FONT, kLatinFont), Cmd(TC_YPOS, 0), ChAt(10, 'H')};
        cells.insert(cells.end(), c.construct.begin(), c.construct.end());
        // The next item lies back at x 5, so the run's end is its own widest character.
        for (const TEXT& t : {ChAt(30, 'H'), Cmd(TC_YPOS, 0), ChAt(5, 'H'), Cmd(TC_TEXTEND)})
            cells.push_back(t);
        DISPINFO d = PlainInfo(nullptr, int(cells.size()));
        d.nBaseline = 40;
        LocalInfo info;
        info.font = Environment();
        for (bool bBox : {false, true}) {
            DECORATIONRUN run;
            info.bAddedLinesDone = info.bBackgroundDone = 0;
            ASSERT_EQ(MeasureDecorationRun(cells.data(), 6, &d, &info, bBox, run), 1);
            EXPECT_EQ(run.pt1.x, 10) << bBox;
            EXPECT_EQ(run.pt2.x, c.end) << bBox;
            EXPECT_EQ(bBox ? info.bBackgroundDone : info.bAddedLinesDone, 1);
        }
    }
}

TEST_F(DecorationTest, ABoxStoppedByItsOwnBlockIsNotSplitByTheLineAfter)
{
    // The box walk steps over an added-line block and meets the next line: split. Its own
    // block stops it and the look past the commands is not made: not split.
    for (WORD kind : {ATTRKIND_STROKE, ATTRKIND_BKSHADE}) {
        const Cells cells = {Cmd(TC_LINERECORD, 40), TEXT{0, 82}, TEXT{0, kW}, Cmd(TC_LINERECORD_END, 0),
                             Cmd(TC_YPOS, 0), ChAt(10, 'H'), Cmd(TC_ATTRBLOCK, WORD((2 << 8) | kind)), TEXT{0, 0},
                             Cmd(TC_ATTRBLOCK_END), Cmd(TC_LINERECORD, 140), TEXT{0, 82}, TEXT{0, kW},
                             Cmd(TC_LINERECORD_END, 0), ChAt(20, 'H'), Cmd(TC_TEXTEND)};
        DISPINFO d = PlainInfo(nullptr, int(cells.size()));
        LocalInfo info;
        info.font = Environment();
        DECORATIONRUN run;
        ASSERT_EQ(MeasureDecorationRun(cells.data(), 5, &d, &info, true, run), 1);
        EXPECT_EQ(run.bSplit, kind == ATTRKIND_STROKE) << kind;
    }
}

TEST_F(DecorationTest, AMathBoxIsOneRunFromItsExtentCells)
{
    // Open, one argument, its end, the extents (x start, x end, two y), close.
    const Cells cells = {Cmd(TC_LINERECORD, 40), TEXT{0, 82}, TEXT{0, kW}, Cmd(TC_LINERECORD_END, 0),
                         Cmd(TC_YPOS, 0), Cmd(TC_MATHBOX), ChAt(60, 'H'), Cmd(TC_ARGEND), Cmd(TC_BOXXSTART, 50),
                         TEXT{0, 210}, TEXT{0, WORD(-20)}, TEXT{0, 30}, Cmd(TC_MATHBOX_END), Cmd(TC_TEXTEND)};
    DISPINFO d = PlainInfo(nullptr, int(cells.size()));
    d.nLineBaseline = 100;
    LocalInfo info;
    info.font = Environment();
    DECORATIONRUN run;
    ASSERT_EQ(MeasureDecorationRun(cells.data(), 5, &d, &info, true, run), 1);
    EXPECT_EQ(run.pt1.x, 50);
    EXPECT_EQ(run.pt2.x, 210);
    EXPECT_EQ(run.pt1.y, 80);
    EXPECT_EQ(run.pt2.y, 130);
    // Measured again at the first character after the box.
    EXPECT_EQ(info.bBackgroundDone, 0);
    // A close outside the drawn cells records no run.
    d.nEnd = 12;
    EXPECT_EQ(MeasureDecorationRun(cells.data(), 5, &d, &info, false, run), 0);
}

} // namespace decorations_test
