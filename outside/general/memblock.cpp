#include "outside/general/memblock.h"

#include <cstdint>
#include <cstdlib>

LPVOID StaticAlloc(DWORD dwSize, int nCount, BOOL /*bZeroFill*/)
{
    if (nCount < 0)
        return nullptr;
    // Block sizes are 32-bit, as the callers compute them: a larger product is a wrong size,
    // not a request to honour.
    const std::uint64_t bytes = static_cast<std::uint64_t>(dwSize) * static_cast<std::uint64_t>(nCount);
    if (bytes > 0xFFFFFFFFu)
        return nullptr;
    return std::calloc(bytes == 0 ? 1 : static_cast<size_t>(bytes), 1);
}

void MemFree(LPVOID& pBlock)
{
    std::free(pBlock);
    pBlock = nullptr;
}
