// COrvantaView: the other windows of the same drawing. A command or tool changes the drawing
// in the window the user works in, which draws the change straight onto its surface or
// repaints the area it touched; every other window of the drawing repaints the same document
// area in its own mapping, so that each shows the drawing as its own repaint would.
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/shell/frame/orvantaview.h"

namespace {

// Asks the views to repaint their whole window (CView::OnUpdate's default).
constexpr LPARAM kHintRepaintWindow = 0;

} // namespace

void COrvantaView::InvalidateItemInEveryView(CGItem* pItem)
{
    if (pItem == nullptr)
        return;
    pItem->Invalidate(this, TRUE);
    InvalidateItemInOtherViews(pItem);
}

void COrvantaView::InvalidateItemInOtherViews(CGItem* pItem)
{
    CDocument* pDoc = GetDocument();
    if (pDoc == nullptr || pItem == nullptr)
        return;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        auto* pView = dynamic_cast<COrvantaView*>(pDoc->GetNextView(pos));
        if (pView != nullptr && pView != this)
            pItem->Invalidate(pView, TRUE);
    }
}

void COrvantaView::RepaintOtherViews()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(this, kHintRepaintWindow, nullptr);
}
