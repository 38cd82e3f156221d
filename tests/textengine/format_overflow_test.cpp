// Spreading a width difference over a line's glue: stretching by levels and single units from
// the last point back, shrinking by levels; and the first break record cut inside a word too
// long to hyphenate.
#include "platform/core/globalmem.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A formatter over an empty host with one line in its buffer: a, space, b, space, c at 0, 50,
// 100, 150 and 200, with glue after each space.
class Glue : public testing::Test {
protected:
    Glue() : m_host(Cells{})
    {
        m_f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                 reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
                 1000, nullptr, nullptr, &m_block, &m_env);
        m_f.AllocDestBuf(DESTBUF_INITCELLS);
        for (const TEXT& t : Cells{Cmd(TC_LINERECORD), TEXT{}, TEXT{}, Cmd(TC_LINERECORD_END, 4), ChAt(0, 'a'),
                                   ChAt(50, ' '), ChAt(100, 'b'), ChAt(150, ' '), ChAt(200, 'c')})
            m_f.WriteChar(t.code, t.value);
        m_f.m_nLineStart = 0;
        m_f.m_nLineEnd = m_f.m_nUsed;
    }
    ~Glue() override
    {
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }
    void Stretch(WORD flags0, WORD flags1)
    {
        m_f.m_pStretch[0] = STRETCHPOINT{6, flags0, 0};
        m_f.m_pStretch[1] = STRETCHPOINT{8, flags1, 0};
        m_f.m_nStretchCount = 2;
        m_f.RecountStretch(2, 0);
    }
    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (int i = 4; i < m_f.m_nUsed; ++i)
            xs.push_back(SHORT(m_f.m_pDest[i].code));
        return xs;
    }

    TestHost m_host;
    OP_BLOCKBASE m_block;
    LINEENV m_env;
    RECTFORMAT m_f;
};

TEST_F(Glue, StretchHandsOutUnitsFromTheLastPointBack)
{
    Stretch(0, 0);
    m_f.StretchLine(11, 108, 1);
    // Two units: 5 each and the odd one to the last gap; the last cell moves by the whole 11.
    EXPECT_EQ(Xs(), (std::vector<int>{0, 50, 105, 155, 211}));
}

TEST_F(Glue, StretchByLevelsNeverMoreThanAQuarterEmPerLevel)
{
    // Weights 1 and 3: the first pass whose levels take no more than the amount at a quarter
    // em each gives level 1 to the weight-1 point only; the rest goes out in units.
    Stretch(STRETCH_PRIO1, STRETCH_PRIO3);
    m_f.StretchLine(100, 108, 1);
    EXPECT_EQ(Xs(), (std::vector<int>{0, 50, 100 + 63, 150 + 63, 200 + 100}));
    EXPECT_EQ(m_f.m_pStretch[0].wLevel & 3, 1);
    EXPECT_EQ(m_f.m_pStretch[1].wLevel & 3, 0);
}

TEST_F(Glue, ShrinkByLevels)
{
    m_f.m_pShrink[0] = SHRINKPOINT{6, SHRINK_PRIO1};
    m_f.m_pShrink[1] = SHRINKPOINT{8, SHRINK_PRIO1};
    m_f.m_nShrinkCount = 2;
    m_f.RecountShrink(2, 0);
    EXPECT_EQ(m_f.m_nShrinkWeight, 2);
    m_f.ShrinkLine(20, 108, 1);
    EXPECT_EQ(Xs(), (std::vector<int>{0, 50, 90, 140, 180}));
    // Nothing to shrink: nothing moves.
    m_f.m_nShrinkCount = 0;
    m_f.ShrinkLine(20, 108, 1);
    EXPECT_EQ(Xs(), (std::vector<int>{0, 50, 90, 140, 180}));
}

// A word too long for the word buffer in the line's first break record is cut at the last
// letter that starts within the line, with a void cell in place of a hyphen; the rest of the
// word keeps its break record and is cut again on the next line, and hyphenated once it is
// short enough.
TEST(OverfullLine, FirstRecordCutInsideAnOverlongWord)
{
    Cells source = Cells(40, Ch('m'));
    source.push_back(Cmd(TC_LINEEND));
    const TYPESETRUN run = TestHost::Typeset(source, RECT{0, 0, 500, 0x7FFF}, LINEENV{});
    std::vector<Cells> lines;
    for (size_t i = 0; i < run.out.size(); ++i) {
        if (run.out[i].code == TC_LINERECORD) {
            lines.emplace_back();
            i += LINERECORD_CELLS - 1;
        } else if (!lines.empty()) {
            lines.back().push_back(run.out[i]);
        }
    }
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0].back(), Cmd(TC_VOID, 0)) << "the cut, without a hyphen";
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), Cmd(TC_BRACKET, 0)), 0);
    size_t letters = 0;
    for (const Cells& line : lines) {
        std::vector<int> xs;
        for (const TEXT& t : line)
            if (t.value == 'm')
                xs.push_back(t.code);
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(xs.front(), 0) << "each part starts at the line's left";
        EXPECT_LT(xs.back(), 500);
        letters += xs.size();
    }
    EXPECT_EQ(letters, 40u);
}

} // namespace
