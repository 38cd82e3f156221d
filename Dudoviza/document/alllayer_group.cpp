// Restructuring the selection: groups made and taken apart, veins and reliefs turned into
// path items, path items combined into one and broken into one per subpath.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/undogroupparams.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/items/relief.h"
#include "Dudoviza/items/reliefgen.h"
#include "outside/general/messages.h"
#include "platform/core/debug.h"

#include <new>

namespace {

// Puts the group's members into its layer before the group's node, keeping their ids
// (members without one get a new one), notes them, and takes the group's node out. The group
// still lists its members; whoever deletes it detaches them first.
void SpreadGroup(CGroupItem* pGroup, CList<CGExtItem, CGExtItem>& noted)
{
    CGraphes* pGraphes = CGraphes::FromItem(pGroup);
    ASSERT(pGraphes != nullptr);
    if (pGraphes == nullptr)
        return;
    // The group's node is the fixed anchor of the loop: each member goes in directly before it, so
    // the members keep their order and take the group's place. With X, G, Y in the layer and
    // members A and B in G, the steps give X, A, G, Y, then X, A, B, G, Y, and taking G out last
    // leaves X, A, B, Y. Removing the group any earlier would leave the insertions without a
    // position.
    const POSITION at = pGraphes->GetItemNode(pGroup);
    ASSERT(at != nullptr);
    if (at == nullptr)
        return;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        CGItem* pMember = pGroup->GetNext(pos).m_pItem;
        ASSERT(pMember != nullptr);
        if (pMember == nullptr)
            continue;
        // An ID of -1 means the member has none yet.
        const int nID = pMember->GetID() != -1 ? pMember->GetID() : pGraphes->NewItemID();
        pGraphes->InsertItemBeforeWithID(pMember, nID, at);
        noted.AddTail(CGExtItem(pMember));
    }
    pGraphes->RemoveItem(pGroup);
}

} // namespace

// Moves the selected items out of their layers into one new group and leaves that group selected
// in their stead. ArrayAlongCurve depends on this: right after the call it reads the head of the
// selection to get the group. With fewer than two items, or no memory for the group, nothing
// changes. No undo record is made here; ArrayAlongCurve adds its own.
void CAllLayer::Group(CItemView* pView)
{
    if (m_SelectedList.GetCount() <= 1)
        return;
    CGroupItem* pGroup = new (std::nothrow) CGroupItem;
    if (pGroup == nullptr)
        return;
    pGroup->m_nGroupMode = 1;
    int nLayerID = 0;
    bool bFirst = true;
    bool bOneLayer = true;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        ASSERT(pItem != nullptr);
        if (pItem == nullptr)
            continue;
        pGroup->AddItem(CGExtItem(pItem));
        // The layer is read before RemoveItem takes the item out of it. Comparing each ID with the
        // one before is enough to notice a mix: IDs 3, 3, 5 clear bOneLayer at the third item, and
        // a later 3 does not set it again. An item without a layer counts as ID 0.
        const CLayer* pLayer = pItem->GetLayer();
        const int nID = pLayer != nullptr ? pLayer->m_nID : 0;
        if (!bFirst && nID != nLayerID)
            bOneLayer = false;
        nLayerID = nID;
        bFirst = false;
        if (CGraphes* pGraphes = CGraphes::FromItem(pItem))
            pGraphes->RemoveItem(pItem);
    }
    m_SelectedList.RemoveAllSelected();
    AddItem(pGroup);
    m_SelectedList.AddSelectedItem(CGExtItem(pGroup));
    // The group lands in the current layer; the layers the members left repaint.
    if (!bOneLayer && pView != nullptr)
        pGroup->Invalidate(pView, TRUE);
}

// Takes the selected groups apart by one level: a group that was itself a member ends up selected
// but whole. The walk runs from the tail, so with G1 and G2 selected in that order, the members of
// G2 are noted before those of G1. Items of other types stay selected. Unlike Explode, this adds
// no undo record.
void CAllLayer::Ungroup()
{
    if (m_SelectedList.IsEmpty())
        return;
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
    CList<CGExtItem, CGExtItem> noted(10);
    for (POSITION pos = m_SelectedList.GetTailPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CGItem* pItem = m_SelectedList.GetPrev(pos).m_pItem;
        if (pItem == nullptr || pItem->m_nType != ITEM_GROUP)
            continue;
        CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
        // The repaint is requested while the group is still in its layer. Groups made by Group
        // have mode 1 and skip it.
        if (pGroup->m_nGroupMode == 0 && m_pDoc != nullptr)
            m_pDoc->UpdateDrawingViews(HINT_ITEMAREA, pGroup);
        m_SelectedList.RemoveItemAt(at);
        SpreadGroup(pGroup, noted);
        TrashItem(pGroup);
    }
    m_SelectedList.AddList(noted);
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
}

// Replaces groups by their members, and veins and reliefs by path items of the same outline, in
// one undoable step. Other items, path items included, stay as they are and remain selected.
void CAllLayer::Explode()
{
    if (m_SelectedList.IsEmpty())
        return;
    ASSERT(m_pDoc != nullptr);
    if (m_pDoc == nullptr)
        return;
    // One record covers both kinds of change: groups go into its ungroup part, veins and reliefs
    // into its change part, where the old item and its path are added together so that entries at
    // the same position belong together.
    CUndoExplodeParam* pParam = new CUndoExplodeParam;
    // Results wait here until the walk is over. It runs towards the tail, so members put into the
    // selection now could be met again, and nested groups would be taken apart too.
    CList<CGExtItem, CGExtItem> noted(10);
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved pos on when this node is removed, so the walk survives the
        // removal.
        const POSITION at = pos;
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        if (pItem == nullptr)
            continue;
        if (pItem->m_nType == ITEM_GROUP) {
            CGroupItem* pGroup = static_cast<CGroupItem*>(pItem);
            SpreadGroup(pGroup, noted);
            TrashItem(pGroup);
            m_SelectedList.RemoveItemAt(at);
            pParam->m_UngroupParam.m_AffectedList.AddTail(pGroup);
        } else if (pItem->m_nType == ITEM_VEIN || pItem->m_nType == ITEM_RELIEF) {
            CGraphes* pGraphes = CGraphes::FromItem(pItem);
            ASSERT(pGraphes != nullptr);
            if (pGraphes == nullptr)
                continue;
            // The path item is allocated before the source is touched; if that fails, the vein or
            // relief stays in its layer and in the selection.
            CPolyLine* pPath = new (std::nothrow) CPolyLine;
            if (pPath == nullptr)
                continue;
            CPath path;
            pItem->GetPath(path);
            PathToPolyLine(path, pPath);
            pGraphes->RemoveItem(pItem);
            TrashItem(pItem);
            pGraphes->AddItem(pPath);
            noted.AddTail(CGExtItem(pPath));
            m_SelectedList.RemoveItemAt(at);
            pParam->m_ChangeParam.m_AffectedList.AddTail(pItem);
            pParam->m_ChangeParam.m_NewList.AddTail(pPath);
        }
    }
    m_SelectedList.AddList(noted);
    m_pDoc->GetUndoManager().AddUndo(pParam);
}

// Joins the selected path items into one item that holds all their subpaths, with the fill and
// line settings of the first. Items of other types are skipped. At least two path items are
// needed: one path and one vein pass the count test but change nothing.
void CAllLayer::Combine()
{
    if (m_SelectedList.GetCount() < 2)
        return;
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
    CPolyLine* pFirst = nullptr;
    CPolyLine* pCombined = nullptr;
    CUndoChangeParam* pParam = nullptr;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        if (pItem == nullptr || pItem->m_nType != ITEM_POLYLINE)
            continue;
        CPolyLine* pSource = static_cast<CPolyLine*>(pItem);
        if (pFirst == nullptr) {
            // The first path is only remembered. Nothing is created or deleted until a second one
            // turns up to join it.
            pFirst = pSource;
            continue;
        }
        if (pCombined == nullptr) {
            pCombined = new (std::nothrow) CPolyLine;
            if (pCombined == nullptr)
                break;
            // The points and settings are taken over before DeleteItem gets the first path. Its
            // points lead the list and the others follow in selection order, each run keeping its
            // own moveto and so its own subpath.
            pCombined->m_PointList.AddTail(&pFirst->m_PointList);
            pCombined->SetFillStruct(pFirst->m_FillStruct);
            pCombined->m_LineCharacter = pFirst->m_LineCharacter;
            DeleteItem(pFirst);
            pParam = new CUndoChangeParam;
            pParam->m_nKind = UNDO_COMBINE;
            pParam->m_AffectedList.AddTail(pFirst);
        }
        pCombined->m_PointList.AddTail(&pSource->m_PointList);
        DeleteItem(pSource);
        pParam->m_AffectedList.AddTail(pSource);
    }
    if (pCombined != nullptr) {
        // The points went straight into m_PointList, so the bounds have to be marked stale by hand
        // before the item is added.
        pCombined->InvalidateBounds();
        AddItem(pCombined);
        m_SelectedList.AddSelectedItem(CGExtItem(pCombined));
        pParam->m_NewList.AddTail(pCombined);
        if (m_pDoc != nullptr)
            m_pDoc->GetUndoManager().AddUndo(pParam);
        else
            delete pParam;
    }
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
}

// Splits each selected path item into one item per subpath, placed in the source's own layer with
// its line and fill settings. Paths with a single subpath are left alone, and the undo record is
// created only when the first path to split is found.
void CAllLayer::Break()
{
    if (m_SelectedList.IsEmpty())
        return;
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
    CUndoChangeParam* pParam = nullptr;
    CList<CGExtItem, CGExtItem> noted(10);
    bool bFailed = false;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr && !bFailed;) {
        CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem;
        if (pItem == nullptr || pItem->m_nType != ITEM_POLYLINE)
            continue;
        CPolyLine* pSource = static_cast<CPolyLine*>(pItem);
        // Subpaths are counted by their movetos: moveto, line, line, moveto, line gives 2, and the
        // loop below makes pieces of 3 and 2 points from it.
        int nMoves = 0;
        for (POSITION point = pSource->m_PointList.GetHeadPosition(); point != nullptr;)
            nMoves += pSource->m_PointList.GetNext(point).type == PL_MOVETO;
        if (nMoves <= 1)
            continue;
        CGraphes* pGraphes = CGraphes::FromItem(pSource);
        ASSERT(pGraphes != nullptr);
        if (pGraphes == nullptr)
            continue;
        if (pParam == nullptr) {
            pParam = new CUndoChangeParam;
            pParam->m_nKind = UNDO_BREAK;
        }
        pParam->m_AffectedList.AddTail(pSource);
        CPolyLine* pPiece = nullptr;
        for (POSITION point = pSource->m_PointList.GetHeadPosition(); point != nullptr;) {
            const CPLPoint& pt = pSource->m_PointList.GetNext(point);
            if (pt.type == PL_MOVETO) {
                pPiece = new (std::nothrow) CPolyLine;
                if (pPiece == nullptr) {
                    GShowMessage("No Enough Memory");
                    bFailed = true;
                    break;
                }
                pPiece->m_LineCharacter = pSource->m_LineCharacter;
                pPiece->SetFillStruct(pSource->m_FillStruct);
                pGraphes->AddItem(pPiece);
                noted.AddTail(CGExtItem(pPiece));
                pParam->m_NewList.AddTail(pPiece);
            }
            // Points before the first moveto belong to no subpath.
            if (pPiece != nullptr)
                pPiece->m_PointList.AddTail(pt);
        }
        if (bFailed)
            break;
        // The source goes only after its last point is copied, because pt refers into its point
        // list.
        DeleteItem(pSource);
    }
    // Stopped for want of memory: nothing is recorded, as the message said.
    if (bFailed) {
        if (pParam != nullptr)
            pParam->m_AffectedList.RemoveTail();
        delete pParam;
        // With the pointer cleared, the branch below neither records it nor frees it twice;
        // deleting a null pointer does nothing.
        pParam = nullptr;
    }
    m_SelectedList.AddList(noted);
    if (pParam != nullptr && m_pDoc != nullptr)
        m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
    if (m_pDoc != nullptr)
        m_pDoc->UpdateDrawingViews(HINT_TRACKERS, nullptr);
}

// Replaces the selected items by a single relief generated from them, as one undoable change. The
// new relief is not selected afterwards.
void CAllLayer::MakeLinearRelief(const Relief_Param& param)
{
    if (m_SelectedList.IsEmpty())
        return;
    ASSERT(m_pDoc != nullptr);
    if (m_pDoc == nullptr)
        return;
    CArray<CGItem*> sources;
    for (POSITION pos = m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        if (CGItem* pItem = m_SelectedList.GetNext(pos).m_pItem)
            sources.Add(pItem);
    }
    CPath path;
    // The outline is generated while the sources are still in the drawing, and the relief is
    // allocated before any of them is taken out, so a failed allocation returns with the sources
    // in place.
    GenerateRelief(param, sources, path);
    CRelief* pRelief = new (std::nothrow) CRelief(path);
    if (pRelief == nullptr)
        return;
    CUndoChangeParam* pParam = new CUndoChangeParam;
    pParam->m_nKind = UNDO_RELIEF;
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) {
        CGItem* pItem = sources[i];
        TrashItem(pItem);
        pParam->m_AffectedList.AddTail(pItem);
        RemoveItem(pItem);
    }
    m_SelectedList.RemoveAllSelected();
    AddItem(pRelief);
    pParam->m_NewList.AddTail(pRelief);
    m_pDoc->GetUndoManager().AddUndo(pParam);
}
