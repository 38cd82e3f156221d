// Freed blocks of item objects kept by the thread that freed them for the next object of the
// same kind it makes. Items made and dropped by the dozen (a barcode's bars, rebuilt at every
// change) then cost a list push and pop instead of the C library's search and merge of free
// chunks: a block of a few hundred bytes is too large for its fast bins, and freeing a run of
// neighbours merges them only for the next allocations to split them again. A thread keeps
// at most a few hundred blocks of a kind; the rest, and all of them when the thread ends, go
// back to the heap. The sanitizer build keeps none, so that a use after free is still caught.
#pragma once

#include <cstddef>

namespace itemblocks {

// The kinds of object whose blocks are kept, each in a store of its own.
enum class BlockKind { Rectangle, Count };

// The most blocks of one kind a thread keeps.
constexpr std::size_t MAX_KEPT_BLOCKS = 512;

// A block of nSize bytes for an object of the kind: a kept one of that size when the thread
// has one, else from the heap (std::bad_alloc when it has none).
void* TakeBlock(BlockKind kind, std::size_t nSize);
// Hands back a block TakeBlock gave (or null): kept for the thread's next object of the kind
// when its store has room and keeps blocks of that size, else freed.
void GiveBlock(BlockKind kind, void* pBlock, std::size_t nSize) noexcept;
// Blocks of the kind this thread keeps now.
std::size_t KeptBlockCount(BlockKind kind);

} // namespace itemblocks
