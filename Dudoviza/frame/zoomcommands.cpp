// The view's zoom commands: a step in or out (Shift reverses it) within the canvas limits, one
// pixel per point, and framing the page, every object of the visible layers or the selection.
// Each ends with its chosen point at the centre of the client area.
#include "Dudoviza/frame/zoomcommands.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/screen.h"
#include "platform/ui/keystate.h"
#include "platform/ui/msgbox.h"

namespace {

const char kZoomAtMinimum[] = "已缩至最小";
const char kZoomAtMaximum[] = "已放至最大";
const char kNothingVisible[] = "页面的可见图层上没有任何对象!";
const char kNothingSelected[] = "页面上没有选中任何对象!";

CFPoint ClientCentreInDoc(const COrvantaView* pView)
{
    CRect rc;
    pView->GetClientRect(&rc);
    return pView->ClientToDoc(rc.CenterPoint());
}

void FrameRect(COrvantaView* pView, const CFRect& rect)
{
    CRect rc;
    pView->GetClientRect(&rc);
    pView->m_Coords.m_Zoom.m_dZoom = FramingZoom(rc.Width(), rc.Height(), rect);
    pView->CentreOn(rect.CenterPoint());
}

// Grows *pRect by an item's bounds; the first item (*pAny still FALSE) sets it.
void IncludeItemBounds(const CGExtItem& link, CFRect* pRect, BOOL* pAny)
{
    const CFRect r = link.m_pItem->GetBoundRect(FALSE);
    if (*pAny)
        pRect->IncludeRect(r);
    else
        *pRect = r;
    *pAny = TRUE;
}

// The union of the bounds of the items of every visible layer, locked ones included.
BOOL VisibleItemsRect(CAllLayer* pDrawing, CFRect* pRect)
{
    BOOL bAny = FALSE;
    for (CLayer* pLayer : pDrawing->m_LayerList) {
        if (!pLayer->IsVisible())
            continue;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            IncludeItemBounds(link, pRect, &bAny);
    }
    return bAny;
}

BOOL SelectedItemsRect(CAllLayer* pDrawing, CFRect* pRect)
{
    BOOL bAny = FALSE;
    for (const CGExtItem& link : pDrawing->m_SelectedList)
        IncludeItemBounds(link, pRect, &bAny);
    return bAny;
}

} // namespace

void ZoomStep(COrvantaView* pView, BOOL bZoomIn)
{
    const CFPoint centre = ClientCentreInDoc(pView);
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    const ZoomCanvas canvas{screen.nWidth, screen.nHeight, pView->GetVertExtent(), pView->GetHorzExtent()};
    const bool bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (StepZoom(&pView->m_Coords.m_Zoom.m_dZoom, bZoomIn != FALSE, bShift, canvas)) {
    case ZoomStepResult::kAtMinimum: AfxMessageBox(kZoomAtMinimum, MB_OK); return;
    case ZoomStepResult::kAtMaximum: AfxMessageBox(kZoomAtMaximum, MB_OK); return;
    case ZoomStepResult::kZoomedIn:
    case ZoomStepResult::kZoomedOut: break;
    }
    pView->CentreOn(centre);
}

void ZoomActual(COrvantaView* pView)
{
    const CFPoint centre = ClientCentreInDoc(pView);
    pView->m_Coords.m_Zoom.m_dZoom = 1.0;
    pView->CentreOn(centre);
}

void ZoomToPage(COrvantaView* pView)
{
    FrameRect(pView, CFRect(0.0, 0.0, pView->GetPageWidth() * 72.0, pView->GetPageHeight() * 72.0));
}

void ZoomToAll(COrvantaView* pView)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    CFRect rect;
    if (pDrawing == nullptr || !VisibleItemsRect(pDrawing, &rect)) {
        AfxMessageBox(kNothingVisible, MB_OK);
        return;
    }
    FrameRect(pView, rect);
}

void ZoomToSelection(COrvantaView* pView)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    CFRect rect;
    if (pDrawing == nullptr || !SelectedItemsRect(pDrawing, &rect)) {
        AfxMessageBox(kNothingSelected, MB_OK);
        return;
    }
    FrameRect(pView, rect);
}
