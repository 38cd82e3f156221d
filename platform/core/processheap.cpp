#include "platform/core/processheap.h"

#include "platform/core/workmemory.h"

#include <malloc.h>
#include <sys/mman.h>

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

} // namespace

bool SetUpProcessHeap()
{
    const bool bPad = mallopt(M_TOP_PAD, static_cast<int>(kKeptFreeHeapBytes)) != 0;
    const bool bTrim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeapBytes)) != 0;
    const bool bMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes)) != 0;
    // The heap takes its room now, so that the room can be marked before the program fills it;
    // the block's pages are never touched (volatile: a block freed unused may be left out).
    void* volatile pGrowing = std::malloc(kGrowingBlockBytes);
    std::free(pGrowing);
    MarkHeapForLargePages();
    return bPad && bTrim && bMapped;
}

} // namespace platform
