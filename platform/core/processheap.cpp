#include "platform/core/processheap.h"

#include "platform/core/workmemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kOwnMappings = "/proc/self/maps";
// The name the kernel gives the mappings of the program's heap in kOwnMappings.
constexpr const char* kHeapMappingName = "[heap]";
// A block that makes the heap grow by its room at once, small enough to come from the heap.
constexpr size_t kGrowingBlockBytes = kMappedBlockBytes / 2;
// The C library's bookkeeping around a heap block: a block's head (two size words) comes just
// before it, and a block asked for n bytes spans n plus one size word, in steps of the head.
constexpr size_t kBlockHeadBytes = 2 * sizeof(size_t);
constexpr size_t kSizeWordBytes = sizeof(size_t);
// The most address room held to start the heap's room on a boundary: the unused end the
// program's start left is small, and a larger one may hold memory already touched.
constexpr size_t kMostHeldBytes = 2 * kLargePageBytes;

struct HeapRange {
    uintptr_t nStart = 0;
    uintptr_t nEnd = 0;
};

// The span of the heap's mappings (one, or several once parts of it were marked); empty when
// the C library serves the heap from elsewhere (as the address sanitizer's allocator does).
HeapRange FindHeapRange()
{
    HeapRange range;
    std::FILE* pMaps = std::fopen(kOwnMappings, "re");
    if (pMaps == nullptr)
        return range;
    char line[512];
    while (std::fgets(line, sizeof line, pMaps) != nullptr) {
        if (std::strstr(line, kHeapMappingName) == nullptr)
            continue;
        char* pAfter = nullptr;
        const uintptr_t nStart = std::strtoull(line, &pAfter, 16);
        if (pAfter == nullptr || *pAfter != '-')
            continue;
        const uintptr_t nEnd = std::strtoull(pAfter + 1, nullptr, 16);
        if (nEnd <= nStart)
            continue;
        if (range.nEnd == 0 || nStart < range.nStart)
            range.nStart = nStart;
        if (nEnd > range.nEnd)
            range.nEnd = nEnd;
    }
    std::fclose(pMaps);
    return range;
}

// Marks the heap's present room for large pages where the kernel grants them.
void MarkHeapForLargePages()
{
    if (!AreLargePagesGranted())
        return;
    const HeapRange range = FindHeapRange();
    if (range.nEnd != 0)
        madvise(reinterpret_cast<void*>(range.nStart), range.nEnd - range.nStart, MADV_HUGEPAGE);
}

uintptr_t HeapBreak()
{
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

// Where the heap's unused end (the part it has taken but never handed out) starts, or 0 when
// that cannot be told (another allocator than the C library's, or a heap not at the break).
uintptr_t UnusedEndStart()
{
    const uintptr_t nBreak = HeapBreak();
    const size_t nUnused = mallinfo2().keepcost;
    if (nBreak == static_cast<uintptr_t>(-1) || nUnused == 0 || nUnused > nBreak)
        return 0;
    return nBreak - nUnused;
}

// Grows the heap by its room so that the room starts on a large page boundary, and returns the
// boundary (0 when it could not, with nothing held). A page the kernel has mapped small keeps
// the rest of its large page small: each 4 KB of it then costs a fault of its own, which on a
// virtual machine costs as much as clearing a whole large page. The program's start has used
// the heap's first large page on small pages; handed out, the rest of it cost a drawing's first
// open hundreds of small faults. So the heap's unused end up to the next boundary becomes one
// block, held for the life of the process and never touched (address room, not memory): the
// heap grows from its end, writing its size word before the boundary, and hands out blocks
// from the boundary on.
uintptr_t TakeRoomFromBoundary()
{
    const uintptr_t nUnusedStart = UnusedEndStart();
    if (nUnusedStart == 0)
        return 0;
    // The boundary beyond the present break, so that the block is larger than the unused end
    // and the heap must grow by its room to make it.
    const uintptr_t nBoundary = (HeapBreak() + kBlockHeadBytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    const size_t nSpan = nBoundary - kBlockHeadBytes - nUnusedStart;
    if (nSpan > kMostHeldBytes)
        return 0;
    void* volatile pHeld = std::malloc(nSpan - kSizeWordBytes);
    if (pHeld == nullptr)
        return 0;
    if (reinterpret_cast<uintptr_t>(pHeld) != nUnusedStart + kBlockHeadBytes ||
        UnusedEndStart() != nBoundary - kBlockHeadBytes) {
        std::free(pHeld);
        return 0;
    }
    return nBoundary;
}

} // namespace

bool SetUpProcessHeap()
{
    const bool bPad = mallopt(M_TOP_PAD, static_cast<int>(kKeptFreeHeapBytes)) != 0;
    const bool bTrim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeapBytes)) != 0;
    const bool bMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes)) != 0;
    // The heap takes its room now, so that the room can be marked before the program fills it.
    // Nothing may be allocated between the two: a block handed out from the room before it is
    // marked would put its large page on small pages.
    if (AreLargePagesGranted()) {
        if (const uintptr_t nRoom = TakeRoomFromBoundary(); nRoom != 0) {
            madvise(reinterpret_cast<void*>(nRoom), HeapBreak() - nRoom, MADV_HUGEPAGE);
            return bPad && bTrim && bMapped;
        }
    }
    // The block's pages are never touched (volatile: a block freed unused may be left out).
    void* volatile pGrowing = std::malloc(kGrowingBlockBytes);
    std::free(pGrowing);
    MarkHeapForLargePages();
    return bPad && bTrim && bMapped;
}

} // namespace platform
