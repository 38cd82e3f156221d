// Heap blocks of the class library's containers. The aligned forms of operator new go through
// the C library's aligned allocator, which costs several times a plain allocation: a drawing's
// hundreds of thousands of small point lists spent a tenth of their opening there. A block whose
// alignment the plain operator new already guarantees takes the plain form, and is given back
// the same way.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

// A block of nBytes aligned to nAlign (a power of two); throws std::bad_alloc where no memory
// is left.
inline void* AllocateHeapBlock(size_t nBytes, size_t nAlign)
{
    if (nAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return ::operator new(nBytes);
    return ::operator new(nBytes, std::align_val_t(nAlign));
}

// Gives back a block AllocateHeapBlock made with the same alignment; null is allowed.
inline void FreeHeapBlock(void* pBlock, size_t nAlign) noexcept
{
    if (nAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(pBlock);
    else
        ::operator delete(pBlock, std::align_val_t(nAlign));
}

} // namespace platform
