/*
 * Finds or makes the pen for a line's look and lends such pens to a view for one drawing pass.
 * LinePenFor asks the view's cache first and falls back to the caller's own pen; CLinePenPass puts
 * its cache into the view and restores the earlier one when it ends.
 */
#include "Dudoviza/items/linepencache.h"

#include "Dudoviza/items/itemview.h"

CPen* CLinePenCache::PenFor(const CLineCharacter* pLine, CViewMapping* pView)
{
    const LinePenLook look = LineCharacterPenLook(pLine, pView);
    for (Entry& entry : m_entries)
        if (entry.pPen != nullptr && entry.look == look)
            return entry.pPen.get();
    auto pPen = std::make_unique<CPen>();
    if (!CreateLinePen(pPen.get(), look))
        return nullptr;
    // The ninth look lands in slot 0 again and deletes the pen there, so a returned pointer holds
    // only until the eighth new look after it.
    Entry& entry = m_entries[m_nNext];
    m_nNext = (m_nNext + 1) % kPens;
    entry.look = look;
    entry.pPen = std::move(pPen);
    return entry.pPen.get();
}

CPen* LinePenFor(const CLineCharacter* pLine, CItemView* pView, CPen* pOwn)
{
    CLinePenCache* pPens = pView != nullptr ? pView->GetLinePenCache() : nullptr;
    if (CPen* pKept = pPens != nullptr ? pPens->PenFor(pLine, pView) : nullptr)
        return pKept;
    CreateLineCharacterPen(pOwn, pLine, pView);
    return pOwn;
}

CLinePenPass::CLinePenPass(CItemView* pView)
{
    // A view with pens of its own (an output's) keeps them; a pass inside a pass keeps the
    // outer one's.
    if (pView == nullptr || pView->GetLinePenCache() != nullptr)
        return;
    m_pView = pView;
    m_pHad = pView->LendLinePens(&m_Pens);
}

CLinePenPass::~CLinePenPass()
{
    if (m_pView != nullptr)
        m_pView->LendLinePens(m_pHad);
}
