// The items a picture draws, found by their bounds: a picture drawn in strips asks for the
// items that may meet each strip instead of offering every strip every item, and draws them
// in the drawing's order, so the pixels are those of offering them all.
#pragma once

#include "Dudoviza/export/mappedallocator.h"
#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/geometry/frect.h"

#include <cstddef>
#include <vector>

class CAllLayer;
class CGItem;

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
        size_t nOrder = 0;
        CGItem* pItem = nullptr;
    };
    using EntryList = std::vector<Entry, CMappedAllocator<Entry>>;
    // The entries whose bounds' tops come before rc's bottom, which are all that can meet it.
    EntryList::const_iterator EndOfCandidates(const CFRect& rc) const;
    void Add(CGItem* pItem);

    // Sorted by the top of their bounds.
    EntryList m_entries;
    // Drawn into every area: the items' own drawing decides.
    EntryList m_always;
};
