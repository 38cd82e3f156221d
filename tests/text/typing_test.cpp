// Typesetting through the text library's real formatter, typing and the other edits: what an
// edit inserts, and where text and caret stand once typeset again.
#include "tests/text/textcells.h"

#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/textsource.h"
#include "tests/support/archivebytes.h"
#include "textengine/include/publicrectformat.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>
#include <string>

namespace {

// Edits small texts through CTextItem and compares either the raw cells an edit inserts or the
// visible text after typesetting again. The fixture's Start builds a text from a string in which
// '|' is the caret and '~' a paragraph end, and Type sends bytes through InsertChar and cuts out
// the inserted cells. Edits work from m_nCaret and the selection, which index the typeset cells,
// so the tests typeset after an edit before they look at the text or type on. The last test
// follows text too tall for the box through storing, loading and cloning.
constexpr RECT kTypesetRect{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};
constexpr TEXT kMark{TC_POSMARK, POSMARK_START};
// Stands in an inserted run where a command would go but none is needed; typesetting drops it.
constexpr TEXT kVoid{TC_VOID, 0};

// A UTF-8 text as the GBK bytes glibc gives for it.
std::string Gbk(const char* utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string in(utf8), out(16, '\0');
    char* pIn = in.data();
    char* pOut = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
    iconv_close(cd);
    // outLeft counts the unused bytes, so this cuts to what was written: for one two-byte
    // character, 16 - 14 = 2.
    out.resize(out.size() - outLeft);
    return out;
}

// The settings a new text in the Latin library takes: Book, 书宋, 10.5 points, nothing else.
CTextSettings LibrarySettings()
{
    // Only the font names are set. The sizes stay as constructed, 42 quarter points, which is the
    // 42 the expected cells restore.
    CTextSettings s;
    s.m_strLatinFont = "Book";
    s.m_strChineseFont = "书宋";
    return s;
}

// The framework builds a new fixture for each test, so the register exists before the test body
// makes its first item and no test sees another's.
class TextEditing : public ::testing::Test {
protected:
    // The font register with its built-in tables only.
    CTextDefStyle m_Register;

    // A text of the given characters ('~' a paragraph end) after the starting cells of the
    // settings, typeset, the caret where '|' stands (at the end when there is none).
    void Start(CTextItem& item, const std::string& text, const CTextSettings& s = LibrarySettings())
    {
        // A new text has six cells: two fonts, two sizes, the mark and the paragraph end. Dropping
        // the last two leaves the four commands that the characters follow.
        item.InitNewText(s);
        Cells cells = GetCells(item);
        cells.pop_back(); // the paragraph end
        cells.erase(cells.end() - 1); // the mark goes where '|' is
        const bool bMarked = text.find('|') != std::string::npos;
        // Each byte becomes a cell of its own, so the string can hold single-byte characters only.
        // The BYTE cast keeps a byte of 0x80 or more from being sign-extended in the WORD.
        for (char c : text) {
            if (c == '|')
                cells.push_back(kMark);
            else if (c == '~')
                cells.push_back({TC_LINEEND, 0});
            else
                cells.push_back({0, WORD(BYTE(c))});
        }
        // Without a '|' the mark goes just before the final paragraph end: "xy" becomes x, y,
        // mark, end.
        if (!bMarked)
            cells.push_back(kMark);
        // Added whatever the string holds, so "ab~|cd" gives two paragraphs and a text ending in
        // '~' has an empty last one.
        cells.push_back({TC_LINEEND, 0});
        SetCells(item, cells);
        // Typesetting turns the mark into m_nCaret, which the edits start from.
        item.Typeset(kTypesetRect);
    }

    // Types the bytes; the cells inserted at the caret's boundary by the last call.
    Cells Type(CTextItem& item, const std::string& bytes, const CTextSettings& s, int* pLastResult = nullptr)
    {
        Cells before, after;
        int pos = 0;
        int result = 0;
        for (char b : bytes) {
            // Taken again for each byte, so the difference covers the last call only. For a GBK
            // character that is the trail byte, since the lead byte changes no cell.
            before = GetCells(item);
            {
                // The inner block ends the lock before InsertChar changes the cells.
                CLockedCells cells(item.m_hText);
                // Found before the insert, because the caret's index no longer fits the cells
                // afterwards. New cells start at this boundary.
                pos = item.PrevBoundary(cells.Get(), item.m_nCaret);
            }
            result = item.InsertChar(BYTE(b), s);
            after = GetCells(item);
        }
        if (pLastResult)
            *pLastResult = result;
        // The net growth is taken as the number of inserted cells, so this suits only edits that
        // do not shrink the cell array.
        const size_t n = after.size() - before.size();
        return Cells(after.begin() + pos, after.begin() + pos + std::ptrdiff_t(n));
    }
};

TEST_F(TextEditing, NewTextTypesetPutsTheCaretOnItsParagraphEnd)
{
    CTextItem item;
    item.InitNewText(LibrarySettings());
    EXPECT_EQ(GetCells(item), (Cells{{TC_FONT, 0x1800}, {TC_FONT, 0x0800}, {TC_XSIZE, 42}, {TC_YSIZE, 42}, kMark,
                                     {TC_LINEEND, 0}}));
    // The extent stays zero until the text has been typeset and CalcTextExtent has run.
    EXPECT_EQ(item.GetTextSize(), CSize(0, 0));
    EXPECT_TRUE(item.IsEmpty());
    item.Typeset(kTypesetRect);
    ASSERT_GT(item.m_nTextLen, 0);
    // The caret indexes the cell after the mark, here the paragraph end, which is the last cell.
    EXPECT_EQ(GetCells(item)[size_t(item.m_nCaret)], (TEXT{TC_LINEEND, 0}));
    EXPECT_EQ(item.m_nCaret, item.m_nTextLen - 1);
    EXPECT_EQ(VisibleText(item), "|~");
    item.CalcTextExtent();
    // An empty paragraph still has the height of a line.
    EXPECT_GT(item.GetTextSize().cy, 0);
}

TEST_F(TextEditing, TypingWritesChangedAttributesAroundTheCharacter)
{
    const std::string zhong = Gbk("中");
    ASSERT_EQ(zhong.size(), 2u);
    // The lead byte is the high half of the code: D6 and D0 give 0xD6D0.
    const WORD zhongCode = WORD((BYTE(zhong[0]) << 8) | BYTE(zhong[1]));
    struct Case {
        const char* what;
        const char* text;  // the text before, '|' the caret
        // Changes the library settings into the ones typed with. Lambdas without captures convert
        // to this plain pointer.
        void (*change)(CTextSettings&);
        std::string typed;
        Cells inserted;
    };
    // Commands before the character switch to the typed settings and those after the mark switch
    // back, in reverse order: XSIZE, YSIZE, then YSIZE, XSIZE. At the end of the text a size has
    // nothing to be restored for, so a void fills the place; weight, slant and script are switched
    // off even there.
    const Case cases[] = {
        {"same attributes", "xy", [](CTextSettings&) {}, "a", {{0, 'a'}, kMark}},
        {"GBK character", "xy", [](CTextSettings&) {}, zhong, {{0, zhongCode}, kMark}},
        {"width at the end", "xy", [](CTextSettings& s) { s.m_nXSize = 60; }, "a",
         {{TC_XSIZE, 60}, {0, 'a'}, kMark, kVoid}},
        {"width before text", "|xy", [](CTextSettings& s) { s.m_nXSize = 60; }, "a",
         {{TC_XSIZE, 60}, {0, 'a'}, kMark, {TC_XSIZE, 42}}},
        {"both sizes before text", "x|y", [](CTextSettings& s) { s.m_nXSize = s.m_nYSize = 48; }, "a",
         {{TC_XSIZE, 48}, {TC_YSIZE, 48}, {0, 'a'}, kMark, {TC_YSIZE, 42}, {TC_XSIZE, 42}}},
        {"bold", "xy", [](CTextSettings& s) { s.m_bBold = 1; }, "a",
         {{TC_WEIGHT, 3 + 8}, {0, 'a'}, kMark, {TC_WEIGHT, 0}}},
        {"italic, negative slant", "xy", [](CTextSettings& s) { s.m_bItalic = 1; }, "a",
         {{TC_SLANT, 32 + 20}, {0, 'a'}, kMark, {TC_SLANT, 0}}},
        {"superscript", "xy", [](CTextSettings& s) { s.m_nScript = kScriptSuper; }, "a",
         {kVoid, {TC_SUPERSCRIPT, 1}, {0, 'a'}, kMark, {TC_SUPERSCRIPT, 0}, kVoid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextItem item;
        Start(item, c.text);
        CTextSettings s = LibrarySettings();
        c.change(s);
        // Starts at a value the test does not expect, so the check below depends on what
        // InsertChar returned.
        int result = -1;
        EXPECT_EQ(Type(item, c.typed, s, &result), c.inserted);
        EXPECT_EQ(result, 1);
    }
}

TEST_F(TextEditing, LeadByteIsHeldAndTheNextCharacterNeedsNoCommands)
{
    CTextItem item;
    Start(item, "xy");
    const Cells before = GetCells(item);
    const std::string zhong = Gbk("中");
    // Returning 0 means that nothing was inserted yet; the byte waits in the item until its trail
    // byte comes.
    EXPECT_EQ(item.InsertChar(BYTE(zhong[0]), LibrarySettings()), 0);
    EXPECT_EQ(GetCells(item), before) << "a held lead byte changes no cell";
    EXPECT_EQ(item.m_bLeadPending, 1);
    EXPECT_EQ(item.InsertChar(BYTE(zhong[1]), LibrarySettings()), 1);
    item.Typeset(kTypesetRect);
    // VisibleText writes a two-byte character as its code in hex between angle brackets.
    EXPECT_EQ(VisibleText(item), "xy<D6D0>|~");

    // A changed size is written once: the next character finds it in force.
    CTextSettings large = LibrarySettings();
    large.m_nXSize = 60;
    // The four cells are the new size, the character, the mark and a void, as for a width changed
    // at the end.
    EXPECT_EQ(Type(item, "a", large).size(), 4u);
    // Typeset first, so that the caret stands after 'a' with size 60 in force. Only then can 'b'
    // go in without a size command.
    item.Typeset(kTypesetRect);
    EXPECT_EQ(Type(item, "b", large), (Cells{{0, 'b'}, kMark}));
    item.Typeset(kTypesetRect);
    EXPECT_EQ(VisibleText(item), "xy<D6D0>ab|~");
}

TEST_F(TextEditing, SuperscriptInsideSubscriptTextTakesSixCells)
{
    CTextItem item;
    CTextSettings sub = LibrarySettings();
    sub.m_nScript = kScriptSub;
    Start(item, "x");
    // Leaves the caret inside the subscript run, between y and the command that ends it.
    Type(item, "y", sub);
    item.Typeset(kTypesetRect);
    CTextSettings super = LibrarySettings();
    super.m_nScript = kScriptSuper;
    // The subscript is closed before the superscript opens, and the cells after the mark undo this
    // in mirror order. Where plain text gets voids at the two outer places, the subscript commands
    // stand here, so the count is six either way.
    EXPECT_EQ(Type(item, "a", super), (Cells{{TC_SUBSCRIPT, 0}, {TC_SUPERSCRIPT, 1}, {0, 'a'}, kMark,
                                             {TC_SUPERSCRIPT, 0}, {TC_SUBSCRIPT, 1}}));
    item.Typeset(kTypesetRect);
    EXPECT_EQ(VisibleText(item), "xya|~");
}

TEST_F(TextEditing, FontsWaitingForTheNextCharacter)
{
    CTextItem item;
    Start(item, "|xy");
    CTextSettings s = LibrarySettings();
    s.m_strChineseFont = "黑体";
    // With the flags set, the next character brings the font commands along.
    item.m_bChineseFontPending = 1;
    item.m_bLatinFontPending = 1;
    // 黑体 is the second built-in Chinese typeface; the Latin library's Book is no enumerated
    // font, so its library-0 value is 0.
    EXPECT_EQ(Type(item, "a", s), (Cells{{TC_FONT, 0x0801}, {TC_FONT, 0}, {0, 'a'}, kMark, {TC_FONT, 0},
                                         {TC_FONT, 0x0800}}));
    // Cleared by the insert, so the fonts are not written again with the following character.
    EXPECT_EQ(item.m_bChineseFontPending, 0);
    EXPECT_EQ(item.m_bLatinFontPending, 0);
}

TEST_F(TextEditing, TypingOverASelectionReplacesIt)
{
    CTextItem item;
    Start(item, "abcd");
    // The end is exclusive: the selection holds b and c, and d stays.
    item.m_nSelStart = IndexOfChar(item, 'b');
    item.m_nSelEnd = item.m_nCaret = IndexOfChar(item, 'd');
    // The growth is two cells, the character and the mark, just as when typing without a
    // selection.
    EXPECT_EQ(Type(item, "X", LibrarySettings()).size(), 2u);
    item.Typeset(kTypesetRect);
    EXPECT_EQ(VisibleText(item), "aX|d~");
}

TEST_F(TextEditing, DeletingAndEnter)
{
    struct Case {
        const char* what;
        const char* text;
        // A pointer to member lets one table drive Backspace, Delete and Enter, which share this
        // signature.
        int (CTextItem::*edit)();
        const char* after;
    };
    // Joining removes just the paragraph end between two paragraphs. The text's last paragraph end
    // cannot be deleted, so "ab" stays "ab|~".
    const Case cases[] = {
        {"Backspace after the first character", "a|bc", &CTextItem::DeleteBack, "|bc~"},
        {"Backspace at the start", "|abc", &CTextItem::DeleteBack, "|abc~"},
        {"Backspace at a paragraph start joins", "ab~|cd", &CTextItem::DeleteBack, "ab|cd~"},
        {"Delete a character", "a|bc", &CTextItem::DeleteSelection, "a|c~"},
        {"Delete joins the next paragraph", "ab|~cd", &CTextItem::DeleteSelection, "ab|cd~"},
        {"Delete removes an empty paragraph", "ab|~~cd", &CTextItem::DeleteSelection, "ab|~cd~"},
        {"Delete at the last paragraph end", "ab", &CTextItem::DeleteSelection, "ab|~"},
        {"Enter at the end", "ab", &CTextItem::InsertParagraph, "ab~|~"},
        {"Enter inside", "a|b", &CTextItem::InsertParagraph, "a~|b~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextItem item;
        Start(item, c.text);
        // The result is 1 even where nothing changes, as for Backspace at the start, so it does
        // not tell whether the text was altered.
        EXPECT_EQ((item.*c.edit)(), 1);
        item.Typeset(kTypesetRect);
        EXPECT_EQ(VisibleText(item), c.after);
    }
}

TEST_F(TextEditing, DeleteWithASelectionAndBackspaceOnOne)
{
    // With a selection both edits must do the same: remove b and c and nothing more. Backspace
    // must not take the 'a' before it as well.
    for (int (CTextItem::*edit)() : {&CTextItem::DeleteSelection, &CTextItem::DeleteBack}) {
        CTextItem item;
        Start(item, "abcd");
        item.m_nSelStart = IndexOfChar(item, 'b');
        item.m_nSelEnd = item.m_nCaret = IndexOfChar(item, 'd');
        (item.*edit)();
        item.Typeset(kTypesetRect);
        EXPECT_EQ(VisibleText(item), "a|d~");
    }
}

// Every character the text holds, '~' for a paragraph end: the typeset cells, then the cells
// typesetting left beyond the box as they stand.
std::string KeptText(const CTextItem& item)
{
    std::string out;
    {
        CLockedCells cells(item.m_hText);
        // A null block ends the loop at once. Commands are skipped, and the cast to char keeps the
        // low byte only, which is enough for the ASCII lines used here.
        for (int i = 0; cells && i < item.m_nTextLen; ++i) {
            if (item.IsParagraphEnd(cells.Get(), i))
                out += '~';
            else if (item.IsCharCell(cells.Get(), i))
                out += char(cells[i].value);
        }
    }
    CLockedCells overflow(item.m_hOverflow);
    // The overflow is a separate block of cells that were not laid out, so the codes are tested
    // directly. Without overflow nothing is added.
    for (int i = 0; overflow && i < item.m_nOverflowLen; ++i) {
        if (overflow[i].code == TC_LINEEND)
            out += '~';
        else if ((overflow[i].code & TC_CLASSMASK) != TC_COMMAND && overflow[i].code != TC_LINEEND)
            out += char(overflow[i].value);
    }
    return out;
}

// Texts taller than the box typesetting fills: what does not fit stays with the text through
// storing and loading, copying and typesetting again.
TEST_F(TextEditing, TextBeyondTheBoxIsKeptThroughStoreOpenAndCopy)
{
    // Counting the type size alone, 60 lines of 72 points need 4320 points and 400 lines of 10.5
    // points need 4200. The sizes in quarter points are 72 * 4 = 288 and 10.5 * 4 = 42.
    const struct {
        const char* name;
        int nLines;
        int nSize; // quarter points
    } cases[] = {{"60 lines at 72 points", 60, 288}, {"400 lines at 10.5 points", 400, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTextSettings s = LibrarySettings();
        s.m_nXSize = s.m_nYSize = c.nSize;
        std::string text;
        for (int n = 1; n <= c.nLines; ++n)
            text += "Line " + std::to_string(n) + "~";
        CTextItem item;
        Start(item, text, s);
        // Guards the test itself: if the whole text fitted, the checks below would say nothing
        // about overflow.
        ASSERT_GT(item.m_nOverflowLen, 0) << "the text must reach beyond the box";
        // The text's own paragraph end follows the last line.
        const std::string want = text + "~";
        EXPECT_EQ(KeptText(item), want);

        // Stored through a pointer, so that loading creates the object itself; the test then owns
        // it and hands it to a unique_ptr.
        const std::string bytes = testsupport::Store([&item](CArchive& ar) { ar << &item; });
        CTextItem* pLoaded = nullptr;
        testsupport::Load(bytes, [&pLoaded](CArchive& ar) { ar >> pLoaded; });
        ASSERT_NE(pLoaded, nullptr);
        std::unique_ptr<CTextItem> loaded(pLoaded);
        EXPECT_EQ(KeptText(*loaded), want);
        EXPECT_EQ(GetCells(*loaded), GetCells(item)) << "the typeset cells come back as they were";
        // Typesetting the loaded text again has to take in the overflow as well, neither losing a
        // line nor doubling one.
        loaded->Typeset(kTypesetRect);
        EXPECT_EQ(KeptText(*loaded), want);

        // Cloned from the original after it was stored, so this also shows that storing left its
        // text whole. The caller owns the clone.
        std::unique_ptr<CGItem> copy(item.Clone(1));
        EXPECT_EQ(KeptText(*dynamic_cast<CTextItem*>(copy.get())), want);
    }
}

} // namespace
