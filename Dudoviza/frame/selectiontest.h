#pragma once
// The tests the update handlers put to the selection. A question about item types is
// answered from the counts the selection keeps of its links by type, so the idle pass costs
// the same with a hundred thousand selected items as with one. Any other test walks the
// selection and ends at the first item that satisfies it.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/items/gitem.h"

#include <span>

// How many selected links hold an item of the type, or of any of the types.
inline INT_PTR SelectedOfType(const CAllLayer* pDrawing, int nType)
{
    return pDrawing != nullptr ? pDrawing->m_SelectedList.CountOfType(nType) : 0;
}

inline INT_PTR SelectedOfTypes(const CAllLayer* pDrawing, std::span<const int> types)
{
    return pDrawing != nullptr ? pDrawing->m_SelectedList.CountOfTypes(types) : 0;
}

// Does any selected item satisfy the test?
template <typename Test>
BOOL AnySelected(const CAllLayer* pDrawing, Test test)
{
    if (pDrawing == nullptr)
        return FALSE;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        if (link.m_pItem != nullptr && test(link.m_pItem))
            return TRUE;
    }
    return FALSE;
}
