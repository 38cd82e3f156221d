// The font register's start-up on the fixed font set: the style file, one width file per
// enumerated font judged by fontTools, the look-ups, and the engine loading what was written.
#include "Dudoviza/frame/fontprofile.h"
#include "Dudoviza/text/textdefstyle.h"
#include "outside/quillan1/widetable.h"
#include "outside/quillan1/widthfile.h"
#include "outside/quillan2/styletable.h"
#include "outside/quillan2/tarvopath.h"
#include "platform/core/folders.h"
#include "platform/core/textcodec.h"
#include "platform/gdi/fontcatalog.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 32-byte fields hold GB18030 text and may be full with no terminator, so strnlen bounds the
// read. The result is UTF-8, which lets it compare with the literals in this file and with font
// names from the catalog.
std::string FieldOf(const char (&field)[32])
{
    return platform::Utf8FromGb18030(std::string(field, strnlen(field, 32)));
}

struct OracleFont {
    // Holds 256 entries, indexed by character code: AskOracle pushes a 0 for any number it can't
    // read.
    std::vector<int> widths;
    std::string psName; // empty when the font has no name-id-6 record
};

// The oracle script ctest names; null when the test runs on its own.
const char* OracleScript()
{
    return std::getenv("TEXT_FONT_ORACLE");
}

// fontTools' view of each font, by face name.
std::map<std::string, OracleFont> AskOracle(const std::vector<std::string>& faces)
{
    std::map<std::string, OracleFont> result;
    // OracleScript() must not be null here, as adding a null pointer to a std::string is
    // undefined; the calling test skips first.
    std::string command = std::string("/usr/bin/python3 ") + OracleScript();
    std::vector<std::string> asked;
    for (const std::string& face : faces) {
        SYSTEMFONT font;
        // A face the catalog can't find is left out of both the command and asked, so the two stay
        // in step.
        if (!FindSystemFont(face.c_str(), font))
            continue;
        // Each argument is the font file and the face index within it, quoted so that a space in
        // the path doesn't split it.
        command += " '" + font.strFile.str() + ":" + std::to_string(font.nFaceIndex) + "'";
        asked.push_back(face);
    }
    std::istringstream lines(testsupport::RunCommand(command));
    std::string line;
    // Output lines carry no face name and are matched to the faces by order alone. If the output
    // ends early, the remaining faces are missing from the result, which the caller notices by its
    // size.
    for (const std::string& face : asked) {
        if (!std::getline(lines, line))
            break;
        std::istringstream fields(line);
        OracleFont font;
        for (int c = 0; c < 256; ++c) {
            int w = 0;
            fields >> w;
            font.widths.push_back(w);
        }
        fields >> font.psName;
        // The script writes "-" for a font without the record, so that the field is never blank;
        // here it becomes the empty string.
        if (font.psName == "-")
            font.psName.clear();
        result[face] = font;
    }
    return result;
}

// One start-up of the register in a data folder of its own; shared by the tests below, as the
// enumeration of the whole font set takes a while.
class FontRegisterStart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pData = new testsupport::TempDir;
        // The folder has to be set before the enumeration and the save, because the files they
        // leave are looked for under it.
        platform::SetUserDataFolder(s_pData->path().c_str());
        s_pRegister = new CTextDefStyle;
        CTextDefStyle::EnumSystemFonts();
        // The result is kept rather than asserted, so a failed save fails the style file test and
        // not the whole suite's set-up. The enumeration comes first because the saved file
        // includes the GB2312 records it finds.
        s_bStyleSaved = CTextDefStyle::SaveStyleFile();
    }
    static void TearDownTestSuite()
    {
        delete s_pRegister;
        // The folder setting is cleared before the directory object goes, so it never names a
        // deleted directory.
        platform::SetUserDataFolder("");
        delete s_pData;
    }
    void SetUp() override
    {
        // Each test may hide the built-in tables; the start-up saw them whole.
        CTextDefStyle::m_nChineseStyles = CHINESESTYLE_COUNT;
        CTextDefStyle::m_nLatinLibStyles = LATINLIBSTYLE_COUNT;
    }
    static std::string FontFile(const std::string& name) { return s_pData->path() + "/font/" + name; }
    // Gives the first match, or -1 when there is none; callers check for that before they use it
    // as an index or add it to an id.
    static int IndexOfFace(const std::vector<STYLEREC>& records, const char* face)
    {
        for (size_t i = 0; i < records.size(); ++i)
            if (FieldOf(records[i].szFaceName) == face)
                return int(i);
        return -1;
    }

    // Static because gtest builds a new fixture object for each test, while the start-up runs once
    // for the suite.
    static testsupport::TempDir* s_pData;
    static CTextDefStyle* s_pRegister;
    static BOOL s_bStyleSaved;
};
testsupport::TempDir* FontRegisterStart::s_pData = nullptr;
CTextDefStyle* FontRegisterStart::s_pRegister = nullptr;
BOOL FontRegisterStart::s_bStyleSaved = FALSE;

TEST_F(FontRegisterStart, StyleFileHoldsBuiltInAndGB2312Records)
{
    ASSERT_TRUE(s_bStyleSaved);
    const int n = CTextDefStyle::m_nGBStyles;
    ASSERT_GT(n, 0) << "the font set has GB2312 fonts";
    const std::string bytes = testsupport::ReadFileBytes(FontFile("tarvostyle.dec"));
    // A 4-byte header, then 100 bytes a record: 38 Chinese, 39 traditional and n GB2312 ones. With
    // n = 2 that is 4 + 100 * 79 = 7904 bytes.
    ASSERT_EQ(bytes.size(), size_t(4 + 100 * (38 + 39 + n)));
    // Reads a 16-bit value, low byte first. The BYTE casts keep a char of 0x80 or more from being
    // sign-extended.
    auto word = [&bytes](size_t at) { return unsigned(BYTE(bytes[at])) | (unsigned(BYTE(bytes[at + 1])) << 8); };
    EXPECT_EQ(word(0), unsigned(38 + 39 + n));
    // The second header word counts the records without the 39 traditional ones: with n = 2 the
    // words are 79 and 40.
    EXPECT_EQ(word(2), unsigned(38 + n));
    // The first Chinese record and the first traditional one, by hand: codes in the name and
    // face fields, the display name in the Chinese code page, id and flag.
    const std::string first = bytes.substr(4, 100);
    // The explicit lengths make the terminating zero part of the comparison, so a longer code that
    // merely starts with "BS" fails.
    EXPECT_EQ(first.substr(0, 3), std::string("BS\0", 3));
    EXPECT_EQ(first.substr(32, 3), std::string("BS\0", 3));
    EXPECT_EQ(first.substr(64, 5), std::string("\xCA\xE9\xCB\xCE\0", 5)) << "书宋";
    EXPECT_EQ(first.substr(96, 4), std::string("\0\0\0\0", 4));
    const std::string trad = bytes.substr(4 + 100 * 38, 100);
    EXPECT_EQ(trad.substr(0, 4), std::string("FBS\0", 4));
    EXPECT_EQ(trad.substr(64, 6), std::string("~\xCA\xE9\xCB\xCE\0", 6));
    EXPECT_EQ(trad.substr(96, 4), std::string("\x80\0\xFF\xFF", 4)) << "id 128, flag 0xFFFF";
    // The GB2312 records follow, ids from 192.
    const std::string gb = bytes.substr(4 + 100 * 77, 100);
    // Record 77 starts at byte 7704. Its id is stored low byte first, so C0 00 is 192, and the
    // flag after it is 0.
    EXPECT_EQ(gb.substr(96, 4), std::string("\xC0\0\0\0", 4));
    // All 32 bytes are compared, so whatever follows the terminator must also be written as it
    // stands in memory.
    EXPECT_EQ(gb.substr(32, 32), std::string(CTextDefStyle::m_GBStyles[0].szFaceName, 32));
}

TEST_F(FontRegisterStart, ChineseFontStandsInBothTablesWithoutItsVerticalForm)
{
    const int inGB = IndexOfFace(CTextDefStyle::m_GBStyles, "AR PL UMing CN");
    const int inFonts = IndexOfFace(CTextDefStyle::m_FontStyles, "AR PL UMing CN");
    ASSERT_GE(inGB, 0);
    ASSERT_GE(inFonts, 0);
    // The id follows the position in the GB2312 table, not in the full font table: position 3
    // would give 195.
    EXPECT_EQ(CTextDefStyle::m_GBStyles[size_t(inGB)].wId, GBSTYLE_FIRSTID + inGB);
    // m_FontCharSets runs parallel to m_FontStyles, so one index serves both.
    EXPECT_EQ(CTextDefStyle::m_FontCharSets[size_t(inFonts)], GB2312_CHARSET);
    // GDI lists the vertical form of an East Asian font under the same name with a leading '@'.
    for (const STYLEREC& rec : CTextDefStyle::m_FontStyles)
        EXPECT_NE(rec.szFaceName[0], '@');
    // Ids are the enumeration index; the sorted list holds the same names in byte order.
    ASSERT_EQ(CTextDefStyle::m_SortedFontNames.size(), CTextDefStyle::m_FontStyles.size());
    for (size_t i = 0; i < CTextDefStyle::m_FontStyles.size(); ++i)
        EXPECT_EQ(CTextDefStyle::m_FontStyles[i].wId, i);
    // Equal neighbours are allowed. strcmp compares bytes as unsigned, so names starting with a
    // non-ASCII byte sort after the ASCII ones.
    for (size_t i = 1; i < CTextDefStyle::m_SortedFontNames.size(); ++i)
        EXPECT_LE(std::strcmp(CTextDefStyle::m_SortedFontNames[i - 1].data(), CTextDefStyle::m_SortedFontNames[i].data()), 0);
}

TEST_F(FontRegisterStart, WidthFilesAndPostScriptNamesAgreeWithFontTools)
{
    if (OracleScript() == nullptr)
        GTEST_SKIP() << "TEXT_FONT_ORACLE names no oracle script (run through ctest)";
    const auto& fonts = CTextDefStyle::m_FontStyles;
    // A lower bound on the count, since with an empty table the loop below would pass without
    // checking anything.
    ASSERT_GE(fonts.size(), 8u);
    std::vector<std::string> faces;
    for (const STYLEREC& rec : fonts)
        faces.push_back(FieldOf(rec.szFaceName));
    const auto oracle = AskOracle(faces);
    // Equal sizes mean that each face was found, got its line of output and is unique, so the at()
    // below can't throw.
    ASSERT_EQ(oracle.size(), faces.size());
    for (size_t id = 0; id < fonts.size(); ++id) {
        SCOPED_TRACE(faces[id]);
        WIDTHFILE file;
        ASSERT_TRUE(ReadWidthFile(FontFile("Wide/" + WidthFileBase(int(id)).str() + ".WID").c_str(), file));
        EXPECT_EQ(file.wFontId, id);
        EXPECT_EQ(file.strFaceName.str(), faces[id]);
        const OracleFont& judged = oracle.at(faces[id]);
        // The file keeps one byte per width, so only the low byte of the oracle's figure is
        // compared: 300 is checked as 44. A difference of 1 is allowed for rounding.
        for (int c = 0; c < 256; ++c)
            EXPECT_NEAR(file.byWidths[c], judged.widths[size_t(c)] & 0xFF, 1) << "code " << c;
        // The first name-id-6 record, or the face name when it has none that fits.
        const std::string expected =
            !judged.psName.empty() && judged.psName.size() <= 31 ? judged.psName : faces[id];
        // The limit of 31 leaves room for a terminator in the 32-byte field; a name of 32
        // characters falls back to the face name. The register and the width file must agree on
        // the choice.
        EXPECT_EQ(FieldOf(fonts[id].szPSName), expected);
        EXPECT_EQ(file.strPSName.str(), expected);
    }
    // The id one past the last has no file, so the start-up wrote none beyond the enumerated
    // fonts.
    EXPECT_FALSE(std::filesystem::exists(FontFile("Wide/" + WidthFileBase(int(fonts.size())).str() + ".WID")));
}

TEST_F(FontRegisterStart, EngineLoadsWhatStartUpWrote)
{
    const std::string profile = FontFile("qxfont.ini");
    ASSERT_TRUE(WriteFontProfile(profile.c_str(), (s_pData->path() + "/font").c_str(),
                                 UINT(CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nChineseStyles)));
    // The style table's Init takes no path, so the profile name has to be set before it is called.
    SetProfileName(profile.c_str());
    ASSERT_TRUE(GetpStlTable()->Init());
    EXPECT_EQ(GetpStlTable()->GetCount(), 77 + CTextDefStyle::m_nGBStyles);
    ASSERT_TRUE(GetpWideTable()->Init(profile.c_str()));
    // Only the enumerated fonts count here, although the number written to the profile also
    // includes the built-in Chinese styles.
    EXPECT_EQ(GetpWideTable()->GetFontCount(), CTextDefStyle::m_nFontStyles);
    EXPECT_EQ(GetpWideTable()->GetFaceName(0).str(), FieldOf(CTextDefStyle::m_FontStyles[0].szFaceName));
    // Both tables are shared by the whole process. The profile name is cleared first and then they
    // are initialised again, so that later tests don't work with data from this suite's temporary
    // folder.
    SetProfileName("");
    GetpStlTable()->Init();
    GetpWideTable()->Init(GetTarvoPath());
}

TEST_F(FontRegisterStart, LookUpsBeforeAndAfterTheBuiltInTablesAreHidden)
{
    const int umingGB = IndexOfFace(CTextDefStyle::m_GBStyles, "AR PL UMing CN");
    const int liberation = IndexOfFace(CTextDefStyle::m_FontStyles, "Liberation Sans");
    ASSERT_GE(umingGB, 0);
    ASSERT_GE(liberation, 0);
    struct Case {
        BOOL bLatin;
        const char* name;
        bool bHidden;
        BOOL bFound;
        WORD wLibrary;
        // An int rather than a WORD, because the rows below use sums and indices computed at run
        // time, which would be a narrowing error inside the braces.
        int nId;
    };
    // bLatin selects the tables searched: "Liberation Sans" is not found as a Chinese font. Hiding
    // removes names that only a built-in table has, such as "Book", while "宋体" and "Arial" still
    // resolve to the installed fonts standing in for them, and "arial" shows that case is ignored.
    const Case cases[] = {
        {FALSE, "书宋", false, TRUE, FONTLIB_CHINESE, 0},
        {FALSE, "魏体", false, TRUE, FONTLIB_CHINESE, 48},
        {FALSE, "书宋", true, FALSE, 0, 0},
        {FALSE, "宋体", true, TRUE, FONTLIB_CHINESE, GBSTYLE_FIRSTID + umingGB},
        {FALSE, "AR PL UMing CN", true, TRUE, FONTLIB_CHINESE, GBSTYLE_FIRSTID + umingGB},
        {TRUE, "Book", false, TRUE, FONTLIB_LATINLIB, 0},
        {TRUE, "Shadow", false, TRUE, FONTLIB_LATINLIB, 96},
        {TRUE, "Book", true, FALSE, 0, 0},
        {TRUE, "Arial", true, TRUE, FONTLIB_TRUETYPE, liberation},
        {TRUE, "arial", true, TRUE, FONTLIB_TRUETYPE, liberation},
        {TRUE, "No Such Face", false, FALSE, 0, 0},
        {FALSE, "Liberation Sans", false, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bHidden ? " (hidden)" : ""));
        // A count of 0 hides a table without touching its records; SetUp restores both counts for
        // the next test.
        CTextDefStyle::m_nChineseStyles = c.bHidden ? 0 : CHINESESTYLE_COUNT;
        CTextDefStyle::m_nLatinLibStyles = c.bHidden ? 0 : LATINLIBSTYLE_COUNT;
        // 77 is a marker: a failed look-up must leave both outputs as they were.
        WORD lib = 77, id = 77;
        EXPECT_EQ(CTextDefStyle::FindFont(c.bLatin, lib, id, c.name), c.bFound);
        EXPECT_EQ(lib, c.bFound ? c.wLibrary : 77);
        EXPECT_EQ(id, c.bFound ? c.nId : 77);
    }
}

TEST_F(FontRegisterStart, NamesFromLibraryAndId)
{
    struct Case {
        WORD wLibrary;
        WORD wId;
        const char* face;
        const char* display;
        bool bChinese;
        WORD wCharSet;
    };
    // Kept in a named string because the table stores only its c_str() pointer, which would dangle
    // if taken from a temporary.
    const std::string gbFace = FieldOf(CTextDefStyle::m_GBStyles[0].szFaceName);
    // A 999 means the character set is left untouched, as for the Latin library. Id 13 belongs to
    // no record: the name stays "keep", yet the character set is still set to GB2312.
    const Case cases[] = {
        {FONTLIB_CHINESE, 0, "BS", "书宋", true, GB2312_CHARSET},
        {FONTLIB_CHINESEALT, 48, "WT", nullptr, true, GB2312_CHARSET},
        {FONTLIB_CHINESE, GBSTYLE_FIRSTID, gbFace.c_str(), nullptr, true, GB2312_CHARSET},
        {FONTLIB_LATINLIB, 0, "E-BZ", "Book", false, 999},
        {FONTLIB_LATINLIB, 96, "E-XZ", "Shadow", false, 999},
        {FONTLIB_CHINESE, 13, "keep", "keep", true, GB2312_CHARSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wLibrary) + ":" + std::to_string(c.wId));
        WORD charSet = 999;
        CString chinese = "keep", latin = "keep";
        CTextDefStyle::GetFontFaceName(charSet, c.wLibrary, c.wId, chinese, latin);
        EXPECT_EQ((c.bChinese ? chinese : latin).str(), c.face);
        // Only the name on the font's own side may be written; the other keeps its marker.
        EXPECT_EQ((c.bChinese ? latin : chinese).str(), "keep");
        EXPECT_EQ(charSet, c.wCharSet);
        if (c.display != nullptr && c.wLibrary != FONTLIB_CHINESEALT) {
            CString dChinese = "keep", dLatin = "keep";
            CTextDefStyle::GetFontDisplayName(charSet, c.wLibrary, c.wId, dChinese, dLatin);
            EXPECT_EQ((c.bChinese ? dChinese : dLatin).str(), c.display);
        }
    }
    WORD charSet = 0;
    CString chinese, latin;
    // An enumerated font gives its name through the Latin output whatever its character set, which
    // comes from the parallel table.
    CTextDefStyle::GetFontFaceName(charSet, FONTLIB_TRUETYPE, 0, chinese, latin);
    EXPECT_EQ(latin.str(), FieldOf(CTextDefStyle::m_FontStyles[0].szFaceName));
    EXPECT_EQ(charSet, CTextDefStyle::m_FontCharSets[0]);
}

// Calls the enumeration callback directly with made-up fonts, so the outcome doesn't depend on
// which fonts are installed.
TEST(FontRegisterEnumeration, LibraryFacesHangulAndVerticalFormsAreNotEnumerated)
{
    CTextDefStyle reg;
    struct Case {
        const char* face;
        BYTE charSet;
        DWORD type;
    };
    const Case cases[] = {
        {"BS", GB2312_CHARSET, TRUETYPE_FONTTYPE},     // a library typeface installed as a font
        {"E-BZ", SYMBOL_CHARSET, TRUETYPE_FONTTYPE},   // the same for the Latin library
        {"@AR PL UMing CN", GB2312_CHARSET, TRUETYPE_FONTTYPE},
        {"Some Hangul", HANGUL_CHARSET, TRUETYPE_FONTTYPE},
        {"Some Raster", ANSI_CHARSET, RASTER_FONTTYPE},
    };
    for (const Case& c : cases) {
        LOGFONT lf;
        std::strcpy(lf.lfFaceName, c.face);
        lf.lfCharSet = c.charSet;
        NEWTEXTMETRIC ntm;
        // A GDI enumeration goes on while its callback returns nonzero, so a font that is passed
        // over must still give 1 or those after it would be lost.
        EXPECT_EQ(EnumStyleFontProc(&lf, &ntm, c.type, 0), 1) << c.face;
    }
    EXPECT_EQ(CTextDefStyle::m_nFontStyles, 0);
    EXPECT_EQ(CTextDefStyle::m_nGBStyles, 0);
    EXPECT_EQ(CTextDefStyle::m_Installed[0], 1);
    // The flags for the Latin library follow the Chinese ones in the same array, so its first
    // typeface, "E-BZ", is at CHINESESTYLE_COUNT.
    EXPECT_EQ(CTextDefStyle::m_Installed[CHINESESTYLE_COUNT], 1);
    // Exactly two flags are set, so the vertical, Hangul and raster cases marked nothing.
    EXPECT_EQ(std::count(std::begin(CTextDefStyle::m_Installed), std::end(CTextDefStyle::m_Installed), 1), 2);
}

} // namespace
