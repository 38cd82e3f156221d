#include "platform/core/localmem.h"

#include "platform/core/globalmem.h"

// The flag bits of both families have the same values, so they pass through unchanged.
static_assert(LMEM_MOVEABLE == GMEM_MOVEABLE && LMEM_ZEROINIT == GMEM_ZEROINIT);

HLOCAL LocalAlloc(UINT uFlags, size_t uBytes) { return GlobalAlloc(uFlags, uBytes); }

HLOCAL LocalReAlloc(HLOCAL hMem, size_t uBytes, UINT uFlags) { return GlobalReAlloc(hMem, uBytes, uFlags); }

LPVOID LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }

BOOL LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }

size_t LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }

HLOCAL LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
