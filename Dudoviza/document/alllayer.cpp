/*
 * Keeps a drawing's layer stack, its selection and its id counters in step while the drawing is
 * drawn, saved, loaded and edited. Output walks the layer list from the bottom up and lets each
 * layer or its items do the work. New items go through the current layer, which may be null, so
 * the code that uses it tests it first. An item on its way out leaves the selection and its
 * layer's list before it goes to the undo manager's trash or back to the caller, so neither list
 * keeps a pointer to it. Ids come from the two counters, which loading restarts.
 */
#include "Dudoviza/document/alllayer.h"

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/ownedlist.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "platform/core/archive.h"
#include "Dudoviza/items/itemview.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/core/cstring.h"
#include "platform/core/debug.h"
#include "platform/core/messagehook.h"

#include <new>

namespace {

// Shown when a new layer cannot be made.
constexpr char kNoMemoryForLayerText[] = "No Enough Memory!";

} // namespace

IMPLEMENT_SERIAL(CAllLayer, CObject, 1)

const char kFirstLayerName[] = "BackGround";

CAllLayer::CAllLayer() = default;

CAllLayer::~CAllLayer()
{
    // Each layer leaves the list before it is deleted. Layers in the trash are no longer in this
    // list, so they are not touched here.
    while (!m_LayerList.IsEmpty())
        delete m_LayerList.RemoveHead();
}

void CAllLayer::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        m_LayerList.Serialize(ar);
        return;
    }
    LoadOwnedList(ar, m_LayerList);
    // The counters restart before the numbering below. Item ids run on across layers: with three
    // items in the first layer and two in the second, the second layer's items get 4 and 5.
    m_nNextLayerID = 1;
    m_nNextItemID = 1;
    m_pCurLayer = nullptr;
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on at once, so the node to remove is remembered here and the walk goes
        // on after RemoveAt.
        const POSITION at = pos;
        CLayer* pLayer = m_LayerList.GetNext(pos);
        // A damaged file may store a null layer.
        if (pLayer == nullptr) {
            m_LayerList.RemoveAt(at);
            continue;
        }
        pLayer->m_pOwner = this;
        pLayer->m_nID = NewLayerID();
        for (POSITION item = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); item != nullptr;)
            pLayer->m_Graphes.m_ItemList.GetNext(item).m_pItem->SetID(NewItemID());
        m_pCurLayer = pLayer;
    }
    // Every drawing has a layer for new items to go into, as a new drawing gets.
    if (m_pCurLayer == nullptr)
        AddLayer(kFirstLayerName);
}

void CAllLayer::Draw(CDC* pDC, CItemView* pView)
{
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos != nullptr;)
        m_LayerList.GetNext(pos)->Draw(pDC, pView);
}

void CAllLayer::DrawSelectionForOutput(CDC* pDC, CItemView* pView, const CFRect& rcUpdate)
{
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos != nullptr;)
        m_LayerList.GetNext(pos)->m_Graphes.DrawSelectedForOutput(pDC, pView, rcUpdate);
}

void CAllLayer::DrawSelection(CDC* pDC, CItemView* pView)
{
    CPen pen(PS_SOLID, 5, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    BOOL bGoOn = TRUE;
    for (POSITION lp = m_LayerList.GetHeadPosition(); lp != nullptr && bGoOn;) {
        CGraphes& items = m_LayerList.GetNext(lp)->m_Graphes;
        for (POSITION pos = items.m_ItemList.GetHeadPosition(); pos != nullptr && bGoOn;) {
            CGItem* pItem = items.m_ItemList.GetNext(pos).m_pItem;
            if (pItem->GetSelectFlag())
                bGoOn = pItem->DrawPath(pDC, pView);
        }
    }
    // The old pen goes back before the local pen is destroyed, as a GDI pen must not be deleted
    // while a DC has it selected.
    pDC->SelectObject(pOldPen);
}

void CAllLayer::DrawLastItem(CDC* pDC, CItemView* pView)
{
    // PrepareDC changes the DC's mapping, so the state is saved first and restored even when there
    // was no item to draw.
    const int nSaved = pDC->SaveDC();
    pView->PrepareDC(pDC);
    if (CGItem* pItem = GetLastItem().m_pItem)
        pItem->Draw(pDC, pView);
    pDC->RestoreDC(nSaved);
}

BOOL CAllLayer::ExportPostScript(CFile* pFile, int nUnused, CPSExport* pExport)
{
    // Stays TRUE when there is no layer to write, or none has its output switch on.
    BOOL bResult = TRUE;
    for (POSITION pos = m_LayerList.GetHeadPosition(); pos != nullptr && bResult;) {
        CLayer* pLayer = m_LayerList.GetNext(pos);
        if (pLayer->IsOutput() == 0)
            continue;
        bResult = pLayer->m_Graphes.ExportPostScript(pFile, nUnused, pExport);
    }
    return bResult;
}

void CAllLayer::SerializeSelection(CArchive& ar, BOOL bNewLayer)
{
    if (ar.IsStoring()) {
        m_SelectedList.Serialize(ar);
        return;
    }
    // The selection frames go before the selection does.
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, &m_SelectedList);
    m_SelectedList.RemoveAllSelected();

    // Items are read into a local list first, so a failed read puts nothing into a layer; only the
    // old selection is gone by then.
    CItemIDList read;
    try {
        LoadOwnedItems(ar, read);
    } catch (...) {
        // Items read before the failure belong to nobody yet.
        for (POSITION pos = read.GetHeadPosition(); pos != nullptr;)
            read.GetNext(pos).DeleteItem();
        throw;
    }
    if (bNewLayer) {
        // If the new layer cannot be made, the items go into the layer that was current before.
        if (CLayer* pLayer = AddLayer())
            m_pCurLayer = pLayer;
    }
    for (POSITION pos = read.GetHeadPosition(); pos != nullptr;) {
        // A reference into the list, not a copy: what DeleteItem does to the link must be visible
        // to the loop that selects the items.
        CGExtItem& link = read.GetNext(pos);
        if (link.m_pItem == nullptr)
            continue;
        // An item that could not be restored is dropped as in a drawing file; without a layer
        // to take it an item has no owner.
        if (!link.m_pItem->m_bValid || m_pCurLayer == nullptr) {
            link.DeleteItem();
            continue;
        }
        m_pCurLayer->m_Graphes.AddExtItem(link);
    }
    for (POSITION pos = read.GetHeadPosition(); pos != nullptr;) {
        const CGExtItem& link = read.GetNext(pos);
        if (link.m_pItem != nullptr) // dropped ones were set to null
            m_SelectedList.AddSelectedItem(link);
    }
}

int CAllLayer::AddItem(CGItem* pItem)
{
    ASSERT(m_pCurLayer != nullptr);
    if (m_pCurLayer == nullptr)
        return -1;
    // The id is drawn only after the layer test, so a refused call uses up no number.
    return m_pCurLayer->m_Graphes.AddItemWithID(pItem, NewItemID());
}

CGExtItem CAllLayer::GetLastItem() const
{
    return m_pCurLayer != nullptr ? m_pCurLayer->m_Graphes.GetLastItem() : CGExtItem();
}

void CAllLayer::DetachItem(CGItem* pItem)
{
    // An item that is not selected, or for which FromItem gives null, simply skips that step, so
    // callers need not test for it.
    if (const POSITION pos = m_SelectedList.FindItem(pItem))
        m_SelectedList.RemoveItemAt(pos);
    if (CGraphes* pGraphes = CGraphes::FromItem(pItem))
        pGraphes->RemoveItem(pItem);
}

void CAllLayer::RemoveItem(CGItem* pItem)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return;
    DetachItem(pItem);
    // The views get the item itself as the hint, so it must still exist when they are told.
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_ITEMREMOVED, pItem);
}

void CAllLayer::DeleteItem(CGItem* pItem)
{
    ASSERT(pItem != nullptr);
    if (pItem == nullptr)
        return;
    DetachItem(pItem);
    TrashItem(pItem);
}

void CAllLayer::DeleteExtItem(CGExtItem link)
{
    DeleteItem(link.m_pItem);
}

void CAllLayer::TrashItem(CGItem* pItem)
{
    ASSERT(m_pDoc != nullptr);
    if (m_pDoc != nullptr)
        m_pDoc->GetUndoManager().AddTrashItem(pItem);
}

void CAllLayer::TrashItems(CList<CGExtItem, CGExtItem>& list)
{
    // Only hands the items over. The list keeps its links and the items are not detached here,
    // which is left to the caller.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        TrashItem(list.GetNext(pos).m_pItem);
}

CLayer* CAllLayer::AddLayer(LPCTSTR lpszName)
{
    // The nothrow form gives null instead of an exception, so a failed allocation is reported and
    // returned as null.
    CLayer* pLayer = new (std::nothrow) CLayer("");
    if (pLayer == nullptr) {
        platform::ReportMessage(kNoMemoryForLayerText, 0);
        return nullptr;
    }
    pLayer->m_nID = NewLayerID();
    if (lpszName != nullptr) {
        pLayer->SetName(lpszName);
    } else {
        CString name;
        // The number is the id and not the count of layers: after "Layer 3" is deleted the next
        // one is "Layer 4".
        name.Format("Layer %d", pLayer->m_nID);
        pLayer->SetName(name);
    }
    pLayer->m_pOwner = this;
    m_LayerList.AddTail(pLayer);
    if (m_pCurLayer == nullptr)
        m_pCurLayer = pLayer;
    return pLayer;
}

void CAllLayer::DeleteLayer(int nIndex)
{
    // At least two layers exist past this point, so one is left after RemoveAt and GetTail below
    // has a layer to return.
    if (m_LayerList.GetCount() <= 1)
        return;
    const POSITION pos = m_LayerList.FindIndex(nIndex);
    ASSERT(pos != nullptr && m_pDoc != nullptr);
    if (pos == nullptr || m_pDoc == nullptr)
        return;
    CLayer* pLayer = m_LayerList.GetAt(pos);
    // Its items leave the drawing with it, so they leave the selection too.
    CList<CGExtItem, CGExtItem>& items = pLayer->m_Graphes.m_ItemList;
    // Only the selection loses these items. They stay in the layer's own list and go into the
    // trash inside it.
    for (POSITION item = items.GetHeadPosition(); item != nullptr;) {
        if (const POSITION selected = m_SelectedList.FindItem(items.GetNext(item).m_pItem))
            m_SelectedList.RemoveItemAt(selected);
    }
    m_pDoc->GetUndoManager().AddTrashLayer(pLayer);
    m_LayerList.RemoveAt(pos);
    if (m_pCurLayer == pLayer)
        m_pCurLayer = m_LayerList.GetTail();
}
