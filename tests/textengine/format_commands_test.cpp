// The command runs between characters of a line: what reaches the output, what collapses
// into one cell, and what moves the pen.
#include "platform/core/globalmem.h"
#include "textengine/format/rectformat.h"

#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test feeds a short list of cells to DoLineCommands and checks the output, the cell left
// current, the pen and the environment. Start builds a host and a formatter state for one run and
// reads the first cell; Run adds the call itself. The run consumes commands until it meets a
// character or a cell it must leave to its caller. m_env outlives a run, so settings carry into
// the next one; tests either rely on that or assign a new LINEENV between runs.
constexpr int kLineRight = 5000;

// A formatter over a test host, with a line open from 0 to kLineRight and the pen at x.
class LineCommands : public testing::Test {
protected:
    ~LineCommands() override { FreeOutput(); }

    // The output belongs to whoever formats; each run here starts a new one.
    void FreeOutput()
    {
        // There is no handle before the first run. The formatter keeps the buffer locked while it
        // writes through m_pDest, so the lock is given back before the block is freed.
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }

    // The result is 1 when a tab fills the line or finds it already full; the other stops tested
    // here give 0. Passing 0 for bInLine runs the commands with no line open.
    int Run(const Cells& cells, int bInLine = 1, int x = 1000)
    {
        Start(cells, x);
        return m_f.DoLineCommands(bInLine);
    }
    void Start(const Cells& cells, int x = 1000)
    {
        FreeOutput();
        // Init receives only function addresses and no host pointer, so the old host is destroyed
        // first. Assigning make_unique alone would build the new host while the old one still
        // lived.
        m_host.reset();
        m_host = std::make_unique<TestHost>(cells);
        m_f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                 reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0,
                 m_nBaseSize, kLineRight, nullptr, nullptr, &m_block, &m_env);
        m_f.AllocDestBuf(DESTBUF_INITCELLS);
        m_f.m_nLineLeft = 0;
        m_f.m_nLineRight = kLineRight;
        m_f.m_x = x;
        // DoLineCommands works from the current cell, so the first one must be read before the
        // call.
        m_f.m_pGetChar(&m_f.m_Cur);
    }
    // Returns a copy, which stays valid after the next Start frees the buffer.
    Cells Out() const { return Cells(m_f.m_pDest, m_f.m_pDest + m_f.m_nUsed); }
    TEXT Current() const { return m_f.m_Cur; }
    const SIMPLEFONT& Font() const { return m_env.m_SimpleFont; }

    // Read by Start when it calls Init, so a test must change it before Start or Run.
    int m_nBaseSize = 42;
    // The formatter holds the addresses of m_env and m_block; both are declared before m_f and so
    // are destroyed after it.
    LINEENV m_env;
    OP_BLOCKBASE m_block;
    RECTFORMAT m_f;
    std::unique_ptr<TestHost> m_host;
};

TEST_F(LineCommands, RepeatedKindsOfOneRunCollapseIntoOneCell)
{
    EXPECT_EQ(Run({Cmd(TC_XSIZE, 40), Cmd(TC_XSIZE, 48), Ch('A')}), 0);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_XSIZE, 48)}));
    EXPECT_EQ(Current(), Ch('A')) << "the character stays current for the caller";
    EXPECT_EQ(Font().GetXSize(), 48);
    EXPECT_EQ(m_f.m_WordAttr.m_nEmWidth, CFONTSIZE::CalcInSize(48)) << "the measure record follows";
}

TEST_F(LineCommands, MergedAndChangedCommands)
{
    // Every case starts from the defaults, so slant 0, size 42 and gap 54 count as unchanged. A
    // merged kind keeps the place of its first cell: slant 3, weight 8, slant 5 gives slant 5,
    // then weight 8. Returning to the old value rewrites that cell and does not remove it. Hollow
    // 0x0200 has its low five bits zero, which equals the default, so nothing is written.
    struct Case {
        const char* what;
        Cells in;
        Cells out;
    } cases[] = {
        {"unchanged values write nothing", {Cmd(TC_SLANT, 0), Cmd(TC_XSIZE, 42), Cmd(TC_LINEGAP, 54)}, {}},
        {"a slant changed twice", {Cmd(TC_SLANT, 3), Cmd(TC_WEIGHT, 8), Cmd(TC_SLANT, 5)},
         {Cmd(TC_SLANT, 5), Cmd(TC_WEIGHT, 8)}},
        {"back to the old value still rewrites", {Cmd(TC_SLANT, 3), Cmd(TC_SLANT, 0)}, {Cmd(TC_SLANT, 0)}},
        {"one font cell per library", {Cmd(TC_FONT, 0x1805), Cmd(TC_FONT, 0x0802), Cmd(TC_FONT, 0x1807)},
         {Cmd(TC_FONT, 0x1807), Cmd(TC_FONT, 0x0802)}},
        {"hollow past the last pattern keeps five bits", {Cmd(TC_HOLLOW, 0x0200)}, {}},
        {"hollow 273 is a pattern", {Cmd(TC_HOLLOW, 0x8111)}, {Cmd(TC_HOLLOW, 0x8111)}},
        {"emphasis of another value switches off", {Cmd(TC_EMPHASIS, 1), Cmd(TC_EMPHASIS, 7)}, {Cmd(TC_EMPHASIS, 0)}},
        {"written on change, never merged", {Cmd(TC_LEFTINDENT, 10), Cmd(TC_LEFTINDENT, 20)},
         {Cmd(TC_LEFTINDENT, 10), Cmd(TC_LEFTINDENT, 20)}},
        {"upright means nothing in horizontal text", {Cmd(TC_UPRIGHT, 1)}, {}},
        {"a language no module has", {Cmd(TC_LANGUAGE, 0x0300)}, {}},
        {"dropped cells", {Cmd(TC_VGROUPPARAM, 1), Cmd(TC_BOXXSTART, 5), Cmd(TC_CHARMARK, 1), Cmd(TC_BRACKET_END),
                           Cmd(TC_JUSTIFYCLOSE), Cmd(TC_ARGEND), Cmd(TC_KEYSTOP)}, {}},
        {"passed through", {Cmd(TC_ALIGNPAIR, 1), Cmd(TC_PASSMARK1, 7), Cmd(0x8A13, 2), Cmd(0x8A2F, 3)},
         {Cmd(TC_ALIGNPAIR, 1), Cmd(TC_PASSMARK1, 7), Cmd(0x8A13, 2), Cmd(0x8A2F, 3)}},
        {"box parts of a source", {Cmd(0x9341), Cmd(0x8340 | 0x0001)}, {}},
    };
    for (const Case& c : cases) {
        Cells in = c.in;
        in.push_back(Ch('A'));
        Run(in);
        EXPECT_EQ(Out(), c.out) << c.what;
        // Without this reset, one case's values would decide what counts as a change in the next.
        m_env = LINEENV();
    }
}

TEST_F(LineCommands, FontRepeatingTheCurrentOneIsWrittenOnlyAtTheLineStart)
{
    // A font cell holds the library above bit 11 and the font below it: 3 << 11 | 5 = 0x1805, the
    // font set here. The first run has its pen at 700, the second at the line's left, 0.
    m_env.m_SimpleFont.SetFontLib(3);
    m_env.m_SimpleFont.SetLibFont(3, 5);
    Run({Cmd(TC_FONT, 0x1805), Ch('A')}, 1, 700);
    EXPECT_EQ(Out(), Cells{});
    Run({Cmd(TC_FONT, 0x1805), Ch('A')}, 1, 0);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_FONT, 0x1805)}));
}

TEST_F(LineCommands, ScriptsOpenedAndClosedInOneRunLeaveNothing)
{
    // Closing the superscript removes its opening cell and the size 30 written inside it. Size 50
    // must then get a new cell behind the slant, since the place remembered for the size no longer
    // exists.
    Run({Cmd(TC_SUPERSCRIPT, 1), Cmd(TC_XSIZE, 30), Cmd(TC_SUPERSCRIPT, 0), Cmd(TC_SLANT, 4), Cmd(TC_XSIZE, 50),
         Ch('A')});
    EXPECT_EQ(Out(), (Cells{Cmd(TC_SLANT, 4), Cmd(TC_XSIZE, 50)}))
        << "the size slot of the dropped cells is not reused";
    EXPECT_FALSE(Font().IsSuperscript());
    EXPECT_EQ(Font().GetXSize(), 50);

    // The first run left size 50 in force; the check below needs 42 as the size before the script.
    m_env = LINEENV();
    Run({Cmd(TC_SUPERSCRIPT, 1), Cmd(TC_XSIZE, 30), Cmd(TC_SUPERSCRIPT, 0), Ch('A')});
    EXPECT_EQ(Out(), Cells{});
    EXPECT_EQ(Font().GetXSize(), 42) << "a size changed inside returns to the size before";
}

TEST_F(LineCommands, ScriptCutKeepsWhatTheEnvironmentStillHolds)
{
    // A slant set inside the empty superscript stays in force, so its cell must stay.
    Run({Cmd(TC_SUPERSCRIPT, 1), Cmd(TC_SLANT, 4), Cmd(TC_SUPERSCRIPT, 0), Ch('A')});
    Cells out = Out();
    // Only the slant cell's presence is required; whether script cells remain around it is left
    // open.
    EXPECT_NE(std::find(out.begin(), out.end(), Cmd(TC_SLANT, 4)), out.end());
    EXPECT_EQ(m_env.m_wSlant, 4);
}

TEST_F(LineCommands, ScriptsWriteTheirDisplaySizes)
{
    // Each script shows at 4 x 42 / 7 = 24 in both directions, written between bracket cells so
    // that the font's own size stays 42.
    Run({Cmd(TC_SUBSCRIPT, 1), Cmd(TC_SUPERSCRIPT, 1), Ch('A')});
    EXPECT_EQ(Out(), (Cells{Cmd(TC_SUBSCRIPT, 1), Cmd(TC_BRACKET, 2), Cmd(TC_XSIZE, 24), Cmd(TC_YSIZE, 24),
                            Cmd(TC_BRACKET_END), Cmd(TC_SUBSCRIPT, 0), Cmd(TC_SUPERSCRIPT, 1), Cmd(TC_BRACKET, 2),
                            Cmd(TC_XSIZE, 24), Cmd(TC_YSIZE, 24), Cmd(TC_BRACKET_END)}))
        << "a superscript closes the subscript first";

    m_env = LINEENV();
    m_env.m_SimpleFont.SetSuperscript(TRUE);
    Run({Cmd(TC_XSIZE, 28), Ch('A')});
    EXPECT_EQ(Out(), (Cells{Cmd(TC_XSIZE, 28), Cmd(TC_BRACKET, 2), Cmd(TC_XSIZE, 21), Cmd(TC_BRACKET_END)}))
        << "4 x 28 / 7 = 16 is below 21";

    // Needs the environment of the run above: superscript still open, X size 28 and Y size at its
    // default 42. Those are the full sizes written back.
    Run({Cmd(TC_SUPERSCRIPT, 0), Ch('A')});
    EXPECT_EQ(Out(), (Cells{Cmd(TC_SUPERSCRIPT, 0), Cmd(TC_BRACKET, 2), Cmd(TC_XSIZE, 28), Cmd(TC_YSIZE, 42),
                            Cmd(TC_BRACKET_END)}))
        << "closed in a later run: the full sizes come back for the display";
}

TEST_F(LineCommands, TabsMoveToTheNextStopOfTwoEms)
{
    struct Case {
        int baseSize;
        int x;
        int expected;
    } cases[] = {
        {42, 700, 864},   // em 108: the grid is 216
        {42, 864, 1080},  // a pen on a stop goes to the next one
        {84, 0, 432},
        {0, 700, 702},    // a size of 0 gives no em: the grid is taken as 2 units, never a division by 0
    };
    // The expected pen is (x / grid + 1) x grid in whole numbers: 700 / 216 = 3, so the stop is 4
    // x 216 = 864. For size 0, 700 / 2 = 350 gives 351 x 2 = 702.
    for (const Case& c : cases) {
        m_nBaseSize = c.baseSize;
        EXPECT_EQ(Run({Cmd(TC_TAB), Ch('A')}, 1, c.x), 0);
        EXPECT_EQ(m_f.m_x, c.expected) << "size " << c.baseSize << " from " << c.x;
        EXPECT_EQ(Out().back(), Cmd(TC_TAB));
    }
}

TEST_F(LineCommands, TabStopsOfTheBlockAndTheLineEnd)
{
    // Start is used instead of Run so that the block's stops can be attached before any command is
    // read. The two tabs go from 100 to 300 and then to 4000.
    Start({Cmd(TC_TAB), Cmd(TC_TAB), Ch('A')}, 100);
    RECTTXTBLOCK block;
    HGLOBAL hStops = GlobalAlloc(GMEM_MOVEABLE, 2 * sizeof(SHORT));
    auto* stops = static_cast<SHORT*>(GlobalLock(hStops));
    stops[0] = 300;
    stops[1] = 4000;
    GlobalUnlock(hStops);
    block.m_hTabStops = hStops;
    block.m_nTabCount = 2;
    m_f.m_pTextBlock = &block;
    EXPECT_EQ(m_f.DoLineCommands(1), 0);
    EXPECT_EQ(m_f.m_x, 4000);
    // The block is a local that the formatter outlives, so the pointer is taken back before the
    // stops are freed.
    m_f.m_pTextBlock = nullptr;
    GlobalFree(hStops);

    // From 4990 the next grid stop is 24 x 216 = 5184, past the right end at 5000. This tab is
    // used up by filling the line, while a pen already at 5001 leaves it unread.
    EXPECT_EQ(Run({Cmd(TC_TAB), Ch('A')}, 1, kLineRight - 10), 1) << "a tab past the right end fills the line";
    EXPECT_EQ(Current(), Ch('A')) << "and the tab is consumed";
    EXPECT_EQ(Run({Cmd(TC_TAB), Ch('A')}, 1, kLineRight + 1), 1);
    EXPECT_EQ(Current(), Cmd(TC_TAB)) << "a line already full leaves the tab for the next line";
    EXPECT_EQ(Out(), Cells{});
}

TEST_F(LineCommands, CommandsThatNeedAnOpenLineStopOutsideOne)
{
    for (WORD code : {TC_TAB, TC_CHARSPACE, TC_LINERECORD}) {
        EXPECT_EQ(Run({Cmd(TC_SLANT, 2), Cmd(code, 5), Ch('A')}, 0), 0);
        EXPECT_EQ(Current(), Cmd(code, 5)) << std::hex << code;
        EXPECT_EQ(Out(), (Cells{Cmd(TC_SLANT, 2)}));
        // Makes slant 2 a change again for the next code; otherwise its cell would be missing from
        // the output.
        m_env = LINEENV();
    }
    // Inside a line an old line record goes with its three other cells.
    Run({Cmd(TC_LINERECORD, 5), Cmd(1, 2), Cmd(3, 4), Cmd(TC_LINERECORD_END, 4), Ch('A')});
    // The record's middle cells are data, so their codes 1 and 3 must be skipped and not taken for
    // characters or commands.
    EXPECT_EQ(Current(), Ch('A'));
    EXPECT_EQ(Out(), Cells{});
    // Objects and line ends end the run for their own handlers.
    for (WORD code : {TC_LINEEND, TC_PAIROBJECT, TC_MATHBOX, TC_DATAOBJECT}) {
        // The result is 0, just as for a character, so a caller has to look at the current cell to
        // see what ended the run.
        EXPECT_EQ(Run({Cmd(code, 4), Ch('A')}), 0);
        EXPECT_EQ(Current(), Cmd(code, 4)) << std::hex << code;
    }
}

TEST_F(LineCommands, KernMovesThePenAndSumsInOneCell)
{
    // 200 - 500 would put the pen at -300.
    Run({Cmd(TC_KERN, WORD(-500)), Ch('A')}, 1, 200);
    EXPECT_EQ(m_f.m_x, 0) << "never left of 0";
    Run({Cmd(TC_KERN, 100), Cmd(TC_KERN, 50), Ch('A')}, 1, 200);
    EXPECT_EQ(m_f.m_x, 350);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_KERN, 150)}));

    // Sums that pass the 16 bits of the cell hold at the limit instead of turning round.
    Run({Cmd(TC_KERN, 30000), Cmd(TC_KERN, 30000), Ch('A')}, 0, 0);
    // 30000 + 30000 = 60000 does not fit a signed 16-bit value and would wrap to -5536.
    EXPECT_EQ(Out(), (Cells{Cmd(TC_KERN, 32767)}));
    EXPECT_EQ(m_f.m_nPendingKern, 32767) << "outside a line the kern waits for the next line";
    Run({Cmd(TC_KERN, WORD(-30000)), Cmd(TC_KERN, WORD(-30000)), Ch('A')}, 1, 0);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_KERN, WORD(-32768))}));
    Run({Cmd(TC_KERN, 30000), Cmd(TC_KERN, 30000), Ch('A')}, 1, 0);
    // In the output a character's code is its pen position, while command codes such as 0x8A13
    // have bit 15 set. A pen at 60000 could be mistaken for a command.
    EXPECT_LT(m_f.m_x, 0x8000) << "the pen stays a character position";
}

TEST_F(LineCommands, ParagraphStartIndentsAndAddsItsSpace)
{
    m_env.m_nFirstIndent = 216;
    m_env.m_nParaSpace = 30;
    Start({Cmd(TC_PARASTART), Ch('A')}, 0);
    // Makes the line count as a later one of the block, so the paragraph space applies: 100 + 30 =
    // 130. The next Start sets the flag again, and there the pen stays at 100.
    m_f.m_dwFlags &= ~RF_FIRSTLINE;
    m_f.m_y = 100;
    m_f.DoLineCommands(1);
    EXPECT_EQ(m_f.m_x, 216);
    EXPECT_EQ(m_f.m_y, 130);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_PARASTART)}));

    Start({Cmd(TC_PARASTART), Ch('A')}, 0);
    m_f.m_y = 100;
    m_f.DoLineCommands(1);
    EXPECT_EQ(m_f.m_y, 100) << "no space above the block's first line";
    // The indent is applied only with the pen at the line's left; at 50 the command leaves it
    // alone.
    Run({Cmd(TC_PARASTART), Ch('A')}, 1, 50);
    EXPECT_EQ(m_f.m_x, 50) << "mid-line it only passes through";
}

TEST_F(LineCommands, LinePitchSetsTheLineGapFromTheSize)
{
    // The distance stands above two mode bits, and the gap is what remains after the character
    // height: 300 - 108 = 192 for size 42.
    Run({Cmd(TC_LINEPITCH, WORD(300 << 2 | 1)), Ch('A')});
    EXPECT_EQ(m_env.m_nLineGap, 300 - 108);
    // The mode set by the run before is still in the environment, so this shows the gap command
    // clearing it.
    Run({Cmd(TC_LINEGAP, 40), Ch('A')});
    EXPECT_EQ(m_env.m_dwLinePitch & LINEPITCH_MODEMASK, 0u) << "a line gap switches the pitch off";
}

TEST_F(LineCommands, BlockEnvironmentComesBack)
{
    // TC_BLOCKENV restores size 42 and slant 0 with new cells and forgets where earlier kinds were
    // written. The last slant 3 is therefore appended; merging it into an earlier cell would let
    // the restored 0 or the old order win.
    Start({Cmd(TC_XSIZE, 60), Cmd(TC_SLANT, 3), Cmd(TC_BLOCKENV), Cmd(TC_SLANT, 3), Ch('A')});
    m_f.DoLineCommands(1);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_XSIZE, 60), Cmd(TC_SLANT, 3), Cmd(TC_XSIZE, 42), Cmd(TC_SLANT, 0),
                            Cmd(TC_SLANT, 3)}))
        << "after the return every kind is written anew";
    EXPECT_EQ(Font().GetXSize(), 42);
    EXPECT_EQ(m_f.m_WordAttr.m_nEmWidth, 108);
}

TEST_F(LineCommands, AttributeBlocksWriteOnlyChanges)
{
    const WORD head = ATTRBLOCK_OUTLINE;
    // An outline block is eight cells: the head, six values with the width first, and an end cell
    // repeating the head's value.
    const auto outline = [&](WORD width) {
        return Cells{Cmd(TC_ATTRBLOCK, head), Ch(width), Ch(0), Ch(0), Ch(0xFF), Ch(0), Ch(0xFF),
                     Cmd(TC_ATTRBLOCK_END, head)};
    };
    Cells in = outline(0);
    in.push_back(Ch('A'));
    Run(in);
    EXPECT_EQ(Out(), Cells{}) << "the same outline as the font's";
    EXPECT_EQ(Current(), Ch('A'));

    Cells twice = outline(5);
    for (const TEXT& c : outline(9))
        twice.push_back(c);
    twice.push_back(Ch('A'));
    Run(twice);
    // Width 9 overwrites the values of the block already written for width 5, so eight cells
    // remain, not sixteen.
    ASSERT_EQ(Out().size(), 8u) << "one block for the run";
    EXPECT_EQ(Out()[1], Ch(9));
    EXPECT_EQ(m_env.m_Outline.GetWidth(), 9);
    EXPECT_EQ(Current(), Ch('A'));

    // The one-cell outline of older texts becomes a block too.
    m_env = LINEENV();
    Run({Cmd(TC_OLDOUTLINE, 3), Ch('A')});
    ASSERT_EQ(Out().size(), 8u);
    EXPECT_EQ(Out().front(), Cmd(TC_ATTRBLOCK, head));
    EXPECT_EQ(Out().back(), Cmd(TC_ATTRBLOCK_END, head));

    // A block of a kind no record has is passed over whole.
    m_env = LINEENV();
    Run({Cmd(TC_ATTRBLOCK, 0x0207), Ch(5), Cmd(TC_ATTRBLOCK_END, 0x0207), Ch('A')});
    // The value inside the skipped block looks like a character, so stopping at the first unknown
    // cell would put it into the line.
    EXPECT_EQ(Out(), Cells{});
    EXPECT_EQ(Current(), Ch('A'));

    // A block cut short by the end of the text is not applied.
    m_env = LINEENV();
    Run({Cmd(TC_ATTRBLOCK, head), Ch(5), Ch(0)});
    EXPECT_EQ(Current().code, TC_TEXTEND);
    // Width 5 was read before the text ended, yet the environment keeps 0: values take effect only
    // once the block is complete.
    EXPECT_EQ(m_env.m_Outline.GetWidth(), 0);
}

TEST_F(LineCommands, ScriptShiftByLayout)
{
    Start({Ch('A')});
    struct Case {
        DWORD layout;
        int script;  // 0 none, 1 superscript, 2 subscript
        int shift;
    } cases[] = {
        // H = W = 108; S1 = 204, S2 = 128: S2 H / 256 = 54, W S1 / 256 = 86.
        {0, 0, -86}, {0, 1, -86}, {0, 2, 54 - 86},
        {BLKATTR_VERTICAL, 0, 108 - 54}, {BLKATTR_VERTICAL, 1, 54 - 54}, {BLKATTR_VERTICAL, 2, 108 - 54},
        {BLKATTR_VERTICAL | BLKATTR_REVERSED, 0, 54 - 108}, {BLKATTR_VERTICAL | BLKATTR_REVERSED, 1, 0},
        {BLKATTR_VERTICAL | BLKATTR_REVERSED, 2, 54 - 108},
    };
    // Layout and script flags must be set before CalcScriptShift, which derives the shift from
    // them. Both flags are assigned in every case, so none is left over. Horizontal subscript
    // gives 54 - 86 = -32; reversed vertical text negates the vertical shift, as with 54 and -54.
    for (const Case& c : cases) {
        BLKATTR attr;
        attr.dwFlags = c.layout;
        m_f.SetBlkAttr(attr);
        m_env.m_SimpleFont.SetSuperscript(c.script == 1);
        m_env.m_SimpleFont.SetSubscript(c.script == 2);
        m_f.CalcScriptShift();
        EXPECT_EQ(m_f.m_nCharShift, c.shift) << "layout " << c.layout << " script " << c.script;
    }
}

TEST_F(LineCommands, AcrossMarkAndPositionMarks)
{
    Start({Cmd(TC_ACROSSMARK, 2), Cmd(TC_ACROSSMARK, 1), Ch('A')}, 300);
    m_f.DoLineCommands(1);
    EXPECT_EQ(m_f.m_wAcrossKind, 2) << "the first mark of a line counts";
    EXPECT_EQ(m_f.m_nAcrossMarkX, 300);
    EXPECT_EQ(Out(), (Cells{Cmd(TC_ACROSSMARK, 2)}));

    Start({Cmd(TC_ACROSSMARK, 2), Cmd(TC_ACROSSMARK, 0x8001), Ch('A')}, 300);
    m_f.DoLineCommands(1);
    EXPECT_EQ(m_f.m_wAcrossKind, 1) << "bit 15 starts the line's marks again";
    // The mark already written turns into a void cell that keeps its value 2, so the cells behind
    // it need not move. The new mark is written without bit 15: 0x8001 becomes 1.
    EXPECT_EQ(Out(), (Cells{Cmd(TC_VOID, 2), Cmd(TC_ACROSSMARK, 1)}));
}

} // namespace
