#include "Dudoviza/export/outputindex.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gitem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Wider than RectsOverlap's own tolerance, so that the sorted search never leaves out an item
// the exact test would take; the exact test then decides.
constexpr double kSearchSlack = 1e-3;

// The float next to f, finite and rounded from a double, one step toward minus infinity
// (bDown) or plus infinity: one unit of its bits down or up by its sign, as the floats of a
// sign are ordered as their bits are. Zero (rounded from a tiny double) steps to the smallest
// float of the side asked for.
float FloatStep(float f, bool bDown)
{
    if (f == 0.0f)
        return bDown ? -std::numeric_limits<float>::denorm_min() : std::numeric_limits<float>::denorm_min();
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const bool bAway = (f < 0.0f) == bDown;
    return std::bit_cast<float>(bAway ? bits + 1 : bits - 1);
}

// The float at or below d, and the one at or above it. A double beyond the floats rounds to
// an infinity, which is beyond d already on the side it lies.
float FloatBelow(double d)
{
    const float f = static_cast<float>(d);
    return double(f) > d ? FloatStep(f, true) : f;
}

float FloatAbove(double d)
{
    const float f = static_cast<float>(d);
    return double(f) < d ? FloatStep(f, false) : f;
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

void PrefetchItemBounds(const CGItem* pItem)
{
    // Its table of virtual functions (bounds are asked for through it) and the members from
    // its kind to its selection; the addresses are worked out without reading the item.
    __builtin_prefetch(pItem);
    __builtin_prefetch(&pItem->m_nType);
    __builtin_prefetch(&pItem->m_bSelected);
}

COutputItemIndex::COutputItemIndex(CAllLayer* pAll, OutputItems items)
{
    Rebuild(pAll, items);
}

void COutputItemIndex::Rebuild(CAllLayer* pAll, OutputItems items)
{
    m_items.clear();
    m_entries.clear();
    m_always.clear();
    if (pAll == nullptr)
        return;
    size_t nItems = 0;
    for (CLayer* pLayer : pAll->m_LayerList)
        nItems += size_t(pLayer->m_Graphes.m_ItemList.GetCount());
    m_items.reserve(nItems);
    m_entries.reserve(nItems);
    for (CLayer* pLayer : pAll->m_LayerList) {
        if (items == OutputItems::OutputLayers && !pLayer->IsOutput())
            continue;
        const size_t nFirst = m_items.size();
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            m_items.push_back(link.m_pItem);
        AddLayerItems(nFirst, items);
    }
    // The entries arrive in drawing order, which breaks ties of top; a drawing made row by
    // row is often in order already and needs no sort.
    const auto byTop = [](const Entry& a, const Entry& b) {
        return a.top < b.top || (a.top == b.top && a.nItem < b.nItem);
    };
    if (!std::is_sorted(m_entries.begin(), m_entries.end(), byTop))
        std::sort(m_entries.begin(), m_entries.end(), byTop);
    SetReach();
}

void COutputItemIndex::AddLayerItems(size_t nFirst, OutputItems items)
{
    // Each item is looked at once, far from the one before it in memory: its memory is asked
    // for a few items ahead, so that the waits for it overlap. The items kept move down over
    // those left out.
    const size_t nEnd = m_items.size();
    size_t nKept = nFirst;
    for (size_t i = nFirst; i < nEnd; ++i) {
        if (i + kItemsAhead < nEnd)
            PrefetchItemBounds(m_items[i + kItemsAhead]);
        CGItem* pItem = m_items[i];
        if (items == OutputItems::OutputLayers || pItem->GetSelectFlag()) {
            m_items[nKept++] = pItem;
            Add(pItem);
        }
    }
    m_items.resize(nKept);
}

void COutputItemIndex::SetReach()
{
    // A bottom that is no number meets nothing, and raises no reach.
    float reach = -std::numeric_limits<float>::infinity();
    for (Entry& e : m_entries) {
        if (e.bottom > reach)
            reach = e.bottom;
        e.reach = reach;
    }
}

void COutputItemIndex::Add(CGItem* pItem)
{
    const auto nItem = static_cast<OutputItemNumber>(m_entries.size() + m_always.size());
    // A guilloche draws each placed member by the member's own bounds, which its container's
    // bounds leave out; bounds that are no numbers meet nothing, and cannot be sorted.
    if (pItem->GetItemType() == ITEM_GUILLOCHE) {
        m_always.push_back(nItem);
        return;
    }
    // The bounds DrawInRect asks for (a text's ink may pass them), stale ones brought up to
    // date as it would.
    const CFRect bounds = pItem->GetInkBounds();
    if (std::isnan(bounds.top)) {
        m_always.push_back(nItem);
        return;
    }
    m_entries.push_back({FloatBelow(bounds.top), FloatAbove(bounds.bottom), FloatBelow(bounds.left),
                         FloatAbove(bounds.right), 0.0f, nItem});
}

std::pair<COutputItemIndex::EntryList::const_iterator, COutputItemIndex::EntryList::const_iterator>
COutputItemIndex::Candidates(const CFRect& rc) const
{
    const double dTop = rc.top - kSearchSlack;
    const double dBottom = rc.bottom + kSearchSlack;
    // Both searches need only their own order: tops are sorted, and reach never falls.
    const auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), dTop,
                                        [](const Entry& e, double top) { return double(e.reach) < top; });
    const auto end = std::upper_bound(begin, m_entries.end(), dBottom,
                                      [](double bottom, const Entry& e) { return bottom < double(e.top); });
    return {begin, end};
}

void COutputItemIndex::ItemsMeeting(const CFRect& rc, std::vector<OutputItemNumber>& numbers) const
{
    numbers.clear();
    const double dLeft = rc.left - kSearchSlack, dRight = rc.right + kSearchSlack;
    const double dTop = rc.top - kSearchSlack, dBottom = rc.bottom + kSearchSlack;
    const auto [begin, end] = Candidates(rc);
    for (auto it = begin; it != end; ++it)
        if (double(it->left) <= dRight && dLeft <= double(it->right) && double(it->top) <= dBottom &&
            dTop <= double(it->bottom))
            numbers.push_back(it->nItem);
    numbers.insert(numbers.end(), m_always.begin(), m_always.end());
    // Items drawn in rows come out of a band in their order already.
    if (!std::is_sorted(numbers.begin(), numbers.end()))
        std::sort(numbers.begin(), numbers.end());
}
