// The drawing's selection: clearing it, taking items out of it, its bounds, finding the item
// under a point, area selection and deleting what is selected.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemview.h"
#include "platform/core/debug.h"

namespace {

// Items are hit and area-selected only on layers the user can see and edit; only a locked
// flag of exactly 1 locks.
bool IsEditableLayer(const CLayer* pLayer)
{
    return pLayer->IsVisible() && pLayer->IsLocked() != 1;
}

} // namespace

void CAllLayer::ClearSelection()
{
    // The views are told first because the hint carries the selection itself, which is empty after
    // the next step.
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, &m_SelectedList);
    m_SelectedList.RemoveAllSelected();
}

// The item is invalidated in the view whether or not it turns out to be selected.
void CAllLayer::Deselect(CGExtItem link, CItemView* pView)
{
    if (link.m_pItem == nullptr)
        return;
    link.m_pItem->Invalidate(pView, TRUE);
    if (const POSITION pos = m_SelectedList.FindItem(link.m_pItem))
        m_SelectedList.RemoveItemAt(pos);
}

// Drops the links whose layer fails the test of IsEditableLayer. Items that belong to no layer
// stay selected.
void CAllLayer::DeselectUneditable()
{
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        const CLayer* pLayer = pItem != nullptr ? pItem->GetLayer() : nullptr;
        if (pLayer != nullptr && (!pLayer->IsVisible() || pLayer->IsLocked() == 1))
            m_SelectedList.RemoveItemAt(at);
    }
}

CFRect CAllLayer::GetSelectionRect()
{
    CFRect rect(0, 0, 0, 0);
    // The first bounds replace the zero rectangle instead of extending it; otherwise an item
    // spanning 10 to 20 would give 0 to 20. With nothing selected, the zero rectangle is returned.
    bool bFirst = true;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        if (pItem == nullptr)
            continue;
        const CFRect bounds = pItem->GetBoundRect(0);
        if (bFirst)
            rect = bounds;
        else
            rect.IncludeRect(bounds);
        bFirst = false;
    }
    return rect;
}

// Looks for the item at the point, from the last layer and last item backwards. A filled item
// containing the point ends the search at once, even if an outline was noted before; otherwise the
// nearest outline wins, and of two equally near the one visited first.
BOOL CAllLayer::HitTest(CFPoint point, CItemView* pView, CGExtItem* pOut)
{
    ASSERT(pOut != nullptr);
    if (pOut == nullptr)
        return FALSE;
    pOut->m_pItem = nullptr;
    if (pView == nullptr)
        return FALSE;
    const double dZoom = pView->GetViewZoom().m_dZoom;
    // Written as a negation so that a NaN zoom is refused along with zero and negative ones before
    // the division.
    if (!(dZoom > 0.0))
        return FALSE;
    // 9 pixels, so that an outline the items report (closer than 8) always passes the
    // box test; the tolerance then shrinks to the nearest outline found.
    double dTolerance = 9.0 / dZoom;
    for (POSITION layerPos = m_LayerList.GetTailPosition(); layerPos != nullptr;) {
        CLayer* pLayer = m_LayerList.GetPrev(layerPos);
        if (pLayer == nullptr || !IsEditableLayer(pLayer))
            continue;
        CList<CGExtItem, CGExtItem>& items = pLayer->m_Graphes.m_ItemList;
        for (POSITION pos = items.GetTailPosition(); pos != nullptr;) {
            CGItem* pItem = items.GetPrev(pos).m_pItem;
            if (pItem == nullptr)
                continue;
            // The box grows by the current tolerance, so each nearer outline found also narrows
            // which items are still worth measuring.
            CFRect box = pItem->GetBoundRect(0);
            box.InflateRect(dTolerance, dTolerance);
            if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom)
                continue;
            if (pItem->m_FillStruct.m_nKind != 0 && pItem->PtInArea(pView, point)) {
                pOut->m_pItem = pItem;
                return TRUE;
            }
            const double dDistance = pItem->GetHitDistance(point, pView);
            if (dDistance < dTolerance) {
                dTolerance = dDistance;
                pOut->m_pItem = pItem;
                if (dDistance == 0.0)
                    return TRUE;
            }
        }
    }
    // The tolerance is in drawing units and is turned back into pixels here. At zoom 2 it starts
    // at 4.5; if nothing was found, 4.5 * 2 = 9 gives FALSE, while an outline 3 units away gives 6
    // and TRUE.
    return dTolerance * dZoom < 8.0;
}

// Adds to the selection and keeps what is already in it. The result is TRUE only if at least one
// item was newly taken.
BOOL CAllLayer::SelectInRect(const CFRect& rect)
{
    BOOL bTaken = FALSE;
    for (POSITION layerPos = m_LayerList.GetHeadPosition(); layerPos != nullptr;) {
        CLayer* pLayer = m_LayerList.GetNext(layerPos);
        if (pLayer == nullptr || !IsEditableLayer(pLayer))
            continue;
        CList<CGExtItem, CGExtItem>& items = pLayer->m_Graphes.m_ItemList;
        for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
            const CGExtItem link = items.GetNext(pos);
            // Skipping selected items keeps them from being listed twice when areas overlap.
            if (link.m_pItem == nullptr || link.m_pItem->m_bSelected)
                continue;
            if (!link.m_pItem->IsInsideRect(rect.TopLeft(), rect.BottomRight()))
                continue;
            m_SelectedList.AddSelectedItem(link);
            m_ItemIDList.AddTail(link);
            bTaken = TRUE;
        }
    }
    return bTaken;
}

// Moves the selected items from their layers to the trash and records, for each, the item that
// followed it, so that its place in the order is known.
void CAllLayer::DeleteSelection()
{
    // Without a document there is no trash to hold the items until the record lets them go.
    ASSERT(m_pDoc != nullptr);
    if (m_pDoc == nullptr)
        return;
    CUndoDeleteParam* pParam = new CUndoDeleteParam;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        CGraphes* pGraphes = CGraphes::FromItem(pItem);
        ASSERT(pGraphes != nullptr);
        if (pGraphes == nullptr)
            continue;
        // The follower is the neighbour at this moment, after earlier removals. From A, B, C with
        // A and then B deleted, the pairs are A with B and B with C. The last item of a layer gets
        // a null follower, which keeps both lists the same length.
        CGItem* pFollower = nullptr;
        POSITION node = pGraphes->GetItemNode(pItem);
        if (node == nullptr)
            continue;
        pGraphes->m_ItemList.GetNext(node);
        if (node != nullptr)
            pFollower = pGraphes->m_ItemList.GetAt(node).m_pItem;
        pGraphes->RemoveItem(pItem);
        TrashItem(pItem);
        pParam->m_AffectedList.AddTail(pItem);
        pParam->m_FollowerList.AddTail(pFollower);
    }
    m_SelectedList.RemoveAllSelected();
    m_pDoc->GetUndoManager().AddUndo(pParam);
}
