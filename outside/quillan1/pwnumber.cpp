/*
 * Turns a number from 0 to 999 into a framed row of glyph codes. The number is first split into
 * character indices, as figures or as a Chinese numeral read aloud; each index is then joined with
 * the glyph group for its place in the row.
 */
#include "outside/quillan1/pwnumber.h"

#include "outside/quillan1/pwnumbercodes.h"

#include <vector>

namespace {

constexpr int kPWLargest = 999;
constexpr int kPWTen = 10;
constexpr int kPWHundred = 100;

int ChineseDigit(int d)
{
    return PWCHAR_CHINESE + d;
}

// The tens and units of a number below 100, read aloud; after a hundred 十 takes its digit
// (一百一十), alone it stands for itself (十二).
void AppendChineseTens(std::vector<int>& chars, int nRest, bool bAfterHundred, bool bShiNianSa)
{
    const int nTens = nRest / kPWTen, nUnits = nRest % kPWTen;
    // Reached only for whole numbers below ten, 0 included, since ChineseChars handles a single
    // digit after a hundred itself.
    if (nTens == 0) {
        chars.push_back(ChineseDigit(nUnits));
        return;
    }
    // With the flag 25 takes two characters, twenty and 5; without it three: 2, ten, 5.
    if (bShiNianSa && nTens == 2) {
        chars.push_back(PWCHAR_TWENTY);
    } else if (bShiNianSa && nTens == 3) {
        chars.push_back(PWCHAR_THIRTY);
    } else {
        if (nTens != 1 || bAfterHundred)
            chars.push_back(ChineseDigit(nTens));
        chars.push_back(PWCHAR_TEN);
    }
    if (nUnits != 0)
        chars.push_back(ChineseDigit(nUnits));
}

std::vector<int> ChineseChars(int nNumber, bool bShiNianSa)
{
    std::vector<int> chars;
    const int nHundreds = nNumber / kPWHundred, nRest = nNumber % kPWHundred;
    if (nHundreds != 0) {
        chars.push_back(ChineseDigit(nHundreds));
        chars.push_back(PWCHAR_HUNDRED);
        // A round hundred ends here; going on would add a zero to 300.
        if (nRest == 0)
            return chars;
        if (nRest < kPWTen) {
            chars.push_back(ChineseDigit(0));  // 一百〇五
            chars.push_back(ChineseDigit(nRest));
            return chars;
        }
    }
    AppendChineseTens(chars, nRest, nHundreds != 0, bShiNianSa);
    return chars;
}

std::vector<int> Figures(int nNumber)
{
    std::vector<int> chars;
    if (nNumber >= kPWHundred)
        chars.push_back(PWCHAR_FIGURES + nNumber / kPWHundred);
    // The remainder keeps an inner zero: 105 gives 10, then 0.
    if (nNumber >= kPWTen)
        chars.push_back(PWCHAR_FIGURES + nNumber / kPWTen % kPWTen);
    chars.push_back(PWCHAR_FIGURES + nNumber % kPWTen);
    return chars;
}

int PieceAt(size_t i, size_t n)
{
    if (n == 1)
        return PWPIECE_SINGLE;
    if (i == 0)
        return PWPIECE_FIRST;
    return i + 1 == n ? PWPIECE_LAST : PWPIECE_MIDDLE;
}

} // namespace

int GetPWNumberCode(int nNumber, BOOL bArabic, int nType, BOOL bShiNianSa, WORD* pCodes, int* pCount)
{
    int nCount = 0;
    // Input out of range writes no codes and gives a count of 0. The array's size is not passed
    // in: the caller must have room for 7 codes, as 999 in Chinese takes five characters and two
    // frames.
    if (pCodes != nullptr && nNumber >= 0 && nNumber <= kPWLargest && nType >= 0 && nType < PWTYPE_COUNT) {
        const std::vector<int> chars = bArabic ? Figures(nNumber) : ChineseChars(nNumber, bShiNianSa != FALSE);
        pCodes[nCount++] = PWNUMBER_FRAME;
        for (size_t i = 0; i < chars.size(); ++i)
            pCodes[nCount++] = PWGlyphCode(PWGlyphGroupOf(nType, PieceAt(i, chars.size())), chars[i]);
        pCodes[nCount++] = PWNUMBER_FRAME;
    }
    if (pCount != nullptr)
        *pCount = nCount;
    return nCount;
}
