#pragma once
// The test the update handlers put to the selection: is there any selected item of a kind?
// The answer is known at the first such item, so the walk ends there; a drawing of many
// selected items is not read whole on every idle pass.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/items/gitem.h"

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
