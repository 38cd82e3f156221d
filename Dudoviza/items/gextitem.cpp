#include "Dudoviza/items/gextitem.h"

#include "Dudoviza/items/gitem.h"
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
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount) {
        const size_t nLoadedBefore = ar.GetLoadedCount();
        CGExtItem link;
        link.Serialize(ar);
        // A new object always adds to the archive's map; a reference adds nothing.
        if (link.m_pItem != nullptr && ar.GetLoadedCount() == nLoadedBefore)
            AfxThrowArchiveException(CArchiveException::badIndex);
        list.AddTail(link);
    }
}

template <>
void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->Serialize(ar);
}
