#include "Dudoviza/export/outputindex.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gitem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Wider than RectsOverlap's own tolerance, so that the sorted search never leaves out an item
// the exact test would take; the exact test then decides.
constexpr double kSearchSlack = 1e-3;

bool ByTop(const CFRect& a, const CFRect& b)
{
    return a.top < b.top;
}

} // namespace

void PrefetchItem(const CGItem* pItem)
{
    // A path item's object, whose kind, selection, bounds, line and points a picture reads
    // all over it.
    const char* p = reinterpret_cast<const char*>(pItem);
    for (size_t nOffset = 0; nOffset < kPrefetchBytes; nOffset += kCacheLine)
        __builtin_prefetch(p + nOffset);
}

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
        std::vector<CGItem*> layerItems;
        layerItems.reserve(size_t(pLayer->m_Graphes.m_ItemList.GetCount()));
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            layerItems.push_back(link.m_pItem);
        // Each item is looked at once, far from the one before it in memory: its memory is
        // asked for a few items ahead, so that the waits for it overlap.
        for (size_t i = 0; i < layerItems.size(); ++i) {
            if (i + kItemsAhead < layerItems.size())
                PrefetchItem(layerItems[i + kItemsAhead]);
            CGItem* pItem = layerItems[i];
            if (items == OutputItems::OutputLayers || pItem->GetSelectFlag())
                Add(pItem);
        }
    }
    // The entries arrive in drawing order, so a stable sort by top keeps that order among
    // equal tops; a drawing made row by row is often in order already and needs no sort.
    const auto byTop = [](const Entry& a, const Entry& b) { return ByTop(a.bounds, b.bounds); };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byTop))
        std::stable_sort(m_entries.begin(), m_entries.end(), byTop);
    SetReach();
}

void COutputItemIndex::SetReach()
{
    // A bottom that is no number meets nothing, and raises no reach.
    double dReach = -std::numeric_limits<double>::infinity();
    for (Entry& e : m_entries) {
        if (e.bounds.bottom > dReach)
            dReach = e.bounds.bottom;
        e.dReach = dReach;
    }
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

std::pair<COutputItemIndex::EntryList::const_iterator, COutputItemIndex::EntryList::const_iterator>
COutputItemIndex::Candidates(const CFRect& rc) const
{
    const double dTop = rc.top - kSearchSlack;
    const double dBottom = rc.bottom + kSearchSlack;
    // Both searches need only their own order: tops are sorted, and reach never falls.
    const auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), dTop,
                                        [](const Entry& e, double top) { return e.dReach < top; });
    const auto end = std::upper_bound(begin, m_entries.end(), dBottom,
                                      [](double bottom, const Entry& e) { return bottom < e.bounds.top; });
    return {begin, end};
}

COutputItemIndex COutputItemIndex::Within(const CFRect& rc) const
{
    // A little more than rc, so that parts of it cut at rounded edges find the same items.
    const CFRect wider(rc.left - kSearchSlack, rc.top - kSearchSlack, rc.right + kSearchSlack,
                       rc.bottom + kSearchSlack);
    COutputItemIndex part;
    part.m_always = m_always;
    const auto [begin, end] = Candidates(wider);
    for (auto it = begin; it != end; ++it)
        if (RectsOverlap(it->bounds, wider))
            part.m_entries.push_back(*it);
    part.SetReach();
    return part;
}

std::vector<CGItem*> COutputItemIndex::ItemsMeeting(const CFRect& rc) const
{
    std::vector<const Entry*> found;
    const auto [begin, end] = Candidates(rc);
    for (auto it = begin; it != end; ++it)
        if (RectsOverlap(it->bounds, rc))
            found.push_back(&*it);
    for (const Entry& e : m_always)
        found.push_back(&e);
    // Items drawn in rows come out of a band in their order already.
    const auto byOrder = [](const Entry* a, const Entry* b) { return a->nOrder < b->nOrder; };
    if (!std::is_sorted(found.begin(), found.end(), byOrder))
        std::sort(found.begin(), found.end(), byOrder);
    std::vector<CGItem*> items;
    items.reserve(found.size());
    for (const Entry* e : found)
        items.push_back(e->pItem);
    return items;
}
