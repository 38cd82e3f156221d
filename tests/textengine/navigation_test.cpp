/*
 * Checks how the text engine moves through an array of TEXT cells, in which characters, commands
 * and nested objects share one sequence. The stepping and command functions take a handle, so
 * their cells go into a CellBlock, the call runs on it, and the block is read back and compared
 * whole. The bracket and x position searches only read, and take a plain pointer. Erasing
 * overwrites cells with TC_VOID or another code instead of closing the gap, so indexes stay valid
 * after an edit.
 */
#include "textengine/include/navigation.h"

#include "tests/textengine/textcells.h"

#include <gtest/gtest.h>

namespace {

// BackChar never visits the first five cells, so host texts here start with five void cells.
Cells Host(std::initializer_list<TEXT> cells)
{
    // The first cell a caller lists therefore has index 5, and the indexes in the BackChar tables
    // count from there.
    Cells text(5, Cmd(TC_VOID));
    text.insert(text.end(), cells);
    return text;
}

// One BackChar call: index goes in through a pointer and must come out as newIndex, while result
// only tells whether a step was made.
struct BackCase {
    const char* name;
    Cells text;
    int index;
    int erase;
    int run;
    int result;
    int newIndex;
    std::vector<int> voided;  // cells that become 0x8000
};

// One NextChar call. Here result is the distance in cells to add to index, not a new index. The
// run and erase fields stand in the opposite order to BackCase, following the parameters of the
// two functions.
struct NextCase {
    const char* name;
    Cells text;
    int index;
    int run;
    int erase;
    int result;
    std::vector<int> voided;
};

} // namespace

TEST(NavigationTest, BackCharStepsOverCharactersAndObjects)
{
    // Objects are crossed by the counts in their end cells. The data object's end at 9 holds 3,
    // which leads to its open at 6; the composite's end at 10 holds 5, counting both markers, so
    // its cells are 6 to 10. A count that fits no open, such as 40, leaves the end cell to be
    // stepped over alone. Without run a math box is one step, from 11 to 6; with run the step goes
    // inside it, from 9 to 7.
    const BackCase cases[] = {
        {"character", Host({Ch('a'), Ch('b'), Ch('c')}), 8, 0, 0, 1, 7, {}},
        {"first five cells are never reached", Host({Ch('a')}), 5, 0, 0, 0, 5, {}},
        {"index past the length", Host({Ch('a')}), 7, 0, 0, 0, 7, {}},
        {"erase a character", Host({Ch('a'), Ch('b')}), 7, 1, 0, 1, 6, {6}},
        {"tab", Host({Ch('a'), Cmd(TC_TAB)}), 7, 0, 0, 1, 6, {}},
        {"commands are passed", Host({Ch('a'), Cmd(TC_XSIZE, 50), Cmd(0x8A3F, 0x8000)}), 8, 0, 0, 1, 5, {}},
        {"composite character voided whole",
         Host({Ch('a'), Cmd(TC_COMPOSITE, 5 << 9), Ch('x'), Ch('y'), Ch('z'), Cmd(TC_COMPOSITE, 5)}), 11, 1, 0,
         1, 6, {6, 7, 8, 9, 10}},
        {"composite character with a wrong count", Host({Ch('a'), Ch('x'), Cmd(TC_COMPOSITE, 40)}), 8, 0, 0, 1, 7,
         {}},
        {"data object", Host({Ch('a'), Cmd(TC_DATAOBJECT, 6), Ch(1), Ch(2), Cmd(TC_DATAOBJECT_END, 3), Ch('b')}),
         10, 0, 0, 1, 6, {}},
        {"overprint pair", Host({Ch('a'), Cmd(TC_SYMBOLOVERPRINT), Ch('x'), Ch('y'), Cmd(TC_SYMBOLOVERPRINT)}), 10,
         1, 0, 1, 6, {6, 7, 8, 9}},
        {"math box whole", Host({Ch('a'), Cmd(TC_MATHBOX), Ch('x'), Cmd(TC_ARGEND), Ch('y'), Cmd(TC_MATHBOX_END)}),
         11, 0, 0, 1, 6, {}},
        {"box open stops", Host({Cmd(TC_MATHBOX), Ch('x')}), 6, 0, 0, 0, 6, {}},
        {"bracket is passed", Host({Ch('a'), Cmd(TC_BRACKET), Ch('h'), Cmd(TC_BRACKET_END)}), 9, 0, 0, 1, 5, {}},
        {"alignment pair", Host({Ch('a'), Cmd(TC_ALIGNPAIR, 0), Ch('b'), Cmd(TC_ALIGNPAIR, 1), Ch('c')}), 9, 0, 0,
         1, 6, {}},
        {"alignment pair passed when erasing", Host({Ch('a'), Cmd(TC_ALIGNPAIR, 0), Ch('b'), Cmd(TC_ALIGNPAIR, 1)}),
         9, 1, 0, 1, 5, {5}},
        {"run to the start", Host({Ch('a'), Ch('b')}), 7, 0, 1, 1, 6, {}},
        {"run to the box open", Host({Cmd(TC_MATHBOX), Ch('a'), Ch('b')}), 8, 0, 1, 1, 5, {}},
        {"run enters a box from its end", Host({Ch('a'), Cmd(TC_MATHBOX), Ch('b'), Cmd(TC_MATHBOX_END)}), 9, 0, 1,
         1, 7, {}},
        {"run over an argument end alone", Host({Cmd(TC_ARGEND)}), 6, 0, 1, 0, 6, {}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CellBlock block(c.text);
        int index = c.index;
        EXPECT_EQ(BackChar(block.Handle(), &index, block.Length(), c.erase, c.run), c.result);
        EXPECT_EQ(index, c.newIndex);
        Cells expected = c.text;
        // Voiding changes the code and keeps the value. Comparing all cells also catches a write
        // to a cell the case does not list.
        for (int v : c.voided)
            expected[size_t(v)].code = TC_VOID;
        EXPECT_EQ(block.Read(), expected);
    }
}

TEST(NavigationTest, BackCharErasesLineEndsAndStackRows)
{
    CellBlock line(Host({Ch('a'), Cmd(TC_LINEEND), Ch('b')}));
    int index = 7;
    EXPECT_EQ(BackChar(line.Handle(), &index, line.Length(), 1, 0), 1);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(line.Read()[6], Cmd(TC_ALIGNEND)) << "a deleted line end becomes an alignment end";

    // Deleting back over the last, empty row of a delimited stack removes the row.
    const Cells stack = Host({Cmd(TC_STACKBOX), Cmd(TC_STACKROWS, 3), Ch('a'), Cmd(TC_ARGEND), Ch(TEXT_PLACEHOLDER),
                              Cmd(TC_ARGEND), Cmd(TC_STACKBOX_END)});
    // The placeholder of the empty row is at 9, its argument end at 10 and the box end at 11,
    // where the step back begins.
    CellBlock block(stack);
    index = 11;
    EXPECT_EQ(BackChar(block.Handle(), &index, block.Length(), 1, 0), 1);
    EXPECT_EQ(index, 10);
    const Cells after = block.Read();
    EXPECT_EQ(after[10].code, TC_VOID);
    EXPECT_EQ(after[9].code, TC_VOID);
    // The row count has to follow the removed row, so the stored 3 becomes 2, while the argument
    // end of the row before it stays.
    EXPECT_EQ(after[6], Cmd(TC_STACKROWS, 2));
    EXPECT_EQ(after[8], Cmd(TC_ARGEND));
    // A fresh block is needed because the erase above has already changed the first one.
    CellBlock kept(stack);
    index = 11;
    EXPECT_EQ(BackChar(kept.Handle(), &index, kept.Length(), 0, 0), 0) << "without erase: not found";
    EXPECT_EQ(kept.Read(), stack);
}

TEST(NavigationTest, NextCharStepsOverCharactersAndObjects)
{
    // The result covers any commands passed on the way: one size command, four line record cells
    // and the character make 6. A whole box counts 3 when passed but 2 when erased, which leaves
    // the index on its last voided cell. The end of the text gives -1, an index outside it 0. A
    // data object whose count runs past the end is voided only as far as cells exist.
    const NextCase cases[] = {
        {"character", {Ch('a'), Ch('b')}, 0, 0, 0, 1, {}},
        {"erase a character", {Ch('a'), Ch('b')}, 0, 0, 1, 1, {0}},
        {"at the end", {Ch('a')}, 1, 0, 0, -1, {}},
        {"at the end of text code", {Ch('a'), Cmd(TC_TEXTEND)}, 1, 0, 0, -1, {}},
        {"negative index", {Ch('a')}, -1, 0, 0, 0, {}},
        {"index past the length", {Ch('a')}, 2, 0, 0, 0, {}},
        {"commands are passed",
         {Cmd(TC_XSIZE, 9), Cmd(TC_LINERECORD), Ch(1), Ch(2), Cmd(TC_LINERECORD_END), Ch('a')}, 0, 0, 0, 6, {}},
        {"composite character", {Cmd(TC_COMPOSITE, 3 << 9), Ch('x'), Cmd(TC_COMPOSITE, 3), Ch('b')}, 0, 0, 1, 3,
         {0, 1, 2}},
        {"data object", {Cmd(TC_DATAOBJECT, 4), Ch(1), Cmd(TC_DATAOBJECT_END, 2), Ch('b')}, 0, 0, 0, 3, {}},
        {"data object whose count runs past the end", {Ch('a'), Cmd(TC_DATAOBJECT, 0x7FFE), Ch(1)}, 1, 0, 1, 3,
         {1, 2}},
        {"overprint pair without its partner", {Cmd(TC_OVERPRINT), Ch('x'), Ch('y')}, 0, 0, 1, 1, {0}},
        {"box passed whole", {Cmd(TC_MATHBOX), Ch('a'), Cmd(TC_MATHBOX_END), Ch('b')}, 0, 0, 0, 3, {}},
        {"box erased whole", {Cmd(TC_MATHBOX), Ch('a'), Cmd(TC_MATHBOX_END), Ch('b')}, 0, 0, 1, 2, {0, 1, 2}},
        {"run enters the box", {Cmd(TC_MATHBOX), Ch('a'), Cmd(TC_MATHBOX_END)}, 0, 1, 0, 1, {}},
        {"bracket", {Cmd(TC_BRACKET), Ch('-'), Cmd(TC_BRACKET_END), Ch('b')}, 0, 0, 0, 4, {}},
        {"alignment pair", {Cmd(TC_ALIGNPAIR, 0), Ch('a'), Cmd(TC_ALIGNPAIR, 1), Ch('b')}, 0, 0, 0, 3, {}},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        CellBlock block(c.text);
        EXPECT_EQ(NextChar(block.Handle(), c.index, block.Length(), c.run, c.erase), c.result);
        Cells expected = c.text;
        for (int v : c.voided)
            expected[size_t(v)].code = TC_VOID;
        EXPECT_EQ(block.Read(), expected);
    }

    CellBlock line({Ch('a'), Cmd(TC_LINEEND), Ch('b')});
    EXPECT_EQ(NextChar(line.Handle(), 1, line.Length(), 0, 1), 1);
    // As with BackChar, an erased line end turns into an alignment end and not into a void cell.
    EXPECT_EQ(line.Read()[1], Cmd(TC_ALIGNEND));
    EXPECT_EQ(NextChar(nullptr, 1, 3, 0, 0), 1) << "a handle that cannot be locked";
}

TEST(NavigationTest, BracketSearches)
{
    // Ten characters put the object's open at 10. Its value of 6 is halved to 3 cells, giving the
    // close at 13, and the close's own value of 3 leads straight back.
    Cells text(10, Ch('x'));
    text.insert(text.end(), {Cmd(TC_DATAOBJECT, 6), Ch(1), Ch(2), Cmd(TC_DATAOBJECT_END, 3), Ch('y')});
    EXPECT_EQ(FindBoxClose(text.data(), 10, int(text.size())), 13);
    EXPECT_EQ(FindBoxOpen(text.data(), 13), 10);

    // Nested groups, an attribute block and a data object between the open and its close.
    const Cells nested = {Ch('a'),
                          Cmd(TC_MATHBOX),
                          Cmd(TC_BRACKET, 2),
                          Ch('b'),
                          Cmd(TC_BRACKET_END),
                          Cmd(TC_ATTRBLOCK, 0x0302),
                          Ch(0x8041),
                          Ch(0x8081),
                          Cmd(TC_ATTRBLOCK_END, 0x0302),
                          Cmd(TC_DATAOBJECT, 4),
                          Ch(1),
                          Cmd(TC_DATAOBJECT_END, 2),
                          Cmd(TC_MATHBOX_END),
                          Ch('c')};
    EXPECT_EQ(FindBoxClose(nested.data(), 1, int(nested.size())), 12);
    EXPECT_EQ(FindBoxOpen(nested.data(), 12), 1);
    // A failed forward search returns the end it was given, so callers compare with that end. A
    // failed backward search returns 0.
    EXPECT_EQ(FindBoxClose(nested.data(), 1, 8), 8) << "no close before the end";
    EXPECT_EQ(FindBoxOpen(nested.data(), 4), 2);

    // Damaged data objects: their closes never send a search forward or out of the text.
    const Cells damaged = {Ch('a'), Cmd(TC_BRACKET), Cmd(TC_DATAOBJECT_END, 0xFFFE), Cmd(TC_DATAOBJECT_END, 0),
                           Cmd(TC_BRACKET_END)};
    // Taken as it stands, 0xFFFE points far before the start; taken as a signed -2 it would point
    // forward. Either way the answer must be 0.
    EXPECT_EQ(FindBoxOpen(damaged.data(), 2), 0);
    EXPECT_EQ(FindBoxOpen(damaged.data(), 4), 0) << "two closes without opens";
    const Cells headOnly = {Cmd(TC_BRACKET), Cmd(TC_DATAOBJECT, 1), Cmd(TC_BRACKET_END)};
    // A value of 1 halves to 0 cells, so the object is its head alone and closes at its own index.
    // The outer search must still move on from there to find the bracket's end at 2.
    EXPECT_EQ(FindBoxClose(headOnly.data(), 1, 3), 1);
    EXPECT_EQ(FindBoxClose(headOnly.data(), 0, 3), 2);
}

TEST(NavigationTest, FindAndRemoveCommands)
{
    const Cells text = {Cmd(TC_XSIZE, 50), Cmd(TC_LINERECORD, 0x8A21), Ch(0), Ch(0), Cmd(TC_LINERECORD_END),
                        Cmd(TC_DATAOBJECT, 4), Cmd(TC_FONT, 3), Cmd(TC_DATAOBJECT_END, 2), Cmd(TC_FONT, 0x8001),
                        Ch('a'), Cmd(TC_FONT, 5)};
    // The font command at 6 lies inside the data object and counts as data, so no search or
    // removal below may touch it.
    CellBlock block(text);
    int start = 0;
    WORD value = 0;
    // A find moves start to the command and fills in value. The answer can be 1 or 2, so only a
    // comparison with 0 tells whether something was found.
    EXPECT_EQ(FindNextCmt(block.Handle(), block.Length(), &start, TC_FONT, &value, 0), 1);
    EXPECT_EQ(start, 8) << "line records and data objects are passed as units";
    EXPECT_EQ(value, 0x8001);
    start = 0;
    value = 5;
    // With the last argument 1, value is an input: the search passes the font command 0x8001 at 8
    // and stops at the one holding 5.
    EXPECT_EQ(FindNextCmt(block.Handle(), block.Length(), &start, TC_FONT, &value, 1), 2);
    EXPECT_EQ(start, 10);
    start = 9;
    EXPECT_EQ(FindNextCmt(block.Handle(), block.Length(), &start, TC_YSIZE, nullptr, 0), 0);

    start = 7;
    EXPECT_EQ(FindPreCmt(block.Handle(), block.Length(), &start, TC_FONT, &value), 0)
        << "the data object and the line record hide their cells";
    // Set again so that this search begins at the data object's end, whatever the failed one left
    // in start.
    start = 7;
    EXPECT_EQ(FindPreCmt(block.Handle(), block.Length(), &start, TC_XSIZE, &value), 2);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(value, 50);

    // The last argument again limits the match to the given value, so only the 5 at 10 goes. With
    // 0, as in the second call, the value is ignored and the command at 8 goes too.
    RemoveSpeCmt(block.Handle(), block.Length(), TC_FONT, 0, 5, 1);
    Cells expected = text;
    expected[10].code = TC_VOID;
    EXPECT_EQ(block.Read(), expected);
    RemoveSpeCmt(block.Handle(), block.Length(), TC_FONT, 0, 0, 0);
    expected[8].code = TC_VOID;
    EXPECT_EQ(block.Read(), expected);
}

TEST(NavigationTest, LineBeginsAndXPositions)
{
    // Formatted output: a line record, characters with their x, a box with its extents.
    const Cells out = {Cmd(TC_LINERECORD, 300), Cmd(0xFFE0, 10), ChAt(100, 2000), Cmd(TC_LINERECORD_END),
                       ChAt(100, 'a'), ChAt(154, 'b'), Cmd(TC_MATHBOX), ChAt(210, 'c'), Cmd(TC_ARGEND),
                       ChAt(210, 'd'), Cmd(TC_BOXXSTART, 208), Cmd(TC_BOXXEND, 270), Cmd(TC_BOXYTOP, 5),
                       Cmd(TC_BOXYBOTTOM, 20), Cmd(TC_MATHBOX_END), ChAt(272, 'e'), Cmd(TC_LINEEND),
                       Cmd(TC_LINERECORD, 600), Cmd(0xFFE0, 10), ChAt(100, 2000), Cmd(TC_LINERECORD_END),
                       ChAt(100, 'f')};
    CellBlock block(out);
    // The answer is the index of the line record's open cell, not that of the line's first
    // character.
    EXPECT_EQ(FindLineBgn(block.Handle(), 4, block.Length()), 0);
    EXPECT_EQ(FindLineBgn(block.Handle(), 21, block.Length()), 17) << "just after the record";
    EXPECT_EQ(FindLineBgn(block.Handle(), 16, block.Length()), 0) << "a box is passed whole";
    EXPECT_EQ(FindLineBgn(block.Handle(), 0, block.Length()), 0);
    // An index beyond the 22 cells comes back unchanged.
    EXPECT_EQ(FindLineBgn(block.Handle(), 99, block.Length()), 99);

    EXPECT_EQ(GetNextXPosition(out.data(), 4, int(out.size()), 0), 100);
    // The x comes from the box's own extent cell, 208, and not from its first character at 210.
    EXPECT_EQ(GetNextXPosition(out.data(), 6, int(out.size()), 0), 208) << "a box gives its x start";
    // An argument end gives 0, whereas a line end gives -1.
    EXPECT_EQ(GetNextXPosition(out.data(), 8, int(out.size()), 0), 0);
    EXPECT_EQ(GetNextXPosition(out.data(), 16, int(out.size()), 0), -1);
    // The extent cells stand just before the close. With the end at 12 the x start at 10 is in
    // range, but the close at 14 is not, so there is no answer.
    EXPECT_EQ(GetNextXPosition(out.data(), 6, 12, 0), -1) << "the box's close lies beyond the end";
    // The cell looked at is the one before the index: 15 reads the box that ends at 14, and 16
    // reads the character at 15.
    EXPECT_EQ(GetPrevXPosition(out.data(), 15), 270) << "a box gives its x end";
    EXPECT_EQ(GetPrevXPosition(out.data(), 16), 272);
    // The cell before is the end of a line record, so the search does not go on into the line
    // above.
    EXPECT_EQ(GetPrevXPosition(out.data(), 21), -1);
    EXPECT_EQ(GetPrevXPosition(out.data(), 9), -1);
}
