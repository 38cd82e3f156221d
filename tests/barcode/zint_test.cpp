// zint encodes the same data: the record's guards and element string, laid out as modules,
// must be zint's modules. zint draws wide elements of Code 39 and Codabar two modules wide and
// those of ITF three, so the ratio-coded symbologies are compared by element class.
#include "Dudoviza/text/pbarcodedlg.h"
#include "tests/barcode/symbolbits.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

using barcodetest::DumpForm;
using barcodetest::ModuleBits;
using barcodetest::ZintDump;

namespace {

// zint's symbology numbers.
constexpr int ZINT_C25INTER = 3;
constexpr int ZINT_CODE39 = 8;
constexpr int ZINT_EANX = 13;
constexpr int ZINT_CODABAR = 18;
constexpr int ZINT_CODE128 = 20;
constexpr int ZINT_CODE93 = 25;
constexpr int ZINT_UPCA = 34;
constexpr int ZINT_UPCE = 37;
constexpr int ZINT_CODE128B = 60;
constexpr int ZINT_ITF14 = 89;

struct ZintCase {
    int nType;
    std::string data;
    std::string addOn;   // ISSN add-on
    BOOL bCheck;         // ITF or Code 39 check character
    int nCodabarStart;
    int nCodabarStop;
    int nZintType;
    std::string zintData;
    std::string zintOptions;
};

std::vector<ZintCase> Cases()
{
    std::vector<ZintCase> cases = {
        {BARCODE_EAN13, "400638133393", "", FALSE, 0, 1, ZINT_EANX, "400638133393", ""},
        {BARCODE_EAN13, "012345678901", "", FALSE, 0, 1, ZINT_EANX, "012345678901", ""},
        {BARCODE_EAN13, "987654321098", "", FALSE, 0, 1, ZINT_EANX, "987654321098", ""},
        {BARCODE_TYPE_ISBN, "978030640615", "", FALSE, 0, 1, ZINT_EANX, "978030640615", ""},
        {BARCODE_TYPE_ISSN, "977123456700", "13", FALSE, 0, 1, ZINT_EANX, "977123456700+13", ""},
        {BARCODE_TYPE_ISSN, "977987654300", "86", FALSE, 0, 1, ZINT_EANX, "977987654300+86", ""},
        {BARCODE_EAN8, "9638507", "", FALSE, 0, 1, ZINT_EANX, "9638507", ""},
        {BARCODE_EAN8, "1278000", "", FALSE, 0, 1, ZINT_EANX, "1278000", ""},
        {BARCODE_UPCA, "01234567890", "", FALSE, 0, 1, ZINT_UPCA, "01234567890", ""},
        {BARCODE_UPCA, "98765432109", "", FALSE, 0, 1, ZINT_UPCA, "98765432109", ""},
        {BARCODE_ITF, "1234", "", FALSE, 0, 1, ZINT_C25INTER, "1234", ""},
        {BARCODE_ITF, "123", "", FALSE, 0, 1, ZINT_C25INTER, "123", ""},
        {BARCODE_ITF, "1234", "", TRUE, 0, 1, ZINT_C25INTER, "1234", "--vers=1"},
        {BARCODE_ITF, "9876543210", "", TRUE, 0, 1, ZINT_C25INTER, "9876543210", "--vers=1"},
        {BARCODE_ITF, "12345", "", TRUE, 0, 1, ZINT_C25INTER, "12345", "--vers=1"},
        {BARCODE_ITF14, "1540014128876", "", FALSE, 0, 1, ZINT_ITF14, "1540014128876", ""},
        {BARCODE_CODE39, "CODE-39 $/+%.", "", FALSE, 0, 1, ZINT_CODE39, "CODE-39 $/+%.", ""},
        {BARCODE_CODE39, "abcdefghijklmnopqrstuvwxyz", "", FALSE, 0, 1, ZINT_CODE39, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
        {BARCODE_CODE39, "0123456789", "", TRUE, 0, 1, ZINT_CODE39, "0123456789", "--vers=1"},
        {BARCODE_CODE39, "ABC-1", "", TRUE, 0, 1, ZINT_CODE39, "ABC-1", "--vers=1"},
        {BARCODE_CODE93, "TEST93", "", FALSE, 0, 1, ZINT_CODE93, "TEST93", ""},
        {BARCODE_CODE93, "0123456789ABCDEFGHIJKLMNO", "", FALSE, 0, 1, ZINT_CODE93, "0123456789ABCDEFGHIJKLMNO", ""},
        {BARCODE_CODE93, "PQRSTUVWXYZ-. $/+%", "", FALSE, 0, 1, ZINT_CODE93, "PQRSTUVWXYZ-. $/+%", ""},
        {BARCODE_CODABAR, "0123456789", "", FALSE, 0, 1, ZINT_CODABAR, "A0123456789B", ""},
        {BARCODE_CODABAR, "-$:/.+", "", FALSE, 2, 3, ZINT_CODABAR, "C-$:/.+D", ""},
        {BARCODE_CODABAR, "40156", "", FALSE, 3, 0, ZINT_CODABAR, "D40156A", ""},
    };
    // UPC-E: every kind of expansion (last digit 0-9).
    for (const char* psz : {"123450", "123451", "123452", "123453", "123454", "123455", "123459", "654321", "000100"})
        cases.push_back({BARCODE_UPCE, psz, "", FALSE, 0, 1, ZINT_UPCE, psz, ""});
    return cases;
}

int ZintWide(int nKind)
{
    return (nKind == BARCODE_ITF || nKind == BARCODE_ITF14) ? 3 : 2;
}

TEST(BarcodeZint, SymbolsAreZintsModules)
{
    for (const ZintCase& c : Cases()) {
        SCOPED_TRACE(c.zintData);
        const std::string expected = ZintDump(c.nZintType, c.zintData, c.zintOptions);
        if (expected.empty())
            continue;  // zint refuses this data: it cannot judge it
        CPBarCodeDlg dlg(nullptr);
        dlg.m_bITFCheck = c.bCheck;
        dlg.m_bCode39Check = c.bCheck;
        dlg.m_nCodabarStart = c.nCodabarStart;
        dlg.m_nCodabarStop = c.nCodabarStop;
        barcodetest::Encode(dlg, c.nType, c.data, c.addOn);
        ASSERT_TRUE(dlg.m_bValid);
        // zint leaves 7 modules before the add-on, the item builder 9.
        EXPECT_EQ(DumpForm(ModuleBits(dlg, ZintWide(dlg.m_nKind), 1, 7)), expected);
    }
}

// Code 128 where zint's choice of code sets is the record's: set B forced, digits in set C,
// control characters, which zint starts in set A, and switches from C to B and from B to A.
// Together they use every value but FNC1's.
TEST(BarcodeZint, Code128ModulesInEveryCodeSet)
{
    struct Tokens {
        std::vector<std::string> tokens;
        int nZintType;
        std::string zintData;
        std::string zintOptions;
    };
    std::vector<Tokens> cases;
    // Set B: the printable characters, 30 to a symbol.
    for (int first = 32; first < 127; first += 30) {
        Tokens t {{"(STARTB)"}, ZINT_CODE128B, std::string(), ""};
        for (int c = first; c < first + 30 && c < 127; ++c) {
            t.tokens.push_back(std::string(1, static_cast<char>(c)));
            t.zintData += static_cast<char>(c);
        }
        cases.push_back(t);
    }
    // Set C: the pairs 00-99, 25 to a symbol.
    for (int first = 0; first < 100; first += 25) {
        Tokens t {{"(STARTC)"}, ZINT_CODE128, std::string(), ""};
        for (int v = first; v < first + 25; ++v) {
            const std::string pair = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
            t.tokens.push_back(pair);
            t.zintData += pair;
        }
        cases.push_back(t);
    }
    // Set A: the control characters, upper case between them.
    static const char* const kNames[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
    };
    for (int first = 0; first < 32; first += 16) {
        Tokens t {{"(STARTA)"}, ZINT_CODE128, std::string(), "--esc"};
        for (int c = first; c < first + 16; ++c) {
            t.tokens.push_back("(" + std::string(kNames[c]) + ")");
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            t.zintData += esc;
            t.tokens.push_back("A");
            t.zintData += "A";
        }
        cases.push_back(t);
    }
    cases.push_back({{"(STARTC)", "12", "34", "(CODEB)", "a", "b"}, ZINT_CODE128, "1234ab", ""});
    cases.push_back({{"(STARTB)", "a", "b", "(SHIFT)", "(SOH)"}, ZINT_CODE128, "ab\\x01", "--esc"});
    cases.push_back({{"(STARTB)", "a", "b", "(CODEA)", "(SOH)", "(STX)", "(ETX)", "(EOT)"}, ZINT_CODE128, "ab\\x01\\x02\\x03\\x04", "--esc"});
    for (const Tokens& t : cases) {
        SCOPED_TRACE(t.zintData);
        const std::string expected = ZintDump(t.nZintType, t.zintData, t.zintOptions);
        ASSERT_FALSE(expected.empty());
        CPBarCodeDlg dlg(nullptr);
        barcodetest::EncodeCode128(dlg, t.tokens);
        ASSERT_TRUE(dlg.m_bValid);
        EXPECT_EQ(DumpForm(ModuleBits(dlg, 2, 1)), expected);
    }
}

} // namespace
