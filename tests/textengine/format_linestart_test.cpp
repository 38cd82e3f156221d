// The line's bookkeeping: indents found ahead without reading, break, glue and extent records,
// delayed marks, marks handed back with the text, and the two early stops of the interactive
// mode (an earlier layout ahead; a key typed into the formatter's window).
#include "platform/core/globalmem.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/wnd.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/rectformat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr WORD kLsIdeograph = 0xB0A1;

// A formatter over a host of the cells given, its first cell current.
class LineStart : public testing::Test {
protected:
    ~LineStart() override { FreeOutput(); }

    void FreeOutput()
    {
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }
    void Start(const Cells& cells, HWND hWnd = nullptr)
    {
        FreeOutput();
        m_host.reset();
        m_host = std::make_unique<TestHost>(cells);
        m_f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                 reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
                 2000, hWnd, nullptr, &m_block, &m_env);
        m_f.SetPlaceRect(PLACERECT{0, 0, 2000, 2000, 0, 1});
        m_f.AllocDestBuf(DESTBUF_INITCELLS);
    }
    void ReadFirst() { m_f.m_pGetChar(&m_f.m_Cur); }
    Cells Out() const { return Cells(m_f.m_pDest, m_f.m_pDest + m_f.m_nUsed); }

    std::unique_ptr<TestHost> m_host;
    OP_BLOCKBASE m_block;
    LINEENV m_env;
    RECTFORMAT m_f;
};

} // namespace

TEST_F(LineStart, IndentsAreFoundAheadWithoutReading)
{
    struct Case {
        const char* name;
        Cells cells;
        int left, right, keep;
    };
    const Case cases[] = {
        {"left", {Cmd(TC_LEFTINDENT, 1000), Ch(kLsIdeograph)}, 1000, 0, 0},
        {"both", {Cmd(TC_LEFTINDENT, 500), Cmd(TC_XSIZE, 48), Cmd(TC_RIGHTINDENT, 300), Ch(kLsIdeograph)}, 500, 300, 0},
        {"a character ends the search", {Ch(kLsIdeograph), Cmd(TC_LEFTINDENT, 1000)}, 0, 0, 0},
        {"an object ends the search", {Cmd(TC_PAIROBJECT), Cmd(TC_LEFTINDENT, 1000)}, 0, 0, 0},
        {"inside a display-only bracket", {Cmd(TC_XSIZE, 48), Cmd(TC_BRACKET, BRACKET_DISPLAYONLY), Cmd(TC_LEFTINDENT, 1000),
                                          Cmd(TC_BRACKET_END), Cmd(TC_RIGHTINDENT, 200), Ch(kLsIdeograph)}, 0, 200, 0},
        {"justified end that keeps indents", {Cmd(TC_JUSTIFYEND, JUSTIFY_KEEPINDENTS), Ch(kLsIdeograph)}, 0, 0, 1},
        {"past a line end", {Cmd(TC_LINEEND), Cmd(TC_LEFTINDENT, 700), Ch(kLsIdeograph)}, 700, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.cells);
        ReadFirst();
        int left = -1, right = -1;
        EXPECT_EQ(m_f.GetLineIndents(&left, &right), c.keep);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // The host's read position is where it was.
        EXPECT_EQ(m_host->Unread(), Cells(c.cells.begin() + 1, c.cells.end()));
    }
}

TEST_F(LineStart, BreakRecordsCarryTheRunAndItsStretch)
{
    Start({});
    m_f.BeginLineRecord();
    m_f.m_x = 200;
    m_f.StartRun();
    // A run of three stretchable characters ends here.
    m_f.m_nCharTop = -80;
    m_f.m_nCharBottom = 28;
    m_f.m_nStretchRun = 3;
    m_f.m_x = 524;
    m_f.m_nPairSpace = 27;
    m_f.m_dwPairFlags = GLUE_LINEEND | GLUE_STRETCH | GLUE_STRETCHPRIO2 | GLUE_SHRINK | GLUE_SHRINKPRIO1;
    EXPECT_EQ(m_f.AddBreakPoint(0), 0);
    const BREAKPOINT& bp = m_f.m_pBreak[0];
    EXPECT_EQ(bp.wFlags & BREAK_COUNTMASK, 3);
    EXPECT_TRUE(bp.wFlags & BREAK_LINEEND);
    EXPECT_EQ(bp.x1, 524);
    EXPECT_EQ(bp.x2, 524 + 27);
    EXPECT_EQ(bp.x3, 200);
    EXPECT_EQ(m_f.m_nBreakCount, 1);
    // The stretch point counts the run and itself; the shrink point its priority.
    EXPECT_EQ(m_f.m_nStretchUnits, 4);
    EXPECT_EQ(m_f.m_pStretch[0].wFlags, 3 | STRETCH_SELF | STRETCH_PRIO2);
    EXPECT_EQ(m_f.m_nStretchWeight, 2);
    EXPECT_EQ(m_f.m_pShrink[0].wFlags, SHRINK_PRIO1);
    EXPECT_EQ(m_f.m_nShrinkWeight, 1);
    // The next run starts at the pen.
    EXPECT_EQ(m_f.m_nRunX, 524);
}

TEST_F(LineStart, ASpaceWithoutBreakRemembersWhereTheRunBegan)
{
    Start({Ch(kLsIdeograph)});
    ReadFirst();
    m_f.BeginLineRecord();
    m_f.m_x = 300;
    m_f.StartRun();
    m_f.m_wClass = CHARCLASS_SPACE;
    m_f.m_nTokenXBefore = 320;
    m_f.m_x = 350;
    m_f.m_nCharTop = -80;
    m_f.m_nCharBottom = 28;
    EXPECT_EQ(m_f.AddBreakPoint(0), 0);
    EXPECT_EQ(m_f.m_nBreakCount, 0);
    EXPECT_EQ(m_f.m_pBreak[0].x1, 320);
    EXPECT_EQ(m_f.m_pBreak[0].x3, 300);
    EXPECT_TRUE(m_f.m_pBreak[0].wFlags & BREAK_SPACE);
    // A hyphenable word marks the record and hands its flag on.
    m_f.m_wClass = 1;
    EXPECT_EQ(m_f.AddBreakPoint(1), 1);
    EXPECT_TRUE(m_f.m_pBreak[0].wFlags & BREAK_HYPHENWORD);
}

TEST_F(LineStart, ExtentRecordsFollowChangesOfExtentOnly)
{
    Start({});
    m_f.BeginLineRecord();
    m_f.m_nExtentIndex = VEXTENT_NONE;
    const SHORT extents[][2] = {{-80, 28}, {-80, 28}, {-120, -20}, {-80, 28}};
    for (const auto& e : extents) {
        m_f.m_nCharTop = e[0];
        m_f.m_nCharBottom = e[1];
        m_f.WriteChar(0, kLsIdeograph);
        m_f.AddBreakPoint(0);
    }
    ASSERT_EQ(m_f.m_nExtentIndex, 2);
    EXPECT_EQ(m_f.m_pExtent[0].nTop, -80);
    EXPECT_EQ(m_f.m_pExtent[1].nTop, -120);
    EXPECT_EQ(m_f.m_pExtent[2].nBottom, 28);
    EXPECT_EQ(m_f.m_pExtent[0].wEnd, LINERECORD_CELLS + 2);
    EXPECT_EQ(m_f.m_pExtent[2].wEnd, m_f.m_nUsed);
}

TEST_F(LineStart, DelayedStartMarkStandsAtTheNextCharacter)
{
    Start({});
    m_f.BeginLineRecord();
    m_f.SetPosMark(POSMARK_START | POSMARK_DELAYED);
    m_f.WriteChar(TC_XSIZE, 48);
    EXPECT_FALSE(m_block.m_Start.m_dwFlags & MARK_PLACED);
    m_f.EmitVOffset();
    const int at = m_f.m_nUsed;
    m_f.WriteChar(0, kLsIdeograph);
    EXPECT_TRUE(m_block.m_Start.m_dwFlags & MARK_PLACED);
    EXPECT_EQ(m_block.m_Start.m_nIndex, at);
    EXPECT_FALSE(m_block.m_dwFlags & OPBLOCK_ENDMET);
}

TEST_F(LineStart, MarksInTheGivenBackPartReturnToTheSource)
{
    const Cells rest = {Ch('z')};
    Start(rest);
    m_f.BeginLineRecord();
    m_f.m_nLineEnd = m_f.m_nUsed;
    m_f.WriteChar(0, 'a');
    m_f.SetPosMark(POSMARK_START);
    m_f.WriteChar(0, 'b');
    m_f.m_Cur = Ch('c');
    m_f.GiveBackUnfinished();
    EXPECT_EQ(m_host->Unread(), (Cells{ChAt(0, 'a'), Cmd(TC_POSMARK, POSMARK_START), ChAt(0, 'b'), Ch('c'), Ch('z')}));
    EXPECT_EQ(m_block.m_Start.m_dwFlags & (MARK_PLACED | MARK_WRITTENBACK), MARK_PLACED | MARK_WRITTENBACK);
    EXPECT_EQ(m_f.m_nUsed, LINERECORD_CELLS);
    OPBLOCK host;
    host.Start.dwFlags = OPMARK_WRITTENBACK;  // a request of the host's, not engine state
    m_block.CopyTo(&host);
    EXPECT_EQ(host.Start.dwFlags, OPMARK_WRITTENBACK | OPMARK_PLACED);
    EXPECT_EQ(host.End.dwFlags, 0u);
}

TEST_F(LineStart, AnEarlierLayoutAheadIsTakenOverWhenItLinesUp)
{
    const auto oldLine = [](int top, int left, WORD flags) {
        return Cells{Cmd(TC_LINERECORD, WORD(top + 80)), TEXT{WORD(SHORT(-80)), 28}, TEXT{WORD(left), 700},
                     Cmd(TC_LINERECORD_END, flags), ChAt(WORD(left), kLsIdeograph)};
    };
    struct Case {
        const char* name;
        int top, left;
        WORD flags;
        bool taken;
    };
    const Case cases[] = {
        {"lined up", 300, 0, 5, true},
        {"within four units", 304, 0, 5, true},
        {"five units off", 305, 0, 5, false},
        {"another left", 300, 10, 5, false},
        {"aligned material goes on", 300, 0, 5 | LINEFLAG_CONTINUES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cells old = oldLine(c.top, c.left, c.flags);
        Start(old);
        m_f.m_y = 300;
        EXPECT_EQ(m_f.TestMidInterupt(0) != 0, c.taken);
        if (c.taken) {
            EXPECT_EQ(Out(), old);
            EXPECT_TRUE(m_host->Unread().empty());
            RECT rc;
            m_f.GetTxtRect(&rc);
            EXPECT_EQ(rc.right, 700);
            EXPECT_EQ(rc.bottom, c.top + 80 + 28);
        } else {
            EXPECT_EQ(m_host->Unread(), old);
            EXPECT_EQ(m_f.m_nUsed, 0);
        }
    }
}

// Emphasis marks hang below the last line: the block's rectangle reaches over them, whether
// the emphasis comes from the start environment or from a cell of that line, and only then.
TEST_F(LineStart, EmphasisOnTheLastLineDeepensTheTextRectangle)
{
    const auto bottom = [&](const Cells& cells, bool bStartEmphasis) {
        m_env = LINEENV{};
        m_env.m_SimpleFont.SetEmphasis1(bStartEmphasis);
        Start(cells);
        m_f.FormRect(0, 1, 0);
        RECT rc;
        m_f.GetTxtRect(&rc);
        return rc.bottom;
    };
    const Cells line = {Ch(kLsIdeograph), Ch(kLsIdeograph + 1)};
    const Cells marked = {Cmd(TC_EMPHASIS, 1), Ch(kLsIdeograph), Cmd(TC_EMPHASIS, 0), Ch(kLsIdeograph + 1)};
    Cells markedFirst = marked;
    markedFirst.push_back(Cmd(TC_LINEEND));
    markedFirst.insert(markedFirst.end(), line.begin(), line.end());
    Cells plainFirst = line;
    plainFirst.push_back(Cmd(TC_LINEEND));
    plainFirst.insert(plainFirst.end(), line.begin(), line.end());

    const LONG plain = bottom(line, false);
    EXPECT_GT(bottom(marked, false), plain);
    EXPECT_GT(bottom(line, true), plain);
    EXPECT_EQ(bottom({Cmd(TC_EMPHASIS, 2), Cmd(TC_EMPHASIS, 0), Ch(kLsIdeograph)}, false), plain) << "switched off";
    EXPECT_EQ(bottom(markedFirst, false), bottom(plainFirst, false)) << "on the first of two lines";
}

// The last line's cells are searched for emphasis a run at a time: an emphasis cell is found at
// every place in a line as long as fits, among the runs and in the cells after the last whole run.
TEST_F(LineStart, EmphasisIsFoundAnywhereInALongLine)
{
    const auto bottom = [&](const Cells& cells) {
        m_env = LINEENV{};
        Start(cells);
        m_f.FormRect(0, 1, 0);
        RECT rc;
        m_f.GetTxtRect(&rc);
        return rc.bottom;
    };
    constexpr int kLength = 16;
    Cells line;
    for (int k = 0; k < kLength; ++k)
        line.push_back(Ch(WORD(kLsIdeograph + k % 8)));
    const LONG plain = bottom(line);
    for (int at = 0; at < kLength; ++at) {
        Cells marked = line;
        marked.insert(marked.begin() + at, Cmd(TC_EMPHASIS, 1));
        EXPECT_GT(bottom(marked), plain) << "emphasis before character " << at;
    }
}

// The interactive mode, as an editing host runs it, through a window of the test driver.
class InteractiveFormat : public LineStart {
protected:
    InteractiveFormat()
    {
        m_driver.CreateTopLevel(&m_wnd, CRect(0, 0, 200, 100));
        GetTextEngineState().SetKeyStopWritten(FALSE);
    }
    ~InteractiveFormat() override { GetTextEngineState().SetKeyStopWritten(FALSE); }

    // Three paragraphs, the selection's start in the first.
    static Cells Text()
    {
        return {Cmd(TC_POSMARK, POSMARK_START), Ch(kLsIdeograph), Cmd(TC_LINEEND), Ch(kLsIdeograph + 1),
                Cmd(TC_LINEEND), Ch(kLsIdeograph + 2), Cmd(TC_LINEEND)};
    }
    void Format(const Cells& cells)
    {
        Start(cells, m_wnd.GetSafeHwnd());
        m_f.RectFormatting(1, 0, nullptr, 0);
        m_f.LockDestBuf();
    }
    void DropMessages()
    {
        MSG msg;
        while (PeekMessage(&msg, m_wnd.GetSafeHwnd(), 0, 0, PM_REMOVE)) {
        }
    }

    platform::ui::CTestDriver m_driver;
    CWnd m_wnd;
};

TEST_F(InteractiveFormat, ATypedCharacterLeavesTheRestUnformatted)
{
    PostMessage(m_wnd.GetSafeHwnd(), WM_CHAR, 'a', 0);
    Format(Text());
    DropMessages();
    EXPECT_TRUE(m_f.GetStoppedEarly());
    EXPECT_TRUE(m_f.GetKeyStop());
    const Cells out = Out();
    // The first line, the marker, then a line record flagged as the raw rest, and the rest.
    const int first = out[3].value & LINEFLAG_COUNTMASK;
    ASSERT_LT(size_t(first + 1 + LINERECORD_CELLS), out.size());
    EXPECT_EQ(out[size_t(first)], Cmd(TC_KEYSTOP));
    const TEXT& flags = out[size_t(first) + 1 + LINERECORD_CELLS - 1];
    EXPECT_TRUE(flags.value & LINEFLAG_RAWREST);
    const Cells text = Text();
    // The text's end cell closes the output after the rest.
    EXPECT_EQ(out.back(), Cmd(TC_TEXTEND));
    const Cells raw(out.begin() + first + 1 + LINERECORD_CELLS, out.end() - 1);
    EXPECT_EQ(raw, Cells(text.begin() + 3, text.end()));
    EXPECT_EQ(flags.value & LINEFLAG_COUNTMASK, int(raw.size()) + LINERECORD_CELLS);
    EXPECT_TRUE(GetTextEngineState().IsKeyStopWritten());
}

TEST_F(InteractiveFormat, EscapeDoesNotInterrupt)
{
    PostMessage(m_wnd.GetSafeHwnd(), WM_CHAR, VK_ESCAPE, 0);
    Format(Text());
    DropMessages();
    EXPECT_FALSE(m_f.GetStoppedEarly());
    int records = 0;
    for (const TEXT& t : Out())
        records += t.code == TC_LINERECORD;
    EXPECT_EQ(records, 3);
}

TEST_F(InteractiveFormat, AKeyDownIsTranslatedForTheNextCheck)
{
    Start({Ch(kLsIdeograph)}, m_wnd.GetSafeHwnd());
    ReadFirst();
    PostMessage(m_wnd.GetSafeHwnd(), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(m_f.CheckUserBreak(), 0);
    EXPECT_EQ(m_f.CheckUserBreak(), 1);
    DropMessages();
}

TEST_F(InteractiveFormat, AnUnchangedRestIsTakenOver)
{
    // The whole text as laid out before.
    Format(Text());
    const Cells before = Out();
    FreeOutput();
    // Edited: the first paragraph is new, the rest is the earlier layout of its lines.
    const int second = before[3].value & LINEFLAG_COUNTMASK;
    Cells edited = {Cmd(TC_POSMARK, POSMARK_START), Cmd(TC_POSMARK, POSMARK_END), Ch(kLsIdeograph + 5),
                    Cmd(TC_LINEEND)};
    edited.insert(edited.end(), before.begin() + second, before.end());
    Format(edited);
    EXPECT_TRUE(m_f.GetStoppedEarly());
    EXPECT_FALSE(m_f.GetKeyStop());
    const Cells out = Out();
    const int first = out[3].value & LINEFLAG_COUNTMASK;
    EXPECT_EQ(Cells(out.begin() + first, out.end()), Cells(before.begin() + second, before.end()));
    // The text rectangle reaches over the lines taken over: the third line's bottom.
    const int third = second + (before[size_t(second) + 3].value & LINEFLAG_COUNTMASK);
    RECT rc;
    m_f.GetTxtRect(&rc);
    EXPECT_EQ(rc.bottom, SHORT(before[size_t(third)].value) + SHORT(before[size_t(third) + 1].value));
}
