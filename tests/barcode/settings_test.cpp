// The barcode settings file: its byte layout, versions 1 and 2, files that are not settings
// files (none), damaged files (refused whole and replaced by the defaults), and values out of
// range (clamped).
#include "Dudoviza/text/pbarcodedlg.h"
#include "platform/core/file.h"
#include "platform/core/folders.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/assertwatch.h"
#include "tests/support/fulldisk.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A settings file image written field by field, independently of the writer.
class FileImage {
public:
    // Both texts are appended by count, because a plain C string append would stop at the NULs of
    // the tail. The caller's pointers must therefore give at least 16 and 4 bytes. Like the other
    // builders it appends and returns the image, so the order of the chained calls is the order of
    // the fields in the file.
    FileImage& Magic(const char* psz = "VORNTALEBARCODEC", const char* pszTail = "\0\0\0\0")
    {
        m_bytes.append(psz, 16);
        m_bytes.append(pszTail, 4);
        return *this;
    }
    // Stored low byte first whatever the host's byte order: 3600 (0x0E10) becomes 10 0E 00 00. The
    // cast to unsigned keeps the bit pattern of negative values, so -1 becomes four FF bytes.
    FileImage& Int(std::int32_t n)
    {
        const auto u = static_cast<std::uint32_t>(n);
        for (int i = 0; i < 4; ++i)
            m_bytes += static_cast<char>(u >> (8 * i));
        return *this;
    }
    // The bit pattern of the double, low byte first: 1.5 is 0x3FF8000000000000 and so ends in the
    // bytes F8 3F.
    FileImage& Double(double d)
    {
        const auto u = std::bit_cast<std::uint64_t>(d);
        for (int i = 0; i < 8; ++i)
            m_bytes += static_cast<char>(u >> (8 * i));
        return *this;
    }
    // A fixed-width text without a length. A shorter text is padded with NULs and a longer one is
    // cut to nWidth without a terminator.
    FileImage& Field(const std::string& s, size_t nWidth)
    {
        std::string f = s;
        f.resize(nWidth, '\0');
        m_bytes += f;
        return *this;
    }
    // The stored length leaves out the closing NUL, so "12" takes 4 + 2 + 1 = 7 bytes and an empty
    // text takes 5.
    FileImage& String(const std::string& s)
    {
        Int(static_cast<std::int32_t>(s.size()));
        m_bytes += s;
        m_bytes += '\0';
        return *this;
    }
    // Takes 44 bytes: a name of 32, then six 16-bit words, low byte first. The fixed word 100
    // stands between the model and the four components, which puts k at offset 42 of the colour.
    FileImage& Color(const char* pszName, std::int16_t nModel, std::int16_t c, std::int16_t m, std::int16_t y, std::int16_t k)
    {
        Field(pszName, 32);
        for (std::int16_t w : {nModel, std::int16_t(100), c, m, y, k}) {
            m_bytes += static_cast<char>(w & 0xFF);
            m_bytes += static_cast<char>((w >> 8) & 0xFF);
        }
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    // May hold NULs anywhere, so its length has to come from size() and not from a C string
    // function.
    std::string m_bytes;
};

// The fields a test may change; MakeFile writes the others as constants. The token values fit the
// data: "(STARTB)" has 8 characters and "A" and "B" one each, 8 + 1 + 1 = 10. With these values
// the image is 342 bytes long.
struct Fields {
    std::int32_t nVersion = 2;
    std::int32_t nType = 9;
    double dScale = 1.5;
    double dCode39Ratio = 2.5;
    std::int32_t nCodabarStart = 2;
    std::string strData = "(STARTB)AB";
    std::int32_t nResolution = 2540;
    std::string strAddOn = "12";
    std::string strISBN = "123-456-789";
    std::int32_t nCode128Count = 3;
    std::int32_t nCode128Len0 = 8;
};

// A whole file with values that differ from the defaults; fix changes a field first.
FileImage MakeFile(const std::function<void(Fields&)>& fix = nullptr)
{
    // A fresh record for each call, so a change made by fix cannot reach the next image.
    Fields f;
    if (fix)
        fix(f);
    FileImage img;
    img.Magic().Int(f.nVersion).Int(f.nType);
    img.Int(0).Int(1).Int(0);                         // background, negative, readable
    img.Double(35.0).Double(f.dScale);                // width reduction, magnification
    img.Double(1).Double(2).Double(3).Double(4);      // margins
    img.Double(2.25).Double(f.dCode39Ratio).Double(2.75);
    img.Int(1).Int(1).Int(1).Int(1);                  // ITF check, Code 39 check, mark, title
    img.Int(f.nCodabarStart).Int(3);
    // The bytes after the NUL are there on purpose: a writer that stored the name alone and padded
    // it with zeros would fail the byte comparison in VersionTwoIsReadWholeAndWrittenBackTheSame.
    // The NUL is added as a single character because a literal with it inside would be cut there.
    img.Field(std::string("Arial") + '\0' + "junk", 32).Field("LABEL", 12);
    img.String(f.strData);
    img.Color("cyan", 2, 255, 0, 0, 0).Color("paper", 2, 0, 0, 10, 0);
    img.Int(1).Int(0).Int(0);                         // superscript, ISBN line, ISSN line
    img.Int(f.nResolution).Int(1);
    img.String(f.strAddOn).String(f.strISBN);
    // A version 1 file ends after the ISBN text. From version 2 on the token count follows, then
    // one length for each token. A count of 0 or below writes no lengths, and a count of 41 writes
    // all 41, so that such a file is out of range but not cut short.
    if (f.nVersion > 1) {
        img.Int(f.nCode128Count);
        if (f.nCode128Count > 0)
            img.Int(f.nCode128Len0);
        for (int i = 1; i < f.nCode128Count && i < 100; ++i)
            img.Int(1);
    }
    return img;
}

class BarcodeSettingsTest : public ::testing::Test {
protected:
    // Sends the dialog's settings file into this test's own directory, so no test meets another's
    // file or the user's. TearDown replaces the path while m_dir still exists.
    void SetUp() override { platform::SetUserDataFolder(CString(m_dir.path())); }
    void TearDown() override { platform::SetUserDataFolder(CString()); }

    std::string Path() const { return m_dir.file("barcode"); }
    void Put(const std::string& bytes) const { testsupport::WriteFileBytes(Path(), bytes); }
    std::string Stored() const { return testsupport::ReadFileBytes(Path()); }

    // Opens the file past its magic and reads it.
    BOOL Read(CPBarCodeDlg& dlg) const
    {
        // ReadSettings starts at the version field, so the 20 bytes of magic must be consumed
        // first. Calling it directly also leaves out what LoadSettings does after a refusal: the
        // message and the defaults.
        CFile file(Path().c_str(), CFile::modeRead);
        char magic[20];
        file.Read(magic, sizeof magic);
        return dlg.ReadSettings(file);
    }

    // The messages the settings file gave.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::ShownPrompt& p : m_driver.Transcript())
            texts.push_back(p.strText.str());
        return texts;
    }

    testsupport::TempDir m_dir;
    platform::ui::CTestDriver m_driver;
};

// The inverse of FileImage::Int. Going through unsigned char matters where char is signed: a byte
// FF would otherwise widen to FFFFFFFF and overwrite the higher bytes. The caller must make sure
// that four bytes exist at the offset.
std::int32_t IntAt(const std::string& bytes, size_t offset)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

double DoubleAt(const std::string& bytes, size_t offset)
{
    std::uint64_t u = 0;
    // Each byte is widened to 64 bits before the shift, which goes up to 56 and would not fit a
    // 32-bit value.
    for (int i = 0; i < 8; ++i)
        u |= std::uint64_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return std::bit_cast<double>(u);
}

TEST_F(BarcodeSettingsTest, TheFirstUseWritesTheDefaultsAtTheirOffsets)
{
    // The directory is new, so LoadSettings finds no file. That is no error: it writes the
    // defaults and gives no message.
    CPBarCodeDlg dlg(nullptr);
    ASSERT_TRUE(dlg.LoadSettings());
    EXPECT_TRUE(Messages().empty());
    const std::string b = Stored();
    // The count of 20 makes the four NULs part of the comparison; without it the expected string
    // would end after 16 characters.
    EXPECT_EQ(b.substr(0, 20), std::string("VORNTALEBARCODEC\0\0\0\0", 20));
    EXPECT_EQ(IntAt(b, 20), 2);          // version
    EXPECT_EQ(IntAt(b, 24), 2);          // EAN-13
    EXPECT_EQ(IntAt(b, 28), 1);          // background
    EXPECT_EQ(IntAt(b, 36), 1);          // readable
    // The doubles start at 40 with the width reduction and the magnification. After four margins
    // the ratios follow: ITF at 88, Code 39 at 96 and Codabar at 104.
    EXPECT_EQ(DoubleAt(b, 40), 20.0);
    EXPECT_EQ(DoubleAt(b, 48), 1.0);
    EXPECT_EQ(DoubleAt(b, 88), 3.0);
    EXPECT_EQ(DoubleAt(b, 104), 3.0);
    EXPECT_EQ(IntAt(b, 132), 1);         // Codabar stop "b"
    EXPECT_EQ(b.substr(136, 32), std::string("OCR-B-10 BT") + std::string(21, '\0'));
    EXPECT_EQ(b.substr(168, 12), std::string(12, '\0'));
    // The empty data: length 0 and one zero byte.
    EXPECT_EQ(IntAt(b, 180), 0);
    EXPECT_EQ(b[184], '\0');
    // With empty data the first colour starts at 180 + 4 + 1 = 185. Its model is at +32 and its
    // black component at +42; the second colour follows at 185 + 44 = 229.
    EXPECT_EQ(b.substr(185, 6), std::string("black\0", 6));
    EXPECT_EQ(b[185 + 32], 2);           // CMYK
    EXPECT_EQ(b[185 + 42], static_cast<char>(255));
    EXPECT_EQ(b.substr(229, 6), std::string("white\0", 6));
    // 229 + 44 = 273, which holds for empty data only; every character of data would move it by
    // one. The whole file is 273 + 20 + 5 + 5 + 4 = 307 bytes.
    const size_t tail = 273;             // superscript, ISBN line, ISSN line, resolution, reduce
    EXPECT_EQ(IntAt(b, tail + 4), 1);
    EXPECT_EQ(IntAt(b, tail + 12), 3600);
    // Add-on and ISBN empty, no Code 128 tokens.
    EXPECT_EQ(b.size(), tail + 20 + 5 + 5 + 4);
}

TEST_F(BarcodeSettingsTest, VersionTwoIsReadWholeAndWrittenBackTheSame)
{
    const std::string image = MakeFile().bytes();
    Put(image);
    CPBarCodeDlg dlg(nullptr);
    ASSERT_TRUE(dlg.LoadSettings());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(dlg.m_nBarcodeType, 9);
    EXPECT_EQ(dlg.m_nKind, BARCODE_CODE93);
    EXPECT_FALSE(dlg.m_bBackground);
    EXPECT_TRUE(dlg.m_bNegative);
    EXPECT_EQ(dlg.m_dWidthReduce, 35.0);
    EXPECT_EQ(dlg.m_dScale, 1.5);
    EXPECT_EQ(dlg.m_dMarginBottom, 4.0);
    // The three ratios go into the table rows of their own kinds, although the type in the file is
    // Code 93, which uses none of these rows.
    EXPECT_EQ(dlg.m_LayoutTable[BARCODE_ITF].dRatio, 2.25);
    EXPECT_EQ(dlg.m_LayoutTable[BARCODE_CODE39].dRatio, 2.5);
    EXPECT_EQ(dlg.m_LayoutTable[BARCODE_CODABAR].dRatio, 2.75);
    EXPECT_TRUE(dlg.m_bTitle);
    EXPECT_EQ(dlg.m_nCodabarStart, 2);
    EXPECT_EQ(dlg.m_nCodabarStop, 3);
    EXPECT_STREQ(dlg.m_szFontName, "Arial");
    EXPECT_STREQ(dlg.m_szLabel, "LABEL");
    EXPECT_EQ(dlg.m_strData, "(STARTB)AB");
    EXPECT_STREQ(dlg.m_Foreground.szName, "cyan");
    // Index 2 is the third component, yellow: the word 100 before the components is not part of
    // nValue.
    EXPECT_EQ(dlg.m_Background.nValue[2], 10);
    EXPECT_TRUE(dlg.m_bSuperscript);
    EXPECT_FALSE(dlg.m_bISBNLine);
    EXPECT_EQ(dlg.m_nResolution, 2540);
    EXPECT_EQ(dlg.m_nReduceLines, 1);
    EXPECT_EQ(dlg.m_strAddOn, "12");
    EXPECT_EQ(dlg.m_strISBN, "123-456-789");
    ASSERT_EQ(dlg.m_nCode128Count, 3);
    EXPECT_EQ(dlg.m_nCode128Len[0], 8);
    EXPECT_EQ(dlg.m_nCode128Len[2], 1);

    // Written again, the file is the same byte for byte (the bytes after the font name too).
    dlg.SaveSettings();
    EXPECT_EQ(Stored(), image);
}

TEST_F(BarcodeSettingsTest, VersionOneKeepsTheTokenStructure)
{
    // Version 1 holds no tokens, so those the dialog had before must survive the read. Two tokens
    // are set here, not the three of Fields, so that a count taken from elsewhere would show. Type
    // 10 also checks that a type without a row of its own gets the EAN-13 kind.
    Put(MakeFile([](Fields& f) { f.nVersion = 1; f.nType = 10; }).bytes());
    CPBarCodeDlg dlg(nullptr);
    dlg.m_nCode128Count = 2;
    dlg.m_nCode128Len[0] = 8;
    dlg.m_nCode128Len[1] = 1;
    ASSERT_TRUE(Read(dlg));
    EXPECT_EQ(dlg.m_nBarcodeType, BARCODE_TYPE_ISBN);
    EXPECT_EQ(dlg.m_nKind, BARCODE_EAN13);
    EXPECT_EQ(dlg.m_nCode128Count, 2);
    EXPECT_EQ(dlg.m_nCode128Len[1], 1);
}

TEST_F(BarcodeSettingsTest, OnlyTheSixteenCharactersAndTheirNulDecide)
{
    std::string image = MakeFile().bytes();
    // Bytes 17 to 19 are replaced while the NUL at 16 stays. Had the file counted as none, the
    // type would be EAN-13 and the stored bytes would be the defaults.
    image.replace(17, 3, "xyz");
    Put(image);
    CPBarCodeDlg dlg(nullptr);
    ASSERT_TRUE(dlg.LoadSettings());
    EXPECT_EQ(dlg.m_nBarcodeType, 9);
    EXPECT_EQ(Stored(), image);
}

// Files that are not settings files count as none: the defaults, written anew, no message.
TEST_F(BarcodeSettingsTest, AFileWithoutTheMagicCountsAsNone)
{
    std::string badMagic = MakeFile().bytes();
    badMagic[3] = 'X';
    std::string noNul = MakeFile().bytes();
    noNul[16] = 'S';
    const std::pair<const char*, std::string> cases[] = {
        {"bad magic", badMagic}, {"magic without its NUL", noNul}, {"empty file", std::string()}};
    for (const auto& [pszName, bytes] : cases) {
        SCOPED_TRACE(pszName);
        m_driver.ClearTranscript();
        Put(bytes);
        CPBarCodeDlg dlg(nullptr);
        // Neither the default nor the image's type 9, so the EAN-13 expected below can come only
        // from the defaults being set by LoadSettings.
        dlg.m_nBarcodeType = 7;
        ASSERT_TRUE(dlg.LoadSettings());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(dlg.m_nBarcodeType, BARCODE_EAN13);
        EXPECT_EQ(IntAt(Stored(), 24), BARCODE_EAN13);
        EXPECT_EQ(Stored().compare(0, 17, std::string("VORNTALEBARCODEC\0", 17)), 0);
    }
}

// Files cut short, or with a text of negative length, are refused as a whole, leaving the
// settings as they were, and LoadSettings says so and replaces them with the defaults.
TEST_F(BarcodeSettingsTest, DamagedFilesAreRefusedAndReplacedByTheDefaults)
{
    const std::string whole = MakeFile().bytes();
    std::string negativeLength = whole;
    // Offset 180 is the length of the data, here set to -1. The data starts at 184, so the cut at
    // 190 leaves 6 of its 10 characters, and the last case leaves 300 - 184 = 116 of 300.
    negativeLength.replace(180, 4, "\xff\xff\xff\xff", 4);
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"cut in the data", whole.substr(0, 190)},
        {"magic only", whole.substr(0, 20)},
        {"data of negative length", negativeLength},
        {"data longer than the file", MakeFile([](Fields& f) { f.strData.assign(300, '1'); }).bytes().substr(0, 300)},
    };
    // The expected message is compared word for word, so the language has to be fixed first.
    platform::SetLanguage(platform::Language::English);
    for (const auto& [pszName, bytes] : cases) {
        SCOPED_TRACE(pszName);
        m_driver.ClearTranscript();
        Put(bytes);
        CPBarCodeDlg dlg(nullptr);
        dlg.m_nBarcodeType = 7;
        dlg.m_strData = "kept";
        dlg.m_nCode128Count = 5;
        // The direct read comes first, while the dialog still holds its own values: nothing may be
        // copied into it before the whole file has been read. LoadSettings then meets the same
        // file, and the two calls together give one message.
        EXPECT_FALSE(Read(dlg));
        EXPECT_EQ(dlg.m_nBarcodeType, 7);
        EXPECT_EQ(dlg.m_strData, "kept");
        EXPECT_EQ(dlg.m_nCode128Count, 5);
        ASSERT_TRUE(dlg.LoadSettings());
        EXPECT_EQ(Messages(), std::vector<std::string>({"The barcode settings file is damaged; the default settings are used."}));
        EXPECT_EQ(dlg.m_nBarcodeType, BARCODE_EAN13);
        EXPECT_EQ(dlg.m_strData, "");
        EXPECT_EQ(dlg.m_nCode128Count, 0);
        EXPECT_EQ(IntAt(Stored(), 24), BARCODE_EAN13);
    }
    platform::UseLocaleLanguage();
}

// A value outside what the dialog can show is clamped to its range; the file's other values
// are kept, and nothing is reported.
TEST_F(BarcodeSettingsTest, AValueOutOfItsRangeIsClampedAndTheRestKept)
{
    // One bad field per case: fix puts it into the image and check looks at the value it was
    // clamped to. The lambdas capture nothing, so the cases are independent of each other.
    struct Case {
        const char* pszName;
        std::function<void(Fields&)> fix;
        std::function<void(const CPBarCodeDlg&)> check;
    };
    const Case cases[] = {
        {"type 12", [](Fields& f) { f.nType = 12; },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nBarcodeType, BARCODE_TYPE_ISSN); EXPECT_EQ(d.m_nKind, BARCODE_EAN13); }},
        {"negative type", [](Fields& f) { f.nType = -1; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nBarcodeType, 0); }},
        {"Codabar start 4", [](Fields& f) { f.nCodabarStart = 4; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nCodabarStart, 3); }},
        {"41 tokens", [](Fields& f) { f.nCode128Count = 41; },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nCode128Count, CODE128_MAXTOKENS); EXPECT_EQ(d.m_nCode128Len[39], 1); }},
        {"negative token count", [](Fields& f) { f.nCode128Count = -1; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nCode128Count, 0); }},
        {"token of 300 characters", [](Fields& f) { f.nCode128Len0 = 300; },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nCode128Len[0], barcode::CODE128_MAX_TOKEN_LENGTH); EXPECT_EQ(d.m_nCode128Len[2], 1); }},
        {"data of 201 characters", [](Fields& f) { f.strData.assign(201, '1'); },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_strData, std::string(200, '1').c_str()); }},
        {"add-on of 3 characters", [](Fields& f) { f.strAddOn = "123"; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_strAddOn, "12"); }},
        {"ISBN text of 12 characters", [](Fields& f) { f.strISBN = "123-456-7890"; },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_strISBN, "123-456-789"); }},
        {"magnification not a number", [](Fields& f) { f.dScale = std::nan(""); }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_dScale, 0.0); }},
        {"magnification 1e300", [](Fields& f) { f.dScale = 1e300; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_dScale, 2.0); }},
        {"ratio 1", [](Fields& f) { f.dCode39Ratio = 1.0; },
         [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_LayoutTable[BARCODE_CODE39].dRatio, 2.0); }},
        {"negative resolution", [](Fields& f) { f.nResolution = -3600; }, [](const CPBarCodeDlg& d) { EXPECT_EQ(d.m_nResolution, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_driver.ClearTranscript();
        Put(MakeFile(c.fix).bytes());
        CPBarCodeDlg dlg(nullptr);
        ASSERT_TRUE(dlg.LoadSettings());
        EXPECT_TRUE(Messages().empty());
        // Clamping a text must not shift what follows: of 201 characters 200 are kept, but the
        // reader still has to pass the last one and the NUL to find the colours. Not a number
        // needs its own care, since every ordered comparison with it is false and a plain range
        // test can let it through.
        c.check(dlg);
        // The values after the odd one are read in their places.
        EXPECT_STREQ(dlg.m_szFontName, "Arial");
        EXPECT_EQ(dlg.m_strISBN.Left(11), "123-456-789");
        EXPECT_EQ(dlg.m_nReduceLines, 1);
        EXPECT_EQ(dlg.m_dMarginBottom, 4.0);
    }
}

TEST_F(BarcodeSettingsTest, AFileNameThatFillsItsFieldIsCutByItsTerminator)
{
    std::string image = MakeFile().bytes();
    // All 32 bytes are filled, so the field has no NUL. The reader gives up the last byte for one
    // and 31 characters remain.
    image.replace(136, 32, std::string(32, 'F'));
    Put(image);
    CPBarCodeDlg dlg(nullptr);
    ASSERT_TRUE(Read(dlg));
    EXPECT_EQ(std::string(dlg.m_szFontName), std::string(31, 'F'));
}

TEST_F(BarcodeSettingsTest, SavingWithoutAFileWritesNothing)
{
    // LoadSettings was not called and no file exists. SaveSettings does not create one; in these
    // tests a missing file is created by LoadSettings.
    CPBarCodeDlg dlg(nullptr);
    dlg.SaveSettings();
    EXPECT_FALSE(std::ifstream(Path()).good());
}

TEST_F(BarcodeSettingsTest, AFolderThatCannotHoldTheFileFailsTheLoad)
{
    // A folder where the file should be: it can be neither opened nor created.
    std::filesystem::create_directory(Path());
    CPBarCodeDlg dlg(nullptr);
    // A type other than the default shows that a failed load still leaves the dialog with the
    // defaults and not with what it held before.
    dlg.m_nBarcodeType = 7;
    EXPECT_FALSE(dlg.LoadSettings());
    EXPECT_EQ(Messages(), std::vector<std::string>({"无法打开或创建条形码文件!"}));
    EXPECT_EQ(dlg.m_nBarcodeType, BARCODE_EAN13);
}

// A disk that fills while the settings are written keeps the file as it was (so the next start
// reads the user's settings, not the defaults) and leaves no temporary file; the user is told.
TEST_F(BarcodeSettingsTest, AFullDiskKeepsTheSettingsFile)
{
    const std::string image = MakeFile().bytes();
    Put(image);
    CPBarCodeDlg dlg(nullptr);
    ASSERT_TRUE(dlg.LoadSettings());
    // The longer data makes the new file 342 + 190 = 532 bytes, against the limit of 342 / 2 = 171
    // set below.
    dlg.m_strData = std::string(200, '7').c_str();
    {
        const testsupport::FullDisk full(image.size() / 2);
        dlg.SaveSettings();
    }
    EXPECT_EQ(Stored(), image);
    EXPECT_EQ(Messages(), std::vector<std::string>({"无法打开或创建条形码文件!"}));
    // The one entry left in the directory is the settings file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), std::filesystem::directory_iterator()), 1);
    CPBarCodeDlg next(nullptr);
    ASSERT_TRUE(next.LoadSettings());
    EXPECT_EQ(next.m_strData, "(STARTB)AB");
}

TEST(BarcodeTables, TypesMapToTheirKindsAndRows)
{
    CPBarCodeDlg dlg(nullptr);
    for (int nType = 0; nType < BARCODE_TYPES; ++nType) {
        ASSERT_TRUE(dlg.SetBarcodeType(nType));
        // Types 10 and 11, ISBN and ISSN, have no rows of their own and use those of EAN-13; the
        // lower types are their own kinds.
        const int nKind = nType >= 10 ? BARCODE_EAN13 : nType;
        EXPECT_EQ(dlg.m_nKind, nKind);
        EXPECT_EQ(dlg.m_dSize[0], dlg.m_SizeTable[nKind][0]);
        EXPECT_EQ(dlg.m_nModules[3], dlg.m_ModuleTable[nKind][3]);
        EXPECT_EQ(dlg.m_Layout.nElements, dlg.m_LayoutTable[nKind].nElements);
    }
    // Created after the loop, so it counts the assertion of the refused call alone. That call
    // leaves type 11 from the loop's last turn in place.
    testsupport::AssertWatch watch;
    EXPECT_FALSE(dlg.SetBarcodeType(12));
    EXPECT_EQ(dlg.m_nBarcodeType, 11);
    EXPECT_EQ(watch.Fired(), 1);
    EXPECT_EQ(sizeof(BARCODELAYOUT), 48u);
}

} // namespace
