#include "Dudoviza/items/gextitem.h"

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/ownedlist.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

IMPLEMENT_SERIAL(CGExtItem, CObject, 1)

void CGExtItem::DeleteItem()
{
    if (m_pItem != nullptr)
        ASSERT_VALID(m_pItem);
    delete m_pItem;
    m_pItem = nullptr;
}

void CGExtItem::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_pItem;
    else
        ar >> m_pItem;
}

void LoadOwnedItems(CArchive& ar, CList<CGExtItem, CGExtItem>& list)
{
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount)
        list.AddTail(CGExtItem(ReadOwnedObject<CGItem>(ar)));
}

template <>
void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->Serialize(ar);
}
