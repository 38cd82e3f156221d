/*
 * Turns a palette cell into the run of codes that stands for it, and converts typed text into mark
 * numbers, mark characters and numerals. ExtSetCells is the base of the grid functions: a set it
 * does not know has 0 cells, so it is no grid set and yields no codes. A run opens and closes with
 * EXTCODE_FRAME, and MakeBoldNumeralCodes relies on that pairing to find the codes it may change.
 */
#include "textengine/display/extcharcodes.h"

#include "platform/core/textcodec.h"
#include "textengine/display/extcharcells.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The one code of a single-code cell.
WORD SingleCellCode(UINT nSet, int a)
{
    switch (nSet) {
    case EXTSET_NUMBERED: return kExtNumberedCodes[a];
    case EXTSET_STAFF: return kExtStaffCodes[a];
    case EXTSET_CHESS: return ExtChessCode(a);
    // GetExtCellCodes has already checked the cell against the set's size and taken fractions
    // aside, so only EXTSET_OTHERS gets here.
    default: return ExtOthersCode(a);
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
    case EXTSET_NUMBERED: return int(std::size(kExtNumberedCodes));
    case EXTSET_STAFF: return int(std::size(kExtStaffCodes));
    case EXTSET_CHESS: return kExtChessCells;
    case EXTSET_FRACTION: return kExtFractionCells;
    case EXTSET_OTHERS: return kExtOthersCells;
    default: return 0;
    }
}

int ExtSetRows(UINT nSet)
{
    // Rounds up, so a partly filled last row still counts.
    return (ExtSetCells(nSet) + EXTGRID_COLUMNS - 1) / EXTGRID_COLUMNS;
}

// Returns the number of codes written, or 0 for a null buffer or a cell outside the set. The
// buffer needs room for four codes: a fraction fills all four, other cells three.
int GetExtCellCodes(UINT nSet, int nCell, WORD* pCodes)
{
    if (pCodes == nullptr || nCell < 0 || nCell >= ExtSetCells(nSet))
        return 0;
    int n = 0;
    pCodes[n++] = EXTCODE_FRAME;
    if (nSet == EXTSET_FRACTION) {
        ExtFractionCodes(nCell, pCodes[1], pCodes[2]);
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
            // Only codes from 0xB000 to 0xBFFF change, by their top nibble: 0xB157 becomes 0xC157.
            // Codes already bold stay as they are.
            for (int k = nOpen + 1; k < i; ++k)
                if ((pCodes[k] & kNumeralHighNibble) == kNumeralPlain)
                    pCodes[k] = WORD((pCodes[k] & ~kNumeralHighNibble) | kNumeralBold);
            // The closing frame does not open the next run. A run left unclosed at the end is not
            // changed.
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
    // Numbers start at 1, so "0" gives 1, while text without a leading digit gives nDefault.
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
    // ASCII moves to its full-width form: 'A', 0x41, gives 0xA3C1.
    if (lead < 0x80)
        return WORD(kFullWidthBase + lead);
    if (gb.size() < 2)
        return 0;
    return WORD(lead << 8 | static_cast<unsigned char>(gb[1]));
}

CString ExtCodeText(WORD wCode)
{
    // The lead byte goes first; the array has no terminator, hence the explicit length of 2.
    const char gb[2] = {char(HIBYTE(wCode)), char(LOBYTE(wCode))};
    return CString(platform::Utf8FromGb18030(std::string_view(gb, 2)));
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
    // The small types accept up to 99, the others up to 999. strtol saturates on very long input,
    // so that is refused here too.
    if (n >= (bSmall ? kSmallLimit : kLimit))
        return FALSE;
    if (pNumber != nullptr)
        *pNumber = int(n);
    return TRUE;
}
