// The engine's font installation: width files renumbered, dropped and created as fonts come
// and go, profile values that name other files, and the style files of the Chinese fonts.
#include "outside/quillan1/widthfile.h"
#include "outside/quillan2/stylefile.h"
#include "outside/quillan2/styletable.h"
#include "platform/core/folders.h"
#include "platform/core/profile.h"
#include "textengine/include/fontinstall.h"

#include "tests/textengine/fontfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Value(const std::string& file, const char* section, const char* key)
{
    char buffer[256] = {};
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof(buffer), file.c_str());
    return buffer;
}

// With a null key the profile call returns all key names of the section, each closed by a zero
// byte, with one more zero after the last. The loop therefore steps by the length plus 1: after
// "DejaVu Sans", 11 characters at offset 0, the next name starts at 12. The names keep the order
// in which they were returned, which the list test compares.
std::vector<std::string> Keys(const std::string& file, const char* section)
{
    char buffer[4096] = {};
    std::vector<std::string> keys;
    const DWORD n = GetPrivateProfileString(section, nullptr, "", buffer, sizeof(buffer), file.c_str());
    for (DWORD i = 0; i < n && buffer[i]; i += DWORD(keys.back().size()) + 1)
        keys.emplace_back(&buffer[i]);
    return keys;
}

// A width file that says where it came from: its PostScript name, and every width 7.
void WriteMarked(const std::string& path, int nFontId, const char* mark)
{
    WIDTHFILE file;
    file.wFontId = WORD(nFontId);
    file.strPSName = mark;
    file.strFaceName = mark;
    for (BYTE& w : file.byWidths)
        w = 7;
    // A failed assertion leaves only this helper; the calling test goes on and fails later at the
    // file it misses.
    ASSERT_TRUE(WriteWidthFile(path.c_str(), file));
}

// The Latin fonts of these tests, numbered by name: DejaVu Sans 0, Liberation Sans 1,
// Liberation Serif 2.
class LatinInstallTest : public testing::Test {
protected:
    // A family that the machine lacks is left out of the set without an error, so the numbers 0 to
    // 2 hold only where all three are installed.
    LatinInstallTest() : m_fonts({"DejaVu Sans", "Liberation Sans", "Liberation Serif"}) {}

    // Writes the font list as an earlier installation would have left it, replacing any list
    // there. The stream closes on return, so the list is complete before InstallNewFont runs.
    void ListBefore(const std::vector<std::pair<const char*, const char*>>& entries)
    {
        std::ofstream out(FontList());
        out << "[ANSI FONT]\n";
        for (const auto& [face, file] : entries)
            out << face << "=" << file << "\n";
    }
    std::string FontList() const { return m_engine.File("FONTLIST.INI"); }

    EngineFolder m_engine;
    TestFontSet m_fonts;
};

} // namespace

TEST_F(LatinInstallTest, NewFontsGetWidthFilesAndAList)
{
    InstallNewFont();
    for (int id : {0, 1, 2}) {
        WIDTHFILE file;
        ASSERT_TRUE(ReadWidthFile(m_engine.WidePath(id).c_str(), file)) << id;
        EXPECT_EQ(file.wFontId, id) << "the font id, as the program writes it";
    }
    // Numbers run from 0 without gaps, so three fonts use 0 to 2, and FNTNUM holds the count 3,
    // not the highest number.
    EXPECT_FALSE(fs::exists(m_engine.WidePath(3)));
    EXPECT_EQ(Keys(FontList(), "ANSI FONT"), (std::vector<std::string>{"DejaVu Sans", "Liberation Sans", "Liberation Serif"}));
    EXPECT_EQ(Value(FontList(), "ANSI FONT", "Liberation Serif"), "QX2");
    EXPECT_EQ(Value(m_engine.File("TARVO.INI"), "Kestravon", "FNTNUM"), "3");
}

TEST_F(LatinInstallTest, RenumbersAndDropsWidthFiles)
{
    // Liberation Sans had number 3 and is now 1, which Liberation Serif (now 2) still holds;
    // a font no longer installed had number 5.
    ListBefore({{"Liberation Sans", "QX3"}, {"Liberation Serif", "QX1"}, {"DejaVu Sans", "QX0"}, {"Gone Font", "QX5"}});
    // The marks make each file's way visible after its number has changed. Moving file 3 straight
    // to 1 would overwrite the widths of Liberation Serif, which still has to go from 1 to 2, so
    // the result shows whether the moves keep out of each other's way.
    WriteMarked(m_engine.WidePath(3), 3, "was3");
    WriteMarked(m_engine.WidePath(1), 1, "was1");
    WriteMarked(m_engine.WidePath(0), 0, "was0");
    WriteMarked(m_engine.WidePath(5), 5, "was5");
    InstallNewFont();

    struct Expected {
        int id;
        const char* mark;
    } expected[] = {{0, "was0"}, {1, "was3"}, {2, "was1"}};
    for (const Expected& e : expected) {
        WIDTHFILE file;
        ASSERT_TRUE(ReadWidthFile(m_engine.WidePath(e.id).c_str(), file)) << e.id;
        EXPECT_EQ(file.strPSName, e.mark) << "listed fonts keep their files";
        // Renaming alone is not enough: the file marked "was3" also carries the id 3 inside, which
        // has to become 1.
        EXPECT_EQ(file.wFontId, e.id) << "the id follows the new number";
    }
    EXPECT_FALSE(fs::exists(m_engine.WidePath(3)));
    EXPECT_FALSE(fs::exists(m_engine.WidePath(5))) << "the font that went lost its width file";
    // Counting the folder's entries also catches files under temporary names, which the checks by
    // number would miss.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_engine.WideFolder()), fs::directory_iterator()), 3)
        << "no parked file is left";
    EXPECT_EQ(Value(FontList(), "ANSI FONT", "Liberation Sans"), "QX1");
    EXPECT_EQ(Value(FontList(), "ANSI FONT", "Liberation Serif"), "QX2");
    EXPECT_EQ(Value(FontList(), "ANSI FONT", "Gone Font"), "<none>");
    EXPECT_EQ(Value(m_engine.File("TARVO.INI"), "Kestravon", "FNTNUM"), "3");
}

TEST_F(LatinInstallTest, ProfileValuesNameOnlyWidthFiles)
{
    // Values that would reach other files through the width folder: none is deleted or moved.
    const std::string outside = m_engine.File("victim.WID");
    const std::string absolute = m_engine.File("absolute");
    testsupport::WriteFileBytes(outside, "keep");
    testsupport::WriteFileBytes(absolute + ".WID", "keep");
    // The same outside file is named once by an installed font, whose file would be moved, and
    // once by a font that is gone, whose file would be deleted. The third value is an absolute
    // path. The last begins like a proper name but climbs out of the folder, so looking at the
    // start of a value is not enough.
    ListBefore({{"Liberation Sans", "../victim"}, {"Gone Font", "../victim"}, {"Other Gone", absolute.c_str()},
                {"DejaVu Sans", "QX0/../../victim"}});
    InstallNewFont();
    EXPECT_EQ(testsupport::ReadFileBytes(outside), "keep");
    EXPECT_EQ(testsupport::ReadFileBytes(absolute + ".WID"), "keep");
    EXPECT_EQ(Value(FontList(), "ANSI FONT", "Liberation Sans"), "") << "listed without a width file";
    EXPECT_TRUE(fs::exists(m_engine.WidePath(2))) << "the font that was not listed gets its file";
}

namespace {

STYLEENTRY Style(const char* ps, const char* face, const char* style, WORD id, WORD flag = 0)
{
    STYLEENTRY e;
    e.strPSName = ps;
    e.strFaceName = face;
    e.strStyleName = style;
    e.wStyleId = id;
    e.wFlag = flag;
    return e;
}

class ChineseInstallTest : public testing::Test {
protected:
    // The last field of an entry is the style id. 书宋 gets id 5 and so ties AR PL UMing CN to the
    // maker's styles, while 黑体 has none, which leaves WenQuanYi Zen Hei to be treated as a bought
    // font. The program folder is a process-wide setting, which the destructor resets.
    ChineseInstallTest() : m_fonts({"AR PL UMing CN", "WenQuanYi Zen Hei"})
    {
        platform::SetProgramFolder(m_shipped.path().c_str());
        // The maker's styles: one set by an installed font, one with an empty style id.
        std::ofstream(m_shipped.file("SETFONT.INI")) << "[CHFONTS]\n书宋=AR PL UMing CN, 0, 0, 5\n"
                                                      << "黑体=WenQuanYi Zen Hei,a,b,\n";
    }
    ~ChineseInstallTest() override { platform::SetProgramFolder(""); }

    std::string StyleFile() const { return m_engine.File(TARVOSTYLE_FILENAME); }

    testsupport::TempDir m_shipped;
    EngineFolder m_engine;
    TestFontSet m_fonts;
};

} // namespace

TEST_F(ChineseInstallTest, StyleFilesOfTheInstalledFonts)
{
    // The program's style file, with a record an earlier merge left between its own.
    ASSERT_TRUE(WriteStyleFile(StyleFile().c_str(),
                               {Style("SS", "SS", "书宋", 5), Style("Old", "Old", "Old", 90), Style("KT0", "KT0", "楷体", 3),
                                Style("FT", "FT", "~繁体", 130, 0xFFFF)},
                               3));
    // Four records go in with a group count of 3. "Old" has id 90, inside the range of bought
    // styles, and has to disappear although it stands between the program's own records; the other
    // three keep their order, and the styles bought now follow them.
    InstallNewFont();

    std::vector<STYLEENTRY> bought;
    int group = 0;
    ASSERT_TRUE(ReadStyleFile(m_engine.File("BUYSTYLE.DEC").c_str(), bought, group));
    // One font file can hold several families, so the number of bought styles is left open. It
    // only must not be zero, or the loop below would check nothing.
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(group, int(bought.size()));
    bool zenHei = false;
    for (size_t i = 0; i < bought.size(); ++i) {
        EXPECT_EQ(bought[i].wStyleId, 80 + i) << "ids 80 on, in the order of the unlisted fonts";
        EXPECT_EQ(bought[i].strFaceName, bought[i].strStyleName);
        EXPECT_NE(bought[i].strFaceName, "AR PL UMing CN") << "a font of the maker's styles is not bought";
        zenHei = zenHei || bought[i].strFaceName == "WenQuanYi Zen Hei";
    }
    EXPECT_TRUE(zenHei) << "a style with an empty id does not make its font known";
    // The font is listed with an empty value, not missing from the list.
    EXPECT_EQ(Value(m_engine.File("FONTLIST.INI"), "SYSCHINESE FONT", "WenQuanYi Zen Hei"), "");

    std::vector<STYLEENTRY> styles;
    ASSERT_TRUE(ReadStyleFile(StyleFile().c_str(), styles, group));
    ASSERT_EQ(styles.size(), 3 + bought.size());
    EXPECT_EQ(group, int(styles.size()));
    EXPECT_EQ(styles[0].strStyleName, "书宋");
    EXPECT_EQ(styles[0].strFaceName, "AR PL UMing CN") << "the installed font sets its style";
    EXPECT_EQ(styles[1].strStyleName, "楷体");
    // The record went in with the face "KT0". With no installed font to set this style, it comes
    // back as "KT", whereas 书宋 above took the name of the installed font.
    EXPECT_EQ(styles[1].strFaceName, "KT") << "a style whose font is not installed";
    EXPECT_EQ(styles[2].wStyleId, 130);
    EXPECT_EQ(styles[2].wFlag, 0xFFFF);
    for (size_t i = 0; i < bought.size(); ++i)
        EXPECT_EQ(styles[3 + i].wStyleId, bought[i].wStyleId);

    // Loads the table after the merge and looks the style up by name and by id, so the new face is
    // checked in memory as well as in the file.
    InitStyleTable();
    ASSERT_NE(GetpStlTable()->FindStyleName("书宋"), nullptr);
    EXPECT_EQ(GetpStlTable()->FindStyle(5)->strFaceName, "AR PL UMing CN");
}

TEST_F(ChineseInstallTest, RunningTwiceChangesNothing)
{
    ASSERT_TRUE(WriteStyleFile(StyleFile().c_str(), {Style("KT0", "KT0", "楷体", 3)}, 1));
    InstallNewFont();
    const std::string styles = testsupport::ReadFileBytes(StyleFile());
    const std::string bought = testsupport::ReadFileBytes(m_engine.File("BUYSTYLE.DEC"));
    // The second run starts from a file that already holds the bought styles and the face "KT".
    // Appending the styles again, numbering them differently or shortening the face once more
    // would change the bytes.
    InstallNewFont();
    EXPECT_EQ(testsupport::ReadFileBytes(StyleFile()), styles);
    EXPECT_EQ(testsupport::ReadFileBytes(m_engine.File("BUYSTYLE.DEC")), bought);
}

TEST_F(ChineseInstallTest, BoughtFontsThatWentAreForgotten)
{
    InstallNewFont();
    ASSERT_TRUE(fs::exists(m_engine.File("BUYSTYLE.DEC")));
    {
        // For this block the inner set replaces the fixture's, so both Chinese families are gone
        // as if uninstalled; they return when the block ends.
        TestFontSet onlyLatin({"DejaVu Sans"});
        InstallNewFont();
    }
    EXPECT_FALSE(fs::exists(m_engine.File("BUYSTYLE.DEC")));
    std::vector<STYLEENTRY> styles;
    int group = 0;
    ReadStyleFile(StyleFile().c_str(), styles, group);
    // Ids 80 to 127 are the range of bought styles. The program's own ids lie on both sides of it,
    // such as 5 and 130 in the test above.
    for (const STYLEENTRY& e : styles)
        EXPECT_FALSE(e.wStyleId >= 80 && e.wStyleId <= 127) << e.strStyleName.str();
}
