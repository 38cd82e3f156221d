// The view's commands that open the stroke and fill-with-lines dialogs.
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/linecharacter.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/cmdui.h"

// Opens the stroke dialog with the first selected item's line settings and, on OK, hands the
// result to StrokeSelection with mode bits for colour and width. Cancelling changes nothing, and
// the command is enabled only while something is selected.
void COrvantaView::OnStroke()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    const CGItem* pFirst = pDrawing->m_SelectedList.GetHead().m_pItem;
    CPOutlineDlg dialog(&pDoc->m_ColorList, &pFirst->m_LineCharacter);
    if (dialog.DoModal() != IDOK)
        return;
    // Works on a copy, so the first item keeps its settings until StrokeSelection runs.
    CLineCharacter line(pFirst->m_LineCharacter);
    dialog.GetLineCharacter(&line);
    BYTE nMode = kStrokeStyleOnly;
    if (dialog.m_bApplyColor)
        nMode |= kStrokeColour;
    if (dialog.m_bApplyWidth)
        nMode |= kStrokeWidth;
    StrokeSelection(line, nMode);
}

void COrvantaView::OnUpdateStroke(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}
