/*
 * Keeps the links of the item lists, the selected flags of the linked items and, for the
 * selection, the counts by item type in step. AddSelectedItem sets the flag and then appends; in
 * the selection that append is its own AddTail, which enters the item in m_Kinds before the base
 * list stores the link. The plain list operations update links and counts but leave the flags
 * alone.
 */
#include "Dudoviza/items/selecteditemlist.h"

#include "Dudoviza/items/gitem.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

namespace {

void MarkSelected(const CGExtItem& link)
{
    if (link.m_pItem != nullptr)
        link.m_pItem->m_bSelected = 1;
}

// Each link of the other list selected into the list, through the list's own AddSelectedItem.
template <class LIST>
void AddEachSelected(LIST& list, CList<CGExtItem, CGExtItem>& other)
{
    // Counted, so that adding the list to itself ends.
    POSITION pos = other.GetHeadPosition();
    // A list of three links added to itself ends with six: n stays fixed at 3 while the tail grows
    // ahead of pos.
    for (INT_PTR n = other.GetCount(); n > 0 && pos != nullptr; --n)
        list.AddSelectedItem(other.GetNext(pos));
}

} // namespace

POSITION CItemIDList::AddSelectedItem(CGExtItem link)
{
    MarkSelected(link);
    return AddTail(link);
}

void CItemIDList::AddList(CList<CGExtItem, CGExtItem>& other)
{
    AddEachSelected(*this, other);
}

POSITION CItemIDList::FindByID(int nID) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following link, so the position to return is saved first.
        const POSITION at = pos;
        const CGItem* pItem = GetNext(pos).m_pItem;
        if (pItem != nullptr && pItem->GetID() == nID)
            return at;
    }
    return nullptr;
}

POSITION CSELECTEDITEMLIST::FindItem(const CGItem* pItem) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (GetNext(pos).m_pItem == pItem)
            return at;
    }
    return nullptr;
}

void CSELECTEDITEMLIST::RemoveAllSelected()
{
    // The flags are cleared while the links still lead to the items; after RemoveAll they could no
    // longer be reached from here.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = GetNext(pos).m_pItem;
        ASSERT(pItem != nullptr);
        if (pItem != nullptr)
            pItem->m_bSelected = 0;
    }
    RemoveAll();
}

void CSELECTEDITEMLIST::MarkAllSelected()
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = GetNext(pos).m_pItem;
        if (pItem != nullptr)
            pItem->m_bSelected = 1;
    }
}

void CSELECTEDITEMLIST::RemoveItemAt(POSITION pos)
{
    CGItem* pItem = GetAt(pos).m_pItem;
    if (pItem != nullptr)
        pItem->m_bSelected = 0;
    // This is the class's own RemoveAt, which also takes the item out of the counts.
    RemoveAt(pos);
}

POSITION CSELECTEDITEMLIST::InsertSelectedItemBefore(POSITION pos, CGItem* pItem)
{
    if (pItem != nullptr)
        pItem->m_bSelected = 1;
    return InsertBefore(pos, CGExtItem(pItem));
}

POSITION CSELECTEDITEMLIST::AddSelectedItem(CGExtItem link)
{
    MarkSelected(link);
    return AddTail(link);
}

void CSELECTEDITEMLIST::AddList(CList<CGExtItem, CGExtItem>& other)
{
    // Select All hands a whole layer over: its nodes are taken in one piece, side by side.
    ReserveNodes(other.GetCount());
    // Passing *this as the selection makes the template call this class's AddSelectedItem; the
    // inherited AddList would call the one in CItemIDList.
    AddEachSelected(*this, other);
}

POSITION CSELECTEDITEMLIST::AddHead(CGExtItem link)
{
    m_Kinds.Enter(link.m_pItem);
    return CItemIDList::AddHead(link);
}

POSITION CSELECTEDITEMLIST::AddTail(CGExtItem link)
{
    m_Kinds.Enter(link.m_pItem);
    return CItemIDList::AddTail(link);
}

POSITION CSELECTEDITEMLIST::InsertBefore(POSITION pos, CGExtItem link)
{
    m_Kinds.Enter(link.m_pItem);
    return CItemIDList::InsertBefore(pos, link);
}

POSITION CSELECTEDITEMLIST::InsertAfter(POSITION pos, CGExtItem link)
{
    m_Kinds.Enter(link.m_pItem);
    return CItemIDList::InsertAfter(pos, link);
}

void CSELECTEDITEMLIST::SetAt(POSITION pos, CGExtItem link)
{
    // The old link must leave the counts before SetAt overwrites it, as its item is read from the
    // list.
    m_Kinds.Leave(GetAt(pos).m_pItem);
    m_Kinds.Enter(link.m_pItem);
    CItemIDList::SetAt(pos, link);
}

CGExtItem CSELECTEDITEMLIST::RemoveHead()
{
    m_Kinds.Leave(GetHead().m_pItem);
    return CItemIDList::RemoveHead();
}

CGExtItem CSELECTEDITEMLIST::RemoveTail()
{
    m_Kinds.Leave(GetTail().m_pItem);
    return CItemIDList::RemoveTail();
}

void CSELECTEDITEMLIST::RemoveAt(POSITION pos)
{
    m_Kinds.Leave(GetAt(pos).m_pItem);
    CItemIDList::RemoveAt(pos);
}

void CSELECTEDITEMLIST::RemoveAll()
{
    m_Kinds.Clear();
    CItemIDList::RemoveAll();
}

void CSELECTEDITEMLIST::Serialize(CArchive& ar)
{
    // Storing changes no links, so the counts stand.
    if (ar.IsStoring()) {
        CItemIDList::Serialize(ar);
        return;
    }
    // The list reads its links in with its own insertions; a failed read leaves those read.
    try {
        CItemIDList::Serialize(ar);
    } catch (...) {
        // The counts must match the links already read before the exception goes on to the caller.
        Recount();
        throw;
    }
    Recount();
}

void CSELECTEDITEMLIST::Recount()
{
    // Starting from empty counts keeps links counted earlier from being counted twice.
    m_Kinds.Clear();
    for (const CGExtItem& link : *this)
        m_Kinds.Enter(link.m_pItem);
}
