#include "Dudoviza/export/inkbounds.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linecharacter.h"
#include "Dudoviza/output/psexport.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a stroke's ink may reach from its outline, in half line widths. A mitred corner's
// tip lies up to the file's miter limit away (a sharper corner is bevelled, within one); a
// projecting cap's corner lies half a width along and half across the line's end.
double StrokeReach(const CLineCharacter& line)
{
    double reach = 1.0;
    if (line.m_nJoin == kPSJoinMiter)
        reach = CPSExport::kMiterLimit;
    if (line.m_nCap == kPSCapProjecting)
        reach = std::max(reach, std::sqrt(2.0));
    return reach;
}

// The union of the ink bounds of the items added; 0, 0, 0, 0 without any.
class CInkUnion {
public:
    explicit CInkUnion(StrokeTips tips) : m_tips(tips) {}
    void Add(CGItem* pItem)
    {
        const CFRect rect = InkBounds(pItem, m_tips);
        if (m_bAny)
            m_bounds.IncludeRect(rect);
        else
            m_bounds = rect;
        m_bAny = true;
    }
    const CFRect& Bounds() const { return m_bounds; }

private:
    StrokeTips m_tips;
    CFRect m_bounds{0, 0, 0, 0};
    bool m_bAny = false;
};

} // namespace

CFRect InkBounds(CGItem* pItem, StrokeTips tips)
{
    if (pItem->GetItemType() == ITEM_GROUP) {
        auto* pGroup = static_cast<CGroupItem*>(pItem);
        CFRect bounds = pItem->GetBoundRect(FALSE);
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            CGItem* pMember = pGroup->GetNext(pos).m_pItem;
            if (pMember != nullptr)
                bounds.IncludeRect(InkBounds(pMember, tips));
        }
        return bounds;
    }
    CFRect bounds = pItem->GetInkBounds();
    if (tips == StrokeTips::LeftOut)
        return bounds;
    const double extra = pItem->m_LineCharacter.m_dWidth / 2.0 * (StrokeReach(pItem->m_LineCharacter) - 1.0);
    bounds.InflateRect(extra, extra);
    return bounds;
}

CFRect UnionOfInkBounds(CAllLayer* pAll, bool bOutputOnly)
{
    CInkUnion all(StrokeTips::Included);
    if (pAll == nullptr)
        return all.Bounds();
    for (POSITION pos = pAll->m_LayerList.GetHeadPosition(); pos != nullptr;) {
        CLayer* pLayer = pAll->m_LayerList.GetNext(pos);
        if (bOutputOnly && !pLayer->IsOutput())
            continue;
        for (POSITION item = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); item != nullptr;)
            all.Add(pLayer->m_Graphes.m_ItemList.GetNext(item).m_pItem);
    }
    return all.Bounds();
}

CFRect SelectionInkBounds(CAllLayer* pAll)
{
    CInkUnion selected(StrokeTips::LeftOut);
    if (pAll == nullptr)
        return selected.Bounds();
    for (POSITION pos = pAll->m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = pAll->m_SelectedList.GetNext(pos).m_pItem;
        if (pItem != nullptr)
            selected.Add(pItem);
    }
    return selected.Bounds();
}
