// The formatter's set-up, working arrays, destination buffer and block state.
#include "textengine/format/rectformat.h"

#include "platform/core/globalmem.h"
#include "platform/core/localmem.h"
#include "textengine/format/charwidth.h"
#include "textengine/format/nestedbuffers.h"

#include <algorithm>

namespace {

// The line arrays hold one line's worth of characters at the start: the line width in ems,
// within these bounds.
constexpr int kLineArrayMin = 5;
constexpr int kLineArrayMax = 256;
constexpr int kLineArrayStep = 5;
constexpr int kExtentArrayCount = 10;
constexpr int kExtentArrayStep = 2;
constexpr int kRefreshArrayCount = 10;
constexpr int kRefreshArrayStep = 5;
constexpr UINT kArrayFlags = LMEM_ZEROINIT;
// The sizes of the stored records, which the line's arrays keep.
constexpr int kStretchSize = 8;
constexpr int kShrinkSize = 4;
constexpr int kBreakSize = 10;
constexpr int kRefreshSize = 24;
// The arrays are allocated by these byte sizes but reached through typed pointers, so a record
// whose layout changes has to stop the build here.
static_assert(sizeof(STRETCHPOINT) == kStretchSize && sizeof(SHRINKPOINT) == kShrinkSize
              && sizeof(BREAKPOINT) == kBreakSize && sizeof(REFRESHENTRY) == kRefreshSize
              && sizeof(VEXTENT) * 2 == VEXTENT_ELEMENTSIZE);

// The quotient is a whole number, and an em of 0 or less counts as 1. A width of 1000 with an em
// of 40 gives 25; a width of 100 gives 2, raised to 5; a width of 20000 gives 500, cut to 256.
int LineArrayCount(int nWidth, int nEm)
{
    return std::clamp(nWidth / std::max(nEm, 1), kLineArrayMin, kLineArrayMax);
}

void CopyMarkOut(const OP_MARKBASE& mark, OPMARK& host)
{
    // Both bits are cleared first, so that a result left from an earlier run does not survive in
    // the host's mark; the host's other bits pass through unchanged.
    DWORD flags = host.dwFlags & ~(OPMARK_WRITTENBACK | OPMARK_PLACED);
    if (mark.m_dwFlags & MARK_WRITTENBACK)
        flags |= OPMARK_WRITTENBACK;
    if (mark.m_dwFlags & MARK_PLACED)
        flags |= OPMARK_PLACED;
    host.dwFlags = flags;
    host.nIndex = mark.m_nIndex;
    // A mark no run saved holds the environment it was made from, the host's own.
    if (mark.m_bEnvSaved)
        host.LineEnv = mark.m_LineEnv;
}

} // namespace

// --- OP_BLOCKBASE ---

OP_BLOCKBASE::OP_BLOCKBASE(const OPBLOCK& host)
    : m_dwFlags(host.dwFlags & OPBLOCK_ENDMET), m_Start(host.Start), m_End(host.End)
{
}

OP_BLOCKBASE::~OP_BLOCKBASE()
{
    if (m_nTextLen > 0 && m_hText)
        GlobalFree(m_hText);
}

void OP_BLOCKBASE::CopyTo(OPBLOCK* pHost) const
{
    // Only the end-met bit is replaced; the rest of the host's flag word stays as the host set it.
    pHost->dwFlags = (pHost->dwFlags & ~OPBLOCK_ENDMET) | (m_dwFlags & OPBLOCK_ENDMET);
    CopyMarkOut(m_Start, pHost->Start);
    CopyMarkOut(m_End, pHost->End);
}

// --- RECTFORMAT ---

RECTFORMAT::RECTFORMAT()
{
    m_dwFlags &= ~RF_KEEPSHIFT;
}

RECTFORMAT::~RECTFORMAT()
{
    // After Init with a lent set, m_pStartEnv and m_pFontSave point at members of that set, which
    // must not reach the deletes below; giving the set back therefore comes first.
    if (m_pBorrowed)
        GiveBackBuffers();
    m_Stretch.Free();
    m_Shrink.Free();
    m_Extent.Free();
    m_Break.Free();
    m_Refresh.Free();
    delete m_pStartEnv;
    delete m_pFontSave;
    // The destination buffer belongs to the host from EndFormat on; only the lock is ours.
    if (m_hDest && m_pDest)
        GlobalUnlock(m_hDest);
}

// pLineEnv must not be null, since both branches below go through it. BorrowBuffers has to come
// before this call, and so does SetBlkAttr when there is no text block, because the layout
// direction is read from m_BlkAttr.
void RECTFORMAT::Init(void* pUngetChars, void* pGetChar, void* pReadBlock, void* pRemaining, UINT, int nBaseSize,
                      int nWidth, HWND hWnd, TXTBLOCK* pBlock, OP_BLOCKBASE* pBlockState, LINEENV* pLineEnv)
{
    m_nHostMode = 0;
    m_pUngetChars = reinterpret_cast<UNGETCHARSPROC>(pUngetChars);
    m_pGetChar = reinterpret_cast<GETCHARPROC>(pGetChar);
    m_pReadBlock = reinterpret_cast<READBLOCKPROC>(pReadBlock);
    m_pRemaining = reinterpret_cast<REMAININGPROC>(pRemaining);
    m_nBaseSize = nBaseSize;
    m_hWnd = hWnd;
    m_pBlockState = pBlockState;
    m_pTextBlock = pBlock;
    if (!pBlock && pBlockState) {
        pBlockState->m_Start.m_pBlock = nullptr;
        pBlockState->m_End.m_pBlock = nullptr;
    }
    m_pLineEnv = pLineEnv;
    if (m_pBorrowed) {
        // The set's save area is empty from its making: a formatting run only carries it.
        m_pStartEnv = &m_pBorrowed->StartEnv;
        m_pFontSave = &m_pBorrowed->FontSave;
    } else {
        delete m_pStartEnv;
        delete m_pFontSave;
        m_pStartEnv = new LINEENV;
        m_pFontSave = new FONTSAVE;
    }
    if (pBlock) {
        // The whole flag word is assigned, so a pitch-grid or end-any-pair bit given through
        // SetBlkAttr is lost when there is a text block; the line pitch is not touched.
        m_BlkAttr.dwFlags = (pBlock->m_bVertical ? BLKATTR_VERTICAL : 0) | (pBlock->m_bReverse ? BLKATTR_REVERSED : 0);
        m_BlkAttr.rcFrame = pBlock->GetOrgFrame();
        m_BlkAttr.nRotate = pBlock->m_nRotate;
        m_BlkAttr.nSkew = pBlock->m_nSkew;
        m_BlkAttr.nInset = pBlock->m_nMargin;
        m_BlkAttr.fScaleX = pBlock->m_fScaleX;
        m_BlkAttr.fScaleY = pBlock->m_fScaleY;
        *m_pLineEnv = pBlock->m_LineEnv;
        *m_pStartEnv = pBlock->m_LineEnv;
    } else {
        *m_pStartEnv = *m_pLineEnv;
    }
    m_rcText = RECT{};
    m_nStoppedEarly = 0;
    m_nKeyStop = 0;
    const bool vertical = (m_BlkAttr.dwFlags & BLKATTR_VERTICAL) != 0;
    // This needs the working environment filled in above, and it must precede the array sizing
    // below, which divides by the em width it sets.
    GetFontSize().SetAttr(vertical, m_pLineEnv, &m_WordAttr);
    InitGlue();
    InitVPos();
    m_y = m_nLineLeft = m_nLineRight = 0;
    m_CentreRun = ALIGNRUN{};
    m_RightRun = ALIGNRUN{};
    m_nState = RFSTATE_NORMAL;
    // RF_SUBTEXT, RF_SECONDSWITCH and RF_KEEPSHIFT are in neither mask and so outlast Init. The
    // refresh and redraw bits are cleared, so their setters have to be called afterwards, as
    // DoFormat does.
    m_dwFlags = (m_dwFlags | RF_FIRSTLINE | RF_NOALIGNPREV | RF_REDRAWALLOWED)
                & ~(RF_COLLECTREFRESH | RF_ENDMARKPASSED | RF_REDRAW | RF_STARTMARKPASSED | RF_JUSTIFYING
                    | RF_DELAYSTART | RF_DELAYEND | RF_DISPFLAG);
    // The handle is dropped without being freed: a buffer from an earlier run must have been
    // handed over or freed by now, and AllocDestBuf belongs after Init.
    m_hDest = nullptr;
    m_pDest = nullptr;
    m_nUsed = m_nCapacity = m_nLineStart = m_nLineEnd = 0;
    m_nDestDirty = 0;
    m_nLastDescent = 0;
    m_wAcrossState = 0;
    m_wAcrossKind = 0;
    m_wFirstMarkKind = 0;
    m_nFirstMarkX = 0;
    m_nCapLines = m_nCapIndent = 0;

    const int n = LineArrayCount(nWidth, m_WordAttr.m_nEmWidth);
    m_Stretch.Free();
    m_Shrink.Free();
    m_Extent.Free();
    m_Break.Free();
    m_Refresh.Free();
    if (!TakeBorrowedArrays()) {
        m_Stretch.Alloc(TRUE, kArrayFlags, n, kStretchSize, kLineArrayStep);
        m_Shrink.Alloc(TRUE, kArrayFlags, n, kShrinkSize, kLineArrayStep);
        m_Extent.Alloc(TRUE, kArrayFlags, kExtentArrayCount, VEXTENT_ELEMENTSIZE, kExtentArrayStep);
        m_Break.Alloc(TRUE, kArrayFlags, n, kBreakSize, kLineArrayStep);
        m_Refresh.Alloc(TRUE, kArrayFlags, kRefreshArrayCount, kRefreshSize, kRefreshArrayStep);
    }
    // These are cached copies of the array bases; code that grows an array has to fetch its
    // pointer again if the base moves.
    m_pStretch = static_cast<STRETCHPOINT*>(m_Stretch.m_pBase);
    m_pShrink = static_cast<SHRINKPOINT*>(m_Shrink.m_pBase);
    m_pExtent = static_cast<VEXTENT*>(m_Extent.m_pBase);
    m_pBreak = static_cast<BREAKPOINT*>(m_Break.m_pBase);
    m_pRefresh = static_cast<REFRESHENTRY*>(m_Refresh.m_pBase);
    m_nShrinkCount = m_nStretchCount = m_nJustifyShrinkCount = m_nStretchUnits = m_nRefreshCount = 0;
    m_nStretchWeight = m_nShrinkWeight = m_nBreakCount = m_nFinishedExtents = 0;
    // Extent index 0 is a real record, so "none yet" needs a value of its own.
    m_nExtentIndex = VEXTENT_NONE;
    m_nPendingSpace = 0;
    m_wReserved1 = 0;
    m_wClass = 0;
    m_nTooLong = 0;
    m_bWarned = 0;
    // SetHostMode only holds when it is called after Init.
    m_nHostMode = 0;
}

void RECTFORMAT::SetPlaceRect(PLACERECT place) { m_Place = place; }

void RECTFORMAT::SetPlaceRectMax(int nTop) { m_Place = PLACERECT{0, nTop, PLACERECT_MAX, PLACERECT_MAX, 0, 1}; }

void RECTFORMAT::SetPlaceRectMax1(int nRight) { m_Place = PLACERECT{0, 0, nRight, PLACERECT_MAX, 0, 1}; }

void RECTFORMAT::SetPlaceRectMax2(int nRight, int nBottom)
{
    m_Place = PLACERECT{0, 0, nRight, std::min(nBottom, PLACERECT_MAX), 0, 1};
}

int RECTFORMAT::IsPlaceRectEmpty() const
{
    // Edges that meet count as empty: left 10 and right 10 leave no room.
    return m_Place.right <= m_Place.left || m_Place.bottom <= m_Place.top;
}

void RECTFORMAT::GetTxtRect(RECT* pRect) const { *pRect = m_rcText; }

int RECTFORMAT::AllocDestBuf(int nCells)
{
    // A buffer already held is kept at its present size, whatever nCells asks for; it is only
    // locked.
    if (m_hDest || TakeBorrowedDest(nCells))
        return LockDestBuf();
    // A request of 0 still gets one cell, and 17000 cells are cut to 16384.
    const int cells = std::clamp(nCells, 1, DESTBUF_MAXCELLS);
    m_nUsed = 0;
    m_nCapacity = cells;
    m_hDest = GlobalAlloc(GHND, size_t(cells) * sizeof(TEXT));
    if (!m_hDest) {
        m_nCapacity = 0;
        return 0;
    }
    return LockDestBuf();
}

int RECTFORMAT::HostStartCells() const
{
    // A short text (a label, a barcode's digits) then neither allocates nor clears a whole
    // first block; the output grows as it needs, so a longer one comes out the same.
    if (!m_pRemaining)
        return DESTBUF_INITCELLS;
    const int nRemaining = std::max(m_pRemaining(REMAINING_COUNT), 0);
    // With 30 cells to read the run starts with 286; with 5000 it starts with 768 + 256 = 1024. A
    // negative count from the host is taken as 0 and gives 256.
    return std::min(nRemaining, DESTBUF_INITCELLS - DESTBUF_HOSTMARGIN) + DESTBUF_HOSTMARGIN;
}

int RECTFORMAT::ReAllocDestBuf(int nCells)
{
    // Reallocation may move the block, so the locked pointer is given up first. Pointers that
    // callers hold into the buffer are stale after this call; indexes stay good.
    UnlockDestBuf();
    if (nCells <= 0) {
        if (m_hDest)
            GlobalFree(m_hDest);
        m_hDest = nullptr;
        m_pDest = nullptr;
        m_nCapacity = 0;
        return 0;
    }
    const int cells = std::min(nCells, DESTBUF_MAXCELLS);
    if (!m_hDest) {
        m_hDest = GlobalAlloc(GHND, size_t(cells) * sizeof(TEXT));
        if (m_hDest)
            m_nCapacity = cells;
    } else if (GlobalReAlloc(m_hDest, size_t(cells) * sizeof(TEXT), GHND)) {
        m_nCapacity = cells;
    }
    // When GlobalReAlloc fails the old block is still valid and is locked again, so the result is
    // 1 although nothing grew. Only m_nCapacity tells whether the room is there.
    return LockDestBuf();
}

int RECTFORMAT::LockDestBuf()
{
    if (!m_hDest)
        return 0;
    if (m_pDest)
        return 1;  // one lock at a time, so that the host receives an unlocked block
    m_pDest = static_cast<TEXT*>(GlobalLock(m_hDest));
    return m_pDest != nullptr;
}

int RECTFORMAT::UnlockDestBuf()
{
    if (!m_hDest)
        return 0;
    if (m_pDest)
        GlobalUnlock(m_hDest);
    // A null m_pDest is the record that no lock is held: a second call then unlocks nothing, and
    // LockDestBuf knows to lock anew.
    m_pDest = nullptr;
    return 1;
}

int RECTFORMAT::Unget(TEXT* pCells, int nCount)
{
    // A result of 0 also covers an empty request and a host without the procedure.
    if (nCount <= 0 || !m_pUngetChars)
        return 0;
    return m_pUngetChars(pCells, nCount);
}

void RECTFORMAT::ForgetDestBuf()
{
    // The unlock needs the handle, so it comes before the handle is cleared. m_nUsed is left
    // alone, and a later AllocDestBuf starts a new buffer.
    UnlockDestBuf();
    m_hDest = nullptr;
    m_nCapacity = 0;
}
