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

template <>
void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->Serialize(ar);
}
