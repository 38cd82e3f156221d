#include "Dudoviza/effects/curvefillunit.h"

#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linecharacter.h"
#include "Dudoviza/items/stripeunit.h"
#include "platform/core/debug.h"

#include <algorithm>

namespace {

// The line attributes are taken whole: colour, width and style.
constexpr BYTE kStripeLineAll = 3;
// A figure whose ends lie a chord apart (squared, within this) ran through the whole unit and
// was joined with its copies.
constexpr double kStripeJoinedSlack = 1e-6;

// The stripe's figures [nFirst, nLast] as one path with the part's attributes.
CPolyLine* StripePart(const CPath& stripe, INT_PTR nFirst, INT_PTR nLast, const CLineCharacter& line,
                      const CFillStruct* pFill)
{
    CPath part;
    for (INT_PTR i = nFirst; i <= nLast; ++i)
        part.m_FigureArray.Add(stripe.m_FigureArray[i]);
    auto* pLine = new CPolyLine;
    PathToPolyLine(part, pLine);
    pLine->SetLineCharacter(line, kStripeLineAll);
    if (pFill != nullptr)
        pLine->SetFillStruct(*pFill);
    pLine->InvalidateBounds();
    return pLine;
}

// The unit's outline oriented left to right, with the chord its copies are shifted along.
void PrepareStripeUnit(CGItem& item, CStripeUnitPath& unit)
{
    item.GetPath(unit.m_UnitPath);
    unit.m_UnitPath.OrientLeftToRight();
    if (!unit.FindLongestOpenFigure()) {
        // Closed shapes only: they are laid side by side, one bounding box apart.
        const CFRect bounds = unit.m_UnitPath.GetBoundRect();
        const double y = (bounds.top + bounds.bottom) / 2;
        unit.m_ptChordStart = CFPoint(bounds.left, y);
        unit.m_ptChordEnd = CFPoint(bounds.right, y);
    }
    unit.PrepareThroughFigures();
}

BOOL IsJoinedFigure(const CFigure& figure, double dChordSq)
{
    const INT_PTR n = figure.m_PointArray.GetSize();
    if (n == 0 || figure.IsClosed())
        return FALSE;
    return PointDistanceSq(figure.m_PointArray[n - 1], figure.m_PointArray[0]) >= dChordSq - kStripeJoinedSlack;
}

// The part whose figures, counted in order, include figure f.
INT_PTR PartOfFigure(const CArray<unsigned>& counts, INT_PTR f)
{
    INT_PTR nEnd = 0;
    for (INT_PTR c = 0; c < counts.GetSize(); ++c) {
        nEnd += counts[c];
        if (f < nEnd)
            return c;
    }
    return -1;
}

void InsertChildAfter(CGroupItem& group, CGItem* pAfter, CGItem* pItem)
{
    POSITION pos = group.m_ChildList.Find(CGExtItem(pAfter));
    if (pos != nullptr)
        group.m_ChildList.InsertAfter(pos, CGExtItem(pItem));
    else
        group.m_ChildList.AddTail(CGExtItem(pItem));
    group.InvalidateBounds();
}

// A group unit's stripe: first copies part by part, then each part's further copies (taken
// from the stripe's end) right after its first ones.
CGroupItem* GroupStripe(CGroupItem& unitGroup, const CStripeUnitPath& unit, const CPath& stripe, unsigned nDensity)
{
    CArray<CLineCharacter> lines;
    CTypedPtrArray<CPtrArray, CFillStruct*> fills;
    CArray<unsigned> counts;
    CollectGroupParts(unitGroup, lines, fills, counts);

    auto* pGroup = new CGroupItem;
    const INT_PTR nStripe = stripe.m_FigureArray.GetSize();
    CArray<CGItem*> firsts;
    INT_PTR nNext = 0;
    for (INT_PTR c = 0; c < counts.GetSize(); ++c) {
        const INT_PTR nLast = std::min<INT_PTR>(nNext + counts[c], nStripe) - 1;
        CPolyLine* pPart = StripePart(stripe, nNext, nLast, lines[c], fills[c]);
        pGroup->AddItem(CGExtItem(pPart));
        firsts.Add(pPart);
        nNext = std::min<INT_PTR>(nNext + counts[c], nStripe);
    }

    // The further copies come grouped by the figure they repeat, in the unit's order; the
    // walk goes from the end so that joined figures, which left no further copies, are passed
    // over. A stripe that does not divide evenly is never read before its first copies.
    const INT_PTR nTotal = nNext;
    const double dChordSq = PointDistanceSq(unit.m_ptChordStart, unit.m_ptChordEnd);
    INT_PTR nBack = nStripe - 1;
    for (INT_PTR f = unit.m_UnitPath.m_FigureArray.GetSize() - 1; f >= 0 && nBack >= nTotal;) {
        if (IsJoinedFigure(unit.m_UnitPath.m_FigureArray[f], dChordSq)) {
            --f;
            continue;
        }
        const INT_PTR c = PartOfFigure(counts, f);
        ASSERT(c >= 0);
        if (c < 0)
            break;
        const INT_PTR nTake = static_cast<INT_PTR>(nDensity - 1) * counts[c];
        const INT_PTR nFirst = std::max(nTotal, nBack - nTake + 1);
        InsertChildAfter(*pGroup, firsts[c], StripePart(stripe, nFirst, nBack, lines[c], fills[c]));
        nBack = nFirst - 1;
        f -= counts[c];
    }
    ASSERT(nBack < nTotal);

    for (CFillStruct* pFill : fills)
        delete pFill;
    return pGroup;
}

} // namespace

void CollectGroupParts(CGroupItem& group, CArray<CLineCharacter>& lines, CTypedPtrArray<CPtrArray, CFillStruct*>& fills,
                       CArray<unsigned>& counts)
{
    for (const CGExtItem& link : group.m_ChildList) {
        CGItem* pChild = link.m_pItem;
        if (pChild == nullptr)
            continue;
        if (pChild->GetItemType() == ITEM_GROUP) {
            if (auto* pNested = dynamic_cast<CGroupItem*>(pChild)) {
                CollectGroupParts(*pNested, lines, fills, counts);
                continue;
            }
        }
        lines.Add(pChild->m_LineCharacter);
        fills.Add(pChild->m_FillStruct.m_nKind != FILL_NONE ? new CFillStruct(pChild->m_FillStruct) : nullptr);
        CPath outline;
        pChild->GetPath(outline);
        counts.Add(static_cast<unsigned>(outline.m_FigureArray.GetSize()));
    }
}

CGItem* MakeStripeUnit(CGItem* pUnit, unsigned nDensity)
{
    if (pUnit == nullptr)
        return nullptr;
    if (nDensity <= kMinStripeDensity)
        return pUnit->Clone(1);
    CStripeUnitPath unit;
    PrepareStripeUnit(*pUnit, unit);
    CPath stripe;
    BuildStripeArray(unit, static_cast<int>(std::min(nDensity, kMaxStripeDensity)), stripe);

    auto* pGroup = pUnit->GetItemType() == ITEM_GROUP ? dynamic_cast<CGroupItem*>(pUnit) : nullptr;
    if (pGroup != nullptr)
        return GroupStripe(*pGroup, unit, stripe, std::min(nDensity, kMaxStripeDensity));
    auto* pLine = new CPolyLine;
    PathToPolyLine(stripe, pLine);
    pLine->SetLineCharacter(pUnit->m_LineCharacter, kStripeLineAll);
    pLine->InvalidateBounds();
    return pLine;
}
