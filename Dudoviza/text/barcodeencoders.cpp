#include "Dudoviza/text/barcodeencoders.h"

#include "Dudoviza/text/barcodechars.h"
#include "Dudoviza/text/barcodepatterns.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace barcode {

namespace {

// The data digits of the fixed-length kinds, the check digit not counted.
constexpr int kUPCADigits = 11;
constexpr int kUPCEDigits = 6;
constexpr int kEAN13Digits = 12;
constexpr int kEAN8Digits = 7;
// The digits of the left half: UPC-A, EAN-13 after its first digit, EAN-8.
constexpr int kUPCALeftDigits = 6;
constexpr int kEAN13LeftDigits = 6;
// Room for the element characters of the twelve encoded digits, five each.
constexpr size_t kEAN13ModulesRoom = 64;
constexpr int kEAN8LeftDigits = 4;
// The UPC-A digits after the number system that a UPC-E symbol stands for.
constexpr int kUPCEExpandedDigits = 10;
// An ISSN symbol: "977", the seven ISSN digits (weighted 8 down to 2) and two more.
constexpr int kISSNFirstWeight = 8;
constexpr int kISSNCheckModulus = 11;
constexpr int kISSNPrefixDigits = 3;
// The ISBN text: eleven characters, the data digits from the fourth on.
constexpr int kISBNTextLength = 11;
constexpr int kISBNFirstDigit = 3;
// Modules a kind's quiet zones add to the symbol's width in the preview.
constexpr int kQuietModules = 20;
// The interleaved two of five symbology asks for quiet zones of at least ten modules.
constexpr double kITFMinQuietModules = 10.0;
// The parity rows and the two-of-five rows are this long.
constexpr size_t kParityLength = 6;
constexpr size_t kTwoOfFiveLength = 5;

int DigitAt(const CString& str, int i)
{
    // Read in place when in range, as every symbol's digits are; out of range through the
    // checked read.
    if (i >= 0 && i < str.GetLength())
        return str.str()[static_cast<size_t>(i)] - '0';
    return str[i] - '0';
}

// The value in decimal, as "%d" writes it; written here, since every symbol shows its check
// and formatting through the C library costs more than encoding the symbol.
CString CheckValueText(int nCheck)
{
    const std::string digits = std::to_string(nCheck);
    return CString(digits.c_str());
}

// Every encoder builds the element string anew and tells only its own check characters.
void StartSymbol(Symbol& sym)
{
    sym.strModules.Empty();
    sym.strCheck.Empty();
}

// The preview's widths of a kind whose symbol width is nSymbolModules modules.
void SetModuleWidths(Symbol& sym, int nSymbolModules)
{
    sym.nModules[BARCODE_MODULES_SYMBOL] = nSymbolModules;
    sym.nModules[BARCODE_MODULES_TOTAL] = nSymbolModules + kQuietModules;
}

// The total width of a symbol with quiet zones as wide as the left one.
void SetTotalWidth(Symbol& sym)
{
    sym.dSize[BARCODE_SIZE_TOTAL] = sym.dSize[BARCODE_SIZE_SYMBOL] + 2 * sym.dSize[BARCODE_SIZE_LEFTQUIET];
}

void AppendCode39Elements(Symbol& sym, int nValue)
{
    const char* pszBars = Code39Bars(nValue);
    const char* pszSpaces = Code39Spaces(Code39SpaceRow(nValue));
    if (std::strlen(pszBars) != CODE39_BAR_COUNT || std::strlen(pszSpaces) != CODE39_SPACE_COUNT)
        return;
    for (size_t i = 0; i < CODE39_SPACE_COUNT; ++i) {
        sym.strModules += pszBars[i];
        sym.strModules += pszSpaces[i];
    }
    sym.strModules += pszBars[CODE39_SPACE_COUNT];
}

// The ten UPC-A digits after the number system 0 that the six UPC-E digits stand for.
void ExpandUPCE(const int (&d)[kUPCEDigits], int (&p)[kUPCEExpandedDigits])
{
    p[0] = d[0];
    p[1] = d[1];
    if (d[5] < 3) {
        p[2] = d[5];
        p[7] = d[2];
        p[8] = d[3];
        p[9] = d[4];
    } else if (d[5] == 3) {
        p[2] = d[2];
        p[8] = d[3];
        p[9] = d[4];
    } else if (d[5] == 4) {
        p[2] = d[2];
        p[3] = d[3];
        p[9] = d[4];
    } else {
        p[2] = d[2];
        p[3] = d[3];
        p[4] = d[4];
        p[9] = d[5];
    }
}

// "977", the seven ISSN digits and two more: the ISSN digits weighted 8 down to 2.
CString ISSNText(const CString& strData)
{
    int nSum = 0;
    for (int k = kISSNFirstWeight; k >= 2; --k)
        nSum += k * DigitAt(strData, kEAN13Digits - 1 - k);
    const int c = CheckDigitComplement(nSum, kISSNCheckModulus);
    const char cCheck = (c == 10) ? 'X' : char('0' + c);
    return strData.Mid(kISSNPrefixDigits, 4) + "-" + strData.Mid(kISSNPrefixDigits + 4, 3) + cCheck;
}

// The two-digit add-on takes its sets from its value modulo 4.
void AppendAddOn(const CString& strAddOn, Symbol& sym)
{
    const int a = DigitAt(strAddOn, 0);
    const int b = DigitAt(strAddOn, 1);
    const int v = (10 * a + b) % 4;
    sym.strModules += EANDigit(a, v >= 2 ? SetB : SetA);
    sym.strModules += EANDigit(b, v % 2 == 1 ? SetB : SetA);
}

// The ITF text: the data with its check digit where one is asked for, made even in length.
CString ITFText(const SymbolInput& in, Symbol& sym)
{
    CString strText = in.strData;
    if (in.bITFCheck || in.nKind == BARCODE_ITF14) {
        // Weight 3 falls on the rightmost data digit, as the symbology defines the check
        // digit; counting from the left would give another digit for data of even length,
        // which scanners reject.
        const int n = in.strData.GetLength();
        int nSum = 0;
        for (int i = 0; i < n; ++i)
            nSum += DigitAt(in.strData, i) * ((n - 1 - i) % 2 == 0 ? 3 : 1);
        const int nCheck = CheckDigitComplement(nSum, DECIMAL_CHECK_MODULUS);
        sym.strCheck = CheckValueText(nCheck);
        strText += char('0' + nCheck);
    }
    if (strText.GetLength() % 2 == 1)
        strText = "0" + strText;
    return strText;
}

// The Codabar row of a data character and whether it is of the narrow set (digits, "-",
// "$"); -1 for a character Codabar does not have.
int CodabarRow(char c, BOOL& rbNarrow)
{
    rbNarrow = TRUE;
    if (IsCharInRange(c, '0', '9'))
        return c - '0';
    if (c == '-' || c == '$')
        return (c == '-') ? 10 : 11;
    rbNarrow = FALSE;
    if (c == ':' || c == '/' || c == '.' || c == '+')
        return (c == ':') ? 12 : (c == '/') ? 13 : (c == '.') ? 14 : 15;
    return -1;
}

} // namespace

BOOL IsAddOnComplete(const CString& strAddOn)
{
    return strAddOn.GetLength() == 2 && IsDigit(strAddOn[0]) && IsDigit(strAddOn[1]);
}

BOOL IsDataComplete(const SymbolInput& in)
{
    const int n = in.strData.GetLength();
    if (n == 0 || in.nKind < 0 || in.nKind >= BARCODE_KINDS)
        return FALSE;
    if (in.nKind == BARCODE_ITF || in.nKind >= BARCODE_CODE39) {
        if (n > in.nDataLength)
            return FALSE;
    } else if (n != in.nDataLength) {
        return FALSE;
    }
    if (in.nKind == BARCODE_CODE128)
        return WalkCode128Tokens(in.strData, in.nCode128Len, in.nCode128Count, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        if (IsRefusedChar(in.nKind, in.strData[i]))
            return FALSE;
    }
    return TRUE;
}

void EncodeSymbol(const SymbolInput& in, Symbol& sym)
{
    switch (in.nKind) {
    case BARCODE_UPCA: EncodeUPCA(in, sym); break;
    case BARCODE_UPCE: EncodeUPCE(in, sym); break;
    case BARCODE_EAN13: EncodeEAN13(in, sym); break;
    case BARCODE_EAN8: EncodeEAN8(in, sym); break;
    case BARCODE_ITF:
    case BARCODE_ITF14: EncodeITF(in, sym); break;
    case BARCODE_CODE39: EncodeCode39(in, sym); break;
    case BARCODE_CODABAR: EncodeCodabar(in, sym); break;
    case BARCODE_CODE128: EncodeCode128(in, sym); break;
    case BARCODE_CODE93: EncodeCode93(in, sym); break;
    default: break;
    }
}

void EncodeUPCA(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    int s3 = 0;
    int s1 = 0;
    for (int i = 0; i < kUPCADigits; ++i)
        (i % 2 == 0 ? s3 : s1) += DigitAt(in.strData, i);
    const int nCheck = CheckDigitComplement(3 * s3 + s1, DECIMAL_CHECK_MODULUS);
    sym.strCheck = CheckValueText(nCheck);

    for (int i = 0; i < kUPCADigits; ++i)
        sym.strModules += UPCDigit(DigitAt(in.strData, i), i < kUPCALeftDigits ? SetA : SetC);
    sym.strText = in.strData + char('0' + nCheck);
    sym.strModules += UPCDigit(nCheck, SetC);
}

void EncodeUPCE(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    int d[kUPCEDigits];
    for (int i = 0; i < kUPCEDigits; ++i)
        d[i] = DigitAt(in.strData, i);
    int p[kUPCEExpandedDigits] = {};
    ExpandUPCE(d, p);
    int nSum = 0;
    for (int i = 0; i < kUPCEExpandedDigits; ++i)
        nSum += p[i] * (i % 2 == 0 ? 1 : 3);
    const int nCheck = CheckDigitComplement(nSum, DECIMAL_CHECK_MODULUS);
    sym.strCheck = CheckValueText(nCheck);

    sym.strText = "0" + in.strData + char('0' + nCheck);
    const char* pszParity = UPCEParity(nCheck);
    if (std::strlen(pszParity) != kParityLength)
        return;
    for (int i = 0; i < kUPCEDigits; ++i)
        sym.strModules += UPCDigit(d[i], pszParity[i] == '1' ? SetA : SetB);
}

void EncodeEAN13(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    int sOdd = 0;
    int sEven = 0;
    for (int i = 0; i < kEAN13Digits; ++i)
        (i % 2 == 1 ? sOdd : sEven) += DigitAt(in.strData, i);
    const int nCheck = CheckDigitComplement(3 * sOdd + sEven, DECIMAL_CHECK_MODULUS);
    sym.strCheck = CheckValueText(nCheck);

    const BOOL bISSN = (in.nType == BARCODE_TYPE_ISSN);
    if (bISSN)
        sym.strISSN = ISSNText(in.strData);
    // The ISSN text can be shown before the add-on is typed; the symbol cannot be built.
    if (bISSN && !IsAddOnComplete(in.strAddOn))
        return;

    sym.strText = in.strData + char('0' + nCheck);
    const char* pszParity = EAN13Parity(DigitAt(sym.strText, 0));
    if (std::strlen(pszParity) != kParityLength)
        return;
    // The digits' elements gathered in one piece and added at once, not grown digit by digit.
    std::string modules;
    modules.reserve(kEAN13ModulesRoom);
    for (int i = 1; i <= kEAN13LeftDigits; ++i)
        modules += EANDigit(DigitAt(sym.strText, i), pszParity[i - 1] == '1' ? SetA : SetB);
    for (int i = kEAN13LeftDigits + 1; i <= kEAN13Digits; ++i)
        modules += EANDigit(DigitAt(sym.strText, i), SetC);
    sym.strModules += modules.c_str();
    if (bISSN)
        AppendAddOn(in.strAddOn, sym);
}

CString MakeISBNText(const CString& strData, const CString& strISBN)
{
    CString str;
    int k = kISBNFirstDigit;
    for (int i = 0; i < kISBNTextLength && k <= kISBNTextLength && k < strData.GetLength(); ++i) {
        if (i >= strISBN.GetLength() || IsDigit(strISBN[i]))
            str += strData[k++];
        else
            str += strISBN[i];
    }
    return str;
}

void EncodeEAN8(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    int nSum = 0;
    for (int i = 0; i < kEAN8Digits; ++i)
        nSum += DigitAt(in.strData, i) * (i % 2 == 0 ? 3 : 1);
    const int nCheck = CheckDigitComplement(nSum, DECIMAL_CHECK_MODULUS);
    sym.strCheck = CheckValueText(nCheck);

    sym.strText = in.strData + char('0' + nCheck);
    for (int i = 0; i <= kEAN8Digits; ++i)
        sym.strModules += EANDigit(DigitAt(sym.strText, i), i < kEAN8LeftDigits ? SetA : SetC);
}

void EncodeITF(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    sym.strText = ITFText(in, sym);

    // The first digit of a pair gives the bars, the second the spaces.
    for (int i = 0; i + 1 < sym.strText.GetLength(); i += 2) {
        const char* pszBars = TwoOfFive(DigitAt(sym.strText, i));
        const char* pszSpaces = TwoOfFive(DigitAt(sym.strText, i + 1));
        if (std::strlen(pszBars) != kTwoOfFiveLength || std::strlen(pszSpaces) != kTwoOfFiveLength)
            continue;
        for (size_t j = 0; j < kTwoOfFiveLength; ++j) {
            sym.strModules += pszBars[j];
            sym.strModules += pszSpaces[j];
        }
    }

    // ITF-14 keeps its table widths, whose quiet zones are wide enough. The left quiet zone is
    // the table's; the right one is the table's too, but never under ten modules.
    if (in.nKind == BARCODE_ITF) {
        const int n = sym.strText.GetLength();
        const double r = in.dRatio;
        const double dModule = sym.dSize[BARCODE_SIZE_MODULE];
        SetModuleWidths(sym, 7 * n + 8);
        sym.dSize[BARCODE_SIZE_SYMBOL] = ((2 * r + 3) * n + 6 + r) * dModule;
        sym.dSize[BARCODE_SIZE_TOTAL] = sym.dSize[BARCODE_SIZE_SYMBOL] + sym.dSize[BARCODE_SIZE_LEFTQUIET]
                                        + std::max(sym.dSize[BARCODE_SIZE_RIGHTQUIET], kITFMinQuietModules * dModule);
    }
}

void EncodeCode39(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    sym.strData = in.strData;
    sym.strData.MakeUpper();
    AppendCode39Elements(sym, CODE39_STARTSTOP);
    int nSum = 0;
    for (int i = 0; i < sym.strData.GetLength(); ++i) {
        const int v = Code39Value(sym.strData[i]);
        AppendCode39Elements(sym, v);
        nSum += v;
    }
    int n = sym.strData.GetLength();
    sym.strText = "*" + sym.strData;
    if (in.bCode39Check) {
        const int c = nSum % CODE39_CHECK_MODULUS;
        sym.strText += Code39Char(c);
        AppendCode39Elements(sym, c);
        ++n;
        sym.strCheck = CString(Code39Char(c));
    }
    sym.strText += "*";
    AppendCode39Elements(sym, CODE39_STARTSTOP);

    const double r = in.dRatio;
    SetModuleWidths(sym, 15 * n + 27);
    sym.dSize[BARCODE_SIZE_SYMBOL] =
        (n + 2) * (3 * r + 6) * sym.dSize[BARCODE_SIZE_MODULE] + (n + 1) * sym.dSize[BARCODE_SIZE_GAP];
    SetTotalWidth(sym);
}

void EncodeCodabar(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    CString strElements;
    int ns = 0;
    int ws = 0;
    for (int i = 0; i < in.strData.GetLength(); ++i) {
        BOOL bNarrow = TRUE;
        const int nRow = CodabarRow(in.strData[i], bNarrow);
        // Not a Codabar character (the data edit lets none through): left out.
        if (nRow < 0)
            continue;
        ++(bNarrow ? ns : ws);
        strElements += CodabarPattern(nRow);
    }
    sym.strText = char('a' + in.nCodabarStart) + in.strData + char('a' + in.nCodabarStop);
    sym.strModules = CodabarPattern(CODABAR_STARTSTOP + in.nCodabarStart);
    sym.strModules += strElements;
    sym.strModules += CodabarPattern(CODABAR_STARTSTOP + in.nCodabarStop);

    const double r = in.dRatio;
    SetModuleWidths(sym, 9 * ns + 10 * (ws + 2) + 3 * (ns + ws + 1));
    sym.dSize[BARCODE_SIZE_SYMBOL] = (ns * (2 * r + 5) + (ws + 2) * (3 * r + 4)) * sym.dSize[BARCODE_SIZE_MODULE] +
                                     (ns + ws + 1) * sym.dSize[BARCODE_SIZE_GAP];
    SetTotalWidth(sym);
}

void EncodeCode128(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    int nSet = 0;
    int values[CODE128_MAXTOKENS] = {};
    if (!WalkCode128Tokens(in.strData, in.nCode128Len, in.nCode128Count, &nSet, values))
        return;
    int nSum = CODE128_STARTA + nSet;
    sym.strModules += Code128Pattern(CODE128_STARTA + nSet);
    for (int i = 1; i < in.nCode128Count; ++i) {
        sym.strModules += Code128Pattern(values[i]);
        nSum += i * values[i];
    }
    const int nCheck = nSum % CODE128_CHECK_MODULUS;
    sym.strCheck = CheckValueText(nCheck);
    sym.strText = in.strData;
    sym.strModules += Code128Pattern(nCheck);
    sym.strModules += Code128Pattern(CODE128_STOP);

    // Eleven modules a character; the start, check and stop characters and the end guard.
    SetModuleWidths(sym, 11 * in.nCode128Count + 24);
    sym.dSize[BARCODE_SIZE_SYMBOL] = sym.nModules[BARCODE_MODULES_SYMBOL] * sym.dSize[BARCODE_SIZE_MODULE];
    SetTotalWidth(sym);
}

void EncodeCode93(const SymbolInput& in, Symbol& sym)
{
    StartSymbol(sym);
    sym.strData = in.strData;
    sym.strData.MakeUpper();
    const int n = sym.strData.GetLength();
    sym.strModules = Code93Pattern(CODE93_STARTSTOP);
    // The weights count from the right end of the data, C's from 1 to 20 and K's from 1 to 15
    // with C itself as K's first position.
    int nSumC = 0;
    int nSumK = 0;
    for (int i = 0; i < n; ++i) {
        const int v = Code39Value(sym.strData[i]);
        sym.strModules += Code93Pattern(v);
        nSumC += v * ((n - i - 1) % 20 + 1);
        nSumK += v * ((n - i) % 15 + 1);
    }
    const int c = nSumC % CODE93_CHECK_MODULUS;
    const int k = (nSumK + c) % CODE93_CHECK_MODULUS;
    sym.strModules += Code93Pattern(c);
    sym.strModules += Code93Pattern(k);
    sym.strModules += Code93Pattern(CODE93_STARTSTOP);

    sym.strCheck += Code39Char(c);
    sym.strCheck += Code39Char(k);
    sym.strText = sym.strData + sym.strCheck;

    // Nine modules a character: the data, two check characters, start and stop, and the
    // end guard's bar.
    const int m = n + 2;
    SetModuleWidths(sym, 9 * (m + 2) + 1);
    sym.dSize[BARCODE_SIZE_SYMBOL] = sym.nModules[BARCODE_MODULES_SYMBOL] * sym.dSize[BARCODE_SIZE_MODULE];
    SetTotalWidth(sym);
}

} // namespace barcode
