#include "platform/core/globalmem.h"

#include "platform/core/debug.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A handle names a slot of the table and the slot's generation: a slot freed and given out
// again gets a new generation, so a stale handle is refused even when its slot lives again,
// and a foreign value finds no slot. Text cells and output blocks come and go by the
// thousand, so a handle costs one table slot and its data, not an object and a set node.
struct GlobalBlock {
    BYTE* data = nullptr;
    size_t size = 0;
    UINT flags = 0;
    int locks = 0;
    uint32_t generation = 0;
    uint32_t nextFree = 0;  // the next free slot's number plus one, while this one is free
    bool live = false;
};

constexpr int kGenerationShift = 32;
constexpr uint64_t kSlotMask = 0xFFFFFFFFu;
constexpr uint32_t kNoFreeSlot = 0;

struct Registry {
    std::mutex mutex;
    std::vector<GlobalBlock> slots;
    uint32_t firstFree = kNoFreeSlot;  // the first free slot's number plus one
    long nLive = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The handle of a slot: its number plus one (so that no handle is null) and its generation.
HGLOBAL MakeHandle(size_t index, uint32_t generation)
{
    const uint64_t value = (uint64_t(generation) << kGenerationShift) | uint64_t(index + 1);
    return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(value));
}

// The live block a handle names, or null for a freed, stale or foreign one.
GlobalBlock* Lookup(HGLOBAL h)
{
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
    const uint64_t number = value & kSlotMask;
    std::vector<GlobalBlock>& slots = registry().slots;
    if (number == 0 || number > slots.size())
        return nullptr;
    GlobalBlock& block = slots[number - 1];
    if (!block.live || block.generation != uint32_t(value >> kGenerationShift))
        return nullptr;
    return &block;
}

// A slot for a new block, from the free ones first; null when the table is full.
GlobalBlock* TakeSlot(size_t& index)
{
    Registry& r = registry();
    if (r.firstFree != kNoFreeSlot) {
        index = r.firstFree - 1;
        r.firstFree = r.slots[index].nextFree;
        return &r.slots[index];
    }
    if (r.slots.size() >= kSlotMask)
        return nullptr;
    index = r.slots.size();
    r.slots.emplace_back();
    return &r.slots.back();
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes)
{
    // A zero-byte block still gets storage, so that locking it gives a valid address.
    BYTE* data = static_cast<BYTE*>((uFlags & GMEM_ZEROINIT) ? std::calloc(dwBytes ? dwBytes : 1, 1) : std::malloc(dwBytes ? dwBytes : 1));
    if (!data)
        return nullptr;
    std::lock_guard lock(registry().mutex);
    size_t index = 0;
    GlobalBlock* block = TakeSlot(index);
    if (!block) {
        std::free(data);
        return nullptr;
    }
    block->data = data;
    block->size = dwBytes;
    block->flags = uFlags;
    block->locks = 0;
    block->live = true;
    ++registry().nLive;
    return MakeHandle(index, block->generation);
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
    Registry& r = registry();
    GlobalBlock* block = Lookup(hMem);
    if (!block)
        return hMem;
    std::free(block->data);
    const size_t index = size_t(block - r.slots.data());
    const uint32_t nextGeneration = block->generation + 1;
    *block = GlobalBlock{};
    block->generation = nextGeneration;
    block->nextFree = r.firstFree;
    r.firstFree = uint32_t(index + 1);
    --r.nLive;
    return nullptr;
}

namespace platform {
long GlobalBlockCount()
{
    std::lock_guard lock(registry().mutex);
    return registry().nLive;
}
} // namespace platform
