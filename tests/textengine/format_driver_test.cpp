// The formatter driven as the drawing program drives it: lines, their records and positions,
// what does not fit, and the too-long block.
#include "platform/core/globalmem.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windefs.h"
#include "tests/textengine/format_minimalhost.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

namespace {

constexpr WORD kIdeograph = 0xB0A1;
constexpr int kEm = 108;       // size 42 in engine units
constexpr int kLineGap = 54;   // the default line gap

struct FormatRun {
    Cells out;
    Cells rest;
    OPBLOCK block;
    PLACERECT place;
    LINEENV env;
    UINT result = 0;
    bool nullHandle = false;
};

struct LineRec {
    int first;
    int baseline;
    int top;
    int bottom;
    int left;
    int right;
    int count;
    WORD flags;
};

FormatRun Typeset(const Cells& text, PLACERECT place, const BLKATTR& attr = BLKATTR{}, LINEENV env = LINEENV{},
                  FORMATPARAM param = FORMATPARAM{})
{
    MinimalSource source(text);
    FormatRun run;
    PROCS procs = MinimalSource::Procs();
    BLKATTR blk = attr;
    run.env = env;
    auto* pFormat = new PUBLICRECTFORMAT(&procs, &place, &blk, &run.block, &run.env, 42);
    pFormat->SetPlaceRect(place);
    run.result = pFormat->DoFormat(&param);
    pFormat->EndFormat();
    HGLOBAL h = pFormat->GetDestHandle();
    const int n = pFormat->GetDestLength();
    run.place = pFormat->GetPlaceRect();
    delete pFormat;
    run.nullHandle = h == nullptr;
    if (h) {
        const auto* p = static_cast<const TEXT*>(GlobalLock(h));
        run.out.assign(p, p + n);
        GlobalUnlock(h);
        GlobalFree(h);
    }
    run.rest = source.Rest();
    return run;
}

std::vector<LineRec> Lines(const Cells& out)
{
    std::vector<LineRec> lines;
    for (size_t i = 0; i + 4 <= out.size() && out[i].code == TC_LINERECORD;) {
        const WORD flags = out[i + 3].value;
        LineRec r{int(i), SHORT(out[i].value), SHORT(out[i + 1].code), SHORT(out[i + 1].value),
                  SHORT(out[i + 2].code), SHORT(out[i + 2].value), flags & LINEFLAG_COUNTMASK, flags};
        lines.push_back(r);
        i += size_t(std::max(r.count, 4));
    }
    return lines;
}

Cells Paragraphs(int nParagraphs, int nChars)
{
    Cells text;
    for (int p = 0; p < nParagraphs; ++p) {
        for (int c = 0; c < nChars; ++c)
            text.push_back(Ch(WORD(kIdeograph + p % 90)));
        text.push_back(Cmd(TC_LINEEND, WORD(p)));
    }
    return text;
}

// The character cells, in order; a line record's cells hold positions, not characters.
std::vector<TEXT> CharacterCells(const Cells& cells)
{
    std::vector<TEXT> chars;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].code == TC_LINERECORD)
            i += 3;
        else if (!IsCmt(cells[i].code))
            chars.push_back(cells[i]);
    }
    return chars;
}

std::vector<WORD> Characters(const Cells& cells)
{
    std::vector<WORD> chars;
    for (const TEXT& t : CharacterCells(cells))
        chars.push_back(t.value);
    return chars;
}

constexpr PLACERECT kWide{0, 0, 0x7FFF, 0x7FFF, 0, 1};

} // namespace

TEST(FormatDriver, EmptyTextGivesNoOutput)
{
    const FormatRun run = Typeset({}, kWide);
    EXPECT_TRUE(run.nullHandle);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.result, 0u);
}

TEST(FormatDriver, OneLineIsReadableFromItsRecord)
{
    const FormatRun run = Typeset({Ch(kIdeograph), Ch(kIdeograph + 1), Ch(kIdeograph + 2)}, kWide);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const LineRec& line = lines[0];
    EXPECT_EQ(line.count, int(run.out.size()));
    EXPECT_EQ(line.baseline + line.top, 0);  // the first line's top is the start position
    EXPECT_EQ(line.bottom - line.top, kEm);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, 3 * kEm);
    // The characters follow one em apart, after the line-start commands.
    std::vector<int> xs;
    for (const TEXT& t : CharacterCells(run.out))
        xs.push_back(t.code);
    EXPECT_EQ(xs, (std::vector<int>{0, kEm, 2 * kEm}));
    EXPECT_TRUE(run.rest.empty());
    EXPECT_EQ(run.result, 0u);
    // The placement's bottom is where the next line would have started.
    EXPECT_EQ(run.place.bottom, kEm + kLineGap);
}

TEST(FormatDriver, LinePositionsFollowGapGridAndDistance)
{
    struct Case {
        const char* name;
        int nStartY;
        LONG nLineGap;
        DWORD dwLinePitch;  // kind in bits 0-1, distance above
        DWORD dwBlkFlags;
        int nGridPitch;
        std::vector<int> tops;
    };
    const Case cases[] = {
        {"gap", 0, kLineGap, 0, 0, 162, {0, 162, 324}},
        {"no gap", 0, 0, 0, 0, 162, {0, 108, 216}},
        {"grid of 162 from 10", 10, kLineGap, 0, BLKATTR_PITCHGRID, 162, {10, 162, 324}},
        {"grid rounds up past 4", 0, 0, 0, BLKATTR_PITCHGRID, 100, {0, 200, 400}},
        {"grid keeps a remainder of 4", 0, 0, 0, BLKATTR_PITCHGRID, 104, {0, 104, 208}},
        {"grid of 0 is no grid", 0, kLineGap, 0, BLKATTR_PITCHGRID, 0, {0, 162, 324}},
        {"fixed distance", 0, kLineGap, (300 << 2) | 1, 0, 162, {0, 300, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LINEENV env;
        env.m_nLineGap = c.nLineGap;
        env.m_dwLinePitch = c.dwLinePitch;
        BLKATTR attr;
        attr.dwFlags = c.dwBlkFlags;
        attr.nLinePitch = c.nGridPitch;
        FORMATPARAM param;
        param.nStartY = c.nStartY;
        const FormatRun run = Typeset(Paragraphs(3, 2), kWide, attr, env, param);
        std::vector<int> tops;
        for (const LineRec& line : Lines(run.out)) {
            tops.push_back(line.baseline + line.top);
            // Each line ends with its paragraph end, value kept.
            EXPECT_EQ(run.out[size_t(line.first + line.count - 1)].code, TC_LINEEND);
        }
        EXPECT_EQ(tops, c.tops);
    }
}

TEST(FormatDriver, LinesThatFindNoRoomStayUnread)
{
    const Cells text = Paragraphs(3, 2);
    // Two lines fit: the second ends at 270, the third would start at 324.
    const FormatRun run = Typeset(text, PLACERECT{0, 0, 1000, 300, 0, 1});
    ASSERT_EQ(Lines(run.out).size(), 2u);
    const Cells third(text.begin() + 6, text.end());
    EXPECT_EQ(run.rest, third);
    EXPECT_EQ(run.out.back(), Cmd(TC_LINEEND, 1));
}

TEST(FormatDriver, OverhangDecidesWhetherALowRectangleTakesALine)
{
    const Cells text = Paragraphs(1, 2);
    const FormatRun strict = Typeset(text, PLACERECT{0, 0, 1000, 50, 0, 1});
    EXPECT_TRUE(strict.nullHandle);
    EXPECT_EQ(strict.rest, text);
    const FormatRun overhang = Typeset(text, PLACERECT{0, 0, 1000, 50, 1, 1});
    EXPECT_EQ(Lines(overhang.out).size(), 1u);
    EXPECT_TRUE(overhang.rest.empty());
}

TEST(FormatDriver, SizeZeroFormatsWithoutDividingByIt)
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(0);
    env.m_SimpleFont.SetYSize(0);
    const FormatRun run = Typeset(Paragraphs(2, 3), kWide, BLKATTR{}, env);
    EXPECT_EQ(Characters(run.out).size(), 6u);
}

// A block too long: one warning, the status word, and no character lost between the output
// and what the host still holds.
TEST(FormatDriver, TooLongBlockWarnsOnceAndLosesNothing)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    LINEENV env;
    env.m_nLineGap = 0;
    const Cells text = Paragraphs(200, 100);
    PLACERECT place = kWide;
    place.status = 0;
    const FormatRun run = Typeset(text, place, BLKATTR{}, env);
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(driver.Transcript()[0].strText, "一个文字块中内容太长!\n请将一个大块分成几个小块.");
    EXPECT_EQ(driver.Transcript()[0].nType & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(run.place.status, PLACESTATUS_TOOLONG);
    EXPECT_LT(run.out.size(), size_t(DESTBUF_TOOLONG));
    // The output holds whole lines only.
    const auto lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(size_t(lines.back().first + lines.back().count), run.out.size());
    std::vector<WORD> all = Characters(run.out);
    const std::vector<WORD> rest = Characters(run.rest);
    all.insert(all.end(), rest.begin(), rest.end());
    EXPECT_EQ(all, Characters(text));
}

TEST(FormatDriver, TakeOverBeyondTheLimitIsRefusedAsTooLong)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    const Cells text = Paragraphs(1, 16400);
    FORMATPARAM param;
    param.nTakeOver = int(text.size());
    PLACERECT place = kWide;
    place.status = 0;
    const FormatRun run = Typeset(text, place, BLKATTR{}, LINEENV{}, param);
    EXPECT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(run.place.status, PLACESTATUS_TOOLONG);
    EXPECT_TRUE(run.nullHandle);
    EXPECT_EQ(run.rest.size(), text.size());
}
