// CItemMark: an item a record does not own, remembered so that it is recognised only while it
// lives. An address alone is not enough: once the item is deleted the allocator may give the
// same address to the next item made. The mark keeps the id the drawing gave the item beside
// its address; a drawing hands out each id once, so a later item at that address differs in
// its id. The address is only compared, never read.
#pragma once

#include "Dudoviza/items/gitem.h"

struct CItemMark {
    CItemMark() = default;
    // Taken while the item lives (null: no item). Implicit, so that a record's lists take the
    // items their callers hand in.
    CItemMark(const CGItem* pItem) : m_pItem(pItem), m_nID(pItem != nullptr ? pItem->GetID() : -1) {}

    bool IsNull() const { return m_pItem == nullptr; }
    // The same item, judged by a listed (so living) candidate.
    bool Names(const CGItem* pItem) const { return pItem != nullptr && pItem == m_pItem && pItem->GetID() == m_nID; }
    bool operator==(const CItemMark& other) const = default;

    const CGItem* m_pItem = nullptr;
    int m_nID = -1;
};
