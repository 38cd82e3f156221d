/*
 * Gets zero-filled private memory straight from mmap and returns it with munmap, bypassing the
 * heap.
 */
#include "platform/core/largeblock.h"

#include <sys/mman.h>

namespace platform {

void* MapLargeBlock(std::size_t nBytes)
{
    void* pBlock = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pBlock == MAP_FAILED)
        return nullptr;
    ::madvise(pBlock, nBytes, MADV_HUGEPAGE);
    // A refused huge-page hint is ignored, since the mapping works with ordinary pages.
    return pBlock;
}

void UnmapLargeBlock(void* pBlock, std::size_t nBytes)
{
    ::munmap(pBlock, nBytes);
}

} // namespace platform
