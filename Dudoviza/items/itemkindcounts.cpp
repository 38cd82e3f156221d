/*
 * Takes links off the per-type counters and answers how many are listed, so a question about
 * several types costs a few additions.
 */
#include "Dudoviza/items/itemkindcounts.h"

#include "platform/core/debug.h"

void CItemKindCounts::Leave(const CGItem* pItem)
{
    if (pItem == nullptr || !IsCounted(pItem->GetItemType()))
        return;
    INT_PTR& nCount = m_nCounts[pItem->GetItemType()];
    // A link leaves only after it entered.
    ASSERT(nCount > 0);
    if (nCount > 0)
        --nCount;
}

INT_PTR CItemKindCounts::Of(int nType) const
{
    return IsCounted(nType) ? m_nCounts[nType] : 0;
}

INT_PTR CItemKindCounts::Of(std::span<const int> types) const
{
    INT_PTR nCount = 0;
    // A type given twice is counted twice.
    for (const int nType : types)
        nCount += Of(nType);
    return nCount;
}
