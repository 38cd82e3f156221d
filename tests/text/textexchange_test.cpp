// Text colour and text exchange: strings into cells and back, and colour over a range or the
// whole text.
#include "tests/text/textcells.h"

#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/text/fullwidthchar.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "outside/general/colorstruct.h"
#include "textengine/include/envcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Drives a text item through the ways its content and colour change, and compares the cells that
// result. A text is a run of TEXT cells with a code and a value: here code 0 holds a character,
// and other codes hold commands, marks and paragraph ends. A test fills the item with SetText or
// SetCells, runs the operation, then reads the run back with GetCells or VisibleText. Commands and
// marks take up cells too, so they count in the indices of a range.
constexpr TEXT kVoidCell{TC_VOID, 0};
constexpr TEXT kParaEnd{TC_LINEEND, 0};
constexpr TEXT kCaret{TC_POSMARK, POSMARK_START};

// The cast through BYTE comes first because a signed char would widen with its sign: '\xB0' has to
// give 0x00B0, not 0xFFB0.
TEXT Ch(char c) { return TEXT{0, WORD(BYTE(c))}; }

CTextSettings BookSettings()
{
    CTextSettings s;
    s.m_strLatinFont = "Book";
    s.m_strChineseFont = "书宋";
    return s;
}

class TextExchange : public ::testing::Test {
protected:
    // Declared before item, so it is constructed first and destroyed last: the item lives wholly
    // inside its lifetime.
    CTextDefStyle m_Register;
    CTextItem item;
};

TEST_F(TextExchange, SetTextTurnsTabsAndLineFeedsIntoSpacesAndParagraphs)
{
    struct Case {
        const char* what;
        std::string bytes;
        // Here ~ is a paragraph end and | the caret. AB fills columns 0 and 1, so the tab adds six
        // spaces and C lands on column 8; after a line feed the count starts again and a tab gives
        // eight.
        std::string visible;
    } cases[] = {
        {"tab to the eighth column, closing line feed dropped", "AB\tC\nD\n", "AB      C~|D~"},
        {"tab right after a line feed", "\n\tX", "~|        X~"},
        {"carriage returns give nothing", "A\r\nB", "A~|B~"},
        // A lead byte at the end has no trail byte: it goes, the terminator is not read.
        {"lone lead byte at the end", "A\xB0", "A|~"},
        {"double-byte character", "\xB0\xA1", "<B0A1>|~"},
    };
    for (const Case& c : cases) {
        // One item serves all the cases, so SetText has to replace what the previous case left.
        EXPECT_EQ(item.SetText(CString(c.bytes.data(), int(c.bytes.size())), 0x00FF, 0x00FF, BookSettings()), 1);
        // Where typesetting leaves the caret is not this test's concern.
        std::string shown = VisibleText(item), want = c.visible;
        std::erase(shown, '|');
        std::erase(want, '|');
        EXPECT_EQ(shown, want) << c.what;
    }
}

TEST_F(TextExchange, SetTextStartsWithFontsAndColour)
{
    item.SetText("A", 0x1234, 0x5678, BookSettings());
    const Cells cells = GetCells(item);
    WORD lib = 0, id = 0;
    ASSERT_TRUE(CTextDefStyle::FindFont(TRUE, lib, id, "Book"));
    const auto has = [&](TEXT t) { return std::find(cells.begin(), cells.end(), t) != cells.end(); };
    EXPECT_TRUE(has(TEXT{TC_FONT, WORD((lib << FONTLIB_SHIFT) + id)}));
    EXPECT_TRUE(has(TEXT{TC_TEXTCOLOR_CM, 0x1234}));
    EXPECT_TRUE(has(TEXT{TC_TEXTCOLOR_YK, 0x5678}));
}

TEST_F(TextExchange, InsertTextReplacesTheSelection)
{
    const Cells base = {Ch('a'), Ch('b'), Ch('c'), Ch('d'), Ch('e'), kParaEnd};
    struct Case {
        const char* what;
        std::string bytes;
        // The range is half-open: 1 to 4 takes b, c and d. XYZ over 1 to 2 frees one cell but
        // needs four with the caret mark, so the run grows from six cells to nine.
        int start, end;
        Cells want;
    } cases[] = {
        // The caret mark after the new text takes the first spare cell; the rest become null.
        {"shorter than the selection", "XY", 1, 4, {Ch('a'), Ch('X'), Ch('Y'), kCaret, Ch('e'), kParaEnd}},
        {"selection backwards", "XY", 4, 1, {Ch('a'), Ch('X'), Ch('Y'), kCaret, Ch('e'), kParaEnd}},
        {"one character over four", "X", 0, 4, {Ch('X'), kCaret, kVoidCell, kVoidCell, Ch('e'), kParaEnd}},
        {"longer than the selection", "XYZ", 1, 2,
         {Ch('a'), Ch('X'), Ch('Y'), Ch('Z'), kCaret, Ch('c'), Ch('d'), Ch('e'), kParaEnd}},
        // A closing line feed already leaves the caret after it: no second mark.
        {"at the caret, a line feed and no tab expansion", "\n\t", 2, 2,
         {Ch('a'), Ch('b'), kParaEnd, kCaret, Ch('c'), Ch('d'), Ch('e'), kParaEnd}},
        {"lone lead byte dropped", "X\xB0", 1, 1, {Ch('a'), Ch('X'), kCaret, Ch('b'), Ch('c'), Ch('d'), Ch('e'), kParaEnd}},
    };
    for (const Case& c : cases) {
        SetCells(item, base);
        item.m_nSelStart = c.start;
        item.m_nSelEnd = item.m_nCaret = c.end;
        EXPECT_EQ(item.InsertText(CString(c.bytes.data(), int(c.bytes.size()))), 1);
        EXPECT_EQ(GetCells(item), c.want) << c.what;
        EXPECT_EQ(item.m_nSelStart, item.m_nSelEnd) << c.what;
        const Cells after = GetCells(item);
        ASSERT_LT(item.m_nSelEnd, int(after.size())) << c.what;
        EXPECT_EQ(after[size_t(item.m_nSelEnd)], kCaret) << c.what;
        EXPECT_EQ(item.m_nCaret, item.m_nSelEnd) << c.what;
    }
}

TEST_F(TextExchange, GetTextGivesBytesAndLineBreaks)
{
    SetCells(item, {TEXT{TC_XSIZE, 42}, Ch('a'), TEXT{0, 0x8140}, kParaEnd, Ch('b'), kParaEnd});
    CString out;
    // The range stops before cell 5, the last paragraph end, so no break follows b. The size
    // command gives no bytes, 0x8140 gives its high byte first, and the paragraph end at cell 3
    // gives CR LF.
    ASSERT_TRUE(item.GetText(0, 5, out));
    EXPECT_EQ(std::string(out.c_str(), size_t(out.GetLength())), std::string("a\x81\x40\r\nb"));
    EXPECT_FALSE(item.GetText(2, 2, out));
    CTextItem empty;
    EXPECT_FALSE(empty.GetText(0, 1, out));
}

TEST_F(TextExchange, FullAndHalfWidthConvertOnlyTheirCharacters)
{
    SetCells(item, {Ch('A'), Ch(' '), TEXT{TC_XSIZE, 42}, Ch('b'), kParaEnd});
    {
        // The block ends the locked view before GetCells reads the same item again.
        CLockedCells cells(item.m_hText);
        item.MakeFullWidth(cells.Get(), 0, 4);
    }
    Cells cells = GetCells(item);
    EXPECT_EQ(cells[0].value, ToFullWidthChar('A'));
    EXPECT_EQ(cells[1], Ch(' '));
    // 42 is also the code of an asterisk: the conversion must look at the cell's code, not just at
    // its value.
    EXPECT_EQ(cells[2], (TEXT{TC_XSIZE, 42}));
    EXPECT_EQ(cells[3].value, ToFullWidthChar('b'));
    {
        CLockedCells locked(item.m_hText);
        item.MakeHalfWidth(locked.Get(), 0, 3);
    }
    cells = GetCells(item);
    EXPECT_EQ(cells[0], Ch('A'));
    EXPECT_EQ(cells[3].value, ToFullWidthChar('b')); // outside the range
}

TEST_F(TextExchange, ColourOverARangeRestoresTheColourAtItsEnd)
{
    const TEXT cm1{TC_TEXTCOLOR_CM, 0x1122}, yk1{TC_TEXTCOLOR_YK, 0x3344};
    const TEXT cm2{TC_TEXTCOLOR_CM, 0x5566}, yk2{TC_TEXTCOLOR_YK, 0x7788};
    SetCells(item, {cm1, yk1, Ch('a'), Ch('b'), cm2, yk2, Ch('c'), Ch('d'), kParaEnd});
    COLORSTRUCT colour;
    SetColorCMYK(&colour, "ink", 10, 20, 30, 40);
    // Cells 3 to 6 are b, cm2, yk2 and c. The new colour goes in before b, the two old commands
    // inside become null cells that keep their values, and cm2 and yk2 are written again after c
    // so that d keeps its colour. Nine cells become fifteen.
    item.SetTextColor(3, 7, colour);
    const Cells want = {cm1, yk1, Ch('a'),
                        TEXT{TC_POSMARK, POSMARK_START}, TEXT{TC_TEXTCOLOR_CM, 10 << 8 | 20}, TEXT{TC_TEXTCOLOR_YK, 30 << 8 | 40},
                        Ch('b'), TEXT{TC_VOID, 0x5566}, TEXT{TC_VOID, 0x7788}, Ch('c'),
                        TEXT{TC_POSMARK, POSMARK_END}, cm2, yk2,
                        Ch('d'), kParaEnd};
    EXPECT_EQ(GetCells(item), want);

    const Cells before = GetCells(item);
    item.SetTextColor(3, 3, colour);
    EXPECT_EQ(GetCells(item), before);
}

TEST_F(TextExchange, FillColoursTheWholeText)
{
    item.SetText("AB", 0x1122, 0x3344, BookSettings());
    CFillStruct fill;
    fill.m_nKind = 1; // a plain fill, which carries its colour
    SetColorCMYK(&fill.m_Color, "ink", 0, 255, 0, 0);
    item.SetFillStruct(fill);
    // The fill is the item's; no cell keeps the old colour, and the characters stay.
    CMYKCOLOR ink;
    GetColorCMYK(&item.m_FillStruct.m_Color, &ink);
    EXPECT_EQ(ink.m, 255);
    EXPECT_EQ(ink.k, 0);
    // A null cell holding an old value would pass, since its code differs; what must be gone is a
    // live command with the old colour.
    for (const TEXT& t : GetCells(item)) {
        EXPECT_NE(t, (TEXT{TC_TEXTCOLOR_CM, 0x1122}));
        EXPECT_NE(t, (TEXT{TC_TEXTCOLOR_YK, 0x3344}));
    }
    EXPECT_NE(VisibleText(item).find("AB"), std::string::npos);
}

} // namespace
