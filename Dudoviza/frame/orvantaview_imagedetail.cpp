// COrvantaView: Details in Images. A linked picture keeps either all its pixels or a small
// preview for the screen; the view's switch decides for every picture of the drawing, also
// on hidden layers and inside groups and clip containers, and for pictures imported later.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/picturereadprogress.h"
#include "platform/ui/cmdui.h"

void COrvantaView::OnImageDetail()
{
    m_bImageDetail = !m_bImageDetail;
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    // Each picture is read again: a long read shows its window with Cancel, and a Cancel
    // leaves the pictures not yet read as they were and the switch where it was.
    CPictureReadProgress progress(this);
    for (CLayer* pLayer : pDrawing->m_LayerList) {
        for (const CGExtItem& item : pLayer->m_Graphes.m_ItemList)
            ApplyImageDetail(item.m_pItem);
    }
    if (!progress.GetCancelledFiles().empty())
        m_bImageDetail = !m_bImageDetail;
    progress.ReportCancelled();
}

void COrvantaView::OnUpdateImageDetail(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bImageDetail ? 1 : 0);
}

void COrvantaView::ApplyImageDetail(CGItem* pItem)
{
    CPtrList inside;
    switch (pItem->GetItemType()) {
    case ITEM_IMAGE:
        ReloadImageDetail(static_cast<CGImageItem*>(pItem));
        return;
    case ITEM_GROUP:
        static_cast<CGroupItem*>(pItem)->GetItemsByType(ITEM_IMAGE, inside);
        break;
    case ITEM_CLIP:
        static_cast<CGClipItem*>(pItem)->GetItemsByType(ITEM_IMAGE, inside);
        break;
    default:
        return;
    }
    for (void* pImage : inside)
        ReloadImageDetail(static_cast<CGImageItem*>(pImage));
}

void COrvantaView::ReloadImageDetail(CGImageItem* pImage)
{
    const BOOL bDetail = m_bImageDetail ? TRUE : FALSE;
    if ((pImage->IsFullResolution() ? TRUE : FALSE) == bDetail)
        return;
    pImage->SetFullResolution(bDetail);
    if (!pImage->LoadPixels(kImageKeepPlace, kImageDisplaySize) &&
        pImage->GetLoadResult() == ImageLoadResult::Cancelled) {
        // Its pixels are the ones it had.
        pImage->SetFullResolution(!bDetail);
        return;
    }
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateDrawingViews(HINT_ITEMAREA, pImage);
}
