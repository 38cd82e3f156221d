// Local memory handles, as the text engine's working arrays use them. Win32 keeps one heap for
// local and global blocks, so these are the global memory calls under their local names: a
// handle stays the same for the life of the block, a stale handle is refused, and an address
// from LocalLock is valid until the matching LocalUnlock.
#pragma once

#include "platform/core/types.h"

#include <cstddef>

using HLOCAL = void*;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HLOCAL LocalAlloc(UINT uFlags, size_t uBytes);
// Same handle on success (contents kept up to the smaller size, the rest zeroed with
// LMEM_ZEROINIT); NULL on failure, the old block untouched.
HLOCAL LocalReAlloc(HLOCAL hMem, size_t uBytes, UINT uFlags);
LPVOID LocalLock(HLOCAL hMem);
// FALSE once the lock count is back at zero.
BOOL LocalUnlock(HLOCAL hMem);
size_t LocalSize(HLOCAL hMem);
// NULL on success, the handle when it could not be freed.
HLOCAL LocalFree(HLOCAL hMem);
