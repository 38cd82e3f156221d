// How the C library's heap serves the program. A drawing of 100,000 paths takes about 60 MB
// in many small blocks, and opening one holds the previous drawing until the new one is read.
// Left to itself the heap grows a little at a time on small (4 KB) pages, hands freed memory at
// its top back to the system, and raises the size from which blocks are mapped for themselves
// each time such a block is freed: a drawing then paid a page fault for every 4 KB it touched
// for the first time, or again after the heap gave it back, which cost ten times the reading
// of its file where faults are dear (a virtual machine: tens of microseconds each). Whether the
// memory was kept depended on which block lay last in the heap.
//
// Set up, the heap takes its room from the system in large steps and keeps a document's worth
// of freed memory for the next one; where the kernel grants transparent large pages, that room
// starts on a large page boundary and is marked for them before anything is handed out from
// it, so that a page fault maps 2 MB of it at once. (A large page of which one 4 KB page was
// touched before stays on small pages, 512 faults where one would do.)
#pragma once

#include <cstddef>

namespace platform {

// The room the heap takes from the system beyond what it needs whenever it grows, and the
// free memory at its top it keeps when memory is freed; more than this (a drawing of several
// hundred MB closed) goes back to the system.
constexpr size_t kKeptFreeHeapBytes = size_t(256) << 20;
// Blocks from this size on are mapped for themselves and unmapped when freed; smaller ones
// come from the heap and are reused. A fixed size, so that the heap behaves the same whatever
// was freed before.
constexpr size_t kMappedBlockBytes = size_t(32) << 20;

// Sets the heap up as above; called once at the start of the main thread, before the program
// allocates much. TRUE when the C library took the settings. Room the heap takes later, beyond
// the kept room (a drawing of several hundred MB), comes on small pages.
bool SetUpProcessHeap();

} // namespace platform
