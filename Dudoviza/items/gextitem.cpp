#include "Dudoviza/items/gextitem.h"

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/ownedlist.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <algorithm>

IMPLEMENT_SERIAL(CGExtItem, CObject, 1)

namespace {

// The room for the first items a list reads. Each later room is as large as the items read so
// far (and no larger than the items still to come): a list of n items takes about log2(n)
// blocks where one block of ten nodes after another took n / 10, and a damaged count reserves
// no more than the items the data really held.
constexpr DWORD_PTR kFirstItemRoom = 4;

} // namespace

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
    DWORD_PTR nRoom = 0;
    DWORD_PTR nRead = 0;
    for (DWORD_PTR nCount = ar.ReadCount(); nCount > 0; --nCount, ++nRead) {
        if (nRoom == 0) {
            nRoom = std::min(nCount, std::max(kFirstItemRoom, nRead));
            list.ReserveNodes(static_cast<INT_PTR>(nRoom));
        }
        list.AddTail(CGExtItem(ReadOwnedObject<CGItem>(ar)));
        --nRoom;
    }
}

template <>
void SerializeElements<CGExtItem>(CArchive& ar, CGExtItem* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->Serialize(ar);
}
