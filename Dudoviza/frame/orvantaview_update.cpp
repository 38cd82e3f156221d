// COrvantaView: keeping the window in step with the document. The update hints repaint what
// an operation touched; activation tells the main frame and the document which view is
// current; the first update places the page and gives a new document its first drawing.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/moveditemshint.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/childframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/selectallhint.h"
#include "Dudoviza/view/zoomsteps.h"
#include "platform/gdi/dc.h"
#include "platform/ui/windc.h"
#include "platform/gdi/screen.h"
#include "platform/ui/winapp.h"


namespace {

// The hints not named in the drawing's list: every item of a layer repainted.
constexpr LPARAM kHintLayerItems = 11;
// An item's repaint covers its bounds grown by this many pixels (its handles and line ends),
// as the item's own Invalidate does.
constexpr int kItemAreaMargin = 16;

CDrawingViewHost* ViewHost()
{
    return dynamic_cast<CDrawingViewHost*>(AfxGetMainWnd());
}

using ExtItemList = CList<CGExtItem, CGExtItem>;

// Up to this many items are repainted, and their selection frames inverted, one by one; for
// more, one repaint of the area they cover together is cheaper than that many drawing calls
// and that many rectangles added to the window's update region. Moves note their areas by
// the same measure (kItemsRepaintedOneByOne, moveditemshint.h).

CGItem* ItemOf(void* p)
{
    return static_cast<CGItem*>(p);
}

CGItem* ItemOf(const CGExtItem& link)
{
    return link.m_pItem;
}

// The window area an item's Invalidate repaints for these bounds.
CRect ItemRepaintRect(CItemView* pView, const CFRect& bounds)
{
    CRect rc = pView->DocToClientRect(bounds);
    rc.InflateRect(kItemAreaMargin, kItemAreaMargin);
    return rc;
}

// The items' areas repainted: each on its own when they are few, else their union at once.
template <class ItemList>
void RepaintItems(CItemView* pView, ItemList& items)
{
    if (items.GetCount() <= kItemsRepaintedOneByOne) {
        for (const auto& entry : items)
            ItemOf(entry)->Invalidate(pView, TRUE);
        return;
    }
    // What each item's Invalidate would repaint, gathered into one rectangle. The mapping to
    // the window keeps each axis in order (it only scales, shifts, rounds and clamps), so the
    // bounds are united in document units and mapped once: the same rectangle as mapping each
    // item's. A damaged item's NaN corner maps apart from that order, so it is mapped alone.
    CFRect bounds;
    BOOL bAnyBounds = FALSE;
    CRect area(0, 0, 0, 0);
    for (const auto& entry : items) {
        CFRect rc = ItemOf(entry)->GetBoundRect(FALSE);
        if (HasNaNCorner(rc)) {
            area |= ItemRepaintRect(pView, rc);
        } else if (bAnyBounds) {
            bounds.IncludeRect(rc);
        } else {
            bounds = rc;
            bAnyBounds = TRUE;
        }
    }
    if (bAnyBounds)
        area |= ItemRepaintRect(pView, bounds);
    pView->InvalidateViewRect(area, TRUE);
}

} // namespace

void COrvantaView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case HINT_ROTATECENTER:
        if (auto* pItem = dynamic_cast<CGItem*>(pHint))
            pItem->InvalidateRotateCenter(this);
        return;
    case HINT_ITEMAREA:
        if (auto* pItem = dynamic_cast<CGItem*>(pHint)) {
            ForgetNodeSelectionOf(pItem);
            InvalidateDocRect(pItem->GetBoundRect(FALSE), kItemAreaMargin);
        }
        return;
    case HINT_ITEMREMOVED:
        if (auto* pItem = dynamic_cast<CGItem*>(pHint)) {
            ClearEditMarks();
            pItem->Invalidate(this, TRUE);
        }
        return;
    case HINT_ITEMLIST: InvalidateItemList(pHint, FALSE); return;
    case HINT_SELECTION: InvalidateItemList(pHint, TRUE); return;
    case HINT_TRACKERS: RepaintSelectionFrames(pHint); return;
    case HINT_ITEMSMOVED: InvalidateMovedItems(pHint); return;
    case kHintLayerItems: InvalidateLayer(pHint, FALSE); return;
    case HINT_LAYER:
        InvalidateLayer(pHint, TRUE);
        RefreshLayerManager();
        return;
    default: CView::OnUpdate(pSender, lHint, pHint); return;
    }
}

void COrvantaView::InvalidateItemList(CObject* pList, BOOL bExtItems)
{
    if (!bExtItems) {
        if (auto* pItems = dynamic_cast<CPtrList*>(pList))
            RepaintItems(this, *pItems);
        return;
    }
    // No list: the drawing's selection.
    auto* pLinks = dynamic_cast<ExtItemList*>(pList);
    if (pLinks == nullptr && pList == nullptr && GetCurrentDrawing() != nullptr)
        pLinks = &GetCurrentDrawing()->m_SelectedList;
    if (pLinks == nullptr)
        return;
    RepaintItems(this, *pLinks);
}

void COrvantaView::InvalidateMovedItems(CObject* pHint)
{
    const auto* pMoved = dynamic_cast<CMovedItemsHint*>(pHint);
    if (pMoved == nullptr)
        return;
    for (const CFRect& area : pMoved->GetAreas())
        InvalidateViewRect(ItemRepaintRect(this, area), TRUE);
}

void COrvantaView::RepaintSelectionFrames(CObject* pList)
{
    const auto* pSelectAll = dynamic_cast<CSelectAllHint*>(pList);
    if (pSelectAll != nullptr)
        pList = pSelectAll->m_pSelection;
    auto* pLinks = dynamic_cast<ExtItemList*>(pList);
    if (pLinks == nullptr && pList == nullptr && GetCurrentDrawing() != nullptr)
        pLinks = &GetCurrentDrawing()->m_SelectedList;
    if (pLinks == nullptr || GetSafeHwnd() == nullptr)
        return;
    // The hint is sent around a change of the selection, with the items whose frames come or
    // go. The repaint draws the frames of the items selected by the time it runs, each where
    // a paint has it among the curves (inverted over the finished picture, a frame would
    // invert the curves drawn over it). A few frames are repainted side by side; for many,
    // the area they cover at once, and after Select All the whole window (selectallhint.h).
    if (pLinks->GetCount() > kItemsRepaintedOneByOne) {
        if (pSelectAll != nullptr)
            Invalidate(TRUE);
        else
            RepaintItems(this, *pLinks);
        return;
    }
    for (const CGExtItem& link : *pLinks)
        link.m_pItem->InvalidateTracker(this);
}

void COrvantaView::InvalidateLayer(CObject* pObject, BOOL bClearMarks)
{
    auto* pLayer = dynamic_cast<CLayer*>(pObject);
    if (pLayer == nullptr)
        return;
    if (bClearMarks)
        ClearEditMarks();
    RepaintItems(this, pLayer->m_Graphes.m_ItemList);
}

void COrvantaView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    m_bViewActive = bActivate;
    COrvantaDoc* pDoc = GetDocument();
    if (pDoc != nullptr && bActivate) {
        if (CDrawingViewHost* pHost = ViewHost())
            pHost->SetActiveDrawingView(this);
        pDoc->m_pView = this;
        ShowLayersInManager();
    }
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void COrvantaView::OnDestroy()
{
    LeaveLayerManager();
    if (CDrawingViewHost* pHost = ViewHost(); pHost != nullptr && pHost->GetActiveDrawingView() == this)
        pHost->SetActiveDrawingView(nullptr);
    if (COrvantaDoc* pDoc = GetDocument(); pDoc != nullptr && pDoc->m_pView == this)
        pDoc->m_pView = nullptr;
    CView::OnDestroy();
}

void COrvantaView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The page is placed on the whole screen; the size message that follows scales it to the
    // window by the ratio of the page scales.
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    const PagePlacement placement = PlacePage(screen.nWidth, screen.nHeight, GetPageWidth(), GetPageHeight());
    m_Coords.m_ptViewportOrg = placement.ptViewportOrg;
    m_Coords.m_Zoom.m_dZoom = placement.dZoom;
    m_Coords.m_dPageScale = placement.dPageScale;

    COrvantaDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->m_pAllLayer == nullptr) {
        auto* pDrawing = new CAllLayer;
        pDrawing->m_pDoc = pDoc;
        pDoc->m_AllLayerList.AddTail(pDrawing);
        pDoc->m_pAllLayer = pDrawing;
        pDrawing->AddLayer(kFirstLayerName);
    }
    if (auto* pFrame = dynamic_cast<CChildFrame*>(GetParentFrame())) {
        pFrame->m_wndRulerX.SetView(this);
        pFrame->m_wndRulerY.SetView(this);
    }
}

void COrvantaView::ZoomPageToWindow()
{
    CRect rc;
    GetClientRect(&rc);
    const PagePlacement placement = PlacePage(rc.Width(), rc.Height(), GetPageWidth(), GetPageHeight());
    PlaceViewportOrigin();
    m_Coords.m_Zoom.m_dZoom = placement.dZoom;
    m_Coords.m_dPageScale = placement.dPageScale;
    SetScrollBars();
    SetScrollPos(SB_HORZ, 0, TRUE);
    SetScrollPos(SB_VERT, 0, TRUE);
}

void COrvantaView::ShowStatusPosition(const CFPoint& point)
{
    if (CDrawingViewHost* pHost = ViewHost())
        pHost->ShowStatusPosition(point);
}

void COrvantaView::InvalidateView()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void COrvantaView::InvalidateDocRect(const CFRect& rect, int nInflate)
{
    CRect rc = DocToClientRect(rect);
    rc.InflateRect(nInflate, nInflate);
    InvalidateViewRect(rc, TRUE);
}

