// COrvantaView: the Bar Codes command. The barcode dialog keeps its settings for next time and
// holds the encoded data; a click then places the barcode, built by the dialog as a group of
// rectangles and text items, with the lower-left corner of its background box on the point.
// The wait for the click takes in only the user's input: painting and timers go on, and a
// quit request ends it without a barcode and stays posted for the loops outside.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/text/pbarcodedlg.h"
#include "platform/ui/message.h"
#include "platform/ui/winapp.h"

void COrvantaView::OnBarCodes()
{
    // Only OK goes on: a dialog that could not be shown has no symbol to place.
    CPBarCodeDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CFPoint point;
    if (!PickBarcodePoint(&point))
        return;
    PlaceBarcode(dialog, point);
}

BOOL COrvantaView::PickBarcodePoint(CFPoint* pPoint)
{
    HCURSOR hCursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(kCursorBarcode) : nullptr;
    CPoint ptClick;
    if (!platform::ui::RunPickLoop(this, hCursor, &ptClick))
        return FALSE;
    *pPoint = ClientToDoc(ptClick);
    return TRUE;
}

// The builder's origin is the lower-left corner of the background box, drawn or not.
CGroupItem* COrvantaView::PlaceBarcode(CPBarCodeDlg& dialog, CFPoint point)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || !dialog.m_bValid)
        return nullptr;
    auto* pGroup = new CGroupItem;
    dialog.BuildBarcodeItems(pGroup, pDoc);
    pGroup->Offset(point.x, point.y);
    pDrawing->AddItem(pGroup);
    pDoc->SetModifiedFlag();
    pDoc->UpdateDrawingViews(HINT_ITEMAREA, pGroup);
    return pGroup;
}
