// Characters placed along a line: every x against an oracle made from the fonts' own advances
// (FreeType, unhinted, at a 96-pixel em, scaled by the engine's em), with the pair spaces that
// the class pairs ask for, and the environment's spacing rules.
#include "outside/quillan1/widetable.h"
#include "platform/core/globalmem.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The right edge is the largest positive 16-bit value. A cell's code holds its x for a character
// and a command code otherwise, and x is read back as SHORT, so a line can reach this far and no
// further.
constexpr int kPlaceRight = 0x7FFF;
constexpr char kLatinFamily[] = "Liberation Sans";
constexpr char kChineseFile[] = "/usr/share/fonts/truetype/arphic/uming.ttc";

// GBK codes and their Unicode code points.
struct Glyph {
    WORD gbk;
    unsigned unicode;
};
constexpr Glyph kZhong{0xD6D0, 0x4E2D};  // 中
constexpr Glyph kWen{0xCEC4, 0x6587};    // 文
constexpr Glyph kComma{0xA3AC, 0xFF0C};  // ，closing: half an em, half an em after it
constexpr Glyph kOpen{0xA1B6, 0x300A};   // 《 opening: half an em, half an em before it

// A formatter whose line reaches to 0x7FFF, over the Latin width files that the library
// writes for the fonts installed.
class PlaceLine : public testing::Test {
protected:
    // Members are built in declaration order, so m_engine and m_fonts are already in place when
    // the body installs the fonts and sets up the width table.
    PlaceLine() : m_fonts({kLatinFamily})
    {
        InstallNewFont();
        InitWideTable();
        m_latinFile = FontFileOf(kLatinFamily);
    }
    ~PlaceLine() override { FreeOutput(); }

    // The output buffer is freed by hand, once before each new run and once at the end. The handle
    // is fetched first, then unlocked, then freed; a null handle means there is nothing to free.
    void FreeOutput()
    {
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }
    // Brings the formatter to the start of a line at x with the first cell already read. The tests
    // call this directly when they want to examine one step, and go through Place when they want a
    // whole line.
    void Start(const Cells& cells, int x = 0)
    {
        FreeOutput();
        // Assigning alone would build the new host while the old one still lived, so the old one
        // is destroyed first.
        m_host.reset();
        m_host = std::make_unique<TestHost>(cells);
        // The formatter gets the address of m_env. Settings made before the call therefore take
        // effect, and commands in the text leave their changes in m_env afterwards.
        m_f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                 reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
                 kPlaceRight, nullptr, nullptr, &m_block, &m_env);
        m_f.AllocDestBuf(DESTBUF_INITCELLS);
        m_f.m_nLineLeft = 0;
        m_f.m_nLineRight = kPlaceRight;
        m_f.m_x = x;
        m_f.m_nPairSpace = 0;
        // The loop in Place and PeekNextChar both work from m_Cur, so the first cell is fetched
        // here and no longer counts among the host's unread ones.
        m_f.m_pGetChar(&m_f.m_Cur);
    }
    // The line loop's inner steps: command runs and tokens until a line end.
    void Place(const Cells& cells, int x = 0)
    {
        Start(cells, x);
        // Commands are run before each token. The loop stops when DoLineCommands returns nonzero
        // or when the current cell is an end command, which is why Text closes its cells with a
        // line end.
        while (!m_f.DoLineCommands(1) && !IsEndCmt(m_f.m_Cur.code))
            m_f.FormToken();
    }
    // The x of every character cell written, in order.
    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (int i = 0; i < m_f.m_nUsed; ++i)
            if (!IsCmt(m_f.m_pDest[i].code))
                xs.push_back(SHORT(m_f.m_pDest[i].code));
        return xs;
    }
    // Returns a copy, so the cells stay valid after the next Start frees the buffer.
    Cells Out() const { return Cells(m_f.m_pDest, m_f.m_pDest + m_f.m_nUsed); }

    static Cells Text(std::initializer_list<WORD> chars)
    {
        Cells cells;
        for (WORD c : chars)
            cells.push_back(Ch(c));
        cells.push_back(Cmd(TC_LINEEND));
        return cells;
    }
    // Puts both size commands in front of the text. The size stays in m_env after the run, so a
    // test that goes on to another case resets m_env.
    Cells Sized(int size, Cells cells) const
    {
        cells.insert(cells.begin(), {Cmd(TC_XSIZE, WORD(size)), Cmd(TC_YSIZE, WORD(size))});
        return cells;
    }
    // A Latin letter's width in engine units at the size, from the font file.
    int Latin(char c, int size) const
    {
        // Multiplies before dividing so that only the final result is truncated: an advance of 50
        // at an em of 108 gives 5400 / 96 = 56. The letter must be ASCII, because a negative char
        // would turn into a huge code point.
        return IndependentAdvance(m_latinFile, unsigned(c)) * CFONTSIZE::CalcInSize(size) / 96;
    }
    struct Measured {
        int width;
        int offset;
    };
    // What the width function gives a character in the working environment.
    Measured Measure(WORD ch)
    {
        // The result depends on the size and font that the last Place left in m_env, so measure
        // before resetting it.
        WORD width = 0;
        int offset = 0;
        GetFontSize().GetCharW(&width, ch, CHARTYPE_FIND, &m_env, 0, &offset, 0);
        return {width, offset};
    }
    static int Hanzi(const Glyph& g, int size)
    {
        return IndependentAdvance(kChineseFile, g.unicode) * CFONTSIZE::CalcInSize(size) / 96;
    }

    // The order matters at the end too: m_env and m_block are declared before m_f, which was given
    // their addresses, and so outlive it.
    EngineFolder m_engine;
    TestFontSet m_fonts;
    std::string m_latinFile;
    LINEENV m_env;
    OP_BLOCKBASE m_block;
    RECTFORMAT m_f;
    std::unique_ptr<TestHost> m_host;
};

constexpr int kSizes[] = {42, 24, 63, 84, 100};

TEST_F(PlaceLine, LatinFollowsTheFontsAdvances)
{
    // Without the font file there would be no independent widths to compare with.
    ASSERT_FALSE(m_latinFile.empty());
    const std::string word = "Wavy, fill.";
    for (int size : kSizes) {
        Cells cells;
        for (char c : word)
            cells.push_back(Ch(BYTE(c)));
        cells.push_back(Cmd(TC_LINEEND));
        Place(Sized(size, cells));
        std::vector<int> expected;
        int x = 0;
        for (char c : word) {
            expected.push_back(x);
            // Each width is truncated by itself before it is added. Four advances of 50 at an em
            // of 108 end at 4 x 56 = 224, while scaling their sum would give 225. Pairs such as
            // "Wa" and "fi" get neither kerning nor a ligature.
            x += Latin(c, size);
        }
        EXPECT_EQ(Xs(), expected) << "size " << size;
        EXPECT_EQ(m_f.m_x, x);
        m_env = LINEENV();
    }
}

TEST_F(PlaceLine, HanziStandOneEmApart)
{
    for (int size : kSizes) {
        Place(Sized(size, Text({kZhong.gbk, kWen.gbk, kZhong.gbk})));
        const int em = CFONTSIZE::CalcInSize(size);
        // Confirms from the font file that the em is a valid expected step before the positions
        // rely on it.
        EXPECT_EQ(Hanzi(kZhong, size), em) << "the font's advance is its em";
        EXPECT_EQ(Xs(), (std::vector<int>{0, em, 2 * em})) << "size " << size;
        m_env = LINEENV();
    }
}

TEST_F(PlaceLine, MixedTextTakesThePairSpaces)
{
    for (int size : kSizes) {
        const int em = CFONTSIZE::CalcInSize(size);
        const int quarter = em / 4;
        Place(Sized(size, Text({kZhong.gbk, 'a', 'b', kWen.gbk})));
        // At size 42 the em is 108 and the quarter 27, so the first letter stands at 135. The
        // second quarter comes only after the last letter, none between the letters.
        const int a = em + quarter;
        const int b = a + Latin('a', size);
        const int wen = b + Latin('b', size) + quarter;
        EXPECT_EQ(Xs(), (std::vector<int>{0, a, b, wen})) << "size " << size;

        // Punctuation sits in half an em; the other half comes from the pair table.
        m_env = LINEENV();
        Place(Sized(size, Text({kZhong.gbk, kComma.gbk, kWen.gbk, kOpen.gbk, kZhong.gbk})));
        const Measured comma = Measure(kComma.gbk);
        const Measured open = Measure(kOpen.gbk);
        const int h = em / 2;  // the pair space beside half-em punctuation
        const int wen2 = em + comma.width + h;
        // An offset shifts only where the sign is written, not the pen, so the next hanzi stands
        // at openPen plus the width alone. With widths of 54 at an em of 108, the second hanzi is
        // at 216, openPen at 378 and the last hanzi at 432.
        const int openPen = wen2 + em + h;
        EXPECT_EQ(Xs(), (std::vector<int>{0, em, wen2, openPen + open.offset, openPen + open.width}))
            << "size " << size;
        m_env = LINEENV();
    }
}

TEST_F(PlaceLine, SwitchesFontLibrariesWhereTheScriptChanges)
{
    Place(Text({'a', kZhong.gbk, 'b'}));
    const Cells out = Out();
    std::vector<WORD> fonts;
    for (const TEXT& c : out)
        if (c.code == TC_FONT)
            fonts.push_back(c.value);
    // The first letter needs no font command, since the line already begins in library 0; only the
    // two changes of script write one.
    EXPECT_EQ(fonts, (std::vector<WORD>{0x0800, 0x0000})) << "library 1 for hanzi, 0 for Latin";
    EXPECT_EQ(m_env.m_SimpleFont.GetFontLib(), 0);
}

TEST_F(PlaceLine, SpacingRulesOfTheEnvironment)
{
    // The em of the default size, as these texts carry no size commands. Tightened kana then step
    // by 108 - 6 = 102, or by 108 - 9 = 99 for a twelfth.
    const int em = 108;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*setup)(LINEENV&);
        Cells text;
        std::vector<int> xs;
    } cases[] = {
        {"letter spacing between hanzi", [](LINEENV& e) { e.m_nCharSpace = 20; },
         Text({kZhong.gbk, kWen.gbk, kZhong.gbk}), {0, em + 20, 2 * em + 40}},
        {"no quarter em when switched off", [](LINEENV& e) { e.m_dwClassSpace |= CLASSSPACE_NOMIXEDSPACE; },
         Text({kZhong.gbk, kWen.gbk}), {0, em}},
        {"tightened kana", [](LINEENV& e) { e.m_dwTighten = TIGHTEN_ON; },
         Text({0xA4A2, 0xA4A4, 0xA4A6}), {0, em - em / 16, 2 * (em - em / 16)}},
        {"tightened kana, a twelfth", [](LINEENV& e) { e.m_dwTighten = TIGHTEN_ON | 0x10; },
         Text({0xA4A2, 0xA4A4}), {0, em - em / 12}},
        {"kana untightened", [](LINEENV&) {}, Text({0xA4A2, 0xA4A4}), {0, em}},
    };
    for (const Case& c : cases) {
        m_env = LINEENV();
        c.setup(m_env);
        Place(c.text);
        EXPECT_EQ(Xs(), c.xs) << c.what;
    }
}

TEST_F(PlaceLine, SpacesAndTheSpaceDivisor)
{
    Place(Text({'a', ' ', ' ', 'b'}));
    const int space = Latin(' ', 42);
    const int a = Latin('a', 42);
    EXPECT_EQ(Xs(), (std::vector<int>{0, a, a + space, a + 2 * space})) << "each space where it stands";

    m_env = LINEENV();
    // A divisor replaces the font's own space width with that fraction of the em, here 108 / 4 =
    // 27.
    m_env.m_nSpaceDivisor = 4;
    Place(Text({'a', ' ', 'b'}));
    EXPECT_EQ(Xs(), (std::vector<int>{0, a, a + 108 / 4}));

    m_env = LINEENV();
    m_env.m_nCharSpace = 10;
    Place(Text({'a', 'b', ' ', 'c'}));
    EXPECT_EQ(Xs(), (std::vector<int>{0, a, a + Latin('b', 42) + 10, a + Latin('b', 42) + 10 + space + 10}))
        << "letter spacing comes between tokens; a word is one token";
}

TEST_F(PlaceLine, ThePenNeverReachesTheCommandCodes)
{
    Cells cells;
    for (int i = 0; i < 12; ++i)
        cells.push_back(Ch(kZhong.gbk));
    cells.push_back(Cmd(TC_LINEEND));
    // Starts at 32512 - 432 = 32080. Twelve hanzi of 108 need 1296 and would end at 33376, beyond
    // 0x8000 = 32768, where command codes begin.
    Place(cells, 0x7F00 - 108 * 4);
    for (const TEXT& c : Out()) {
        if (!IsCmt(c.code)) {
            EXPECT_LT(c.code, 0x8000) << "a character stays a character";
        }
    }
    EXPECT_LT(m_f.m_x, 0x8000);
}

TEST_F(PlaceLine, LookAheadLeavesTheHostAsItWas)
{
    const Cells rest = {Cmd(TC_SLANT, 2), Cmd(TC_POSMARK, POSMARK_START), Cmd(TC_ATTRBLOCK, ATTRBLOCK_OUTLINE),
                        Ch(1), Ch(2), Ch(3), Ch(4), Ch(5), Ch(6), Cmd(TC_ATTRBLOCK_END, ATTRBLOCK_OUTLINE),
                        Ch(kWen.gbk), Ch('x')};
    Cells cells = {Cmd(TC_CHARSPACE, 5)};
    cells.insert(cells.end(), rest.begin(), rest.end());
    Start(cells);
    TEXT next{};
    WORD mark = 0;
    // The outline block counts once, with its six inner characters and its end command skipped
    // together.
    EXPECT_EQ(m_f.PeekNextChar(&next, &mark), 4) << "the current command, the slant, the mark, the block";
    EXPECT_EQ(next, Ch(kWen.gbk));
    EXPECT_EQ(mark, POSMARK_START);
    // Everything read ahead has gone back to the host in its old order; only the cell that Start
    // fetched is absent.
    EXPECT_EQ(m_host->Unread(), rest);

    // Past the end of the text the look-ahead finds the end.
    Start({Cmd(TC_SLANT, 2), Cmd(TC_WEIGHT, 1)});
    // The mark pointer may be null when the caller does not need the mark.
    EXPECT_EQ(m_f.PeekNextChar(&next, nullptr), 2);
    EXPECT_EQ(next.code, TC_TEXTEND);
    // An object stops it at once.
    Start({Cmd(TC_TAB), Ch('a')});
    EXPECT_EQ(m_f.PeekNextChar(&next, nullptr), 0);
    EXPECT_EQ(next, Cmd(TC_TAB));
}

TEST_F(PlaceLine, CharacterExtentFromTheBaselineShift)
{
    Start({Ch('a')});
    struct Case {
        int shift;
        DWORD annotation;
        int top;
        int bottom;
    } cases[] = {
        // h = 108, e = 108 x 204 / 256 = 86.
        {0, 0, -86, 22},
        {-30, 0, -116, 22},
        {30, 0, -86, 52},
        {0, 0xFFF60005, -96, 27},  // annotation: 10 more above, 5 more below,
    };
    for (const Case& c : cases) {
        m_f.m_nBaseShift = c.shift;
        // A negative shift raises only the top and a positive one lowers only the bottom: -30
        // gives -86 - 30 = -116, and 30 gives 22 + 30 = 52. The annotation packs two signed words,
        // the high one added to the top (0xFFF6 is -10, giving -96) and the low one to the bottom
        // (5, giving 27).
        m_f.SetCharExtent(c.annotation);
        EXPECT_EQ(m_f.m_nCharTop, c.top) << c.shift;
        EXPECT_EQ(m_f.m_nCharBottom, c.bottom) << c.shift;
    }
}

} // namespace
