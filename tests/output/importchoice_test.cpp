// The Import command's window-free steps: which way a file name goes, the intermediate file's
// prefix, the DOS EPS section check, and a text file's bytes and cells.
#include "Dudoviza/output/import/importedtextfile.h"
#include "Dudoviza/output/import/importkind.h"
#include "Dudoviza/output/import/postscriptconversion.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "outside/general/imagefile.h"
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

} // namespace
