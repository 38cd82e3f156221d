// CItemKindCounts: how many links of a list hold an item of each type, kept as the links
// enter and leave the list. The update handlers ask the selection such questions ("is a group
// selected?", "are two paths selected?") on every idle pass; with the counts the answer does
// not read the selected items, however many there are.
//
// An item's type is set when the item is made or read and does not change while it is
// listed, so the type an item is counted under when it enters is the one it leaves with.
#pragma once

#include "Dudoviza/items/gitem.h"

#include <array>
#include <span>

class CItemKindCounts {
public:
    // One more or one fewer link of the item's type; a null link or a type outside the known
    // codes (a damaged file's) is not counted.
    void Enter(const CGItem* pItem)
    {
        if (pItem != nullptr && IsCounted(pItem->GetItemType()))
            ++m_nCounts[pItem->GetItemType()];
    }
    void Leave(const CGItem* pItem);
    // The list became empty.
    void Clear() { m_nCounts.fill(0); }

    // The links whose item has the type.
    INT_PTR Of(int nType) const;
    // The links whose item has any of the types.
    INT_PTR Of(std::span<const int> types) const;

private:
    static constexpr int kTypeCount = ITEM_CLIP + 1;
    static bool IsCounted(int nType) { return nType >= 0 && nType < kTypeCount; }

    std::array<INT_PTR, kTypeCount> m_nCounts {};
};
