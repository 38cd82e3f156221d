// The items a picture draws, found by their bounds: a picture drawn in strips asks for the
// items that may meet each strip instead of offering every strip every item, and draws them
// in the drawing's order, so the pixels are those of offering them all.
#pragma once

#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/geometry/frect.h"

#include <cstddef>
#include <utility>
#include <vector>

class CAllLayer;
class CGItem;

// How many items ahead a walk over the items asks for their memory, and how much of each.
constexpr size_t kItemsAhead = 8;
constexpr size_t kCacheLine = 64;
constexpr size_t kPrefetchBytes = 384;
// Asks for the memory of an item that is looked at soon.
void PrefetchItem(const CGItem* pItem);

class COutputItemIndex {
public:
    COutputItemIndex() = default;
    // The items of pAll that a picture of the kind draws, each asked for its bounds once.
    COutputItemIndex(CAllLayer* pAll, OutputItems items);

    // The part of the index whose items may meet rc (for a band, before its strips).
    COutputItemIndex Within(const CFRect& rc) const;
    // The items that may meet rc, in drawing order: those whose bounds meet it, and those that
    // decide by bounds of their own (a guilloche's placed members) whatever their bounds.
    std::vector<CGItem*> ItemsMeeting(const CFRect& rc) const;
    size_t GetCount() const { return m_entries.size() + m_always.size(); }

private:
    struct Entry {
        CFRect bounds;
        // The greatest bottom of this entry's bounds and of those sorted before it, so that
        // the entries that end above an area are passed over without looking at each.
        double dReach = 0.0;
        size_t nOrder = 0;
        CGItem* pItem = nullptr;
    };
    using EntryList = std::vector<Entry>;
    // The entries that can meet rc: from the first whose reach is not short of rc's top to the
    // last whose top is not past rc's bottom.
    std::pair<EntryList::const_iterator, EntryList::const_iterator> Candidates(const CFRect& rc) const;
    void Add(CGItem* pItem);
    // Sets the entries' reach, in their order.
    void SetReach();

    // Sorted by the top of their bounds.
    EntryList m_entries;
    // Drawn into every area: the items' own drawing decides.
    EntryList m_always;
};
