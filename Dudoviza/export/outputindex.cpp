#include "Dudoviza/export/outputindex.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gitem.h"

#include <algorithm>
#include <cmath>

namespace {

// Wider than RectsOverlap's own tolerance, so that the sorted search never leaves out an item
// the exact test would take; the exact test then decides.
constexpr double kSearchSlack = 1e-3;

bool ByTop(const CFRect& a, const CFRect& b)
{
    return a.top < b.top;
}

} // namespace

COutputItemIndex::COutputItemIndex(CAllLayer* pAll, OutputItems items)
{
    if (pAll == nullptr)
        return;
    size_t nItems = 0;
    for (CLayer* pLayer : pAll->m_LayerList)
        nItems += size_t(pLayer->m_Graphes.m_ItemList.GetCount());
    m_entries.reserve(nItems);
    for (CLayer* pLayer : pAll->m_LayerList) {
        if (items == OutputItems::OutputLayers && !pLayer->IsOutput())
            continue;
        for (POSITION pos = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); pos != nullptr;) {
            CGItem* pItem = pLayer->m_Graphes.m_ItemList.GetNext(pos).m_pItem;
            if (items == OutputItems::OutputLayers || pItem->GetSelectFlag())
                Add(pItem);
        }
    }
    // The entries arrive in drawing order, so a stable sort by top keeps that order among
    // equal tops; a drawing made row by row is often in order already and needs no sort.
    const auto byTop = [](const Entry& a, const Entry& b) { return ByTop(a.bounds, b.bounds); };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byTop))
        std::stable_sort(m_entries.begin(), m_entries.end(), byTop);
}

void COutputItemIndex::Add(CGItem* pItem)
{
    Entry entry;
    entry.nOrder = m_entries.size() + m_always.size();
    entry.pItem = pItem;
    // A guilloche draws each placed member by the member's own bounds, which its container's
    // bounds leave out; bounds that are no numbers meet nothing, and cannot be sorted.
    if (pItem->GetItemType() == ITEM_GUILLOCHE) {
        m_always.push_back(entry);
        return;
    }
    // The bounds DrawInRect asks for, stale ones brought up to date as it would.
    entry.bounds = pItem->GetBoundRect(TRUE);
    if (std::isnan(entry.bounds.top))
        m_always.push_back(entry);
    else
        m_entries.push_back(entry);
}

COutputItemIndex::EntryList::const_iterator COutputItemIndex::EndOfCandidates(const CFRect& rc) const
{
    const double dLimit = rc.bottom + kSearchSlack;
    return std::upper_bound(m_entries.begin(), m_entries.end(), dLimit,
                            [](double limit, const Entry& e) { return limit < e.bounds.top; });
}

COutputItemIndex COutputItemIndex::Within(const CFRect& rc) const
{
    // A little more than rc, so that parts of it cut at rounded edges find the same items.
    const CFRect wider(rc.left - kSearchSlack, rc.top - kSearchSlack, rc.right + kSearchSlack,
                       rc.bottom + kSearchSlack);
    COutputItemIndex part;
    part.m_always = m_always;
    const auto end = EndOfCandidates(wider);
    part.m_entries.reserve(size_t(end - m_entries.begin()));
    for (auto it = m_entries.begin(); it != end; ++it)
        if (RectsOverlap(it->bounds, wider))
            part.m_entries.push_back(*it);
    return part;
}

std::vector<CGItem*> COutputItemIndex::ItemsMeeting(const CFRect& rc) const
{
    std::vector<const Entry*> found;
    const auto end = EndOfCandidates(rc);
    for (auto it = m_entries.begin(); it != end; ++it)
        if (RectsOverlap(it->bounds, rc))
            found.push_back(&*it);
    for (const Entry& e : m_always)
        found.push_back(&e);
    std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->nOrder < b->nOrder; });
    std::vector<CGItem*> items;
    items.reserve(found.size());
    for (const Entry* e : found)
        items.push_back(e->pItem);
    return items;
}
