// The formatter's output primitives: coordinate shifts by record kind, dissolving line
// records, spreading a run, inserting cells, and the buffer's growth and limit.
#include "platform/core/globalmem.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/rectformat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A formatter over an empty host with a buffer, for calling the primitives directly.
class OutputCells : public testing::Test {
protected:
    OutputCells() : m_host(Cells{})
    {
        m_f.Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                 reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
                 1000, nullptr, nullptr, &m_block, &m_env);
        m_f.AllocDestBuf(DESTBUF_INITCELLS);
    }
    ~OutputCells() override
    {
        // The handle has to be fetched while the buffer still exists, and the lock released before
        // the memory is freed.
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }
    // Appends through WriteChar rather than copying into the buffer, so m_nUsed and the capacity
    // advance as they do when the formatter writes.
    void Put(const Cells& cells)
    {
        for (const TEXT& t : cells)
            m_f.WriteChar(t.code, t.value);
    }
    // Returns a copy, so a result stays valid after the buffer is refilled or grows.
    Cells Out() const { return Cells(m_f.m_pDest, m_f.m_pDest + m_f.m_nUsed); }

    // The block and the environment are declared before m_f, which receives their addresses in
    // Init, so they are destroyed after it.
    TestHost m_host;
    OP_BLOCKBASE m_block;
    LINEENV m_env;
    RECTFORMAT m_f;
};

// Wraps a negative number into the unsigned 16-bit half of a cell: -80 becomes 0xFFB0.
WORD W(int v) { return WORD(SHORT(v)); }

} // namespace

TEST(OutputShift, XMovesEveryStoredXAndNothingElse)
{
    Cells cells = {
        ChAt(50, 'A'),
        Cmd(TC_DATAOBJECT, 4), TEXT{10, 20},                              // x in the code word of its first data cell
        Cmd(TC_LINERECORD, 300), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 9),
        Cmd(TC_DRAWELEMENT), TEXT{1, 2}, TEXT{30, 40}, TEXT{50, 60},
        Cmd(TC_DRAWELEMENT5), TEXT{1, 2}, TEXT{30, 40}, TEXT{50, 60}, TEXT{7, 8},
        Cmd(TC_DISPELEMENT3), TEXT{30, 40}, TEXT{50, 60},
        Cmd(TC_DISPELEMENT4), TEXT{1, 2}, TEXT{30, 40}, TEXT{50, 60},
        Cmd(TC_BOXXSTART, 300), Cmd(TC_BOXXEND, 400),
        Cmd(TC_XSIZE, 42), Cmd(TC_YPOS, 12),
    };
    // Only x halves gain 100. In the line record the left and right ends go from 0 and 900 to 100
    // and 1000, while its baseline 300 stays. In the draw elements 30 and 50 become 130 and 150,
    // and the cells {1, 2} and {7, 8} around them are untouched.
    const Cells expected = {
        ChAt(150, 'A'),
        Cmd(TC_DATAOBJECT, 4), TEXT{110, 20},
        Cmd(TC_LINERECORD, 300), TEXT{W(-80), 28}, TEXT{100, 1000}, Cmd(TC_LINERECORD_END, 9),
        Cmd(TC_DRAWELEMENT), TEXT{1, 2}, TEXT{130, 40}, TEXT{150, 60},
        Cmd(TC_DRAWELEMENT5), TEXT{1, 2}, TEXT{130, 40}, TEXT{150, 60}, TEXT{7, 8},
        Cmd(TC_DISPELEMENT3), TEXT{130, 40}, TEXT{150, 60},
        Cmd(TC_DISPELEMENT4), TEXT{1, 2}, TEXT{130, 40}, TEXT{150, 60},
        Cmd(TC_BOXXSTART, 400), Cmd(TC_BOXXEND, 500),
        Cmd(TC_XSIZE, 42), Cmd(TC_YPOS, 12),
    };
    ShiftTextX(cells.data(), 100, 0, int(cells.size()));
    EXPECT_EQ(cells, expected);
}

TEST(OutputShift, YMovesWholeLinesByTheirRecordAndLooseCellsByTheirValue)
{
    Cells cells = {
        Cmd(TC_LINERECORD, 300), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 6),
        Cmd(TC_YPOS, 12), ChAt(10, 'A'),                                  // inside the line: untouched
        Cmd(TC_YPOS, 12), Cmd(TC_BOXYTOP, 20), Cmd(TC_BOXYBOTTOM, 30), ChAt(10, 'B'),
        Cmd(TC_DRAWELEMENT), TEXT{1, 2}, TEXT{30, 40}, TEXT{50, 60},
        Cmd(TC_DATAOBJECT, 4), TEXT{10, 20},
    };
    // The line's count of 6 covers its four record cells and the two after them, so moving the
    // baseline from 300 to 350 carries them along. The second TC_YPOS lies outside the line and is
    // itself moved, 12 to 62. The shift also sets LINEFLAG_CONTINUES in the word that holds the
    // cell count.
    const Cells expected = {
        Cmd(TC_LINERECORD, 350), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 6 | LINEFLAG_CONTINUES),
        Cmd(TC_YPOS, 12), ChAt(10, 'A'),
        Cmd(TC_YPOS, 62), Cmd(TC_BOXYTOP, 70), Cmd(TC_BOXYBOTTOM, 80), ChAt(10, 'B'),
        Cmd(TC_DRAWELEMENT), TEXT{1, 2}, TEXT{30, 90}, TEXT{50, 110},
        Cmd(TC_DATAOBJECT, 4), TEXT{10, 70},
    };
    ShiftTextY(cells.data(), 50, 0, int(cells.size()));
    EXPECT_EQ(cells, expected);
}

TEST_F(OutputCells, ModifyXYMovesCharactersAndLineEnds)
{
    // The first line takes cells 0 to 5 and the second cells 6 to 10, with their end cells at 3
    // and 9.
    Put({Cmd(TC_LINERECORD, 300), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 6), ChAt(0, 'A'),
         ChAt(108, 'B'), Cmd(TC_LINERECORD, 500), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 5),
         ChAt(0, 'C')});
    // The range 0 to 6 covers just the first line, so the second line's x ends must stay as
    // written.
    m_f.ModifyXY(100, 0, 0, 6);
    EXPECT_EQ(Out()[2], (TEXT{100, 1000}));
    EXPECT_EQ(Out()[4], ChAt(100, 'A'));
    EXPECT_EQ(Out()[5], ChAt(208, 'B'));
    EXPECT_EQ(Out()[8], (TEXT{0, 900}));  // past the range
    m_f.ModifyXY(0, 50, 0, m_f.m_nUsed);
    EXPECT_EQ(Out()[0], Cmd(TC_LINERECORD, 350));
    EXPECT_EQ(Out()[6], Cmd(TC_LINERECORD, 550));
    EXPECT_EQ(Out()[3].value, 6 | LINEFLAG_CONTINUES);
    EXPECT_EQ(Out()[9].value, 5 | LINEFLAG_CONTINUES);
    EXPECT_EQ(Out()[10], ChAt(0, 'C'));
}

TEST_F(OutputCells, DissolvedRecordsGiveTheirLineItsY)
{
    // The count of 7 puts the last TC_YPOS just outside the line. The y cells inside become
    // absolute, 10 + 500 = 510 and 20 + 500 = 520, while the outer 5 stays. The record turns into
    // four void cells, so the indexes of the cells behind it do not change.
    Put({Cmd(TC_LINERECORD, 500), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 7), Cmd(TC_YPOS, 10),
         ChAt(0, 'A'), Cmd(TC_BOXYTOP, 20), Cmd(TC_YPOS, 5)});
    m_f.DissolveLineRecords(0, m_f.m_nUsed);
    const Cells expected = {Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_YPOS, 510),
                            ChAt(0, 'A'), Cmd(TC_BOXYTOP, 520), Cmd(TC_YPOS, 5)};
    EXPECT_EQ(Out(), expected);
}

namespace {

// An argument at [nFirst, nEnd) moved by dx and dy; spread over nSpread more units when positive.
BOXARG OwArg(int nFirst, int nEnd, int dx, int dy, int nSpread = 0)
{
    BOXARG a;
    a.nFirst = nFirst;
    a.nEnd = nEnd;
    a.nX = dx;
    a.nY = dy;
    a.nWidth = 100;
    // Zero means that the argument is not spread; nSpread 60 gives a target width of 160 against
    // the width of 100.
    a.nSpreadWidth = nSpread > 0 ? 100 + nSpread : 0;
    return a;
}

// A line of nCount cells (its record included) at baseline y.
Cells OwLine(int y, int nCount)
{
    // The count includes these four cells, so the caller has to append nCount - 4 more for the
    // line to be complete.
    return {Cmd(TC_LINERECORD, W(y)), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, WORD(nCount))};
}

Cells OwJoin(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

// The light route places a box's arguments in one walk; the full route moves them and
// dissolves their lines walk by walk. Where the one walk declines it must leave the cells as
// they were, so that the separate walks after it give the same.
TEST_F(OutputCells, OneWalkPlacesArgumentsAsTheSeparateWalksDo)
{
    // Argument 0: a line holding every kind of cell a shift moves; the gap: an environment
    // bracket; argument 1: a loose y cell before its line.
    const Cells line0 = OwJoin({OwLine(300, 17), {Cmd(TC_YPOS, 5), ChAt(0, 'A'), Cmd(TC_BOXXSTART, 10),
                                                  Cmd(TC_BOXXEND, 30), Cmd(TC_BOXYTOP, 4), Cmd(TC_BOXYBOTTOM, 9)},
                                {Cmd(TC_DRAWELEMENT), TEXT{1, 2}, TEXT{30, 40}, TEXT{50, 60}},
                                {Cmd(TC_DISPELEMENT3), TEXT{30, 40}, TEXT{50, 60}}});
    const Cells gap = {Cmd(TC_BRACKET), Cmd(TC_XSIZE, 30), Cmd(TC_BRACKET_END)};
    // With 17 cells in line0 and 3 in the gap, this argument covers cells 20 to 26; its line
    // starts at 21, after the loose y cell.
    const Cells arg1 = OwJoin({{Cmd(TC_YPOS, 7)}, OwLine(200, 6), {ChAt(10, 'B'), Cmd(TC_VOID)}});
    const int n0 = int(line0.size());
    const int g = n0 + int(gap.size());
    const int n1 = g + int(arg1.size());
    const Cells twoArgs = OwJoin({line0, gap, arg1});
    struct Case {
        const char* name;
        Cells cells;
        std::vector<BOXARG> args;
        bool taken;
    };
    // The declined cases each break one condition of the single walk. In "line past the argument"
    // the record claims 9 cells but the argument ends at 6; in "character turned command" 0x7FF0 +
    // 0x20 gives 0x8010, which has the high bit of a command code.
    const Case cases[] = {
        {"two arguments", twoArgs, {OwArg(0, n0, 100, 20), OwArg(g, n1, W(-40), 50)}, true},
        {"no move", twoArgs, {OwArg(0, n0, 0, 0), OwArg(g, n1, 0, 0)}, true},
        {"data object", OwJoin({OwLine(300, 7), {Cmd(TC_DATAOBJECT, 4), TEXT{10, 20}, Cmd(TC_DATAOBJECT_END)}}),
         {OwArg(0, 7, 100, 20)}, false},
        {"line past the argument", OwJoin({OwLine(300, 9), {ChAt(0, 'A'), ChAt(20, 'B')}}), {OwArg(0, 6, 100, 20)}, false},
        {"character turned command", OwJoin({OwLine(300, 5), {ChAt(0x7FF0, 'A')}}), {OwArg(0, 5, 0x20, 20)}, false},
        {"line in a line", OwJoin({OwLine(300, 10), OwLine(40, 5), {ChAt(5, 'A'), ChAt(9, 'B')}}),
         {OwArg(0, 10, 100, 20)}, false},
        {"spread argument", twoArgs, {OwArg(0, n0, 100, 20, 60), OwArg(g, n1, 10, 50)}, false},
        {"arguments out of order", twoArgs, {OwArg(g, n1, 10, 50), OwArg(0, n0, 100, 20)}, false},
    };
    CTextEngineState& state = GetTextEngineState();
    // The switch is process-wide state, so its value is kept and put back after each placement to
    // leave other tests unaffected.
    const BOOL before = state.IsLightArguments();
    auto placed = [&](const Case& c, BOOL bLight) {
        m_f.m_nUsed = 0;
        Put(c.cells);
        // PlaceBoxArgs takes a writable array, so each run gets its own copy and the case stays
        // usable for the next one.
        std::vector<BOXARG> args = c.args;
        state.SetLightArguments(bLight);
        m_f.PlaceBoxArgs(args.data(), int(args.size()));
        state.SetLightArguments(before);
        return Out();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_f.m_nUsed = 0;
        Put(c.cells);
        EXPECT_EQ(m_f.PlaceArgsInOneWalk(c.args.data(), int(c.args.size())), c.taken);
        // Taken before placed() runs, because that refills the same buffer.
        const Cells oneWalk = Out();
        const Cells separate = placed(c, FALSE);
        // A declined walk must return the input cells unchanged; a partial move would be applied a
        // second time by the separate walks.
        EXPECT_EQ(oneWalk, c.taken ? separate : c.cells);
        // With the light route switched on, the result must match in the declined cases too, so
        // falling back is covered as well.
        EXPECT_EQ(placed(c, TRUE), separate);
    }
}

TEST_F(OutputCells, MapXSpreadsItemsOverTheWiderInterval)
{
    struct Case {
        const char* name;
        Cells cells;
        // The items are mapped from the interval a to b onto the interval c to d.
        int a, b, c, d;
        std::vector<int> xs;
    };
    // Four characters share the extra 300 over three gaps, 100 each, so 300 becomes 400 and 600
    // becomes 800. A single character has no gap and moves by half the extra 200. The 0xFFFF cell
    // keeps its 450 and takes no share. In the last case 100 is the move and 200 the spread, so
    // 1000 ends at 1300.
    const Case cases[] = {
        {"four characters", {ChAt(0, 'A'), ChAt(300, 'B'), ChAt(600, 'C'), ChAt(900, 'D')}, 0, 900, 0, 1200,
         {0, 400, 800, 1200}},
        {"one character", {ChAt(0, 'A')}, 0, 500, 0, 700, {100}},
        {"a placeholder is no item", {ChAt(0, 'A'), ChAt(450, 0xFFFF), ChAt(900, 'B')}, 0, 900, 0, 1200,
         {0, 450, 1200}},
        {"moved and spread", {ChAt(100, 'A'), ChAt(1000, 'B')}, 100, 1000, 200, 1300, {200, 1300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_f.m_nUsed = 0;
        Put(c.cells);
        m_f.MapX(c.a, c.b, c.c, c.d, 0, m_f.m_nUsed);
        std::vector<int> xs;
        for (const TEXT& t : Out())
            xs.push_back(SHORT(t.code));
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(OutputCells, InsertingMovesTheMarksPlacedAfterIt)
{
    Put(Cells(12, ChAt(0, 'A')));
    // SavePosition records the current m_nUsed as the mark's index, so the count is set to 10 and
    // then 3 to place the marks, and restored to 12 before inserting.
    m_f.m_nUsed = 10;
    m_f.SavePosition(&m_block.m_End, 0);
    m_f.m_nUsed = 3;
    m_f.SavePosition(&m_block.m_Start, 0);
    m_f.m_nUsed = 12;
    // Two cells go in at index 5: the end mark moves from 10 to 12, while the start mark at 3 lies
    // before them and stays.
    m_f.InsertCells(5, Cells{Cmd(TC_VOID), Cmd(TC_VOID)}.data(), 2, TRUE);
    EXPECT_EQ(m_f.m_nUsed, 14);
    EXPECT_EQ(m_block.m_Start.m_nIndex, 3);
    EXPECT_EQ(m_block.m_End.m_nIndex, 12);
    EXPECT_EQ(Out()[5], Cmd(TC_VOID));
    // A mark already handed back keeps its index.
    m_block.m_End.m_dwFlags |= MARK_WRITTENBACK;
    // An insertion at 0 lies before both marks, yet only the start mark moves, from 3 to 4.
    m_f.InsertCells(0, Cells{Cmd(TC_VOID)}.data(), 1, TRUE);
    EXPECT_EQ(m_block.m_Start.m_nIndex, 4);
    EXPECT_EQ(m_block.m_End.m_nIndex, 12);
}

TEST_F(OutputCells, BufferGrowsInHundredsAndWarnsOnceAtTheLimit)
{
    // The driver answers the message box raised at the limit and records it, so the number of
    // warnings can be checked below.
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    Put(Cells(1024, ChAt(0, 'A')));
    EXPECT_EQ(m_f.GetDestCapacity(), 1124);
    // A request for 250 cells is rounded up to whole hundreds, so the capacity grows by 300, from
    // 1124 to 1424.
    m_f.AddDbufp(250);
    EXPECT_EQ(m_f.GetDestCapacity(), 1424);
    // Writing up to the limit: the cell that makes the count 16352 ends the block, once.
    int thrown = 0;
    // Here n counts attempts, not stored cells, since a write that throws stores nothing. The loop
    // runs ten past the hard limit so that writes to a full buffer are tried too.
    for (int n = m_f.m_nUsed; n < DESTBUF_MAXCELLS + 10; ++n) {
        try {
            m_f.WriteChar(0, 'B');
        } catch (const TEXTTOOLONG&) {
            ++thrown;
            if (thrown == 1) {
                // The cell that would reach the limit is not counted when the exception leaves
                // WriteChar.
                EXPECT_EQ(m_f.m_nUsed, DESTBUF_TOOLONG - 1);
            }
        }
    }
    EXPECT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(m_f.m_nTooLong, 1);
    // Past the warning the buffer fills silently to its hard limit and never beyond.
    EXPECT_EQ(m_f.GetDestCapacity(), DESTBUF_MAXCELLS);
    EXPECT_LT(m_f.m_nUsed, DESTBUF_MAXCELLS);
    // Writes refused at the hard limit throw as well, but without a further message box.
    EXPECT_GT(thrown, 1);
}
