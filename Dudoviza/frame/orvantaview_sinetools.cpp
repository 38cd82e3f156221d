// COrvantaView: the sine curve command. The dialog builds the curves at the document origin;
// the user then clicks where they go, and they are added as one created item with one undo
// record.
#include "Dudoviza/dialogs/sinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"

void COrvantaView::OnToolSineCurve()
{
    CSineDialog dialog(nullptr);
    dialog.m_pView = this;
    if (dialog.DoModal() != IDOK)
        return;
    CGItem* pResult = dialog.m_pResult;
    CFPoint point(0.0, 0.0);
    COrvantaDoc* pDoc = GetDocument();
    if (!PickPoint(&point) || pResult == nullptr || pDoc == nullptr) {
        delete pResult;
        return;
    }
    pResult->Offset(point.x, point.y);
    AddNewItem(pResult);
    auto* pUndo = new CUndoCreateParam;
    pUndo->m_AffectedList.AddTail(pResult);
    pDoc->GetUndoManager().AddUndo(pUndo);
}
