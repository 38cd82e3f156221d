// ALLOCSTRUCT: a growable array of fixed-size elements in local or global memory, the form of
// the formatter's line arrays (stretch, shrink, extent, break and refresh records).
#pragma once

#include "platform/core/types.h"

constexpr WORD ALLOC_LOCAL = 0x8000;
constexpr WORD ALLOC_FLAGMASK = 0x7FFF;

class ALLOCSTRUCT {
public:
    WORD m_wKind = 0;        // ALLOC_LOCAL, and the allocation flags
    int m_nCapacity = 0;     // elements allocated
    int m_nSize = 0;         // bytes per element
    int m_nStep = 0;         // elements added on each growth
    void* m_hMem = nullptr;
    void* m_pBase = nullptr;
    // Elements from the start that may be other than zero: every index the line code writes
    // lies below the highest count AddBufp reached plus one (the next element is written before
    // it is counted).
    int m_nDirty = 0;

    // Allocates nCount elements of nSize bytes with the flags, locks them; nonzero when locked.
    int Alloc(int bLocal, int nFlags, int nCount, int nSize, int nStep);
    // Counts one element more in *pCount and grows by the step when the count reaches the
    // capacity. Returns the base (which may have moved), null when growing failed.
    void* AddBufp(int* pCount);
    // Nothing to do for an empty array, the usual case for the arrays of a formatter that is
    // set up or ended: checked here, without the call.
    void Free()
    {
        if (m_hMem)
            FreeMem();
    }
    void FreeMem();
};
