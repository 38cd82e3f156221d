/*
 * Turns the encoded state of a CPBarCodeDlg into a string of '1' and '0' modules and puts that
 * string into forms that two outside programs can judge. Encode or EncodeCode128 has to run first,
 * because ModuleBits only reads the layout and element string found in the dialog. From there the
 * bits go either to DumpForm, to be compared with ZintDump, or to WriteSymbolImage, whose PNG file
 * Decode hands to zbarimg. Both programs are started through RunProgram.
 */
#include "tests/barcode/symbolbits.h"
#include "tests/support/runcommand.h"

#include "Dudoviza/text/pbarcodedlg.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <sys/wait.h>

#include <cstdio>

namespace barcodetest {

namespace {

// The width of one element-width character: a digit's value, a letter's distance from 'a'
// or 'A' (a corrected bar keeps its width in modules).
int ElementWidth(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    // Zero width, from here or from '0', 'a' or 'A', draws no module, yet ModuleBits still counts
    // the element, so the next one takes the other colour.
    return 0;
}

// Makes one shell word of s. A quote inside closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'. Without this the shell would act on data such as "$/+%".
std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace

void Encode(CPBarCodeDlg& dlg, int nType, const std::string& data, const std::string& addOn)
{
    dlg.SetBarcodeType(nType);
    dlg.m_strData = data.c_str();
    dlg.m_strAddOn = addOn.c_str();
    dlg.EncodeBarcode();
}

// The tokens are joined into one string, so their lengths are kept beside it: "(STARTB)" and "A"
// give "(STARTB)A" with lengths 8 and 1.
void EncodeCode128(CPBarCodeDlg& dlg, const std::vector<std::string>& tokens)
{
    dlg.SetBarcodeType(BARCODE_CODE128);
    dlg.m_strData.Empty();
    dlg.m_nCode128Count = 0;
    for (const std::string& token : tokens) {
        dlg.m_strData += token.c_str();
        dlg.m_nCode128Len[dlg.m_nCode128Count++] = static_cast<int>(token.size());
    }
    dlg.EncodeBarcode();
}

std::string ModuleBits(const CPBarCodeDlg& dlg, int nWideModules, int nGapModules, int nAddOnGap)
{
    const BARCODELAYOUT& L = dlg.m_Layout;
    const std::string& modules = dlg.m_strModules.str();
    const int nKind = dlg.m_nKind;
    const bool bPairs = nKind == BARCODE_ITF || nKind == BARCODE_ITF14;
    const bool bIssn = dlg.m_nBarcodeType == BARCODE_TYPE_ISSN;
    std::string bits;
    auto put = [&](bool bBar, int nWidth) { bits.append(static_cast<size_t>(nWidth), bBar ? '1' : '0'); };
    auto width = [&](char c) {
        // With a ratio above 1 the element string only tells wide ('1') from narrow; otherwise
        // each character is itself a width in modules.
        if (L.dRatio > 1.0)
            return c == '1' ? nWideModules : 1;
        return ElementWidth(c);
    };

    for (int j = 0; j < L.nStartGuard; ++j)
        put(j % 2 == 0, 1);
    int n = static_cast<int>(modules.size());
    // The add-on's elements stand at the end of the same string, so the main loop must stop before
    // them.
    if (bIssn)
        n -= dlg.m_strAddOn.GetLength() * L.nElements;
    int b = 0;
    for (int i = 0; i < n; ++i) {
        const int u = i / L.nElements;
        const int e = i % L.nElements;
        // Interleaved 2 of 5 spreads two digits over ten alternating bars and spaces, so the
        // colour restarts only after each pair.
        if (bPairs ? i % 10 == 0 : e == 0)
            b = 0;
        if (e == 0 && u > 0 && L.nGap > 0)
            put(false, nGapModules);
        // The centre guard begins with a space: a count of 5 gives 01010.
        if (e == 0 && u == L.nBeforeCentre && L.nCentreGuard > 0) {
            for (int k = 0; k < L.nCentreGuard; ++k)
                put(k % 2 == 1, 1);
        }
        put(b % 2 == 0, width(modules[static_cast<size_t>(i)]));
        ++b;
    }
    for (int j = 0; j < L.nEndGuard; ++j) {
        int w = 1;
        if (j == 0 && bPairs)
            w = nWideModules;
        if (nKind == BARCODE_CODE128)
            w = 2;
        // The UPC-E end guard starts with a space, so 6 elements give 010101; for ITF, 3 elements
        // with wide bars of 3 give 11101.
        put(nKind == BARCODE_UPCE ? j % 2 == 1 : j % 2 == 0, w);
    }
    if (bIssn) {
        // Guard bar, space, double bar; a space and a bar between the two digits.
        put(false, nAddOnGap);
        put(true, 1);
        put(false, 1);
        put(true, 2);
        for (int u = 0; u < dlg.m_strAddOn.GetLength() * L.nElements; ++u) {
            if (u % L.nElements == 0) {
                if (u > 0) {
                    put(false, 1);
                    put(true, 1);
                }
                b = 0;
            }
            put(b % 2 == 0, width(modules[static_cast<size_t>(n + u)]));
            ++b;
        }
    }
    return bits;
}

// "101000111" becomes "A3 8": the lone last '1' is filled up to 1000.
std::string DumpForm(const std::string& bits)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bits.size(); i += 4) {
        int v = 0;
        for (size_t k = 0; k < 4; ++k)
            v = v * 2 + (i + k < bits.size() && bits[i + k] == '1' ? 1 : 0);
        if (i > 0 && i % 8 == 0)
            out += ' ';
        out += kHex[v];
    }
    return out;
}

std::string RunProgram(const std::string& command, int* pExit)
{
    return testsupport::RunCommand(command + " 2>/dev/null", pExit);
}

std::string ZintDump(int nZintType, const std::string& data, const std::string& options)
{
    int nExit = 0;
    std::string out = RunProgram("zint --dump -b " + std::to_string(nZintType) + " " + options + " -d " + Quoted(data), &nExit);
    if (nExit != 0)
        return std::string();
    // DumpForm ends without a space or newline, so zint's trailing ones must go before the two are
    // compared.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

void WriteSymbolImage(const std::string& bits, const std::string& path, int nPixels)
{
    const int nQuiet = 20;
    const int nWidth = (static_cast<int>(bits.size()) + 2 * nQuiet) * nPixels;
    QImage image(nWidth, 120, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1')
            painter.fillRect((nQuiet + static_cast<int>(i)) * nPixels, 20, nPixels, 80, Qt::black);
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    image.save(QString::fromStdString(path), "PNG");
}

std::string Decode(const std::string& path, const std::string& settings)
{
    return RunProgram("zbarimg -q " + settings + " " + Quoted(path));
}

} // namespace barcodetest
