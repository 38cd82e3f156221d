/*
 * Turns a digit, character value or row number into a string of element widths or set flags, using
 * constant tables that hold no changing state, so calls may come in any order. The two digit
 * look-ups test both indexes themselves, and Code39Bars picks a 2 of 5 row or a fixed pattern by
 * range. The other look-ups pass through Row, which gives null outside the table, and then
 * Checked, which makes that an empty string. Results point at string literals, so a caller neither
 * frees nor changes them.
 */
#include "Dudoviza/text/barcodepatterns.h"

#include <cstddef>

namespace barcode {

namespace {

// Columns: set A, set B, set C.
const char* const kEANDigits[10][3] = {
    {"03211", "01123", "32110"}, {"02c2b", "01C2C", "C2C10"}, {"02b2c", "02C1C", "C1C20"},
    {"01411", "01141", "14110"}, {"01132", "02311", "11320"}, {"01231", "01321", "12310"},
    {"01114", "04111", "11140"}, {"01D1C", "02b3b", "b3b20"}, {"01C1D", "03b2b", "b2b30"},
    {"03112", "02113", "31120"},
};

// Must agree with the table above once a letter there is read as its distance from 'a' or 'A':
// digit 1 in set A is "02c2b" there and "02221" here. The widths of each entry add up to seven
// modules.
const char* const kUPCDigits[10][3] = {
    {"03211", "01123", "32110"}, {"02221", "01222", "22210"}, {"02122", "02212", "21220"},
    {"01411", "01141", "14110"}, {"01132", "02311", "11320"}, {"01231", "01321", "12310"},
    {"01114", "04111", "11140"}, {"01312", "02131", "13120"}, {"01213", "03121", "12130"},
    {"03112", "02113", "31120"},
};

// Row 0 is set A throughout; the other rows have three of each set and also begin with set A.
const char* const kEAN13Parity[10] = {
    "111111", "110100", "110010", "110001", "101100", "100110", "100011", "101010", "101001", "100101",
};

const char* const kUPCEParity[10] = {
    "000111", "001011", "001101", "001110", "010011", "011001", "011100", "010101", "010110", "011010",
};

// Two elements of five are wide. The first four positions weigh 1, 2, 4 and 7 and the last 0, so
// "10100" is 1 + 4 = 5; 0 is the exception, stored as 4 + 7.
const char* const kTwoOfFive[10] = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

// Rows 0-3 have one wide space, for bars with two wide ones; rows 4-7 have three, for the "00000"
// bars. Either way a character has three wide elements.
const char* const kCode39Spaces[8] = {"0100", "0010", "0001", "1000", "1110", "1101", "1011", "0111"};

// Bars and spaces alternating from a bar, '1' wide.
const char* const kCodabar[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100",
    "0110000", "1001000", "0001100", "0011000", "1000101", "1010001", "1010100", "0010101",
    "0011010", "0101001", "0001011", "0001110",
};

// Six widths of a nine-module character: 0-9, A-Z, "-", ".", space, "$", "/", "+", "%", the
// four shift characters, then start/stop.
const char* const kCode93[48] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141",
};

// Six widths of an eleven-module character.
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111",
};

// N is deduced from the array, so the limit follows the table's size.
template <class T, size_t N>
T Row(const T (&table)[N], int nIndex)
{
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    return nIndex >= 0 && static_cast<size_t>(nIndex) < N ? table[nIndex] : T {};
}

const char* Checked(const char* psz)
{
    return psz != nullptr ? psz : "";
}

} // namespace

const char* EANDigit(int nDigit, DigitSet set)
{
    // DigitSet is a plain enum and a cast can give it other values, so the column is tested too.
    if (nDigit < 0 || nDigit > 9 || set < SetA || set > SetC)
        return "";
    // The set is used directly as the column, so the enum's order and the table's must change
    // together.
    return kEANDigits[nDigit][set];
}

const char* UPCDigit(int nDigit, DigitSet set)
{
    if (nDigit < 0 || nDigit > 9 || set < SetA || set > SetC)
        return "";
    return kUPCDigits[nDigit][set];
}

const char* EAN13Parity(int nFirstDigit) { return Checked(Row(kEAN13Parity, nFirstDigit)); }
const char* UPCEParity(int nCheckDigit) { return Checked(Row(kUPCEParity, nCheckDigit)); }
const char* TwoOfFive(int nDigit) { return Checked(Row(kTwoOfFive, nDigit)); }

// Digits use their own 2 of 5 row; the letters run through the rows again from row 1, the
// characters "$", "/", "+" and "%" have no wide bar, and "*" has the 2 of 5 row of 0.
const char* Code39Bars(int nValue)
{
    if (nValue < 0 || nValue > 43)
        return "";
    if (nValue < 10)
        return kTwoOfFive[nValue];
    // Value 10 takes row 1, 18 row 9, 19 wraps to row 0 and 38 ends on row 9.
    if (nValue <= 38)
        return kTwoOfFive[(nValue + 1) % 10];
    if (nValue <= 42)
        return "00000";
    // Only 43 gets this far, as the tests above have taken the other values.
    return "00110";
}

const char* Code39Spaces(int nRow) { return Checked(Row(kCode39Spaces, nRow)); }
const char* CodabarPattern(int nRow) { return Checked(Row(kCodabar, nRow)); }
const char* Code93Pattern(int nValue) { return Checked(Row(kCode93, nValue)); }
const char* Code128Pattern(int nValue) { return Checked(Row(kCode128, nValue)); }

} // namespace barcode
