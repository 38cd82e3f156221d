// Work buffers of the library general.
#pragma once

#include "platform/core/types.h"

// A block of dwSize x nCount bytes, always zero-filled (callers that ask for zeros with
// bZeroFill rely on it, and the others lose nothing by it); null when it cannot be had or the
// size does not fit in 32 bits. A size of 0 gives a valid block of its own.
LPVOID StaticAlloc(DWORD dwSize, int nCount, BOOL bZeroFill);

// Frees a block of StaticAlloc (null is allowed) and sets the caller's pointer to null.
void MemFree(LPVOID& pBlock);
template <class T>
void MemFree(T*& pBlock)
{
    LPVOID p = const_cast<void*>(static_cast<const void*>(pBlock));
    MemFree(p);
    pBlock = nullptr;
}
