#include "Dudoviza/items/selecteditemlist.h"

#include "Dudoviza/items/gitem.h"
#include "platform/core/debug.h"

POSITION CItemIDList::AddSelectedItem(CGExtItem link)
{
    if (link.m_pItem != nullptr)
        link.m_pItem->m_bSelected = 1;
    return AddTail(link);
}

void CItemIDList::AddList(CList<CGExtItem, CGExtItem>& other)
{
    // Counted, so that adding the list to itself ends.
    POSITION pos = other.GetHeadPosition();
    for (INT_PTR n = other.GetCount(); n > 0 && pos != nullptr; --n)
        AddSelectedItem(other.GetNext(pos));
}

POSITION CItemIDList::FindByID(int nID) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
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
    RemoveAt(pos);
}

POSITION CSELECTEDITEMLIST::InsertSelectedItemBefore(POSITION pos, CGItem* pItem)
{
    if (pItem != nullptr)
        pItem->m_bSelected = 1;
    return InsertBefore(pos, CGExtItem(pItem));
}
