// Phonetic annotations: pinyin and zhuyin set beside or along their Chinese character in each
// position, the item limits, commands between the phonetic characters dropped, selection marks
// kept at their characters, and zhuyin symbols set as text with their tone marks.
#include "outside/quillan1/phoneticrecord.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kPtBase = 0xB0A1;
constexpr WORD kPtAfter = 0xB0A2;
constexpr int kPtEm = 108;
// Full-width pinyin letters n, i, h, a, o; zhuyin symbols and the falling tone.
constexpr WORD kPtN = 0xA3EE, kPtI = 0xA3E9, kPtH = 0xA3E8, kPtA = 0xA3E1, kPtO = 0xA3EF;
constexpr WORD kPtZhuyin1 = 0xA8C5, kPtZhuyin2 = 0xA8D0, kPtZhuyin3 = 0xA8E6, kPtZhuyin4 = 0xA8E7;
constexpr WORD kPtTone4 = 0xACF7;

WORD RunMark(int kind, int position) { return WORD(kind | (position << 2)); }

struct PTLINE {
    int top;
    int bottom;
    std::vector<TEXT> chars;
};

std::vector<PTLINE> PtLines(const Cells& out)
{
    std::vector<PTLINE> lines;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code == TC_LINERECORD && i + LINERECORD_CELLS <= out.size()) {
            lines.push_back({SHORT(out[i + 1].code), SHORT(out[i + 1].value), {}});
            i += LINERECORD_CELLS - 1;
        } else if (!IsCmt(out[i].code) && !lines.empty()) {
            lines.back().chars.push_back(out[i]);
        }
    }
    return lines;
}

TYPESETRUN PtTypeset(WORD mark, const Cells& content, const BLKATTR& attr = BLKATTR{})
{
    Cells text = {Cmd(TC_RUNMARK, mark)};
    text.insert(text.end(), content.begin(), content.end());
    text.push_back(Cmd(TC_RUNMARK, 0));
    text.push_back(Ch(kPtAfter));
    return TestHost::Typeset(text, RECT{0, 0, 3000, 0x7FFF}, LINEENV{}, attr);
}

TEST(Phonetics, PinyinAboveTheBaseAlongTheLine)
{
    const TYPESETRUN run = PtTypeset(RunMark(3, 3), {Ch(kPtBase), Ch(kPtN), Ch(kPtI)});
    const auto lines = PtLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto& c = lines[0].chars;
    ASSERT_EQ(c.size(), 4u);
    // Two letters half the base size: one small em (54) each, 108 long: as long as the base,
    // so both start at 0; the next character follows the longer of the two.
    EXPECT_EQ(c[0], ChAt(0, kPtBase));
    EXPECT_EQ(c[1], ChAt(0, kPtN));
    EXPECT_EQ(c[2], ChAt(54, kPtI));
    EXPECT_EQ(c[3].value, kPtAfter);
    EXPECT_GE(SHORT(c[3].code), kPtEm);
    // The annotation is written small and the base size comes back after it.
    const Cells small = {Cmd(TC_BRACKET, 0), Cmd(TC_XSIZE, 21), Cmd(TC_YSIZE, 21)};
    EXPECT_NE(std::search(run.out.begin(), run.out.end(), small.begin(), small.end()), run.out.end());
    // It reaches above the plain line: thickness 54 and a quarter-em gap.
    const auto plain = PtLines(PtTypeset(0, {Ch(kPtBase)}).out);
    EXPECT_LT(lines[0].top, plain[0].top);
}

TEST(Phonetics, PositionsBesideTheBaseWidenTheAdvance)
{
    // Positions 0 and 2 in horizontal text put the annotation across the line: base and
    // annotation share the width, the annotation after the base for 0, before it for 2.
    for (int position : {0, 2}) {
        const auto lines = PtLines(PtTypeset(RunMark(3, position), {Ch(kPtBase), Ch(kPtN), Ch(kPtI)}).out);
        ASSERT_EQ(lines.size(), 1u);
        const auto& c = lines[0].chars;
        ASSERT_EQ(c.size(), 4u) << position;
        const int baseX = SHORT(c[0].code), annX = SHORT(c[1].code);
        if (position == 0) {
            EXPECT_EQ(baseX, 0);
            EXPECT_GT(annX, baseX);
        } else {
            EXPECT_LT(annX, baseX);
        }
        EXPECT_GT(SHORT(c[3].code), kPtEm) << "the advance takes the annotation too";
    }
    // Without any phonetic character the default annotation still takes its room.
    const auto bare = PtLines(PtTypeset(RunMark(3, 3), {Ch(kPtBase)}).out);
    const auto plain = PtLines(PtTypeset(0, {Ch(kPtBase)}).out);
    EXPECT_LT(bare[0].top, plain[0].top);
}

TEST(Phonetics, ItemLimitsCommandsAndMarks)
{
    // Seven pinyin letters: six are taken, the seventh stays text at the base size.
    const Cells seven = {Ch(kPtBase), Ch(kPtN), Ch(kPtI), Ch(kPtH), Ch(kPtA), Ch(kPtO), Ch(kPtN), Ch(kPtI)};
    const auto pinyin = PtLines(PtTypeset(RunMark(3, 3), seven).out);
    ASSERT_EQ(pinyin.size(), 1u);
    ASSERT_EQ(pinyin[0].chars.size(), 9u);
    EXPECT_EQ(SHORT(pinyin[0].chars[6].code), 5 * 54) << "the sixth item";
    EXPECT_GE(SHORT(pinyin[0].chars[7].code), 6 * 54) << "the seventh letter follows as text";

    // Four zhuyin symbols: three are taken.
    const Cells four = {Ch(kPtBase), Ch(kPtZhuyin1), Ch(kPtZhuyin2), Ch(kPtZhuyin3), Ch(kPtZhuyin4)};
    const TYPESETRUN zhuyin = PtTypeset(RunMark(1, 3), four);
    const auto zl = PtLines(zhuyin.out);
    ASSERT_EQ(zl.size(), 1u);
    ASSERT_EQ(zl[0].chars.size(), 6u);
    EXPECT_EQ(SHORT(zl[0].chars[3].code), 2 * 36) << "zhuyin a third of the base size";
    EXPECT_GE(SHORT(zl[0].chars[4].code), kPtEm) << "the fourth symbol is text after the base";

    // A slant between the letters is dropped; a selection mark stays at its letter.
    const TYPESETRUN marked = PtTypeset(RunMark(3, 3), {Ch(kPtBase), Ch(kPtN), Cmd(TC_SLANT, 12),
                                                        Cmd(TC_POSMARK, POSMARK_START), Ch(kPtI)});
    EXPECT_EQ(std::count(marked.out.begin(), marked.out.end(), Cmd(TC_SLANT, 12)), 0);
    const int at = marked.marks.Start.nIndex;
    ASSERT_GT(at, 0);
    ASSERT_LT(size_t(at + 1), marked.out.size());
    EXPECT_EQ(marked.out[size_t(at) + 1].value, kPtI) << "the mark stands before its letter's cells";
}

TEST(Phonetics, ZhuyinTextKeepsItsToneMarks)
{
    // Kind 2: zhuyin symbols set as text, each tone mark with its symbol, above it.
    const TYPESETRUN run = PtTypeset(RunMark(2, 0), {Ch(kPtZhuyin1), Ch(kPtTone4), Ch(kPtZhuyin2)});
    const auto lines = PtLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto& c = lines[0].chars;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].value, kPtZhuyin1);
    EXPECT_EQ(c[1].value, kPtTone4);
    EXPECT_EQ(c[1].code, c[0].code) << "the tone stands at its symbol";
    EXPECT_EQ(SHORT(c[2].code), SHORT(c[0].code) + kPtEm);
}

TEST(Phonetics, RecordMeasuring)
{
    ZYRECORD rec;
    rec.m_nCount = 2;
    rec.m_Items[0].dwChar = kPtN;
    rec.m_Items[1].dwChar = kPtI;
    rec.m_Items[1].dwTone = kPtTone4;
    rec.m_nXSize = 21;
    rec.m_nYSize = 42;
    const CSize along = rec.Formatting(nullptr, nullptr);
    EXPECT_EQ(along, CSize(2 * 54, 108));
    EXPECT_EQ(HIWORD(rec.m_Items[1].dwChar), 54);
    EXPECT_EQ(HIWORD(rec.m_Items[1].dwTone), 54);
    rec.m_dwFlags = ZYFLAG_VERTICAL;
    EXPECT_EQ(rec.Formatting(nullptr, nullptr), CSize(2 * 108, 54));
}

} // namespace
