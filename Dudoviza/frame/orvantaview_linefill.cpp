// The Fill with Lines command: the dialog does the work in its OK, so the view only opens it.
#include "Dudoviza/dialogs/interlacelinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gextitem.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

void COrvantaView::OnFillWithLines()
{
    CInterlaceLineDlg dialog(this);
    dialog.DoModal();
}

void COrvantaView::OnUpdateFillWithLines(CCmdUI* pCmdUI)
{
    // Two figures are the least the pattern needs: one to bound the outer region, one more.
    // Each object's outline is taken by itself, and the count stops as soon as it is enough.
    int nFigures = 0;
    if (CAllLayer* pDrawing = GetCurrentDrawing()) {
        for (const CGExtItem& link : pDrawing->m_SelectedList) {
            if (link.m_pItem == nullptr)
                continue;
            CPath path;
            link.m_pItem->GetPath(path);
            nFigures += static_cast<int>(path.m_FigureArray.GetSize());
            if (nFigures > 1)
                break;
        }
    }
    pCmdUI->Enable(nFigures > 1);
}
