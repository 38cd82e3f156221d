// The numeral codes of the palette's numeral sets: a number written in one of nine number
// types as characters of the symbol font GBK_S (pwnumbercodes.h).
#pragma once

#include "platform/core/types.h"

// The most codes GetPWNumberCode writes.
constexpr int PWNUMBER_MAXCODES = 10;
// The frame around the symbol codes of one number.
constexpr WORD PWNUMBER_FRAME = 0xFFFF;

// The codes of nNumber (0-999) in number type nType (0-8): 0xFFFF, the number's characters,
// 0xFFFF. bArabic writes the figures, otherwise the Chinese numerals; bShiNianSa writes 20-29
// and 30-39 with 廿 and 卅 (二十三 becomes 廿三). The count goes to *pCount and is the
// result: 0, and nothing written, for a number or type out of range.
int GetPWNumberCode(int nNumber, BOOL bArabic, int nType, BOOL bShiNianSa, WORD* pCodes, int* pCount);
