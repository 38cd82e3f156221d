// The formatter's output primitives: coordinate shifts by record kind, dissolving line
// records, spreading a run, inserting cells, and the buffer's growth and limit.
#include "platform/core/globalmem.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/rectformat.h"

#include <gtest/gtest.h>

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
        if (HGLOBAL h = m_f.GetDestHandle()) {
            m_f.UnlockDestBuf();
            GlobalFree(h);
        }
    }
    void Put(const Cells& cells)
    {
        for (const TEXT& t : cells)
            m_f.WriteChar(t.code, t.value);
    }
    Cells Out() const { return Cells(m_f.m_pDest, m_f.m_pDest + m_f.m_nUsed); }

    TestHost m_host;
    OP_BLOCKBASE m_block;
    LINEENV m_env;
    RECTFORMAT m_f;
};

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
    Put({Cmd(TC_LINERECORD, 300), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 6), ChAt(0, 'A'),
         ChAt(108, 'B'), Cmd(TC_LINERECORD, 500), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 5),
         ChAt(0, 'C')});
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
    Put({Cmd(TC_LINERECORD, 500), TEXT{W(-80), 28}, TEXT{0, 900}, Cmd(TC_LINERECORD_END, 7), Cmd(TC_YPOS, 10),
         ChAt(0, 'A'), Cmd(TC_BOXYTOP, 20), Cmd(TC_YPOS, 5)});
    m_f.DissolveLineRecords(0, m_f.m_nUsed);
    const Cells expected = {Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_VOID), Cmd(TC_YPOS, 510),
                            ChAt(0, 'A'), Cmd(TC_BOXYTOP, 520), Cmd(TC_YPOS, 5)};
    EXPECT_EQ(Out(), expected);
}

TEST_F(OutputCells, MapXSpreadsItemsOverTheWiderInterval)
{
    struct Case {
        const char* name;
        Cells cells;
        int a, b, c, d;
        std::vector<int> xs;
    };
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
    m_f.m_nUsed = 10;
    m_f.SavePosition(&m_block.m_End, 0);
    m_f.m_nUsed = 3;
    m_f.SavePosition(&m_block.m_Start, 0);
    m_f.m_nUsed = 12;
    m_f.InsertCells(5, Cells{Cmd(TC_VOID), Cmd(TC_VOID)}.data(), 2, TRUE);
    EXPECT_EQ(m_f.m_nUsed, 14);
    EXPECT_EQ(m_block.m_Start.m_nIndex, 3);
    EXPECT_EQ(m_block.m_End.m_nIndex, 12);
    EXPECT_EQ(Out()[5], Cmd(TC_VOID));
    // A mark already handed back keeps its index.
    m_block.m_End.m_dwFlags |= MARK_WRITTENBACK;
    m_f.InsertCells(0, Cells{Cmd(TC_VOID)}.data(), 1, TRUE);
    EXPECT_EQ(m_block.m_Start.m_nIndex, 4);
    EXPECT_EQ(m_block.m_End.m_nIndex, 12);
}

TEST_F(OutputCells, BufferGrowsInHundredsAndWarnsOnceAtTheLimit)
{
    platform::ui::CTestDriver driver;
    driver.AnswerMessageBox(IDOK);
    Put(Cells(1024, ChAt(0, 'A')));
    EXPECT_EQ(m_f.GetDestCapacity(), 1124);
    m_f.AddDbufp(250);
    EXPECT_EQ(m_f.GetDestCapacity(), 1424);
    // Writing up to the limit: the cell that makes the count 16352 ends the block, once.
    int thrown = 0;
    for (int n = m_f.m_nUsed; n < DESTBUF_MAXCELLS + 10; ++n) {
        try {
            m_f.WriteChar(0, 'B');
        } catch (const TEXTTOOLONG&) {
            ++thrown;
            if (thrown == 1) {
                EXPECT_EQ(m_f.m_nUsed, DESTBUF_TOOLONG - 1);
            }
        }
    }
    EXPECT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(m_f.m_nTooLong, 1);
    // Past the warning the buffer fills silently to its hard limit and never beyond.
    EXPECT_EQ(m_f.GetDestCapacity(), DESTBUF_MAXCELLS);
    EXPECT_LT(m_f.m_nUsed, DESTBUF_MAXCELLS);
    EXPECT_GT(thrown, 1);
}
