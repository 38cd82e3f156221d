// Random cell streams of Latin and Chinese text, phonetic runs, raised characters, line ends
// and math boxes of every kind, nested, read back as the display reads the output: every
// character stands after its line's vertical-offset cell, and the font library after a box is
// the one before it unless the box drew a glyph of its own in another library.
#include "platform/core/random15.h"
#include "outside/quillanrecords/fontsize.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/mathvalues.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontlibtype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD kRsHan = 0xB0A1;
constexpr WORD kRsOperator = 0xA1C6;
constexpr WORD kRsIntegral = 0xA1D2;
constexpr WORD kRsAccent = 0xA1AB;
constexpr int kRsStreams = 2000;
constexpr int kRsMaxDepth = 3;

class RSSTREAM {
public:
    explicit RSSTREAM(std::uint32_t seed) : m_Random(seed) {}

    Cells Text()
    {
        Cells c;
        for (int k = 1 + Below(6); k > 0; --k)
            c = Joined({c, Below(3) == 0 ? Box(0) : Run(0)});
        return c;
    }

private:
    int Below(int n) { return m_Random.Next() % n; }

    Cells Chars()
    {
        static constexpr WORD kLatin[] = {'a', 'x', 'Q', 'H', '+'};
        Cells c;
        for (int k = 1 + Below(3); k > 0; --k)
            c.push_back(Below(2) ? Ch(WORD(kRsHan + Below(90))) : Ch(kLatin[Below(5)]));
        return c;
    }

    // A Chinese character with its pinyin or zhuyin, the run mark turned on before and off after.
    Cells Annotated()
    {
        const bool pinyin = Below(2) != 0;
        const WORD mark = WORD((pinyin ? 3 : 1) | Below(4) << 2);
        Cells c = {Cmd(TC_RUNMARK, mark), Ch(WORD(kRsHan + Below(90)))};
        for (int k = Below(3); k > 0; --k)
            c.push_back(Ch(pinyin ? WORD(0xA3E1 + Below(26)) : WORD(0xA8C5 + Below(30))));
        c.push_back(Cmd(TC_RUNMARK, 0));
        return c;
    }

    Cells Run(int nDepth)
    {
        Cells c;
        for (int k = 1 + Below(3); k > 0; --k) {
            switch (Below(nDepth == 0 ? 8 : 6)) {
            case 0:
                c = Joined({c, Annotated()});
                break;
            case 1:
                c = Joined({c, {Cmd(TC_YOFFSET, WORD(Below(2) ? -150 : 0))}, Chars()});
                break;
            case 2:
                c = Joined({c, {Cmd(TC_SUPERSCRIPT, WORD(Below(2)))}, Chars()});
                break;
            case 6:
            case 7:
                c = Joined({c, Chars(), {Cmd(TC_LINEEND)}});
                break;
            default:
                c = Joined({c, Chars()});
                break;
            }
        }
        return c;
    }

    Cells Arg(int nDepth)
    {
        return nDepth < kRsMaxDepth && Below(4) == 0 ? Joined({Run(nDepth + 1), Box(nDepth + 1)}) : Run(nDepth + 1);
    }

    Cells Box(int nDepth)
    {
        const Cells two = {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)};
        switch (Below(15)) {
        case 0: return BoxCells(TC_MATHBOX, 0, {Arg(nDepth), Arg(nDepth)});
        case 1: return BoxCells(TC_RADICALBOX, 0, {Arg(nDepth), Arg(nDepth)});
        case 2: return BoxCells(TC_SUPERSCRIPTBOX, 0, {Arg(nDepth)});
        case 3: return BoxCells(TC_SUBSCRIPTBOX, 0, {Arg(nDepth)});
        case 4: return BoxCells(TC_OVERSCRIPTBOX, 0, {Arg(nDepth), Arg(nDepth)});
        case 5: return BoxCells(TC_UNDERSCRIPTBOX, 0xFE01, {Arg(nDepth), Arg(nDepth)});
        case 6: return BoxCells(TC_OVERLINEBOX, 1, {Arg(nDepth)});
        case 7: return BoxCells(TC_UNDERLINEBOX, 0xA1FA, {Arg(nDepth)});
        case 8: return BoxCells(TC_ACCENTBOX, 48000, {Arg(nDepth)}, {Cmd(TC_BOXPARAM, 0)});
        case 9: return BoxCells(TC_ACCENTBOX, kRsAccent, {Arg(nDepth)}, {Cmd(TC_BOXPARAM, 0)});
        case 10: return MatrixCells(1 + Below(2), Arg(nDepth));
        case 11: return BoxCells(TC_STACKBOX, 0, {Arg(nDepth), Arg(nDepth)}, {Cmd(TC_BOXPARAM, 2)});
        case 12: return BoxCells(TC_INTEGRALBOX, 1 << 8, {Arg(nDepth), Arg(nDepth)}, two);
        case 13: return BoxCells(TC_OPERATORBOX, kRsOperator, {Arg(nDepth), Arg(nDepth)}, two);
        default: return BoxCells(TC_DROPCAPBOX, 2, {Arg(nDepth)});
        }
    }

    platform::CRandom15 m_Random;
};

WORD RsLibOf(WORD ch)
{
    const LINEENV env = TestHost::ProgramLineEnv();
    const WORD value = ch;
    return GetFontLibType(WORD(CFONTSIZE().GetType(0, &value, &env, FALSE, 0)));
}

// The library a box's own glyph takes, which stays current after the box; none for boxes
// that draw only rules and graded accents.
WORD RsOwnGlyphLib(WORD open, WORD value)
{
    switch (open) {
    case TC_RADICALBOX: return RsLibOf(MATH_RADICALSIGN);
    case TC_INTEGRALBOX: return RsLibOf(kRsIntegral);
    case TC_OPERATORBOX: return RsLibOf(value);
    case TC_ACCENTBOX: return value >= MATH_GRADEDACCENT_FIRST ? FONTLIB_NONE : RsLibOf(value);
    default: return FONTLIB_NONE;
    }
}

// What is wrong with the output read as the display reads it, or empty.
std::string RsFault(const Cells& out, int startLib)
{
    struct OPEN {
        WORD code, value;
        int lib;
    };
    std::vector<OPEN> boxes;
    int lib = startLib;
    bool offsetWritten = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const TEXT c = out[i];
        const std::string at = " at cell " + std::to_string(i);
        if (c.code == TC_LINERECORD) {
            // Each line starts in the block's environment, at the line's own baseline.
            lib = startLib;
            offsetWritten = false;
            i += LINERECORD_CELLS - 1;
        } else if (!IsCmt(c.code)) {
            if (!offsetWritten)
                return "a character before its line's vertical offset" + at;
        } else if (c.code == TC_YPOS) {
            offsetWritten = true;
        } else if (c.code == TC_FONT) {
            lib = c.value >> FONTVALUE_LIBSHIFT;
        } else if (IsBoxOpen(c.code)) {
            boxes.push_back({c.code, c.value, lib});
        } else if (IsBoxClose(c.code) && c.code != TC_ARGEND && !boxes.empty()) {
            const OPEN box = boxes.back();
            boxes.pop_back();
            const int own = RsOwnGlyphLib(box.code, box.value);
            if (lib != box.lib && (own == FONTLIB_NONE || lib != own))
                return "library " + std::to_string(lib) + " after a box opened in " + std::to_string(box.lib) + at;
        }
    }
    return {};
}

} // namespace

TEST(RandomStreams, CharactersFollowTheirOffsetAndBoxesGiveTheLibraryBack)
{
    const LINEENV env = TestHost::ProgramLineEnv();
    const int startLib = env.m_SimpleFont.GetFontLib();
    for (std::uint32_t seed = 1; seed <= kRsStreams; ++seed) {
        const Cells source = RSSTREAM(seed).Text();
        const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 3000, 0x7FFF}, env);
        const std::string fault = RsFault(run.out, startLib);
        ASSERT_EQ(fault, "") << "seed " << seed;
    }
}
