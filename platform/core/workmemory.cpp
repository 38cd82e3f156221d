#include "platform/core/workmemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// From this size on a block is mapped for itself. A mapped block costs one fault and the
// clearing of its large pages, which is about what 30 to 60 faults of small pages cost; a
// block of this size would take 64 of them wherever the heap gives it fresh pages, as it does
// for every block of a large computation once the one before has given its memory back.
constexpr size_t kMappedWorkBytes = kLargePageBytes / 8;

// The mapped length of a block: whole large pages, so that every page of it may be large.
size_t MappedLength(size_t nBytes)
{
    return (nBytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

// Maps nLength bytes on a large page boundary: a mapping one large page longer, trimmed at
// both ends to the boundary.
void* MapAligned(size_t nLength)
{
    const size_t nSpan = nLength + kLargePageBytes;
    void* pSpan = mmap(nullptr, nSpan, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pSpan == MAP_FAILED)
        throw std::bad_alloc();
    char* const pStart = static_cast<char*>(pSpan);
    const uintptr_t nAt = reinterpret_cast<uintptr_t>(pStart);
    char* const pBlock = pStart + ((kLargePageBytes - nAt % kLargePageBytes) % kLargePageBytes);
    if (pBlock > pStart)
        munmap(pStart, static_cast<size_t>(pBlock - pStart));
    char* const pAfter = pBlock + nLength;
    if (pAfter < pStart + nSpan)
        munmap(pAfter, static_cast<size_t>(pStart + nSpan - pAfter));
    return pBlock;
}

} // namespace

bool IsMappedWorkBlock(size_t nBytes)
{
    return nBytes >= kMappedWorkBytes;
}

void* AllocateWorkBlock(size_t nBytes, size_t nAlign)
{
    if (!IsMappedWorkBlock(nBytes))
        return ::operator new(nBytes, std::align_val_t(nAlign));
    const size_t nLength = MappedLength(nBytes);
    void* pBlock = MapAligned(nLength);
    // Only advice: a kernel without transparent large pages maps small pages as before.
    madvise(pBlock, nLength, MADV_HUGEPAGE);
    return pBlock;
}

void FreeWorkBlock(void* pBlock, size_t nBytes, size_t nAlign) noexcept
{
    if (pBlock == nullptr)
        return;
    if (!IsMappedWorkBlock(nBytes)) {
        ::operator delete(pBlock, std::align_val_t(nAlign));
        return;
    }
    munmap(pBlock, MappedLength(nBytes));
}

} // namespace platform
