// Text cells: the one flat stream in which a host hands text to the library and the library
// hands formatted text back. Characters and commands share the stream, so the meaning of a
// cell depends on the cells before it; every scanner of the library classifies and steps over
// cells with the tests and functions declared here.
//
// Packing: a cell is two 16-bit words, code first, then value, with no padding. Drawing files
// store cells in exactly this form, so the size and offsets are checked below.
#pragma once

#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "textengine/include/commands.h"
#include "textengine/include/quillan3api.h"

#include <cstddef>

struct TEXT {
    // A command code (0x8000-0x9FFF); for a character 0 in host text, or its x position in
    // formatted output (0-0x7FFF, so that it never reads as a command).
    WORD code;
    // The command's argument, or the character: below 0x8000 a single byte, from 0x8000 a
    // double-byte code (lead byte high); 0xFFFF is a placeholder of zero width.
    WORD value;
};
static_assert(sizeof(TEXT) == 4 && offsetof(TEXT, code) == 0 && offsetof(TEXT, value) == 2,
              "TEXT is stored as two 16-bit words");

// The placeholder character.
constexpr WORD TEXT_PLACEHOLDER = 0xFFFF;

// Classification by the code word. The bracket tests are only meaningful for commands, so
// they include the command test: a code of 0xA000 or more is a character.
inline bool IsCmt(WORD code) { return (code & TC_CLASSMASK) == TC_COMMAND; }
inline bool IsGroupOpen(WORD code) { return IsCmt(code) && (code & TC_GROUPOPEN_BITS) == TC_GROUPOPEN_BITS; }
inline bool IsGroupClose(WORD code) { return IsCmt(code) && (code & TC_GROUPCLOSE_BITS) == TC_GROUPCLOSE_BITS; }
inline bool IsBoxOpen(WORD code) { return (code & TC_BOXOPEN_MASK) == TC_BOXOPEN_BITS; }
// A math box close or the end of one box argument.
inline bool IsBoxClose(WORD code) { return (code & TC_BOXCLOSE_MASK) == TC_BOXCLOSE_BITS; }
// A math box open or close.
inline bool IsBoxCode(WORD code) { return (code & TC_BOXANY_MASK) == TC_BOXANY_BITS; }
inline WORD BoxCloseCode(WORD openCode)
{
    return static_cast<WORD>((openCode & TC_BOXKIND_MASK) | TC_BOXCLOSE_FROMOPEN);
}

// Index of the close of the data object (TC_DATAOBJECT) at i, as its head's count says, clamped to
// the cells before nEnd: a head whose count is 0 or 1 is an object of that one cell, and a
// count that runs past the end covers the rest. Stored cells come from files, so no walk may
// trust the count further.
int DataObjectClose(const TEXT* pText, int i, int nEnd);

// Forward step: the index after the command or character that begins at pCell (which is
// pText + *pIndex). Reads only the current cell; the result may lie beyond the end of the text
// when a count says so, and callers treat such an index as the end.
QUILLAN3_API int Addp(const TEXT* pCell, int* pIndex);
// The same step, never beyond nEnd.
QUILLAN3_API int Addp(const TEXT* pCell, int* pIndex, int nEnd);
// Like Addp, but a math box open is stepped over as a whole, nested boxes included, and the
// index ends on the box close. A box whose close is missing before nEnd takes the rest of the
// text: the index becomes nEnd.
QUILLAN3_API int Addp1(const TEXT* pCell, int* pIndex, int nEnd);
// Backward step over the command that ends at pCell. It always moves back at least one cell
// (a damaged data-object close may not hold it in place or move it forward); the result may
// be negative, which callers treat as the start.
QUILLAN3_API int PreCMTp(const TEXT* pCell, int* pIndex);

// The value that matches any value in InCmt's list.
constexpr WORD CMTVALUE_ANY = 0xFFFF;

// 1 when the cell matches one of the (code, value) pairs, else 0. Without values any value
// matches; a value of CMTVALUE_ANY matches any value; attribute blocks are named by their kind
// (the low byte of the value).
QUILLAN3_API int InCmt(const TEXT* pCell, const WORD* pCodes, int nCount, const WORD* pValues);
// Voids in place (TC_VOID) every command that begins in [nFirst, nEnd) and that InCmt
// matches, the whole command for multi-cell ones, also where it runs on past nEnd; nothing is
// voided at or past nTextLen, the length of the text. Nothing moves; the text keeps its length.
QUILLAN3_API void RemoveSpeCmt(TEXT* pText, int nFirst, int nEnd, const WORD* pCodes, int nCount,
                               const WORD* pValues, int nTextLen);
// The same over a range that reaches the end of the text (nEnd is the text's length).
QUILLAN3_API void RemoveSpeCmt(TEXT* pText, int nFirst, int nEnd, const WORD* pCodes, int nCount,
                               const WORD* pValues);
// Rewrites the values of matching commands in [nFirst, nEnd); later pairs see the values that
// earlier pairs wrote. Data cells inside blocks and objects are never changed.
QUILLAN3_API void ChangeSpeCmtValue(TEXT* pText, int nFirst, int nEnd, const DWORD* pCodes, int nCount,
                                    const DWORD* pOldValues, const DWORD* pNewValues);

// Bounding rectangle of nCount points (at least one).
QUILLAN3_API void MakePolyAround(const POINT* pPoints, int nCount, RECT* pRect);
