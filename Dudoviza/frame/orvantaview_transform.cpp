// COrvantaView: the Transform menu. Each command moves, turns, resizes or skews every selected
// object by the values its dialog hands back, repaints, and records one undo step.
#include "Dudoviza/dialogs/ppositiondlg.h"
#include "Dudoviza/dialogs/protationdlg.h"
#include "Dudoviza/dialogs/psizedlg.h"
#include "Dudoviza/dialogs/pskewdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/moveditemshint.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoplaceparams.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/tools/transformsteps.h"
#include "platform/ui/cmdui.h"

namespace {

// The area repainted around the selection before a transform, in pixels.
constexpr int kTransformRepaintMargin = 8;

} // namespace

// transform dialogs
void COrvantaView::OnPositions()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CPPositionDlg dialog(pDrawing->GetSelectionRect());
    if (dialog.DoModal() == IDOK)
        MoveSelection(dialog.m_ptOffset.x, dialog.m_ptOffset.y);
}

void COrvantaView::OnRotate()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CPRotationDlg dialog(pDrawing->GetSelectionRect());
    if (dialog.DoModal() == IDOK)
        RotateSelection(dialog.m_ptCenter, dialog.m_fAngle);
}

void COrvantaView::OnObjectSize()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    const CFRect r = pDrawing->GetSelectionRect();
    // A single horizontal or vertical line has no extent to scale from.
    if (r.Width() == 0.0 || r.Height() == 0.0)
        return;
    CPSizeDlg dialog(r);
    if (dialog.DoModal() == IDOK)
        SizeSelection(dialog.m_rcResult);
}

void COrvantaView::OnSkew()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CPSkewDlg dialog(pDrawing->GetSelectionRect());
    if (dialog.DoModal() == IDOK)
        SkewSelection(dialog.m_ptAnchor, dialog.m_fH, dialog.m_fV);
}

void COrvantaView::OnUpdatePositions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(1));
}

void COrvantaView::OnUpdateRotate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(1));
}

void COrvantaView::OnUpdateObjectSize(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(1));
}

void COrvantaView::OnUpdateSkew(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelected(1));
}
// end of transform dialogs

void COrvantaView::MoveSelection(double dx, double dy)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    auto* pRecord = new CUndoMoveParam;
    pRecord->m_dOffsetX = dx;
    pRecord->m_dOffsetY = dy;
    // One walk moves the items, fills the record and notes the areas that every window of
    // the drawing repaints: where the items were and where they are now.
    CMovedItemsHint moved;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        moved.Move(link.m_pItem, dx, dy);
        pRecord->m_AffectedList.AddTail(link.m_pItem);
    }
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr, HINT_ITEMSMOVED, &moved);
}

void COrvantaView::RotateSelection(const CFPoint& centre, double dAngle)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || GetDocument() == nullptr || pDrawing->IsSelectionEmpty())
        return;
    InvalidateDocRectInEveryView(pDrawing->GetSelectionRect(), kTransformRepaintMargin);
    auto* pRecord = new CUndoRotateParam;
    pRecord->m_ptCenter = centre;
    pRecord->m_Rotation = RotationPair(dAngle);
    // A rectangle turns into a path in its place, in the layer and in the selection, with its
    // own record; the walk has already stepped past its node.
    for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetNext(pos).m_pItem;
        CGItem* pNow = pItem->RotateCS(centre, pRecord->m_Rotation);
        if (m_Handles.m_Item.m_pItem == pItem)
            m_Handles.m_Item.m_pItem = pNow;
        if (pNow != nullptr)
            pRecord->m_AffectedList.AddTail(pNow);
    }
    FinishSelectionTransform(pRecord);
}

BOOL COrvantaView::SizeSelection(const CFRect& rcNew)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || GetDocument() == nullptr || pDrawing->IsSelectionEmpty())
        return FALSE;
    const CFRect r = pDrawing->GetSelectionRect();
    // A single horizontal or vertical line has no extent to scale from.
    if (r.Width() == 0.0 || r.Height() == 0.0)
        return FALSE;
    InvalidateDocRectInEveryView(r, kTransformRepaintMargin);
    const CSizeStep step = MakeSizeStep(r, rcNew);
    auto* pRecord = new CUndoScaleParam;
    pRecord->m_ptOffset = step.ptOffset;
    pRecord->m_dScaleX = step.dScaleX;
    pRecord->m_dScaleY = step.dScaleY;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        CGItem* pItem = link.m_pItem;
        pItem->Offset(step.ptOffset.x, step.ptOffset.y);
        pItem->Offset(-step.ptCentre.x, -step.ptCentre.y);
        pItem->ScaleFromOrigin(step.dScaleX, step.dScaleY, TRUE);
        pItem->Offset(step.ptCentre.x, step.ptCentre.y);
        pRecord->m_AffectedList.AddTail(pItem);
    }
    FinishSelectionTransform(pRecord);
    return TRUE;
}

void COrvantaView::SkewSelection(const CFPoint& centre, double dHorzAngle, double dVertAngle)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    ASSERT(pDrawing != nullptr && !pDrawing->IsSelectionEmpty());
    if (pDrawing == nullptr || GetDocument() == nullptr || pDrawing->IsSelectionEmpty())
        return;
    InvalidateDocRectInEveryView(pDrawing->GetSelectionRect(), kTransformRepaintMargin);
    auto* pRecord = new CUndoTransformParam;
    pRecord->m_Matrix = SkewMatrix(centre, dHorzAngle, dVertAngle);
    // A rectangle becomes a path in its place before the shear; the handles follow it.
    for (POSITION pos = pDrawing->m_SelectedList.GetHeadPosition(); pos != nullptr;) {
        CGItem* pItem = pDrawing->m_SelectedList.GetNext(pos).m_pItem;
        CGItem* pNow = pItem->Transform(pRecord->m_Matrix);
        if (m_Handles.m_Item.m_pItem == pItem)
            m_Handles.m_Item.m_pItem = pNow;
        if (pNow != nullptr)
            pRecord->m_AffectedList.AddTail(pNow);
    }
    FinishSelectionTransform(pRecord);
}

void COrvantaView::FinishSelectionTransform(CUndoParam* pRecord)
{
    COrvantaDoc* pDoc = GetDocument();
    CAllLayer* pDrawing = GetCurrentDrawing();
    pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
    pDoc->GetUndoManager().AddUndo(pRecord);
    pDoc->SetModifiedFlag();
}
