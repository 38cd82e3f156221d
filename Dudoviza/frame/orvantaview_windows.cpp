// COrvantaView: the other windows of the same drawing. A command or tool changes the drawing
// in the window the user works in, which draws the change straight onto its surface or
// repaints the area it touched; every other window of the drawing repaints the same document
// area in its own mapping, so that each shows the drawing as its own repaint would.
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"

namespace {

// Asks the views to repaint their whole window (CView::OnUpdate's default).
constexpr LPARAM kHintRepaintWindow = 0;

// Runs repaint on every window of pSelf's drawing but pSelf.
template <class Repaint>
void ForEachOtherView(COrvantaView* pSelf, Repaint repaint)
{
    CDocument* pDoc = pSelf->GetDocument();
    if (pDoc == nullptr)
        return;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        auto* pView = dynamic_cast<COrvantaView*>(pDoc->GetNextView(pos));
        if (pView != nullptr && pView != pSelf)
            repaint(pView);
    }
}

} // namespace

void COrvantaView::InvalidateDocRectInEveryView(const CFRect& rect, int nInflate)
{
    InvalidateDocRect(rect, nInflate);
    ForEachOtherView(this, [&](COrvantaView* pView) { pView->InvalidateDocRect(rect, nInflate); });
}

void COrvantaView::InvalidateItemInEveryView(CGItem* pItem)
{
    if (pItem == nullptr)
        return;
    pItem->Invalidate(this, TRUE);
    InvalidateItemInOtherViews(pItem);
}

void COrvantaView::InvalidateItemInOtherViews(CGItem* pItem)
{
    if (pItem != nullptr)
        ForEachOtherView(this, [&](COrvantaView* pView) { pItem->Invalidate(pView, TRUE); });
}

void COrvantaView::RepaintOtherViews()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(this, kHintRepaintWindow, nullptr);
}
