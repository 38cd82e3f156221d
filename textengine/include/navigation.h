// Stream navigation for editing hosts: moving the caret over characters and objects, deleting
// the character before or after it, finding commands and brackets around a position, and the
// x positions of formatted items. The handle functions lock the text for the call and unlock
// it before they return; a length larger than the block is cut to the block.
//
// BackChar, NextChar, FindNextCmt, FindPreCmt and the handle form of RemoveSpeCmt work on host
// text; FindLineBgn, GetNextXPosition and GetPrevXPosition on formatted output; the bracket
// searches on both.
#pragma once

#include "textengine/include/textcell.h"

// The opening cell that matches the closing cell at i; 0 when none is found.
QUILLAN3_API int FindBoxOpen(const TEXT* pText, int i);
// The closing cell that matches the opening cell at i, searched before nEnd; nEnd when none.
QUILLAN3_API int FindBoxClose(const TEXT* pText, int i, int nEnd);

// The partner of the short paired object (TC_PAIROBJECT, TC_OVERPRINT, TC_SYMBOLOVERPRINT)
// that opens at i, searched as far as such an object may reach and before nEnd; -1 when it is
// missing.
int FindPairClose(const TEXT* pText, int i, int nEnd);

// Moves *pIndex back to the previous character or object (with bRun, to the start of the run
// of characters); with bErase that character or object is voided (a line end becomes
// TC_ALIGNEND). The cells before HOSTTEXT_FIRSTCELL are never reached. 1 when found, else 0 and
// the index unchanged.
QUILLAN3_API int BackChar(HGLOBAL hText, int* pIndex, int nLen, int bErase, int bRun);
// The caret index after the next character or object; -1 at the end of the text, 0 for an
// index outside 0..nLen, the given index when the handle cannot be locked.
QUILLAN3_API int NextChar(HGLOBAL hText, int nIndex, int nLen, int bRun, int bErase);

// The answers of FindNextCmt and FindPreCmt.
constexpr int CMTFOUND_NONE = 0;
constexpr int CMTFOUND_HIGHVALUE = 1;  // found, and its value has bit 15 set
constexpr int CMTFOUND = 2;            // found, with a value below CMTVALUE_HIGHBIT
constexpr WORD CMTVALUE_HIGHBIT = 0x8000;

// Finds the next command of the code from *pStart on (with bMatchValue, only with the value
// *pValue); returns CMTFOUND_NONE when none, else CMTFOUND_HIGHVALUE or CMTFOUND, with the
// index and the value returned through the pointers.
QUILLAN3_API int FindNextCmt(HGLOBAL hText, int nLen, int* pStart, WORD wCode, WORD* pValue, int bMatchValue);
// The same searching backwards from *pStart, without a value test.
QUILLAN3_API int FindPreCmt(HGLOBAL hText, int nLen, int* pStart, WORD wCode, WORD* pValue);
// Voids every command of the code from nStart on (with bMatchValue, only those of the value).
QUILLAN3_API void RemoveSpeCmt(HGLOBAL hText, int nLen, WORD wCode, int nStart, WORD wValue, int bMatchValue);

// The line record (TC_LINERECORD) of the line that holds the cell before nIndex; 0 when none;
// nIndex itself when it is not in 1..nLen or the handle cannot be locked.
QUILLAN3_API int FindLineBgn(HGLOBAL hText, int nIndex, int nLen);
// The same on locked cells (nIndex in 1..the length).
int FindLineBegin(const TEXT* pText, int nIndex);

// x of the next visible item at or after nIndex, before nEnd; -1 when a line end, line record
// or tab comes first (and, with bStopAtY, a vertical offset); 0 at the end of a box argument.
QUILLAN3_API int GetNextXPosition(const TEXT* pText, int nIndex, int nEnd, int bStopAtY);
// x of the previous visible item before nIndex; -1 when a line end, line record end or box
// argument end comes first.
QUILLAN3_API int GetPrevXPosition(const TEXT* pText, int nIndex);
