// Working memory for large, short-lived blocks: the arrays and indexes a long computation
// builds, fills once and gives back at its end (a union of dense figures takes many megabytes).
// The C library hands such blocks back to the system when they are freed, and the next
// computation pays a page fault for each 4 KB page it touches again. Where the kernel grants
// transparent large pages, blocks of 256 KB and more are mapped for themselves instead, in
// whole large pages (2 MB) on a large page boundary and marked for large pages: one fault maps
// 2 MB (a block of 256 KB holds a large page for itself while it lives). A freed block of one
// or two large pages is kept for the next computation (a few at most); larger ones are
// unmapped when freed. A block's contents are undefined when it is handed out. Smaller blocks, and every block where large pages are refused, come
// from the ordinary heap. Only the containers that ask for it use this memory.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace platform {

// The large page of the machine's transparent large pages.
constexpr size_t kLargePageBytes = size_t(2) << 20;

// Whether the kernel grants this process transparent large pages where it asks for them. Asked
// for every large block (a file read, small beside filling the block): a block mapped on small
// pages would fault in anew each time, where the heap may keep its pages.
bool AreLargePagesGranted();
// Whether a block of nBytes is mapped for itself where large pages are granted (else it comes
// from the heap).
bool IsMappedWorkBlock(size_t nBytes);

// A block of nBytes aligned to nAlign (a power of two, at most 4096); throws std::bad_alloc
// where no memory is left.
void* AllocateWorkBlock(size_t nBytes, size_t nAlign);
// Gives back a block AllocateWorkBlock made, with the same size and alignment; null is allowed.
void FreeWorkBlock(void* pBlock, size_t nBytes, size_t nAlign) noexcept;

// A standard allocator over the working memory, for vectors of working records.
template <class T>
class CWorkAllocator {
public:
    using value_type = T;

    CWorkAllocator() = default;
    template <class U>
    CWorkAllocator(const CWorkAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateWorkBlock(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeWorkBlock(p, n * sizeof(T), alignof(T)); }

    friend bool operator==(const CWorkAllocator&, const CWorkAllocator&) { return true; }
};

// A vector whose large blocks come from the working memory.
template <class T>
using WorkVector = std::vector<T, CWorkAllocator<T>>;

} // namespace platform
