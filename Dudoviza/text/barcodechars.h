// The character functions of the symbologies: check-digit arithmetic, the Code 39 (and
// Code 93) character values, and which characters a kind's data may hold.
#pragma once

#include "platform/core/types.h"

namespace barcode {

// The moduli of the check characters.
constexpr int DECIMAL_CHECK_MODULUS = 10;   // UPC, EAN, ITF
constexpr int CODE39_CHECK_MODULUS = 43;
constexpr int CODE93_CHECK_MODULUS = 47;
constexpr int CODE128_CHECK_MODULUS = 103;

// Code 39: the value of the start/stop character "*", one past the 43 data characters.
constexpr int CODE39_STARTSTOP = 43;

// What must be added to nSum to reach a multiple of m (0 for a multiple already).
int CheckDigitComplement(int nSum, int m);

BOOL IsDigit(char c);
// cLow <= c <= cHigh; with cHigh '~' only c == cLow.
BOOL IsCharInRange(char c, char cLow, char cHigh);

// The value 0-42 of a Code 39 character, lower case as upper case; 0 for any other character.
int Code39Value(char c);
// The character of a value 0-42; '0' for any other value.
char Code39Char(int nValue);
// The row of Code39Spaces (barcodepatterns.h) that a value 0-43 takes.
int Code39SpaceRow(int nValue);

// TRUE when the data edit refuses the character for the kind (kinds 0-7 and 9; Code 128 is
// checked token by token, so nothing is refused here).
BOOL IsRefusedChar(int nKind, char c);

} // namespace barcode
