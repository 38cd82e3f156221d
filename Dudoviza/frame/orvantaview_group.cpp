// COrvantaView: grouping (Group, Ungroup, Make objects Opaque, Explode), Combine and Break,
// and the drawing order of the selected items within their layers (Forward, Backward,
// Frontground, Background). The drawing's operations do the restructuring; Group, Ungroup
// and Make objects Opaque are recorded here, the others record themselves.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/selectiontest.h"
#include "platform/gdi/dc.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/windc.h"

namespace {

// ReorderSelection's moves.
constexpr int kOrderForward = 0;
constexpr int kOrderBackward = 1;
// The tail of a layer's list is its front and the head its back: kOrderFront appends the item,
// kOrderBack inserts it before the head.
constexpr int kOrderFront = 2;
constexpr int kOrderBack = 3;

// The group mode of an opaque group: its members hide what lies behind the whole group.
constexpr int kOpaqueGroupMode = 0;

// Combine needs this many selected paths.
constexpr int kCombineMinimum = 2;

// The item types Explode takes apart.
constexpr int kExplodableTypes[] = {ITEM_GROUP, ITEM_VEIN, ITEM_RELIEF};

// One item moved within its layer's list; it keeps its id.
void MoveInList(CGraphes& list, CGItem* pItem, int nMove)
{
    CList<CGExtItem, CGExtItem>& items = list.m_ItemList;
    POSITION pos = list.GetItemNode(pItem);
    // An item that is not in this list stays untouched, whatever the move.
    if (pos == nullptr)
        return;
    const int nID = pItem->GetID();
    // Both neighbours are looked up while the item is still in the list, because RemoveItem ends
    // the use of pos. GetNext and GetPrev step the copies, so posNext becomes null at the tail and
    // posPrev null at the head.
    POSITION posNext = pos;
    POSITION posPrev = pos;
    items.GetNext(posNext);
    items.GetPrev(posPrev);
    switch (nMove) {
    // With A B C D and B moving, posNext is C: B is taken out and put back after C, giving A C B
    // D. An item already at the tail has no next and is simply appended again.
    case kOrderForward:
        list.RemoveItem(pItem);
        if (posNext != nullptr)
            list.InsertItemAfterWithID(pItem, nID, posNext);
        else
            list.AddItemWithID(pItem, nID);
        return;
    // With A B C D and C moving, posPrev is B, and the result is A C B D.
    case kOrderBackward:
        list.RemoveItem(pItem);
        // Before the head when there was nothing before it (InsertBefore of no position).
        list.InsertItemBeforeWithID(pItem, nID, posPrev);
        return;
    case kOrderFront:
        list.RemoveItem(pItem);
        list.AddItemWithID(pItem, nID);
        return;
    case kOrderBack:
        // Leaving here for the head item also means that at least one other item remains after the
        // removal below, so the head position there is never null.
        if (pos == items.GetHeadPosition())
            return;
        list.RemoveItem(pItem);
        // The head is asked for after the removal, so it belongs to an item still in the list.
        list.InsertItemBeforeWithID(pItem, nID, items.GetHeadPosition());
        return;
    default:
        ASSERT(FALSE);
    }
}

} // namespace

// Only the handles' shown mark is cleared here; the commands still read the selected list
// afterwards. LoadImageSource tests the same mark to decide whether a highlighted object supplies
// the picture.
void COrvantaView::HideSelectionHandles()
{
    m_Handles.Draw(this);
    m_Handles.m_bShown = 0;
}

// Gives 0 when there is no current drawing, so the menu updates can call it without a check of
// their own.
int COrvantaView::SelectionCount() const
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    return pDrawing != nullptr ? static_cast<int>(pDrawing->m_SelectedList.GetCount()) : 0;
}

void COrvantaView::OnGroup()
{
    HideSelectionHandles();
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || SelectionCount() < 2)
        return;
    // The record takes the members before Group restructures the drawing, and is handed to the
    // undo manager only once it also holds the group.
    auto* pUndo = new CUndoGroupParam;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        // The member's frame goes off the screen: the repaint finds it in the group.
        link.m_pItem->InvalidateTracker(this);
        pUndo->m_AffectedList.AddTail(link.m_pItem);
    }
    pDrawing->Group(this);
    // Group's result is picked up as the drawing's last item, so nothing may be added to the
    // drawing between these two calls.
    CGItem* pGroup = pDrawing->GetLastItem().m_pItem;
    ASSERT(pGroup != nullptr && pGroup->GetItemType() == ITEM_GROUP);
    if (pGroup != nullptr) {
        // The bounds are worked out before the frame is invalidated, so that the repaint covers
        // the group's own extent.
        pGroup->RecalcBoundRect();
        pGroup->InvalidateTracker(this);
        // The members' frames give way to the group's in the other windows too.
        InvalidateItemInOtherViews(pGroup);
    }
    pUndo->m_pGroup = pGroup;
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateGroup(CCmdUI* pCmdUI)
{
    // The same limit as OnGroup's own test: a single item makes no group.
    pCmdUI->Enable(SelectionCount() > 1);
}

void COrvantaView::OnUngroup()
{
    HideSelectionHandles();
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    auto* pUndo = new CUndoUngroupParam;
    // Every selected item goes into the record, groups or not, and before Ungroup changes the
    // drawing.
    for (const CGExtItem& link : pDrawing->m_SelectedList)
        pUndo->m_AffectedList.AddTail(link.m_pItem);
    pDrawing->Ungroup();
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateUngroup(CCmdUI* pCmdUI)
{
    // One group among the selected items is enough, while OnUngroup itself only asks for a
    // selection that is not empty.
    pCmdUI->Enable(SelectedOfType(GetCurrentDrawing(), ITEM_GROUP) > 0);
}

void COrvantaView::OnMakeOpaque()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || SelectionCount() < 2)
        return;
    pDoc->SetModifiedFlag(TRUE);
    HideSelectionHandles();
    auto* pUndo = new CUndoGroupParam;
    // The record is of the same class as Group's; the kind is what tells the two commands apart in
    // the undo list.
    pUndo->m_nKind = UNDO_OPAQUE;
    for (const CGExtItem& link : pDrawing->m_SelectedList)
        pUndo->m_AffectedList.AddTail(link.m_pItem);
    pDrawing->Group(this);
    auto* pGroup = dynamic_cast<CGroupItem*>(pDrawing->GetLastItem().m_pItem);
    ASSERT(pGroup != nullptr);
    pUndo->m_pGroup = pGroup;
    pDoc->GetUndoManager().AddUndo(pUndo);
    if (pGroup == nullptr)
        return;
    // The mode has to be set before DrawLastItem below, or the group would be drawn in its former
    // mode.
    pGroup->m_nGroupMode = kOpaqueGroupMode;
    // This window draws the new group at once, while the other views are only invalidated. The
    // mapping set by PrepareDC is restored before the DC is released.
    if (CDC* pDC = GetViewDC()) {
        PrepareDC(pDC);
        pDrawing->DrawLastItem(pDC, this);
        RestoreDCMapping(pDC);
        ReleaseViewDC(pDC);
    }
    InvalidateItemInOtherViews(pGroup);
}

void COrvantaView::OnUpdateMakeOpaque(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() >= 2);
}

void COrvantaView::OnExplode()
{
    HideSelectionHandles();
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // The drawing writes the undo record itself, so none is added here; a second one would make
    // the user undo twice.
    pDrawing->Explode();
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateExplode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectedOfTypes(GetCurrentDrawing(), kExplodableTypes) > 0);
}

void COrvantaView::OnCombine()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    pDrawing->Combine();
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateCombine(CCmdUI* pCmdUI)
{
    // Only paths count, not the whole selection: one path and one group selected give 1, and the
    // command stays disabled.
    pCmdUI->Enable(SelectedOfType(GetCurrentDrawing(), ITEM_POLYLINE) >= kCombineMinimum);
}

void COrvantaView::OnBreak()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    pDrawing->Break();
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateBreak(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(AnySelected(GetCurrentDrawing(), [](CGItem* p) {
        const auto* pPath = dynamic_cast<const CPolyLine*>(p);
        // Both the class and the item type must match, so an item of a class derived from
        // CPolyLine with another type does not count. One path with several figures is enough to
        // enable the command.
        return pPath != nullptr && p->GetItemType() == ITEM_POLYLINE && pPath->HasSeveralFigures();
    }));
}

void COrvantaView::OnForward()
{
    ReorderSelection(kOrderForward);
}

void COrvantaView::OnBackward()
{
    ReorderSelection(kOrderBackward);
}

void COrvantaView::OnFrontground()
{
    ReorderSelection(kOrderFront);
}

void COrvantaView::OnBackground()
{
    ReorderSelection(kOrderBack);
}

void COrvantaView::OnUpdateOrder(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}

// The four order commands all end here and differ only in nMove. Selected items may lie on
// different layers; each one moves within its own list and never changes layer.
void COrvantaView::ReorderSelection(int nMove)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        // The list is looked up anew for each item, and an item that belongs to none is skipped
        // without stopping the others.
        CGraphes* pList = CGraphes::FromItem(link.m_pItem);
        if (pList == nullptr)
            continue;
        MoveInList(*pList, link.m_pItem, nMove);
        InvalidateItemInEveryView(link.m_pItem);
    }
    // The order is stored with the drawing: closing must offer to save it.
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}
