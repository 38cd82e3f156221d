#include "Dudoviza/generators/unwrapgroup.h"

#include "Dudoviza/items/groupitem.h"

CGItem* UnwrapGroup(CGroupItem* pGroup)
{
    if (pGroup == nullptr)
        return nullptr;
    const int nCount = pGroup->GetCount();
    if (nCount == 0) {
        delete pGroup;
        return nullptr;
    }
    if (nCount > 1)
        return pGroup;
    // The member leaves the group's list first, so that deleting the group leaves it alone.
    CGItem* pMember = pGroup->GetHead().m_pItem;
    pGroup->DetachChildren();
    delete pGroup;
    return pMember;
}
