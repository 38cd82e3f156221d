// The nested formatters of math-box arguments work in buffers kept between arguments (the
// light route). A formula set in those buffers after many others (long arguments that grow
// them, boxes nested past the limit) must come out byte for byte as it does in the first run
// of a new formatter, and every formula as it does when each argument gets new buffers.
#include "platform/core/random15.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/textenginestate.h"
#include "platform/core/globalmem.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"
#include "textengine/include/fontlibtype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr WORD kMrHan = 0xB0A1;
constexpr RECT kMrRect{0, 0, 4000, 0x7FFF};

Cells MrJoin(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Cells MrHan(int n, int from = 0)
{
    Cells cells;
    for (int k = 0; k < n; ++k)
        cells.push_back(Ch(WORD(kMrHan + (from + k) % 90)));
    return cells;
}

Cells MrDeepFractions(int depth)
{
    Cells c = MrHan(1);
    for (int k = 0; k < depth; ++k)
        c = BoxCells(TC_MATHBOX, 0, {c, MrHan(1, k)});
    return c;
}

// One formula of every box kind, nested, and a nest deeper than the limit.
Cells MrFormulas()
{
    const Cells sup = BoxCells(TC_SUPERSCRIPTBOX, 0, {MrHan(1, 3)});
    const Cells sub = BoxCells(TC_SUBSCRIPTBOX, 0, {MrHan(2, 4)});
    const Cells radical = BoxCells(TC_RADICALBOX, 0, {MrJoin({MrHan(2), sup}), MrHan(1)});
    const Cells over = BoxCells(TC_OVERSCRIPTBOX, 0, {MrJoin({MrHan(2), sub}), MrHan(1, 5)});
    const Cells under = BoxCells(TC_UNDERSCRIPTBOX, 0xFE01, {MrHan(1), radical});
    const Cells line = BoxCells(TC_OVERLINEBOX, 1, {over});
    const Cells arrow = BoxCells(TC_UNDERLINEBOX, 0xA1FA, {MrHan(3, 6)});
    const Cells accent = BoxCells(TC_ACCENTBOX, 48000, {MrHan(2, 7)}, {Cmd(TC_BOXPARAM, 0)});
    const Cells matrix = MatrixCells(3, BoxCells(TC_MATHBOX, 0, {MrHan(1, 8), MrJoin({MrHan(1), sup})}));
    const Cells stack = BoxCells(TC_STACKBOX, 7, {MrHan(2), line}, {Cmd(TC_BOXPARAM, 0)});
    const Cells integral = BoxCells(TC_INTEGRALBOX, 1 << 8, {MrHan(1), arrow}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)});
    const Cells op = BoxCells(TC_OPERATORBOX, 0xA1C6, {accent, MrHan(1, 9)}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)});
    return MrJoin({BoxCells(TC_MATHBOX, 0, {MrJoin({radical, under}), matrix}), stack, integral, op,
                   MrDeepFractions(MATHBOX_MAXLEVEL + 3), MrHan(1)});
}

// What runs before: long arguments that take the buffers past their first size, at several
// levels, and nests past the limit.
Cells MrOthers()
{
    const Cells longArg = MrHan(1100);
    Cells c = MrJoin({BoxCells(TC_MATHBOX, 0, {longArg, BoxCells(TC_RADICALBOX, 0, {longArg, MrHan(2)})}),
                      MatrixCells(4, MrDeepFractions(4)), MrDeepFractions(2 * MATHBOX_MAXLEVEL)});
    for (int k = 0; k < 5; ++k)
        c = MrJoin({c, MrFormulas()});
    return c;
}

// The lines of out from the first line record at or after nFrom.
Cells MrLinesFrom(const Cells& out, size_t nFrom)
{
    for (size_t i = nFrom; i < out.size(); ++i) {
        if (out[i].code == TC_LINERECORD)
            return Cells(out.begin() + std::ptrdiff_t(i), out.end());
    }
    return {};
}

TEST(MathBoxReuse, FormulasAfterManyOthersComeOutAsInAFreshRun)
{
    const Cells formulas = MrFormulas();
    const TYPESETRUN fresh = TestHost::Typeset(MrJoin({MrHan(1), {Cmd(TC_LINEEND)}, formulas}), kMrRect);
    const TYPESETRUN after = TestHost::Typeset(MrJoin({MrOthers(), {Cmd(TC_LINEEND)}, formulas}), kMrRect);
    ASSERT_TRUE(fresh.overflow.empty());
    ASSERT_TRUE(after.overflow.empty());
    ASSERT_GT(after.out.size(), fresh.out.size());

    // The formulas' lines are the last ones of both runs; they differ only in how far down
    // they stand, which the line records' baseline word gives (top and bottom are the
    // line's own).
    const Cells a = MrLinesFrom(fresh.out, 1);
    ASSERT_GE(a.size(), size_t(LINERECORD_CELLS));
    ASSERT_GE(after.out.size(), a.size());
    const Cells b(after.out.end() - std::ptrdiff_t(a.size()), after.out.end());
    const int dy = SHORT(b[0].value) - SHORT(a[0].value);
    size_t nextRecord = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == nextRecord && a[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= a.size()) {
            ASSERT_EQ(a[i].code, b[i].code);
            EXPECT_EQ(SHORT(b[i].value) - SHORT(a[i].value), dy) << i;
            EXPECT_EQ(a[i + 1], b[i + 1]) << i;
            EXPECT_EQ(a[i + 2], b[i + 2]) << i;
            EXPECT_EQ(a[i + 3], b[i + 3]) << i;
            const int count = a[i + 3].value & LINEFLAG_COUNTMASK;
            nextRecord = i + size_t(std::max(count, LINERECORD_CELLS));
            i += LINERECORD_CELLS - 1;
            continue;
        }
        ASSERT_EQ(a[i], b[i]) << "cell " << i << " of " << a.size();
    }
}

// Random formulas: every box kind, nested up to five deep, arguments of Han and Latin runs,
// spaces and digits, some of them long enough to wrap or to grow the buffers, some with line
// ends, size or emphasis changes inside.
class MrRandomFormula {
public:
    // bPlain: more arguments of ideographs alone; bLineEnds: more arguments that are one box,
    // and runs that end their line other than plainly (see LineEnding).
    // bGroupEnds (with bLineEnds): runs may also open a vertical group or hold a justified end.
    explicit MrRandomFormula(std::uint32_t nSeed, bool bPlain = false, bool bLineEnds = false, bool bGroupEnds = false)
        : m_Random(nSeed), m_bPlain(bPlain), m_bLineEnds(bLineEnds), m_bGroupEnds(bGroupEnds)
    {
    }

    // Formulas up to about nCells source cells, which keeps the output well inside one block
    // (a block too long would stop with the warning instead).
    Cells Text(size_t nCells)
    {
        // Indents of the text, which no argument takes over.
        Cells c;
        if (Below(2))
            c = {Cmd(TC_LEFTINDENT, WORD(20 + Below(200))), Cmd(TC_RIGHTINDENT, WORD(Below(100)))};
        while (c.size() < nCells) {
            const Cells f = MrJoin({Box(0), Run()});
            if (c.size() + f.size() <= nCells + nCells / 2)
                c = MrJoin({c, f});
        }
        return c;
    }

private:
    int Below(int n) { return m_Random.Next() % n; }

    // An environment change the arguments after it inherit: character spacing and phonetic
    // runs, which the light route leaves to the nested run, and raised or lowered characters,
    // which it sets in the small em.
    Cells EnvChange()
    {
        // Spacing and phonetic runs are turned off more often than on, so that most arguments
        // stay plain.
        switch (Below(16)) {
        case 0:
            return {Cmd(TC_CHARSPACE, WORD(Below(4) == 0 ? 7 : 0))};
        case 1:
            return {Cmd(TC_SUPERSCRIPT, WORD(Below(2)))};
        case 2:
            return {Cmd(TC_SUBSCRIPT, WORD(Below(2)))};
        case 3:
            return {Cmd(TC_RUNMARK, WORD(Below(4) == 0 ? 1 + Below(3) : 0))};
        default:
            return {};
        }
    }

    Cells Run()
    {
        static constexpr WORD kLatin[] = {'a', 'x', 'Q', '7', ' ', '+'};
        Cells c;
        const int n = Below(40) == 0 ? 100 + Below(1000) : 1 + Below(4);
        // With plain arguments asked for, most runs are ideographs alone, some as long as the
        // cells the light route looks ahead at, some with the environment changed before them.
        const bool plain = m_bPlain && Below(4) != 0;
        const int length = plain && Below(5) == 0 ? 14 + Below(4) : n;
        for (int k = 0; k < length; ++k)
            c.push_back(plain || Below(3) ? Ch(WORD(kMrHan + Below(90))) : Ch(kLatin[Below(6)]));
        if (m_bPlain)
            c = MrJoin({EnvChange(), c});
        if (m_bLineEnds)
            c = LineEnding(c);
        switch (Below(12)) {
        case 0:
            c.insert(c.begin() + Below(int(c.size()) + 1), Cmd(TC_LINEEND));
            break;
        case 1:
            c.insert(c.begin(), {Cmd(TC_XSIZE, WORD(30 + Below(40))), Cmd(TC_YSIZE, WORD(30 + Below(40)))});
            break;
        case 2:
            c.insert(c.begin(), Cmd(TC_EMPHASIS, WORD(1 + Below(2))));
            break;
        default:
            break;
        }
        return c;
    }

    // What the last token of a line leaves for the next one or for breaking the line is only
    // dropped where nothing reads it: a space at the end, runs centred or flush right, and
    // with group ends asked for open vertical groups and justified ends test that. A long
    // run after a justified end outside a box passes the pen limit and is warned about.
    Cells LineEnding(const Cells& run)
    {
        switch (Below(m_bGroupEnds ? 9 : 6)) {
        case 0:
            return MrJoin({run, {Ch(' ')}});
        case 1:
            return MrJoin({{Cmd(TC_CENTRERUN, 1)}, run});
        case 2:
            return MrJoin({{Cmd(TC_RIGHTRUN, 1)}, run});
        case 6:
            return MrJoin({{Cmd(TC_VGROUP, 30), Cmd(TC_VGROUPPARAM, 1)}, run});
        case 7:
            return MrJoin({{Cmd(TC_JUSTIFYEND, 0)}, run});
        case 8:
            return MrJoin({run, {Cmd(TC_JUSTIFYEND, 0)}, MrHan(1 + Below(3))});
        default:
            return run;
        }
    }

    Cells Arg(int nDepth)
    {
        if (m_bLineEnds && nDepth < 5 && Below(3) == 0)
            return Box(nDepth + 1);
        return nDepth < 5 && Below(3) == 0 ? MrJoin({Run(), Box(nDepth + 1)}) : Run();
    }

    Cells Box(int nDepth)
    {
        const std::function<Cells()> kinds[] = {
            [&] { return BoxCells(TC_MATHBOX, WORD(Below(3) << FRACTION_ALIGNSHIFT | Below(6)), {Arg(nDepth), Arg(nDepth)}); },
            [&] { return BoxCells(TC_RADICALBOX, 0, {Arg(nDepth), Arg(nDepth)}); },
            [&] { return BoxCells(TC_SUPERSCRIPTBOX, 0, {Arg(nDepth)}); },
            [&] { return BoxCells(TC_SUBSCRIPTBOX, 0, {Arg(nDepth)}); },
            [&] { return BoxCells(TC_OVERSCRIPTBOX, 0, {Arg(nDepth), Arg(nDepth)}); },
            [&] { return BoxCells(TC_UNDERSCRIPTBOX, 0xFE01, {Arg(nDepth), Arg(nDepth)}); },
            [&] { return BoxCells(TC_OVERLINEBOX, 1, {Arg(nDepth)}); },
            [&] { return BoxCells(TC_UNDERLINEBOX, 0xA1FA, {Arg(nDepth)}); },
            [&] { return BoxCells(TC_ACCENTBOX, 48000, {Arg(nDepth)}, {Cmd(TC_BOXPARAM, 0)}); },
            [&] { return MatrixCells(1 + Below(3), Arg(nDepth)); },
            [&] { return BoxCells(TC_STACKBOX, 7, {Arg(nDepth), Arg(nDepth)}, {Cmd(TC_BOXPARAM, 0)}); },
            [&] { return BoxCells(TC_INTEGRALBOX, 1 << 8, {Arg(nDepth), Arg(nDepth)}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)}); },
            [&] { return BoxCells(TC_OPERATORBOX, 0xA1C6, {Arg(nDepth), Arg(nDepth)}, {Cmd(TC_BOXPARAM), Cmd(TC_BOXPARAM)}); },
        };
        return kinds[Below(int(std::size(kinds)))]();
    }

    platform::CRandom15 m_Random;
    bool m_bPlain = false;
    bool m_bLineEnds = false;
    bool m_bGroupEnds = false;
};

TYPESETRUN MrTypesetRoute(const Cells& source, BOOL bLight, const BLKATTR& attr = BLKATTR())
{
    CTextEngineState& state = GetTextEngineState();
    const BOOL before = state.IsLightArguments();
    state.SetLightArguments(bLight);
    TYPESETRUN run = TestHost::Typeset(source, kMrRect, TestHost::ProgramLineEnv(), attr);
    state.SetLightArguments(before);
    return run;
}

// The source set on one route with every warning answered as a user would (a justified line
// past the pen limit asks for OK before it closes): the texts of the warnings shown.
std::vector<CString> MrTypesetAnswered(const Cells& source, BOOL bLight, const BLKATTR& attr, TYPESETRUN& run)
{
    platform::ui::CTestDriver driver;
    run = MrTypesetRoute(source, bLight, attr);
    std::vector<CString> warnings;
    for (const platform::ui::ShownPrompt& p : driver.Transcript())
        warnings.push_back(p.strText);
    return warnings;
}

// The source set on the light and on the full route gives the same cells, overflow, depth and
// warnings.
void MrExpectSameOnBothRoutes(const Cells& source, const BLKATTR& attr, std::uint32_t seed)
{
    TYPESETRUN light;
    TYPESETRUN full;
    const std::vector<CString> lightWarnings = MrTypesetAnswered(source, TRUE, attr, light);
    const std::vector<CString> fullWarnings = MrTypesetAnswered(source, FALSE, attr, full);
    EXPECT_EQ(lightWarnings, fullWarnings) << "seed " << seed;
    ASSERT_FALSE(full.out.empty()) << "seed " << seed;
    ASSERT_LT(full.out.size(), size_t(DESTBUF_TOOLONG)) << "seed " << seed;
    ASSERT_EQ(light.out.size(), full.out.size()) << "seed " << seed;
    for (size_t i = 0; i < full.out.size(); ++i)
        ASSERT_EQ(light.out[i], full.out[i]) << "seed " << seed << ", cell " << i;
    EXPECT_EQ(light.overflow, full.overflow) << "seed " << seed;
    EXPECT_EQ(light.place.bottom, full.place.bottom) << "seed " << seed;
}

TEST(MathBoxReuse, RandomFormulasComeOutAlikeOnTheLightAndTheFullRoute)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const Cells source = MrRandomFormula(seed).Text(1200);
        MrExpectSameOnBothRoutes(source, BLKATTR(), seed);
        if (HasFatalFailure())
            return;
    }
}

// Arguments of ideographs alone, which the light route sets without a nested formatter, mixed
// with every argument it leaves to one: Latin letters, commands, nested boxes, runs longer
// than it looks ahead, environments with character spacing or phonetic runs, vertical and
// reversed blocks.
TEST(MathBoxReuse, RandomPlainArgumentsComeOutAlikeOnTheLightAndTheFullRoute)
{
    const DWORD layouts[] = {0, 0, 0, BLKATTR_VERTICAL, 0, 0, BLKATTR_REVERSED};
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const Cells source = MrRandomFormula(seed, true).Text(1200);
        BLKATTR attr;
        attr.dwFlags = layouts[seed % std::size(layouts)];
        MrExpectSameOnBothRoutes(source, attr, seed);
        if (HasFatalFailure())
            return;
    }
}

// Arguments that are one box and lines that end after a box, a space or inside runs centred or
// flush right: the light route keeps of a box argument's last token only its extent where the
// line fits and nothing else reads the rest.
TEST(MathBoxReuse, RandomLineEndsComeOutAlikeOnTheLightAndTheFullRoute)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const Cells source = MrRandomFormula(seed, false, true).Text(1200);
        MrExpectSameOnBothRoutes(source, BLKATTR(), seed);
        if (HasFatalFailure())
            return;
    }
}

// As above, with open vertical groups and justified ends among the line ends: a justified end
// outside a box before a long run warns that the line passes the pen limit and waits for OK.
TEST(MathBoxReuse, RandomGroupEndsComeOutAlikeOnTheLightAndTheFullRoute)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const Cells source = MrRandomFormula(seed, false, true, true).Text(1200);
        MrExpectSameOnBothRoutes(source, BLKATTR(), seed);
        if (HasFatalFailure())
            return;
    }
}

// Each way an argument's line can end, in a fraction, in a script and as a radical's index,
// set on both routes.
TEST(MathBoxReuse, ArgumentLineEndsComeOutAlikeOnTheLightAndTheFullRoute)
{
    const Cells box = BoxCells(TC_SUPERSCRIPTBOX, 0, {MrHan(1, 4)});
    const struct {
        const char* name;
        Cells arg;
    } cases[] = {
        {"characters", MrHan(3)},
        {"one box", box},
        {"characters and a box", MrJoin({MrHan(2), box})},
        {"a space at the end", MrJoin({MrHan(2), {Ch(' ')}})},
        {"a centred run", MrJoin({{Cmd(TC_CENTRERUN, 1)}, MrHan(2)})},
        {"a flush-right run", MrJoin({{Cmd(TC_RIGHTRUN, 1)}, MrHan(2)})},
        {"an open vertical group", MrJoin({{Cmd(TC_VGROUP, 30), Cmd(TC_VGROUPPARAM, 1)}, MrHan(2)})},
        {"a justified end", MrJoin({MrHan(2), {Cmd(TC_JUSTIFYEND, 0)}, MrHan(2)})},
        {"a line end", MrJoin({MrHan(2), {Cmd(TC_LINEEND)}, box})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Cells source = MrJoin({BoxCells(TC_MATHBOX, 0, {c.arg, MrHan(1)}),
                                     BoxCells(TC_RADICALBOX, 0, {BoxCells(TC_SUBSCRIPTBOX, 0, {c.arg}), c.arg}), MrHan(1)});
        MrExpectSameOnBothRoutes(source, BLKATTR(), 0);
    }
}

// The smallest text the random group ends stalled on: a justified line past the pen limit
// asks for OK. Answered, it is set alike on both routes and warned about once on each.
TEST(MathBoxReuse, AJustifiedLinePastThePenLimitAfterAFormulaWarnsOnceOnEachRoute)
{
    const Cells source = MrJoin({BoxCells(TC_MATHBOX, 0, {MrHan(2), MrHan(1)}), {Cmd(TC_JUSTIFYEND, 0)}, MrHan(300)});
    MrExpectSameOnBothRoutes(source, BLKATTR(), 0);
    for (const BOOL light : {TRUE, FALSE}) {
        TYPESETRUN run;
        EXPECT_EQ(MrTypesetAnswered(source, light, BLKATTR(), run), std::vector<CString>{"Too long in one justified line!"});
    }
}

// One argument set both ways by a formatter over the host: the light route writes the same
// cells and measures and leaves the host where the nested formatter does; where it declines
// it has read and written nothing.
class PlainArgument : public testing::Test {
protected:
    struct ROUTE {
        Cells out;
        BOXARG arg;
        Cells unread;
        bool plain = false;
    };

    ROUTE Set(const Cells& source, const LINEENV& argEnv, DWORD dwLayout, BOOL bLight)
    {
        TestHost host(source);
        LINEENV env = TestHost::ProgramLineEnv();
        OP_BLOCKBASE block;
        RECTFORMAT f;
        f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
               reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
               1000, nullptr, nullptr, &block, &env);
        BLKATTR attr;
        attr.dwFlags = dwLayout;
        f.SetBlkAttr(attr);
        f.AllocDestBuf(DESTBUF_INITCELLS);
        ROUTE r;
        LINEENV nestedEnv = argEnv;
        if (bLight) {
            r.plain = f.SetPlainArgument(&r.arg, nestedEnv);
            if (!r.plain) {
                EXPECT_EQ(f.m_nUsed, 0);
            }
        } else {
            CTextEngineState& state = GetTextEngineState();
            const BOOL before = state.IsLightArguments();
            state.SetLightArguments(FALSE);
            f.RunBoxArgument(&r.arg, argEnv, &nestedEnv, false, false);
            state.SetLightArguments(before);
        }
        r.out = Cells(f.m_pDest, f.m_pDest + f.m_nUsed);
        r.unread = host.Unread();
        if (HGLOBAL h = f.GetDestHandle()) {
            f.UnlockDestBuf();
            GlobalFree(h);
        }
        return r;
    }
};

TEST_F(PlainArgument, IsSetAsTheNestedFormatterSetsItOrLeftToIt)
{
    const Cells end = {Cmd(TC_ARGEND), MrHan(1, 50)[0]};
    LINEENV base = TestHost::ProgramLineEnv();
    base.m_nLeftIndent = base.m_nRightIndent = 0;
    LINEENV hanFont = base;
    hanFont.m_SimpleFont.SetFontLib(GetFontLibType(WORD(GetFontSize().GetType(0, &end[1].value, &base, FALSE, 0))));
    LINEENV raised = base;
    raised.m_SimpleFont.SetSuperscript(TRUE);
    LINEENV spaced = base;
    spaced.m_nCharSpace = 10;
    LINEENV annotated = base;
    annotated.m_RunMark.m_dwWord = 3;
    LINEENV indented = base;
    indented.m_nLeftIndent = 20;
    struct Case {
        const char* name;
        Cells source;
        const LINEENV* env;
        DWORD layout;
        bool plain;
    };
    const Case cases[] = {
        {"one ideograph", MrJoin({MrHan(1), end}), &base, 0, true},
        {"two, the font current", MrJoin({MrHan(2), end}), &hanFont, 0, true},
        {"raised, in the small em", MrJoin({MrHan(3), end}), &raised, 0, true},
        {"as many as are looked at", MrJoin({MrHan(15), end}), &base, 0, true},
        {"one more", MrJoin({MrHan(16), end}), &base, 0, false},
        {"a Latin letter", MrJoin({MrHan(1), {Ch('a')}, end}), &base, 0, false},
        {"a command", MrJoin({MrHan(1), {Cmd(TC_XSIZE, 30)}, MrHan(1), end}), &base, 0, false},
        {"a box", MrJoin({BoxCells(TC_SUPERSCRIPTBOX, 0, {MrHan(1)}), end}), &base, 0, false},
        {"empty", end, &base, 0, false},
        {"no end cell", MrHan(2), &base, 0, false},
        {"character spacing", MrJoin({MrHan(2), end}), &spaced, 0, false},
        {"phonetic run", MrJoin({MrHan(2), end}), &annotated, 0, false},
        {"indented", MrJoin({MrHan(2), end}), &indented, 0, false},
        {"vertical", MrJoin({MrHan(2), end}), &base, BLKATTR_VERTICAL, false},
        {"reversed", MrJoin({MrHan(2), end}), &base, BLKATTR_REVERSED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ROUTE light = Set(c.source, *c.env, c.layout, TRUE);
        ASSERT_EQ(light.plain, c.plain);
        if (!c.plain) {
            EXPECT_EQ(light.unread, c.source);
            continue;
        }
        const ROUTE full = Set(c.source, *c.env, c.layout, FALSE);
        // The full route writes the difference into the argument's environment first.
        ASSERT_GE(full.out.size(), light.out.size());
        EXPECT_EQ(Cells(full.out.end() - std::ptrdiff_t(light.out.size()), full.out.end()), light.out);
        const int shift = int(full.out.size() - light.out.size());
        EXPECT_EQ(light.arg.nFirst + shift, full.arg.nFirst);
        EXPECT_EQ(light.arg.nEnd + shift, full.arg.nEnd);
        EXPECT_EQ(std::tie(light.arg.nLeft, light.arg.nTop, light.arg.nWidth, light.arg.nHeight, light.arg.nAscent),
                  std::tie(full.arg.nLeft, full.arg.nTop, full.arg.nWidth, full.arg.nHeight, full.arg.nAscent));
        EXPECT_EQ(std::tie(light.arg.wAlign, light.arg.nAlignX, light.arg.nAlign2),
                  std::tie(full.arg.wAlign, full.arg.nAlignX, full.arg.nAlign2));
        EXPECT_EQ(light.unread, full.unread);
    }
}

} // namespace

namespace {

// A block that turns too long while an argument's cells go in ends as any too-long block does:
// the host's text block keeps its environment and its marks keep their places, rather than
// what the argument's nested run borrowed of them.
TEST(MathBoxArgument, TooLongWhileTheCellsGoInPutsBackWhatTheArgumentBorrowed)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    TestHost host(MrJoin({MrHan(150), {Cmd(TC_ARGEND)}}));
    RECTTXTBLOCK block;
    block.m_LineEnv = TestHost::ProgramLineEnv();
    block.m_LineEnv.m_nLeftIndent = 30;
    LINEENV env;
    OP_BLOCKBASE marks;
    RECTFORMAT f;
    f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
           reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42, 1000,
           nullptr, &block, &marks, &env);
    f.AllocDestBuf(DESTBUF_INITCELLS);
    f.m_nUsed = 5;
    f.SavePosition(&marks.m_Start, 0);
    // Filled so far that the bracket before the argument fits and its 150 characters do not.
    f.m_nUsed = 0;
    while (f.m_nUsed < DESTBUF_TOOLONG - 110)
        f.WriteChar(TC_VOID, 0);
    LINEENV argEnv = block.m_LineEnv;
    argEnv.m_SimpleFont.SetXSize(28);
    argEnv.m_SimpleFont.SetYSize(28);
    argEnv.m_nLeftIndent = 0;
    LINEENV nestedEnv = argEnv;
    BOXARG arg;
    EXPECT_THROW(f.RunBoxArgument(&arg, argEnv, &nestedEnv, false, false), TEXTTOOLONG);

    EXPECT_EQ(block.m_LineEnv.m_SimpleFont.GetXSize(), 42);
    EXPECT_EQ(block.m_LineEnv.m_SimpleFont.GetYSize(), 42);
    EXPECT_EQ(block.m_LineEnv.m_nLeftIndent, 30);
    EXPECT_TRUE(marks.m_Start.m_dwFlags & MARK_PLACED);
    EXPECT_FALSE(marks.m_Start.m_dwFlags & MARK_WRITTENBACK);
    EXPECT_EQ(marks.m_Start.m_nIndex, 5);
    EXPECT_EQ(marks.m_Start.m_nBlockId, 0);
    EXPECT_EQ(marks.m_Start.m_pBlock, &block);
    if (HGLOBAL h = f.GetDestHandle()) {
        f.UnlockDestBuf();
        GlobalFree(h);
    }
}

} // namespace

