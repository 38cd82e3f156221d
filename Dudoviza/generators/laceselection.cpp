#include "Dudoviza/generators/laceselection.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "Dudoviza/shell/drawingview.h"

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
