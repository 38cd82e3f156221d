// The width files and the width table: the file layout read byte by byte, damaged and foreign
// files, the default widths, and the widths measured from real fonts against their own metrics.
#include "outside/quillan1/widetable.h"
#include "outside/quillan2/systemfonts.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A width file built by hand from the layout: the font id, names, the widths of 1-255 from
// offset 75 and that of 0 at offset 330, each scrambled.
std::string HandMadeWidthFile(int id, BYTE (*widthOf)(int))
{
    // The string starts as zero bytes at its full size, so the bytes behind each name stay zero.
    std::string bytes(WIDTHFILE_SIZE, '\0');
    // Overwrites as many bytes as the text has, so the length of the file and the offsets after it
    // do not move.
    auto put = [&](size_t at, const std::string& text) { bytes.replace(at, text.size(), text); };
    put(0, "QX-ZBA");
    // The id is stored low byte first: 7 becomes 07 00.
    bytes[6] = char(id & 0xFF);
    bytes[7] = char(id >> 8);
    put(8, "HandMade");
    put(39, "Hand Made");
    put(331, "Hand Made");
    // Code 1 lands at offset 75 and code 255 at 329, which leaves 330 for code 0. The scramble is
    // an exclusive or, so applying the same constant again restores the width.
    for (int c = 1; c < 256; ++c)
        bytes[size_t(75 + c - 1)] = char(widthOf(c) ^ WIDTHFILE_SCRAMBLE);
    bytes[330] = char(widthOf(0) ^ WIDTHFILE_SCRAMBLE);
    return bytes;
}

// The exclusive or gives each of the 256 codes a width of its own, so a table read one byte off or
// in the wrong order cannot pass: code 0 gives 0x5A, code 1 gives 0x5B.
BYTE CodeWidth(int c) { return BYTE(c ^ 0x5A); }

} // namespace

TEST(WidthTableTest, ReadsTheLayoutByteByByte)
{
    EngineFolder engine;
    // The file must be in place before InitWideTable, which fills the table from the folder.
    testsupport::WriteFileBytes(engine.WidePath(7), HandMadeWidthFile(7, CodeWidth));
    InitWideTable();
    const CWideTable& table = *GetpWideTable();
    ASSERT_TRUE(table.HasFont(7));
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(table.ANSIWide(BYTE(c), 7), CodeWidth(c)) << c;
    EXPECT_EQ(table.GetFaceName(7), "Hand Made");
    EXPECT_EQ(table.GetPSName(7), "HandMade");

    // The writer gives the same bytes.
    WIDTHFILE file;
    // Reading and writing back must restore the whole file, including the second copy of the face
    // name and the zero padding.
    ASSERT_TRUE(ReadWidthFile(engine.WidePath(7).c_str(), file));
    ASSERT_TRUE(WriteWidthFile(engine.File("copy").c_str(), file));
    EXPECT_EQ(testsupport::ReadFileBytes(engine.File("copy")), HandMadeWidthFile(7, CodeWidth));
}

TEST(WidthTableTest, PassesOverFilesThatAreNotWidthFiles)
{
    EngineFolder engine;
    const std::string good = HandMadeWidthFile(1, CodeWidth);
    // Names that must not match: a leading zero, the wrong case in either part, an id one past the
    // largest accepted, a further suffix, and a letter for the number.
    for (const char* name : {"QX01.WID", "qx1.WID", "QX1.wid", "QX2048.WID", "QX1.WID.bak", "QXa.WID"})
        testsupport::WriteFileBytes(engine.WideFolder() + "/" + name, good);
    // The name is right, but the content is one byte short of the layout.
    testsupport::WriteFileBytes(engine.WidePath(2), good.substr(0, WIDTHFILE_SIZE - 1));
    std::string badMagic = good;
    badMagic[0] = 'q';
    testsupport::WriteFileBytes(engine.WidePath(3), badMagic);
    // A folder may carry a valid width file name and must be passed over too.
    std::filesystem::create_directory(engine.WidePath(4));
    // The content carries id 1 but the name says 2047, so the check below tells which of the two
    // counts.
    testsupport::WriteFileBytes(engine.WidePath(2047), good + "trailing bytes");

    // Damaged files are skipped without failing the load: Init still succeeds with the one good
    // file.
    EXPECT_TRUE(GetpWideTable()->Init(engine.Profile().c_str()));
    EXPECT_EQ(GetpWideTable()->GetFontCount(), 1);
    EXPECT_TRUE(GetpWideTable()->HasFont(2047)) << "the name gives the id; bytes after the layout are ignored";
}

TEST(WidthTableTest, ProfileNamesTheWidthFolder)
{
    EngineFolder engine;
    std::filesystem::create_directories(engine.File("elsewhere"));
    testsupport::WriteFileBytes(engine.File("elsewhere/QX9.WID"), HandMadeWidthFile(9, CodeWidth));
    testsupport::WriteFileBytes(engine.Profile(), "[Kestravon]\nFONT = " + engine.File("elsewhere") + "\n");
    InitWideTable();
    EXPECT_TRUE(GetpWideTable()->HasFont(9));

    testsupport::WriteFileBytes(engine.Profile(), "[Kestravon]\nFONT = " + engine.File("missing") + "\n");
    // A missing folder fails the load and also empties the table, so font 9 from the load above
    // does not linger.
    EXPECT_FALSE(GetpWideTable()->Init(engine.Profile().c_str()));
    EXPECT_EQ(GetpWideTable()->GetFontCount(), 0);
}

TEST(WidthTableTest, FontsWithoutAWidthFileTakeTheDefaultFace)
{
    const std::string liberation = FontFileOf("Liberation Sans");
    ASSERT_FALSE(liberation.empty()) << "scripts/setup installs fonts-liberation2";
    EngineFolder engine;
    // The engine folder has no width file for font 300, so its widths must come from the default
    // face, compared here with Liberation Sans.
    InitWideTable();
    for (int c : {'a', 'W', 'i', ' ', '0'})
        EXPECT_NEAR(GetpWideTable()->ANSIWide(BYTE(c), 300), IndependentAdvance(liberation, unsigned(c)), 1) << c;
}

TEST(WidthTableTest, MeasuredWidthsMatchTheFonts)
{
    const std::string dejavu = FontFileOf("DejaVu Sans");
    const std::string liberation = FontFileOf("Liberation Serif");
    ASSERT_FALSE(dejavu.empty());
    ASSERT_FALSE(liberation.empty());
    EngineFolder engine;
    TestFontSet fonts({"DejaVu Sans", "Liberation Serif"});
    // The order matters: the font set is in force first, InstallNewFont then supplies the width
    // files, and InitWideTable loads them. The ids 0 and 1 checked below follow the order of the
    // names in the set.
    InstallNewFont();
    InitWideTable();
    const CWideTable& table = *GetpWideTable();
    ASSERT_EQ(table.GetFontCount(), 2);
    EXPECT_EQ(table.GetFaceName(0), "DejaVu Sans");
    EXPECT_EQ(table.GetPSName(0), "DejaVuSans");
    EXPECT_EQ(table.GetFaceName(1), "Liberation Serif");
    EXPECT_EQ(table.GetPSName(1), "LiberationSerif");

    // file is a reference, so the two strings above must outlive the array.
    struct Font {
        int id;
        const std::string& file;
    } fontsMeasured[] = {{0, dejavu}, {1, liberation}};
    for (const Font& font : fontsMeasured) {
        // The printable ASCII codes, 0x20 to 0x7E. A difference of 1 is allowed because the table
        // holds whole numbers.
        for (int c = 0x20; c < 0x7F; ++c)
            EXPECT_NEAR(table.ANSIWide(BYTE(c), WORD(font.id)), IndependentAdvance(font.file, unsigned(c)), 1)
                << font.file << " " << c;
        // Above ASCII the code is taken in the Windows Latin code page.
        EXPECT_NEAR(table.ANSIWide(0xE9, WORD(font.id)), IndependentAdvance(font.file, 0xE9), 1);
        // Here the code and the character differ: 0x80 is the euro sign, U+20AC, and 0x97 the em
        // dash, U+2014, whereas 0xE9 above has the same number in both.
        EXPECT_NEAR(table.ANSIWide(0x80, WORD(font.id)), IndependentAdvance(font.file, 0x20AC), 1);
        EXPECT_NEAR(table.ANSIWide(0x97, WORD(font.id)), IndependentAdvance(font.file, 0x2014), 1);
    }
}
