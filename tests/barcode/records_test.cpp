// The free functions over plain records that the dialog copies its members into: an encoder
// replaces only what it encodes, the settings file reads back what was written, and the token
// editor leaves a refused record whole.
#include "Dudoviza/text/barcodeencoders.h"
#include "Dudoviza/text/barcodesettings.h"
#include "Dudoviza/text/code128editor.h"
#include "platform/core/file.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

barcode::SymbolInput Input(int nType, const char* pszData)
{
    barcode::SymbolInput in;
    in.nType = nType;
    in.nKind = barcode::KindOfType(nType);
    in.nDataLength = barcode::DefaultKindTables().nDataLength[in.nKind];
    in.strData = pszData;
    in.dRatio = barcode::DefaultKindTables().layout[in.nKind].dRatio;
    return in;
}

// A symbol as a record holds it before encoding: an earlier text and the kind's widths.
barcode::Symbol Before(const barcode::SymbolInput& in)
{
    barcode::Symbol sym;
    sym.strData = in.strData;
    sym.strText = "earlier";
    sym.strModules = "123";
    sym.strCheck = "9";
    const barcode::KindTables& t = barcode::DefaultKindTables();
    std::memcpy(sym.dSize, t.dSize[in.nKind], sizeof sym.dSize);
    std::memcpy(sym.nModules, t.nModules[in.nKind], sizeof sym.nModules);
    return sym;
}

TEST(BarcodeRecords, EncodersReplaceOnlyWhatTheyEncode)
{
    // An ISSN without its add-on: the ISSN text and the check digit, but no symbol.
    barcode::SymbolInput in = Input(BARCODE_TYPE_ISSN, "977123456700");
    in.strAddOn = "1";
    ASSERT_TRUE(barcode::IsDataComplete(in));
    EXPECT_FALSE(barcode::IsAddOnComplete(in.strAddOn));
    barcode::Symbol sym = Before(in);
    barcode::EncodeSymbol(in, sym);
    EXPECT_EQ(sym.strISSN, "1234-5679");
    EXPECT_EQ(sym.strCheck, "3");
    EXPECT_EQ(sym.strText, "earlier");
    EXPECT_TRUE(sym.strModules.IsEmpty());

    // ITF-14 keeps its table widths; no check text is left from before for Codabar.
    in = Input(BARCODE_ITF14, "1540014128876");
    sym = Before(in);
    barcode::EncodeSymbol(in, sym);
    EXPECT_EQ(sym.strText, "15400141288763");
    EXPECT_DOUBLE_EQ(sym.dSize[BARCODE_SIZE_SYMBOL], 122.428);
    in = Input(BARCODE_CODABAR, "40156");
    sym = Before(in);
    barcode::EncodeSymbol(in, sym);
    EXPECT_EQ(sym.strText, "a40156a");
    EXPECT_TRUE(sym.strCheck.IsEmpty());

    // Code 39 gives back its data in capitals; the input stays as it was.
    in = Input(BARCODE_CODE39, "ab");
    sym = Before(in);
    barcode::EncodeSymbol(in, sym);
    EXPECT_EQ(sym.strData, "AB");
    EXPECT_EQ(in.strData, "ab");
    EXPECT_EQ(sym.nModules[BARCODE_MODULES_TOTAL], 15 * 2 + 27 + 20);
}

TEST(BarcodeRecords, TheSettingsFileReadsBackWhatWasWritten)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("barcode");
    barcode::Settings written;
    barcode::SetDefaultSettings(written);
    written.nType = BARCODE_CODE128;
    written.dCode39Ratio = 2.5;
    written.nCodabarStop = 3;
    std::strcpy(written.szLabel, "LABEL");
    written.strData = "(STARTB)AB";
    written.nCode128Count = 3;
    written.nCode128Len[0] = 8;
    written.nCode128Len[1] = written.nCode128Len[2] = 1;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        barcode::WriteSettings(file, written);
    }

    barcode::Settings read;
    barcode::SetDefaultSettings(read);
    {
        CFile file(path.c_str(), CFile::modeRead);
        char magic[20];
        ASSERT_EQ(file.Read(magic, sizeof magic), sizeof magic);
        ASSERT_TRUE(barcode::ReadSettings(file, read));
    }
    EXPECT_EQ(read.nType, BARCODE_CODE128);
    EXPECT_EQ(read.dCode39Ratio, 2.5);
    EXPECT_EQ(read.nCodabarStop, 3);
    EXPECT_STREQ(read.szLabel, "LABEL");
    EXPECT_STREQ(read.szFontName, "OCR-B-10 BT");
    EXPECT_EQ(read.strData, "(STARTB)AB");
    EXPECT_STREQ(read.foreground.szName, "black");
    ASSERT_EQ(read.nCode128Count, 3);
    EXPECT_EQ(read.nCode128Len[2], 1);

    // A file cut in its last field leaves the record as it was.
    {
        CFile file(path.c_str(), CFile::modeReadWrite);
        file.SetLength(file.GetLength() - 2);
    }
    barcode::Settings kept;
    barcode::SetDefaultSettings(kept);
    CFile file(path.c_str(), CFile::modeRead);
    char magic[20];
    file.Read(magic, sizeof magic);
    EXPECT_FALSE(barcode::ReadSettings(file, kept));
    EXPECT_EQ(kept.nType, BARCODE_EAN13);
    EXPECT_EQ(kept.nCode128Count, 0);
}

TEST(BarcodeRecords, TheTokenEditorWorksOnABareRecord)
{
    barcode::Code128Tokens tokens;
    CString strNew;
    ASSERT_TRUE(barcode::EditCode128Tokens(tokens, {CODE128_INSERT_START, "", 0, 0, "STARTC"}, strNew));
    ASSERT_TRUE(barcode::EditCode128Tokens(tokens, {CODE128_INSERT_DATA, tokens.strData, 8, 8, "42"}, strNew));
    EXPECT_EQ(strNew, "(STARTC)42");
    // A letter is no token of set C: refused, the record whole.
    EXPECT_FALSE(barcode::EditCode128Tokens(tokens, {CODE128_TYPED, "(STARTC)42A", 11, 11, CString()}, strNew));
    EXPECT_EQ(tokens.strData, "(STARTC)42");
    EXPECT_EQ(tokens.nCount, 2);
    EXPECT_EQ(tokens.nLen[1], 2);
}

} // namespace
