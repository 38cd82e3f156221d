// The bar and space patterns of the symbologies the barcode dialog offers.
//
// Each look-up checks its index and answers an empty pattern for one outside its table, so
// that no value, however it was reached, reads past a table.
//
// UPC and EAN digits are five element widths: the symbology's four widths with an empty
// element in front (sets A and B, which begin with a space) or behind (set C, which ends with
// one), so that every group starts with a bar. The EAN form marks the bars of digits 1, 2, 7
// and 8 whose width the item builder corrects: "b" and "c" are one and two modules made
// narrower, "C" and "D" two and three modules made wider. The narrow/wide patterns use '0' for
// a narrow element and '1' for a wide one.
#pragma once

#include <cstddef>

namespace barcode {

enum DigitSet { SetA = 0, SetB = 1, SetC = 2 };

// A UPC/EAN digit: with the correction letters (EAN-13, EAN-8, the ISSN add-on) or in plain
// widths (UPC-A, UPC-E).
const char* EANDigit(int nDigit, DigitSet set);
const char* UPCDigit(int nDigit, DigitSet set);

// EAN-13 first digit: the sets of the six left-hand digits, '1' set A, '0' set B.
const char* EAN13Parity(int nFirstDigit);
// UPC-E (number system 0) check digit: the sets of the six digits, '1' set A, '0' set B.
const char* UPCEParity(int nCheckDigit);

// The 2 of 5 row of a digit (ITF, ITF-14, and the bars of Code 39).
const char* TwoOfFive(int nDigit);

// Code 39: the five bars of a value 0-43 (43 is the start/stop "*") and the space rows 0-7
// of four spaces; a character is its bars with the spaces between them.
constexpr size_t CODE39_BAR_COUNT = 5;
constexpr size_t CODE39_SPACE_COUNT = 4;
const char* Code39Bars(int nValue);
const char* Code39Spaces(int nRow);

// Codabar: rows 0-9 the digits, 10 "-", 11 "$", 12 ":", 13 "/", 14 ".", 15 "+", 16-19 the
// start/stop characters A-D.
constexpr int CODABAR_STARTSTOP = 16;
const char* CodabarPattern(int nRow);

// Code 93: values 0-46 and, as value 47, the start/stop character.
constexpr int CODE93_STARTSTOP = 47;
const char* Code93Pattern(int nValue);

// Code 128: values 0-106; 103-105 are the start characters A, B and C, 106 the stop
// character without its final bar (which the item builder draws as the end guard).
constexpr int CODE128_STARTA = 103;
constexpr int CODE128_STOP = 106;
const char* Code128Pattern(int nValue);

} // namespace barcode
