// CTextSource: the character source from which the text library's formatter pulls a text
// object's cells while it typesets them. Its state is process-wide, as the formatter calls
// plain procedures, so one typesetting runs at a time (IsBusy).
//
// Reading drops what an earlier typesetting or an edit left behind: void cells, vertical
// offsets, old layout cells, turns, host notes, and each display bracket through its close.
// Line records go on; the formatter discards them itself.
#pragma once

#include "platform/core/types.h"
#include "textengine/include/textcell.h"

class CTextItem;

class CTextSource {
public:
    // Takes the item's cells (the item keeps none) and starts reading at the first.
    explicit CTextSource(CTextItem* pItem);
    // Frees the cells.
    ~CTextSource();
    CTextSource(const CTextSource&) = delete;
    CTextSource& operator=(const CTextSource&) = delete;

    // TRUE while a source exists.
    static BOOL IsBusy();

    // The formatter's four procedures.
    // Puts n cells back in front of the read position (in a new, larger block when fewer have
    // been read); 1, or 0 with nothing changed.
    static int TextSourceUngetChars(TEXT* pCells, int n);
    // The next cell that is not dropped: 1; at the end TC_TEXTEND in the code word and 0.
    static int TextSourceGetChar(TEXT* pCell);
    // Copies up to *pBytes bytes of unread cells as they stand (nothing dropped), writes the
    // count copied back and moves on when bAdvance is nonzero; 0 only when the block cannot be
    // locked.
    static int TextSourceReadBlock(void* pDest, int* pBytes, int bAdvance);
    // The number of unread cells.
    static int TextSourceRemaining(int nMode);

private:
    // Locks the block for the source's life (null without one), and unlocks it.
    static void LockBlock();
    static void UnlockBlock();

    static HGLOBAL s_hBlock;
    // The block's cells, locked while the source reads them.
    static TEXT* s_pCells;
    static int s_nCount;
    static int s_nPosition;
    static BOOL s_bBusy;
};
