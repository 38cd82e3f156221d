// An allocator for the large, short-lived arrays of drawing a picture (its item index): from a
// megabyte on, the memory is mapped for the array alone and asks for huge pages, so that first
// touching it costs a few faults instead of one for each 4 KB page; smaller arrays come from
// the heap as usual.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

template <class T>
class CMappedAllocator {
public:
    using value_type = T;

    CMappedAllocator() = default;
    template <class U>
    CMappedAllocator(const CMappedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t nBytes = n * sizeof(T);
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (nBytes < kMappedBytes)
            return static_cast<T*>(::operator new(nBytes));
        void* p = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, nBytes, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t nBytes = n * sizeof(T);
        if (nBytes < kMappedBytes)
            ::operator delete(p);
        else
            ::munmap(p, nBytes);
    }

    template <class U>
    bool operator==(const CMappedAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static constexpr std::size_t kMappedBytes = std::size_t(1) << 20;
};
