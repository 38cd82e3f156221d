#include "platform/core/pointerindexmap.h"

#include "platform/core/debug.h"

#include <algorithm>

namespace {

// Room for a small archive's classes and objects before the first growth.
constexpr size_t kFirstSlots = 1024;

// Objects are written much in the order they were made, so neighbours in memory are looked
// up one after the other: the objects of one run of memory start their probes in one window
// of the table, in the order of their offsets, and the table is walked nearly in order
// instead of taking a cache miss for each object. Windows are scattered by Fibonacci
// hashing of the run's number. Where windows meet (or objects lie packed at the heap's
// alignment), a probe goes on by a step of its own (odd, so that it reaches every slot)
// instead of into the next slot, which would pile whole windows onto each other.
constexpr unsigned kRunShift = 14;
constexpr unsigned kGrainShift = 4; // the heap's alignment: one slot per grain
constexpr unsigned kStepShift = 40;
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;

std::uint64_t Spread(std::uint64_t v)
{
    return v * kSpread;
}

} // namespace

CPointerIndexMap::CPointerIndexMap() = default;

size_t CPointerIndexMap::SlotOf(const void* p) const
{
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
    const std::uint64_t window = Spread(a >> kRunShift) >> 32;
    const std::uint64_t grain = (a & ((std::uintptr_t {1} << kRunShift) - 1)) >> kGrainShift;
    return static_cast<size_t>(window + grain) & (m_slots.size() - 1);
}

size_t CPointerIndexMap::StepOf(const void* p)
{
    return static_cast<size_t>(Spread(reinterpret_cast<std::uintptr_t>(p) >> kGrainShift) >> kStepShift) | 1;
}

size_t CPointerIndexMap::FreeSlotOf(const void* p) const
{
    const size_t mask = m_slots.size() - 1;
    const size_t step = StepOf(p);
    size_t i = SlotOf(p);
    while (m_slots[i].p != nullptr)
        i = (i + step) & mask;
    return i;
}

const DWORD* CPointerIndexMap::Find(const void* p) const
{
    ASSERT(p != nullptr);
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    const size_t step = StepOf(p);
    for (size_t i = SlotOf(p);; i = (i + step) & mask) {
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
