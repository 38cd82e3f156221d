// The encoders' texts, check characters, widths and their refusal of incomplete data. The
// symbols themselves are judged by zint and zbar (zint_test.cpp, zbar_test.cpp).
#include "Dudoviza/text/pbarcodedlg.h"
#include "outside/quillanrecords/lineenv.h"
#include "tests/barcode/symbolbits.h"

#include <gtest/gtest.h>

#include <string>

using barcodetest::Encode;
using barcodetest::EncodeCode128;

namespace {

TEST(BarcodeEncoders, TextsCarryTheirCheckCharacters)
{
    struct Case {
        int nType;
        const char* pszData;
        BOOL bCheck;
        const char* pszText;
    };
    const Case cases[] = {
        {BARCODE_UPCA, "01234567890", FALSE, "012345678905"},
        {BARCODE_EAN13, "400638133393", FALSE, "4006381333931"},
        {BARCODE_EAN13, "978030640615", FALSE, "9780306406157"},
        {BARCODE_EAN8, "9638507", FALSE, "96385074"},
        // UPC-E: number system, the six digits and the check digit of the expanded UPC-A.
        {BARCODE_UPCE, "123456", FALSE, "01234565"},
        {BARCODE_UPCE, "654321", FALSE, "06543217"},
        // ITF: the check digit weights the rightmost data digit by 3; odd texts get a leading 0.
        {BARCODE_ITF, "1234", TRUE, "012348"},
        {BARCODE_ITF, "1234", FALSE, "1234"},
        {BARCODE_ITF, "123", FALSE, "0123"},
        {BARCODE_ITF, "12345", TRUE, "123457"},
        {BARCODE_ITF14, "1540014128876", FALSE, "15400141288763"},
        // Code 39 is upper-cased; its check character stands before the closing "*".
        {BARCODE_CODE39, "abc-1", FALSE, "*ABC-1*"},
        {BARCODE_CODE39, "abc-1", TRUE, "*ABC-1R*"},
        // Codabar shows its start and stop letters (a and b by default).
        {BARCODE_CODABAR, "40156", FALSE, "a40156b"},
        // Code 93: the published example's check characters.
        {BARCODE_CODE93, "TEST93", FALSE, "TEST93+6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszData);
        CPBarCodeDlg dlg(nullptr);
        dlg.m_bITFCheck = c.bCheck;
        dlg.m_bCode39Check = c.bCheck;
        Encode(dlg, c.nType, c.pszData);
        EXPECT_TRUE(dlg.m_bValid);
        EXPECT_EQ(dlg.m_strText, c.pszText);
    }
}

TEST(BarcodeEncoders, ElementStringsHaveTheirKindsLengths)
{
    CPBarCodeDlg dlg(nullptr);
    Encode(dlg, BARCODE_EAN13, "400638133393");
    EXPECT_EQ(dlg.m_strModules.GetLength(), 12 * 5);
    Encode(dlg, BARCODE_UPCE, "123456");
    EXPECT_EQ(dlg.m_strModules.GetLength(), 6 * 5);
    Encode(dlg, BARCODE_CODE39, "AB");
    EXPECT_EQ(dlg.m_strModules.GetLength(), 4 * 9);
    // The EAN digits 1, 2, 7 and 8 carry their correction letters.
    Encode(dlg, BARCODE_EAN8, "1278000");
    EXPECT_EQ(dlg.m_strModules.Left(20), "02c2b02b2c01D1C01C1D");
}

TEST(BarcodeEncoders, VariableWidthsFollowTheData)
{
    CPBarCodeDlg dlg(nullptr);
    dlg.m_bITFCheck = FALSE;
    Encode(dlg, BARCODE_ITF, "1234");
    EXPECT_EQ(dlg.m_nModules[2], 7 * 4 + 8);
    EXPECT_EQ(dlg.m_nModules[3], 7 * 4 + 28);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[3], ((2 * 3.0 + 3) * 4 + 6 + 3.0) * 0.51);
    // Both quiet zones are the table's 6.35 mm, at least ten modules.
    EXPECT_DOUBLE_EQ(dlg.m_dSize[4], dlg.m_dSize[3] + 2 * 6.35);

    // ITF-14 keeps its table widths.
    Encode(dlg, BARCODE_ITF14, "1540014128876");
    EXPECT_EQ(dlg.m_nModules[2], 106);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[3], 122.428);

    Encode(dlg, BARCODE_CODE39, "AB");
    EXPECT_EQ(dlg.m_nModules[2], 15 * 2 + 27);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[3], 4 * (3 * 3.0 + 6) * 0.51 + 3 * 1.35);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[4], dlg.m_dSize[3] + 2 * 6.35);

    // Codabar: two narrow-set characters and one wide-set character.
    Encode(dlg, BARCODE_CODABAR, "1-:");
    EXPECT_EQ(dlg.m_nModules[2], 9 * 2 + 10 * 3 + 3 * 4);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[3], (2 * (2 * 3.0 + 5) + 3 * (3 * 3.0 + 4)) * 0.51 + 4 * 1.35);

    Encode(dlg, BARCODE_CODE93, "AB");
    EXPECT_EQ(dlg.m_nModules[2], 9 * 6 + 1);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[3], 55 * 0.51);

    EncodeCode128(dlg, {"(STARTB)", "A", "B"});
    EXPECT_EQ(dlg.m_nModules[2], 11 * 3 + 24);
    EXPECT_DOUBLE_EQ(dlg.m_dSize[4], 57 * 0.51 + 2 * 6.35);
}

TEST(BarcodeEncoders, Code128ChecksAndShifts)
{
    CPBarCodeDlg dlg(nullptr);
    // 104 + 1 x 33 + 2 x 34 = 205, check 102, then the stop.
    EncodeCode128(dlg, {"(STARTB)", "A", "B"});
    ASSERT_TRUE(dlg.m_bValid);
    EXPECT_EQ(dlg.m_strText, "(STARTB)AB");
    EXPECT_EQ(dlg.m_strModules, "211214" "111323" "131123" "411131" "233111");

    // SHIFT: "a" takes its set B value 65, "B" is back in set A (34).
    EncodeCode128(dlg, {"(STARTA)", "(SHIFT)", "a", "B"});
    ASSERT_TRUE(dlg.m_bValid);
    EXPECT_EQ(dlg.m_strModules.Mid(6, 18), "411311" "121124" "131123");
}

TEST(BarcodeEncoders, Code128SetCTakesOnlyDigitPairs)
{
    EXPECT_EQ(CPBarCodeDlg::Code128Value("42", 2), 42);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("5", 2), -1);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("Z1", 2), -1);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("FNC1", 2), 102);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("a", 0), -1);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("US", 0), 95);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("DEL", 1), 95);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("\xC3", 1), -1);
    EXPECT_EQ(CPBarCodeDlg::Code128Value("~", 1), 94);

    CPBarCodeDlg dlg(nullptr);
    EncodeCode128(dlg, {"(STARTC)", "5"});
    EXPECT_FALSE(dlg.m_bValid);
}

TEST(BarcodeEncoders, TheBookNumbers)
{
    CPBarCodeDlg dlg(nullptr);
    // ISSN 1234-5679: digits 4 to 10 weighted 8 to 2 give 112, remainder 2, check 9.
    Encode(dlg, BARCODE_TYPE_ISSN, "977123456700", "13");
    ASSERT_TRUE(dlg.m_bValid);
    EXPECT_EQ(dlg.m_strISSN, "1234-5679");
    EXPECT_EQ(dlg.m_strText, "9771234567003");
    // Add-on 13 (value mod 4 = 1): first digit from set A, second from set B.
    EXPECT_EQ(dlg.m_strModules.Right(10), "02c2b" "01141");

    // An add-on of one digit: the ISSN is shown, no elements are built, the data is invalid.
    CPBarCodeDlg partial(nullptr);
    Encode(partial, BARCODE_TYPE_ISSN, "977000000600", "1");
    EXPECT_FALSE(partial.m_bValid);
    EXPECT_EQ(partial.m_strISSN, "0000-006X");
    EXPECT_TRUE(partial.m_strModules.IsEmpty());

    // The ISBN text takes the data's digits 4 to 12 where it had digits.
    dlg.m_strISBN = "123-456-789";
    Encode(dlg, BARCODE_TYPE_ISBN, "978987654321");
    EXPECT_EQ(dlg.MakeISBNText(), "987-654-321");
    dlg.m_strISBN = "12-";
    EXPECT_EQ(dlg.MakeISBNText(), "98-7654321");
}

TEST(BarcodeEncoders, IncompleteDataIsNotEncoded)
{
    CPBarCodeDlg dlg(nullptr);
    Encode(dlg, BARCODE_EAN13, "400638133393");
    ASSERT_TRUE(dlg.m_bValid);
    const CString strModules = dlg.m_strModules;
    // The same digits are too many for EAN-8.
    Encode(dlg, BARCODE_EAN8, "400638133393");
    EXPECT_FALSE(dlg.m_bValid);
    EXPECT_EQ(dlg.m_strModules, strModules);

    // Data no edit lets through (from a damaged settings file) is not encoded either.
    struct Case {
        int nType;
        const char* pszData;
    };
    const Case cases[] = {
        {BARCODE_EAN13, "40063813339X"},
        {BARCODE_ITF, "12a4"},
        {BARCODE_CODE39, "AB*C"},
        {BARCODE_CODABAR, "12A"},
        {BARCODE_CODE93, "A\x01"},
        {BARCODE_CODE39, "0123456789012345678901234567890123456789X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszData);
        Encode(dlg, c.nType, c.pszData);
        EXPECT_FALSE(dlg.m_bValid);
    }
    Encode(dlg, BARCODE_TYPE_ISSN, "977123456700", "1x");
    EXPECT_FALSE(dlg.m_bValid);

    // Code 128 tokens that do not divide the data: too short, past the text, no start.
    EncodeCode128(dlg, {"(STARTB)", "A"});
    dlg.m_nCode128Len[1] = 5;
    dlg.EncodeBarcode();
    EXPECT_FALSE(dlg.m_bValid);
    EXPECT_EQ(dlg.m_nCode128Count, 0);
    EncodeCode128(dlg, {"(STARTX)", "A"});
    EXPECT_FALSE(dlg.m_bValid);
    EncodeCode128(dlg, {"xNULx"});
    EXPECT_FALSE(dlg.m_bValid);
}

TEST(BarcodeEncoders, CharacterFunctions)
{
    EXPECT_EQ(CPBarCodeDlg::CheckDigitComplement(30, 10), 0);
    EXPECT_EQ(CPBarCodeDlg::CheckDigitComplement(31, 10), 9);
    EXPECT_TRUE(CPBarCodeDlg::IsCharInRange('-', '-', '~'));
    EXPECT_FALSE(CPBarCodeDlg::IsCharInRange('b', 'a', '~'));
    EXPECT_TRUE(CPBarCodeDlg::IsCharInRange('b', 'a', 'z'));
    for (int v = 0; v <= 42; ++v)
        EXPECT_EQ(CPBarCodeDlg::Code39Value(CPBarCodeDlg::Code39Char(v)), v);
    EXPECT_EQ(CPBarCodeDlg::Code39Value('q'), CPBarCodeDlg::Code39Value('Q'));
    EXPECT_EQ(CPBarCodeDlg::Code39Value('*'), 0);
    EXPECT_EQ(CPBarCodeDlg::Code39Char(43), '0');
    EXPECT_EQ(CPBarCodeDlg::Code39SpaceRow(41), 6);
    EXPECT_EQ(CPBarCodeDlg::Code39SpaceRow(43), 3);
    EXPECT_EQ(CPBarCodeDlg::Code39SpaceRow(27), 2);
}

TEST(BarcodeConversions, LineEnvironmentAndMillimetres)
{
    CPBarCodeDlg dlg(nullptr);
    SetColorCMYK(&dlg.m_Foreground, "spot", 10, 20, 30, 40);
    LINEENV env;
    env.m_nCharSpace = 99;
    dlg.MakeBarcodeLineEnv(env, 12.3, 6.0, 1, 77);
    EXPECT_EQ(env.m_nLineGap, 0);
    EXPECT_EQ(env.m_nCharSpace, 0);
    EXPECT_EQ(env.m_SimpleFont.GetLibFont(1), 77);
    EXPECT_EQ(env.m_SimpleFont.GetXSize(), 49);
    EXPECT_EQ(env.m_SimpleFont.GetYSize(), 24);
    EXPECT_EQ(env.m_TextColor.C, 10);
    EXPECT_EQ(env.m_TextColor.K, 40);

    double d[4] = {2.8347014705014, 0, -72, 5.6694029410028};
    EXPECT_EQ(PointsToMillimetres(d), d);
    EXPECT_DOUBLE_EQ(d[0], 1.0);
    EXPECT_NEAR(d[2], -25.3995, 1e-9);
    EXPECT_DOUBLE_EQ(d[3], 2.0);
}

} // namespace
