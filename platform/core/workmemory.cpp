#include "platform/core/workmemory.h"

#include "platform/core/heapblock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// From this size on a block is mapped for itself where the kernel grants large pages. A mapped
// block costs one fault and the clearing of its large pages, which is about what 30 to 60
// faults of small pages cost; a block of this size would take 64 of them wherever the heap
// gives it fresh pages, as it does for every block of a large computation once the one before
// has given its memory back.
constexpr size_t kMappedWorkBytes = kLargePageBytes / 8;
// The kernel's switch for transparent large pages: "[never]" selected refuses them.
constexpr const char* kLargePageSwitch = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr const char* kLargePagesRefused = "[never]";
// The room before a large heap block, which holds where its heap block starts.
constexpr size_t kHeapHeadBytes = 64;

// The mapped length of a block: whole large pages, so that every page of it may be large.
size_t MappedLength(size_t nBytes)
{
    return (nBytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

bool IsLargePageAligned(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % kLargePageBytes == 0;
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

// A large block from the heap, where large pages are refused. A mapped block starts on a large
// page boundary and a heap block never does (it starts one or two heads into its heap block),
// so that a block is given back the way it was made whatever the kernel grants by then; the
// word before it holds where its heap block starts.
size_t HeapHeadBytes(size_t nAlign)
{
    return nAlign > kHeapHeadBytes ? nAlign : kHeapHeadBytes;
}

void* AllocateLargeHeapBlock(size_t nBytes, size_t nAlign)
{
    const size_t nHead = HeapHeadBytes(nAlign);
    char* const pHeap = static_cast<char*>(::operator new(nBytes + 2 * nHead, std::align_val_t(nHead)));
    char* pBlock = pHeap + nHead;
    if (IsLargePageAligned(pBlock))
        pBlock += nHead;
    std::memcpy(pBlock - sizeof(char*), &pHeap, sizeof(char*));
    return pBlock;
}

void FreeLargeHeapBlock(void* pBlock, size_t nAlign)
{
    char* pHeap = nullptr;
    std::memcpy(&pHeap, static_cast<char*>(pBlock) - sizeof(char*), sizeof(char*));
    ::operator delete(pHeap, std::align_val_t(HeapHeadBytes(nAlign)));
}

// Mapped blocks kept for the next computation. A computation repeated on figures of the same
// size (a cut or a union after each edit, a benchmark's rounds) asks for blocks of the same
// mapped lengths each time; a block kept takes no mapping, no fault and no clearing of its
// large pages. Only a few blocks of one or two large pages are kept (at most 24 MB stay mapped
// between computations); larger blocks are given back at once.
constexpr size_t kKeptBlocks = 6;
constexpr size_t kKeptBlockBytes = 2 * kLargePageBytes;

class CKeptBlocks {
public:
    // A kept block of this mapped length, or null.
    void* Take(size_t nLength)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        for (Block& b : m_Blocks) {
            if (b.pBlock != nullptr && b.nLength == nLength) {
                void* p = b.pBlock;
                b.pBlock = nullptr;
                return p;
            }
        }
        return nullptr;
    }
    // Keeps the block when it is small enough and there is room; FALSE when it was not kept.
    bool Keep(void* pBlock, size_t nLength)
    {
        if (nLength > kKeptBlockBytes)
            return false;
        const std::lock_guard<std::mutex> lock(m_Mutex);
        for (Block& b : m_Blocks) {
            if (b.pBlock == nullptr) {
                b.pBlock = pBlock;
                b.nLength = nLength;
                return true;
            }
        }
        return false;
    }

private:
    struct Block {
        void* pBlock = nullptr;
        size_t nLength = 0;
    };
    std::mutex m_Mutex;
    std::array<Block, kKeptBlocks> m_Blocks;
};

// Never destroyed: blocks may be freed by other static objects' destructors.
CKeptBlocks& KeptBlocks()
{
    static CKeptBlocks* pKept = new CKeptBlocks;
    return *pKept;
}

} // namespace

bool AreLargePagesGranted()
{
    if (prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 1)
        return false;
    const int nFile = open(kLargePageSwitch, O_RDONLY | O_CLOEXEC);
    if (nFile < 0)
        return false;
    char text[128] = {};
    const ssize_t nRead = read(nFile, text, sizeof text - 1);
    close(nFile);
    return nRead > 0 && std::strstr(text, kLargePagesRefused) == nullptr;
}

bool IsMappedWorkBlock(size_t nBytes)
{
    return nBytes >= kMappedWorkBytes;
}

void* AllocateWorkBlock(size_t nBytes, size_t nAlign)
{
    if (!IsMappedWorkBlock(nBytes))
        return AllocateHeapBlock(nBytes, nAlign);
    if (!AreLargePagesGranted())
        return AllocateLargeHeapBlock(nBytes, nAlign);
    const size_t nLength = MappedLength(nBytes);
    if (void* pKept = KeptBlocks().Take(nLength))
        return pKept;
    void* pBlock = MapAligned(nLength);
    madvise(pBlock, nLength, MADV_HUGEPAGE);
    return pBlock;
}

void FreeWorkBlock(void* pBlock, size_t nBytes, size_t nAlign) noexcept
{
    if (pBlock == nullptr)
        return;
    if (!IsMappedWorkBlock(nBytes))
        FreeHeapBlock(pBlock, nAlign);
    else if (!IsLargePageAligned(pBlock))
        FreeLargeHeapBlock(pBlock, nAlign);
    else if (!KeptBlocks().Keep(pBlock, MappedLength(nBytes)))
        munmap(pBlock, MappedLength(nBytes));
}

} // namespace platform
