// COrvantaView: Duplicate (copies of the selection, offset by the application's duplicate
// distance, on the current layer), Reverse (the direction of the selected paths) and
// Parameters (the application settings dialog).
#include "Dudoviza/dialogs/optiondlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoshapeparams.h"
#include "Dudoviza/geometry/plpointlist.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/selectiontest.h"
#include "outside/general/units.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"

#include <new>

namespace {

const char kNoMemory[] = "没有足够内存";
// The duplicate distance when there is no application object (its profile default).
constexpr double kDefaultDuplicateOffset = 18.0;

CGItem* CopyOf(CGItem* pItem)
{
    try {
        return pItem->Clone(1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void COrvantaView::OnDuplicate()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // The handles are drawn off by inverting them where they stand, so they go before the
    // selection changes.
    ClearEditMarks();
    const COrvantaApp* pApp = GetOrvantaApp();
    const double dx = pApp != nullptr ? pApp->m_dDuplicateX : kDefaultDuplicateOffset;
    const double dy = pApp != nullptr ? pApp->m_dDuplicateY : kDefaultDuplicateOffset;
    auto* pUndo = new CUndoCreateParam;
    CList<CGExtItem, CGExtItem> copies(10);
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        CGItem* pCopy = CopyOf(link.m_pItem);
        if (pCopy == nullptr) {
            // The copies made so far stay, and the record covers them.
            AfxMessageBox(kNoMemory, MB_OK);
            break;
        }
        pCopy->Offset(dx, dy);
        AddNewItem(pCopy);
        pUndo->m_AffectedList.AddTail(pCopy);
        copies.AddTail(CGExtItem(pCopy));
        // Erased as well: the source's selection frame goes, and a paint over what is shown
        // would leave it.
        link.m_pItem->Invalidate(this, TRUE);
        pCopy->Invalidate(this, TRUE);
        // The original's selection frame leaves the other windows too; the copy's area is
        // theirs since it was added.
        InvalidateItemInOtherViews(link.m_pItem);
    }
    pDrawing->m_SelectedList.RemoveAllSelected();
    for (const CGExtItem& link : copies)
        pDrawing->m_SelectedList.AddSelectedItem(link);
    if (pUndo->m_AffectedList.IsEmpty())
        delete pUndo;
    else
        pDoc->GetUndoManager().AddUndo(pUndo);
}

void COrvantaView::OnUpdateDuplicate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}

void COrvantaView::OnReverse()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr)
        return;
    auto* pUndo = new CUndoPolyLineEditParam;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        auto* pPath = dynamic_cast<CPolyLine*>(link.m_pItem);
        if (pPath == nullptr || link.m_pItem->GetItemType() != ITEM_POLYLINE)
            continue;
        CPLPointList reversed;
        pPath->GetReversedPoints(reversed);
        pUndo->m_AffectedList.AddTail(pPath);
        pUndo->m_PointLists.AddTail(new CPLPointList(pPath->m_PointList));
        pPath->m_PointList.RemoveAll();
        for (const CPLPoint& point : reversed)
            pPath->m_PointList.AddTail(point);
        pPath->InvalidateBounds();
    }
    // The outlines look the same: nothing is redrawn.
    if (pUndo->m_AffectedList.IsEmpty()) {
        delete pUndo;
        return;
    }
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::OnUpdateReverse(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectedOfType(GetCurrentDrawing(), ITEM_POLYLINE) > 0);
}

// transform dialogs: the settings dialog
void COrvantaView::OnParameters()
{
    COrvantaApp* pApp = GetOrvantaApp();
    if (pApp == nullptr)
        return;
    COptionValues values;
    values.dDuplicateX = pApp->m_dDuplicateX;
    values.dDuplicateY = pApp->m_dDuplicateY;
    values.dNudge = pApp->m_dNudge;
    values.nUndoSteps = pApp->m_nUndoSteps;
    values.nUnitIndex = pApp->m_nUnitIndex;
    COptionDlg dialog(&values);
    if (dialog.DoModal() != IDOK)
        return;
    pApp->m_dDuplicateX = values.dDuplicateX;
    pApp->m_dDuplicateY = values.dDuplicateY;
    pApp->m_dNudge = values.dNudge;
    pApp->m_nUndoSteps = values.nUndoSteps;
    pApp->ApplyUndoSteps();
    pApp->m_nUnitIndex = values.nUnitIndex;
    // The dialog's hidden "Zoom out" box has no function: the view's flag goes back as it was.
    ApplyParameters(m_bParameterAll);
}

void COrvantaView::OnUpdateParameters(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
// end of the settings dialog

void COrvantaView::ApplyParameters(int bZoomOut)
{
    if (const COrvantaApp* pApp = GetOrvantaApp()) {
        if (auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame())) {
            const int nUnit = GetStandardUnit(pApp->m_nUnitIndex);
            pFrame->m_wndRulerX.SetUnit(nUnit);
            pFrame->m_wndRulerY.SetUnit(nUnit);
        }
    }
    m_bParameterAll = bZoomOut;
}
