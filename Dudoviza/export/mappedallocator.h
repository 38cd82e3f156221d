// An allocator for the large, short-lived arrays of drawing a picture (its item index): large
// ones are mapped for themselves (largeblock.h); smaller arrays come from the heap as usual.
#pragma once

#include "platform/core/largeblock.h"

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
        if (nBytes < platform::kLargeBlockBytes)
            return static_cast<T*>(::operator new(nBytes));
        void* p = platform::MapLargeBlock(nBytes);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t nBytes = n * sizeof(T);
        if (nBytes < platform::kLargeBlockBytes)
            ::operator delete(p);
        else
            platform::UnmapLargeBlock(p, nBytes);
    }

    template <class U>
    bool operator==(const CMappedAllocator<U>&) const noexcept
    {
        return true;
    }
};
