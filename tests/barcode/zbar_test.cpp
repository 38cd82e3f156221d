// zbarimg reads the symbols: each of the twelve symbologies is drawn as bars from the record's
// guards and element string (wide elements three modules wide, three-module gaps between
// Code 39 and Codabar characters) and must decode to its data and check characters.
#include "Dudoviza/text/pbarcodedlg.h"
#include "tests/barcode/symbolbits.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using barcodetest::Decode;
using barcodetest::ModuleBits;
using barcodetest::WriteSymbolImage;

namespace {

// zbarimg reports a symbol and its add-on in no fixed order.
std::string SortedLines(const std::string& text)
{
    // getline drops the newline and each line gets it back, so a last line without one is evened
    // out too. "EAN-2:13" sorts after "EAN-13:..." because '2' is greater than '1'.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line;
    return out;
}

// One symbol to draw and read back. Only zbarimg's output is sorted, so a new case with several
// lines must list them in sorted order.
struct Case {
    int nType;
    std::string data;
    std::string addOn;
    // Copied to both the ITF and the Code 39 check flag.
    BOOL bCheck;
    std::string zbarSettings;
    std::string expected;  // zbarimg's lines, sorted
};

TEST(BarcodeZbar, RenderedSymbolsDecodeToTheirData)
{
    // Check characters are worked out by the encoder, not given in the data. ITF "1234" sums to
    // 4*3 + 3 + 2*3 + 1 = 22, so the check digit is 8, and a leading zero makes the count even:
    // 012348. Code 39 "ABC-1" sums to 10 + 11 + 12 + 36 + 1 = 70, and 70 mod 43 = 27 is R. The
    // Codabar case sets no start or stop character, so A and B come from a new dialog's own
    // values.
    const std::vector<Case> cases = {
        {BARCODE_UPCA, "01234567890", "", FALSE, "-Supca.enable", "UPC-A:012345678905\n"},
        {BARCODE_UPCE, "123456", "", FALSE, "-Supce.enable", "UPC-E:01234565\n"},
        {BARCODE_UPCE, "654321", "", FALSE, "-Supce.enable", "UPC-E:06543217\n"},
        {BARCODE_EAN13, "400638133393", "", FALSE, "", "EAN-13:4006381333931\n"},
        {BARCODE_EAN8, "9638507", "", FALSE, "", "EAN-8:96385074\n"},
        {BARCODE_ITF, "1234", "", TRUE, "", "I2/5:012348\n"},
        {BARCODE_ITF, "987654", "", FALSE, "", "I2/5:987654\n"},
        {BARCODE_ITF14, "1540014128876", "", FALSE, "", "I2/5:15400141288763\n"},
        {BARCODE_CODE39, "abc-1", "", TRUE, "", "CODE-39:ABC-1R\n"},
        {BARCODE_CODE39, "CODE 39$/+%.", "", FALSE, "", "CODE-39:CODE 39$/+%.\n"},
        {BARCODE_CODABAR, "40156-$:/.+", "", FALSE, "", "Codabar:A40156-$:/.+B\n"},
        {BARCODE_CODE93, "TEST93", "", FALSE, "", "CODE-93:TEST93\n"},
        // 25 characters: both weight cycles restart.
        {BARCODE_CODE93, "0123456789ABCDEFGHIJKLMNO", "", FALSE, "", "CODE-93:0123456789ABCDEFGHIJKLMNO\n"},
        {BARCODE_TYPE_ISBN, "978030640615", "", FALSE, "-Sisbn13.enable", "ISBN-13:9780306406157\n"},
        {BARCODE_TYPE_ISSN, "977123456700", "13", FALSE, "-Sean2.enable", "EAN-13:9771234567003\nEAN-2:13\n"},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // A new dialog for each case keeps the flags and data of one symbol out of the next.
        CPBarCodeDlg dlg(nullptr);
        // The flags must be set before Encode, which runs the encoder as its last step.
        dlg.m_bITFCheck = c.bCheck;
        dlg.m_bCode39Check = c.bCheck;
        barcodetest::Encode(dlg, c.nType, c.data, c.addOn);
        ASSERT_TRUE(dlg.m_bValid);
        const std::string path = dir.file("symbol.png");
        WriteSymbolImage(ModuleBits(dlg, 3, 3), path);
        EXPECT_EQ(SortedLines(Decode(path, c.zbarSettings)), c.expected);
    }
}

TEST(BarcodeZbar, Code128DecodesInEverySet)
{
    struct Tokens {
        std::vector<std::string> tokens;
        std::string expected;
    };
    // Keywords that start or switch a code set leave nothing in the decoded text, while (HT) and
    // (DEL) yield their control characters. (SHIFT) changes the set for one character only: after
    // it 'a' is read in set B, and 'B' is in set A again. The "\x7f" literal is closed before "99"
    // because a hex escape would take those digits as its own.
    const std::vector<Tokens> cases = {
        {{"(STARTB)", "H", "e", "l", "l", "o", ",", " ", "W", "o", "r", "l", "d", "!", "~"}, "CODE-128:Hello, World!~\n"},
        {{"(STARTC)", "12", "34", "(CODEB)", "a", "b", "(CODEA)", "C", "(HT)", "D"}, "CODE-128:1234abC\tD\n"},
        {{"(STARTA)", "(SHIFT)", "a", "B"}, "CODE-128:aB\n"},
        {{"(STARTB)", "A", "B", "(DEL)", "(CODEC)", "99"}, "CODE-128:AB\x7f" "99\n"},
    };
    testsupport::TempDir dir;
    for (const Tokens& t : cases) {
        SCOPED_TRACE(t.expected);
        CPBarCodeDlg dlg(nullptr);
        barcodetest::EncodeCode128(dlg, t.tokens);
        ASSERT_TRUE(dlg.m_bValid);
        const std::string path = dir.file("symbol.png");
        WriteSymbolImage(ModuleBits(dlg, 3, 3), path);
        // Each image holds one symbol without an add-on, so there is no line order to settle.
        EXPECT_EQ(Decode(path), t.expected);
    }
}

} // namespace
