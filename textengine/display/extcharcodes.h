// The palette's character sets and the codes of their cells: what a pick sends, apart from the
// window.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The sets: the menu commands of KEYMENU.
constexpr UINT EXTSET_ARABIC = 202;     // Arabic numeral codes (entry controls)
constexpr UINT EXTSET_CHINESE = 203;    // Chinese numeral codes (entry controls)
constexpr UINT EXTSET_CHESS = 204;      // chess and card symbols
constexpr UINT EXTSET_COMPOSE = 205;    // characters with added marks (entry controls)
constexpr UINT EXTSET_STAFF = 206;      // staff notation
constexpr UINT EXTSET_OTHERS = 207;     // others
constexpr UINT EXTSET_NUMBERED = 208;   // numbered musical notation
constexpr UINT EXTSET_FRACTION = 210;   // fractions
constexpr UINT EXTSET_FIRST = EXTSET_ARABIC;
constexpr UINT EXTSET_LAST = EXTSET_FRACTION;

// The grid: ten cells to a row.
constexpr int EXTGRID_COLUMNS = 10;
// The frame around the codes of one cell.
constexpr WORD EXTCODE_FRAME = 0xFFFF;
// The most codes one cell gives.
constexpr int EXTCELL_MAXCODES = 4;

// Whether the set is a grid of cells (the others have entry controls).
bool IsExtGridSet(UINT nSet);
// The cells of a grid set and its rows; 0 for the other sets.
int ExtSetCells(UINT nSet);
int ExtSetRows(UINT nSet);
// The codes a cell sends, framed by 0xFFFF ({0xFFFF, code, 0xFFFF}; a fraction {0xFFFF, first,
// second, 0xFFFF}); the count, 0 for no cell.
int GetExtCellCodes(UINT nSet, int nCell, WORD* pCodes);
// The bold numeral codes: every 0xBxxx code inside a run opened and closed by 0xFFFF becomes
// 0xCxxx.
void MakeBoldNumeralCodes(WORD* pCodes, int nCount);

// The placement word of an added mark: bits 0-7 position (0 above, 1 below, 2 left, 3 right),
// bits 8-11 offset (1-9), bits 12-15 distance (1-5).
constexpr int EXTMARK_ABOVE = 0;
constexpr int EXTMARK_BELOW = 1;
constexpr int EXTMARK_LEFT = 2;
constexpr int EXTMARK_RIGHT = 3;
constexpr int EXTMARK_MAXOFFSET = 9;
constexpr int EXTMARK_MAXDISTANCE = 5;
constexpr int EXTMARK_DEFOFFSET = 5;
constexpr int EXTMARK_DEFDISTANCE = 3;
inline WORD MakeMarkPlacement(int nPosition, int nOffset, int nDistance)
{
    return WORD((nPosition & 0xFF) | ((nOffset & 0xF) << 8) | ((nDistance & 0xF) << 12));
}
inline int MarkPosition(WORD w) { return w & 0xFF; }
inline int MarkOffset(WORD w) { return (w >> 8) & 0xF; }
inline int MarkDistance(WORD w) { return (w >> 12) & 0xF; }
// The compose message's parameters.
inline WPARAM ComposeWParam(WORD wPlacement)
{
    return WPARAM(MarkPosition(wPlacement) << 8 | MarkOffset(wPlacement) << 4 | MarkDistance(wPlacement));
}
inline LPARAM ComposeLParam(WORD wMain, WORD wAdded)
{
    return LPARAM(DWORD(wAdded) << 16 | wMain);
}
// A number entry's value (1-9 for the offset, 1-5 for the distance): not a number gives the
// default, 0 gives 1, above the maximum the maximum.
int MarkNumberOf(const char* pszText, int nDefault, int nMax);
// The first character of an entry as a code: a double-byte character as lead << 8 | trail, a
// single byte b as its full-width form b + 0xA380; 0 for an empty entry.
WORD MarkCharOf(const char* pszUtf8);

// The text of a double-byte code, read in the Chinese code page.
CString ExtCodeText(WORD wCode);

// The numeral settings word: bit 0 Arabic, bit 1 "使用十廿卅", bits 2-5 the number type,
// bits 6-15 the number.
constexpr DWORD EXTNUM_ARABIC = 0x0001;
constexpr DWORD EXTNUM_SHINIANSA = 0x0002;
constexpr int EXTNUM_TYPESHIFT = 2;
constexpr DWORD EXTNUM_TYPEMASK = 0x003C;
constexpr int EXTNUM_NUMBERSHIFT = 6;
constexpr DWORD EXTNUM_NUMBERMASK = 0xFFC0;
inline int NumeralType(DWORD dw) { return int((dw & EXTNUM_TYPEMASK) >> EXTNUM_TYPESHIFT); }
inline int NumeralNumber(DWORD dw) { return int((dw & EXTNUM_NUMBERMASK) >> EXTNUM_NUMBERSHIFT); }
// A number entry of the numeral sets: TRUE with the value when it is a number in range, below
// 100 for type 3 and for type 1 of the Chinese set, below 1000 otherwise; types above 8 take
// nothing.
BOOL NumeralEntryOf(const char* pszText, UINT nSet, int nType, int* pNumber);
