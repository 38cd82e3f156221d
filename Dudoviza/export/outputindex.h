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
// Asks for the memory of an item that is drawn soon.
void PrefetchItem(const CGItem* pItem);
// Asks for the memory of the item's kind, selection and bounds, looked at soon.
void PrefetchItemBounds(const CGItem* pItem);

class COutputItemIndex {
public:
    COutputItemIndex() = default;
    // The items of pAll that a picture of the kind draws, each asked for its bounds once.
    COutputItemIndex(CAllLayer* pAll, OutputItems items);

    // Makes the index afresh for pAll in the memory it already holds, so that one picture
    // after another of a drawing touches no new memory for it.
    void Rebuild(CAllLayer* pAll, OutputItems items);
    // Puts into numbers (emptied first) the items that may meet rc, in drawing order: every
    // item whose bounds meet it, and those that decide by bounds of their own (a guilloche's
    // placed members) whatever their bounds. An item whose bounds come within a float's
    // rounding of rc may be among them too: each item's own drawing tests its exact bounds.
    void ItemsMeeting(const CFRect& rc, std::vector<OutputItemNumber>& numbers) const;
    CGItem* GetItem(OutputItemNumber nItem) const { return m_items[nItem]; }
    size_t GetCount() const { return m_items.size(); }

private:
    // The bounds in floats rounded outward, so that the entries stay small (a picture
    // reads them once for each strip) and never leave out an item the exact test takes.
    struct Entry {
        float top;
        float bottom;
        float left;
        float right;
        // The greatest bottom of this entry's bounds and of those sorted before it, so that
        // the entries that end above an area are passed over without looking at each.
        float reach;
        OutputItemNumber nItem;
    };
    using EntryList = std::vector<Entry>;
    // The entries that can meet rc: from the first whose reach is not short of rc's top to the
    // last whose top is not past rc's bottom.
    std::pair<EntryList::const_iterator, EntryList::const_iterator> Candidates(const CFRect& rc) const;
    // Takes the items of one layer from m_items[nFirst] on, keeping those the picture draws.
    void AddLayerItems(size_t nFirst, OutputItems items);
    void Add(CGItem* pItem);
    // Sets the entries' reach, in their order.
    void SetReach();

    // The picture's items in drawing order.
    std::vector<CGItem*> m_items;
    // Sorted by the top of their bounds.
    EntryList m_entries;
    // Drawn into every area: the items' own drawing decides.
    std::vector<OutputItemNumber> m_always;
};
