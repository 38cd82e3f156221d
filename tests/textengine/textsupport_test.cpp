// The text-support library as the engine uses it: paths, the size table and measures,
// trigonometry, units, the style file and the machine's fonts.
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/sizetable.h"
#include "outside/quillan2/stylefile.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/systemfonts.h"
#include "outside/quillan2/tarvopath.h"
#include "outside/quillan2/trigonometry.h"
#include "outside/quillanrecords/fontsize.h"
#include "outside/quillanrecords/lineenv.h"
#include "platform/core/debug.h"
#include "platform/core/folders.h"

#include "tests/textengine/fontfixture.h"

#include <gtest/gtest.h>

#include <fstream>

// The block ends before the check without a name, so nothing set inside it, SetProfileName
// included, may still hold once the EngineFolder is destroyed.
TEST(TextSupportTest, EnginePaths)
{
    {
        EngineFolder engine;
        EXPECT_EQ(GetTarvoPath(), engine.Profile());
        EXPECT_EQ(GetStyleFolder(GetTarvoPath()), engine.FontFolder());
        EXPECT_EQ(GetWideFolder(GetTarvoPath()), engine.FontFolder() + "/Wide");
        // The temporary stream closes at the end of this statement, so the profile is complete on
        // disk before the next line reads it.
        std::ofstream(engine.Profile()) << "[Kestravon]\nSTYLENAME = C:\\font\\\nFONT = \\data\\wide\n";
        EXPECT_EQ(GetStyleFolder(GetTarvoPath()), "C:/font") << "Windows separators, no separator at the end";
        EXPECT_EQ(GetWideFolder(GetTarvoPath()), "/data/wide");
        SetProfileName("..\\font\\qxfont.ini");
        EXPECT_EQ(GetTarvoPath(), "../font/qxfont.ini");
        // A bare file name has no folder part, and the answer is then "." and not an empty path.
        EXPECT_EQ(GetStyleFolder("qxfont.ini"), ".");
    }
    // Without a name: the font profile of the user's data folder.
    EXPECT_EQ(GetTarvoPath(), platform::GetUserDataFolder() + "/font/qxfont.ini");
    testsupport::TempDir shipped;
    platform::SetProgramFolder(shipped.path().c_str());
    EXPECT_EQ(GetCurrentPath(), shipped.path() + "/");
    // Left as it is, the setting would go on naming the temporary folder after shipped is
    // destroyed.
    platform::SetProgramFolder("");
}

TEST(TextSupportTest, SizeTable)
{
    const CFONTSIZE fs;
    CString caption;
    ASSERT_TRUE(fs.GetSizeIdString(14, caption));
    EXPECT_EQ(caption, "五号");
    // Sizes come in quarter points: 42 / 4 = 10.5 points here, 168 / 4 = 42 points on the next
    // line.
    EXPECT_EQ(fs.IndexToDegree(14), 42);
    EXPECT_EQ(fs.IndexToDegree(4), 168) << "初号, 42 points";
    // caption still holds the text from the call above, so the check after this one shows that a
    // refused index clears it.
    EXPECT_FALSE(fs.GetSizeIdString(22, caption));
    EXPECT_TRUE(caption.IsEmpty());
    EXPECT_EQ(fs.IndexToDegree(-1), 0);
    // Starts at 1 because each entry is compared with the one before it; the strict comparison
    // also rules out two entries of equal size.
    for (int i = 1; i < CFONTSIZE::SIZETABLE_COUNT; ++i)
        EXPECT_LT(fs.IndexToDegree(i), fs.IndexToDegree(i - 1)) << "from the largest down";
    EXPECT_EQ(StrToSizeIndex("5"), 14);
    // The quote mark moves the answer one index on, from 14 to 15, which by the order checked
    // above is a smaller size.
    EXPECT_EQ(StrToSizeIndex("5\""), 15);
    EXPECT_EQ(StrToSizeIndex("00"), 2);
    EXPECT_EQ(StrToSizeIndex("9"), -1);
    EXPECT_EQ(StrToSizeIndex(""), -1);
}

TEST(TextSupportTest, MeasureRecord)
{
    LINEENV env;
    // X alone is set: 84 quarter points are 21 points, and 21 / 72 * 742 = 216.4 gives the 216
    // below. Y keeps its default, whose 108 line units match 10.5 points.
    env.m_SimpleFont.SetXSize(84);
    WORDATTR attr;
    CFONTSIZE().SetAttr(0, &env, &attr);
    EXPECT_EQ(attr.m_nXOffset, 0);
    EXPECT_EQ(attr.m_nEmWidth, 216);
    EXPECT_EQ(attr.m_nEmHeight, 108);
    EXPECT_EQ(attr.m_nLineHeight, 108);
    EXPECT_EQ(attr.m_nBaseline, 108 * 204 / 256);
    EXPECT_EQ(attr.m_nSmallEmWidth, 108);
    EXPECT_EQ(attr.m_nSmallLineHeight, 54);
    // The same record is filled again for the other direction: the two extents change places, and
    // the baseline becomes 216 * 128 / 256 = 108.
    CFONTSIZE().SetAttr(1, &env, &attr);
    EXPECT_EQ(attr.m_nEmWidth, 108) << "vertical: along the Y size";
    EXPECT_EQ(attr.m_nEmHeight, 216);
    EXPECT_EQ(attr.m_nBaseline, 216 * 128 / 256) << "the centre line";
}

TEST(TextSupportTest, Trigonometry)
{
    // Sine and cosine are whole numbers scaled by 10000. The angles go below 0 and past 360 to
    // show the wrapping: 390 - 360 = 30, so 390 must give 5000 and 8660 as 30 does.
    struct Case {
        int degrees, sine, cosine;
    } cases[] = {{0, 0, 10000},     {30, 5000, 8660},   {45, 7071, 7071},   {90, 10000, 0},  {180, 0, -10000},
                 {270, -10000, 0},  {-90, -10000, 0},   {390, 5000, 8660},  {-30, -5000, 8660}, {135, 7071, -7071}};
    for (const Case& c : cases) {
        EXPECT_EQ(Qelm_GetSin(c.degrees), c.sine) << c.degrees;
        EXPECT_EQ(Qelm_GetCos(c.degrees), c.cosine) << c.degrees;
        // The tangent comes back as a pair, sine in x and cosine in y, so 90 degrees, where the
        // cosine is 0, needs no division.
        const POINT tan = Qelm_GetTan(c.degrees);
        EXPECT_EQ(tan.x, c.sine);
        EXPECT_EQ(tan.y, c.cosine);
    }
}

TEST(TextSupportTest, LineUnits)
{
    // One inch is 742 line units, and these six calls each give one inch in another unit; 101.6 Q
    // is 25.4 mm because a Q is a quarter of a millimetre.
    EXPECT_EQ(StdUnit2Line(72.0, LINEUNIT_POINT), 742);
    EXPECT_EQ(StdUnit2Line(25.4, LINEUNIT_MM), 742);
    EXPECT_EQ(StdUnit2Line(1.0, LINEUNIT_INCH), 742);
    EXPECT_EQ(StdUnit2Line(2.54, LINEUNIT_CM), 742);
    EXPECT_EQ(StdUnit2Line(101.6, LINEUNIT_Q), 742);
    EXPECT_EQ(StdUnit2Line(6.0, LINEUNIT_PICA), 742);
    EXPECT_EQ(StdUnit2Line(10.5, LINEUNIT_POINT), 108) << "108.2 rounds down";
    EXPECT_EQ(StdUnit2Line(-1.0, LINEUNIT_MM), -29) << "half away from zero: -29.2";
    EXPECT_DOUBLE_EQ(StdLine2Unit(742, LINEUNIT_MM), 25.4);
    EXPECT_DOUBLE_EQ(StdLine2Unit(742, LINEUNIT_PICA), 6.0);
    platform::SetAssertQuiet(true);
    // The count runs on across tests, so the check compares it with its value just before the
    // call.
    const long before = platform::AssertCount();
    // The unit code 5 raises one assertion and hands the value back unconverted.
    EXPECT_EQ(StdUnit2Line(5.0, 5), 5);
    EXPECT_EQ(platform::AssertCount(), before + 1);
    // Ends the quiet mode, so that an unexpected assertion in a later test is not muted by this
    // one.
    platform::SetAssertQuiet(false);
}

TEST(TextSupportTest, StyleFileRecords)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("styles");
    STYLEENTRY a;
    a.strPSName = "AR-PL-UMing";
    a.strFaceName = "一二三四五六七八九十一二三四五六七八";  // 36 bytes in the code page: cut to 30
    a.strStyleName = "书宋";
    a.wStyleId = 0x1234;
    a.wFlag = 0xFFFF;
    ASSERT_TRUE(WriteStyleFile(path.c_str(), {a, a}, 5));
    const std::string bytes = testsupport::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 4u + 2 * 100);
    // Two little-endian words, the record count 2 and the group size, where the 5 passed in is cut
    // to 2. The explicit length keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x02\x00", 4)) << "the first group cannot exceed N";
    EXPECT_EQ(bytes.substr(4 + 64, 5), std::string("\xCA\xE9\xCB\xCE\0", 5)) << "names in the code page";
    EXPECT_EQ(bytes.substr(4 + 96, 4), "\x34\x12\xFF\xFF");

    std::vector<STYLEENTRY> read;
    int group = 0;
    ASSERT_TRUE(ReadStyleFile(path.c_str(), read, group));
    ASSERT_EQ(read.size(), 2u);
    // Two bytes a character: the 30 bytes kept hold 15 of the 18 characters, so the cut splits
    // none.
    EXPECT_EQ(read[1].strFaceName, "一二三四五六七八九十一二三四五");
    EXPECT_EQ(read[1].strStyleName, "书宋");
    EXPECT_EQ(read[1].wStyleId, 0x1234);

    // A file shorter than its header says counts as empty.
    testsupport::WriteFileBytes(path, bytes.substr(0, bytes.size() - 1));
    // read still holds two entries from the good file; the checks below show that a failed read
    // empties both outputs.
    EXPECT_FALSE(ReadStyleFile(path.c_str(), read, group));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(group, 0);
    // One byte is less than the four-byte header itself.
    testsupport::WriteFileBytes(path, std::string("\x01", 1));
    EXPECT_FALSE(ReadStyleFile(path.c_str(), read, group));
}

TEST(TextSupportTest, MachineFonts)
{
    // The name is matched without regard to case; a name with no substitute, such as Verdana
    // below, comes back unchanged.
    EXPECT_EQ(MapFaceName("arial"), "Liberation Sans");
    EXPECT_EQ(MapFaceName("宋体"), "AR PL UMing CN");
    EXPECT_EQ(MapFaceName("Verdana"), "Verdana");

    SYSTEMFONT font;
    ASSERT_TRUE(FindSystemFont("Arial", font));
    EXPECT_EQ(font.strFaceName, "Liberation Sans");
    EXPECT_EQ(font.byCharSet, FONTCHARSET_ANSI);
    EXPECT_EQ(font.strFile, FontFileOf("Liberation Sans")) << "the regular face";
    ASSERT_TRUE(FindSystemFont("宋体", font));
    EXPECT_EQ(font.strFaceName, "AR PL UMing CN");
    EXPECT_EQ(font.byCharSet, FONTCHARSET_GB2312);
    ASSERT_TRUE(FindSystemFont("文泉驿正黑", font)) << "any name of a family";
    EXPECT_EQ(font.strFaceName, "WenQuanYi Zen Hei");
    EXPECT_EQ(GetSystemFontPSName(font), "WenQuanYiZenHei");
    // A family that is not installed is a plain failure, with no fallback font put in its place.
    EXPECT_FALSE(FindSystemFont("No Such Font At All", font));

    // Made after the lookups above, which also ask for WenQuanYi Zen Hei, a family not named in
    // this set.
    TestFontSet fonts({"DejaVu Sans", "Liberation Mono", "AR PL UMing CN"});
    std::vector<SYSTEMFONT> listed;
    ASSERT_TRUE(ListSystemFonts(listed));
    std::vector<std::string> names;
    for (const SYSTEMFONT& f : listed)
        names.push_back(f.strFaceName.str());
    EXPECT_EQ(names.front(), "AR PL UMing CN") << "sorted by name";
    EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Mono"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}
