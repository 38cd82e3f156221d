// What the driver closes at a line's end: centred and flush-right runs, justified lines,
// vertical groups, the rewriting of reversed lines, and objects set at full size between
// raised characters. Ideographs are one em (108 units) wide, so every position is known.
#include "platform/ui/testing/testdriver.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kLcHan = 0xB0A1;
constexpr int kLcEm = 108;

struct LCLINE {
    int baseline;
    int top;
    int bottom;
    std::vector<TEXT> chars;
};

std::vector<LCLINE> LcLines(const Cells& out)
{
    std::vector<LCLINE> lines;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= out.size()) {
            lines.push_back({SHORT(out[i].value), SHORT(out[i + 1].code), SHORT(out[i + 1].value), {}});
            i += LINERECORD_CELLS - 1;
        } else if (!IsCmt(out[i].code) && !lines.empty()) {
            lines.back().chars.push_back(out[i]);
        }
    }
    return lines;
}

std::vector<int> Xs(const LCLINE& line)
{
    std::vector<int> xs;
    for (const TEXT& t : line.chars)
        xs.push_back(SHORT(t.code));
    return xs;
}

Cells Han(int n)
{
    Cells cells;
    for (int k = 0; k < n; ++k)
        cells.push_back(Ch(WORD(kLcHan + k)));
    return cells;
}

Cells Join(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TYPESETRUN LcTypeset(const Cells& text, int right, const BLKATTR& attr = BLKATTR{})
{
    return TestHost::Typeset(text, RECT{0, 0, right, 0x7FFF}, LINEENV{}, attr);
}

TEST(AlignRuns, CentredAndFlushRightRunsTakeTheRoomLeft)
{
    struct Case {
        const char* what;
        Cells text;
        std::vector<int> xs;
    } cases[] = {
        {"centred", Join({{Cmd(TC_CENTRERUN, 1)}, Han(3), {Cmd(TC_LINEEND)}}), {338, 446, 554}},
        {"flush right", Join({{Cmd(TC_RIGHTRUN, 1)}, Han(3), {Cmd(TC_LINEEND)}}), {676, 784, 892}},
        // The aligned part ends at the value-3 mark: the line ends there too.
        {"flush right to its end mark", Join({{Cmd(TC_RIGHTRUN, 1)}, Han(2), {Cmd(TC_RIGHTRUN, 3)}, Han(1)}),
         {784, 892}},
    };
    for (const Case& c : cases) {
        const auto lines = LcLines(LcTypeset(c.text, 1000).out);
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(Xs(lines[0]), c.xs) << c.what;
    }
}

TEST(JustifiedLines, TokensSpreadToTheMeasure)
{
    // Two ideographs, then a justified segment of three: the gaps share the room left, the
    // first unit of the remainder going to the last gap, and the last token ends at the right.
    for (int right : {1000, 1001}) {
        const Cells text = Join({Han(2), {Cmd(TC_JUSTIFYEND, 0)}, Han(3), {Cmd(TC_JUSTIFYCLOSE), Cmd(TC_LINEEND)}});
        const TYPESETRUN run = LcTypeset(text, right);
        const auto lines = LcLines(run.out);
        ASSERT_FALSE(lines.empty());
        const int d0 = right - 5 * kLcEm;
        const int step = d0 / 2;
        EXPECT_EQ(Xs(lines[0]),
                  (std::vector<int>{0, kLcEm, 2 * kLcEm, 3 * kLcEm + d0 - step - d0 % 2, 4 * kLcEm + d0}))
            << right;
        EXPECT_EQ(Xs(lines[0]).back() + kLcEm, right);
    }

    // One token is centred in the room left.
    const auto single = LcLines(LcTypeset(Join({{Cmd(TC_JUSTIFYEND, 0)}, Han(1), {Cmd(TC_JUSTIFYCLOSE)}}), 1000).out);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(Xs(single[0]), (std::vector<int>{(1000 - kLcEm) / 2}));

    // A justified line closed at once leaves a void cell and the line goes on.
    const TYPESETRUN open = LcTypeset(Join({Han(1), {Cmd(TC_JUSTIFYEND, 0), Cmd(TC_JUSTIFYCLOSE)}, Han(1)}), 1000);
    const auto cont = LcLines(open.out);
    ASSERT_EQ(cont.size(), 1u);
    EXPECT_EQ(Xs(cont[0]), (std::vector<int>{0, kLcEm}));
    EXPECT_EQ(std::count(open.out.begin(), open.out.end(), Cmd(TC_JUSTIFYEND, 0)), 0);
}

TEST(JustifiedLines, APenPastTheLimitWarnsAndClosesTheLine)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    // 28672 units hold 265 ideographs; the 266th passes the limit.
    const Cells text = Join({{Cmd(TC_JUSTIFYEND, 0)}, Han(300), {Cmd(TC_LINEEND)}});
    const TYPESETRUN run = TestHost::Typeset(text, RECT{0, 0, 0x7FFF, 0x7FFF}, LINEENV{});
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(driver.Transcript()[0].strText, "Too long in one justified line!");
    EXPECT_EQ(driver.Transcript()[0].nType & MB_ICONMASK, MB_ICONWARNING);
    // The line is closed where it stood, and the rest follows on the next line.
    const auto lines = LcLines(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].chars.size(), 266u);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), Cmd(TC_JUSTIFYCLOSE, 0)), 1);
    size_t all = 0;
    for (const auto& l : lines)
        all += l.chars.size();
    EXPECT_EQ(all, 300u);
}

TEST(VerticalGroups, LinesOfAGroupTakeItsExtentAlignedByMode)
{
    const Cells plainText = Join({Han(1), {Cmd(TC_LINEEND)}, Han(1), {Cmd(TC_LINEEND)}, Han(1)});
    const auto plain = LcLines(LcTypeset(plainText, 1000).out);
    ASSERT_EQ(plain.size(), 3u);
    const int top0 = plain[0].baseline + plain[0].top;
    const int top1 = plain[1].baseline + plain[1].top;
    const int height = plain[0].bottom - plain[0].top;
    const int gap = top1 - (top0 + height);
    const int covered = top1 + height - top0;
    constexpr int kExtent = 1000;
    struct Case {
        WORD mode;
        int offset;
        int shift;
    } cases[] = {{0, 0, 0},
                 {0, 20, 20},
                 {1, 0, (kExtent - covered) / 2},
                 {1, 20, 20 + (kExtent - 20 - covered) / 2},
                 {2, 0, kExtent - covered}};
    for (const Case& c : cases) {
        const Cells text = Join({{Cmd(TC_VGROUP, kExtent), Cmd(TC_VGROUPPARAM, WORD(c.offset * 4 + c.mode))}, Han(1),
                                 {Cmd(TC_LINEEND)}, Han(1), {Cmd(TC_VGROUPEND), Cmd(TC_LINEEND)}, Han(1)});
        const auto lines = LcLines(LcTypeset(text, 1000).out);
        ASSERT_EQ(lines.size(), 3u) << c.mode;
        EXPECT_EQ(lines[0].baseline, plain[0].baseline + c.shift) << "mode " << c.mode << ", offset " << c.offset;
        EXPECT_EQ(lines[1].baseline, plain[1].baseline + c.shift) << "mode " << c.mode << ", offset " << c.offset;
        // The next line starts one line gap below the group's extent.
        EXPECT_EQ(lines[2].baseline + lines[2].top, top0 + kExtent + gap) << "mode " << c.mode;
    }
}

TEST(ReversedLines, CharactersTakeTheirRightEdgeAndLatinRunsAreMirrored)
{
    // The worked example: letters at 100 and 120, 20 and 30 wide, mirrored within 100 to 150.
    Cells run = {ChAt(100, 'a'), Cmd(TC_XSIZE, 60), ChAt(120, 'b')};
    MirrorRun(100, 150, run.data(), int(run.size()));
    EXPECT_EQ(run, (Cells{ChAt(150, 'a'), Cmd(TC_XSIZE, 60), ChAt(130, 'b')}));
    EXPECT_TRUE(IsLatinAlnum('7') && IsLatinAlnum(0xA3C1) && IsLatinAlnum(0xAAB1));
    EXPECT_FALSE(IsLatinAlnum(0xB0A1) || IsLatinAlnum(' '));

    BLKATTR reversed;
    reversed.dwFlags = BLKATTR_REVERSED;
    const Cells text = Join({Han(2), {Ch('a'), Ch('b')}, Han(1)});
    const auto normal = LcLines(LcTypeset(text, 3000).out);
    const auto mirrored = LcLines(LcTypeset(text, 3000, reversed).out);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(mirrored.size(), 1u);
    const std::vector<int> n = Xs(normal[0]), m = Xs(mirrored[0]);
    ASSERT_EQ(n.size(), 5u);
    ASSERT_EQ(m.size(), 5u);
    // Ideographs: their right edge.
    EXPECT_EQ(m[0], n[0] + kLcEm);
    EXPECT_EQ(m[1], n[1] + kLcEm);
    EXPECT_EQ(m[4], n[4] + kLcEm);
    // The letters: the first takes the run's right end, the second stands its width further left.
    EXPECT_EQ(m[2] - m[3], n[3] - n[2]);
    EXPECT_GT(m[2], n[3]);
    EXPECT_LE(m[2], n[4]);
}

TEST(ObjectCommands, ObjectsBetweenRaisedCharactersAreSetAtFullSize)
{
    const Cells text = {Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42), Cmd(TC_SUPERSCRIPT, 1), Ch(kLcHan), Cmd(TC_MATHBOX, 0),
                        Ch(kLcHan), Cmd(TC_ARGEND), Ch(kLcHan), Cmd(TC_ARGEND), Cmd(TC_MATHBOX_END), Ch(kLcHan)};
    const TYPESETRUN run = LcTypeset(text, 3000);
    const Cells full = {Cmd(TC_BRACKET, BRACKET_DISPLAYONLY), Cmd(TC_XSIZE, 42), Cmd(TC_YSIZE, 42),
                        Cmd(TC_BRACKET_END, 0)};
    const Cells reduced = {Cmd(TC_BRACKET, BRACKET_DISPLAYONLY), Cmd(TC_XSIZE, 24), Cmd(TC_YSIZE, 24),
                           Cmd(TC_BRACKET_END, 0)};
    auto found = std::search(run.out.begin(), run.out.end(), full.begin(), full.end());
    ASSERT_NE(found, run.out.end());
    // The box follows at full size and the reduced size comes back after its close.
    const auto open = std::find(found, run.out.end(), Cmd(TC_MATHBOX, 0));
    ASSERT_NE(open, run.out.end());
    EXPECT_EQ(std::search(found + 4, open, reduced.begin(), reduced.end()), open);
    const auto close = std::find(open, run.out.end(), Cmd(TC_MATHBOX_END, 0));
    ASSERT_NE(close, run.out.end());
    EXPECT_NE(std::search(close, run.out.end(), reduced.begin(), reduced.end()), run.out.end());
    const auto lines = LcLines(run.out);
    const auto& chars = lines[0].chars;
    EXPECT_EQ(std::count_if(chars.begin(), chars.end(), [](const TEXT& t) { return t.value == kLcHan; }), 4);
}

} // namespace
