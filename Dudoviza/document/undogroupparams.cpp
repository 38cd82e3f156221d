#include "Dudoviza/document/undogroupparams.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"

void GetContainerMembers(CGItem* pContainer, CTypedPtrList<CPtrList, CGItem*>& members)
{
    CGroupItem* pGroup = dynamic_cast<CGroupItem*>(pContainer);
    if (pGroup == nullptr)
        return;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        if (CGItem* pMember = pGroup->GetNext(pos).m_pItem)
            members.AddTail(pMember);
    }
}

void DetachContainerMembers(CGItem* pContainer)
{
    if (CGroupItem* pGroup = dynamic_cast<CGroupItem*>(pContainer))
        pGroup->DetachChildren();
}

// ---- kind 5

void CUndoGroupParam::Undo(CUndoManager* pManager)
{
    if (m_pGroup == nullptr)
        return;
    CAllLayer* pDrawing = m_pGroup->GetAllLayer();
    TakeOut(pManager, m_pGroup);
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = m_AffectedList.GetNext(pos);
        PutBack(pMember, TRUE);
        Select(pMember);
    }
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoGroupParam::Redo(CUndoManager* pManager)
{
    if (m_pGroup == nullptr)
        return;
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;)
        RemoveFromDrawing(m_AffectedList.GetNext(pos));
    PutBack(m_pGroup, TRUE);
    Select(m_pGroup);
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
    m_pGroup = nullptr;
}

// ---- kind 6

void CUndoUngroupParam::Undo(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CTypedPtrList<CPtrList, CGItem*> members(10);
        GetContainerMembers(m_AffectedList.GetNext(pos), members);
        for (POSITION member = members.GetHeadPosition(); member != nullptr;)
            RemoveFromDrawing(members.GetNext(member));
    }
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetPrev(pos);
        PutBack(pGroup);
        Select(pGroup);
        pManager->UntrashItem(pGroup);
    }
    UpdateViews(pManager, HINT_TRACKERS, SelectionHint());
}

void CUndoUngroupParam::Redo(CUndoManager* pManager)
{
    UpdateViews(pManager, HINT_ITEMLIST, &m_AffectedList);
    CAllLayer* pDrawing = GetDrawing();
    for (POSITION pos = m_AffectedList.GetTailPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetPrev(pos);
        ClearSelection(pGroup->GetAllLayer());
        TakeOut(pManager, pGroup);
    }
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CTypedPtrList<CPtrList, CGItem*> members(10);
        GetContainerMembers(m_AffectedList.GetNext(pos), members);
        for (POSITION member = members.GetHeadPosition(); member != nullptr;) {
            CGItem* pMember = members.GetNext(member);
            PutBack(pMember);
            Select(pMember);
        }
    }
    UpdateViews(pManager, HINT_TRACKERS, pDrawing != nullptr ? &pDrawing->m_SelectedList : nullptr);
}

void CUndoUngroupParam::DiscardApplied(CUndoManager* pManager)
{
    for (POSITION pos = m_AffectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pGroup = m_AffectedList.GetNext(pos);
        DetachContainerMembers(pGroup);
        pManager->DeleteTrashedItem(pGroup);
    }
}

// ---- kind 11

void CUndoExplodeParam::Undo(CUndoManager* pManager)
{
    m_UngroupParam.Undo(pManager);
    m_ChangeParam.Undo(pManager);
}

void CUndoExplodeParam::Redo(CUndoManager* pManager)
{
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
    m_UngroupParam.DiscardUndone(pManager);
    m_ChangeParam.DiscardUndone(pManager);
}
