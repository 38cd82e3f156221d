// The formatter's table item members: preparing an item from the host's stream, taking items
// over formatted or hidden, hiding lines, and ending an item's output with its end cell.
#include "platform/core/globalmem.h"
#include "tests/textengine/support/testhost.h"
#include "tests/textengine/tablefixture.h"
#include "tests/textengine/textcells.h"
#include "textengine/format/tableformat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests hand cells to a FORMAT through the TestHost procedures, or write them straight into
// its output with Put, then call one of the item members. What it did is read from Out, from the
// cells the host still holds and, for some, from the table's replace mark. Start must come first,
// as it builds a fresh host and formatter, and Out must be read before TearDown frees the buffer.
// Going through SHORT lets a negative offset such as -80 fit a cell's word.
WORD TfmW(int v) { return WORD(SHORT(v)); }

// A line record: baseline, top and bottom against it, left and right, cell count.
Cells TfmLineRecord(int y, int top, int bottom, int left, int right, int count)
{
    // The record's own four cells are part of its count, so a line holding one letter passes 5.
    return {Cmd(TC_LINERECORD, TfmW(y)), TEXT{TfmW(top), TfmW(bottom)}, TEXT{TfmW(left), TfmW(right)}, Cmd(TC_LINERECORD_END, WORD(count))};
}

Cells TfmJoin(std::initializer_list<Cells> parts)
{
    Cells all;
    for (const Cells& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const TEXT kTfmPlaceholder = ChAt(0, TEXT_PLACEHOLDER);

// A table formatter over a host holding the cells given.
class TableFormat : public testing::Test {
protected:
    void Start(const Cells& source)
    {
        TearDown();
        m_host.reset();  // one host at a time: the old one clears the source as it goes
        m_host = std::make_unique<TestHost>(source);
        m_f = std::make_unique<FORMAT>();
        // The procedures go in as untyped pointers, so the compiler checks neither their order nor
        // their signatures: put back, read one, read a block, remaining.
        m_f->Init(reinterpret_cast<void*>(&TestHost::UngetChars), reinterpret_cast<void*>(&TestHost::GetChar),
                  reinterpret_cast<void*>(&TestHost::ReadBlock), reinterpret_cast<void*>(&TestHost::Remaining), 0, 42,
                  4096, nullptr, nullptr, &m_block, &m_env);
        m_f->AllocDestBuf(DESTBUF_INITCELLS);
        m_f->SetPlaceRect(PLACERECT{0, 0, 4096, 0x7FFF, 0, 1});
    }
    void TearDown() override
    {
        // The test frees the output block itself, after unlocking it. Resetting m_f afterwards
        // makes a second call harmless, which matters because Start, some tests and the test
        // framework all call this.
        if (m_f && m_f->GetDestHandle()) {
            HGLOBAL h = m_f->GetDestHandle();
            m_f->UnlockDestBuf();
            GlobalFree(h);
        }
        m_f.reset();
    }
    void Put(const Cells& cells)
    {
        for (const TEXT& t : cells)
            m_f->WriteChar(t.code, t.value);
    }
    Cells Out() const { return Cells(m_f->m_pDest, m_f->m_pDest + m_f->m_nUsed); }

    std::unique_ptr<TestHost> m_host;
    OP_BLOCKBASE m_block;
    LINEENV m_env = TestHost::ProgramLineEnv();
    std::unique_ptr<FORMAT> m_f;
};

} // namespace

TEST_F(TableFormat, GroupEndCloseTheItemWithItsRowAndColumn)
{
    // The row's low byte goes into the high byte and the column into the low one: 0x1203 gives
    // 0x03, column 5 gives 0x05. The row's upper byte is lost.
    const WORD v = TableItemEndValue(0x1203, 5);
    EXPECT_EQ(v, 0x0305);
    struct Case {
        Cells tail;     // after a line record of 4 + tail cells
        Cells added;
        int result;
    } const cases[] = {
        {{ChAt(0, 'A'), kTfmPlaceholder}, {Cmd(TC_ARGEND, v)}, 0},
        {{ChAt(0, 'A'), Cmd(TC_XSIZE, 42)}, {kTfmPlaceholder, Cmd(TC_ARGEND, v)}, 0},
        {{ChAt(0, 'A'), Cmd(TC_ARGEND, 0)}, {}, 1},
    };
    // A line that already ends in a placeholder gets only the end cell, and one ending in another
    // command gets a placeholder first. Where an end cell is already there, its value is
    // rewritten, nothing is added and the result is 1.
    for (const Case& k : cases) {
        Start({});
        const int count = 4 + int(k.tail.size());
        Put(TfmJoin({TfmLineRecord(100, -80, 20, 0, 500, count), k.tail}));
        EXPECT_EQ(m_f->TableGroupEnd(0x1203, 5), k.result);
        // Added cells must also be counted in the line record: 6 becomes 7 in the first case, 8 in
        // the second, and stays 6 in the third.
        Cells expected = TfmJoin({TfmLineRecord(100, -80, 20, 0, 500, count + int(k.added.size())), k.tail, k.added});
        if (k.result == 1)
            expected.back().value = v;
        EXPECT_EQ(Out(), expected);
        EXPECT_EQ(m_f->m_nLineEnd, m_f->m_nUsed);
        TearDown();
    }
}

TEST_F(TableFormat, InitTableItemGroupReadsAnItemOrMakesAnEmptyOneOfAPlaceholder)
{
    TESTTABLE t(2, 2);
    const Cells formatted = TfmJoin({TfmLineRecord(100, -80, 20, 0, 300, 5), {ChAt(0, 'A')}});
    struct Case {
        Cells source;
        bool subText;
        Cells unread;
        int replace;
    } const cases[] = {
        {TfmJoin({{Cmd(TC_BLOCKENV), Cmd(TC_BLOCKENV)}, formatted}), false, formatted, 0},
        {{}, false, {kTfmPlaceholder, Cmd(TC_ARGEND), Cmd(TC_TEXTEND)}, 1},
        {{Cmd(TC_ARGEND), Ch('x')}, true, {kTfmPlaceholder, Cmd(TC_ARGEND), Ch('x')}, 1},
        {{Cmd(TC_ARGEND), Ch('x')}, false, {Cmd(TC_ARGEND), Ch('x')}, 1},
        {{Ch('a')}, false, {Ch('a')}, 1},
    };
    for (const Case& k : cases) {
        Start(k.source);
        // Cleared first, so that a 1 afterwards can only come from the call. It stays 0 just for
        // the source that holds a line record behind its two environment cells.
        t->SetItemReplace(1, 0, 0);
        m_f->m_dwFlags = k.subText ? (m_f->m_dwFlags | RF_SUBTEXT) : (m_f->m_dwFlags & ~RF_SUBTEXT);
        m_f->InitTableItemGroup(reinterpret_cast<char*>(&*t), 1, 0);
        EXPECT_EQ(m_host->Unread(), k.unread);
        EXPECT_EQ(t->CheckItemReplace(1, 0), k.replace);
        TearDown();
    }
}

TEST_F(TableFormat, AnEmptyItemFormatsToOneLineOfAPlaceholder)
{
    TESTTABLE t(1, 1);
    Start({Ch('z')});
    // The old host must be gone before the new one is built, since the source is shared by the
    // process. The formatter goes on working because it holds the static procedures, not the host
    // object.
    m_host.reset();
    m_host = std::make_unique<TestHost>(Cells{});
    m_f->InitTableItemGroup(reinterpret_cast<char*>(&*t), 0, 0);
    m_f->SetPlaceRectMax(0);
    m_f->FormRect(1, 1, 0);
    int lines = 0;
    int placeholders = 0;
    for (const TEXT& c : Out()) {
        lines += c.code == TC_LINERECORD;
        // Command cells are left out, as their value could equal the placeholder's by chance.
        placeholders += !IsCmt(c.code) && c.value == TEXT_PLACEHOLDER;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(Out().back().code, TC_ARGEND);
}

TEST_F(TableFormat, SkipItemTakesTheFormattedItemOverAndMeasuresIt)
{
    const Cells item = TfmJoin({
        {Cmd(TC_BLOCKENV)},
        TfmLineRecord(100, -80, 20, 0, 300, 5), {ChAt(0, 'A')},
        TfmLineRecord(250, -80, 30, 100, 600, 6), {ChAt(100, 'B'), Cmd(TC_ARGEND, 0x0001)},
    });
    // The rest begins like another line record, which shows that SkipItem stops at the item's end
    // cell and not at the first cell of another kind.
    const Cells rest = {TfmLineRecord(100, -80, 20, 0, 50, 5)[0], Ch('z')};
    Start(TfmJoin({item, rest}));
    m_f->SkipItem();
    Cells expected = item;
    expected[0] = Cmd(TC_VOID);
    EXPECT_EQ(Out(), expected);
    EXPECT_EQ(m_host->Unread(), rest);
    RECT rc{};
    m_f->GetTxtRect(&rc);
    // The width is that of the widest line, 600 - 100 = 500, not the 600 from the leftmost to the
    // rightmost edge. The height runs from the first line's top, 100 - 80 = 20, to the last line's
    // bottom, 250 + 30 = 280.
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 250 + 30 - 20);

    // Stopping at what is no line record: nothing after it is taken.
    Start({Ch('q'), Ch('r')});
    m_f->SkipItem();
    EXPECT_TRUE(Out().empty());
    EXPECT_EQ(m_host->Unread(), (Cells{Ch('q'), Ch('r')}));
}

TEST_F(TableFormat, SkipHideItemMakesTheItemOneHiddenLine)
{
    Start({Ch('a'), Cmd(TC_BLOCKENV), Ch('b'), Cmd(TC_ARGEND, 0x0102), Ch('z')});
    m_f->SkipHideItem();
    // An item without a line record gets one as wide as the place, 4096. Its count is the record's
    // 4 cells plus the item's 4; the environment cell turns void but keeps its position.
    const Cells expected = TfmJoin({TfmLineRecord(0, 0, 0, 0, 4096, 8 | LINEFLAG_HIDDEN), {Ch('a'), Cmd(TC_VOID), Ch('b'), Cmd(TC_ARGEND, 0x0102)}});
    EXPECT_EQ(Out(), expected);
    EXPECT_EQ(m_host->Unread(), (Cells{Ch('z')}));

    // A formatted item keeps its first record; the others are dissolved into it.
    const Cells item = TfmJoin({
        TfmLineRecord(100, -80, 20, 0, 300, 5), {ChAt(0, 'A')},
        TfmLineRecord(250, -80, 20, 0, 300, 6), {ChAt(0, 'B'), Cmd(TC_ARGEND)},
    });
    Start(TfmJoin({item, {Ch('z')}}));
    m_f->SkipHideItem();
    const Cells out = Out();
    ASSERT_EQ(out.size(), item.size());
    // The two lines' counts add up, 5 + 6 = 11. The second record's cells stay in the output as
    // void ones, so the item keeps its length.
    EXPECT_EQ(out[3], Cmd(TC_LINERECORD_END, WORD(11 | LINEFLAG_HIDDEN)));
    EXPECT_EQ(out[5], Cmd(TC_VOID));
    EXPECT_EQ(m_host->Unread(), (Cells{Ch('z')}));
}

TEST_F(TableFormat, HideTextMarksEveryLineInTheRange)
{
    Start({});
    Put(TfmJoin({TfmLineRecord(100, -80, 20, 0, 300, 5), {ChAt(0, 'A')}, TfmLineRecord(250, -80, 20, 0, 300, 5),
              {ChAt(0, 'B')}, TfmLineRecord(400, -80, 20, 0, 300, 5), {ChAt(0, 'C')}}));
    // The lines start at cells 0, 5 and 10. The end of the range is not part of it, so the third
    // line stays shown.
    m_f->HideText(0, 10);
    const Cells out = Out();
    EXPECT_EQ(out[3].value, 5 | LINEFLAG_HIDDEN);
    EXPECT_EQ(out[8].value, 5 | LINEFLAG_HIDDEN);
    EXPECT_EQ(out[13].value, 5);
}
