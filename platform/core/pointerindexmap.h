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

    // Where the probe for p starts, the step it goes on by, and the first free slot on the way.
    size_t SlotOf(const void* p) const;
    static size_t StepOf(const void* p);
    size_t FreeSlotOf(const void* p) const;
    // Moves the entries into a table of nSlots (a power of two, more than twice the count).
    void Rehash(size_t nSlots);

    // Empty until the first entry (a loading archive never needs it), then a power of two
    // long and never more than half full.
    std::vector<CSlot> m_slots;
    size_t m_nCount = 0;
};
