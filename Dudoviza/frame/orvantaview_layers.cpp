// COrvantaView: the Layer Manager command and the work the layer manager asks for. The panel
// only sends messages (playerlistbox.h); each handler here changes the current drawing's
// layers, records what can be undone and repaints. Every change of the layers or of where
// objects live is a change of the stored drawing, so it marks the document modified.
#include "Dudoviza/dialogs/layerpropertiesdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/layertransfer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/document/undolayerparam.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "outside/generalui/colordlg.h"

namespace {

// Every item of the layer repainted.
constexpr LPARAM kHintLayerItemsChanged = 11;
// Every view repainted whole.
constexpr LPARAM kHintWholeView = 0;

} // namespace

// The panel is a member of the main frame, so all views share the one object and none of them may
// delete it. The result is null when there is no main frame.
CPLayerManager* COrvantaView::GetLayerManager()
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? &pFrame->m_wndLayerManager : nullptr;
}

// Turns the layer index a message carries in wParam into a layer. The cast to int comes first, so
// that a -1 sent as a WPARAM is -1 again and is refused. With three layers, 0 to 2 give a layer,
// while 3 and -1 give null. A layer returned here also proves that the view has a document and a
// drawing; handlers that use either one unchecked afterwards rely on this.
CLayer* COrvantaView::LayerAt(WPARAM wParam) const
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    const auto nIndex = static_cast<INT_PTR>(static_cast<int>(wParam));
    if (pDrawing == nullptr || nIndex < 0 || nIndex >= pDrawing->m_LayerList.GetCount())
        return nullptr;
    return pDrawing->m_LayerList.GetAt(pDrawing->m_LayerList.FindIndex(nIndex));
}

// Marks the document modified and passes the hint on to its views. The null sender leaves no view
// out, so the view that handled the message is updated too.
void COrvantaView::LayersChanged(LPARAM lHint, CObject* pHint)
{
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews(nullptr, lHint, pHint);
}

// ---- The panel follows the active view

void COrvantaView::OnLayerManager()
{
    CPLayerManager* pPanel = GetLayerManager();
    if (pPanel == nullptr)
        return;
    // The window is made on first use, and again after LeaveLayerManager has destroyed it. If it
    // can't be made, the command ends here.
    if (pPanel->GetSafeHwnd() == nullptr && !pPanel->CreatePanel())
        return;
    pPanel->UpdateLayerManager(GetDocument());
    pPanel->ShowPanel();
}

// Turns an open panel to this view's document, whichever document it showed before. It never opens
// the panel.
void COrvantaView::ShowLayersInManager()
{
    CPLayerManager* pPanel = GetLayerManager();
    if (pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr)
        pPanel->UpdateLayerManager(GetDocument());
}

// Refills the panel only if it already shows this document, so a change here can't take the panel
// away from another drawing.
void COrvantaView::RefreshLayerManager()
{
    CPLayerManager* pPanel = GetLayerManager();
    if (pPanel != nullptr && pPanel->GetSafeHwnd() != nullptr && pPanel->GetDocument() == GetDocument())
        pPanel->UpdateLayerManager(GetDocument());
}

void COrvantaView::LeaveLayerManager()
{
    // The drawing's only view goes with its document: the panel must not keep its layers.
    CPLayerManager* pPanel = GetLayerManager();
    if (pPanel == nullptr || pPanel->GetDocument() != GetDocument())
        return;
    // The panel object outlives its window, so it is detached from the document even when no
    // window exists.
    pPanel->UpdateLayerManager(nullptr);
    if (pPanel->GetSafeHwnd() != nullptr)
        pPanel->DestroyWindow();
}

// ---- The messages

LRESULT COrvantaView::OnLayerNew(WPARAM, LPARAM)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->AddLayer() == nullptr)
        return 0;
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag();
    return 1;
}

LRESULT COrvantaView::OnLayerDelete(WPARAM wParam, LPARAM)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    CLayer* pLayer = LayerAt(wParam);
    COrvantaDoc* pDoc = GetDocument();
    // The last layer can't be deleted: a drawing keeps at least one.
    if (pDrawing == nullptr || pLayer == nullptr || pDoc == nullptr || pDrawing->m_LayerList.GetCount() <= 1)
        return 0;
    auto* pRecord = new CUndoDeleteLayerParam;
    pRecord->m_pLayer = pLayer;
    pRecord->m_nIndex = static_cast<int>(wParam);
    // The views are told while the layer is still in the list. The record above has to be filled
    // before the deletion as well, since afterwards the same index names the next layer or none.
    pDoc->UpdateAllViews(nullptr, HINT_LAYER, pLayer);
    pDrawing->DeleteLayer(static_cast<int>(wParam));
    pDrawing->DeselectUneditable();
    pDoc->m_UndoManager.AddUndo(pRecord);
    pDoc->SetModifiedFlag();
    return 1;
}

LRESULT COrvantaView::OnLayerSettings(WPARAM wParam, LPARAM)
{
    CLayer* pLayer = LayerAt(wParam);
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pLayer == nullptr || pDrawing == nullptr)
        return 0;
    // The dialog writes into the layer itself, so the three settings that affect the screen are
    // noted first and compared after OK. An OK that changes none of them still marks the document
    // modified, but repaints nothing.
    const int bVisible = pLayer->IsVisible();
    const int bLocked = pLayer->IsLocked();
    const int bUseColour = pLayer->GetUseLayerColor();
    CPLayerSettingsDlg dialog(pLayer, this);
    if (dialog.DoModal() != IDOK)
        return 0;
    if (bVisible != pLayer->IsVisible() || bLocked != pLayer->IsLocked() || bUseColour != pLayer->GetUseLayerColor())
        GetDocument()->UpdateAllViews(nullptr, kHintLayerItemsChanged, pLayer);
    pDrawing->DeselectUneditable();
    GetDocument()->SetModifiedFlag();
    return 1;
}

LRESULT COrvantaView::OnLayerColour(WPARAM wParam, LPARAM)
{
    CLayer* pLayer = LayerAt(wParam);
    COrvantaDoc* pDoc = GetDocument();
    if (pLayer == nullptr || pDoc == nullptr)
        return 0;
    // The dialog works on a list of its own and on a copy of the layer's colour. The layer gets
    // the chosen colour only after OK, so Cancel leaves it as it was.
    CColorList colours;
    for (const COLORSTRUCT& colour : pDoc->m_ColorList)
        colours.AddTail(colour);
    const COLORSTRUCT start = *pLayer->GetColor();
    CTeskColorDlg dialog(&colours, &start);
    if (dialog.DoModal() != IDOK)
        return 0;
    COLORSTRUCT chosen;
    dialog.GetColor(&chosen);
    pLayer->GetColor()->SetColorData(chosen.GetData());
    pDoc->SetModifiedFlag();
    // Items that don't take the layer's colour look the same as before, so no repaint is needed
    // for them.
    if (pLayer->GetUseLayerColor())
        pDoc->UpdateAllViews(nullptr, kHintLayerItemsChanged, pLayer);
    return 1;
}

LRESULT COrvantaView::OnLayerToggleVisible(WPARAM wParam, LPARAM)
{
    CLayer* pLayer = LayerAt(wParam);
    if (pLayer == nullptr)
        return 0;
    pLayer->SetVisible(!pLayer->IsVisible());
    // Objects of a hidden layer can't stay selected. Showing a layer takes nothing out of the
    // selection, so only hiding needs this step.
    if (!pLayer->IsVisible())
        GetCurrentDrawing()->DeselectUneditable();
    LayersChanged(kHintLayerItemsChanged, pLayer);
    return 1;
}

LRESULT COrvantaView::OnLayerToggleLocked(WPARAM wParam, LPARAM)
{
    CLayer* pLayer = LayerAt(wParam);
    if (pLayer == nullptr)
        return 0;
    pLayer->SetLocked(!pLayer->IsLocked());
    // Locking makes the layer's objects uneditable, so they leave the selection; unlocking has no
    // such effect.
    if (pLayer->IsLocked())
        GetCurrentDrawing()->DeselectUneditable();
    LayersChanged(kHintLayerItemsChanged, pLayer);
    return 1;
}

LRESULT COrvantaView::OnLayerToggleOutput(WPARAM wParam, LPARAM)
{
    CLayer* pLayer = LayerAt(wParam);
    if (pLayer == nullptr)
        return 0;
    // Only PostScript output reads the flag: nothing on the screen changes.
    pLayer->SetOutputable(!pLayer->IsOutput());
    GetDocument()->SetModifiedFlag();
    return 1;
}

LRESULT COrvantaView::OnLayerMoveObjects(WPARAM wParam, LPARAM)
{
    CLayer* pTarget = LayerAt(wParam);
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pTarget == nullptr || pDrawing == nullptr)
        return 0;
    MoveSelectionToLayer(*pDrawing, pTarget);
    // The hint is the selected list itself, so the views must be told before the deselection
    // below. After it, objects moved into a hidden layer would be missing from the list.
    LayersChanged(HINT_SELECTION, &pDrawing->m_SelectedList);
    // Objects moved into a hidden or locked layer cannot stay selected.
    pDrawing->DeselectUneditable();
    return 1;
}

LRESULT COrvantaView::OnLayerCopyObjects(WPARAM wParam, LPARAM)
{
    CLayer* pTarget = LayerAt(wParam);
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pTarget == nullptr || pDrawing == nullptr)
        return 0;
    CopySelectionToLayer(*pDrawing, pTarget);
    LayersChanged(HINT_SELECTION, &pDrawing->m_SelectedList);
    return 1;
}

LRESULT COrvantaView::OnLayerMove(WPARAM wParam, LPARAM lParam)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || !MoveLayerTo(*pDrawing, static_cast<int>(wParam), static_cast<int>(lParam)))
        return 0;
    // A layer dropped on its own place, such as 2 to 2, counts as handled, but the document is not
    // marked modified and nothing is repainted.
    if (static_cast<int>(wParam) == static_cast<int>(lParam))
        return 1;
    RefreshLayerManager();
    // A new layer order can change what covers what anywhere on the page, so the views are
    // repainted whole.
    LayersChanged(kHintWholeView, nullptr);
    return 1;
}
