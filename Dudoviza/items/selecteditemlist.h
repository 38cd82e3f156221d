// The drawing's two lists of item links: CItemIDList (the items an area selection collected)
// and its selection CSELECTEDITEMLIST. Every item listed in a selection has its selected flag
// set; these operations keep flag and membership together.
#pragma once

#include "Dudoviza/items/gextitem.h"
#include "platform/core/list.h"

class CItemIDList : public CList<CGExtItem, CGExtItem> {
public:
    CItemIDList() : CList(10) {}

    // Sets the item's selected flag and appends the link (twice if it is there already).
    POSITION AddSelectedItem(CGExtItem link);
    void AddList(CList<CGExtItem, CGExtItem>& other);
    // The first link, head to tail, whose item has the id; null when none.
    POSITION FindByID(int nID) const;
};

class CSELECTEDITEMLIST : public CItemIDList {
public:
    CSELECTEDITEMLIST() = default;

    POSITION FindItem(const CGItem* pItem) const;
    // Clears every listed item's flag, then empties the list (the items stay).
    void RemoveAllSelected();
    void MarkAllSelected();
    // Clears the flag of the item at the position and removes its link.
    void RemoveItemAt(POSITION pos);
    // Sets the item's selected flag and links it in before pos; returns its position.
    POSITION InsertSelectedItemBefore(POSITION pos, CGItem* pItem);
};
