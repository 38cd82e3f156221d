/*
 * Undoes and redoes grouping, ungrouping and exploding by exchanging groups for their members in
 * the drawing. A group taken out goes to the undo manager's trash but keeps its member list, and
 * the ungroup record relies on that list to find the members again. Before a trashed group is
 * deleted for good, it is detached from its members, which are then in the drawing. The order of
 * removal mirrors the order of insertion, so that each step meets the drawing as its counterpart
 * left it.
 */
#include "Dudoviza/document/undogroupparams.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"

// Appends the direct members without clearing the list first. A group holding item A and a group B
// gives A and B, not B's own members. Null or an item of another kind adds nothing.
void GetContainerMembers(CGItem* pContainer, CTypedPtrList<CPtrList, CGItem*>& members)
{
    if (pContainer == nullptr)
        return;
    if (pContainer->IsKindOf(RUNTIME_CLASS(CGroupItem))) {
        CGroupItem* pGroup = static_cast<CGroupItem*>(pContainer);
        for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
            CGItem* pMember = pGroup->GetNext(pos).m_pItem;
            if (pMember != nullptr)
                members.AddTail(pMember);
        }
    } else if (pContainer->IsKindOf(RUNTIME_CLASS(CGClipItem))) {
        // The clip path last, in the order taking the items out of the container puts them
        // back in the drawing.
        CGClipItem* pClip = static_cast<CGClipItem*>(pContainer);
        for (POSITION pos = pClip->m_ClippedItems.GetHeadPosition(); pos != nullptr;)
            members.AddTail(pClip->m_ClippedItems.GetNext(pos));
        if (pClip->m_pClipPath != nullptr)
            members.AddTail(pClip->m_pClipPath);
    }
}

// Makes the container forget its members without deleting them. It is for containers about to be
// deleted: afterwards GetContainerMembers finds nothing, so Undo and Redo could not work from it.
void DetachContainerMembers(CGItem* pContainer)
{
    if (pContainer == nullptr)
        return;
    if (pContainer->IsKindOf(RUNTIME_CLASS(CGroupItem))) {
        static_cast<CGroupItem*>(pContainer)->DetachChildren();
    } else if (pContainer->IsKindOf(RUNTIME_CLASS(CGClipItem))) {
        CGClipItem* pClip = static_cast<CGClipItem*>(pContainer);
        // RemoveAll drops the pointers and leaves the items themselves alive.
        pClip->m_ClippedItems.RemoveAll();
        pClip->m_pClipPath = nullptr;
    }
}

// ---- kind 5

void CUndoGroupParam::Undo(CUndoManager* pManager)
{
    if (m_pGroup == nullptr)
        return;
    // Fetched before the group leaves the drawing, because the hint at the end needs it.
    CAllLayer* pDrawing = m_pGroup->GetAllLayer();
    // The group goes first, so that no member is in the drawing both inside it and on its own.
    TakeOutFromPlace(pManager, m_pGroup);
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_AffectedList.GetNext(pos);
        PutBackInPlace(pMember, TRUE);
        Select(pMember);
    }
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoGroupParam::Redo(CUndoManager* pManager)
{
    if (m_pGroup == nullptr)
        return;
    // From the last, the reverse of Undo putting them back.
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;)
        RemoveFromPlace(m_AffectedList.GetPrev(pos));
    PutBackInPlace(m_pGroup, TRUE);
    Select(m_pGroup);
    // Takes the group out of the trash now that the drawing holds it again.
    pManager->UntrashItem(m_pGroup);
    CAllLayer* pDrawing = m_pGroup->GetAllLayer();
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoGroupParam::DiscardUndone(CUndoManager* pManager)
{
    if (m_pGroup == nullptr)
        return;
    // The members are back in the drawing and stay there.
    DetachContainerMembers(m_pGroup);
    pManager->DeleteTrashedItem(m_pGroup);
    // Clearing the pointer turns later calls on this record into no-ops.
    m_pGroup = nullptr;
}

// ---- kind 6

void CUndoUngroupParam::Undo(CUndoManager* pManager)
{
    // The members from the very last, the reverse of Redo putting them back.
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        // Read from the trashed group itself, which still lists its members; the record keeps no
        // copy.
        CTypedPtrList<CPtrList, CGItem*> members(10);
        GetContainerMembers(m_AffectedList.GetPrev(pos), members);
        for (POSITION member = members.GetTailPosition(); member != nullptr;)
            RemoveFromPlace(members.GetPrev(member));
    }
    // A second pass, begun once the members of all groups are out. With G1 holding a, b and G2
    // holding c, the order is c, b, a out, then G2, G1 in.
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetPrev(pos);
        PutBackInPlace(pGroup);
        Select(pGroup);
        pManager->UntrashItem(pGroup);
    }
    UpdateViews(pManager, HINT_TRACKERS, SelectionHint());
}

void CUndoUngroupParam::Redo(CUndoManager* pManager)
{
    // Sent while the groups are still in the drawing, so the views learn of them before they go.
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    // Asked for before the groups are taken out; the last hint uses it.
    CAllLayer* pDrawing = GetDrawing();
    // From the first, the reverse of Undo putting the groups back from the last.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetNext(pos);
        // Empties the old selection, so that the members selected below are all that remains in
        // it.
        ClearSelection(pGroup->GetAllLayer());
        TakeOutFromPlace(pManager, pGroup);
    }
    // Starts after the last group has left. For G1 with a, b and G2 with c, the members return as
    // a, b, c, which Undo takes out backwards.
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CTypedPtrList<CPtrList, CGItem*> members(10);
        GetContainerMembers(m_AffectedList.GetNext(pos), members);
        for (POSITION member = members.GetHeadPosition(); member != nullptr;) {
            CGItem* pMember = members.GetNext(member);
            PutBackInPlace(pMember);
            Select(pMember);
        }
    }
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

// Called while the command stands: the members are in the drawing and the groups in the trash.
void CUndoUngroupParam::DiscardApplied(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetNext(pos);
        // Without this, deleting the group could take its members in the drawing along.
        DetachContainerMembers(pGroup);
        pManager->DeleteTrashedItem(pGroup);
    }
}

// ---- kind 11

void CUndoExplodeParam::Undo(CUndoManager* pManager)
{
    // The ungrouping is reversed first because Redo does it last; the change record then finds the
    // groups whole again.
    m_UngroupParam.Undo(pManager);
    m_ChangeParam.Undo(pManager);
}

void CUndoExplodeParam::Redo(CUndoManager* pManager)
{
    // The change must come first, since the ungrouping works on the groups it leaves in the
    // drawing.
    m_ChangeParam.Redo(pManager);
    m_UngroupParam.Redo(pManager);
}

void CUndoExplodeParam::DiscardApplied(CUndoManager* pManager)
{
    m_ChangeParam.DiscardApplied(pManager);
    m_UngroupParam.DiscardApplied(pManager);
}

void CUndoExplodeParam::DiscardUndone(CUndoManager* pManager)
{
    // Both parts are told, in Undo's order, so each can release what it holds in the undone state.
    m_UngroupParam.DiscardUndone(pManager);
    m_ChangeParam.DiscardUndone(pManager);
}
