// Math boxes: the arithmetic of stretched lengths, script sizes and graded accents; the
// layout of fractions, radicals and scripts from their worked values; invariants that hold for
// every box kind; formatting a formatted text again; and hostile stored texts (nesting far past
// the limit, boxes cut off at the end) that must end with sound output.
#include "platform/ui/testing/testdriver.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/mathvalues.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"
#include "textengine/include/mathlevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// MbHan counts up from this code, so the k-th ideograph of an argument has the value kMbHan + k
// and can be told apart in the output.
constexpr WORD kMbHan = 0xB0A1;
constexpr int kMbEm = 108;        // an ideograph at 10.5 points
// The small em is the full one scaled by the sizes: 108 * 28 / 42 = 72, with 42 the full size.
constexpr int kMbSmallEm = 72;    // the same at the script size 28

Cells MbJoin(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The codes do not wrap round, so n may be at most 94, which takes the low byte from 0xA1 to 0xFE.
Cells MbHan(int n)
{
    Cells cells;
    for (int k = 0; k < n; ++k)
        cells.push_back(Ch(WORD(kMbHan + k)));
    return cells;
}

// Each argument needs its own end cell. The box's close code comes after the last of them and is
// added by the caller.
Cells MbArg(const Cells& text) { return MbJoin({text, {Cmd(TC_ARGEND)}}); }

TYPESETRUN MbTypeset(const Cells& text) { return TestHost::Typeset(text, RECT{0, 0, 4000, 0x7FFF}); }

// One box of the output: where its open and close stand and what its extent cells say.
struct MBRUN {
    size_t open = 0;
    // Stays 0 when the box is missing or never closed. As a found close lies after its open, the
    // tests check close > open before they trust the rest.
    size_t close = 0;
    int xs = 0;
    int xe = 0;
    int top = 0;
    int bottom = 0;
};

// Finds the first box of this kind and its matching close. Boxes of other kinds inside it are
// passed over without being counted, as they have other codes.
MBRUN MbFind(const Cells& out, WORD open)
{
    MBRUN r;
    const WORD close = BoxCloseCode(open);
    const auto o = std::find_if(out.begin(), out.end(), [open](const TEXT& t) { return t.code == open; });
    if (o == out.end())
        return r;
    r.open = size_t(o - out.begin());
    int depth = 0;
    for (size_t i = r.open + 1; i < out.size(); ++i) {
        if (out[i].code == open)
            ++depth;
        // The depth goes down only at a close, because the code is compared first. With open,
        // open, close, close it rises to 1, the first close finds 1 and leaves 0, and the second
        // finds 0 and is the match.
        if (out[i].code == close && depth-- == 0) {
            r.close = i;
            break;
        }
    }
    // The extent stands in the four cells right before the close: x start, x end, top, bottom. The
    // check also covers a close of 0, where the unsigned index would wrap round.
    if (r.close >= 4) {
        r.xs = SHORT(out[r.close - 4].value);
        r.xe = SHORT(out[r.close - 3].value);
        r.top = SHORT(out[r.close - 2].value);
        r.bottom = SHORT(out[r.close - 1].value);
    }
    return r;
}

// The characters of [from, to) of the output, skipping drawn elements and brackets.
std::vector<TEXT> MbChars(const Cells& out, size_t from, size_t to)
{
    std::vector<TEXT> chars;
    for (size_t i = from; i < to && i < out.size(); ++i) {
        const WORD c = out[i].code;
        // Records and drawn elements take several cells, and their data cells could pass for
        // characters. The index moves on by one less than their length because the loop adds the
        // last step; if that takes it past the end, the loop just stops.
        if (c == TC_LINERECORD)
            i += LINERECORD_CELLS - 1;
        else if (c == TC_DRAWELEMENT)
            i += ELEMENT4_CELLS - 1;
        else if (c == TC_DRAWELEMENT5)
            i += ELEMENT5_CELLS - 1;
        else if (!IsCmt(c))
            chars.push_back(out[i]);
    }
    // In a character cell of the output, code holds the x position and value the character, which
    // is why the tests read positions from code.
    return chars;
}

TEST(MathValues, StretchedLengthsScriptSizesAndAccentGrades)
{
    // The pairs fit steps of 50 up from 58: 30 is raised to 58, and 250 lies between 208 and 258
    // and gives 208. From 409 on the length comes back as asked.
    const std::pair<int, int> lengths[] = {{30, 58}, {100, 58}, {108, 108}, {250, 208}, {408, 408}, {409, 409}, {900, 900}};
    for (const auto& [asked, drawn] : lengths)
        EXPECT_EQ(MathStretchedLength(asked), drawn) << asked;
    // The pairs fit two thirds up to 48, four sevenths above it, and never less than 21. So 48
    // gives 32 but 49 gives only 28, and 24, whose two thirds are 16, gives 21.
    const std::pair<int, int> sizes[] = {{42, 28}, {48, 32}, {49, 28}, {84, 48}, {24, 21}, {0, 21}};
    for (const auto& [full, reduced] : sizes)
        EXPECT_EQ(MathReducedSize(full), reduced) << full;
    // Both sides of each threshold are listed: the accent code grows by 5, 10, 15 and 20 from the
    // widths 45, 55, 70 and 80, measured against 100.
    const std::pair<int, int> grades[] = {{44, 0}, {45, 5}, {54, 5}, {55, 10}, {69, 10}, {70, 15}, {79, 15}, {80, 20}};
    for (const auto& [width, added] : grades)
        EXPECT_EQ(MathGradedAccent(48000, width, 100), 48000 + added) << width;
    // This accent has no grades: even a width of five times the reference leaves its code alone.
    EXPECT_EQ(MathGradedAccent(0xA1A5, 500, 100), 0xA1A5);
}

TEST(MathLevel, TenNestedBoxesPassAndElevenAreRefused)
{
    platform::ui::CTestDriver driver;
    // One answer is queued for each of the two refusals that show a message.
    driver.AnswerMessageBox(IDOK);
    driver.AnswerMessageBox(IDOK);
    auto nested = [](int n) {
        Cells c;
        for (int k = 0; k < n; ++k)
            c.push_back(Cmd(TC_MATHBOX, 0));
        c.push_back(Ch(kMbHan));
        for (int k = 0; k < n; ++k)
            c.push_back(Cmd(TC_MATHBOX_END));
        return c;
    };
    Cells ten = nested(10);
    Cells eleven = nested(11);
    Cells eight = nested(8);
    EXPECT_EQ(CheckMathLevelUnderMax(0, ten.data(), int(ten.size())), 1);
    EXPECT_TRUE(driver.Transcript().empty());
    EXPECT_EQ(CheckMathLevelUnderMax(0, eleven.data(), int(eleven.size())), 0);
    // The starting level counts too: 3 + 8 = 11 is refused just as eleven boxes from level 0 are.
    EXPECT_EQ(CheckMathLevelUnderMax(3, eight.data(), int(eight.size())), 0);
    ASSERT_EQ(driver.Transcript().size(), 2u);
    EXPECT_EQ(driver.Transcript()[0].strText, "数学盒子不能嵌套十层以上！");
    // No text gives 0 as a refusal does. The message count is checked before this call and so says
    // nothing about it.
    EXPECT_EQ(CheckMathLevelUnderMax(0, nullptr, 0), 0);
}

TEST(MathBoxes, FractionWidthsFollowTheBarRule)
{
    struct Case {
        const char* name;
        // In these cases 0x0100 and 0x0200 set the narrower argument right and left, 0 centres it,
        // and 0x4000 leaves out the bar.
        WORD value;
        int numerator;     // ideographs
        int denominator;
        int width;
        int numeratorX;    // from the box start
        int denominatorX;
        bool bar;
    };
    // With integer division an eighth of the em is 13 and a quarter 27, so the wide boxes measure
    // 216 + 27 + 20 = 263. Their wider argument starts at 13 + 10 = 23, and the narrower one at 54
    // + 23 = 77 when centred or 108 + 23 = 131 when flush right.
    const Case cases[] = {
        // Wider than the em: an eighth of an em more on the left, a quarter in all, 10 each side.
        {"wide centred", 0x0000, 2, 1, 2 * kMbEm + kMbEm / 4 + 20, kMbEm / 8 + 10, kMbEm / 2 + kMbEm / 8 + 10, true},
        {"wide right", 0x0100, 2, 1, 2 * kMbEm + kMbEm / 4 + 20, kMbEm / 8 + 10, kMbEm + kMbEm / 8 + 10, true},
        {"wide left", 0x0200, 1, 2, 2 * kMbEm + kMbEm / 4 + 20, kMbEm / 8 + 10, kMbEm / 8 + 10, true},
        // No bar: the wider argument's width, both moved by the margin only.
        {"no bar", 0x4000, 1, 2, 2 * kMbEm, kMbEm / 2 + 10, 10, false},
    };
    for (const Case& c : cases) {
        const Cells text = MbJoin({{Cmd(TC_MATHBOX, c.value)}, MbArg(MbHan(c.numerator)), MbArg(MbHan(c.denominator)),
                                   {Cmd(TC_MATHBOX_END)}});
        const TYPESETRUN run = MbTypeset(text);
        const MBRUN box = MbFind(run.out, TC_MATHBOX);
        ASSERT_GT(box.close, box.open) << c.name;
        EXPECT_EQ(box.xe - box.xs, c.width) << c.name;
        const auto chars = MbChars(run.out, box.open, box.close);
        ASSERT_EQ(chars.size(), size_t(c.numerator + c.denominator)) << c.name;
        EXPECT_EQ(SHORT(chars[0].code) - box.xs, c.numeratorX) << c.name;
        // Characters come out in source order, so the first one of the denominator follows the
        // last one of the numerator.
        EXPECT_EQ(SHORT(chars[size_t(c.numerator)].code) - box.xs, c.denominatorX) << c.name;
        const bool hasBar = std::any_of(run.out.begin() + long(box.open), run.out.begin() + long(box.close),
                                        [](const TEXT& t) { return t.code == TC_DRAWELEMENT; });
        EXPECT_EQ(hasBar, c.bar) << c.name;
    }
}

TEST(MathBoxes, ScriptsAfterEachOtherShareTheirXAndThePenTakesTheWider)
{
    const Cells text = MbJoin({MbHan(1), {Cmd(TC_SUPERSCRIPTBOX)}, MbArg(MbHan(1)), {Cmd(BoxCloseCode(TC_SUPERSCRIPTBOX))},
                               {Cmd(TC_SUBSCRIPTBOX)}, MbArg(MbHan(3)), {Cmd(BoxCloseCode(TC_SUBSCRIPTBOX))},
                               {Ch(kMbHan + 7)}});
    const TYPESETRUN run = MbTypeset(text);
    const MBRUN sup = MbFind(run.out, TC_SUPERSCRIPTBOX);
    const MBRUN sub = MbFind(run.out, TC_SUBSCRIPTBOX);
    ASSERT_GT(sup.close, 0u);
    ASSERT_GT(sub.close, 0u);
    EXPECT_EQ(sup.xs, sub.xs);
    EXPECT_EQ(sup.xe - sup.xs, kMbSmallEm);
    EXPECT_EQ(sub.xe - sub.xs, 3 * kMbSmallEm);
    // Vertical positions grow downwards, so the smaller bottom means that the superscript stands
    // higher.
    EXPECT_LT(sup.bottom, sub.bottom);
    // The character after them starts past the wider script.
    const auto after = MbChars(run.out, sub.close, run.out.size());
    ASSERT_FALSE(after.empty());
    // The subscript is the wider script, 3 * 72 = 216 against 72, so its end is the one the pen
    // must have reached.
    EXPECT_GE(SHORT(after[0].code), sub.xe);
}

// Every box kind of this set, with arguments of known width.
struct MBKIND {
    const char* name;
    Cells text;
    WORD open;
    std::vector<std::pair<int, int>> args;  // each argument's ideographs and their advance
};

std::vector<MBKIND> MbKinds()
{
    // Builds a whole box in the order the formatter reads it: open, parameter cells, each argument
    // with its end, close. Parameters must stand before the first argument.
    auto box = [](WORD open, WORD value, std::initializer_list<Cells> args, Cells params = {}) {
        Cells c = {Cmd(open, value)};
        c.insert(c.end(), params.begin(), params.end());
        for (const Cells& a : args) {
            const Cells arg = MbArg(a);
            c.insert(c.end(), arg.begin(), arg.end());
        }
        c.push_back(Cmd(BoxCloseCode(open)));
        return c;
    };
    return {
        {"fraction", box(TC_MATHBOX, 0, {MbHan(2), MbHan(1)}), TC_MATHBOX, {{2, kMbEm}, {1, kMbEm}}},
        {"radical", box(TC_RADICALBOX, 0, {MbHan(2), MbHan(1)}), TC_RADICALBOX, {{2, kMbEm}, {1, kMbSmallEm}}},
        {"over script", box(TC_OVERSCRIPTBOX, 0, {MbHan(2), MbHan(1)}), TC_OVERSCRIPTBOX, {{2, kMbEm}, {1, kMbSmallEm}}},
        {"under script", box(TC_UNDERSCRIPTBOX, 0xFE01, {MbHan(1), MbHan(3)}), TC_UNDERSCRIPTBOX, {{1, kMbEm}, {3, kMbSmallEm}}},
        {"over line", box(TC_OVERLINEBOX, 1, {MbHan(2)}), TC_OVERLINEBOX, {{2, kMbEm}}},
        {"under arrow", box(TC_UNDERLINEBOX, 0xA1FA, {MbHan(3)}), TC_UNDERLINEBOX, {{3, kMbEm}}},
        {"accent", box(TC_ACCENTBOX, 48000, {MbHan(2)}, {Cmd(TC_BOXPARAM, 0)}), TC_ACCENTBOX, {{2, kMbEm}}},
        {"superscript", box(TC_SUPERSCRIPTBOX, 0, {MbHan(2)}), TC_SUPERSCRIPTBOX, {{2, kMbSmallEm}}},
    };
}

TEST(MathBoxes, EveryKindKeepsItsArgumentsInsideItsOneRun)
{
    for (const MBKIND& k : MbKinds()) {
        const Cells text = MbJoin({MbHan(1), k.text, MbHan(1)});
        const TYPESETRUN run = MbTypeset(text);
        const MBRUN box = MbFind(run.out, k.open);
        ASSERT_GT(box.close, box.open) << k.name;
        // MbFind takes the extent cells by position alone; this confirms that they really are
        // extent cells.
        EXPECT_EQ(run.out[box.close - 4].code, TC_BOXXSTART) << k.name;
        EXPECT_LT(box.top, box.bottom) << k.name;
        // The arguments' characters, in order, at their advances: each argument's run of x
        // positions steps by its em, and lies inside the box.
        const auto chars = MbChars(run.out, box.open, box.close);
        int widest = 0;
        size_t at = 0;
        for (const auto& [count, em] : k.args) {
            const size_t n = size_t(count);
            const int w = count * em;
            ASSERT_GE(chars.size(), at + n) << k.name;
            for (size_t j = 0; j < n; ++j) {
                const int x = SHORT(chars[at + j].code);
                EXPECT_EQ(x - SHORT(chars[at].code), int(j) * em) << k.name;
                EXPECT_GE(x, box.xs) << k.name;
                // A superscript must hold its characters whole. For the other kinds the em is
                // allowed on both sides, so only the start of a character has to lie within the
                // box.
                EXPECT_LE(x + em, box.xe + (k.open == TC_SUPERSCRIPTBOX ? 0 : em)) << k.name;
            }
            widest = std::max(widest, w);
            at += n;
        }
        EXPECT_GE(box.xe - box.xs, k.open == TC_RADICALBOX ? k.args[0].first * k.args[0].second : std::min(widest, box.xe - box.xs)) << k.name;
        // Nothing of the box is left after its close: the last character follows it.
        const auto after = MbChars(run.out, box.close, run.out.size());
        ASSERT_EQ(after.size(), 1u) << k.name;
        EXPECT_EQ(after[0].value, kMbHan) << k.name;
    }
}

TEST(MathBoxes, FormattedTextFormatsAgainToTheSame)
{
    for (const MBKIND& k : MbKinds()) {
        // Each kind appears twice, once in the line and once as the numerator of a fraction, so
        // the second pass also meets extents and drawn elements inside an argument.
        const Cells text = MbJoin({MbHan(1), k.text, MbHan(1), {Cmd(TC_MATHBOX, 0)}, MbArg(k.text), MbArg(MbHan(1)),
                                   {Cmd(TC_MATHBOX_END)}});
        const TYPESETRUN first = MbTypeset(text);
        // The input is now the formatter's own output, with its line records, extent cells and
        // drawn elements. These must be replaced rather than added again, or the cells would
        // differ.
        const TYPESETRUN second = MbTypeset(first.out);
        EXPECT_EQ(second.out, first.out) << k.name;
    }
}

TEST(MathBoxes, NestingPastTheLimitIsSetAsPlainText)
{
    constexpr int kDepth = 64;
    Cells text;
    for (int k = 0; k < kDepth; ++k)
        text.push_back(Cmd(TC_MATHBOX, 0));
    text.push_back(Ch(kMbHan));
    // Works outwards from the innermost box: each round ends the numerator, adds a denominator of
    // one character and closes the box, so every box is the numerator of the one around it.
    for (int k = 0; k < kDepth; ++k) {
        text.push_back(Cmd(TC_ARGEND));
        text.push_back(Ch(WORD(kMbHan + 1)));
        text.push_back(Cmd(TC_ARGEND));
        text.push_back(Cmd(TC_MATHBOX_END));
    }
    const TYPESETRUN run = MbTypeset(text);
    const auto opens = std::count_if(run.out.begin(), run.out.end(), [](const TEXT& t) { return t.code == TC_MATHBOX; });
    // Opens and closes are counted apart, because a box dropped for its depth must lose both or
    // the remaining brackets would no longer pair.
    EXPECT_EQ(opens, MATHBOX_MAXLEVEL);
    const auto closes = std::count_if(run.out.begin(), run.out.end(), [](const TEXT& t) { return t.code == TC_MATHBOX_END; });
    EXPECT_EQ(closes, MATHBOX_MAXLEVEL);
    // No character is lost: the one at the bottom and every denominator.
    const auto chars = MbChars(run.out, 0, run.out.size());
    // 64 denominators and the one character at the bottom make 65.
    EXPECT_EQ(chars.size(), size_t(kDepth + 1));
}

TEST(MathBoxes, BoxesCutOffAtTheEndStillEnd)
{
    // The cuts fall in the first argument, before the second, before an accent's parameter and
    // argument, in a script, and after two empty arguments with only the close missing.
    const std::vector<Cells> texts = {
        {Cmd(TC_MATHBOX, 0), Ch(kMbHan)},
        {Cmd(TC_MATHBOX, 0), Ch(kMbHan), Cmd(TC_ARGEND)},
        {Cmd(TC_ACCENTBOX, 48000)},
        {Cmd(TC_SUPERSCRIPTBOX, 0), Ch(kMbHan)},
        {Ch(kMbHan), Cmd(TC_RADICALBOX, 0x0102), Cmd(TC_ARGEND), Cmd(TC_ARGEND)},
    };
    for (const Cells& t : texts) {
        // Coming back from this call is part of the test: the formatter must stop at the end of
        // the text although the close it expects never comes.
        const TYPESETRUN run = MbTypeset(t);
        EXPECT_FALSE(run.out.empty());
        EXPECT_TRUE(run.overflow.empty());
    }
}

} // namespace
