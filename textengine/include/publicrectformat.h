// The host interface of the formatter: a host hands a block of text over as four procedures
// that pull its unformatted cells, and receives the block typeset into its rectangle as a
// global memory handle of formatted cells that it owns from then on. Cells that found no room
// stay unread in the host's source, so the host reads them afterwards as the block's overflow.
//
// Calling order: construct, SetPlaceRect (optional), DoFormat, EndFormat, GetDestHandle and
// GetDestLength, destroy. One object formats one block once. Nothing is thrown to the host.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "platform/core/pointrect.h"
#include "platform/core/types.h"
#include "platform/gdi/gdidefs.h"
#include "textengine/include/quillan3api.h"
#include "textengine/include/textcell.h"

class RECTFORMAT;
class OP_BLOCKBASE;
struct RFBUFFERS;

// The host's four cell procedures, in the order the host lists them. Each returns a 32-bit int.
//  UngetChars: puts nCount cells back in front of the read position, in their order; nonzero
//    on success, 0 when there is no room for them.
//  GetChar: stores the next unread cell and returns nonzero; at the end stores code
//    TC_TEXTEND and returns 0. A host may drop layout cells of an earlier formatting.
//  ReadBlock: copies up to *pBytes bytes of unread cells to pDest, lowers *pBytes to what it
//    copied, and moves the read position past them only when bAdvance is nonzero.
//  Remaining: number of cells not yet read (nMode REMAINING_ANY asks only whether any are).
using UNGETCHARSPROC = int (*)(TEXT* pCells, int nCount);
using GETCHARPROC = int (*)(TEXT* pCell);
using READBLOCKPROC = int (*)(void* pDest, int* pBytes, int bAdvance);
using REMAININGPROC = int (*)(int nMode);

constexpr int REMAINING_COUNT = 0;
constexpr int REMAINING_ANY = 1;

struct PROCS {
    UNGETCHARSPROC UngetChars = nullptr;
    GETCHARPROC GetChar = nullptr;
    READBLOCKPROC ReadBlock = nullptr;
    REMAININGPROC Remaining = nullptr;
};

// The placement rectangle in engine units (1/742 inch, y downwards) and two more words.
struct PLACERECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Nonzero: a line that starts above the bottom is placed even if it reaches below it.
    int overhang = 0;
    // The host sets PLACESTATUS_TOOLONG's value 1; the engine sets it when it stops a block
    // as too long. Nothing in the engine reads it.
    int status = 1;
};
constexpr int PLACESTATUS_TOOLONG = 1;

// The block's display attributes, copied into the formatter whole.
constexpr DWORD BLKATTR_VERTICAL = 0x01;    // vertical setting
constexpr DWORD BLKATTR_REVERSED = 0x02;    // reversed direction
constexpr DWORD BLKATTR_PITCHGRID = 0x04;   // every line's next position snaps to the pitch
constexpr DWORD BLKATTR_ENDANYPAIR = 0x08;  // a line ends at any pair once the pen is past its right
constexpr int BLKATTR_DEFAULTPITCH = 162;

struct BLKATTR {
    int nLinePitch = BLKATTR_DEFAULTPITCH;
    DWORD dwFlags = 0;
    RECT rcFrame{};        // the frame on the page, for the engine's own redrawing
    int nRotate = 0;       // degrees, taken modulo 360 for that redrawing
    int nSkew = 0;
    int nInset = 0;        // when positive the frame shrinks by it on every side
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    WORD wDispValue = 0;   // handed to the display record of that redrawing
};

// One selection mark of the host: the start mark is {TC_POSMARK, POSMARK_START}, the end mark
// {TC_POSMARK, POSMARK_END}. The host may set OPMARK_WRITTENBACK's bit as a request; the
// engine starts from a clear state and EndFormat writes both bits from what happened.
constexpr DWORD OPMARK_WRITTENBACK = 0x01;  // written back into the unread text
constexpr DWORD OPMARK_PLACED = 0x02;       // placed in this formatting run
constexpr DWORD OPBLOCK_ENDMET = 0x01;      // the selection's end mark was met

struct OPMARK {
    DWORD dwFlags = 0;
    int nIndex = 0;        // where the mark stands in the formatted output
    LINEENV LineEnv;       // the environment in force at the mark
};

struct OPBLOCK {
    DWORD dwFlags = 0;
    OPMARK Start;
    OPMARK End;
};

// FORMATPARAM modes: even formats for output; odd formats interactively (lines redrawn on the
// device context as they are formed, and stops once the rest matches an earlier layout).
constexpr int FORMATMODE_OUTPUT = 0;
constexpr int FORMATMODE_INTERACTIVE = 1;

struct FORMATPARAM {
    HDC hDC = nullptr;     // for the engine's own redrawing; null none
    int nMode = FORMATMODE_OUTPUT;
    int nTakeOver = 0;     // cells taken over in one piece before formatting (0 or less: none)
    int nStartY = 0;       // where the first line starts
};

// DoFormat's result bit: the loop stopped early because the rest was taken over unchanged.
constexpr UINT DOFORMAT_RESYNCED = 0x0001;

class QUILLAN3_API PUBLICRECTFORMAT {
public:
    // pLineEnv is the working environment: the engine keeps the pointer and leaves in it the
    // environment where formatting stopped, so it must live until DoFormat returns. nBaseSize
    // is in quarter points (the drawing program passes 42).
    PUBLICRECTFORMAT(PROCS* pProcs, PLACERECT* pPlace, BLKATTR* pAttr, OPBLOCK* pBlock, LINEENV* pLineEnv,
                     int nBaseSize);
    ~PUBLICRECTFORMAT();
    PUBLICRECTFORMAT(const PUBLICRECTFORMAT&) = delete;
    PUBLICRECTFORMAT& operator=(const PUBLICRECTFORMAT&) = delete;

    void SetPlaceRect(PLACERECT place);
    UINT DoFormat(FORMATPARAM* pParam);
    void EndFormat();

    // Valid after EndFormat: the formatted cells (null and 0 when there are none). The host
    // owns the handle; the destructor never frees it.
    HGLOBAL GetDestHandle() const { return m_hDest; }
    int GetDestLength() const { return m_nDestLen; }
    // The area the formatted lines cover, as DoFormat last computed it.
    RECT GetUsedRect() const { return m_rcUsed; }
    // The placement as the engine left it (its bottom where formatting ended, its status).
    PLACERECT GetPlaceRect() const;

private:
    RECTFORMAT* m_pFormat = nullptr;
    OP_BLOCKBASE* m_pBlockState = nullptr;
    // The thread's kept set the formatter and the block state are made in (null: allocated).
    RFBUFFERS* m_pLent = nullptr;
    OPBLOCK* m_pHostBlock = nullptr;
    RECT m_rcUsed{};
    HGLOBAL m_hDest = nullptr;
    int m_nDestLen = 0;
};
