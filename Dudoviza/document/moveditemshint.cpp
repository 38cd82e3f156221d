#include "Dudoviza/document/moveditemshint.h"

#include "Dudoviza/items/gitem.h"

void CMovedItemsHint::Move(CGItem* pItem, double dx, double dy)
{
    // The item's bounds are read while its memory is at hand for the move; a move carries
    // computed bounds along, so the second read costs no computation.
    const CFRect before = pItem->GetBoundRect(FALSE);
    pItem->Offset(dx, dy);
    Note(before, pItem->GetBoundRect(FALSE));
}

void CMovedItemsHint::Note(const CFRect& before, const CFRect& after)
{
    // Each side is tested for a NaN corner once: a large move notes every item it moves.
    const BOOL bBeforeApart = HasNaNCorner(before);
    const BOOL bAfterApart = HasNaNCorner(after);
    ++m_nItems;
    if (!bBeforeApart)
        Unite(before, m_rcBefore, m_bAnyBefore);
    if (!bAfterApart)
        Unite(after, m_rcAfter, m_bAnyAfter);
    if (m_nItems == kItemsRepaintedOneByOne + 1)
        KeepOnlyDamaged();
    const bool bFew = m_nItems <= kItemsRepaintedOneByOne;
    if (bFew || bBeforeApart)
        m_Apart.push_back(before);
    if (bFew || bAfterApart)
        m_Apart.push_back(after);
}

void CMovedItemsHint::Unite(const CFRect& rc, CFRect& united, BOOL& bAny)
{
    if (bAny) {
        united.IncludeRect(rc);
        return;
    }
    united = rc;
    bAny = TRUE;
}

void CMovedItemsHint::KeepOnlyDamaged()
{
    std::erase_if(m_Apart, [](const CFRect& rc) { return !HasNaNCorner(rc); });
}

std::vector<CFRect> CMovedItemsHint::GetAreas() const
{
    std::vector<CFRect> areas = m_Apart;
    if (m_nItems <= kItemsRepaintedOneByOne)
        return areas;
    if (m_bAnyBefore)
        areas.push_back(m_rcBefore);
    if (m_bAnyAfter)
        areas.push_back(m_rcAfter);
    return areas;
}
