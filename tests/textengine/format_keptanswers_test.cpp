// The classes, widths and pair flags the formatter keeps from run to run: every kept answer is
// the size calculator's own in every environment met (fonts, sizes, direction, style, frame,
// language), whatever environment came before it and whether the width table was loaded
// again; and a text typeset after many others (with answers kept from them) gives the same
// cells as on a thread that has kept nothing.
#include "outside/quillan1/widetable.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/pairtable.h"
#include "textengine/format/plainchars.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/testlineenvs.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace testlineenvs;

constexpr WORD kNoWidthFile = 1500;  // measured with the default widths

struct ENVCASE {
    LINEENV env;
    BOOL bVertical;
    std::string name;
};

LINEENV WithFont(WORD wFont)
{
    LINEENV env = TestHost::ProgramLineEnv();
    env.m_SimpleFont.SetLibFont(0, wFont);
    return env;
}

// What a class or a width may depend on, one change each: a kept answer that overlooks one of
// them shows where the environment before differs from this one in that alone.
using ENVCHANGE = void (*)(ENVCASE&);
const ENVCHANGE kChanges[] = {
    [](ENVCASE& c) { c.env.m_SimpleFont.SetLibFont(0, c.env.m_SimpleFont.GetLibFont(0) == kFontA ? kFontB : kFontA); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetLibFont(0, kNoWidthFile); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetXSize(WORD(c.env.m_SimpleFont.GetXSize() + 30)); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetYSize(WORD(c.env.m_SimpleFont.GetYSize() + 30)); },
    [](ENVCASE& c) { c.bVertical = !c.bVertical; },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetUpright(!c.env.m_SimpleFont.GetUpright()); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetSuperscript(!c.env.m_SimpleFont.IsSuperscript()); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetSubscript(!c.env.m_SimpleFont.IsSubscript()); },
    [](ENVCASE& c) { c.env.m_nSpaceDivisor = c.env.m_nSpaceDivisor ? 0 : 3; },
    [](ENVCASE& c) { c.env.m_Line.SetPattern(c.env.m_Line.GetPattern() ? 0 : kFrameLine); },
    [](ENVCASE& c) { c.env.m_SimpleFont.SetLanguage(c.env.m_SimpleFont.GetLanguage() ? 0 : kLanguageOne); },
};

// Environments of several fonts, sizes, directions and styles, each followed by each of its
// single changes and by itself again.
std::vector<ENVCASE> Environments()
{
    std::vector<ENVCASE> cases;
    const WORD sizes[][2] = {{42, 42}, {84, 30}};
    for (WORD font : {WORD(0), kFontA, kNoWidthFile})
        for (const auto& size : sizes)
            for (int style = 0; style < 4; ++style)
                for (BOOL vertical : {FALSE, TRUE}) {
                    ENVCASE base{WithFont(font), vertical, {}};
                    SIMPLEFONT& sf = base.env.m_SimpleFont;
                    sf.SetXSize(size[0]);
                    sf.SetYSize(size[1]);
                    sf.SetUpright(style == 1);
                    sf.SetSuperscript(style == 2);
                    sf.SetSubscript(style == 3);
                    base.name = "font " + std::to_string(font) + " size " + std::to_string(size[0]) + "x"
                                + std::to_string(size[1]) + " style " + std::to_string(style) + " vertical "
                                + std::to_string(vertical);
                    cases.push_back(base);
                    for (size_t k = 0; k < std::size(kChanges); ++k) {
                        ENVCASE changed = base;
                        kChanges[k](changed);
                        changed.name += " change " + std::to_string(k);
                        cases.push_back(changed);
                        cases.push_back(base);
                    }
                }
    return cases;
}

// The cells asked about: every single-byte code, double-byte codes (hanzi, a symbol row, the
// placeholder) and commands (a kern, a paired object of class 2 and one of class 3).
std::vector<TEXT> AskedCells()
{
    std::vector<TEXT> cells;
    for (int c = 0; c < 256; ++c)
        cells.push_back(Ch(WORD(c)));
    for (WORD c : {WORD(0xD6D0), WORD(0xA3AC), WORD(0xA8C5), TEXT_PLACEHOLDER})
        cells.push_back(Ch(c));
    cells.push_back(Cmd(TC_KERN, 5));
    cells.push_back(Cmd(TC_PAIROBJECT, PAIROBJECT_CLASS2));
    cells.push_back(Cmd(TC_PAIROBJECT, 0));
    return cells;
}

class KeptAnswers : public testing::Test {
protected:
    KeptAnswers()
    {
        m_engine.WriteWidths(kFontA, DistinctWidthA, "Kept Test");
        m_engine.WriteWidths(kFontB, DistinctWidthB, "Kept Test");
        InitWideTable();
    }
    EngineFolder m_engine;
};

void ExpectCalculatorsAnswers(PLAINCHARS& kept, const std::vector<ENVCASE>& envs)
{
    CFONTSIZE& size = GetFontSize();
    const std::vector<TEXT> cells = AskedCells();
    for (const ENVCASE& c : envs) {
        for (const TEXT& cell : cells) {
            ASSERT_EQ(kept.Class(cell, c.env, c.bVertical), size.GetType(cell.code, &cell.value, &c.env, c.bVertical, 0))
                << c.name << " cell " << std::hex << cell.code << ":" << cell.value;
            if (IsCmt(cell.code))
                continue;
            const int type = size.GetType(cell.code, &cell.value, &c.env, c.bVertical, 0);
            WORD keptWidth = 0, width = 0;
            int keptOffset = -1, offset = -1;
            const WORD keptFlags = kept.Measure(&keptWidth, cell.value, type, c.env, c.bVertical, &keptOffset);
            const WORD flags = size.GetCharW(&width, cell.value, type, &c.env, c.bVertical, &offset, 0);
            ASSERT_EQ(keptWidth, width) << c.name << " char " << std::hex << cell.value;
            ASSERT_EQ(keptOffset, offset) << c.name << " char " << std::hex << cell.value;
            ASSERT_EQ(keptFlags, flags) << c.name << " char " << std::hex << cell.value;
        }
    }
}

TEST_F(KeptAnswers, ClassesAndWidthsAreTheCalculatorsInEveryEnvironment)
{
    PLAINCHARS kept;
    kept.BeginRun(*GetpWideTable());
    ExpectCalculatorsAnswers(kept, Environments());
}

TEST_F(KeptAnswers, WidthsFollowTheWidthTableLoadedAgain)
{
    PLAINCHARS kept;
    kept.BeginRun(*GetpWideTable());
    const std::vector<ENVCASE> fontA{{WithFont(kFontA), FALSE, "font A"}};
    ExpectCalculatorsAnswers(kept, fontA);
    // Font A's file now holds font B's widths: the widths kept in the same environment are
    // stale once the table is loaded again.
    m_engine.WriteWidths(kFontA, DistinctWidthB, "Kept Test");
    InitWideTable();
    kept.BeginRun(*GetpWideTable());
    ASSERT_EQ(GetpWideTable()->ANSIWide('A', kFontA), DistinctWidthB('A'));
    ExpectCalculatorsAnswers(kept, fontA);
}

TEST(KeptPairFlags, AreTheTablesAsTheRulesChangeThem)
{
    PLAINCHARS kept;
    std::vector<PAIRRULE> rules;
    for (DWORD space : {CLASSSPACE_GLUEON, DWORD(0), DWORD(3), CLASSSPACE_GLUEON | CLASSSPACE_NOMIXEDSPACE})
        for (BOOL vertical : {FALSE, TRUE})
            for (BOOL upright : {FALSE, TRUE})
                for (BOOL every : {FALSE, TRUE})
                    rules.push_back(PAIRRULE{space, vertical, upright, every});
    // Classes of every row, with font library bits above some of them.
    const WORD classes[] = {0, 1, 4, 5, 7, 11, 12, 13, 14, 17, 26, 27, 33, 35, 0x1000 | 26, 0x4000 | 11};
    for (int round = 0; round < 2; ++round)
        for (const PAIRRULE& rule : rules)
            for (WORD left : classes)
                for (WORD right : classes) {
                    const int rowL = PairRow(left), rowR = PairRow(right);
                    ASSERT_EQ(kept.PairFlags(left, right, rule), AdjustPairFlags(PairTableFlags(rowL, rowR), rowL, rowR, rule))
                        << "classes " << left << ", " << right << " space " << rule.dwClassSpace << " vertical "
                        << rule.bVertical << " upright " << rule.bUpright << " every " << rule.bBreakEveryPair;
                }
}

// Texts of the kinds a drawing typesets: a barcode's digits and letters spaced by kerns,
// words and spaces, pairs moved closer by a kern, sizes, fonts, raised characters and
// upright vertical text changing inside a text, double-byte characters, a language, and a
// text too long for its line.
struct TEXTCASE {
    const char* name;
    Cells cells;
    RECT rect;
    LINEENV env;
};

std::vector<TEXTCASE> Texts()
{
    const RECT wide{0, 0, 0x3000, 0x7FFF};
    const RECT narrow{0, 0, 300, 0x7FFF};
    [[maybe_unused]] const auto [program, fontA, big, small, language, framed, divided, upright] = MakeLineEnvs();
    return {
        {"digits spaced by kerns", Spaced("590123412345", -3), wide, fontA},
        {"digits in the default widths", Spaced("400638133393", 45), wide, program},
        {"letters spaced by kerns", Spaced("AbCdEfGhIj", 92), wide, fontA},
        {"words and spaces", Plain("Seven quick fox  jumps 0123 over"), wide, big},
        {"kerned pairs", Joined({Plain("AV"), {Cmd(TC_KERN, WORD(-12))}, Plain("To"), {Cmd(TC_KERN, WORD(-7))}, Plain("ya")}),
         wide, fontA},
        {"sizes and fonts inside",
         Joined({Plain("ab12"), {Cmd(TC_XSIZE, 80), Cmd(TC_YSIZE, 60)}, Plain("ab12"),
                 {Cmd(TC_FONT, WORD(kFontB))}, Plain("ab12 cd")}),
         wide, fontA},
        {"raised characters", Joined({Plain("x2"), {Cmd(TC_SUPERSCRIPT, 1)}, Plain("10"), {Cmd(TC_SUPERSCRIPT, 0)}, Plain("y")}),
         wide, fontA},
        {"character spacing", Joined({{Cmd(TC_CHARSPACE, 6)}, Plain("spaced out 42")}), wide, fontA},
        {"space divisor", Plain("a b  c   d"), wide, divided},
        {"framed characters", Plain("A1 B2"), wide, framed},
        {"hanzi and latin", Joined({{Ch(0xD6D0), Ch(0xCEC4)}, Plain("ab"), {Ch(0xA3AC)}, Plain("12")}), wide, fontA},
        {"a language", Plain("lang 1 text"), wide, language},
        {"broken into lines", Plain("many words that cannot stay on one short line 0123456789"), narrow, fontA},
        {"long spaced digits broken", Spaced("0123456789012345678901234567890123456789", 20), narrow, big},
    };
}

TYPESETRUN TypesetCase(const TEXTCASE& c) { return TestHost::Typeset(c.cells, c.rect, c.env); }

TEST_F(KeptAnswers, ATextGivesTheSameCellsWhateverWasKeptBefore)
{
    const std::vector<TEXTCASE> texts = Texts();
    // Each text alone on a thread that has kept nothing.
    std::vector<TYPESETRUN> fresh(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        std::thread([&, i] { fresh[i] = TypesetCase(texts[i]); }).join();
    // All of them on this thread, forwards and backwards, each after answers kept from others.
    for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < texts.size(); ++k) {
            const size_t i = round == 0 ? k : texts.size() - 1 - k;
            const TYPESETRUN kept = TypesetCase(texts[i]);
            ASSERT_FALSE(fresh[i].out.empty()) << texts[i].name;
            EXPECT_EQ(kept.out, fresh[i].out) << texts[i].name;
            EXPECT_EQ(kept.overflow, fresh[i].overflow) << texts[i].name;
        }
}

} // namespace
