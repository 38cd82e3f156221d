// The short way through the line loop for plain characters gives what the general token steps
// give: every output cell, the overflow, the selection marks, the placement and the working
// environment left, for texts that it takes whole, texts that it hands back to the general
// steps midway, and texts that must go the general way throughout.
#include "outside/quillan1/widetable.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/commands.h"
#include "textengine/include/envcommands.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/testlineenvs.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace testlineenvs;

// One text with everything needed to typeset it. The rows of Cases() fill it by position, so a
// field added or moved here shifts the meaning of every row; new fields belong at the end, with a
// default.
struct PLAINCASE {
    const char* name;
    Cells cells;
    RECT rect;
    LINEENV env;
    // Rows that stop after the environment get 0, no block attributes; Typeset copies the value
    // into BLKATTR::dwFlags.
    DWORD dwBlock = 0;
};

// Builds the whole list afresh on each call, and both tests run through all of it. The group
// headings say which way a row is meant to take, but the tests compare results only, so no
// assertion depends on a row's group.
std::vector<PLAINCASE> Cases()
{
    // Both rectangles are 0x7FFF (32767) high, so in these rows it is the width that differs:
    // 0x3000 (12288) against 300, which makes the longer texts break.
    const RECT wide{0, 0, 0x3000, 0x7FFF};
    const RECT narrow{0, 0, 300, 0x7FFF};
    // The names bind by position, not by name: they must stay in the order in which MakeLineEnvs()
    // gives its environments.
    const auto [program, fontA, big, small, language, framed, divided, upright] = MakeLineEnvs();
    const SHORT kShortMax = 0x7FFF;
    // 0x8000 is an int literal, so the minus gives -32768, which a 16-bit SHORT just holds.
    const SHORT kShortMin = -0x8000;
    // Negative kerns written out by hand go through WORD, as a cell's value is unsigned: WORD(-12)
    // is 65524 (0xFFF4), the same 16 bits as a SHORT of -12.
    return {
        // Taken whole by the short way.
        {"digits spaced by small kerns", Spaced("590123412345", -3), wide, fontA},
        {"digits in the default widths", Spaced("400638133393", 45), wide, program},
        {"digits spaced by large kerns", Spaced("0123456789", 700), wide, big},
        {"digits kerned back", Spaced("98765", -60), wide, small},
        {"digits at the kern limits", Joined({Spaced("12", kShortMax), Spaced("34", kShortMin), Spaced("56", kShortMax)}),
         wide, fontA},
        {"kerns past the pen's limit", Joined({Spaced("7777", kShortMax), Spaced("8888", kShortMax)}), wide, fontA},
        {"unspaced digits and number marks", Joined({Plain("12.50% 1,234.5 -7"), {Cmd(TC_LINEEND)}}), wide, fontA},
        {"letters spaced by kerns", Spaced("AbCdEfGhIj", 92), wide, fontA},
        {"words and spaces", Plain("Seven quick fox  jumps 0123 over"), wide, big},
        {"kerned pairs", Joined({Plain("AV"), {Cmd(TC_KERN, WORD(-12))}, Plain("To"), {Cmd(TC_KERN, WORD(-7))}, Plain("ya")}),
         wide, fontA},
        {"letters and digits in one run", Joined({Plain("ISBN978a1B2c"), {Cmd(TC_LINEEND)}}), wide, fontA},
        {"two paragraphs", Joined({Spaced("123", 30), Spaced("456", -30), Plain("78")}), wide, fontA},
        // Handed back to the general steps midway.
        {"kern runs and commands between digits",
         Joined({Plain("1"), {Cmd(TC_KERN, 20), Cmd(TC_KERN, WORD(-5))}, Plain("2"),
                 {Cmd(TC_KERN, 9), Cmd(TC_XSIZE, 80), Cmd(TC_YSIZE, 60)}, Plain("3"), {Cmd(TC_YSIZE, 30)}, Plain("4"),
                 {Cmd(TC_KERN, 11), Cmd(TC_LINEEND)}}),
         wide, fontA},
        {"sizes and fonts inside",
         Joined({Plain("ab12"), {Cmd(TC_XSIZE, 80), Cmd(TC_YSIZE, 60)}, Plain("ab12"), {Cmd(TC_FONT, WORD(kFontB))},
                 Plain("ab12 cd")}),
         wide, fontA},
        {"raised characters", Joined({Plain("x2"), {Cmd(TC_SUPERSCRIPT, 1)}, Plain("10"), {Cmd(TC_SUPERSCRIPT, 0)}, Plain("y")}),
         wide, fontA},
        {"character spacing", Joined({{Cmd(TC_CHARSPACE, 6)}, Plain("spaced out 42"), {Cmd(TC_CHARSPACE, 0)}, Plain("43")}),
         wide, fontA},
        {"vertical offset", Joined({Plain("ab"), {Cmd(TC_YOFFSET, 12)}, Plain("cd"), {Cmd(TC_YOFFSET, 0)}, Plain("ef")}),
         wide, fontA},
        {"space divisor", Plain("a b  c   d"), wide, divided},
        {"selection marks", Joined({Plain("12"), {Cmd(TC_POSMARK, POSMARK_START)}, Plain("34"), {Cmd(TC_POSMARK, POSMARK_END)},
                                    Plain("56")}),
         wide, fontA},
        {"delayed marks", Joined({Plain("12"), {Cmd(TC_POSMARK, POSMARK_START | POSMARK_DELAYED)}, Plain("34"),
                                  {Cmd(TC_KERN, 8), Cmd(TC_POSMARK, POSMARK_END | POSMARK_DELAYED)}, Plain("56")}),
         wide, fontA},
        {"hanzi and latin", Joined({{Ch(0xD6D0), Ch(0xCEC4)}, Plain("ab"), {Ch(0xA3AC)}, Plain("12"), {Ch(TEXT_PLACEHOLDER)},
                                    Plain("3")}),
         wide, fontA},
        {"digits and letters next to full-width ones",
         Joined({Plain("12"), {Ch(0xA3B3), Ch(0xA3B4)}, Plain("5"), {Cmd(TC_KERN, 9)}, Plain("ab"), {Ch(0xA3E3), Ch(0xA3E4)},
                 Plain("e"), {Ch(0xA3C6)}, Plain("G"), {Cmd(TC_LINEEND)}}),
         wide, fontA},
        {"centred and right runs", Joined({{Cmd(TC_CENTRERUN, 1)}, Spaced("123", 10), {Cmd(TC_RIGHTRUN, 1)}, Plain("45 6"),
                                           {Cmd(TC_LINEEND)}}),
         wide, fontA},
        {"justified line", Joined({{Cmd(TC_JUSTIFYEND, 0)}, Plain("12 34 ab"), {Cmd(TC_JUSTIFYCLOSE), Cmd(TC_LINEEND)}}), wide,
         fontA},
        {"broken into lines", Plain("many words that cannot stay on one short line 0123456789"), narrow, fontA},
        {"long spaced digits broken", Spaced("0123456789012345678901234567890123456789", 20), narrow, big},
        {"a word longer than its line", Plain("abcdefghijklmnopqrstuvwxyz0123456789 x"), narrow, big},
        // The general way throughout.
        {"framed characters", Plain("A1 B2"), wide, framed},
        {"a language", Spaced("lang 1 text", 4), wide, language},
        {"upright vertical text", Spaced("12ab", 6), wide, upright, BLKATTR_VERTICAL},
        {"vertical text", Plain("12 ab"), wide, fontA, BLKATTR_VERTICAL},
        // Block attributes the short way reads through the steps it shares.
        {"reversed text", Spaced("12ab", 6), wide, fontA, BLKATTR_REVERSED},
        {"any pair ends a line", Spaced("1234567890", 15), narrow, fontA, BLKATTR_ENDANYPAIR},
    };
}

// What the host keeps of a typesetting, and the working environment's fields the token steps
// change: whatever differs shows as a difference the environment writers write.
void ExpectSameRun(const TYPESETRUN& a, const TYPESETRUN& b, const std::string& name)
{
    // EXPECT rather than ASSERT throughout, so one run reports every field that differs, each with
    // its case name.
    EXPECT_EQ(a.out, b.out) << name;
    EXPECT_EQ(a.overflow, b.overflow) << name;
    EXPECT_EQ(a.result, b.result) << name;
    EXPECT_EQ(a.place.bottom, b.place.bottom) << name;
    EXPECT_EQ(a.place.status, b.place.status) << name;
    for (const OPMARK* marks : {&a.marks.Start, &a.marks.End}) {
        // The loop walks the marks of a by address, so comparing that address with a's Start tells
        // which mark of b is the counterpart.
        const OPMARK& other = marks == &a.marks.Start ? b.marks.Start : b.marks.End;
        EXPECT_EQ(marks->dwFlags, other.dwFlags) << name;
        EXPECT_EQ(marks->nIndex, other.nIndex) << name;
    }
    // Scratch space for the writers, large enough for either one. What they write is not looked
    // at: a returned count of 0 means that the two environments agree.
    TEXT diff[GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS];
    EXPECT_EQ(GetFontEnv(diff, &a.env, &b.env, 0), 0) << name;
    // Asked the other way round too, so that a difference reported in only one direction still
    // fails.
    EXPECT_EQ(GetFontEnv(diff, &b.env, &a.env, 0), 0) << name;
    EXPECT_EQ(GetLineEnv(diff, &a.env, &b.env), 0) << name;
    // The library and the character angle are compared directly, so that these two do not depend
    // on what the writers cover.
    EXPECT_EQ(a.env.m_SimpleFont.GetFontLib(), b.env.m_SimpleFont.GetFontLib()) << name;
    EXPECT_EQ(a.env.m_SimpleFont.GetCharAngle(), b.env.m_SimpleFont.GetCharAngle()) << name;
}

// Gives each test the widths of two fonts and a switch between the two ways of typesetting.
class PlainTokens : public testing::Test {
protected:
    PlainTokens()
    {
        // m_engine is already built here, since members are constructed before the constructor's
        // body runs. Each font gets its own width function.
        m_engine.WriteWidths(kFontA, DistinctWidthA, "Plain Test");
        m_engine.WriteWidths(kFontB, DistinctWidthB, "Plain Test");
        InitWideTable();
    }
    // The switch belongs to the engine's state, not to this fixture, and a test may end with it
    // off. Turning it on here also covers a test that an ASSERT ended early.
    ~PlainTokens() override { GetTextEngineState().SetShortPlainTokens(TRUE); }

    // Sets the switch on every call, so no call depends on the one before it. The cells come
    // separately from the case, so that output can be typeset again with the same rectangle,
    // environment and attributes.
    static TYPESETRUN Typeset(const PLAINCASE& c, BOOL bShort, const Cells& cells)
    {
        GetTextEngineState().SetShortPlainTokens(bShort);
        BLKATTR attr;
        attr.dwFlags = c.dwBlock;
        return TestHost::Typeset(cells, c.rect, c.env, attr);
    }

    EngineFolder m_engine;
};

TEST_F(PlainTokens, GiveTheGeneralStepsCells)
{
    for (const PLAINCASE& c : Cases()) {
        const TYPESETRUN general = Typeset(c, FALSE, c.cells);
        const TYPESETRUN shortWay = Typeset(c, TRUE, c.cells);
        // Two empty outputs would match and prove nothing. A failure here ends the test, leaving
        // the later cases unrun.
        ASSERT_FALSE(general.out.empty()) << c.name;
        ExpectSameRun(shortWay, general, c.name);
        // Formatted output typeset again: characters carry their x in the code word, and each
        // line opens with its record.
        const Cells again = Joined({general.out, general.overflow});
        // Both calls read the same cells, taken from the general run. The order in which C++
        // evaluates the two arguments is unspecified, which does no harm as each call sets the
        // switch itself.
        ExpectSameRun(Typeset(c, TRUE, again), Typeset(c, FALSE, again), std::string(c.name) + ", typeset again");
    }
}

// A text that stops for want of room: the cells left unread and the last line given back are
// the same too.
TEST_F(PlainTokens, StopAtTheSameCellWhenTheRectangleIsFull)
{
    for (const PLAINCASE& c : Cases()) {
        PLAINCASE low = c;
        // Replaces the case's own rectangle, so the wide cases are also held to a width of 300,
        // and the bottom at 90 leaves little room for lines.
        low.rect = RECT{0, 0, 300, 90};
        const TYPESETRUN general = Typeset(low, FALSE, c.cells);
        ExpectSameRun(Typeset(low, TRUE, c.cells), general, std::string(c.name) + ", low rectangle");
    }
}

} // namespace
