/*
 * Pure functions over single characters and values, with no shared state beyond constant tables.
 * IsRefusedChar decides what may be typed, the Code 39 functions turn a character into its value,
 * a value into its character and a value into a space row, and CheckDigitComplement finishes a
 * weighted sum. The encoders rely on the typed data having passed the refusal test, since
 * Code39Value gives an unknown character the value 0.
 */
#include "Dudoviza/text/barcodechars.h"

#include "Dudoviza/text/barcodekinds.h"

#include <cstring>

namespace barcode {

namespace {

// The seven signs of Code 39 after the digits and letters, values 36 to 42.
constexpr char kCode39Signs[] = "-. $/+%";
constexpr int kFirstCode39Letter = 10;
constexpr int kFirstCode39Sign = 36;
constexpr int kLastCode39Value = 42;
// The signs from "$" (value 39) on take space rows 4 to 7, "*" takes row 3; the other
// values take one row per ten values.
constexpr int kFirstSignRowValue = 39;
// Value 39 less 35 is row 4, and 42 gives row 7.
constexpr int kSignRowOffset = 35;
constexpr int kStartStopSpaceRow = 3;

// The signs a Codabar data character may be beside the digits.
constexpr char kCodabarSigns[] = "+-/:.$";

} // namespace

int CheckDigitComplement(int nSum, int m)
{
    // A sum of 57 with m 10 gives 3; a sum of 60 gives 0, where the subtraction alone would give
    // 10.
    return nSum % m == 0 ? 0 : m - nSum % m;
}

BOOL IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

BOOL IsCharInRange(char c, char cLow, char cHigh)
{
    if (cHigh == '~')
        return c == cLow;
    return cLow <= c && c <= cHigh;
}

int Code39Value(char c)
{
    if (IsCharInRange(c, '0', '9'))
        return c - '0';
    if (IsCharInRange(c, 'a', 'z'))
        return c - 'a' + kFirstCode39Letter;
    if (IsCharInRange(c, 'A', 'Z'))
        return c - 'A' + kFirstCode39Letter;
    // strchr also finds the terminating null, which would yield 36 + 7 = 43, the start/stop value.
    if (c == '\0')
        return 0;
    const char* p = std::strchr(kCode39Signs, c);
    return p != nullptr ? kFirstCode39Sign + static_cast<int>(p - kCode39Signs) : 0;
}

char Code39Char(int nValue)
{
    if (nValue >= 0 && nValue < kFirstCode39Letter)
        return char('0' + nValue);
    if (nValue >= kFirstCode39Letter && nValue < kFirstCode39Sign)
        return char('A' + nValue - kFirstCode39Letter);
    if (nValue >= kFirstCode39Sign && nValue <= kLastCode39Value)
        return kCode39Signs[nValue - kFirstCode39Sign];
    return '0';
}

int Code39SpaceRow(int nValue)
{
    if (nValue >= kFirstSignRowValue && nValue <= kLastCode39Value)
        return nValue - kSignRowOffset;
    // Tested before the division, which would put 43 in row 4, the row of "$".
    if (nValue == CODE39_STARTSTOP)
        return kStartStopSpaceRow;
    return nValue / 10;
}

BOOL IsRefusedChar(int nKind, char c)
{
    switch (nKind) {
    case BARCODE_UPCA:
    case BARCODE_UPCE:
    case BARCODE_EAN13:
    case BARCODE_EAN8:
    case BARCODE_ITF:
    case BARCODE_ITF14:
        return !IsDigit(c);
    case BARCODE_CODE39:
    case BARCODE_CODE93:
        return !(IsDigit(c) || IsCharInRange(c, 'A', 'Z') || IsCharInRange(c, 'a', 'z') ||
                 std::strchr(kCode39Signs, c) != nullptr) || c == '\0';
    case BARCODE_CODABAR:
        return !(IsDigit(c) || std::strchr(kCodabarSigns, c) != nullptr) || c == '\0';
    default:
        return FALSE;
    }
}

} // namespace barcode
