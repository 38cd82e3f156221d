// Integrals, large operators and drop capitals, with the size functions behind them.
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/capattr.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kMsHan = 0xB0A1;

TYPESETRUN MsTypeset(const Cells& text) { return TestHost::Typeset(text, RECT{0, 0, 4000, 0x7FFF}); }

Cells MsBox(WORD open, WORD value, std::initializer_list<TEXT> params, int nArgs)
{
    Cells c = {Cmd(open, value)};
    c.insert(c.end(), params.begin(), params.end());
    for (int k = 0; k < nArgs; ++k) {
        c.push_back(Ch(WORD(kMsHan + k)));
        c.push_back(Cmd(TC_ARGEND));
    }
    c.push_back(Cmd(BoxCloseCode(open)));
    return c;
}

int MsPlacedCount(const Cells& out) { return int(std::count(out.begin(), out.end(), Cmd(TC_PLACEDCHAR, 0))) / 2; }

TEST(MathSizes, CalcFontSizeAndTheAutomaticCapital)
{
    const int cases[][3] = {{100, 0, 1}, {0, 3, 1}, {-5, 2, 1}, {108, 1, 42}, {109, 1, 43}, {216, 2, 42}, {100000, 1, 1000},
                            {1, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcFontSize(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    // Every answer is the least size that reaches the target.
    for (int h = 1; h <= 1000 * 742 / 288; h += 37) {
        const int s = CalcFontSize(h, 1);
        EXPECT_GE(s * 742 / 288, h);
        EXPECT_LT((s - 1) * 742 / 288, h);
    }
    FONT plain;
    EXPECT_EQ(GetAutoCapitalFontSize(&plain, 324), CalcFontSize(324, 1));
    FONT framed;
    framed.m_Line.SetPattern(5);
    framed.SetEdgeDistance(10);
    // With a border the height goes to the nearest em: 162 down to 108, 163 up to 216; the
    // border and twice the edge distance come off.
    EXPECT_EQ(GetAutoCapitalFontSize(&framed, 162), 1);
    EXPECT_EQ(GetAutoCapitalFontSize(&framed, 163), CalcFontSize(216 - 216 - 20, 1));
    EXPECT_EQ(GetAutoCapitalFontSize(&framed, 600), CalcFontSize(648 - 236, 1));
}

TEST(MathStructures, IntegralGlyphsByKind)
{
    const std::pair<int, int> kinds[] = {{0, 1}, {7, 1}, {8, 2}, {9, 3}, {10, 0}};
    for (const auto& [kind, glyphs] : kinds) {
        const TYPESETRUN run = MsTypeset(MsBox(TC_INTEGRALBOX, WORD(kind << 8), {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)}, 2));
        EXPECT_EQ(MsPlacedCount(run.out), glyphs) << kind;
        // The box is laid out whatever its glyphs.
        EXPECT_NE(std::find(run.out.begin(), run.out.end(), Cmd(BoxCloseCode(TC_INTEGRALBOX))), run.out.end()) << kind;
    }
}

TEST(MathStructures, OperatorLimitsCentreOverTheOperator)
{
    const TYPESETRUN run = MsTypeset(MsBox(TC_OPERATORBOX, 0xA1C6, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)}, 2));
    const auto close = std::find(run.out.begin(), run.out.end(), Cmd(BoxCloseCode(TC_OPERATORBOX)));
    ASSERT_NE(close, run.out.end());
    // Size 42: the operator at 63, one and a half times; limits narrower than it, so the box is
    // the operator's height wide.
    const int ho = 63 * 742 / 288;
    EXPECT_EQ(SHORT(close[-3].value) - SHORT(close[-4].value), ho);
    EXPECT_EQ(MsPlacedCount(run.out), 1);
    std::vector<int> xs;
    for (auto it = run.out.begin(); it != close; ++it)
        if (!IsCmt(it->code) && (it->value == kMsHan || it->value == kMsHan + 1))
            xs.push_back(SHORT(it->code));
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(xs[0], xs[1]);
    EXPECT_EQ(xs[0] - SHORT(close[-4].value), (ho - 72) / 2);
}

TEST(MathStructures, DropCapitalSpansItsLinesAndMovesThePenOn)
{
    Cells text = MsBox(TC_DROPCAPBOX, WORD(0x8000 | 3), {}, 1);
    for (int k = 0; k < 60; ++k)
        text.push_back(Ch(WORD(kMsHan + 10)));
    const TYPESETRUN run = MsTypeset(text);
    const auto close = std::find(run.out.begin(), run.out.end(), Cmd(BoxCloseCode(TC_DROPCAPBOX)));
    ASSERT_NE(close, run.out.end());
    const int xe = SHORT(close[-3].value);
    // The capital is set three lines high: larger than a line's characters.
    EXPECT_GT(SHORT(close[-1].value) - SHORT(close[-2].value), 2 * 108);
    const auto next = std::find_if(close, run.out.end(), [](const TEXT& t) { return !IsCmt(t.code) && t.value == kMsHan + 10; });
    ASSERT_NE(next, run.out.end());
    EXPECT_GE(SHORT(next->code), xe + 3);
}

} // namespace

namespace {

struct MSLINE {
    WORD kind;
    int x1;
    int y1;
    int x2;
    int y2;
};

std::vector<MSLINE> MsElements(const Cells& out)
{
    std::vector<MSLINE> els;
    for (size_t i = 0; i + 3 < out.size(); ++i)
        if (out[i].code == TC_DRAWELEMENT)
            els.push_back({out[i + 1].code, SHORT(out[i + 2].code), SHORT(out[i + 2].value), SHORT(out[i + 3].code), SHORT(out[i + 3].value)});
    return els;
}

int MsCount(const Cells& out, WORD value)
{
    return int(std::count_if(out.begin(), out.end(), [value](const TEXT& t) { return !IsCmt(t.code) && t.value == value; }));
}

TEST(MathStacks, LineCountsAndTheSqueezedSize)
{
    // 0 or 1 in the count cell gives one line; without the cell the first cell is the line's.
    for (const Cells& text : {Cells{Cmd(TC_STACKBOX, 7), Cmd(TC_BOXPARAM, 0), Ch(kMsHan), Cmd(TC_ARGEND), Cmd(TC_STACKBOX_END)},
                              Cells{Cmd(TC_STACKBOX, 7), Cmd(TC_BOXPARAM, 1), Ch(kMsHan), Cmd(TC_ARGEND), Cmd(TC_STACKBOX_END)},
                              Cells{Cmd(TC_STACKBOX, 7), Ch(kMsHan), Cmd(TC_ARGEND), Cmd(TC_STACKBOX_END)}}) {
        const TYPESETRUN run = MsTypeset(text);
        EXPECT_NE(std::find(run.out.begin(), run.out.end(), Cmd(TC_BOXPARAM, 1)), run.out.end());
        EXPECT_EQ(MsCount(run.out, kMsHan), 1);
        // Kind 7 draws both stretched delimiters, half an em of margin each.
        const auto els = MsElements(run.out);
        ASSERT_EQ(els.size(), 2u);
        EXPECT_EQ(els[0].kind, 0x32);
        EXPECT_EQ(els[1].kind, 0x36);
        const auto close = std::find(run.out.begin(), run.out.end(), Cmd(TC_STACKBOX_END));
        ASSERT_NE(close, run.out.end());
        EXPECT_EQ(SHORT(close[-3].value) - SHORT(close[-4].value), 108 + 108);
    }
    // Squeezed, three lines at 42 share its height less two gaps of 13.
    const Cells text = {Cmd(TC_STACKBOX, 0x8000), Cmd(TC_BOXPARAM, 3), Ch(kMsHan), Cmd(TC_ARGEND), Ch(kMsHan),
                        Cmd(TC_ARGEND), Ch(kMsHan), Cmd(TC_ARGEND), Cmd(TC_STACKBOX_END)};
    const TYPESETRUN run = MsTypeset(text);
    const WORD size = WORD(CalcFontSize(108 - 26, 3));
    EXPECT_NE(std::find(run.out.begin(), run.out.end(), Cmd(TC_XSIZE, size)), run.out.end());
    EXPECT_EQ(MsCount(run.out, kMsHan), 3);
}

TEST(MathMatrices, MarkedRowsReadNothingAndTheFrameStandsAtTheMargins)
{
    // 2 x 2 with bars; row 1 marked: only two elements are read, the third ideograph follows.
    const Cells text = {Cmd(TC_MATRIXBOX, WORD(2 << 10 | 2 << 4 | 1 << 2)), Cmd(TC_BOXPARAM, 20), Cmd(TC_BOXPARAM, 0x0011),
                        Ch(kMsHan), Cmd(TC_ARGEND), Ch(kMsHan), Cmd(TC_ARGEND), Cmd(BoxCloseCode(TC_MATRIXBOX)),
                        Ch(kMsHan + 1)};
    const TYPESETRUN run = MsTypeset(text);
    const auto close = std::find(run.out.begin(), run.out.end(), Cmd(BoxCloseCode(TC_MATRIXBOX)));
    ASSERT_NE(close, run.out.end());
    const int xs = SHORT(close[-4].value);
    const int xe = SHORT(close[-3].value);
    // Two columns an em wide, two gaps of 20 and two margins of half an em.
    EXPECT_EQ(xe - xs, 2 * 108 + 2 * 20 + 108);
    EXPECT_EQ(MsCount(run.out, kMsHan), 2);
    EXPECT_EQ(MsCount(run.out, kMsHan + 1), 1);
    const auto els = MsElements(run.out);
    // The marked row's rule and the two bars over the full height.
    ASSERT_EQ(els.size(), 3u);
    EXPECT_EQ(els[0].kind, 3);
    EXPECT_EQ(els[0].y1, els[0].y2);
    EXPECT_EQ(els[1].x1, xs + 108 / 4);
    EXPECT_EQ(els[2].x1, xe - 108 / 4);
    EXPECT_EQ(els[1].y1, SHORT(close[-2].value));
    EXPECT_EQ(els[1].y2, SHORT(close[-1].value));
    // A matrix without rows or columns writes its open and gap cells and sets the rest as text.
    const TYPESETRUN empty = MsTypeset({Cmd(TC_MATRIXBOX, 0), Cmd(TC_BOXPARAM, 20), Ch(kMsHan), Cmd(TC_ARGEND)});
    EXPECT_EQ(MsCount(empty.out, kMsHan), 1);
}

} // namespace
