// The character source the formatter reads: what it drops, putting cells back, block reads,
// and the selection taken back from the formatter's marks.
#include "tests/text/textcells.h"

#include "Dudoviza/text/textsource.h"
#include "textengine/include/publicrectformat.h"

#include <gtest/gtest.h>

namespace {

// Feeds hand-written cells to the character source and checks what comes out. A CTextSource built
// on an item takes the item's cells, and the static TextSource calls then read from that source,
// so the local source object has to stay alive while they run. ReadAll drains it for the first
// test. The later tests cover cells put back, block reads, the selection set from an operation
// block, and a whole Typeset run.
Cells ReadAll()
{
    Cells out;
    TEXT cell{};
    while (CTextSource::TextSourceGetChar(&cell))
        out.push_back(cell);
    // The call that returns 0 still fills the cell: the end arrives as a code, which is checked
    // here and not added to the result.
    EXPECT_EQ(cell.code, TC_TEXTEND);
    return out;
}

TEST(TextSource, DropsLayoutLeftoversButNotLineRecords)
{
    CTextItem item;
    // The 'h' goes with the closed bracket around it, while 'b' after the close stays. The second
    // bracket has no close, so 'z' and the paragraph end go too.
    SetCells(item, {{TC_LINERECORD, 50}, {TC_VOID, 0}, {0, 'a'}, {TC_YPOS, 3}, {TC_OLDLAYOUT, 0}, {TC_CHARANGLE, 9},
                    {TC_HOSTNOTE, 1}, {TC_BRACKET, 2}, {0, 'h'}, {TC_BRACKET_END, 0}, {0, 'b'}, {TC_BRACKET, 2},
                    {0, 'z'}, {TC_LINEEND, 0}});
    CTextSource source(&item);
    EXPECT_EQ(item.m_hText, nullptr) << "the source took the cells";
    EXPECT_EQ(ReadAll(), (Cells{{TC_LINERECORD, 50}, {0, 'a'}, {0, 'b'}}))
        << "a bracket without its close takes the rest";
}

TEST(TextSource, UngetGrowsTheBlockAndReadBlockGivesTheRest)
{
    CTextItem item;
    SetCells(item, {{0, 'a'}, {0, 'b'}, {0, 'c'}});
    CTextSource source(&item);
    TEXT cell{};
    ASSERT_EQ(CTextSource::TextSourceGetChar(&cell), 1);
    TEXT back[] = {{0, 'x'}, {0, 'y'}, {0, 'z'}};
    // One cell read, three put back: a new block of them and the two unread.
    EXPECT_EQ(CTextSource::TextSourceUngetChars(back, 3), 1);
    // Three cells put back plus the unread b and c.
    EXPECT_EQ(CTextSource::TextSourceRemaining(REMAINING_COUNT), 5);
    ASSERT_EQ(CTextSource::TextSourceGetChar(&cell), 1);
    EXPECT_EQ(cell.value, 'x');
    // Two put back where two were read: in place.
    TEXT again[] = {{0, 'p'}, {0, 'q'}};
    // x and y have now been read, so p and q fit into their places and the rest is p, q, z, b, c.
    ASSERT_EQ(CTextSource::TextSourceGetChar(&cell), 1);
    EXPECT_EQ(CTextSource::TextSourceUngetChars(again, 2), 1);
    EXPECT_EQ(CTextSource::TextSourceRemaining(REMAINING_COUNT), 5);
    TEXT dest[8] = {};
    int bytes = 100;
    EXPECT_EQ(CTextSource::TextSourceReadBlock(dest, &bytes, 0), 1);
    // Five cells of four bytes each, although 100 bytes were asked for.
    EXPECT_EQ(bytes, 20) << "exactly the rest";
    EXPECT_EQ(dest[0].value, 'p');
    EXPECT_EQ(dest[4].value, 'c');
    // The read with 0 left the position alone. With 1 it moves on: 8 bytes are two cells, leaving
    // 5 - 2 = 3.
    bytes = 8;
    EXPECT_EQ(CTextSource::TextSourceReadBlock(dest, &bytes, 1), 1);
    EXPECT_EQ(bytes, 8);
    EXPECT_EQ(CTextSource::TextSourceRemaining(REMAINING_COUNT), 3);
}

TEST(TextSource, SelectionFromTheFormattersMarks)
{
    // Cells: 0 font, 1 a, 2 b, 3 font, 4 c, 5 paragraph end.
    const Cells cells{{TC_FONT, 0}, {0, 'a'}, {0, 'b'}, {TC_FONT, 0}, {0, 'c'}, {TC_LINEEND, 0}};
    struct Case {
        const char* what;
        DWORD startFlags;
        int startIndex;
        DWORD endFlags;
        int endIndex;
        int selStart;
        int selEnd;
    };
    // An index on a font cell moves to the next character: 0 to 1, 3 to 4. An end mark without a
    // start mark is ignored.
    const Case cases[] = {
        {"both marks, moved forward to positions", OPMARK_PLACED, 0, OPMARK_PLACED, 3, 1, 4},
        {"only the start mark collapses", OPMARK_PLACED, 3, 0, 0, 4, 4},
        {"no mark keeps the selection, clamped", 0, 0, OPMARK_PLACED, 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextItem item;
        SetCells(item, cells);
        // Both lie beyond the six cells, so a kept selection shows the clamp to the last index, 5.
        item.m_nSelStart = 9;
        item.m_nSelEnd = 12;
        OPBLOCK block;
        // OPMARK_WRITTENBACK is set in each case, so the third one shows that it does not count as
        // a placed mark.
        block.Start.dwFlags = c.startFlags | OPMARK_WRITTENBACK;
        block.Start.nIndex = c.startIndex;
        block.End.dwFlags = c.endFlags;
        block.End.nIndex = c.endIndex;
        item.UpdateSelectionFromBlock(block);
        EXPECT_EQ(item.m_nSelStart, c.selStart);
        EXPECT_EQ(item.m_nSelEnd, c.selEnd);
        // The placed bits are cleared on both marks, even on an end mark that was ignored.
        EXPECT_EQ(block.Start.dwFlags & OPMARK_PLACED, 0u);
        EXPECT_EQ(block.End.dwFlags & OPMARK_PLACED, 0u);
    }
}

TEST(TextSource, TypesetLeavesNoDroppedCellAndKeepsTheRestAsOverflow)
{
    CTextItem item;
    SetCells(item, {{TC_FONT, 0x1800}, {TC_HOSTNOTE, 7}, {0, 'a'}, {TC_VOID, 0}, {0, 'b'}, {TC_BRACKET, 2},
                    {0, 'h'}, {TC_BRACKET_END, 0}, {TC_POSMARK, POSMARK_START}, {TC_LINEEND, 0}});
    item.Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    for (const TEXT& cell : GetCells(item))
        for (WORD dropped : {TC_HOSTNOTE, TC_VOID, TC_BRACKET})
            EXPECT_NE(cell.code, dropped);
    // The 'h' inside the bracket is gone, and the caret stands where the start mark was.
    EXPECT_EQ(VisibleText(item), "ab|~");
    EXPECT_EQ(item.m_nOverflowLen, 0);
    // No source may remain active once Typeset has returned.
    EXPECT_FALSE(CTextSource::IsBusy());
}

} // namespace
