/*
 * Keeps the items of one layer in a linked list that owns them, from the bottom of the stack at
 * the head to the top at the tail. Each listed item also knows its list, its id and its own node,
 * and the methods that add, load or remove items must keep these in step. The layer leads to the
 * drawing and from there to the document, whose undo manager receives the records built here.
 * Edits that take an item out under undo remove it first, then put it in the trash, then add the
 * record.
 */
#include "Dudoviza/document/graphes.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoshapeparams.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/itemtypenames.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/linepencache.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/gdi/dc.h"

IMPLEMENT_SERIAL(CGraphes, CObject, 1)

namespace {

constexpr WORD kCurrentDocVersion = 0xF1F0;

} // namespace

CGraphes::~CGraphes()
{
    DeleteAllItems();
}

CGraphes* CGraphes::FromItem(const CGItem* pItem)
{
    // Every list that holds items is a layer's item list.
    return pItem != nullptr ? static_cast<CGraphes*>(pItem->m_pGraphes) : nullptr;
}

void CGraphes::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.ReserveStoredObjects(static_cast<size_t>(m_ItemList.GetCount()));
        m_ItemList.Serialize(ar);
        return;
    }
    LoadOwnedItems(ar, m_ItemList);
    // Items that failed to load or are marked invalid are dropped. The node is remembered before
    // GetNext moves on, so it can be removed without losing the place. The surviving items get
    // their list and node set here, because a node address from an earlier session means nothing.
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGExtItem& link = m_ItemList.GetNext(pos);
        if (link.m_pItem == nullptr || !link.m_pItem->m_bValid) {
            link.DeleteItem();
            m_ItemList.RemoveAt(at);
            continue;
        }
        link.m_pItem->SetGraphes(this);
        link.m_pItem->SetPosition(at);
    }
}

namespace {

// The part of the document that a screen DC may paint: its clip box, or the view's client
// area when the box is empty, in document coordinates.
CFRect PaintedArea(CDC* pDC, CItemView* pView)
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    // The clip box comes in logical units, while ClientToDoc is given client pixels, hence the
    // conversion.
    pDC->LPtoDP(&rcClip);
    if (rcClip.left == 0 && rcClip.top == 0 && rcClip.right == 0 && rcClip.bottom == 0) {
        pView->GetViewClientRect(&rcClip);
    }
    const CFPoint p1 = pView->ClientToDoc(CPoint(rcClip.left, rcClip.top));
    const CFPoint p2 = pView->ClientToDoc(CPoint(rcClip.right, rcClip.bottom));
    return CFRect(p1.x, p1.y, p2.x, p2.y);
}

} // namespace

BOOL CGraphes::Draw(CDC* pDC, CItemView* pView)
{
    BOOL bResult = TRUE;
    const BOOL bPrinting = pDC->IsPrinting();
    // The empty rectangle is not looked at when printing, since the test below then lets each item
    // through.
    const CFRect area = bPrinting ? CFRect() : PaintedArea(pDC, pView);
    // The items' lines are drawn with a few pens kept for the pass, not one pen made each.
    const CLinePenPass pens(pView);
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ItemList.GetNext(pos).m_pItem;
        const CFRect bounds = pItem->GetBoundRect(0);
        // Touching the area counts as inside.
        if (!bPrinting && (bounds.left > area.right || bounds.right < area.left || bounds.top > area.bottom ||
                           bounds.bottom < area.top))
            continue;
        // After the first failure no further item is drawn, and the failure is what the caller
        // gets.
        if (bResult)
            bResult = pItem->Draw(pDC, pView);
    }
    return bResult;
}

// Goes by the select flag of each item rather than by the drawing's selection list, so the items
// are painted in stacking order.
void CGraphes::DrawSelectedForOutput(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ItemList.GetNext(pos).m_pItem;
        if (pItem->GetSelectFlag())
            pItem->DrawInRect(pDC, pView, rcUpdate);
    }
}

BOOL CGraphes::ExportPostScript(CFile* pFile, int nUnused, CPSExport* pExport)
{
    BOOL bResult = TRUE;
    ProgressBegin("Output PS...");
    const int nWidth = ProgressGetSubWidth();
    const int nCount = static_cast<int>(m_ItemList.GetCount());
    const float fRatio = ProgressSubRatio();
    // Each item gets an equal share of the progress range for its own reports: a ratio of 1 with 4
    // items becomes 0.25. The old ratio is put back after the loop.
    if (nCount > 0)
        ProgressSubRatio() = fRatio / static_cast<float>(nCount);
    int nDone = 0;
    for (POSITION pos = m_ItemList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_ItemList.GetNext(pos).m_pItem;
        // A failed item is reported and the export goes on with the next one; the result is still
        // FALSE at the end.
        if (!pItem->OutputPS(pFile, nUnused, pExport)) {
            bResult = FALSE;
            const CString strType = GetItemTypeName(pItem->GetItemType());
            CString strMessage;
            strMessage.Format("%s层%s对象输出时出现错误!", m_pLayer != nullptr ? m_pLayer->GetName() : "",
                              static_cast<LPCTSTR>(strType));
            GShowMessage(strMessage);
        }
        ++nDone;
        // Multiplying first keeps the integer division useful: 1 * 100 / 3 is 33, while 1 / 3 *
        // 100 would be 0. The count cannot be 0 inside the loop.
        ProgressSetPos(nDone * nWidth / nCount);
    }
    ProgressSubRatio() = fRatio;
    ProgressEnd();
    return bResult;
}

// Ties an item to a node that already exists in this list. The node is handed back so that the
// insert methods can return it directly.
POSITION CGraphes::Adopt(CGItem* pItem, int nID, POSITION pos)
{
    pItem->SetGraphes(this);
    pItem->SetID(nID);
    pItem->SetPosition(pos);
    return pos;
}

// An item that already has an id keeps it; -1 means it has none yet and gets a new one.
// AddExtItem, by contrast, gives a new id every time.
int CGraphes::AddItem(CGItem* pItem)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return -1;
    const int nID = pItem->GetID() != -1 ? pItem->GetID() : NewItemID();
    Adopt(pItem, nID, m_ItemList.AddTail(CGExtItem(pItem)));
    return nID;
}

int CGraphes::AddItemWithID(CGItem* pItem, int nID)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return -1;
    Adopt(pItem, nID, m_ItemList.AddTail(CGExtItem(pItem)));
    return nID;
}

int CGraphes::AddExtItem(CGExtItem link)
{
    return AddItemWithID(link.m_pItem, NewItemID());
}

POSITION CGraphes::InsertItemBefore(CGItem* pItem, POSITION pos)
{
    return InsertItemBeforeWithID(pItem, NewItemID(), pos);
}

POSITION CGraphes::InsertItemAfter(CGItem* pItem, POSITION pos)
{
    return InsertItemAfterWithID(pItem, NewItemID(), pos);
}

// The new node goes directly before pos, so the item is drawn just below the one there. A null
// item is refused and gives a null position.
POSITION CGraphes::InsertItemBeforeWithID(CGItem* pItem, int nID, POSITION pos)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return nullptr;
    return Adopt(pItem, nID, m_ItemList.InsertBefore(pos, CGExtItem(pItem)));
}

POSITION CGraphes::InsertItemAfterWithID(CGItem* pItem, int nID, POSITION pos)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return nullptr;
    return Adopt(pItem, nID, m_ItemList.InsertAfter(pos, CGExtItem(pItem)));
}

// Sets only the owner: the item gets no node and no id, and this list neither draws nor deletes
// it.
void CGraphes::AttachItem(CGExtItem link)
{
    if (link.m_pItem != nullptr)
        link.m_pItem->SetGraphes(this);
}

// Searches from the tail and compares addresses only, so the pointer passed in is never followed.
POSITION CGraphes::FindItem(const CGItem* pItem) const
{
    for (POSITION pos = m_ItemList.GetTailPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (m_ItemList.GetPrev(pos).m_pItem == pItem)
            return at;
    }
    return nullptr;
}

POSITION CGraphes::FindMarkedItem(const CItemMark& mark) const
{
    if (mark.IsNull())
        return nullptr;
    for (POSITION pos = m_ItemList.GetTailPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (mark.Names(m_ItemList.GetPrev(pos).m_pItem))
            return at;
    }
    return nullptr;
}

// Takes the node remembered by the item when it still holds that item, which saves the search. The
// node is read to find out, so a remembered position must be cleared when its node goes, as
// RemoveItem does.
POSITION CGraphes::GetItemNode(const CGItem* pItem) const
{
    const POSITION pos = pItem->GetPosition();
    if (pos != nullptr && m_ItemList.GetAt(pos).m_pItem == pItem)
        return pos;
    return FindItem(pItem);
}

// Gives null both for an item that is not listed and for the last one.
CGItem* CGraphes::GetFollowingItem(const CGItem* pItem) const
{
    POSITION pos = GetItemNode(pItem);
    if (pos == nullptr)
        return nullptr;
    m_ItemList.GetNext(pos);
    return pos != nullptr ? m_ItemList.GetAt(pos).m_pItem : nullptr;
}

CGExtItem CGraphes::GetLastItem() const
{
    return m_ItemList.IsEmpty() ? CGExtItem() : m_ItemList.GetTail();
}

// Takes the item out without deleting it, so the caller must then keep or delete it. An item that
// is not in the list is left alone.
void CGraphes::RemoveItem(CGItem* pItem)
{
    POSITION pos = pItem->GetPosition();
    ASSERT(pos == nullptr || m_ItemList.GetAt(pos).m_pItem == pItem);
    if (pos == nullptr || m_ItemList.GetAt(pos).m_pItem != pItem)
        pos = FindItem(pItem);
    if (pos == nullptr)
        return;
    m_ItemList.RemoveAt(pos);
    // The node is gone: a second removal must not find it again.
    pItem->SetPosition(nullptr);
}

// The ids come from the drawing, so its layers share one source. A list without a drawing yields
// -1, the value that AddItem reads as no id.
int CGraphes::NewItemID()
{
    CAllLayer* pAllLayer = GetAllLayer();
    ASSERT(pAllLayer != nullptr);
    return pAllLayer != nullptr ? pAllLayer->NewItemID() : -1;
}

void CGraphes::DeleteAllItems()
{
    while (!m_ItemList.IsEmpty()) {
        // The link leaves the list before its item is destroyed, so the list never holds a pointer
        // to a deleted item.
        CGExtItem link = m_ItemList.RemoveHead();
        link.DeleteItem();
    }
}

CAllLayer* CGraphes::GetAllLayer() const
{
    return m_pLayer != nullptr ? m_pLayer->m_pOwner : nullptr;
}

// A list that belongs to no document counts as being in the current format.
WORD CGraphes::GetDocVersion() const
{
    const CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return kCurrentDocVersion;
    return pAllLayer->m_pDoc->GetVersion();
}

// Puts pNew in the place of pOld. TRUE means that pOld went to the drawing's trash and the
// exchange was recorded for undo. With FALSE nothing here has deleted or trashed pOld, so it
// remains the caller's concern.
BOOL CGraphes::ReplaceConvertedItem(CGItem* pOld, CGItem* pNew)
{
    CAllLayer* pAllLayer = GetAllLayer();
    CDrawingDocument* pDoc = pAllLayer != nullptr ? pAllLayer->m_pDoc : nullptr;
    // The new item is selected where the old one was.
    if (pAllLayer != nullptr) {
        if (const POSITION selected = pAllLayer->m_SelectedList.FindItem(pOld)) {
            // Inserted before the old entry is removed, because that entry marks the place in the
            // selection order.
            pAllLayer->m_SelectedList.InsertSelectedItemBefore(selected, pNew);
            pAllLayer->m_SelectedList.RemoveItemAt(selected);
        }
    }
    const POSITION pos = GetItemNode(pOld);
    if (pos != nullptr) {
        if (pDoc == nullptr) {
            // Without a document there is no history, so the new item simply takes over the id. It
            // must go in first, while pos is still a node of the list.
            InsertItemBeforeWithID(pNew, pOld->GetID(), pos);
            RemoveItem(pOld);
            return FALSE;
        }
        // The same stacking place, a new id.
        InsertItemBefore(pNew, pos);
        // The drawing cannot be null here, because the document was reached through it.
        pAllLayer->RemoveItem(pOld);
        pAllLayer->TrashItem(pOld);
        CUndoTypeConvertParam* pParam = new CUndoTypeConvertParam;
        pParam->m_AffectedList.AddTail(pOld);
        pParam->m_NewList.AddTail(pNew);
        pDoc->GetUndoManager().AddUndo(pParam);
        return TRUE;
    }
    // An item this list does not hold (a group's member keeps its layer's list as owner): the
    // new one stands in its place wherever the caller keeps it, and the history follows.
    pNew->SetGraphes(this);
    pNew->SetID(pOld->GetID());
    if (pDoc != nullptr)
        pDoc->GetUndoManager().ReplaceItem(pOld, pNew);
    return FALSE;
}

// Records the radius for one rectangle as an undo step. Without a document nothing is recorded.
// The record is handed to the undo manager and not deleted here, which holds for the other undo
// methods too.
void CGraphes::AddRectShapeUndo(CGItem* pRect, double dRadius)
{
    CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return;
    CUndoRectShapeParam* pParam = new CUndoRectShapeParam;
    pParam->m_AffectedList.AddTail(pRect);
    pParam->m_dRadius = dRadius;
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}

void CGraphes::AddSineShapeUndo(CGItem* pCurve, const CFMatrix& matrix, double dPhase, double dLength)
{
    CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return;
    CUndoSineShapeParam* pParam = new CUndoSineShapeParam;
    pParam->m_AffectedList.AddTail(pCurve);
    pParam->m_Matrix = matrix;
    // The phase and the length are kept in m_dWave3 and m_dWave4, in that order; swapping them
    // would compile without complaint.
    pParam->m_dWave3 = dPhase;
    pParam->m_dWave4 = dLength;
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}

void CGraphes::AddPolyLineShapeUndo(CGItem* pPath, const CPLPointList& before)
{
    CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return;
    CUndoPolyLineShapeParam* pParam = new CUndoPolyLineShapeParam;
    pParam->m_AffectedList.AddTail(pPath);
    // Appending a whole list takes a non-const pointer, hence the cast on the caller's const list.
    pParam->m_PointList.AddTail(const_cast<CPLPointList*>(&before));
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}

void CGraphes::AddPolygonShapeUndo(CGItem* pPolygon, const CPLPointList& before)
{
    CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return;
    CUndoPolygonShapeParam* pParam = new CUndoPolygonShapeParam;
    pParam->m_AffectedList.AddTail(pPolygon);
    pParam->m_PointList.AddTail(const_cast<CPLPointList*>(&before));
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}

// One record carries both halves of the change: the shape part holds the source with its earlier
// points, the create part the new item. A single undo step therefore covers both.
void CGraphes::AddPolyLineExtractUndo(CGItem* pSource, const CPLPointList& before, CGItem* pNew)
{
    CAllLayer* pAllLayer = GetAllLayer();
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr)
        return;
    CUndoPolyLineExtractParam* pParam = new CUndoPolyLineExtractParam;
    pParam->m_AffectedList.AddTail(pSource);
    pParam->m_ShapeParam.m_AffectedList.AddTail(pSource);
    pParam->m_ShapeParam.m_PointList.AddTail(const_cast<CPLPointList*>(&before));
    pParam->m_CreateParam.m_AffectedList.AddTail(pNew);
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}

void CGraphes::DeleteItemWithUndo(CGItem* pItem)
{
    CAllLayer* pAllLayer = GetAllLayer();
    // Without a document there is no trash to keep the item for Undo.
    if (pAllLayer == nullptr || pAllLayer->m_pDoc == nullptr || GetItemNode(pItem) == nullptr)
        return;
    // Must be asked for before the removal, since afterwards the item has no node to start from.
    // The follower tells where the item stood.
    CGItem* pFollower = GetFollowingItem(pItem);
    pAllLayer->RemoveItem(pItem);
    pAllLayer->TrashItem(pItem);
    CUndoDeleteParam* pParam = new CUndoDeleteParam;
    pParam->m_AffectedList.AddTail(pItem);
    // For the last item the follower is null and is still added, so the record has one follower
    // entry for its one deleted item.
    pParam->m_FollowerList.AddTail(pFollower);
    pAllLayer->m_pDoc->GetUndoManager().AddUndo(pParam);
}
