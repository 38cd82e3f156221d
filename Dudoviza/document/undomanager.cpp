/*
 * Keeps the undo history as one list cut in two by the current position: records up to it are
 * applied, those after it are undone. Adding a record discards the undone part and then trims the
 * oldest; Undo and Redo move the position by one and let the record do the work. Records call back
 * into the manager to list, unlist or delete items and layers in the trash. Which discard call a
 * record gets depends on its side of the position, since that decides which of its items it owns.
 */
#include "Dudoviza/document/undomanager.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"

#include <algorithm>

// One hook for the whole program, shared by the managers of all documents.
CUndoManager::PanelRefreshHook CUndoManager::s_pfnPanelRefresh = nullptr;

namespace {

// The application's "Undo Steps" when no document says otherwise.
constexpr int kDefaultUndoSteps = 10;

} // namespace

CUndoManager::~CUndoManager()
{
    // Tells the state of the record at the head. With records A, B, C and B current, A and B get
    // DiscardApplied and C gets DiscardUndone; with a null position all three count as undone.
    BOOL bApplied = m_posCurrent != nullptr;
    while (!m_UndoList.IsEmpty()) {
        const POSITION head = m_UndoList.GetHeadPosition();
        CUndoParam* pParam = m_UndoList.GetHead();
        if (bApplied)
            pParam->DiscardApplied(this);
        else
            pParam->DiscardUndone(this);
        // Compared before RemoveHead frees the node. The current record itself still counts as
        // applied, so the flag falls only after its discard.
        if (head == m_posCurrent)
            bApplied = FALSE;
        m_UndoList.RemoveHead();
        delete pParam;
    }
    m_posCurrent = nullptr;
    // Emptied only after the loop, because the discard calls delete an item or layer only while it
    // is listed here.
    m_TrashItemList.RemoveAll();
    m_TrashLayerList.RemoveAll();
}

void CUndoManager::SetPanelRefreshHook(PanelRefreshHook pfnHook)
{
    s_pfnPanelRefresh = pfnHook;
}

int CUndoManager::GetUndoLimit() const
{
    // At least 1, so that a setting of zero or less cannot make AddUndo trim the very record it
    // has just made current.
    return std::max(1, m_pDoc != nullptr ? m_pDoc->GetUndoSteps() : kDefaultUndoSteps);
}

void CUndoManager::RefreshPanel(const CUndoParam& param) const
{
    if (param.m_nKind != UNDO_MOVE && s_pfnPanelRefresh != nullptr)
        s_pfnPanelRefresh(param);
}

void CUndoManager::AddUndo(CUndoParam* pParam)
{
    ASSERT(pParam != nullptr);
    if (pParam == nullptr)
        return;
    // A record that could not take its operation back would report an undo that changes
    // nothing; the history keeps what it has.
    if (!pParam->IsUndoable()) {
        TRACE("CUndoManager: a record that cannot be undone is not kept\n");
        // The caller must not touch pParam after AddUndo, as a refused record is already gone.
        delete pParam;
        return;
    }
    // Newest first, until the current record is the tail. With A, B, C and A current, C and then B
    // go, and the new record follows A. A null position empties the list, whose tail is then null
    // too.
    while (m_UndoList.GetTailPosition() != m_posCurrent) {
        CUndoParam* pUndone = m_UndoList.RemoveTail();
        pUndone->DiscardUndone(this);
        delete pUndone;
    }
    m_posCurrent = m_UndoList.AddTail(pParam);
    const INT_PTR nLimit = GetUndoLimit();
    // The undone records are gone by now, so whatever is trimmed here is applied. It is a loop
    // because the limit is read anew on each call and may have become smaller by more than one.
    while (m_UndoList.GetCount() > nLimit) {
        CUndoParam* pOldest = m_UndoList.RemoveHead();
        pOldest->DiscardApplied(this);
        delete pOldest;
    }
    RefreshPanel(*pParam);
}

void CUndoManager::Undo()
{
    if (m_posCurrent == nullptr)
        return;
    POSITION pos = m_posCurrent;
    // GetPrev returns the current record and moves pos to the one before it, or to null when the
    // oldest record is being undone.
    CUndoParam* pParam = m_UndoList.GetPrev(pos);
    m_posCurrent = pos;
    pParam->Undo(this);
    RefreshPanel(*pParam);
}

void CUndoManager::Redo()
{
    // Also covers an empty history, where both positions are null.
    if (m_posCurrent == m_UndoList.GetTailPosition())
        return;
    POSITION pos = m_posCurrent;
    if (pos == nullptr)
        pos = m_UndoList.GetHeadPosition();
    else
        m_UndoList.GetNext(pos);
    // The position moves before the record runs, as in Undo, so CanUndo and CanRedo already give
    // the new state while the record updates the views.
    m_posCurrent = pos;
    CUndoParam* pParam = m_UndoList.GetAt(pos);
    pParam->Redo(this);
    RefreshPanel(*pParam);
}

BOOL CUndoManager::CanUndo() const
{
    return m_posCurrent != nullptr;
}

BOOL CUndoManager::CanRedo() const
{
    return m_posCurrent != m_UndoList.GetTailPosition();
}

void CUndoManager::AddTrashItem(CGItem* pItem)
{
    m_TrashItemList.AddTail(pItem);
}

// Removes at most one entry, and does nothing when the item is not listed.
void CUndoManager::UntrashItem(CGItem* pItem, BOOL bFromTail)
{
    if (!bFromTail) {
        if (const POSITION pos = m_TrashItemList.Find(pItem))
            m_TrashItemList.RemoveAt(pos);
        return;
    }
    for (POSITION pos = m_TrashItemList.GetTailPosition(); pos != nullptr;) {
        // GetPrev moves pos on, so the position of the entry being compared is kept for RemoveAt.
        const POSITION at = pos;
        if (m_TrashItemList.GetPrev(pos) == pItem) {
            m_TrashItemList.RemoveAt(at);
            return;
        }
    }
}

void CUndoManager::DeleteTrashedItem(CGItem* pItem)
{
    // The trash entry is what permits the deletion: an item that was put back into the drawing is
    // no longer listed and survives a discard call that names it.
    const POSITION pos = m_TrashItemList.Find(pItem);
    if (pos == nullptr)
        return;
    m_TrashItemList.RemoveAt(pos);
    delete pItem;
}

void CUndoManager::AddTrashLayer(CLayer* pLayer)
{
    m_TrashLayerList.AddTail(pLayer);
}

void CUndoManager::UntrashLayer(CLayer* pLayer)
{
    for (POSITION pos = m_TrashLayerList.GetTailPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (m_TrashLayerList.GetPrev(pos) == pLayer) {
            m_TrashLayerList.RemoveAt(at);
            return;
        }
    }
}

void CUndoManager::DeleteTrashedLayer(CLayer* pLayer)
{
    const POSITION pos = m_TrashLayerList.Find(pLayer);
    if (pos == nullptr)
        return;
    m_TrashLayerList.RemoveAt(pos);
    delete pLayer;
}

// Walks from the newest record to the oldest, handling at most one direct entry for the old item
// in each.
void CUndoManager::ReplaceItem(CGItem* pOld, CGItem* pNew)
{
    POSITION pos = m_UndoList.GetTailPosition();
    while (pos != nullptr) {
        // The next older record is taken before this one may be deleted.
        const POSITION at = pos;
        CUndoParam* pParam = m_UndoList.GetPrev(pos);
        BOOL bCreatedHere = FALSE;
        for (POSITION entry = pParam->m_AffectedList.GetHeadPosition(); entry != nullptr;) {
            const POSITION entryAt = entry;
            CGItem* pItem = pParam->m_AffectedList.GetNext(entry);
            // A group the record names may hold the old item as a direct member; the
            // member follows the conversion too.
            if (pItem != nullptr && pItem != pOld && pItem->GetItemType() == ITEM_GROUP) {
                CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
                for (POSITION member = pGroup->GetHeadPosition(); member != nullptr;) {
                    // A reference, so the assignment changes the link inside the group itself.
                    CGExtItem& link = pGroup->GetNext(member);
                    if (link.m_pItem == pOld)
                        link.m_pItem = pNew;
                }
            }
            if (pItem != pOld)
                continue;
            if (pParam->m_nKind == UNDO_RECTSHAPE) {
                // The record goes without a discard call; the history's current position must
                // not stay on it.
                if (m_posCurrent == at)
                    m_posCurrent = pos;
                m_UndoList.RemoveAt(at);
                delete pParam;
            } else {
                // Replaced at the same position, so lists parallel to the affected items, such as
                // the followers of a deletion, still match entry by entry.
                pParam->m_AffectedList.SetAt(entryAt, pNew);
                bCreatedHere = pParam->m_nKind == UNDO_CREATE;
            }
            // Needed after the deletion above, since the list being walked belonged to the deleted
            // record.
            break;
        }
        if (bCreatedHere)
            break;
    }
}
