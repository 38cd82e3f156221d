#include "textengine/display/extcharcodes.h"

#include "platform/core/textcodec.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// Numbered musical notation, staff notation, and the first cells of the others, in cell order.
constexpr WORD kNumberedCodes[] = {0x91BB, 0x91C4, 0x91DB, 0x91DE, 0x91E0, 0x91E1, 0x91E2, 0x91E3,
                                   0x91E4, 0x91E5, 0x91E6, 0x91E7, 0x91E8, 0x91ED, 0x91EF, 0x91F3,
                                   0x91F5, 0x92AD, 0x9380, 0x9397, 0x9398, 0x9399, 0x939A, 0x939B,
                                   0x939C, 0x939D, 0x939F, 0x93A2, 0x93A3, 0x93A6, 0x93AA, 0x93AB};
constexpr WORD kStaffCodes[] = {0x9380, 0x9381, 0x9382, 0x9383, 0x9384, 0x9386, 0x9387, 0x9388, 0x938B, 0x938C,
                                0x9391, 0x9392, 0x9393, 0x9394, 0x9395, 0x9397, 0x9398, 0x9399, 0x939A, 0x939B,
                                0x939C, 0x939D, 0x939F, 0x93A2, 0x93A3, 0x93A6, 0x93A7, 0x93AA, 0x93AB, 0x93AC,
                                0x93B2, 0x93B3, 0x93B4, 0x948B, 0x948D, 0x948E, 0x9495, 0x9496, 0x9497};
constexpr WORD kOthersCodes[] = {0xA2F1, 0xA2F2, 0xA2F3, 0xA2F4, 0xA2F5, 0xA2F6, 0xA2F7, 0xA2F8, 0xA2F9, 0xA2FA,
                                 0xA2FB, 0xA2FC, 0xA2FD, 0xA2FE, 0xA2EF, 0xA2E5, 0xA2E6, 0xA2E7, 0xA2E8, 0xA2E9,
                                 0xA2EA, 0xA2EB, 0xA2EC, 0xA2ED, 0xA2EE, 0xAAD9, 0xAAF7, 0xA7FD, 0xA7FE, 0xB7A0};

constexpr int kChessCells = 66;
constexpr int kOthersCells = 94;
constexpr int kFractionCells = 620;

// Chess and cards: cells 0-24 from 0x94C0, 25-60 two further on, cell 61 alone, 62-65 from
// 0x95AE.
constexpr int kChessFirstRunEnd = 24;
constexpr int kChessSecondRunEnd = 60;
constexpr int kChessLoneCell = 61;
constexpr WORD kChessFirstBase = 0x94C0;
constexpr WORD kChessSecondBase = 0x94C2;
constexpr WORD kChessLoneCode = 0x94DA;
constexpr WORD kChessLastBase = 0x95AE;

WORD ChessCode(int a)
{
    if (a <= kChessFirstRunEnd)
        return WORD(kChessFirstBase + a);
    if (a <= kChessSecondRunEnd)
        return WORD(kChessSecondBase + a);
    if (a == kChessLoneCell)
        return kChessLoneCode;
    return WORD(kChessLastBase + a);
}

// Others: the table, then 0xA292 + a for cells 30-68, 0xB53B + a for 69-93.
constexpr int kOthersSecondRunEnd = 68;
constexpr WORD kOthersSecondBase = 0xA292;
constexpr WORD kOthersThirdBase = 0xB53B;

WORD OthersCode(int a)
{
    if (a < int(std::size(kOthersCodes)))
        return kOthersCodes[a];
    if (a <= kOthersSecondRunEnd)
        return WORD(kOthersSecondBase + a);
    return WORD(kOthersThirdBase + a);
}

// Fractions: four blocks, the upper and lower halves of each from its own run of codes.
constexpr int kFractionBlock1 = 100;
constexpr int kFractionBlock2 = 310;
constexpr int kFractionBlock3 = 410;
constexpr int kFractionTens = 10;
constexpr int kFractionWide = 21;

void FractionCodes(int a, WORD& wFirst, WORD& wSecond)
{
    if (a < kFractionBlock1) {
        wFirst = WORD(0xB157 + a / kFractionTens);
        wSecond = WORD(0xB14D + a % kFractionTens);
    } else if (a < kFractionBlock2) {
        wFirst = WORD(0xB68A + (a - kFractionBlock1) % kFractionWide);
        wSecond = WORD(0xB680 + (a - kFractionBlock1) / kFractionWide);
    } else if (a < kFractionBlock3) {
        wFirst = WORD(0xC157 + (a - kFractionBlock2) / kFractionTens);
        wSecond = WORD(0xC14D + (a - kFractionBlock2) % kFractionTens);
    } else {
        wFirst = WORD(0xC68A + (a - kFractionBlock3) % kFractionWide);
        wSecond = WORD(0xC680 + (a - kFractionBlock3) / kFractionWide);
    }
}

// The one code of a single-code cell.
WORD SingleCellCode(UINT nSet, int a)
{
    switch (nSet) {
    case EXTSET_NUMBERED: return kNumberedCodes[a];
    case EXTSET_STAFF: return kStaffCodes[a];
    case EXTSET_CHESS: return ChessCode(a);
    default: return OthersCode(a);
    }
}

constexpr WORD kNumeralHighNibble = 0xF000;
constexpr WORD kNumeralPlain = 0xB000;
constexpr WORD kNumeralBold = 0xC000;
// The full-width forms of the single bytes.
constexpr WORD kFullWidthBase = 0xA380;

} // namespace

bool IsExtGridSet(UINT nSet)
{
    return ExtSetCells(nSet) > 0;
}

int ExtSetCells(UINT nSet)
{
    switch (nSet) {
    case EXTSET_NUMBERED: return int(std::size(kNumberedCodes));
    case EXTSET_STAFF: return int(std::size(kStaffCodes));
    case EXTSET_CHESS: return kChessCells;
    case EXTSET_FRACTION: return kFractionCells;
    case EXTSET_OTHERS: return kOthersCells;
    default: return 0;
    }
}

int ExtSetRows(UINT nSet)
{
    return (ExtSetCells(nSet) + EXTGRID_COLUMNS - 1) / EXTGRID_COLUMNS;
}

int GetExtCellCodes(UINT nSet, int nCell, WORD* pCodes)
{
    if (pCodes == nullptr || nCell < 0 || nCell >= ExtSetCells(nSet))
        return 0;
    int n = 0;
    pCodes[n++] = EXTCODE_FRAME;
    if (nSet == EXTSET_FRACTION) {
        FractionCodes(nCell, pCodes[1], pCodes[2]);
        n += 2;
    } else {
        pCodes[n++] = SingleCellCode(nSet, nCell);
    }
    pCodes[n++] = EXTCODE_FRAME;
    return n;
}

void MakeBoldNumeralCodes(WORD* pCodes, int nCount)
{
    // A code is inside a run when a 0xFFFF came before it and another follows it.
    int nOpen = -1;
    for (int i = 0; i < nCount; ++i) {
        if (pCodes[i] != EXTCODE_FRAME)
            continue;
        if (nOpen >= 0) {
            for (int k = nOpen + 1; k < i; ++k)
                if ((pCodes[k] & kNumeralHighNibble) == kNumeralPlain)
                    pCodes[k] = WORD((pCodes[k] & ~kNumeralHighNibble) | kNumeralBold);
            nOpen = -1;
        } else {
            nOpen = i;
        }
    }
}

int MarkNumberOf(const char* pszText, int nDefault, int nMax)
{
    const std::string text = pszText != nullptr ? pszText : "";
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return nDefault;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (n == 0)
        return 1;
    return n > nMax ? nMax : int(n);
}

WORD MarkCharOf(const char* pszUtf8)
{
    const std::string gb = platform::Gb18030FromUtf8(pszUtf8 != nullptr ? pszUtf8 : "");
    if (gb.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(gb[0]);
    if (lead < 0x80)
        return WORD(kFullWidthBase + lead);
    if (gb.size() < 2)
        return 0;
    return WORD(lead << 8 | static_cast<unsigned char>(gb[1]));
}

BOOL NumeralEntryOf(const char* pszText, UINT nSet, int nType, int* pNumber)
{
    constexpr int kLastType = 8;
    constexpr int kNegativeBoxType = 3;
    constexpr int kNegativeCircleType = 1;
    constexpr int kSmallLimit = 100;
    constexpr int kLimit = 1000;
    if (nType > kLastType || pszText == nullptr || *pszText == '\0')
        return FALSE;
    for (const char* p = pszText; *p != '\0'; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return FALSE;
    const bool bSmall = nType == kNegativeBoxType || (nType == kNegativeCircleType && nSet == EXTSET_CHINESE);
    const long n = std::strtol(pszText, nullptr, 10);
    if (n >= (bSmall ? kSmallLimit : kLimit))
        return FALSE;
    if (pNumber != nullptr)
        *pNumber = int(n);
    return TRUE;
}
