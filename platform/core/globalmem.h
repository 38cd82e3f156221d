// Global memory handles: the movable blocks in which text cells, DIBs, PostScript buffers and
// clipboard data travel between the program, the text library and the clipboard.
//
// A handle stays the same for the life of the block; the address returned by GlobalLock is
// valid until the matching GlobalUnlock (a reallocation may move the block). A handle that
// was never allocated or is already freed is refused, never dereferenced.
#pragma once

#include "platform/core/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
// Same handle on success (its contents kept up to the smaller size, the rest zeroed with
// GMEM_ZEROINIT); NULL on failure, the old block untouched.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t dwBytes, UINT uFlags);
LPVOID GlobalLock(HGLOBAL hMem);
// FALSE once the lock count is back at zero, as on Windows.
BOOL GlobalUnlock(HGLOBAL hMem);
size_t GlobalSize(HGLOBAL hMem);
// NULL on success, the handle when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);

namespace platform {
// Number of global blocks alive; tests use it to find leaked handles.
long GlobalBlockCount();
} // namespace platform
