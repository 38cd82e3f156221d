// COrvantaView: the lace commands. Lace asks for the frame and adds the border the generator
// makes as one created item; Mirror replaces the selected half of a unit by the whole unit.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/lacemakerdlg.h"
#include "Dudoviza/generators/lacemirror.h"
#include "Dudoviza/generators/laceselection.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/waitcursor.h"

void COrvantaView::OnLace()
{
    CLaceMakerDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    CLaceMaker maker(this, dialog.GetWidth(), dialog.GetHeight());
    AddLace(maker.MakeLace());
}

void COrvantaView::AddLace(CGItem* pLace)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pLace == nullptr || pDrawing == nullptr || pDoc == nullptr) {
        delete pLace;
        return;
    }
    pDrawing->AddItem(pLace);
    pDoc->SetModifiedFlag();
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_AffectedList.AddTail(pLace);
    pDoc->UpdateDrawingViews(HINT_ITEMAREA, pLace);
    pDoc->GetUndoManager().AddUndo(pRecord);
}

void COrvantaView::OnLaceMirror()
{
    if (MakeLaceMirror(this))
        GetDocument()->SetModifiedFlag();
}

void COrvantaView::OnUpdateLace(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionHasOpenFigure(this));
}

void COrvantaView::OnUpdateLaceMirror(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionHasOpenFigure(this));
}
