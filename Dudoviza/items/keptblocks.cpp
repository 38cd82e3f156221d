#include "Dudoviza/items/keptblocks.h"

#include <array>
#include <new>

namespace itemblocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreedBlocks = false;
#else
constexpr bool kKeepFreedBlocks = true;
#endif

constexpr std::size_t kKeptKinds = static_cast<std::size_t>(BlockKind::Count);

struct KeptFreeBlock {
    KeptFreeBlock* pNext;
};

struct KeptStore {
    KeptFreeBlock* pHead = nullptr;
    std::size_t nCount = 0;
    // The size of the blocks kept, set by the first one: an object of another size (a class
    // derived from the kind) goes to the heap.
    std::size_t nSize = 0;
};

// Trivially destructible, so that it can still be read while the thread ends, after the
// stores were emptied (an item freed by another thread-exit destructor then goes to the heap).
struct KeptThreadStores {
    std::array<KeptStore, kKeptKinds> stores;
    bool bArmed;   // the emptying at the thread's end is set up
    bool bClosed;  // the thread is ending: nothing more is kept
};
// This library is loaded with the program, never opened later: its thread variables can take
// the direct access, not a look-up call on every block.
__attribute__((tls_model("initial-exec"))) thread_local KeptThreadStores tKeptStores{};

void FreeKeptStore(KeptStore& store) noexcept
{
    while (store.pHead != nullptr) {
        KeptFreeBlock* pBlock = store.pHead;
        store.pHead = pBlock->pNext;
        ::operator delete(static_cast<void*>(pBlock), store.nSize);
    }
    store.nCount = 0;
}

// Empties the stores when the thread ends; made with the first block kept.
struct KeptReturnAtExit {
    bool bArmed = false;
    ~KeptReturnAtExit()
    {
        for (KeptStore& store : tKeptStores.stores)
            FreeKeptStore(store);
        tKeptStores.bClosed = true;
    }
};
thread_local KeptReturnAtExit tKeptReturn;

KeptStore& KeptStoreOf(BlockKind kind)
{
    return tKeptStores.stores[static_cast<std::size_t>(kind)];
}

} // namespace

void* TakeBlock(BlockKind kind, std::size_t nSize)
{
    KeptStore& store = KeptStoreOf(kind);
    if (store.pHead != nullptr && store.nSize == nSize) {
        KeptFreeBlock* pBlock = store.pHead;
        store.pHead = pBlock->pNext;
        --store.nCount;
        return pBlock;
    }
    return ::operator new(nSize);
}

namespace {

// A block the store cannot take as it is: the first of its size kept (the store empty), or one
// for the heap. Out of line, so that the common case saves no registers for it.
__attribute__((noinline)) void GiveBlockSlowly(KeptStore& store, void* pBlock, std::size_t nSize) noexcept
{
    const bool bKeep = kKeepFreedBlocks && !tKeptStores.bClosed && store.nCount == 0
                       && nSize >= sizeof(KeptFreeBlock);
    if (!bKeep) {
        ::operator delete(pBlock, nSize);
        return;
    }
    if (!tKeptStores.bArmed) {
        tKeptReturn.bArmed = true;
        tKeptStores.bArmed = true;
    }
    store.nSize = nSize;
    store.pHead = new (pBlock) KeptFreeBlock{store.pHead};
    ++store.nCount;
}

} // namespace

void GiveBlock(BlockKind kind, void* pBlock, std::size_t nSize) noexcept
{
    if (pBlock == nullptr)
        return;
    KeptStore& store = KeptStoreOf(kind);
    // The common case first, in few instructions: a store already keeping blocks of this size
    // (so armed, and of a size that holds the link) with room left.
    if (kKeepFreedBlocks && store.nCount != 0 && store.nSize == nSize && store.nCount < MAX_KEPT_BLOCKS
        && !tKeptStores.bClosed) {
        store.pHead = new (pBlock) KeptFreeBlock{store.pHead};
        ++store.nCount;
        return;
    }
    if (store.nCount != 0) {
        ::operator delete(pBlock, nSize);
        return;
    }
    GiveBlockSlowly(store, pBlock, nSize);
}

std::size_t KeptBlockCount(BlockKind kind)
{
    return KeptStoreOf(kind).nCount;
}

} // namespace itemblocks
