// Character widths and classes of the size calculator (CFONTSIZE): the library's own rules
// over the width table and the class table.
#include "outside/quillan1/widetable.h"
#include "outside/quillanrecords/lineenv.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontinstall.h"
#include "textengine/include/fontlibtype.h"

#include "tests/textengine/fontfixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the width, turning and pen offset that CFONTSIZE reports for a character, then the class
// codes it gives and the font library each code selects. The fixture first writes width tables for
// fonts 0 and 3 into an engine folder and calls InitWideTable; Width then passes its LINEENV to
// GetCharW and returns the three outputs together. Tests change that environment step by step, so
// later expectations in a test build on earlier settings. The class tests use environments of
// their own, without the fixture.
class CharWidthTest : public testing::Test {
protected:
    CharWidthTest()
    {
        m_engine.WriteWidths(0, 48);
        m_engine.WriteWidths(3, 60);
        InitWideTable();
    }

    struct Measure {
        WORD width;
        WORD result;
        // Despite the name, this receives a signed shift from the pen, such as -54 for an opening
        // bracket.
        int flag;
    };
    // The default type of -1 leaves the class to be found from the character; any other value
    // passed here replaces it.
    Measure Width(WORD ch, int vertical = 0, int type = -1, int symbol = 0)
    {
        // Starting from values no test expects shows that a zero in the results was really written
        // by GetCharW.
        Measure m{0xBEEF, 0xBEEF, 99};
        m.result = GetFontSize().GetCharW(&m.width, ch, type, &m_env, vertical, &m.flag, symbol);
        return m;
    }

    EngineFolder m_engine;
    LINEENV m_env;
};

} // namespace

TEST(CharWidthSizes, CalcInSizeTruncatesTowardZero)
{
    // The factor lies a little above 2.57, so 1 gives 2, and -42 mirrors 42 instead of rounding
    // down to -109.
    EXPECT_EQ(CFONTSIZE::CalcInSize(42), 108);
    EXPECT_EQ(CFONTSIZE::CalcInSize(1), 2);
    EXPECT_EQ(CFONTSIZE::CalcInSize(-42), -108);
    EXPECT_EQ(CFONTSIZE::CalcInSize(288), 742);
}

TEST_F(CharWidthTest, PlaceholderIsZeroWhateverTheEnvironment)
{
    m_env.m_SimpleFont.SetSuperscript(TRUE);
    m_env.m_nSpaceDivisor = 3;
    for (int vertical : {0, 1}) {
        const Measure m = Width(0xFFFF, vertical);
        EXPECT_EQ(m.width, 0);
        EXPECT_EQ(m.result, 0);
        EXPECT_EQ(m.flag, 0);
    }
}

TEST_F(CharWidthTest, SingleByteCharactersComeFromTheWidthTableOfLibraryZero)
{
    EXPECT_EQ(Width('A').width, 54) << "48 x 108 / 96";
    EXPECT_EQ(Width('A').result, 0);
    m_env.m_SimpleFont.SetSubscript(TRUE);
    // A subscript halves the em from 108 to 54, so 48 x 54 / 96 = 27.
    EXPECT_EQ(Width('A').width, 27);
    m_env.m_SimpleFont.SetSubscript(FALSE);

    // The font of the current library does not matter: single bytes always use library 0.
    m_env.m_SimpleFont.SetFontLib(1);
    // Library 1 is now current and uses the wider font 3, yet the width stays 54 until library 0
    // itself is switched to font 3.
    m_env.m_SimpleFont.SetLibFont(1, 3);
    EXPECT_EQ(Width('A').width, 54);
    m_env.m_SimpleFont.SetLibFont(0, 3);
    EXPECT_EQ(Width('A').width, 67) << "60 x 108 / 96";

    // Only the low byte of the character counts, and vertical text measures along the Y size.
    m_env.m_SimpleFont.SetYSize(84);
    // A Y size of 84 converts to 216, so the low byte 0x41 measures 60 x 216 / 96 = 135.
    EXPECT_EQ(GetFontSize().GetANSIW(0x7F41, &m_env, 1), 135);
}

TEST_F(CharWidthTest, VerticalSingleByteCharactersTurnUnlessUpright)
{
    EXPECT_EQ(Width('A', 1).result, 1);
    EXPECT_EQ(Width('A', 1).width, 54);
    m_env.m_SimpleFont.SetUpright(TRUE);
    EXPECT_EQ(Width('A', 1).result, 0);
    EXPECT_EQ(Width('A', 1).width, 108) << "an upright letter is one em";
    EXPECT_EQ(Width(' ', 1).width, 54) << "a space is measured as usual";
    EXPECT_EQ(Width('A', 0).width, 54) << "upright means nothing in horizontal text";
}

TEST_F(CharWidthTest, SpaceDivisor)
{
    m_env.m_nSpaceDivisor = 4;
    // The divisor splits the em, not the table width: 108 / 4 = 27, where 54 / 4 would give 13.
    EXPECT_EQ(Width(' ').width, 27);
    EXPECT_EQ(Width('A').width, 54) << "only spaces";
    m_env.m_SimpleFont.SetSuperscript(TRUE);
    // The superscript em is 54, and 54 / 4 truncates to 13.
    EXPECT_EQ(Width(' ').width, 13);
}

TEST_F(CharWidthTest, DoubleByteCharactersSitInTheirEm)
{
    struct Case {
        WORD ch;
        int vertical;
        WORD width;
        // Bit 0 marks a character turned in vertical text and 0x20 one whose runs join, so a
        // vertical dash gives 0x21.
        WORD result;
        int offset;
    } cases[] = {
        {0xD6D0, 0, 108, 0, 0},     // 中: one em
        {0xD6D0, 1, 108, 0, 0},
        {0xA1A3, 0, 54, 0, 0},      // 。 closing: left half, the space after it comes from the pair table
        {0xA1A3, 1, 54, 0, 0},      //    stays upright in vertical text
        {0xA1B6, 0, 54, 0, -54},    // 《 opening: its em starts half an em before the pen
        {0xA1B6, 1, 54, 1, -54},    //    turned in vertical text
        {0xA1A4, 0, 54, 0, -27},    // · centred in half an em
        {0xA1AA, 0, 108, 0x20, 0},  // — runs of it join
        {0xA1AA, 1, 108, 0x21, 0},
        {0xA3C1, 0, 108, 0, 0},     // Ａ
    };
    for (const Case& c : cases) {
        const Measure m = Width(c.ch, c.vertical);
        EXPECT_EQ(m.width, c.width) << std::hex << c.ch;
        EXPECT_EQ(m.result, c.result) << std::hex << c.ch;
        EXPECT_EQ(m.flag, c.offset) << std::hex << c.ch;
    }
    m_env.m_SimpleFont.SetSuperscript(TRUE);
    EXPECT_EQ(Width(0xD6D0).width, 54);
    EXPECT_EQ(Width(0xA1B6).width, 27);
    EXPECT_EQ(Width(0xA1B6).flag, -27) << "the offset is that of the smaller em";
}

TEST_F(CharWidthTest, GivenClassDecidesTheShape)
{
    // The hyphenation asks with a class of its own; the width follows the class given.
    EXPECT_EQ(Width(0xD6D0, 0, 7).width, 54);
    EXPECT_EQ(Width(0xA1A3, 0, 0).width, 108);
}

TEST(CharTypeTest, CommandsAndThePlaceholder)
{
    CFONTSIZE& fs = GetFontSize();
    const LINEENV env;
    // The on and off words differ in whether the high byte is set, which changes the result for
    // TC_PAIROBJECT but not for TC_FONT.
    const WORD on = 0x0100, off = 0x00FF, ch = 0xD6D0, placeholder = 0xFFFF;
    EXPECT_EQ(fs.GetType(TC_PAIROBJECT, &on, &env, 0, 0), 2);
    EXPECT_EQ(fs.GetType(TC_PAIROBJECT, &off, &env, 0, 0), 3);
    EXPECT_EQ(fs.GetType(TC_FONT, &on, &env, 0, 0), 3);
    EXPECT_EQ(fs.GetType(TC_LINEEND, &on, &env, 0, 0), 3);
    EXPECT_EQ(fs.GetType(0, &placeholder, &env, 0, 0), 40);
    EXPECT_EQ(fs.GetType(0, &ch, &env, 0, 0), 0);
    EXPECT_EQ(fs.GetType(0x0123, &ch, &env, 0, 0), 0) << "a formatted character's code word is its x";
}

TEST(CharTypeTest, FramesAndPhoneticRuns)
{
    CFONTSIZE& fs = GetFontSize();
    LINEENV env;
    const WORD a = 'a', zhuyin = 0xA8C5, first = 0xA8C3, last = 0xA8EA;

    env.m_RunMark.SetWord(2);
    // Only codes strictly between 0xA8C3 and 0xA8EA count as phonetic, and only while the run mark
    // is 2; with 1 the same letter falls back to 0x0021.
    EXPECT_EQ(fs.CharType(&zhuyin, &env, 0, 0), 0x301B);
    EXPECT_EQ(fs.CharType(&first, &env, 0, 0), 0x0021) << "the bounds are not phonetic letters";
    EXPECT_EQ(fs.CharType(&last, &env, 0, 0), 0x0021);
    env.m_RunMark.SetWord(1);
    EXPECT_EQ(fs.CharType(&zhuyin, &env, 0, 0), 0x0021);

    env.m_Line.SetPattern(5);
    EXPECT_EQ(fs.CharType(&a, &env, 0, 0), 27) << "a character with its own frame";
    // The flags decide who owns the decoration: the pattern stops framing the character once the
    // added line claims it, and the shade set next needs the box flag in the same way.
    env.m_SimpleFont.SetAddLineFlag(TRUE);
    EXPECT_EQ(fs.CharType(&a, &env, 0, 0), 0x401A) << "the pattern belongs to the added line";
    env.m_Shade.SetType(0x9201);
    EXPECT_EQ(fs.CharType(&a, &env, 0, 0), 27) << "its own shade";
    env.m_SimpleFont.SetBoxFlag(TRUE);
    EXPECT_EQ(fs.CharType(&a, &env, 0, 0), 0x401A) << "the shade belongs to the background box";
}

TEST(CharTypeTest, FontLibraryOfAClass)
{
    struct Case {
        // In these cases the top hex digit alone picks the library, so 0x0000 and 0x0FFF agree; 3,
        // 5 and 15 all give 0x1F.
        WORD code, library;
    } cases[] = {
        {0x0000, 1}, {0x0FFF, 1}, {0x1234, 3}, {0x2021, 2}, {0x401A, 0}, {0x301B, 0x1F}, {0x5000, 0x1F}, {0xF000, 0x1F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFontLibType(c.code), c.library) << std::hex << c.code;
}
