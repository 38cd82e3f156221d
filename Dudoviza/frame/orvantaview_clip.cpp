// Clipping by a clicked path: Put into Clipping Container (the selection shown only inside
// the path), Unclip from Container (containers taken apart again) and Clip by Curves (the
// selected items cut where the path crosses them). Each is one undo step. Also the Contour
// panel's command and the refresh of the Clip and Contour panels.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoclipparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/clippanel.h"
#include "Dudoviza/effects/contourpanel.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/winapp.h"

namespace {

// The first three texts are shown by PickClipPath with OK and Cancel, where OK starts another
// pick.
constexpr char kNothingPickedText[] = "没有选中对象,或被选对象所属图层不可编辑,您想重试吗?";
constexpr char kNotAPathText[] = "选中的对象不合法,您想重试吗?";
constexpr char kPickedSelectedText[] = "选中的裁剪容器和被裁剪对象有重复,您想重试吗?";
// Shown by OnClipByCurves when the picked outline isn't exactly one figure; it offers no retry and
// the command ends.
constexpr char kNotOneFigureText[] = "请选择一连通路径";
// The application cursors of the two picks.
constexpr UINT kContainerPickCursor = 10015;
constexpr UINT kCutPickCursor = 150;

// Gives null when there is no application object, and PickPoint is then called with a null cursor.
HCURSOR LoadPickCursor(UINT nID)
{
    return AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(nID) : nullptr;
}

// Takes over the record in either case: the undo manager gets it, or it is deleted when the
// drawing has no document. Callers must not use the pointer afterwards. Without a document the
// edit itself stands but can't be undone.
void AddRecord(CAllLayer* pDrawing, CUndoParam* pParam)
{
    if (pDrawing->m_pDoc != nullptr)
        pDrawing->m_pDoc->GetUndoManager().AddUndo(pParam);
    else
        delete pParam;
}

} // namespace

// Lets the user click until an item fits, and returns null when the pick or the retry question is
// cancelled. bCheckPath adds two demands: the item must be a path and must not be part of the
// selection. The item is returned as it stands in the drawing; taking it out is up to the caller.
CGItem* COrvantaView::PickClipPath(UINT nCursor, BOOL bCheckPath)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return nullptr;
    const HCURSOR hCursor = LoadPickCursor(nCursor);
    for (;;) {
        CFPoint point;
        if (!PickPoint(&point, hCursor))
            return nullptr;
        // Declared inside the loop, so a failed pick leaves nothing behind for the next one.
        CGExtItem hit;
        const char* pszRetry = nullptr;
        // The null test comes first because the tests after it use hit.m_pItem.
        if (!pDrawing->HitTest(point, this, &hit) || hit.m_pItem == nullptr)
            pszRetry = kNothingPickedText;
        else if (bCheckPath && !hit.m_pItem->IsPathItem())
            pszRetry = kNotAPathText;
        else if (bCheckPath && pDrawing->m_SelectedList.FindItem(hit.m_pItem) != nullptr)
            pszRetry = kPickedSelectedText;
        else
            return hit.m_pItem;
        if (AfxMessageBox(pszRetry, MB_OKCANCEL) != IDOK)
            return nullptr;
    }
}

// Moves the picked path and the selected items out of their lists and into one new container,
// which then becomes a single item of the drawing.
void COrvantaView::OnPutIntoContainer()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // The path check is on: a path that is also selected would become both the clipping outline
    // and part of the clipped contents, and would be taken out of its list twice.
    CGItem* pClipPath = PickClipPath(kContainerPickCursor, TRUE);
    if (pClipPath == nullptr)
        return;
    CGClipItem* pContainer = new CGClipItem(pClipPath);
    if (CGraphes* pGraphes = CGraphes::FromItem(pClipPath))
        pGraphes->RemoveItem(pClipPath);
    CUndoVirtualClipParam* pParam = new CUndoVirtualClipParam;
    // The clip path is the first entry of the affected list and the clipped items follow in
    // selection order. Code that reads the record has to tell them apart by that position.
    pParam->m_AffectedList.AddTail(pClipPath);
    for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetNext(pos).m_pItem;
        pParam->m_AffectedList.AddTail(pItem);
        pContainer->GetItemList().AddTail(pItem);
        if (CGraphes* pGraphes = CGraphes::FromItem(pItem))
            pGraphes->RemoveItem(pItem);
    }
    // The views are told while the selection still names the clipped items. After
    // RemoveAllSelected the list passed here would be empty.
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateDrawingViews(HINT_SELECTION, &pDrawing->m_SelectedList);
    pDrawing->m_SelectedList.RemoveAllSelected();
    // The contents were put straight into the container's list, so its bounds are invalidated
    // before it joins the drawing.
    pContainer->InvalidateBounds();
    AddNewItem(pContainer);
    pParam->m_pContainer = pContainer;
    AddRecord(pDrawing, pParam);
    // SendMessage returns after the message has been handled, so it comes last, when the selection
    // is final.
    SendMessage(kPanelRefreshMessage);
}

// Opens the selected containers and any containers found inside them. Each opened container gets
// its own undo record: an outer container holding one inner container gives two records, the outer
// one first.
void COrvantaView::OnUnclipContainer()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    // What a container releases joins the walk, so containers inside containers open too.
    CList<CGItem*, CGItem*> pending(10);
    BOOL bUnclipped = FALSE;
    // The selection is copied first because the loop below adds released items to it.
    for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;)
        pending.AddTail(pDrawing->m_SelectedList.GetNext(pos).m_pItem);
    while (!pending.IsEmpty()) {
        CGItem* pItem = pending.RemoveHead();
        // Other items just drop out of the walk and stay selected.
        if (pItem == nullptr || pItem->GetItemType() != ITEM_CLIP)
            continue;
        CGClipItem* pContainer = static_cast<CGClipItem*>(pItem);
        CGraphes* pGraphes = CGraphes::FromItem(pContainer);
        // Without a list there is nowhere to put the contents, so such a container is left closed.
        if (pGraphes == nullptr)
            continue;
        CUndoUnVirtualClipParam* pParam = new CUndoUnVirtualClipParam;
        pParam->m_AffectedList.AddTail(pContainer);
        pParam->m_pClipPath = pContainer->m_pClipPath;
        for (POSITION pos = pContainer->GetItemList().GetHeadPosition(); pos != nullptr;) {
            CGItem* pClipped = pContainer->GetItemList().GetNext(pos);
            pParam->m_ClippedList.AddTail(pClipped);
            // The contents go into the list the container was in, and into the selection and the
            // walk as well.
            pGraphes->AddItem(pClipped);
            pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pClipped));
            pending.AddTail(pClipped);
        }
        // The clip path returns after the contents. It is neither selected nor added to the walk,
        // and a container may have none.
        if (pContainer->m_pClipPath != nullptr)
            pGraphes->AddItem(pContainer->m_pClipPath);
        // Taken out of the drawing but not deleted here, because the record still points to the
        // container.
        pDrawing->RemoveItem(pContainer);
        pDrawing->TrashItem(pContainer);
        AddRecord(pDrawing, pParam);
        bUnclipped = TRUE;
    }
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc != nullptr) {
        // Marked like any edit, so that closing asks before the change is lost.
        if (bUnclipped)
            pDoc->SetModifiedFlag(TRUE);
        pDoc->UpdateDrawingViews(HINT_SELECTION, &pDrawing->m_SelectedList);
    }
    SendMessage(kPanelRefreshMessage);
}

// Cuts the selected items along one picked outline and selects the pieces. The whole cut goes into
// one record with two halves: converted items with their results, and items removed without a
// result.
void COrvantaView::OnClipByCurves()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // The path check is off, so any item that is hit will do, even a selected one; the figure
    // count below decides instead.
    CGItem* pPicked = PickClipPath(kCutPickCursor, FALSE);
    if (pPicked == nullptr)
        return;
    // The outline is read into a local path before anything is cut, so the cutting no longer goes
    // through the picked item, which may itself be among the sources.
    CPath cutter;
    pPicked->GetPath(cutter);
    if (cutter.m_FigureArray.GetSize() != 1) {
        AfxMessageBox(kNotOneFigureText);
        return;
    }
    CWaitCursor wait;
    CUndoClipParam* pParam = new CUndoClipParam;
    pParam->m_nKind = UNDO_DIVIDE;
    // The items are copied out of the selection first, because cutting removes them from the
    // drawing.
    CArray<CGItem*> sources;
    for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;)
        sources.Add(pDrawing->m_SelectedList.GetNext(pos).m_pItem);
    CArray<CGItem*> made;
    for (CGItem* pItem : sources)
        CutItemByFigure(pDrawing, pItem, cutter.m_FigureArray[0], pParam, made);
    // CutItemByFigure puts each source into one of these two lists, so both are empty just when
    // there was no source.
    if (pParam->m_ConvertParam.m_AffectedList.IsEmpty() && pParam->m_DeleteParam.m_AffectedList.IsEmpty()) {
        delete pParam;
    } else {
        AddRecord(pDrawing, pParam);
        // Marked like any edit, so that closing asks before the change is lost.
        if (COrvantaDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    }
    // The selection is rebuilt from the results; items that gave none are no longer part of it.
    pDrawing->m_SelectedList.RemoveAllSelected();
    for (CGItem* pItem : made)
        pDrawing->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
    SendMessage(kPanelRefreshMessage);
}

// Replaces one item by what SplitBy returns, or removes it when there is no result or no list to
// put one in. Results are added to made, which the caller uses for the new selection.
void COrvantaView::CutItemByFigure(CAllLayer* pDrawing, CGItem* pItem, const CFigure& cutter, CUndoClipParam* pParam,
                                   CArray<CGItem*>& made)
{
    // Done while the item is still in the drawing, so that the area it covers is repainted.
    pItem->Invalidate(this, TRUE);
    CGraphes* pGraphes = CGraphes::FromItem(pItem);
    CGItem* pResult = pItem->SplitBy(&cutter);
    if (pResult != nullptr && pGraphes != nullptr) {
        // The cut item takes the source's place in the stacking order.
        pGraphes->InsertItemBefore(pResult, pGraphes->GetItemNode(pItem));
        // Source and result are added in pairs, so the two lists stay in step.
        pParam->m_ConvertParam.m_AffectedList.AddTail(pItem);
        pParam->m_ConvertParam.m_NewList.AddTail(pResult);
        made.Add(pResult);
        pResult->Invalidate(this, TRUE);
    } else {
        // Either pResult is null, which delete accepts, or it found no list to join and would
        // otherwise be lost.
        delete pResult;
        // The neighbour has to be read before RemoveItem, while the item still has its place in
        // the list. It is recorded beside the item, and is null when there is no list.
        CGItem* pFollower = pGraphes != nullptr ? pGraphes->GetFollowingItem(pItem) : nullptr;
        pParam->m_DeleteParam.m_AffectedList.AddTail(pItem);
        pParam->m_DeleteParam.m_FollowerList.AddTail(pFollower);
    }
    // Common to both branches and last in order, because both look up the item's place in its list
    // first.
    pDrawing->RemoveItem(pItem);
    pDrawing->TrashItem(pItem);
}

void COrvantaView::OnUpdatePutIntoContainer(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

// Enabled when at least one directly selected item is a container; the walk stops at the first
// one. Without a drawing the command is disabled.
void COrvantaView::OnUpdateUnclipContainer(CCmdUI* pCmdUI)
{
    BOOL bContainer = FALSE;
    if (const CAllLayer* pDrawing = GetCurrentDrawing()) {
        for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr && !bContainer;) {
            const CGItem* pItem = pDrawing->m_SelectedList.GetNext(pos).m_pItem;
            bContainer = pItem != nullptr && pItem->GetItemType() == ITEM_CLIP;
        }
    }
    pCmdUI->Enable(bContainer);
}

void COrvantaView::OnUpdateClipByCurves(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
}

void COrvantaView::OnEquidistance()
{
    ShowCurvePanel(PANEL_CONTOUR, kIdContourPanel);
}

void COrvantaView::RefreshContourClipPanels()
{
    // The cast gives null when the slot is empty or holds a panel of another type, and that panel
    // is then skipped.
    if (auto* pContour = dynamic_cast<CContourDlg*>(m_pPanels[PANEL_CONTOUR]))
        pContour->UpdatePanel();
    if (auto* pClip = dynamic_cast<CClipCutDlg*>(m_pPanels[PANEL_CLIPCUT]))
        pClip->UpdatePanel();
}
