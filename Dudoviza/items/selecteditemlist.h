// The drawing's two lists of item links: CItemIDList (the items an area selection collected)
// and its selection CSELECTEDITEMLIST. Every item listed in a selection has its selected flag
// set; these operations keep flag and membership together.
#pragma once

#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/itemkindcounts.h"
#include "platform/core/list.h"

#include <span>

class CItemIDList : public CList<CGExtItem, CGExtItem> {
public:
    CItemIDList() : CList(10) {}

    // Sets the item's selected flag and appends the link (twice if it is there already).
    POSITION AddSelectedItem(CGExtItem link);
    void AddList(CList<CGExtItem, CGExtItem>& other);
    // The first link, head to tail, whose item has the id; null when none.
    POSITION FindByID(int nID) const;
};

// The selection also counts its links by item type (CItemKindCounts). Every way a link enters
// or leaves it keeps the counts: its own operations and the list operations below, which
// stand in for the list's own. The links are read-only from outside: a link is changed by
// taking it out and putting another in.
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

    // The links whose item has the type, or any of the types; read from the counts.
    INT_PTR CountOfType(int nType) const { return m_Kinds.Of(nType); }
    INT_PTR CountOfTypes(std::span<const int> types) const { return m_Kinds.Of(types); }

    POSITION AddSelectedItem(CGExtItem link);
    void AddList(CList<CGExtItem, CGExtItem>& other);

    POSITION AddHead(CGExtItem link);
    POSITION AddTail(CGExtItem link);
    POSITION InsertBefore(POSITION pos, CGExtItem link);
    POSITION InsertAfter(POSITION pos, CGExtItem link);
    void SetAt(POSITION pos, CGExtItem link);
    CGExtItem RemoveHead();
    CGExtItem RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();
    // Loading replaces the links: the counts are taken again from what was read.
    void Serialize(CArchive& ar) override;

    const CGExtItem& GetHead() const { return CItemIDList::GetHead(); }
    const CGExtItem& GetTail() const { return CItemIDList::GetTail(); }
    const CGExtItem& GetNext(POSITION& rPosition) const { return CItemIDList::GetNext(rPosition); }
    const CGExtItem& GetPrev(POSITION& rPosition) const { return CItemIDList::GetPrev(rPosition); }
    const CGExtItem& GetAt(POSITION position) const { return CItemIDList::GetAt(position); }
    const_iterator begin() const { return CItemIDList::begin(); }
    const_iterator end() const { return CItemIDList::end(); }

private:
    void Recount();

    CItemKindCounts m_Kinds;
};
