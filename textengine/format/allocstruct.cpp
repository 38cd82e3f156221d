// ALLOCSTRUCT: allocating, growing and freeing the array; a failed growth keeps the old block.
#include "textengine/format/allocstruct.h"

#include "platform/core/globalmem.h"
#include "platform/core/localmem.h"

#include <algorithm>

int ALLOCSTRUCT::Alloc(int bLocal, int nFlags, int nCount, int nSize, int nStep)
{
    const size_t bytes = size_t(std::max(nCount, 0)) * size_t(std::max(nSize, 0));
    m_hMem = bLocal ? LocalAlloc(UINT(nFlags), bytes) : GlobalAlloc(UINT(nFlags), bytes);
    m_pBase = nullptr;
    if (!m_hMem)
        return 0;
    m_pBase = bLocal ? LocalLock(m_hMem) : GlobalLock(m_hMem);
    if (!m_pBase) {
        bLocal ? LocalFree(m_hMem) : GlobalFree(m_hMem);
        m_hMem = nullptr;
        return 0;
    }
    m_wKind = WORD((bLocal ? ALLOC_LOCAL : 0) | (nFlags & ALLOC_FLAGMASK));
    m_nDirty = 0;
    m_nCapacity = nCount;
    m_nSize = nSize;
    m_nStep = nStep;
    return 1;
}

void* ALLOCSTRUCT::AddBufp(int* pCount)
{
    ++*pCount;
    m_nDirty = std::max(m_nDirty, *pCount + 1);
    if (*pCount < m_nCapacity)
        return m_pBase;
    const bool local = (m_wKind & ALLOC_LOCAL) != 0;
    const UINT flags = UINT(m_wKind & ALLOC_FLAGMASK) | (local ? LMEM_MOVEABLE : GMEM_MOVEABLE);
    const int capacity = m_nCapacity + std::max(m_nStep, 1);
    const size_t bytes = size_t(capacity) * size_t(m_nSize);
    local ? LocalUnlock(m_hMem) : GlobalUnlock(m_hMem);
    void* hNew = local ? LocalReAlloc(m_hMem, bytes, flags) : GlobalReAlloc(m_hMem, bytes, flags);
    if (hNew) {
        m_hMem = hNew;
        m_nCapacity = capacity;
    }
    // A failed resize keeps the old block; it is locked again so that Free stays balanced, and
    // the caller learns of the failure from the null result.
    m_pBase = local ? LocalLock(m_hMem) : GlobalLock(m_hMem);
    if (!hNew) {
        --*pCount;
        return nullptr;
    }
    return m_pBase;
}

void ALLOCSTRUCT::FreeMem()
{
    const bool local = (m_wKind & ALLOC_LOCAL) != 0;
    if (m_pBase)
        local ? LocalUnlock(m_hMem) : GlobalUnlock(m_hMem);
    local ? LocalFree(m_hMem) : GlobalFree(m_hMem);
    m_hMem = nullptr;
    m_pBase = nullptr;
    m_nCapacity = 0;
}
