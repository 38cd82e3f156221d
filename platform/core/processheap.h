// How the C library's heap treats memory the program frees. A drawing of 100,000 paths takes
// about 60 MB in many small blocks, and opening one holds the previous drawing until the new
// one is read. Left to itself the heap hands freed memory at its top back to the system, and
// raises the size from which blocks are mapped for themselves each time such a block is freed;
// the next drawing then pays a page fault for every 4 KB page it touches again, which costs
// more than reading the file where faults are dear (a virtual machine: tens of microseconds
// each). Whether that happened depended on which block lay last in the heap.
#pragma once

#include <cstddef>

namespace platform {

// Freed memory at the heap's top up to this size stays with the process for the next
// document; more than this (a drawing of several hundred MB closed) goes back to the system.
constexpr size_t kKeptFreeHeapBytes = size_t(256) << 20;
// Blocks from this size on are mapped for themselves and unmapped when freed; smaller ones
// come from the heap and are reused. A fixed size, so that the heap behaves the same whatever
// was freed before.
constexpr size_t kMappedBlockBytes = size_t(32) << 20;

// Sets the heap up as above; called once at the start, before the program allocates much.
// TRUE when the C library took the settings.
bool SetUpProcessHeap();

} // namespace platform
