// Composite characters and character groups: the layout table's markers and advances, the
// placement of main and attached characters, the centring of groups on the em, the cell
// counts that let a walk step over the unit, formatting the output again, and stored units
// whose closing cell is missing.
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/compositelayout.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kCoHan = 0xB0A1;
constexpr int kCoEm = 108;

WORD CoValue(int m, int a, int kind, bool above) { return WORD(m | a << 2 | kind << 5 | (above ? 0x100 : 0)); }

TYPESETRUN CoTypeset(const Cells& text) { return TestHost::Typeset(text, RECT{0, 0, 4000, 0x7FFF}); }

Cells CoUnit(WORD code, WORD value, int nChars)
{
    Cells c = {Cmd(code, value)};
    for (int k = 0; k < nChars; ++k)
        c.push_back(Ch(WORD(kCoHan + k)));
    c.push_back(Cmd(code, 0));
    return c;
}

struct COCHAR {
    int x;
    int y;
    WORD xsize;
    WORD code;
};

// The characters of the unit that starts at the command, with the y and X size in force.
std::vector<COCHAR> CoChars(const Cells& out, size_t head, size_t end)
{
    std::vector<COCHAR> chars;
    int y = 0;
    WORD xs = 42;
    for (size_t i = head + 1; i < end; ++i) {
        if (out[i].code == TC_YPOS)
            y = SHORT(out[i].value);
        else if (out[i].code == TC_XSIZE)
            xs = out[i].value;
        else if (!IsCmt(out[i].code))
            chars.push_back({SHORT(out[i].code), y, xs, out[i].value});
    }
    return chars;
}

size_t CoHead(const Cells& out, WORD code)
{
    return size_t(std::find_if(out.begin(), out.end(), [code](const TEXT& t) { return t.code == code; }) - out.begin());
}

TEST(CompositeLayout, TableRowsMarkersAndTheDefault)
{
    COMPOSITELAYOUT l;
    EXPECT_EQ(GetCompositeLayout(2, 4, 4, &l), 1);
    EXPECT_EQ(l.nAdvance, 24);
    EXPECT_EQ(l.nAttached, 6);
    EXPECT_EQ(l.attached[0], COMPOSITE_THIRD);
    EXPECT_EQ(l.attached[4], COMPOSITE_HALF);
    EXPECT_EQ(GetCompositeLayout(2, 6, 3, &l), 1);
    EXPECT_EQ(l.main[0], 4);
    EXPECT_EQ(l.main[1], 4);
    // Combinations without a row: the default advance of 12 x max(m, a / 2).
    const int defaults[][4] = {{1, 6, 0, 36}, {3, 1, 0, 36}, {1, 1, 7, 12}, {0, 6, 0, 36}, {2, 7, 0, 36}, {1, 0, 0, 12}};
    for (const auto& d : defaults) {
        EXPECT_EQ(GetCompositeLayout(d[0], d[1], d[2], &l), 0);
        EXPECT_EQ(l.nAdvance, d[3]);
        EXPECT_EQ(l.nAttached, 0);
    }
}

TEST(Composites, AttachedCharactersTakeTheirOffsetsAndSizes)
{
    {
        // One main, one attached of kind 1: a quarter em to the right at half size; one em on.
        const TYPESETRUN run = CoTypeset(CoUnit(TC_COMPOSITE, CoValue(1, 1, 1, false), 2));
        const size_t head = CoHead(run.out, TC_COMPOSITE);
        const size_t end = head + (run.out[head].value >> COMPOSITE_COUNTSHIFT);
        ASSERT_LE(end, run.out.size());
        EXPECT_EQ(run.out[end - 1], Cmd(TC_COMPOSITE, WORD(end - head)));
        const auto chars = CoChars(run.out, head, end);
        ASSERT_EQ(chars.size(), 2u);
        EXPECT_EQ(chars[1].x - chars[0].x, kCoEm / 4);
        EXPECT_EQ(chars[1].xsize, 21);
        EXPECT_GT(chars[1].y, chars[0].y);  // below
        EXPECT_EQ(SHORT(run.out[end - 2].value) - SHORT(run.out[end - 3].value), kCoEm);
    }
    {
        // Two main, four attached of kind 4: three at a third of the size, the fourth at a half.
        const TYPESETRUN run = CoTypeset(CoUnit(TC_COMPOSITE, CoValue(2, 4, 4, true), 6));
        const size_t head = CoHead(run.out, TC_COMPOSITE);
        const auto chars = CoChars(run.out, head, head + (run.out[head].value >> COMPOSITE_COUNTSHIFT));
        ASSERT_EQ(chars.size(), 6u);
        EXPECT_EQ(chars[1].x - chars[0].x, kCoEm);
        for (size_t k = 2; k < 5; ++k)
            EXPECT_EQ(chars[k].xsize, 14) << k;
        EXPECT_EQ(chars[5].xsize, 21);
        EXPECT_LT(chars[2].y, chars[0].y);  // above
    }
    {
        // Fewer characters than announced: the layout for those read (1 main, 1 attached, kind
        // 1 has a row; the announced 2 and 3 would not be used).
        const TYPESETRUN run = CoTypeset(CoUnit(TC_COMPOSITE, CoValue(1, 3, 1, false), 2));
        const size_t head = CoHead(run.out, TC_COMPOSITE);
        const auto chars = CoChars(run.out, head, head + (run.out[head].value >> COMPOSITE_COUNTSHIFT));
        ASSERT_EQ(chars.size(), 2u);
        EXPECT_EQ(chars[1].x - chars[0].x, kCoEm / 4);
    }
}

TEST(CharGroups, StacksAreCentredOnTheEm)
{
    // Two ideographs: their heights add to two ems, so the stack is moved up by half the excess.
    Cells text = CoUnit(TC_SMALLCOMPOSITE, 2, 2);
    text.push_back(Ch(kCoHan + 5));
    const TYPESETRUN run = CoTypeset(text);
    const size_t head = CoHead(run.out, TC_SMALLCOMPOSITE);
    const int count = (run.out[head].value >> SMALLCOMPOSITE_COUNTSHIFT) & SMALLCOMPOSITE_COUNTMASK;
    ASSERT_LE(head + size_t(count), run.out.size());
    EXPECT_EQ(run.out[head + size_t(count) - 1], Cmd(TC_SMALLCOMPOSITE, WORD(count)));
    const auto chars = CoChars(run.out, head, run.out.size());
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].x, chars[1].x);
    EXPECT_EQ(chars[0].y - chars[1].y, kCoEm);
    // Symmetric about the em of the line's characters, which stand at the y after the group.
    EXPECT_NEAR(chars[0].y + chars[1].y, 2 * chars[2].y, 1);
    EXPECT_EQ(chars[2].x - chars[0].x, kCoEm);
    EXPECT_EQ(SHORT(run.out[head + size_t(count) - 2].value) - SHORT(run.out[head + size_t(count) - 3].value), kCoEm);
}

TEST(Composites, FormattedUnitsFormatAgainToTheSame)
{
    const std::vector<Cells> texts = {
        CoUnit(TC_COMPOSITE, CoValue(2, 4, 4, true), 6), CoUnit(TC_COMPOSITE, CoValue(3, 6, 2, false), 9),
        CoUnit(TC_SMALLCOMPOSITE, 3, 3), CoUnit(TC_COMPOSITE, CoValue(1, 7, 0, false), 8)};
    for (const Cells& t : texts) {
        Cells text = t;
        text.push_back(Ch(kCoHan));
        const TYPESETRUN first = CoTypeset(text);
        const TYPESETRUN second = CoTypeset(first.out);
        EXPECT_EQ(second.out, first.out);
    }
}

TEST(Composites, AMissingClosingCellEndsAtTheTextOrLineEnd)
{
    const std::vector<Cells> texts = {
        {Cmd(TC_COMPOSITE, CoValue(1, 1, 0, false)), Ch(kCoHan)},
        {Cmd(TC_SMALLCOMPOSITE, 2), Ch(kCoHan), Cmd(TC_LINEEND), Ch(kCoHan + 1)},
        {Cmd(TC_COMPOSITE, CoValue(1, 1, 0, false))},
    };
    for (const Cells& t : texts) {
        const TYPESETRUN run = CoTypeset(t);
        EXPECT_FALSE(run.out.empty());
        EXPECT_TRUE(run.overflow.empty());
    }
    // The text after the line end is still set.
    const TYPESETRUN run = CoTypeset(texts[1]);
    EXPECT_NE(std::find_if(run.out.begin(), run.out.end(), [](const TEXT& t) { return !IsCmt(t.code) && t.value == kCoHan + 1; }),
              run.out.end());
}

} // namespace

// In vertical layout composites and groups read the block's turned characters the same way:
// attached characters above the main one, and the later characters of a group, lie towards
// smaller y across the line in a plain vertical block and towards larger y in a turned one.
TEST(CompositeLayout, VerticalUnitsTurnTheSameWayAsTheBlock)
{
    for (bool turned : {false, true}) {
        BLKATTR attr;
        attr.dwFlags = BLKATTR_VERTICAL | (turned ? BLKATTR_REVERSED : 0);
        const Cells composite = CoUnit(TC_COMPOSITE, CoValue(1, 1, 0, true), 2);
        const Cells group = CoUnit(TC_SMALLCOMPOSITE, 2, 2);
        const TYPESETRUN a = TestHost::Typeset(composite, RECT{0, 0, 4000, 0x7FFF}, TestHost::ProgramLineEnv(), attr);
        const TYPESETRUN b = TestHost::Typeset(group, RECT{0, 0, 4000, 0x7FFF}, TestHost::ProgramLineEnv(), attr);
        const size_t ha = CoHead(a.out, TC_COMPOSITE), hb = CoHead(b.out, TC_SMALLCOMPOSITE);
        const std::vector<COCHAR> ca = CoChars(a.out, ha, a.out.size()), cb = CoChars(b.out, hb, b.out.size());
        ASSERT_EQ(ca.size(), 2u) << turned;
        ASSERT_EQ(cb.size(), 2u) << turned;
        const int sign = turned ? 1 : -1;
        EXPECT_GT(sign * (ca[1].y - ca[0].y), 0) << "composite, turned " << turned;
        EXPECT_GT(sign * (cb[1].y - cb[0].y), 0) << "group, turned " << turned;
    }
}
