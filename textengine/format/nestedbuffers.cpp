// The nested formatters' buffers: lent per nesting level for one argument, given back when the
// argument's formatter ends, and cleared on every loan so that a formatter starts from the
// same zeroed arrays and output buffer as a newly allocated one, whatever ran in them before.
// The output buffer is cleared only up to the highest count its last formatter asked room
// for: nothing is written past that.
#include "textengine/format/nestedbuffers.h"

#include "textengine/display/textenginestate.h"

#include "platform/core/globalmem.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Clears what the last formatter may have written: the first element, which a line writes
// before counting anything, and every element below the highest count it reached.
void NbClear(ALLOCSTRUCT& array)
{
    const int dirty = std::clamp(std::max(array.m_nDirty, 1), 0, std::max(array.m_nCapacity, 0));
    if (array.m_pBase)
        std::memset(array.m_pBase, 0, size_t(dirty) * size_t(std::max(array.m_nSize, 0)));
    array.m_nDirty = 0;
}

} // namespace

RFBUFFERS::~RFBUFFERS()
{
    for (ALLOCSTRUCT* a : {&Stretch, &Shrink, &Extent, &Break, &Refresh})
        a->Free();
    FreeDest();
}

void RFBUFFERS::FreeDest()
{
    if (!hDest)
        return;
    if (pDest)
        GlobalUnlock(hDest);
    GlobalFree(hDest);
    hDest = nullptr;
    pDest = nullptr;
}

RFBUFFERS* NESTEDBUFFERS::Lend(int nLevel)
{
    if (nLevel < 1 || nLevel > MATHBOX_MAXLEVEL)
        return nullptr;
    RFBUFFERS& b = m_Levels[nLevel - 1];
    if (b.bLent)
        return nullptr;
    b.bLent = true;
    return &b;
}

NESTEDBUFFERS& RECTFORMAT::NestedPool()
{
    if (!m_pNestedPool) {
        m_pOwnPool = std::make_unique<NESTEDBUFFERS>();
        m_pNestedPool = m_pOwnPool.get();
    }
    return *m_pNestedPool;
}

void RECTFORMAT::BorrowBuffers(NESTEDBUFFERS* pPool, RFBUFFERS* pBuffers)
{
    m_pNestedPool = pPool;
    m_pBorrowed = pBuffers;
}

bool RECTFORMAT::TakeBorrowedArrays()
{
    // The five arrays are lent and given back together: either all are kept or none is yet.
    if (!m_pBorrowed || !m_pBorrowed->Stretch.m_hMem)
        return false;
    RFBUFFERS& b = *m_pBorrowed;
    m_Stretch = std::exchange(b.Stretch, ALLOCSTRUCT{});
    m_Shrink = std::exchange(b.Shrink, ALLOCSTRUCT{});
    m_Extent = std::exchange(b.Extent, ALLOCSTRUCT{});
    m_Break = std::exchange(b.Break, ALLOCSTRUCT{});
    m_Refresh = std::exchange(b.Refresh, ALLOCSTRUCT{});
    for (ALLOCSTRUCT* a : {&m_Stretch, &m_Shrink, &m_Extent, &m_Break, &m_Refresh})
        NbClear(*a);
    return true;
}

bool RECTFORMAT::TakeBorrowedDest(int nCells)
{
    if (!m_pBorrowed || !m_pBorrowed->hDest)
        return false;
    RFBUFFERS& b = *m_pBorrowed;
    const int cells = std::clamp(nCells, 1, DESTBUF_MAXCELLS);
    HGLOBAL h = std::exchange(b.hDest, nullptr);
    TEXT* locked = std::exchange(b.pDest, nullptr);
    // A buffer that grew for a long argument goes back to the size a new one has.
    if (b.nDestCapacity != cells) {
        if (locked)
            GlobalUnlock(h);
        locked = nullptr;
        if (!GlobalReAlloc(h, size_t(cells) * sizeof(TEXT), GHND)) {
            GlobalFree(h);
            return false;
        }
    }
    m_hDest = h;
    m_pDest = locked;
    m_nUsed = 0;
    m_nCapacity = cells;
    if (!LockDestBuf())
        return false;
    // Only what the last formatter wrote needs clearing: every write lies below the count
    // AddDbufp was asked for, and cells a resize added come zeroed.
    std::memset(m_pDest, 0, size_t(std::clamp(b.nDestDirty, 0, cells)) * sizeof(TEXT));
    b.nDestDirty = 0;
    m_nDestDirty = 0;
    return true;
}

PLAINCHARS& RECTFORMAT::TakePlainChars()
{
    if (m_pBorrowed) {
        m_pPlainChars = &m_pBorrowed->PlainChars;
    } else {
        m_pOwnPlainChars = std::make_unique<PLAINCHARS>();
        m_pPlainChars = m_pOwnPlainChars.get();
    }
    m_pPlainChars->BeginRun(GetTextEngineState().WideTable());
    return *m_pPlainChars;
}

void RECTFORMAT::GiveBackBuffers()
{
    m_pPlainChars = nullptr;
    RFBUFFERS& b = *m_pBorrowed;
    if (m_hDest) {
        b.FreeDest();
        // The buffer stays locked while it is kept: the next loan takes the lock over.
        b.pDest = std::exchange(m_pDest, nullptr);
        b.hDest = std::exchange(m_hDest, nullptr);
        b.nDestDirty = std::min(m_nDestDirty, m_nCapacity);
        b.nDestCapacity = std::exchange(m_nCapacity, 0);
    }
    // Arrays that a failed allocation left empty are not kept.
    if (m_Stretch.m_hMem && m_Shrink.m_hMem && m_Extent.m_hMem && m_Break.m_hMem && m_Refresh.m_hMem
        && !b.Stretch.m_hMem) {
        b.Stretch = std::exchange(m_Stretch, ALLOCSTRUCT{});
        b.Shrink = std::exchange(m_Shrink, ALLOCSTRUCT{});
        b.Extent = std::exchange(m_Extent, ALLOCSTRUCT{});
        b.Break = std::exchange(m_Break, ALLOCSTRUCT{});
        b.Refresh = std::exchange(m_Refresh, ALLOCSTRUCT{});
    }
    // The two environments are the set's; the destructor must not free them.
    m_pStartEnv = nullptr;
    m_pFontSave = nullptr;
    b.bLent = false;
    m_pBorrowed = nullptr;
}
