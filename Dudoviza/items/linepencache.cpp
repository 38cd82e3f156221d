#include "Dudoviza/items/linepencache.h"

CPen* CLinePenCache::PenFor(const CLineCharacter* pLine, CViewMapping* pView)
{
    const LinePenSpec spec = LineCharacterPenSpec(pLine, pView);
    for (Entry& entry : m_entries)
        if (entry.pPen != nullptr && entry.spec == spec)
            return entry.pPen.get();
    auto pPen = std::make_unique<CPen>();
    if (!CreateLinePen(pPen.get(), spec))
        return nullptr;
    Entry& entry = m_entries[m_nNext];
    m_nNext = (m_nNext + 1) % kPens;
    entry.spec = spec;
    entry.pPen = std::move(pPen);
    return entry.pPen.get();
}
