// Characters outside the line's flow: two on one spot, overprints, marked characters and
// inline data objects; the special character codes; and stored texts whose objects are cut
// short or carry counts that do not fit.
#include "outside/quillan1/chinesenum.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/include/commands.h"
#include "textengine/include/builtincodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kScHan = 0xB0A1;
constexpr int kScEm = 108;

TYPESETRUN ScTypeset(const Cells& text) { return TestHost::Typeset(text, RECT{0, 0, 4000, 0x7FFF}); }

struct SCCHAR {
    int x;
    int y;
    WORD code;
};

std::vector<SCCHAR> ScChars(const Cells& out)
{
    std::vector<SCCHAR> chars;
    int y = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code == TC_LINERECORD)
            i += LINERECORD_CELLS - 1;
        else if (out[i].code == TC_DATAOBJECT)
            i += out[i].value / 2;
        else if (out[i].code == TC_YPOS)
            y = SHORT(out[i].value);
        else if (!IsCmt(out[i].code))
            chars.push_back({SHORT(out[i].code), y, out[i].value});
    }
    return chars;
}

TEST(BuiltinCodes, NumeralsEmphasisPointAndPlaceholder)
{
    const std::pair<int, WORD> numerals[] = {{0, 0xA996}, {1, 0xD2BB}, {10, 0xCAAE}, {20, 0xD8A5}, {30, 0xD8A6}, {11, 0}, {-1, 0}, {40, 0}};
    for (const auto& [n, code] : numerals)
        EXPECT_EQ(GetChineseNumCode(n), code) << n;
    WORD lib = 99;
    EXPECT_EQ(GetChineseCode(9, &lib), 0xBEC5);
    EXPECT_EQ(lib, 0);
    EXPECT_EQ(GetChineseCode(9, nullptr), 0xBEC5);
    FONT font;
    EXPECT_EQ(GetUnderPtCode(&font, &lib), BUILTINCODE_UNDERPOINT);
    EXPECT_EQ(lib, BUILTINCODE_LIBRARY);
    EXPECT_EQ(GetNullCode(&font, &lib), BUILTINCODE_NULL);
}

TEST(MarkPositions, EachSideFromTheMainCharacter)
{
    struct Case {
        WORD value;
        int dx;
        int dy;
    } const cases[] = {
        {0x0011, -50, -50},             // above, first position, nearest
        {0x0193, -50 + 8 * 100 / 8, 50 + 2 * 100 / 8},  // below, ninth position, third distance
        {0x0211, -50, -50},             // left
        {0x0312, 50 + 100 / 8, -50},    // right
        {0x0712, 50 + 100 / 8, -50},    // sides past 3 act as right
        {0x0000, -50, -50},             // 0 counts as 1
    };
    for (const Case& c : cases) {
        int dx = 0;
        int dy = 0;
        GetMarkPosition(c.value, 100, 100, &dx, &dy);
        EXPECT_EQ(dx, c.dx) << std::hex << c.value;
        EXPECT_EQ(dy, c.dy) << std::hex << c.value;
    }
}

TEST(CharStacks, TwoCharactersOnOneSpotAndOverprints)
{
    {
        // One character only: placed, the pen on by its width (and the pair space of the
        // object's class before the next), nothing raised.
        const TYPESETRUN run = ScTypeset({Cmd(TC_PAIROBJECT), Ch(kScHan), Cmd(TC_PAIROBJECT), Ch(kScHan + 1)});
        const auto chars = ScChars(run.out);
        ASSERT_EQ(chars.size(), 2u);
        EXPECT_GE(chars[1].x - chars[0].x, kScEm);
        EXPECT_LT(chars[1].x - chars[0].x, kScEm + kScEm / 2);
        EXPECT_EQ(chars[1].y, chars[0].y);
    }
    {
        // Two: the second on the same x, raised by a sixth of the height.
        const TYPESETRUN run = ScTypeset({Cmd(TC_PAIROBJECT), Ch(kScHan), Ch(kScHan + 1), Cmd(TC_PAIROBJECT), Ch(kScHan + 2)});
        const auto chars = ScChars(run.out);
        ASSERT_EQ(chars.size(), 3u);
        EXPECT_EQ(chars[1].x, chars[0].x);
        EXPECT_LT(chars[1].y, chars[0].y);
        EXPECT_GE(chars[2].x - chars[0].x, kScEm);
        EXPECT_LT(chars[2].x - chars[0].x, kScEm + kScEm / 2);
        // The line's y comes back for the characters after it.
        EXPECT_EQ(chars[2].y, chars[0].y);
    }
    {
        // Overprint: every character on the em, the pen on by one em.
        const TYPESETRUN run = ScTypeset({Cmd(TC_PAIROBJECT, 0x0200), Ch(kScHan), Ch(kScHan + 1), Ch(kScHan + 2),
                                          Cmd(TC_PAIROBJECT), Ch(kScHan + 3)});
        const auto chars = ScChars(run.out);
        ASSERT_EQ(chars.size(), 4u);
        EXPECT_EQ(chars[1].x, chars[0].x);
        EXPECT_EQ(chars[2].x, chars[0].x);
        EXPECT_EQ(chars[3].x - chars[0].x, kScEm);
    }
}

TEST(MarkedChars, MarksAreCentredAtTheirSide)
{
    const TYPESETRUN run = ScTypeset({Cmd(TC_OVERPRINT, 0x0011), Ch(kScHan), Ch(kScHan + 1), Cmd(TC_OVERPRINT), Ch(kScHan + 2)});
    const auto chars = ScChars(run.out);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].x, chars[0].x - kScEm / 2);
    EXPECT_LT(chars[1].y, chars[0].y);
    EXPECT_EQ(chars[2].x - chars[0].x, kScEm);
    EXPECT_EQ(chars[2].y, chars[0].y);
}

TEST(DataObjects, TheRectangleIsCentredAndTakesItsWidth)
{
    // n = 4: open, place, size, one data cell; the close.
    const Cells text = {Ch(kScHan), Cmd(TC_DATAOBJECT, 8), TEXT{0, 0}, TEXT{200, 100}, TEXT{0x1234, 0x5678},
                        Cmd(TC_DATAOBJECT_END, 4), Ch(kScHan + 1)};
    const TYPESETRUN run = ScTypeset(text);
    const auto head = std::find(run.out.begin(), run.out.end(), Cmd(TC_DATAOBJECT, 8));
    ASSERT_NE(head, run.out.end());
    ASSERT_LT(head + 4, run.out.end());
    EXPECT_EQ(head[2], (TEXT{200, 100}));
    EXPECT_EQ(head[3], (TEXT{0x1234, 0x5678}));
    EXPECT_EQ(head[4], Cmd(TC_DATAOBJECT_END, 4));
    const auto chars = ScChars(run.out);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(SHORT(head[1].code), chars[0].x + kScEm);
    EXPECT_EQ(chars[1].x, chars[0].x + kScEm + 200);
    // The record's top is the centre less half its height, and the line grows to hold it.
    const Cells tall = {Cmd(TC_DATAOBJECT, 8), TEXT{0, 0}, TEXT{50, 600}, TEXT{0, 0}, Cmd(TC_DATAOBJECT_END, 4)};
    const TYPESETRUN tallRun = ScTypeset(tall);
    const auto th = std::find(tallRun.out.begin(), tallRun.out.end(), Cmd(TC_DATAOBJECT, 8));
    ASSERT_NE(th, tallRun.out.end());
    const int top = SHORT(th[1].value);
    const auto record = std::find_if(tallRun.out.begin(), tallRun.out.end(), [](const TEXT& t) { return t.code == TC_LINERECORD; });
    ASSERT_NE(record, tallRun.out.end());
    EXPECT_LE(SHORT(record[1].code), top);
    EXPECT_GE(SHORT(record[1].value), top + 600);
}

TEST(DataObjects, CountsThatDoNotFitAreHeldToTheText)
{
    const WORD values[] = {0, 1, 4, 5, 0x7FFF, 0xFFFF};
    for (WORD v : values) {
        const Cells text = {Cmd(TC_DATAOBJECT, v), TEXT{0, 0}, TEXT{30, 30}, Ch(kScHan)};
        const TYPESETRUN run = ScTypeset(text);
        EXPECT_FALSE(run.out.empty()) << v;
        const auto head = std::find_if(run.out.begin(), run.out.end(), [](const TEXT& t) { return t.code == TC_DATAOBJECT; });
        if (head == run.out.end())
            continue;
        // A record kept is whole: its close stands where its count says.
        const int n = head->value / 2;
        ASSERT_LE(head - run.out.begin() + n, long(run.out.size())) << v;
        EXPECT_EQ(head[n], Cmd(TC_DATAOBJECT_END, WORD(n))) << v;
    }
}

TEST(CharStacks, UnclosedStacksEndAtTheText)
{
    const std::vector<Cells> texts = {
        {Cmd(TC_OVERPRINT, 0x0011), Ch(kScHan), Ch(kScHan + 1)},
        {Cmd(TC_OVERPRINT, 0x0011)},
        {Cmd(TC_PAIROBJECT), Ch(kScHan)},
        {Cmd(TC_SYMBOLOVERPRINT), Ch(kScHan), Cmd(TC_LINEEND), Ch(kScHan + 1)},
        {Cmd(TC_COMPOSITE, 0x0005), Ch(kScHan)},
        {Cmd(TC_OVERPRINT, 0x0011), Ch(kScHan), Ch(kScHan), Ch(kScHan), Ch(kScHan), Ch(kScHan), Ch(kScHan), Ch(kScHan),
         Ch(kScHan), Ch(kScHan), Ch(kScHan), Ch(kScHan + 5)},
    };
    for (const Cells& t : texts) {
        const TYPESETRUN run = ScTypeset(t);
        EXPECT_FALSE(run.out.empty());
        EXPECT_TRUE(run.overflow.empty());
    }
    // Past its reach the stack ends and the rest is set as text.
    const auto chars = ScChars(ScTypeset(texts.back()).out);
    ASSERT_FALSE(chars.empty());
    EXPECT_EQ(chars.back().code, kScHan + 5);
    // Each character once: the main one, the marks in reach, the rest as text.
    EXPECT_EQ(chars.size(), texts.back().size() - 1);
}

} // namespace
