#include "Dudoviza/generators/laceselection.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolygon.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "Dudoviza/tools/drawingview.h"

namespace {

// The figures of a point list as its outline splits them: each move after the first point
// starts the next figure, and a figure is open when its last point does not close it. Read
// from the points themselves, so that no outline is built for every selected path.
BOOL PointsHaveOpenFigure(const CPLPointList& points)
{
    if (points.IsEmpty())
        return FALSE;
    const CPLPoint* pLast = nullptr;
    for (const CPLPoint& point : points) {
        if (point.type == PL_MOVETO && pLast != nullptr && pLast->type != PL_CLOSEFIGURE)
            return TRUE;
        pLast = &point;
    }
    return pLast->type != PL_CLOSEFIGURE;
}

} // namespace

BOOL HasOpenFigure(CGItem* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    if (pItem->GetItemType() == ITEM_GROUP) {
        auto* pGroup = static_cast<CGroupItem*>(pItem);
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            if (HasOpenFigure(pGroup->GetNext(pos).m_pItem))
                return TRUE;
        }
        return FALSE;
    }
    // The point-holding kinds outline exactly their points (the polygon its own path).
    if (const auto* pLine = dynamic_cast<const CPolyLine*>(pItem))
        return PointsHaveOpenFigure(pLine->m_PointList);
    if (const auto* pPolygon = dynamic_cast<const CPolygon*>(pItem))
        return PointsHaveOpenFigure(pPolygon->m_Outline.m_PointList);
    CPath path;
    pItem->GetPath(path);
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& pts = path.m_FigureArray[i].m_PointArray;
        if (!pts.IsEmpty() && pts[pts.GetSize() - 1].type != PL_CLOSEFIGURE)
            return TRUE;
    }
    return FALSE;
}

BOOL SelectionHasOpenFigure(const CSELECTEDITEMLIST& selection)
{
    for (const CGExtItem& link : selection) {
        if (HasOpenFigure(link.m_pItem))
            return TRUE;
    }
    return FALSE;
}

BOOL SelectionHasOpenFigure(const CDrawingView* pView)
{
    CAllLayer* pDrawing = pView != nullptr ? pView->GetCurrentDrawing() : nullptr;
    return pDrawing != nullptr && SelectionHasOpenFigure(pDrawing->m_SelectedList);
}

BOOL CollectSelectionPaths(const CSELECTEDITEMLIST& selection, CPath& path)
{
    path.m_FigureArray.RemoveAll();
    for (const CGExtItem& link : selection) {
        if (link.m_pItem != nullptr)
            link.m_pItem->GetPath(path);
    }
    return selection.IsEmpty() ? FALSE : TRUE;
}
