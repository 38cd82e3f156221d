#include "platform/core/globalmem.h"

#include "platform/core/debug.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

struct GlobalBlock {
    BYTE* data = nullptr;
    size_t size = 0;
    UINT flags = 0;
    int locks = 0;
};

// Live handles, so that a stale or foreign handle is refused instead of dereferenced.
struct Registry {
    std::mutex mutex;
    std::unordered_set<GlobalBlock*> live;
};

Registry& registry()
{
    static Registry r;
    return r;
}

GlobalBlock* Lookup(HGLOBAL h)
{
    auto* block = static_cast<GlobalBlock*>(h);
    return registry().live.count(block) ? block : nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes)
{
    // A zero-byte block still gets storage, so that locking it gives a valid address.
    BYTE* data = static_cast<BYTE*>((uFlags & GMEM_ZEROINIT) ? std::calloc(dwBytes ? dwBytes : 1, 1) : std::malloc(dwBytes ? dwBytes : 1));
    if (!data)
        return nullptr;
    auto* block = new GlobalBlock{data, dwBytes, uFlags, 0};
    std::lock_guard lock(registry().mutex);
    registry().live.insert(block);
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t dwBytes, UINT uFlags)
{
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    ASSERT(block != nullptr);
    if (!block)
        return nullptr;
    if (uFlags & GMEM_MODIFY) {
        block->flags = (block->flags & ~GMEM_DISCARDABLE) | (uFlags & GMEM_DISCARDABLE);
        return hMem;
    }
    BYTE* data = static_cast<BYTE*>(std::realloc(block->data, dwBytes ? dwBytes : 1));
    if (!data)
        return nullptr;
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > block->size)
        std::memset(data + block->size, 0, dwBytes - block->size);
    block->data = data;
    block->size = dwBytes;
    return hMem;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0;
}

size_t GlobalSize(HGLOBAL hMem)
{
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    return block ? static_cast<UINT>(block->locks & 0xFF) | (block->flags & GMEM_DISCARDABLE) : 0x8000;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    std::lock_guard lock(registry().mutex);
    GlobalBlock* block = Lookup(hMem);
    if (!block)
        return hMem;
    registry().live.erase(block);
    std::free(block->data);
    delete block;
    return nullptr;
}

namespace platform {
long GlobalBlockCount()
{
    std::lock_guard lock(registry().mutex);
    return static_cast<long>(registry().live.size());
}
} // namespace platform
