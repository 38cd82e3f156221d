#include "platform/core/pointerindexmap.h"

#include "platform/core/debug.h"

#include <algorithm>

namespace {

// Room for a small archive's classes and objects before the first growth.
constexpr size_t kFirstSlots = 1024;

} // namespace

CPointerIndexMap::CPointerIndexMap() = default;

size_t CPointerIndexMap::FreeSlotOf(const void* p) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = SlotOf(p);
    while (m_slots[i].p != nullptr)
        i = (i + 1) & mask;
    return i;
}

const DWORD* CPointerIndexMap::Find(const void* p) const
{
    ASSERT(p != nullptr);
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(p);; i = (i + 1) & mask) {
        const CSlot& slot = m_slots[i];
        if (slot.p == p)
            return &slot.nIndex;
        if (slot.p == nullptr)
            return nullptr;
    }
}

void CPointerIndexMap::Add(const void* p, DWORD nIndex)
{
    ASSERT(p != nullptr);
    if (2 * (m_nCount + 1) > m_slots.size())
        Rehash(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
    m_slots[FreeSlotOf(p)] = {p, nIndex};
    ++m_nCount;
}

void CPointerIndexMap::Reserve(size_t nEntries)
{
    size_t nSlots = std::max(kFirstSlots, m_slots.size());
    while (nSlots < 2 * nEntries)
        nSlots *= 2;
    if (nSlots > m_slots.size())
        Rehash(nSlots);
}

void CPointerIndexMap::Rehash(size_t nSlots)
{
    std::vector<CSlot> old(nSlots);
    // The new table takes the member's place; the old one is walked and freed.
    m_slots.swap(old);
    for (const CSlot& slot : old)
        if (slot.p != nullptr)
            m_slots[FreeSlotOf(slot.p)] = slot;
}
