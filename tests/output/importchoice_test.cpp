// The Import command's window-free steps: which way a file name goes, the intermediate file's
// prefix, the DOS EPS section check, and a text file's bytes and cells.
#include "Dudoviza/import/importedtextfile.h"
#include "Dudoviza/import/importkind.h"
#include "Dudoviza/import/postscriptconversion.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "outside/general/imagefile.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"
#include "textengine/include/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ImportChoice, ExtensionsChooseTheWay)
{
    struct Case {
        const char* path;
        ImportKind kind;
        int nFormat;
    };
    const Case cases[] = {
        {"/a/Plate.PS", ImportKind::kPostScript, IMAGE_FORMAT_NONE},
        {"/a/plate.ps", ImportKind::kPostScript, IMAGE_FORMAT_NONE},
        {"/a/Art.Eps", ImportKind::kEps, IMAGE_FORMAT_NONE},
        {"/a/x.TIF", ImportKind::kRaster, IMAGE_FORMAT_TIFF},
        {"/a/x.jpg", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
        {"/a/x.jpe", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
        {"/a/x.tga", ImportKind::kRaster, IMAGE_FORMAT_TARGA},
        {"/a/x.bmp", ImportKind::kRaster, IMAGE_FORMAT_BMP},
        {"/a/x.rle", ImportKind::kRaster, IMAGE_FORMAT_BMP},
        {"/a/x.awd", ImportKind::kRaster, IMAGE_FORMAT_AWD},
        {"/a/notes.txt", ImportKind::kText, IMAGE_FORMAT_NONE},
        {"/a/x.JPEG", ImportKind::kRaster, IMAGE_FORMAT_JPEG},
        {"/a/x.tiff", ImportKind::kRaster, IMAGE_FORMAT_TIFF},
        {"/a/x.html", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a/x.xtif", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a/x.dxf", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a/x.htm", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a/x.apg", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a/x.png", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"/a.ps/noextension", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"ps", ImportKind::kNone, IMAGE_FORMAT_NONE},
        {"", ImportKind::kNone, IMAGE_FORMAT_NONE},
    };
    for (const Case& c : cases) {
        int nFormat = -1;
        EXPECT_EQ(GetImportKind(c.path, &nFormat), c.kind) << c.path;
        EXPECT_EQ(nFormat, c.nFormat) << c.path;
    }
}

TEST(ImportChoice, IntermediatePrefixes)
{
    EXPECT_EQ(IntermediatePrefix("plate.ps"), "pla");
    EXPECT_EQ(IntermediatePrefix("ab.ps"), "ab.");
    EXPECT_EQ(IntermediatePrefix("ab"), "abS");
    EXPECT_EQ(IntermediatePrefix("a b.ps"), "a b");
    EXPECT_EQ(IntermediatePrefix("ab c.ps"), "abS");        // a space third
    EXPECT_EQ(IntermediatePrefix("ab\xD6\xD0.ps"), "abS");  // a Chinese character's first byte third
}

TEST(ImportChoice, DosEpsSectionsMustLieInsideTheFile)
{
    testsupport::TempDir dir;
    auto eps = [&](uint32_t offset, uint32_t length, size_t size) {
        std::string bytes(size, ' ');
        const unsigned char head[12] = {0xC5, 0xD0, 0xD3, 0xC6,
                                        (unsigned char)offset, (unsigned char)(offset >> 8), (unsigned char)(offset >> 16), (unsigned char)(offset >> 24),
                                        (unsigned char)length, (unsigned char)(length >> 8), (unsigned char)(length >> 16), (unsigned char)(length >> 24)};
        std::copy(head, head + 12, bytes.begin());
        testsupport::WriteFileBytes(dir.file("t.eps"), bytes);
        DWORD o = 0, l = 0;
        return ReadEpsLayout(dir.file("t.eps"), o, l);
    };
    EXPECT_EQ(eps(30, 70, 100), EpsLayout::kDosEps);
    EXPECT_EQ(eps(30, 71, 100), EpsLayout::kDamaged);
    EXPECT_EQ(eps(0xFFFFFFF0u, 0x20, 100), EpsLayout::kDamaged); // the sum passes 32 bits
    EXPECT_EQ(eps(30, 0, 100), EpsLayout::kDamaged);
    testsupport::WriteFileBytes(dir.file("p.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n");
    DWORD o = 0, l = 0;
    EXPECT_EQ(ReadEpsLayout(dir.file("p.eps"), o, l), EpsLayout::kPlain);
    EXPECT_EQ(ReadEpsLayout(dir.file("none.eps"), o, l), EpsLayout::kUnreadable);
}

TEST(ImportChoice, TextFileBytes)
{
    testsupport::TempDir dir;
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain ASCII\n", "plain ASCII\n"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},          // UTF-8 into the Chinese code page
        {"\xEF\xBB\xBFx", "x"},                                    // a byte-order mark goes
        {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},                  // GBK already: as it is
        {std::string(70000, 'y'), std::string(65535, 'y')},
    };
    for (const Case& c : cases) {
        testsupport::WriteFileBytes(dir.file("t.txt"), c.in);
        std::string bytes;
        ASSERT_TRUE(ReadImportTextFile(dir.file("t.txt"), bytes));
        EXPECT_EQ(bytes, c.out);
    }
    std::string bytes;
    EXPECT_FALSE(ReadImportTextFile(dir.file("missing.txt"), bytes));
}

TEST(ImportChoice, TextCellsExpandTabsAndBreakLines)
{
    CTextDefStyle fonts; // the built-in tables
    CTextSettings settings;
    settings.m_strLatinFont = "Book";
    settings.m_strChineseFont = "书宋";
    CTextItem item;
    SetImportedText(item, "AB\tC\nD\n", 255, 255, settings);
    // The characters in order: the tab fills to column 8, the last line feed gives nothing.
    std::vector<WORD> chars;
    {
        CLockedCells cells(item.m_hText);
        for (int i = 0; i < item.m_nTextLen; ++i)
            if (cells[i].code < 0x8000)
                chars.push_back(cells[i].value);
    }
    const std::vector<WORD> line = {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' ', 'C'};
    auto at = std::search(chars.begin(), chars.end(), line.begin(), line.end());
    ASSERT_NE(at, chars.end());
    EXPECT_NE(std::find(at + line.size(), chars.end(), WORD('D')), chars.end());
    EXPECT_GT(item.GetTextSize().cy, 0);
}

std::vector<TEXT> Cells(const CTextItem& item)
{
    CLockedCells cells(item.m_hText);
    return cells ? std::vector<TEXT>(cells.Get(), cells.Get() + item.m_nTextLen) : std::vector<TEXT>{};
}

// An imported text is as the drawing file gives it back: saved and opened, it has the same
// cells, so that the first save of a drawing does not change the text.
TEST(ImportChoice, ImportedTextIsTheSameAfterSaveAndOpen)
{
    CTextDefStyle fonts;
    CTextSettings settings;
    settings.m_strLatinFont = "Book";
    settings.m_strChineseFont = "书宋";
    for (const std::string text : {"AB\tC\nD\n", "one line", "\xD6\xD0\xCE\xC4\n\n"}) {
        SCOPED_TRACE(text);
        CTextItem item;
        ASSERT_TRUE(SetImportedText(item, text, 255, 255, settings));
        const std::string stored = testsupport::Store([&](CArchive& ar) { item.Serialize(ar); });
        CTextItem opened;
        testsupport::Load(stored, [&](CArchive& ar) { opened.Serialize(ar); });
        const std::vector<TEXT> before = Cells(item), after = Cells(opened);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].code, before[i].code) << i;
            EXPECT_EQ(after[i].value, before[i].value) << i;
        }
    }
}

// A text the typesetter refuses as too long for one block (one line of 70,000 characters) is
// no text object: the setting fails, after the typesetter's own message, rather than leaving
// an empty object to be added.
TEST(ImportChoice, ATextTooLongForOneBlockIsRefused)
{
    platform::ui::CTestDriver driver;
    CTextDefStyle fonts;
    CTextSettings settings;
    settings.m_strLatinFont = "Book";
    settings.m_strChineseFont = "书宋";
    CTextItem item;
    EXPECT_FALSE(SetImportedText(item, std::string(kImportTextMaxBytes, 'y'), 255, 255, settings));
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_NE(driver.Transcript()[0].strText.Find("太长"), -1) << driver.Transcript()[0].strText;
    // The same characters in lines of a reasonable length are a text.
    std::string lines;
    while (lines.size() + 81 <= kImportTextMaxBytes)
        lines += std::string(80, 'y') + "\n";
    CTextItem fits;
    EXPECT_TRUE(SetImportedText(fits, lines, 255, 255, settings));
    EXPECT_FALSE(fits.IsEmpty());
}

} // namespace
