/*
 * Checks both directions between a LINEENV and the command cells of a text line: CheckLineEnv and
 * ScanLineEnv apply cells to an environment, GetFontEnv and GetLineEnv write the cells that lead
 * from one environment to another. The first tests feed hand-made cells through Apply and compare
 * single fields. The later ones join the directions: RandomEnv makes two related environments,
 * Emit writes their difference, ScanLineEnv replays it on the first, and Carried turns the result
 * and the target into text for comparison. A field takes part in that round trip only if RandomEnv
 * varies it and Carried prints it.
 */
#include "textengine/include/envcommands.h"

#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Applies the one command in cells to a copy of env and says what CheckLineEnv returned.
struct Applied {
    // 1 for the font commands that change something, 0 for a size that is already set. The space
    // divisor also gives 0 although its value is stored, so a 0 does not prove that nothing
    // happened.
    int result;
    // Where CheckLineEnv left the index, which starts at 0. After a command of several cells it is
    // the last cell of that command, so a caller steps on by one.
    int index;
};
// env is passed by reference and changed in place. Successive calls on one LINEENV therefore build
// on each other, and the tests rely on that when they check that a later command clears or keeps
// an earlier setting.
Applied Apply(const Cells& cells, LINEENV& env)
{
    int i = 0;
    const int r = CheckLineEnv(cells.data(), &i, &env, int(cells.size()));
    return {r, i};
}

Cells Emit(const LINEENV& cur, const LINEENV& prev, int bBothSizes)
{
    // Room for the longest output of both writers, because each of them fills its part before its
    // count can be checked. The vector is cut to the cells really written at the end.
    Cells out(GETFONTENV_MAXCELLS + GETLINEENV_MAXCELLS);
    const int nFont = GetFontEnv(out.data(), &cur, &prev, bBothSizes);
    EXPECT_LE(nFont, GETFONTENV_MAXCELLS);
    // The line commands go directly behind the font commands, so one replay from the first cell to
    // the last covers both parts.
    const int nLine = GetLineEnv(out.data() + nFont, &cur, &prev);
    EXPECT_LE(nLine, GETLINEENV_MAXCELLS);
    out.resize(size_t(nFont + nLine));
    return out;
}

} // namespace

TEST(EnvCommandsTest, CheckEnvAppliesCharacterCommands)
{
    LINEENV env;
    // A new environment has 42 for both sizes, so this command finds nothing to change.
    EXPECT_EQ(Apply({Cmd(TC_XSIZE, 42)}, env).result, 0) << "same size: no change";
    EXPECT_EQ(Apply({Cmd(TC_XSIZE, 50)}, env).result, 1);
    EXPECT_EQ(env.m_SimpleFont.GetXSize(), 50);
    EXPECT_EQ(Apply({Cmd(TC_YSIZE, 60)}, env).result, 1);

    env.m_SimpleFont.SetLibFont(1, 77);
    // The value packs the library in the five high bits and the font in the eleven low ones:
    // 0x1805 is (3 << 11) | 5. The command also makes library 3 the current one, while the font
    // kept for library 1 stays 77.
    Apply({Cmd(TC_FONT, 0x1805)}, env);
    EXPECT_EQ(env.m_SimpleFont.GetFontLib(), 3);
    EXPECT_EQ(env.m_SimpleFont.GetLibFont(3), 5);
    EXPECT_EQ(env.m_SimpleFont.GetLibFont(1), 77);

    // Pattern numbers above 273 keep only the contour bit and five low bits.
    const std::pair<WORD, WORD> hollow[] = {{0x0120, 0x0000}, {0x8112, 0x8012}, {0x8111, 0x8111}, {5, 5}};
    // 0x0120 is 288, above 273, and its five low bits are 0. 0x8112 is the contour bit with 274,
    // one too many, and becomes 0x8012. 0x8111 holds 273, the last number kept whole.
    for (auto [value, stored] : hollow) {
        Apply({Cmd(TC_HOLLOW, value)}, env);
        EXPECT_EQ(env.GetHollow(), stored) << std::hex << value;
    }

    Apply({Cmd(TC_EMPHASIS, 1)}, env);
    EXPECT_TRUE(env.m_SimpleFont.GetEmphasis1());
    // The two emphasis forms exclude each other, so the value 2 must clear the first flag as well
    // as set the second. A value that names neither, such as 7, clears both, which are the two low
    // bits of the flag word.
    Apply({Cmd(TC_EMPHASIS, 2)}, env);
    EXPECT_FALSE(env.m_SimpleFont.GetEmphasis1());
    EXPECT_TRUE(env.m_SimpleFont.GetEmphasis2());
    Apply({Cmd(TC_EMPHASIS, 7)}, env);
    EXPECT_EQ(env.m_SimpleFont.GetFlagWord() & 3, 0);

    Apply({Cmd(TC_SUPERSCRIPT, 1)}, env);
    Apply({Cmd(TC_SUBSCRIPT, 1)}, env);
    EXPECT_FALSE(env.m_SimpleFont.IsSuperscript());
    EXPECT_TRUE(env.m_SimpleFont.IsSubscript());
    Apply({Cmd(TC_SUPERSCRIPT, 0)}, env);
    EXPECT_TRUE(env.m_SimpleFont.IsSubscript()) << "switching superscript off leaves subscript";

    EXPECT_EQ(Apply({Cmd(TC_CHARFRAME, 9)}, env).result, 1);
    EXPECT_EQ(Apply({Cmd(TC_SHADE, 9)}, env).result, 1);
    EXPECT_EQ(Apply({Cmd(TC_EDGEDISTANCE, 9)}, env).result, 1);
    Apply({Cmd(TC_LANGUAGE, 0x0300)}, env);
    EXPECT_EQ(env.m_SimpleFont.GetLanguage(), 0x0300);

    // A multi-cell command leaves the index on its last cell; a character stays where it is.
    EXPECT_EQ(Apply({Cmd(TC_LINERECORD, 1), Ch(2), Ch(3), Cmd(TC_LINERECORD_END)}, env).index, 3);
    EXPECT_EQ(Apply({Ch('a'), Ch('b')}, env).index, 0);
}

TEST(EnvCommandsTest, CheckLineEnvAppliesLineCommands)
{
    LINEENV env;
    // The lowest bit of the pitch word is the mode that a line gap clears: 0x0289 becomes 0x0288
    // and the other bits stay. The gap itself is a signed 16-bit value, so 0xFFF6 reads as -10.
    env.m_dwLinePitch = 0x0289;
    Apply({Cmd(TC_LINEGAP, 0xFFF6)}, env);
    EXPECT_EQ(env.m_nLineGap, -10);
    EXPECT_EQ(env.GetLinePitch(), 0x0288u) << "a line gap switches the pitch mode off";
    // Only the six low bits are kept: 0xFFE2 & 0x3F is 0x22. Word division keeps two bits in the
    // same way, so 6 becomes 2.
    Apply({Cmd(TC_CLASSSPACE, 0xFFE2)}, env);
    EXPECT_EQ(env.GetClassSpace(), 0x22u);
    Apply({Cmd(TC_WORDDIVISION, 0x0006)}, env);
    EXPECT_EQ(env.GetWordDivision(), 2u);
    EXPECT_EQ(Apply({Cmd(TC_SPACEDIVISOR, 4)}, env).result, 0);
    EXPECT_EQ(env.m_nSpaceDivisor, 4);
    EXPECT_EQ(Apply({Cmd(TC_XSIZE, 10)}, env).result, 1) << "other commands go to the FONT part";
}

TEST(EnvCommandsTest, AttributeBlocksAreReadByKind)
{
    LINEENV env;
    // An added-line block: flags (bit 11), kind, width, position, gap, extra word, offset,
    // colour.
    const Cells stroke = {Cmd(TC_ATTRBLOCK, 0x0A04), Ch(0x0800), Ch(0x0105), Ch(3), Ch(2), Ch(6), Ch(9),
                          Ch(0xFFFE), Ch(0x1122), Ch(0x3344), Cmd(TC_ATTRBLOCK_END, 0x0A04)};
    // The head's low byte is the kind and its high byte the number of cells after the head, the
    // close included. 0x0A04 is kind 4 with ten cells, nine of data and the close, so the index
    // ends on 10. The colour comes as two words, the high one first.
    EXPECT_EQ(Apply(stroke, env).index, 10);
    EXPECT_TRUE(env.m_SimpleFont.GetAddLineFlag());
    EXPECT_EQ(env.m_Line.GetKind(), 5);
    EXPECT_EQ(env.m_Line.GetPosition(), 2);
    EXPECT_EQ(env.m_Line.GetOffset(), -2);
    EXPECT_EQ(env.m_Line.GetColor().GetPacked(), 0x11223344u);

    // Damaged blocks: one that claims more cells than the text holds, and one too short for
    // its kind, are passed over without being applied.
    LINEENV before;
    LINEENV damaged;
    const Cells truncated = {Cmd(TC_ATTRBLOCK, 0x0E03), Ch(0xF000), Ch(45)};
    // The head claims 0x0E, or 14, further cells where only two follow. The index stops on the
    // last cell of the text instead of running past it.
    EXPECT_EQ(Apply(truncated, damaged).index, 2);
    const Cells shortBlock = {Cmd(TC_ATTRBLOCK, 0x0302), Ch(5), Ch(0x8000), Cmd(TC_ATTRBLOCK_END, 0x0302), Ch('a')};
    EXPECT_EQ(Apply(shortBlock, damaged).index, 3);
    Cells out(GETFONTENV_MAXCELLS);
    // Both environments started out equal, so an empty difference shows that neither block touched
    // the font part.
    EXPECT_EQ(GetFontEnv(out.data(), &damaged, &before, 0), 0);
    // An unknown kind is skipped by its count.
    const Cells unknown = {Cmd(TC_ATTRBLOCK, 0x0209), Ch(1), Cmd(TC_ATTRBLOCK_END, 0x0209)};
    EXPECT_EQ(Apply(unknown, damaged).index, 2);
}

TEST(EnvCommandsTest, ScanLineEnvReplaysRangesAndDropsDisplayBrackets)
{
    LINEENV env;
    int yOffset = 0;
    const Cells text = {Cmd(TC_LEFTINDENT, 100), Cmd(TC_BRACKET, 2), Cmd(TC_LEFTINDENT, 200),
                        Cmd(TC_BRACKET_END, 0),
                        Cmd(TC_YPOS, 900), Cmd(TC_YOFFSET, 0xFFFB), Ch('a'), Cmd(TC_LEFTINDENT, 300)};
    // The range ends before cell 7, so the indent of 300 is not reached yet. The indent of 200
    // stands inside a bracket of kind 2 and is passed over, which leaves 100. The return value is
    // the vertical position found on the way.
    EXPECT_EQ(ScanLineEnv(text.data(), 0, 7, &env, &yOffset), 900);
    EXPECT_EQ(env.m_nLeftIndent, 100);
    EXPECT_EQ(yOffset, -5);
    // This range holds no TC_YPOS, and the result is then 0.
    EXPECT_EQ(ScanLineEnv1(text.data(), 7, 8, &env), 0);
    EXPECT_EQ(env.m_nLeftIndent, 300);
}

TEST(EnvCommandsTest, GetFontEnvWritesFontsSizesAndScripts)
{
    FONT prev;
    FONT cur;
    cur.m_SimpleFont.SetFontLib(2);
    prev.m_SimpleFont.SetFontLib(2);
    cur.m_SimpleFont.SetLibFont(5, 33);
    TEXT out[GETFONTENV_MAXCELLS];
    // Writing font 33 for library 5 also selects that library, so a second command has to select
    // library 2 again although it is the same in both fonts. Without it a replay would end in
    // library 5.
    ASSERT_EQ(GetFontEnv(out, &cur, &prev, 0), 2);
    EXPECT_EQ(out[0], Cmd(TC_FONT, (5 << 11) | 33));
    EXPECT_EQ(out[1], Cmd(TC_FONT, 2 << 11)) << "the current library comes last";

    // With the last argument set, both sizes are written even for two equal fonts.
    ASSERT_EQ(GetFontEnv(out, &prev, &prev, 1), 2);
    EXPECT_EQ(out[0], Cmd(TC_XSIZE, 42));
    EXPECT_EQ(out[1], Cmd(TC_YSIZE, 42));

    cur = prev;
    cur.m_SimpleFont.SetSuperscript(TRUE);
    // The reduced size stands in a bracket of kind 2, which ScanLineEnv passes over, so a replay
    // keeps the full size of 42. The reduction is not one fixed fraction: 42 gives 24 here, while
    // 28 gives 21 below.
    ASSERT_EQ(GetFontEnv(out, &cur, &prev, 0), 5);
    const TEXT superscript[] = {Cmd(TC_SUPERSCRIPT, 1), Cmd(TC_BRACKET, 2), Cmd(TC_XSIZE, 24), Cmd(TC_YSIZE, 24),
                                Cmd(TC_BRACKET_END, 0)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], superscript[i]);
    cur.m_SimpleFont.SetXSize(28);
    cur.m_SimpleFont.SetYSize(28);
    prev.m_SimpleFont.SetXSize(28);
    prev.m_SimpleFont.SetYSize(28);
    ASSERT_EQ(GetFontEnv(out, &cur, &prev, 0), 5);
    EXPECT_EQ(out[2], Cmd(TC_XSIZE, 21));
    EXPECT_EQ(out[3], Cmd(TC_YSIZE, 21));

    LINEENV a;
    LINEENV b;
    EXPECT_EQ(GetLineEnv(out, &a, &b), 0);
}

namespace {

COLOR_ITEM RandomColor(std::mt19937& rng)
{
    COLOR_ITEM c;
    c.SetPacked(DWORD(rng()));
    return c;
}

// A random environment within what the commands can carry. Each field keeps the base's value
// half of the time, so that runs of equal fields are tested too.
LINEENV RandomEnv(std::mt19937& rng, const LINEENV& base)
{
    // Starting from the base is what leaves about half of the fields equal. The random draws
    // follow one fixed sequence, so a branch added in the middle changes the values of all later
    // fields and rounds.
    LINEENV e = base;
    auto maybe = [&rng]() { return rng() & 1; };
    auto w = [&rng]() { return WORD(rng()); };
    SIMPLEFONT& sf = e.m_SimpleFont;
    if (maybe())
        sf.SetXSize(WORD(1 + rng() % 2000));
    if (maybe())
        sf.SetYSize(WORD(1 + rng() % 2000));
    // About four of the 32 libraries change each time. The limits of 32 libraries and 2048 fonts
    // are those of the five and eleven bits in a TC_FONT value.
    for (int j = 0; j < 32; ++j)
        if (rng() % 8 == 0)
            sf.SetLibFont(j, WORD(rng() % 2048));
    if (maybe())
        sf.SetFontLib(int(rng() % 32));
    // Numbers stay at 273 or below, with the contour bit free. A larger one would be reduced on
    // replay and could not compare equal.
    if (maybe())
        e.SetHollow(WORD((rng() % 274) | (rng() & 0x8000)));
    if (maybe())
        e.SetSlant(w());
    if (maybe())
        e.SetRotate(w());
    if (maybe())
        e.SetWeight(w());
    if (maybe())
        sf.SetCharAngle(w());
    if (maybe()) {
        e.m_Dim3.SetMode(w());
        e.m_Dim3.m_Color1 = RandomColor(rng);
        e.m_Dim3.m_Color2 = RandomColor(rng);
        e.m_Dim3.m_Color3 = RandomColor(rng);
    }
    if (maybe()) {
        e.m_Outline.SetWidth(w());
        e.m_Outline.SetFlags(w());
        e.m_Outline.SetFirstColor(RandomColor(rng));
        e.m_Outline.SetSecondColor(RandomColor(rng));
    }
    if (maybe()) {
        sf.SetAddLineFlag(maybe());
        e.m_Line.SetKind(BYTE(rng()));
        e.m_Line.SetWidth(BYTE(rng()));
        e.m_Line.SetPosition(BYTE(rng()));
        e.m_Line.SetDoubleGap(w());
        e.m_Line.SetExtraWord(w());
        e.m_Line.SetOffset(SHORT(w()));
        e.m_Line.SetColor(RandomColor(rng));
    }
    if (maybe()) {
        // Only the four high bits are replaced here. The low twelve hold among others the emphasis
        // flags, which have their own branch below.
        sf.SetFlagWord(WORD((sf.GetFlagWord() & 0x0FFF) | (w() & 0xF000)));
        sf.SetBoxAngle(w());
        sf.SetBoxColor(RandomColor(rng));
        e.m_Shade.SetLevel(w());
        e.m_Shade.SetExtra(w());
        e.m_Shade.SetParams(w(), w());
        e.m_Shade.SetColor1(RandomColor(rng));
        e.m_Shade.SetColor2(RandomColor(rng));
    }
    if (maybe())
        e.m_Shade.SetType(w());
    if (maybe()) {
        // One of none, first or second, never both: a TC_EMPHASIS value cannot express both flags
        // together. The script choice below follows the same rule.
        const int emphasis = int(rng() % 3);
        sf.SetEmphasis1(emphasis == 1);
        sf.SetEmphasis2(emphasis == 2);
    }
    if (maybe()) {
        const int script = int(rng() % 3);
        sf.SetSuperscript(script == 1);
        sf.SetSubscript(script == 2);
    }
    if (maybe())
        e.m_Line.SetPattern(w());
    if (maybe())
        e.SetEdgeDistance(w());
    if (maybe())
        sf.SetUpright(maybe());
    if (maybe())
        sf.SetLanguage(WORD((rng() % 32) << 8));

    if (maybe())
        e.m_nLineGap = SHORT(w());
    // The field is wider than a command's value, so only 16 bits are used. For the same reason the
    // class space stays below 64 and the word division below 4, the bits that survive a replay.
    if (maybe())
        e.m_dwLinePitch = w();
    if (maybe())
        e.m_nParaSpace = SHORT(w());
    if (maybe())
        e.m_nFirstIndent = SHORT(w());
    if (maybe())
        e.m_nCharSpace = SHORT(w());
    if (maybe())
        e.m_nLeftIndent = SHORT(w());
    if (maybe())
        e.m_nRightIndent = SHORT(w());
    if (maybe())
        e.m_dwClassSpace = rng() % 64;
    if (maybe())
        e.m_TextColor = RandomColor(rng);
    if (maybe())
        e.m_dwWordDivision = rng() % 4;
    if (maybe())
        e.m_RunMark.SetWord(w());
    if (maybe())
        e.m_dwTighten = w();
    if (maybe())
        e.m_nSpaceDivisor = SHORT(w());
    return e;
}

// Every field a command carries, as text, so a failure names the fields that differ.
std::string Carried(const LINEENV& e)
{
    const SIMPLEFONT& sf = e.m_SimpleFont;
    std::ostringstream s;
    s << "size " << sf.GetXSize() << "x" << sf.GetYSize() << " lib " << sf.GetFontLib() << " ids";
    for (int j = 0; j < 32; ++j)
        s << ' ' << sf.m_wFontId[j];
    // The line's byte fields are cast to int because a stream would print a BYTE as a character.
    s << "\nflags " << sf.GetFlagWord() << " hollow " << e.GetHollow() << " slant " << e.GetSlant() << " rotate "
      << e.GetRotate() << " weight " << e.GetWeight() << " turn " << sf.GetCharAngle() << "\n3d "
      << e.m_Dim3.GetMode() << ' ' << e.m_Dim3.m_Color1.GetPacked() << ' ' << e.m_Dim3.m_Color2.GetPacked() << ' '
      << e.m_Dim3.m_Color3.GetPacked() << "\noutline " << e.m_Outline.GetWidth() << ' ' << e.m_Outline.GetFlags()
      << ' ' << e.m_Outline.GetFirstColor().GetPacked() << ' ' << e.m_Outline.GetSecondColor().GetPacked()
      << "\nline " << int(e.m_Line.GetKind()) << ' ' << int(e.m_Line.GetWidth()) << ' '
      << int(e.m_Line.GetPosition()) << ' ' << e.m_Line.GetDoubleGap() << ' ' << e.m_Line.GetExtraWord() << ' '
      << e.m_Line.GetOffset() << ' ' << e.m_Line.GetColor().GetPacked() << " pattern " << e.m_Line.GetPattern()
      << "\nshade " << e.m_Shade.GetType() << ' ' << e.m_Shade.GetLevel() << ' ' << e.m_Shade.GetExtra() << ' '
      << e.m_Shade.m_lParam1 << ' ' << e.m_Shade.m_lParam2 << ' ' << e.m_Shade.GetColor1().GetPacked() << ' '
      << e.m_Shade.GetColor2().GetPacked() << " box " << sf.GetBoxAngle() << ' ' << sf.GetBoxColor().GetPacked()
      << " edge " << e.GetEdgeDistance() << "\nline env " << e.m_nLineGap << ' ' << e.GetLinePitch() << ' '
      << e.m_nParaSpace << ' ' << e.m_nFirstIndent << ' ' << e.m_nCharSpace << ' ' << e.m_nLeftIndent << ' '
      << e.m_nRightIndent << ' ' << e.GetClassSpace() << ' ' << e.m_TextColor.GetPacked() << ' '
      << e.GetWordDivision() << ' ' << e.GetRunMark() << ' ' << e.GetTighten() << ' ' << e.m_nSpaceDivisor;
    return s.str();
}

} // namespace

// The commands written for the difference of two environments, replayed on the first, give
// the second.
TEST(EnvCommandsTest, EmittedCommandsTurnOneEnvironmentIntoTheOther)
{
    // A fixed seed makes each run use the same environments, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 rng(20240611);
    const LINEENV defaults;
    for (int round = 0; round < 3000; ++round) {
        const LINEENV prev = RandomEnv(rng, defaults);
        const LINEENV cur = RandomEnv(rng, prev);
        // Every fourth round forces both sizes out, and these extra commands must not disturb the
        // result.
        const int both = round % 4 == 0;
        const Cells cells = Emit(cur, prev, both);
        LINEENV replayed = prev;
        ScanLineEnv(cells.data(), 0, int(cells.size()), &replayed, nullptr);
        ASSERT_EQ(Carried(replayed), Carried(cur)) << "round " << round;
        if (!both) {
            ASSERT_EQ(Emit(cur, cur, 0).size(), 0u);
        }
    }
}

// Kerns, void cells and line ends set nothing: spaced between the commands of a difference
// (as a barcode's digits are spaced), they leave the replay as it was, and a kern's value that
// reads as another command's changes nothing either.
TEST(EnvCommandsTest, CellsThatSetNothingLeaveTheReplay)
{
    std::mt19937 rng(20261216);
    const LINEENV defaults;
    // The first kern carries the number of the size command as its value. A reader that took
    // values for commands would stumble on it.
    const TEXT idle[] = {Cmd(TC_KERN, TC_XSIZE), Cmd(TC_KERN, WORD(-40)), Cmd(TC_VOID), Cmd(TC_LINEEND)};
    for (int round = 0; round < 500; ++round) {
        const LINEENV prev = RandomEnv(rng, defaults);
        const LINEENV cur = RandomEnv(rng, prev);
        Cells spaced;
        bool inBlock = false;
        for (const TEXT& cell : Emit(cur, prev, 0)) {
            // An attribute block's data words stay together with its head and close.
            if (!inBlock)
                spaced.push_back(idle[rng() % std::size(idle)]);
            spaced.push_back(cell);
            // Turns true on the block's head and false again on its close. The test above runs
            // before this update, so an idle cell may stand in front of the head but not in front
            // of the data or the close.
            inBlock = cell.code == TC_ATTRBLOCK || (inBlock && cell.code != TC_ATTRBLOCK_END);
        }
        spaced.push_back(idle[rng() % std::size(idle)]);
        LINEENV replayed = prev;
        ScanLineEnv(spaced.data(), 0, int(spaced.size()), &replayed, nullptr);
        ASSERT_EQ(Carried(replayed), Carried(cur)) << "round " << round;
    }
}

// A line gap command also switches the pitch mode off, so a pitch that is kept must still be
// written after it.
TEST(EnvCommandsTest, LineGapDoesNotLoseThePitchMode)
{
    LINEENV prev;
    prev.m_dwLinePitch = 0x0289;
    LINEENV cur = prev;
    cur.m_nLineGap = 80;
    const Cells cells = Emit(cur, prev, 0);
    // The order matters: the pitch written first would lose its mode bit to the gap and end as
    // 0x0288. The pitch appears although both environments hold the same value.
    EXPECT_EQ(cells, (Cells{Cmd(TC_LINEGAP, 80), Cmd(TC_LINEPITCH, 0x0289)}));
    LINEENV replayed = prev;
    ScanLineEnv(cells.data(), 0, int(cells.size()), &replayed, nullptr);
    EXPECT_EQ(replayed.GetLinePitch(), 0x0289u);
    EXPECT_EQ(replayed.m_nLineGap, 80);
}
