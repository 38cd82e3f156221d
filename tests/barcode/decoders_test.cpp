// Barcodes read back from their PostScript: each symbology is built as drawing items, exported
// by the document export as EPS, rendered by Ghostscript at a printer's resolution and read by
// two outside decoders, zbarimg and ZXingReader, which must find the data and its check
// characters. The table spreads resolutions (300, 600, 1200 dpi), magnifications (0.8, 1, 2)
// and bar width reductions over the symbologies instead of taking every combination.
#include "tests/barcode/barcodeitems.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/output/psexport.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using barcodetest::BarcodeItems;

namespace {

constexpr int kEpsFormat = 2;

struct DecodeCase {
    int nType;
    std::vector<std::string> data;  // the data, or Code 128's tokens
    std::string addOn;
    int nDpi;
    double dScale;
    double dReduce;
    std::string zbarSettings;
    std::string zbar;   // zbarimg's lines, sorted
    std::string zxing;  // one of ZXingReader's results: "FORMAT \"text\""
    BOOL bCheck = FALSE;
    int nCodabarStart = 0;
    int nCodabarStop = 1;
    BOOL bReadable = TRUE;
    double dRatio = 0;  // the wide-to-narrow ratio when not the table's
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

std::string SortedLines(const std::string& text)
{
    std::vector<std::string> lines = Lines(text);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// ZXingReader's results without the file name in front. Its search in downscaled copies of
// the picture stops on an assertion when it finds a symbol twice, so it reads the picture as
// it is. It reports an EAN-13 with a leading 0 as UPC-A.
std::vector<std::string> ZXingResults(const std::string& path)
{
    std::vector<std::string> results;
    for (const std::string& line : Lines(barcodetest::RunProgram("ZXingReader -1 -noscale '" + path + "'")))
        results.push_back(line.rfind(path + " ", 0) == 0 ? line.substr(path.size() + 1) : line);
    return results;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

class BarcodeDecoders : public BarcodeItems {
protected:
    // The record's barcode as the only item of a drawing, exported as EPS and rendered; the
    // picture's path.
    std::string Render(CPBarCodeDlg& dlg, int nDpi, const std::string& name)
    {
        COrvantaDoc doc;
        CLayer* pLayer = outputtest::NewDrawing(doc);
        pLayer->m_Graphes.AddItem(Build(dlg).release());
        const std::string eps = m_dir.file(name + ".eps");
        PSExportRequest request;
        request.strPathName = eps.c_str();
        request.strFileTitle = (name + ".eps").c_str();
        request.nFormat = kEpsFormat;
        CPSExport exporter(eps.c_str());
        EXPECT_TRUE(exporter.ExportPostScript(&doc, request));
        const std::string png = m_dir.file(name + ".png");
        int nExit = -1;
        const std::string out = barcodetest::RunProgram("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r"
                                                            + std::to_string(nDpi) + " -o '" + png + "' '" + eps + "'",
                                                        &nExit);
        EXPECT_EQ(nExit, 0) << out;
        return png;
    }

    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(BarcodeDecoders, EverySymbologyReadsBackFromItsPostScript)
{
    const DecodeCase cases[] = {
        // UPC-A is reported by zbarimg as EAN-13 with a leading 0.
        {BARCODE_UPCA, {"01234567890"}, "", 300, 1.0, 20, "", "EAN-13:0012345678905\n", "UPC-A \"012345678905\""},
        {BARCODE_UPCA, {"72527273070"}, "", 1200, 0.8, 0, "", "EAN-13:0725272730706\n", "UPC-A \"725272730706\""},
        {BARCODE_UPCE, {"123456"}, "", 600, 1.0, 20, "-Supce.enable", "UPC-E:01234565\n", "UPC-E \"01234565\""},
        {BARCODE_UPCE, {"654321"}, "", 300, 2.0, 0, "-Supce.enable", "UPC-E:06543217\n", "UPC-E \"06543217\""},
        {BARCODE_EAN13, {"400638133393"}, "", 600, 0.8, 20, "", "EAN-13:4006381333931\n", "EAN-13 \"4006381333931\""},
        {BARCODE_EAN13, {"000000000000"}, "", 300, 1.0, 0, "", "EAN-13:0000000000000\n", "UPC-A \"000000000000\""},
        {BARCODE_EAN13, {"999999999999"}, "", 1200, 1.0, 20, "", "EAN-13:9999999999994\n", "EAN-13 \"9999999999994\""},
        {BARCODE_EAN8, {"9638507"}, "", 1200, 2.0, 20, "", "EAN-8:96385074\n", "EAN-8 \"96385074\""},
        {BARCODE_EAN8, {"0000000"}, "", 300, 0.8, 0, "", "EAN-8:00000000\n", "EAN-8 \"00000000\""},
        {BARCODE_ITF, {"123456"}, "", 600, 2.0, 0, "", "I2/5:123456\n", "ITF \"123456\""},
        {BARCODE_ITF, {"1234"}, "", 300, 1.0, 20, "", "I2/5:012348\n", "ITF \"012348\"", TRUE},
        {BARCODE_ITF, {"12345678901234567890"}, "", 1200, 0.8, 20, "", "I2/5:12345678901234567890\n",
         "ITF \"12345678901234567890\""},
        {BARCODE_ITF14, {"1540014128876"}, "", 300, 0.8, 20, "", "I2/5:15400141288763\n", "ITF \"15400141288763\""},
        {BARCODE_ITF14, {"1234567890123"}, "", 600, 1.0, 0, "", "I2/5:12345678901231\n", "ITF \"12345678901231\""},
        {BARCODE_CODE39, {"abc-1"}, "", 600, 1.0, 20, "", "CODE-39:ABC-1R\n", "Code39 \"ABC-1R\"", TRUE},
        {BARCODE_CODE39, {"CODE 39$/+%."}, "", 300, 0.8, 0, "", "CODE-39:CODE 39$/+%.\n", "Code39 \"CODE 39$/+%.\""},
        // Codabar: zbarimg gives the start and stop letters, ZXingReader the data between them.
        // ZXingReader takes no character whose widest bar is more than three times its widest
        // space; at the ratio 3.0 the characters with narrow spaces only (":", "/", ".", "+")
        // reach that as soon as pixels round, so that data is drawn at the ratio 2.5.
        {BARCODE_CODABAR, {"40156-$:/.+"}, "", 600, 0.8, 20, "", "Codabar:A40156-$:/.+B\n", "Codabar \"40156-$:/.+\"",
         FALSE, 0, 1, TRUE, 2.5},
        {BARCODE_CODABAR, {"1234"}, "", 1200, 1.0, 0, "", "Codabar:C1234D\n", "Codabar \"1234\"", FALSE, 2, 3},
        {BARCODE_CODE128, {"(STARTB)", "H", "e", "l", "l", "o", ",", " ", "W", "o", "r", "l", "d", "!"}, "", 300, 1.0, 20,
         "", "CODE-128:Hello, World!\n", "Code128 \"Hello, World!\""},
        {BARCODE_CODE128, {"(STARTC)", "12", "34", "(CODEB)", "a", "b", "(CODEA)", "C", "(HT)", "D"}, "", 600, 2.0, 0, "",
         "CODE-128:1234abC\tD\n", "Code128 \"1234abC<HT>D\""},
        {BARCODE_CODE93, {"TEST93"}, "", 1200, 0.8, 20, "", "CODE-93:TEST93\n", "Code93 \"TEST93\""},
        {BARCODE_CODE93, {"0123456789ABCDEFGHIJKLMNO"}, "", 300, 1.0, 0, "", "CODE-93:0123456789ABCDEFGHIJKLMNO\n",
         "Code93 \"0123456789ABCDEFGHIJKLMNO\""},
        {BARCODE_TYPE_ISBN, {"978030640615"}, "", 600, 1.0, 20, "-Sisbn13.enable", "ISBN-13:9780306406157\n",
         "EAN-13 \"9780306406157\""},
        {BARCODE_TYPE_ISSN, {"977123456700"}, "13", 600, 1.0, 20, "-Sean2.enable", "EAN-13:9771234567003\nEAN-2:13\n",
         "EAN-13 \"9771234567003 13\""},
        {BARCODE_TYPE_ISSN, {"977987654300"}, "86", 300, 2.0, 0, "-Sean2.enable", "EAN-13:9779876543003\nEAN-2:86\n",
         "EAN-13 \"9779876543003 86\""},
    };
    int n = 0;
    for (const DecodeCase& c : cases) {
        const std::string what = c.data.size() == 1 ? c.data[0] : c.data[1] + "...";
        SCOPED_TRACE(what + " at " + std::to_string(c.nDpi) + " dpi, magnification " + std::to_string(c.dScale));
        CPBarCodeDlg dlg(nullptr);
        if (c.dRatio != 0)
            dlg.m_LayoutTable[BARCODE_CODABAR].dRatio = c.dRatio;
        dlg.m_bITFCheck = c.bCheck;
        dlg.m_bCode39Check = c.bCheck;
        dlg.m_nCodabarStart = c.nCodabarStart;
        dlg.m_nCodabarStop = c.nCodabarStop;
        if (c.nType == BARCODE_CODE128)
            barcodetest::EncodeCode128(dlg, c.data);
        else
            barcodetest::Encode(dlg, c.nType, c.data[0], c.addOn);
        ASSERT_TRUE(dlg.m_bValid);
        dlg.m_dScale = c.dScale;
        dlg.m_dWidthReduce = c.dReduce;
        dlg.m_bReadable = c.bReadable;
        const std::string png = Render(dlg, c.nDpi, "symbol" + std::to_string(n++));
        EXPECT_EQ(SortedLines(barcodetest::Decode(png, c.zbarSettings)), c.zbar);
        const std::vector<std::string> zxing = ZXingResults(png);
        EXPECT_NE(std::find(zxing.begin(), zxing.end(), c.zxing), zxing.end()) << Joined(zxing);
    }
}

// Bars snapped to the dots of the output device, one dot narrower, and symbols without
// readable characters read as well.
TEST_F(BarcodeDecoders, SnappedBarsAndBareSymbolsRead)
{
    struct Case {
        int nType;
        std::string data, zbar;
        BOOL bReadable;
        int nReduceLines;
    };
    const Case cases[] = {
        {BARCODE_EAN13, "400638133393", "EAN-13:4006381333931\n", TRUE, 1},
        {BARCODE_CODE39, "SNAP", "CODE-39:SNAP\n", FALSE, 1},
        {BARCODE_ITF14, "1540014128876", "I2/5:15400141288763\n", FALSE, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        CPBarCodeDlg dlg(nullptr);
        barcodetest::Encode(dlg, c.nType, c.data);
        ASSERT_TRUE(dlg.m_bValid);
        dlg.m_bReadable = c.bReadable;
        dlg.m_nReduceLines = c.nReduceLines;
        dlg.m_nResolution = 600;
        const std::string png = Render(dlg, 600, "bare" + std::to_string(n++));
        EXPECT_EQ(SortedLines(barcodetest::Decode(png)), c.zbar);
        EXPECT_FALSE(ZXingResults(png).empty());
    }
}
