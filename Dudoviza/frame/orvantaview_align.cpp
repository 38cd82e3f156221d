// COrvantaView: the align bar. Each command lines up, centres, resizes or spreads the selected
// objects by their outer bounds (half the line width included) and records one undo step.
// The reference of the two-object commands is the last object selected (the selection's
// tail); every command but the spacing walks the selection from the tail to the head.
#include <vector>

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/tools/alignsteps.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

namespace {

// How many selected objects each kind of command needs.
constexpr int kMinAlignCount = 2;
// The page is the reference here, not another object, so a single selected object is enough.
constexpr int kMinCentreCount = 1;
// The two outermost objects stay where they are, so it takes a third for anything to move.
constexpr int kMinSpaceCount = 3;
// Points per inch, halved: the page centre from the page size in inches.
constexpr double kHalfPointsPerInch = 36.0;

// The outer bounds: the geometry and half the line width.
CFRect OuterBounds(CGItem* pItem)
{
    return pItem->GetBoundRect(FALSE);
}

} // namespace

// The gate at the start of the four workers below. It refuses before it touches the edit state, so
// a command that can't run leaves pending work as it was. After TRUE the callers use the document
// and the selection's tail without testing them again, so a new worker must call this first and
// with a count of at least one.
BOOL COrvantaView::BeginAlign(int nMinCount)
{
    if (!HasSelected(nMinCount) || GetDocument() == nullptr)
        return FALSE;
    ResetEditState();
    ClearEditMarks();
    return TRUE;
}

// Shared worker of the align commands: pOffset receives an object's outer bounds and the reference
// bounds and returns the move for that object. Adding an align command takes just a new offset
// function, because the walk, the repainting and the undo record are the same.
void COrvantaView::AlignByOffset(int nMinCount, CFPoint (*pOffset)(const CFRect& r, const CFRect& ref))
{
    if (!BeginAlign(nMinCount))
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    // Measured once and held by value before anything moves. The walk starts with this same tail
    // object, so measuring again inside the loop could give later objects a shifted reference.
    const CFRect ref = OuterBounds(pDrawing->m_SelectedList.GetTail().m_pItem);
    auto* pRecord = new CUndoPositionChangeParam;
    for (POSITION pos = pDrawing->m_SelectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetPrev(pos).m_pItem;
        const CFPoint d = pOffset(OuterBounds(pItem), ref);
        // Invalidated on both sides of the move: first for the area the object leaves, then for
        // the area it enters.
        InvalidateItemInEveryView(pItem);
        pItem->Offset(d.x, d.y);
        InvalidateItemInEveryView(pItem);
        // The two lists are filled in step: the offset at a given place belongs to the object at
        // the same place in the other list.
        pRecord->m_AffectedList.AddTail(pItem);
        pRecord->m_OffsetList.AddTail(d);
    }
    GetDocument()->GetUndoManager().AddUndo(pRecord);
    GetDocument()->SetModifiedFlag();
}

// Centres the objects one by one, not the selection as a group, so several objects end up with
// their centres on the same page axis and lose their spacing along it. The other coordinate is
// left alone.
void COrvantaView::CentreOnPage(BOOL bHorz)
{
    if (!BeginAlign(kMinCentreCount))
        return;
    // The page size is in inches and the offsets are in points. A page 8 inches wide gives 8 * 36
    // = 288 as the x of its centre.
    const CFPoint page(GetPageWidth() * kHalfPointsPerInch, GetPageHeight() * kHalfPointsPerInch);
    CAllLayer* pDrawing = GetCurrentDrawing();
    auto* pRecord = new CUndoPositionChangeParam;
    for (POSITION pos = pDrawing->m_SelectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetPrev(pos).m_pItem;
        const CFPoint c = OuterBounds(pItem).CenterPoint();
        // With page.x = 288 and an object centred at x = 100, the horizontal command moves it by
        // (188, 0).
        const CFPoint d = bHorz ? CFPoint(page.x - c.x, 0.0) : CFPoint(0.0, page.y - c.y);
        InvalidateItemInEveryView(pItem);
        pItem->Offset(d.x, d.y);
        InvalidateItemInEveryView(pItem);
        pRecord->m_AffectedList.AddTail(pItem);
        pRecord->m_OffsetList.AddTail(d);
    }
    GetDocument()->GetUndoManager().AddUndo(pRecord);
    GetDocument()->SetModifiedFlag();
}

// Gives the objects the width, the height or both of the reference object. Size changes can't be
// described by an offset, so this uses the record type that keeps rectangles.
void COrvantaView::MakeSameExtent(BOOL bWidth, BOOL bHeight)
{
    if (!BeginAlign(kMinAlignCount))
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    const CFRect ref = OuterBounds(pDrawing->m_SelectedList.GetTail().m_pItem);
    auto* pRecord = new CUndoPositionBoundRectChange;
    for (POSITION pos = pDrawing->m_SelectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetPrev(pos).m_pItem;
        // Taken before FitToRect, because this old rectangle is also what the undo record stores
        // below.
        const CFRect r = OuterBounds(pItem);
        InvalidateItemInEveryView(pItem);
        pItem->FitToRect(SameExtentRect(r, ref, bWidth != FALSE, bHeight != FALSE));
        InvalidateItemInEveryView(pItem);
        pRecord->m_AffectedList.AddTail(pItem);
        pRecord->m_RectList.AddTail(r);
    }
    GetDocument()->GetUndoManager().AddUndo(pRecord);
    GetDocument()->SetModifiedFlag();
}

// Spreads the objects between the two outermost ones along one axis. It works on the centres of
// the outer bounds, not on the gaps between edges, so objects of different sizes can still have
// unequal gaps.
void COrvantaView::SpaceEvenly(BOOL bAcross)
{
    if (!BeginAlign(kMinSpaceCount))
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    // items and centres are filled in the same loop, so one index means the same object in both.
    std::vector<CGItem*> items;
    std::vector<double> centres;
    items.reserve(pDrawing->m_SelectedList.GetCount());
    centres.reserve(pDrawing->m_SelectedList.GetCount());
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        const CFPoint c = OuterBounds(link.m_pItem).CenterPoint();
        items.push_back(link.m_pItem);
        centres.push_back(bAcross ? c.x : c.y);
    }
    // Holds indexes into items and centres, not the objects themselves. The selection order plays
    // no part in who counts as first or last.
    const std::vector<int> order = SpaceOrder(centres);
    const int n = int(order.size());
    // front() and back() need a non-empty order, which the minimum of three selected objects
    // provides.
    const double dFirst = centres[order.front()];
    const double dLast = centres[order.back()];
    auto* pRecord = new CUndoPositionChangeParam;
    // Skips both ends, which keep their places and get no entry in the record. With n = 3 the loop
    // runs once, for i = 1.
    for (int i = 1; i < n - 1; ++i) {
        CGItem* pItem = items[order[i]];
        // Both coordinates are needed: one is replaced by the target, the other is passed back
        // unchanged.
        const CFPoint c = OuterBounds(pItem).CenterPoint();
        const double dTarget = SpaceTarget(dFirst, dLast, i, n);
        InvalidateItemInEveryView(pItem);
        if (bAcross)
            pItem->MoveCenterTo(dTarget, c.y);
        else
            pItem->MoveCenterTo(c.x, dTarget);
        InvalidateItemInEveryView(pItem);
        pRecord->m_AffectedList.AddTail(pItem);
        // The record stores a move, not a position: a centre at x = 40 with a target of 55 is
        // recorded as (15, 0).
        pRecord->m_OffsetList.AddTail(bAcross ? CFPoint(dTarget - c.x, 0.0) : CFPoint(0.0, dTarget - c.y));
    }
    GetDocument()->GetUndoManager().AddUndo(pRecord);
    GetDocument()->SetModifiedFlag();
}

// This handler and the six align handlers after it differ just in the offset function they pass.
void COrvantaView::OnMakeSameCenter()
{
    AlignByOffset(kMinAlignCount, SameCenterOffset);
}

void COrvantaView::OnAlignLeft()
{
    AlignByOffset(kMinAlignCount, AlignLeftOffset);
}

void COrvantaView::OnAlignRight()
{
    AlignByOffset(kMinAlignCount, AlignRightOffset);
}

void COrvantaView::OnAlignVertCenter()
{
    AlignByOffset(kMinAlignCount, AlignVertCenterOffset);
}

void COrvantaView::OnAlignBottom()
{
    AlignByOffset(kMinAlignCount, AlignBottomOffset);
}

void COrvantaView::OnAlignTop()
{
    AlignByOffset(kMinAlignCount, AlignTopOffset);
}

void COrvantaView::OnAlignHorzCenter()
{
    AlignByOffset(kMinAlignCount, AlignHorzCenterOffset);
}

void COrvantaView::OnCenterHorz()
{
    CentreOnPage(TRUE);
}

void COrvantaView::OnCenterVert()
{
    CentreOnPage(FALSE);
}

void COrvantaView::OnMakeSameWidth()
{
    MakeSameExtent(TRUE, FALSE);
}

void COrvantaView::OnMakeSameHeight()
{
    MakeSameExtent(FALSE, TRUE);
}

// With both flags set, width and height change in one pass and so make one undo record instead of
// two.
void COrvantaView::OnMakeSameSize()
{
    MakeSameExtent(TRUE, TRUE);
}

void COrvantaView::OnSpaceAcross()
{
    SpaceEvenly(TRUE);
}

void COrvantaView::OnSpaceDown()
{
    SpaceEvenly(FALSE);
}

// The update handlers test the same minimum counts as their commands, so a change to one of the
// constants reaches both. The commands still check for themselves through BeginAlign, which also
// needs a document.
void COrvantaView::OnUpdateMakeSameCenter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignLeft(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignRight(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignVertCenter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignBottom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignTop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateAlignHorzCenter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateCenterHorz(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinCentreCount));
}

void COrvantaView::OnUpdateCenterVert(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinCentreCount));
}

void COrvantaView::OnUpdateMakeSameWidth(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateMakeSameHeight(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

void COrvantaView::OnUpdateMakeSameSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinAlignCount));
}

// Spacing needs one object more than aligning, so with two objects selected the align buttons are
// enabled while the two spacing buttons are grey.
void COrvantaView::OnUpdateSpaceAcross(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinSpaceCount));
}

void COrvantaView::OnUpdateSpaceDown(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(kMinSpaceCount));
}
