#include "Dudoviza/items/linepencache.h"

CPen* CLinePenCache::PenFor(const CLineCharacter* pLine, CViewMapping* pView)
{
    const LinePenLook look = LineCharacterPenLook(pLine, pView);
    for (Entry& entry : m_entries)
        if (entry.pPen != nullptr && entry.look == look)
            return entry.pPen.get();
    auto pPen = std::make_unique<CPen>();
    if (!CreateLinePen(pPen.get(), look))
        return nullptr;
    Entry& entry = m_entries[m_nNext];
    m_nNext = (m_nNext + 1) % kPens;
    entry.look = look;
    entry.pPen = std::move(pPen);
    return entry.pPen.get();
}
