// Attributes over a range of a text: which commands the change writes where (the restoring
// partners, the script pairs and their cancelling out, half and full width by the kind of
// the Latin font), and reading the attributes at the caret back into the current settings.
#include "tests/text/textcells.h"

#include "Dudoviza/text/fullwidthchar.h"
#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/core/debug.h"
#include "platform/core/textcodec.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEXT Letter(char c) { return {0, WORD(BYTE(c))}; }
constexpr TEXT kEnd{TC_LINEEND, 0};

// The cells as text: characters as themselves (double-byte ones as <hex>), '~' a paragraph
// end, '_' a void cell, commands as {code:value} in hex.
std::string Describe(const Cells& cells)
{
    std::string out;
    for (const TEXT& c : cells) {
        char buf[24];
        if (c.code == 0 && c.value < 0x80)
            std::snprintf(buf, sizeof buf, "%c", char(c.value));
        else if (c.code == 0)
            std::snprintf(buf, sizeof buf, "<%04X>", c.value);
        else if (c.code == TC_LINEEND)
            std::snprintf(buf, sizeof buf, "~");
        else if (c.code == TC_VOID)
            std::snprintf(buf, sizeof buf, "_");
        else
            std::snprintf(buf, sizeof buf, "{%04X:%X}", c.code, c.value);
        out += buf;
    }
    return out;
}

// An installed font the register would have enumerated, as library 0 id 5.
constexpr WORD kInstalledId = 5;
constexpr const char* kInstalledName = "Sans Test";

class TextAttributes : public ::testing::Test {
protected:
    // The built-in tables, and one installed font.
    CTextDefStyle m_Register;
    CTextItem m_Item;
    CTextSettings m_Settings;

    void SetUp() override
    {
        STYLEREC rec{};
        std::strcpy(rec.szDisplayName, kInstalledName);
        std::strcpy(rec.szFaceName, kInstalledName);
        rec.wId = kInstalledId;
        CTextDefStyle::m_FontStyles.push_back(rec);
        CTextDefStyle::m_nFontStyles = 1;
        // The environment before the first cell: 10 points, Latin library 0 font 2 (which no
        // table names) in use, Chinese font 7.
        SIMPLEFONT& sf = m_Item.m_LineEnv.m_SimpleFont;
        sf.SetFontLib(FONTLIB_TRUETYPE);
        sf.SetXSize(40);
        sf.SetYSize(40);
        sf.SetLibFont(FONTLIB_TRUETYPE, 2);
        sf.SetLibFont(FONTLIB_CHINESE, 7);
        m_Settings.m_strLatinFont = kInstalledName;
        m_Settings.m_strChineseFont = "书宋";
        platform::ResetAssertCount();
    }

    void TearDown() override { EXPECT_EQ(platform::AssertCount(), 0); }

    std::string Apply(const Cells& cells, int nStart, int nEnd, const TEXTATTRCHANGE& request)
    {
        SetCells(m_Item, cells);
        m_Item.ApplyAttribChange(nStart, nEnd, request, m_Settings);
        return Describe(GetCells(m_Item));
    }
};

// "ABCD" and the paragraph end; the range is B and C, so D follows it.
const Cells kFourLetters = {Letter('A'), Letter('B'), Letter('C'), Letter('D'), kEnd};

TEST_F(TextAttributes, SizesWriteMarksAroundTheRangeAndRestoreOnlyWhenTextFollows)
{
    m_Settings.m_nXSize = 48;
    m_Settings.m_nYSize = 56;
    TEXTATTRCHANGE sizes;
    sizes.m_bXSize = sizes.m_bYSize = 1;
    EXPECT_EQ(Apply(kFourLetters, 1, 3, sizes), "A{8A3F:8000}{8A23:30}{8A24:38}BC{8A3F:4000}{8A23:28}{8A24:28}D~");
    // To the end of the text: nothing to restore, the partner slots stay void.
    EXPECT_EQ(Apply(kFourLetters, 2, 4, sizes), "AB{8A3F:8000}{8A23:30}{8A24:38}CD{8A3F:4000}__~");
    // Size commands in the range (those right before its first character too) go; the last of
    // them is what is restored.
    const Cells sized = {Letter('A'), {TC_XSIZE, 60}, Letter('B'), {TC_XSIZE, 80}, Letter('C'), Letter('D'), kEnd};
    TEXTATTRCHANGE width;
    width.m_bXSize = 1;
    EXPECT_EQ(Apply(sized, 2, 5, width), "A{8A3F:8000}{8A23:30}_B_C{8A3F:4000}{8A23:50}D~");
}

TEST_F(TextAttributes, AnEmptyRangeOrAnEmptyTextChangesNothing)
{
    TEXTATTRCHANGE all;
    all.m_bXSize = all.m_bWeight = all.m_bSlant = 1;
    EXPECT_EQ(Apply(kFourLetters, 2, 2, all), "ABCD~");
    CTextItem empty;
    empty.ApplyAttribChange(0, 1, all, m_Settings);
    EXPECT_EQ(empty.m_nTextLen, 0);
}

TEST_F(TextAttributes, WeightAndSlantAlwaysRestoreWhatWasInForce)
{
    // Bold level 3 is in force where the range ends.
    const Cells bold = {{TC_WEIGHT, 8 + 3}, Letter('A'), Letter('B'), {TC_WEIGHT, 0}, Letter('C'), kEnd};
    m_Settings.m_bBold = 1;
    m_Settings.m_nWeight = 5;
    TEXTATTRCHANGE weight;
    weight.m_bWeight = 1;
    EXPECT_EQ(Apply(bold, 1, 3, weight), "{8A09:B}{8A3F:8000}{8A09:D}AB{8A3F:4000}{8A09:B}{8A09:0}C~");
    // At the text's end the weight is restored all the same.
    m_Settings.m_bBold = 0;
    EXPECT_EQ(Apply(kFourLetters, 0, 4, weight), "{8A3F:8000}{8A09:0}ABCD{8A3F:4000}{8A09:0}~");

    struct SlantCase {
        int bItalic, nSlant;
        const char* pszExpected;
    };
    const SlantCase slants[] = {
        {1, 12, "A{8A3F:8000}{8A05:C}BC{8A3F:4000}{8A05:0}D~"},
        {1, -5, "A{8A3F:8000}{8A05:25}BC{8A3F:4000}{8A05:0}D~"},
        {0, 12, "A{8A3F:8000}{8A05:0}BC{8A3F:4000}{8A05:0}D~"},
    };
    TEXTATTRCHANGE slant;
    slant.m_bSlant = 1;
    for (const SlantCase& c : slants) {
        m_Settings.m_bItalic = c.bItalic;
        m_Settings.m_nSlant = c.nSlant;
        EXPECT_EQ(Apply(kFourLetters, 1, 3, slant), c.pszExpected) << c.bItalic << " " << c.nSlant;
    }
}

TEST_F(TextAttributes, LatinFontsSetTheWidthOfTheRangeByTheirTable)
{
    TEXTATTRCHANGE latin;
    latin.m_bLatinFont = 1;
    m_Item.m_bLatinFontPending = 1;
    // An installed font: full-width letters in the range become half width.
    const WORD wFullB = ToFullWidthChar('B'), wFullD = ToFullWidthChar('D');
    const Cells wide = {Letter('A'), {0, wFullB}, Letter('C'), {0, wFullD}, kEnd};
    EXPECT_EQ(Apply(wide, 1, 3, latin), "A{8A3F:8000}{8A21:5}BC{8A3F:4000}{8A21:2}" + Describe({{0, wFullD}}) + "~");
    EXPECT_EQ(m_Item.m_bLatinFontPending, 0);

    // A font of the font library: the range becomes full width, the value names library 3.
    m_Settings.m_strLatinFont = "Book";
    WORD wLib = 0, wBook = 0;
    ASSERT_TRUE(CTextDefStyle::FindFont(TRUE, wLib, wBook, "Book"));
    char szBook[16];
    std::snprintf(szBook, sizeof szBook, "{8A21:%X}", 0x1800 + wBook);
    EXPECT_EQ(Apply(kFourLetters, 1, 3, latin),
              std::string("A{8A3F:8000}") + szBook + Describe({{0, wFullB}, {0, ToFullWidthChar('C')}})
                  + "{8A3F:4000}{8A21:2}D~");
    // A Latin font command inside the range goes; a Chinese one stays.
    const Cells mixed = {Letter('A'), Letter('B'), {TC_FONT, 9}, {TC_FONT, 0x800 + 3}, Letter('C'), Letter('D'), kEnd};
    m_Settings.m_strLatinFont = kInstalledName;
    EXPECT_EQ(Apply(mixed, 1, 5, latin), "A{8A3F:8000}{8A21:5}B_{8A21:803}C{8A3F:4000}{8A21:9}D~");
}

TEST_F(TextAttributes, ChineseFontsComeFromTheBuiltInTableOrAreZero)
{
    WORD wLib = 0, wSong = 0;
    ASSERT_TRUE(CTextDefStyle::FindFont(FALSE, wLib, wSong, "书宋"));
    TEXTATTRCHANGE chinese;
    chinese.m_bChineseFont = 1;
    m_Item.m_bChineseFontPending = 1;
    char szExpected[96];
    std::snprintf(szExpected, sizeof szExpected, "A{8A3F:8000}{8A21:%X}BC{8A3F:4000}{8A21:807}D~", 0x800 + wSong);
    EXPECT_EQ(Apply(kFourLetters, 1, 3, chinese), szExpected);
    EXPECT_EQ(m_Item.m_bChineseFontPending, 0);
    m_Settings.m_strChineseFont = "no such font";
    EXPECT_EQ(Apply(kFourLetters, 1, 3, chinese), "A{8A3F:8000}{8A21:0}BC{8A3F:4000}{8A21:807}D~");
}

TEST_F(TextAttributes, ScriptPositionsOpenAndCloseInPairs)
{
    struct ScriptCase {
        const char* pszName;
        Cells cells;
        int nStart, nEnd, nScript;
        const char* pszExpected;
    };
    const TEXT superOn{TC_SUPERSCRIPT, 1}, superOff{TC_SUPERSCRIPT, 0};
    const TEXT subOn{TC_SUBSCRIPT, 1}, subOff{TC_SUBSCRIPT, 0};
    const ScriptCase cases[] = {
        {"superscript over plain text", kFourLetters, 1, 3, kScriptSuper,
         "A{8A3F:8000}_{8A11:1}BC{8A3F:4000}_{8A11:0}D~"},
        {"subscript over superscript", {superOn, Letter('A'), Letter('B'), Letter('C'), kEnd}, 2, 3, kScriptSub,
         "{8A11:1}A{8A3F:8000}{8A11:0}{8A12:1}B{8A3F:4000}{8A11:1}{8A12:0}C~"},
        {"normal over superscript", {superOn, Letter('A'), Letter('B'), superOff, Letter('C'), kEnd}, 1, 3, kScriptNormal,
         "{8A11:1}{8A3F:8000}{8A11:0}_AB{8A3F:4000}{8A11:1}_{8A11:0}C~"},
        // The subscript switched off right after the range and on again by the partner go
        // together.
        {"normal over subscript ending at its off", {subOn, Letter('A'), Letter('B'), subOff, Letter('C'), kEnd}, 1, 3,
         kScriptNormal, "{8A12:1}{8A3F:8000}{8A12:0}_AB{8A3F:4000}___C~"},
        {"normal over subscript going on", {subOn, Letter('A'), Letter('B'), Letter('C'), kEnd}, 2, 3, kScriptNormal,
         "{8A12:1}A{8A3F:8000}{8A12:0}_B{8A3F:4000}{8A12:1}_C~"},
        {"normal over plain text", kFourLetters, 1, 3, kScriptNormal, "A{8A3F:8000}__BC{8A3F:4000}__D~"},
        // Inside superscript text the text after the range stays superscript.
        {"superscript inside superscript", {superOn, Letter('A'), Letter('B'), Letter('C'), kEnd}, 2, 3, kScriptSuper,
         "{8A11:1}A{8A3F:8000}_{8A11:1}B{8A3F:4000}_{8A11:1}C~"},
    };
    TEXTATTRCHANGE script;
    script.m_bScript = 1;
    for (const ScriptCase& c : cases) {
        m_Settings.m_nScript = c.nScript;
        EXPECT_EQ(Apply(c.cells, c.nStart, c.nEnd, script), c.pszExpected) << c.pszName;
    }
}

TEST_F(TextAttributes, SwitchesWriteInTheirOrderEachWithItsPartner)
{
    TEXTATTRCHANGE all;
    all.m_bLatinFont = all.m_bChineseFont = all.m_bXSize = all.m_bYSize = all.m_bScript = all.m_bWeight =
        all.m_bSlant = 1;
    m_Settings.m_strChineseFont = "no such font";
    m_Settings.m_nXSize = m_Settings.m_nYSize = 48;
    m_Settings.m_nScript = kScriptSub;
    m_Settings.m_bBold = 1;
    m_Settings.m_nWeight = 1;
    m_Settings.m_bItalic = 1;
    m_Settings.m_nSlant = 10;
    EXPECT_EQ(Apply(kFourLetters, 1, 3, all),
              "A{8A3F:8000}{8A21:0}{8A21:5}{8A23:30}{8A24:30}_{8A12:1}{8A09:9}{8A05:A}BC"
              "{8A3F:4000}{8A21:807}{8A21:2}{8A23:28}{8A24:28}_{8A12:0}{8A09:0}{8A05:0}D~");
}

// Attributes at the caret become the current settings.
TEST_F(TextAttributes, TheCaretReadsTheAttributesInForceBeforeIt)
{
    WORD wLib = 0, wBook = 0, wSong = 0;
    ASSERT_TRUE(CTextDefStyle::FindFont(TRUE, wLib, wBook, "Book"));
    ASSERT_TRUE(CTextDefStyle::FindFont(FALSE, wLib, wSong, "书宋"));
    const Cells cells = {Letter('A'),
                         {TC_WEIGHT, 8 + 3}, {TC_SLANT, 0x20 + 6}, Letter('B'),               // 3: bold, slant -6
                         {TC_SUBSCRIPT, 1}, {TC_XSIZE, 50}, {TC_YSIZE, 60}, Letter('C'),      // 7
                         {TC_FONT, WORD(0x1800 + wBook)}, Letter('D'),                        // 9: library font
                         {TC_FONT, WORD(0x800 + wSong)}, Letter('E'),                         // 11: Chinese
                         {TC_WEIGHT, 0}, {TC_SLANT, 0}, {TC_SUBSCRIPT, 0}, {TC_FONT, kInstalledId}, Letter('F'), // 16
                         kEnd};
    struct CaretCase {
        int nSelStart, nSelEnd;
        int bBold, nWeight, bItalic, nSlant, nScript, nXSize, nYSize;
        const char* pszLatin;
        const char* pszChinese;
    };
    const CaretCase cases[] = {
        {0, 0, 0, 0, 0, 0, kScriptNormal, 40, 40, "unchanged", "unchanged"},
        {4, 4, 1, 3, 1, -6, kScriptNormal, 40, 40, "unchanged", "unchanged"},
        // A selection reads at its higher end, the caret.
        {4, 8, 1, 3, 1, -6, kScriptSub, 50, 60, "unchanged", "unchanged"},
        {10, 10, 1, 3, 1, -6, kScriptSub, 50, 60, "Book", "unchanged"},
        {12, 10, 1, 3, 1, -6, kScriptSub, 50, 60, "unchanged", "书宋"},
        {17, 17, 0, 0, 0, 0, kScriptNormal, 50, 60, kInstalledName, "unchanged"},
    };
    SetCells(m_Item, cells);
    for (const CaretCase& c : cases) {
        CTextSettings s;
        s.m_strLatinFont = s.m_strChineseFont = "unchanged";
        m_Item.m_nSelStart = c.nSelStart;
        m_Item.m_nSelEnd = m_Item.m_nCaret = c.nSelEnd;
        m_Item.SyncAttribsFromCaret(s, nullptr);
        const std::string where = std::to_string(c.nSelStart) + "-" + std::to_string(c.nSelEnd);
        EXPECT_EQ(s.m_bBold, c.bBold) << where;
        if (c.bBold) {
            EXPECT_EQ(s.m_nWeight, c.nWeight) << where;
        }
        EXPECT_EQ(s.m_bItalic, c.bItalic) << where;
        if (c.bItalic) {
            EXPECT_EQ(s.m_nSlant, c.nSlant) << where;
        }
        EXPECT_EQ(s.m_nScript, c.nScript) << where;
        EXPECT_EQ(s.m_nXSize, c.nXSize) << where;
        EXPECT_EQ(s.m_nYSize, c.nYSize) << where;
        EXPECT_EQ(std::string(s.m_strLatinFont), c.pszLatin) << where;
        EXPECT_EQ(std::string(s.m_strChineseFont), c.pszChinese) << where;
    }
}

} // namespace

namespace {

// Restyled as a whole and typeset, a text of two paragraphs keeps its second line below the
// first by at least the new size.
TEST_F(TextAttributes, AWholeTextRestyledKeepsItsLinesApart)
{
    m_Settings.m_strLatinFont = "Book";
    CTextItem item;
    item.SetText("Hello\nSecond", 0, 255, m_Settings);
    auto lineGap = [&item] {
        CLockedCells cells(item.m_hText);
        return item.GetCaretTop(cells.Get(), IndexOfChar(item, 'S')) - item.GetCaretTop(cells.Get(), IndexOfChar(item, 'H'));
    };
    const int before = lineGap();
    EXPECT_GT(before, 0);
    m_Settings.m_nXSize = m_Settings.m_nYSize = 96;
    TEXTATTRCHANGE sizes;
    sizes.m_bXSize = sizes.m_bYSize = 1;
    item.ApplyAttribChange(0, item.m_nTextLen - 1, sizes, m_Settings);
    item.Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    EXPECT_GE(lineGap(), 96 * 742 / 288);
}

} // namespace
