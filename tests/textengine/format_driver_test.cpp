// The formatter driven as the drawing program drives it: lines, their records and positions,
// what does not fit, and the too-long block.
#include "platform/core/globalmem.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windefs.h"
#include "tests/textengine/support/testhost.h"
#include "textengine/include/publicrectformat.h"
#include "textengine/format/rectformat.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

constexpr WORD kDrvIdeograph = 0xB0A1;
constexpr int kDrvEm = 108;       // size 42 in engine units
constexpr int kDrvLineGap = 54;   // the default line gap

struct DriverRun {
    Cells out;
    Cells rest;
    OPBLOCK block;
    PLACERECT place;
    LINEENV env;
    UINT result = 0;
    bool nullHandle = false;
};

struct DriverLine {
    int first;
    int baseline;
    int top;
    int bottom;
    int left;
    int right;
    int count;
    WORD flags;
};

DriverRun TypesetCells(const Cells& text, PLACERECT place, const BLKATTR& attr = BLKATTR{}, LINEENV env = LINEENV{},
                  FORMATPARAM param = FORMATPARAM{})
{
    TestHost source(text);
    DriverRun run;
    PROCS procs{&TestHost::UngetChars, &TestHost::GetChar, &TestHost::ReadBlock, &TestHost::Remaining};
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
        // The host receives the block unlocked: this lock was the only one.
        EXPECT_FALSE(GlobalUnlock(h));
        GlobalFree(h);
    }
    run.rest = source.Unread();
    return run;
}

std::vector<DriverLine> DriverLines(const Cells& out)
{
    std::vector<DriverLine> lines;
    for (size_t i = 0; i + 4 <= out.size() && out[i].code == TC_LINERECORD;) {
        const WORD flags = out[i + 3].value;
        DriverLine r{int(i), SHORT(out[i].value), SHORT(out[i + 1].code), SHORT(out[i + 1].value),
                  SHORT(out[i + 2].code), SHORT(out[i + 2].value), flags & LINEFLAG_COUNTMASK, flags};
        lines.push_back(r);
        i += size_t(std::max(r.count, 4));
    }
    return lines;
}

Cells DriverParagraphs(int nParagraphs, int nChars)
{
    Cells text;
    for (int p = 0; p < nParagraphs; ++p) {
        for (int c = 0; c < nChars; ++c)
            text.push_back(Ch(WORD(kDrvIdeograph + p % 90)));
        text.push_back(Cmd(TC_LINEEND, WORD(p)));
    }
    return text;
}

// The character cells, in order; a line record's cells hold positions, not characters.
std::vector<TEXT> DriverCharacterCells(const Cells& cells)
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

std::vector<WORD> DriverCharacters(const Cells& cells)
{
    std::vector<WORD> chars;
    for (const TEXT& t : DriverCharacterCells(cells))
        chars.push_back(t.value);
    return chars;
}

constexpr PLACERECT kDrvWide{0, 0, 0x7FFF, 0x7FFF, 0, 1};

} // namespace

TEST(FormatDriver, EmptyTextGivesNoOutput)
{
    const DriverRun run = TypesetCells({}, kDrvWide);
    EXPECT_TRUE(run.nullHandle);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.result, 0u);
}

TEST(FormatDriver, OneLineIsReadableFromItsRecord)
{
    const DriverRun run = TypesetCells({Ch(kDrvIdeograph), Ch(kDrvIdeograph + 1), Ch(kDrvIdeograph + 2)}, kDrvWide);
    const auto lines = DriverLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const DriverLine& line = lines[0];
    EXPECT_EQ(line.count, int(run.out.size()));
    EXPECT_EQ(line.baseline + line.top, 0);  // the first line's top is the start position
    EXPECT_EQ(line.bottom - line.top, kDrvEm);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, 3 * kDrvEm);
    // The characters follow one em apart, after the line-start commands.
    std::vector<int> xs;
    for (const TEXT& t : DriverCharacterCells(run.out))
        xs.push_back(t.code);
    EXPECT_EQ(xs, (std::vector<int>{0, kDrvEm, 2 * kDrvEm}));
    EXPECT_TRUE(run.rest.empty());
    EXPECT_EQ(run.result, 0u);
    // The placement's bottom is where the next line would have started.
    EXPECT_EQ(run.place.bottom, kDrvEm + kDrvLineGap);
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
        {"gap", 0, kDrvLineGap, 0, 0, 162, {0, 162, 324}},
        {"no gap", 0, 0, 0, 0, 162, {0, 108, 216}},
        {"grid of 162 from 10", 10, kDrvLineGap, 0, BLKATTR_PITCHGRID, 162, {10, 162, 324}},
        {"grid rounds up past 4", 0, 0, 0, BLKATTR_PITCHGRID, 100, {0, 200, 400}},
        {"grid keeps a remainder of 4", 0, 0, 0, BLKATTR_PITCHGRID, 104, {0, 104, 208}},
        {"grid of 0 is no grid", 0, kDrvLineGap, 0, BLKATTR_PITCHGRID, 0, {0, 162, 324}},
        {"fixed distance", 0, kDrvLineGap, (300 << 2) | 1, 0, 162, {0, 300, 600}},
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
        const DriverRun run = TypesetCells(DriverParagraphs(3, 2), kDrvWide, attr, env, param);
        std::vector<int> tops;
        for (const DriverLine& line : DriverLines(run.out)) {
            tops.push_back(line.baseline + line.top);
            // Each line ends with its paragraph end, value kept.
            EXPECT_EQ(run.out[size_t(line.first + line.count - 1)].code, TC_LINEEND);
        }
        EXPECT_EQ(tops, c.tops);
    }
}

TEST(FormatDriver, LinesThatFindNoRoomStayUnread)
{
    const Cells text = DriverParagraphs(3, 2);
    // Two lines fit: the second ends at 270, the third would start at 324.
    const DriverRun run = TypesetCells(text, PLACERECT{0, 0, 1000, 300, 0, 1});
    ASSERT_EQ(DriverLines(run.out).size(), 2u);
    const Cells third(text.begin() + 6, text.end());
    EXPECT_EQ(run.rest, third);
    EXPECT_EQ(run.out.back(), Cmd(TC_LINEEND, 1));
}

TEST(FormatDriver, OverhangDecidesWhetherALowRectangleTakesALine)
{
    const Cells text = DriverParagraphs(1, 2);
    const DriverRun strict = TypesetCells(text, PLACERECT{0, 0, 1000, 50, 0, 1});
    EXPECT_TRUE(strict.nullHandle);
    EXPECT_EQ(strict.rest, text);
    const DriverRun overhang = TypesetCells(text, PLACERECT{0, 0, 1000, 50, 1, 1});
    EXPECT_EQ(DriverLines(overhang.out).size(), 1u);
    EXPECT_TRUE(overhang.rest.empty());
}

TEST(FormatDriver, SizeZeroFormatsWithoutDividingByIt)
{
    LINEENV env;
    env.m_SimpleFont.SetXSize(0);
    env.m_SimpleFont.SetYSize(0);
    const DriverRun run = TypesetCells(DriverParagraphs(2, 3), kDrvWide, BLKATTR{}, env);
    EXPECT_EQ(DriverCharacters(run.out).size(), 6u);
}

// A block too long: one warning, the status word, and no character lost between the output
// and what the host still holds.
TEST(FormatDriver, TooLongBlockWarnsOnceAndLosesNothing)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    LINEENV env;
    env.m_nLineGap = 0;
    Cells text = DriverParagraphs(200, 100);
    // An end mark in every paragraph's middle from the 170th on, past where the block
    // becomes too long: the one the formatter read goes back to the host with the text.
    for (int p = 199; p >= 170; --p)
        text.insert(text.begin() + p * 101 + 50, Cmd(TC_POSMARK, POSMARK_END));
    PLACERECT place = kDrvWide;
    place.status = 0;
    const DriverRun run = TypesetCells(text, place, BLKATTR{}, env);
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(driver.Transcript()[0].strText, "一个文字块中内容太长!\n请将一个大块分成几个小块.");
    EXPECT_EQ(driver.Transcript()[0].nType & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(run.place.status, PLACESTATUS_TOOLONG);
    EXPECT_LT(run.out.size(), size_t(DESTBUF_TOOLONG));
    // The output holds whole lines only.
    const auto lines = DriverLines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(size_t(lines.back().first + lines.back().count), run.out.size());
    std::vector<WORD> all = DriverCharacters(run.out);
    const std::vector<WORD> rest = DriverCharacters(run.rest);
    all.insert(all.end(), rest.begin(), rest.end());
    EXPECT_EQ(all, DriverCharacters(text));
    EXPECT_EQ(std::count(run.rest.begin(), run.rest.end(), Cmd(TC_POSMARK, POSMARK_END)), 30);
    if (run.block.End.dwFlags & OPMARK_PLACED) {
        EXPECT_TRUE(run.block.End.dwFlags & OPMARK_WRITTENBACK);
    }
}

TEST(FormatDriver, TakeOverBeyondTheLimitIsRefusedAsTooLong)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    const Cells text = DriverParagraphs(1, 16400);
    FORMATPARAM param;
    param.nTakeOver = int(text.size());
    PLACERECT place = kDrvWide;
    place.status = 0;
    const DriverRun run = TypesetCells(text, place, BLKATTR{}, LINEENV{}, param);
    EXPECT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(run.place.status, PLACESTATUS_TOOLONG);
    EXPECT_TRUE(run.nullHandle);
    EXPECT_EQ(run.rest.size(), text.size());
}

TEST(FormatDriver, LineDistanceKindsAlignAgainstThePreviousLine)
{
    // The second line is half as high (Y size 21: 54 units) as the first (108 units).
    const Cells text = {Ch(kDrvIdeograph), Cmd(TC_LINEEND), Cmd(TC_YSIZE, 21), Ch(kDrvIdeograph), Cmd(TC_LINEEND)};
    struct Case {
        DWORD dwKind;
        int secondTop;
    };
    const Case cases[] = {{1, 200}, {2, 200 + (108 - 54) / 2}, {3, 200 + 108 - 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwKind);
        LINEENV env;
        env.m_dwLinePitch = (200 << 2) | c.dwKind;
        const DriverRun run = TypesetCells(text, kDrvWide, BLKATTR{}, env);
        const auto lines = DriverLines(run.out);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].bottom - lines[1].top, 54);
        EXPECT_EQ(lines[1].baseline + lines[1].top, c.secondTop);
    }
}

TEST(FormatDriver, IndentReadAfterTheLineOpensStillMovesItsStart)
{
    const DriverRun run = TypesetCells({Cmd(TC_LEFTINDENT, 1000), Ch(kDrvIdeograph), Cmd(TC_LINEEND)}, kDrvWide);
    const auto lines = DriverLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].left, 1000);
    EXPECT_EQ(DriverCharacterCells(run.out).at(0).code, 1000);
}

TEST(FormatDriver, SelectionMarksComeBackAsOutputIndices)
{
    const WORD a = kDrvIdeograph, b = kDrvIdeograph + 1, c = kDrvIdeograph + 2;
    const Cells text = {Ch(a), Cmd(TC_POSMARK, POSMARK_START), Ch(b), Ch(a), Cmd(TC_POSMARK, POSMARK_END), Ch(c),
                        Cmd(TC_LINEEND)};
    const DriverRun run = TypesetCells(text, kDrvWide);
    // The first character at or after each index is the one the mark stood before.
    auto charAt = [&](int index) {
        for (size_t i = size_t(index); i < run.out.size(); ++i)
            if (!IsCmt(run.out[i].code))
                return run.out[i].value;
        return WORD(0);
    };
    EXPECT_EQ(run.block.Start.dwFlags & (OPMARK_PLACED | OPMARK_WRITTENBACK), OPMARK_PLACED);
    EXPECT_EQ(run.block.End.dwFlags & (OPMARK_PLACED | OPMARK_WRITTENBACK), OPMARK_PLACED);
    EXPECT_EQ(charAt(run.block.Start.nIndex), b);
    EXPECT_EQ(charAt(run.block.End.nIndex), c);
    EXPECT_TRUE(run.block.dwFlags & OPBLOCK_ENDMET);
    // Marks never reach the output as cells.
    for (const TEXT& t : run.out)
        EXPECT_NE(t.code, TC_POSMARK);
}

TEST(FormatDriver, WorkingEnvironmentEndsWhereFormattingStopped)
{
    const Cells text = {Cmd(TC_XSIZE, 60), Cmd(TC_YSIZE, 60), Ch(kDrvIdeograph), Cmd(TC_LINEEND),
                        Cmd(TC_XSIZE, 80), Ch(kDrvIdeograph), Cmd(TC_LINEEND)};
    const DriverRun all = TypesetCells(text, kDrvWide);
    EXPECT_EQ(all.env.m_SimpleFont.GetXSize(), 80);
    // Only the first line fits: the second's size change stays unread with it.
    const DriverRun first = TypesetCells(text, PLACERECT{0, 0, 1000, 200, 0, 1});
    ASSERT_EQ(DriverLines(first.out).size(), 1u);
    EXPECT_EQ(first.env.m_SimpleFont.GetXSize(), 60);
    EXPECT_EQ(first.rest.front(), Cmd(TC_XSIZE, 80));
}

// The program reformats a text object's own output on every edit: the output read back
// through the source's rules must place every line and character where it was, and from the
// second round on come out cell for cell the same (a round may only add redundant switch
// cells once: a font cell repeated at a line's left, a void cell for an unchanged library).
TEST(FormatDriver, OutputFormattedAgainIsUnchanged)
{
    const WORD a = kDrvIdeograph, b = kDrvIdeograph + 1;
    struct Case {
        const char* name;
        Cells text;
    };
    const Case cases[] = {
        {"ideographs", {Ch(a), Ch(b), Ch(a), Cmd(TC_LINEEND), Ch(b), Ch(b), Cmd(TC_LINEEND)}},
        {"mixed with Latin and spaces", {Ch(a), Ch('V'), Ch('a'), Ch(' '), Ch('x'), Ch(b), Ch(0xA3AC), Ch(a),
                                         Cmd(TC_LINEEND), Ch('W'), Ch('o')}},
        {"sizes and letter spacing", {Cmd(TC_XSIZE, 60), Ch(a), Cmd(TC_CHARSPACE, 20), Ch(b), Ch(a), Cmd(TC_LINEEND),
                                      Cmd(TC_YSIZE, 30), Ch(b), Cmd(TC_XSIZE, 42), Ch(a)}},
        {"super- and subscripts", {Ch(a), Cmd(TC_SUPERSCRIPT, 1), Ch('2'), Cmd(TC_SUPERSCRIPT, 0), Ch(b),
                                   Cmd(TC_SUBSCRIPT, 1), Ch('i'), Cmd(TC_SUBSCRIPT, 0), Cmd(TC_LINEEND), Ch(a)}},
        {"indents, gap and paragraph start", {Cmd(TC_LEFTINDENT, 300), Cmd(TC_LINEGAP, 80), Cmd(TC_PARASTART), Ch(a),
                                              Ch(b), Cmd(TC_LINEEND), Cmd(TC_RIGHTINDENT, 100), Ch(a)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DriverRun first = TypesetCells(c.text, kDrvWide);
        ASSERT_FALSE(first.out.empty());
        const DriverRun again = TypesetCells(first.out, kDrvWide);
        EXPECT_TRUE(again.rest.empty());
        EXPECT_EQ(DriverCharacterCells(again.out), DriverCharacterCells(first.out));
        const auto lines = DriverLines(first.out), linesAgain = DriverLines(again.out);
        ASSERT_EQ(linesAgain.size(), lines.size());
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(linesAgain[k].baseline, lines[k].baseline);
            EXPECT_EQ(linesAgain[k].top, lines[k].top);
            EXPECT_EQ(linesAgain[k].bottom, lines[k].bottom);
            EXPECT_EQ(linesAgain[k].left, lines[k].left);
            EXPECT_EQ(linesAgain[k].right, lines[k].right);
        }
        EXPECT_EQ(TypesetCells(again.out, kDrvWide).out, again.out);
    }
}

// Without a break point to go back to (one word, hyphenation off), an over-full line ends at
// the pen: its record ends at the line's right, the line end is kept on it, the next cell
// starts the next line, and no character is lost.
TEST(FormatDriver, OverfullLineEndsAtThePen)
{
    Cells text(40, Ch('m'));
    text.push_back(Cmd(TC_LINEEND, 7));
    text.push_back(Ch(kDrvIdeograph + 1));
    LINEENV env;
    env.m_dwWordDivision = 1;
    const DriverRun run = TypesetCells(text, PLACERECT{0, 0, 500, 0x7FFF, 0, 1}, BLKATTR{}, env);
    const auto lines = DriverLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].right, 500);
    const std::vector<TEXT> firstLine =
        DriverCharacterCells(Cells(run.out.begin() + lines[0].first, run.out.begin() + lines[1].first));
    EXPECT_GE(firstLine.back().code, 500);
    EXPECT_EQ(run.out[size_t(lines[0].first + lines[0].count - 1)], Cmd(TC_LINEEND, 7));
    EXPECT_EQ(DriverCharacters(run.out), DriverCharacters(text));
    EXPECT_TRUE(run.rest.empty());
}

// A line break ends the line as a paragraph end of the same value and starts the next line
// as a paragraph start of that value.
TEST(FormatDriver, LineBreakBecomesLineEndAndParagraphStart)
{
    const DriverRun run = TypesetCells({Ch(kDrvIdeograph), Cmd(TC_LINEBREAK, 5), Ch(kDrvIdeograph)}, kDrvWide);
    const auto lines = DriverLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(run.out[size_t(lines[0].first + lines[0].count - 1)], Cmd(TC_LINEEND, 5));
    const Cells second(run.out.begin() + lines[1].first, run.out.end());
    EXPECT_NE(std::find(second.begin(), second.end(), Cmd(TC_PARASTART, 5)), second.end());
}

// A run keeps its line arrays for the next run on its thread: what a long run of many lines,
// spaces and break points wrote there must not reach the next one, which sets its text as a
// run on a fresh thread (whose arrays are new) does.
TEST(FormatDriver, RunAfterALongOneIsAsOnAFreshThread)
{
    Cells words;
    for (int w = 0; w < 60; ++w) {
        for (int c = 0; c <= w % 7; ++c)
            words.push_back(Ch(WORD('a' + (w + c) % 26)));
        words.push_back(Ch(' '));
    }
    words.push_back(Cmd(TC_LINEEND));
    const PLACERECT narrow{0, 0, 700, 0x7FFF, 0, 1};
    const Cells shortText = {Ch('V'), Ch('a'), Ch(' '), Ch('x'), Ch(kDrvIdeograph), Cmd(TC_LINEEND)};
    const auto runBoth = [&] {
        const DriverRun longRun = TypesetCells(words, narrow);
        EXPECT_GT(DriverLines(longRun.out).size(), 3u);
        return std::make_pair(TypesetCells(shortText, kDrvWide), TypesetCells(shortText, narrow));
    };
    const auto after = runBoth();
    std::pair<DriverRun, DriverRun> fresh;
    std::thread([&] { fresh = std::make_pair(TypesetCells(shortText, kDrvWide), TypesetCells(shortText, narrow)); })
        .join();
    ASSERT_FALSE(fresh.first.out.empty());
    EXPECT_EQ(after.first.out, fresh.first.out);
    EXPECT_EQ(after.second.out, fresh.second.out);
    EXPECT_EQ(after.first.place.bottom, fresh.first.place.bottom);
    // And the long run itself, after short ones, as on a fresh thread.
    DriverRun longFresh;
    std::thread([&] { longFresh = TypesetCells(words, narrow); }).join();
    EXPECT_EQ(TypesetCells(words, narrow).out, longFresh.out);
}

// A host's run starts its output with room for the cells it reads and a margin, and grows it
// as lines add their records: a text of many short lines outgrows that room several times and
// loses nothing; set again from its own longer output (another start), it keeps its lines.
TEST(FormatDriver, OutputOutgrowingItsStartRoomLosesNothing)
{
    constexpr int kLines = 150;
    Cells text;
    for (int k = 0; k < kLines; ++k) {
        text.push_back(Ch(WORD('a' + k % 26)));
        text.push_back(Ch('b'));
        text.push_back(Cmd(TC_LINEEND));
    }
    const DriverRun run = TypesetCells(text, kDrvWide);
    EXPECT_TRUE(run.rest.empty());
    EXPECT_GT(run.out.size(), text.size() + size_t(DESTBUF_HOSTMARGIN));
    const auto lines = DriverLines(run.out);
    ASSERT_EQ(lines.size(), size_t(kLines));
    EXPECT_EQ(size_t(lines.back().first + lines.back().count), run.out.size());
    EXPECT_EQ(DriverCharacters(run.out), DriverCharacters(text));
    const DriverRun again = TypesetCells(run.out, kDrvWide);
    EXPECT_EQ(DriverCharacterCells(again.out), DriverCharacterCells(run.out));
    ASSERT_EQ(DriverLines(again.out).size(), size_t(kLines));
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(DriverLines(again.out)[k].baseline, lines[k].baseline);
}
