// Large, short-lived blocks (a picture's strips, its band buffer, its item index): from a
// megabyte on, memory is mapped for the block alone with huge pages asked for where the system
// grants them, so that first touching it costs a few faults rather than one for each 4 KB page.
#pragma once

#include <cstddef>

namespace platform {

// Blocks of at least this many bytes are worth a mapping of their own.
constexpr std::size_t kLargeBlockBytes = std::size_t(1) << 20;

// A mapping of nBytes, or null when the system refuses it.
void* MapLargeBlock(std::size_t nBytes);
// Gives back a block from MapLargeBlock, with its size.
void UnmapLargeBlock(void* pBlock, std::size_t nBytes);

} // namespace platform
