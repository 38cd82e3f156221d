// CPointerIndexMap: the numbers an archive gave the objects and classes it has written, by
// address. A drawing writes one entry per object, so the table is one flat block probed in
// place (no node per entry, one block freed at the end) instead of a node-based hash map.
#pragma once

#include "platform/core/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CPointerIndexMap {
public:
    CPointerIndexMap();

    // The index given to p, or nullptr when p has none. p must not be null.
    const DWORD* Find(const void* p) const;
    // Gives p its index; p must not have one yet and must not be null.
    void Add(const void* p, DWORD nIndex);
    size_t GetCount() const { return m_nCount; }
    // Room for nEntries in all without growing on the way.
    void Reserve(size_t nEntries);

private:
    struct CSlot {
        const void* p = nullptr; // null: the slot is free
        DWORD nIndex = 0;
    };

    // Objects are written much in the order they were made, so neighbours in memory are
    // looked up one after the other: a page's objects start their probes in one window of
    // the table, in the order of their offsets, and the table is walked nearly in order
    // instead of a cache miss for each object. Windows are scattered by Fibonacci hashing
    // of the page number.
    static constexpr unsigned kPageShift = 16;
    static constexpr unsigned kGrainShift = 4; // the heap's alignment: one slot per grain
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;

    // Where the probe for p starts, and the first free slot from there.
    size_t SlotOf(const void* p) const
    {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        const std::uint64_t window = (static_cast<std::uint64_t>(a >> kPageShift) * kSpread) >> 32;
        const std::uint64_t grain = (a & ((std::uintptr_t {1} << kPageShift) - 1)) >> kGrainShift;
        return static_cast<size_t>(window + grain) & (m_slots.size() - 1);
    }
    size_t FreeSlotOf(const void* p) const;
    // Moves the entries into a table of nSlots (a power of two, more than twice the count).
    void Rehash(size_t nSlots);

    // Empty until the first entry (a loading archive never needs it), then a power of two
    // long and never more than half full.
    std::vector<CSlot> m_slots;
    size_t m_nCount = 0;
};
