// COrvantaView: Fill, Unfill, Stroke and Turn into Curves. Each changes how the selected
// items are painted, or what kind of items they are, as one undo step.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undofillparam.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undostrokeparam.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/fillstruct.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/linecharacter.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/selectiontest.h"
#include "outside/generalui/colordlg.h"
#include "platform/ui/cmdui.h"

#include <algorithm>
#include <new>

namespace {

// CFillStruct's kinds.
constexpr int kFillNone = 0;
constexpr int kFillEvenOdd = 1;

// The item types Turn into Curves converts through their outline; texts it converts by their
// own conversion.
constexpr int kOutlineConvertedTypes[] = {ITEM_RECTANGLE, ITEM_SINECURVE, ITEM_ELLIPSE, ITEM_POLYGON};

// OnUpdateTurnIntoCurves counts the selection against the same table, so a type added there is
// both converted and able to enable the command.
BOOL ConvertsByOutline(int nType)
{
    return std::ranges::find(kOutlineConvertedTypes, nType) != std::ranges::end(kOutlineConvertedTypes);
}

// The path item that replaces the item, or null when it stays as it is.
CGItem* MakeReplacement(CGItem* pItem)
{
    if (ConvertsByOutline(pItem->GetItemType())) {
        CPath path;
        pItem->GetPath(path);
        // A failed allocation returns null instead of throwing. The caller then treats the item as
        // one that stays as it is and goes on with the next.
        auto* pPath = new (std::nothrow) CPolyLine;
        if (pPath == nullptr)
            return nullptr;
        PathToPolyLine(path, pPath);
        // The path carries the outline alone, so the fill and the line are carried over
        // separately. Without these two lines the curve would not look like the item it replaces.
        pPath->m_FillStruct.Copy(pItem->m_FillStruct);
        pPath->m_LineCharacter = pItem->m_LineCharacter;
        return pPath;
    }
    if (pItem->GetItemType() == ITEM_TEXT) {
        // TurnIntoCurves can hand back the very item it was called on. That is turned into null
        // here, because the caller would otherwise insert the item before itself and then move it
        // to the trash.
        CGItem* pNew = pItem->TurnIntoCurves();
        return pNew != pItem ? pNew : nullptr;
    }
    return nullptr;
}

// Every selected item given the fill, saved into the record first.
void ApplyFill(CAllLayer& drawing, CUndoFillParam* pUndo)
{
    // Saving comes before setting: in the other order the record would take the new fill for the
    // old one. The caller must have completed m_NewFill beforehand, since it is what the items
    // receive.
    for (const CGExtItem& link : drawing.m_SelectedList) {
        link.m_pItem->SaveFillStruct(*pUndo);
        link.m_pItem->SetFillStruct(pUndo->m_NewFill);
    }
}

} // namespace

void COrvantaView::OnFill()
{
    // An open text colours its selected characters instead of the selection.
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    CTextItem* pText = GetOpenText();
    // An open text is enough without a selection; without an open text, at least one item must be
    // selected.
    if (pDrawing == nullptr || pDoc == nullptr || (pText == nullptr && pDrawing->IsSelectionEmpty()))
        return;
    // The dialog starts from the fill colour of the first selected item. When just a text is open
    // and nothing is selected, it starts from the default colour.
    COLORSTRUCT start;
    if (!pDrawing->IsSelectionEmpty())
        start = pDrawing->m_SelectedList.GetHead().m_pItem->m_FillStruct.m_Color;
    // The dialog offers the document's colours as swatches.
    CColorList colours(10);
    for (const COLORSTRUCT& colour : pDoc->m_ColorList)
        colours.AddTail(colour);
    CTeskColorDlg dlg(&colours, &start, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    COLORSTRUCT colour;
    dlg.GetColor(&colour);
    // An open text takes precedence: the selected items keep their fill even when both exist.
    if (pText != nullptr)
        FillOpenText(pText, colour);
    else
        FillSelection(colour);
}

void COrvantaView::OnUpdateFill(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0 || HasOpenTextSelection());
}

// Gives the whole selection one plain colour. The record is allocated after the checks, so an
// early return leaves nothing to free.
void COrvantaView::FillSelection(const COLORSTRUCT& colour)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    auto* pUndo = new CUndoFillParam;
    // The kind is set along with the colour, so items that had no fill before become filled.
    pUndo->m_NewFill.m_nKind = kFillEvenOdd;
    pUndo->m_NewFill.m_Color = colour;
    ApplyFill(*pDrawing, pUndo);
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
    pDoc->SetModifiedFlag(TRUE);
}

// Runs the same way as FillSelection, but with a fill of kind none.
void COrvantaView::OnUnfill()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    auto* pUndo = new CUndoFillParam;
    // This is the kind of the undo record; the m_nKind set below belongs to the fill inside it.
    pUndo->m_nKind = UNDO_UNFILL;
    // The default colour: an emptied fill keeps it for the next time it is filled.
    pUndo->m_NewFill.m_nKind = kFillNone;
    ApplyFill(*pDrawing, pUndo);
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
    pDoc->SetModifiedFlag(TRUE);
}

// The line and the mode travel together: both are stored in the record and both are passed to each
// item, whose old line is saved before the new one is set.
void COrvantaView::StrokeSelection(const CLineCharacter& line, BYTE nMode)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    auto* pUndo = new CUndoStrokeParam;
    pUndo->m_NewLine = line;
    pUndo->m_nLineMode = nMode;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        link.m_pItem->SaveLineCharacter(*pUndo);
        link.m_pItem->SetLineCharacter(line, nMode);
    }
    pDoc->GetUndoManager().AddUndo(pUndo);
    pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
    pDoc->SetModifiedFlag(TRUE);
}

// Replaces the convertible items one by one and leaves the others selected and untouched. Old and
// new items go into one record, so a mixed selection is undone in a single step.
void COrvantaView::OnTurnIntoCurves()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr)
        return;
    auto* pUndo = new CUndoTypeConvertParam;
    // The replacements wait here until the walk is over. Added to the selection at once, they
    // could be met again by the same loop.
    CList<CGExtItem, CGExtItem> made(10);
    CSELECTEDITEMLIST& selection = pDrawing->m_SelectedList;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the next entry, so the current position is kept for
        // RemoveItemAt. Removing that entry leaves pos usable.
        const POSITION posItem = pos;
        CGItem* pItem = selection.GetNext(pos).m_pItem;
        CGraphes* pList = CGraphes::FromItem(pItem);
        // Tested before the replacement is made, so that no new item is created without a list to
        // put it in.
        if (pList == nullptr)
            continue;
        CGItem* pNew = MakeReplacement(pItem);
        if (pNew == nullptr)
            continue;
        // The replacement takes the item's place in the drawing order.
        pList->InsertItemBefore(pNew, pList->GetItemNode(pItem));
        selection.RemoveItemAt(posItem);
        made.AddTail(CGExtItem(pNew));
        // This has to follow the insertion above, which looks up the old item's node in the list.
        // The item goes to the trash and is not deleted here, because the undo record still points
        // to it.
        pDrawing->RemoveItem(pItem);
        pDrawing->TrashItem(pItem);
        // Old and new items are added in pairs, so the same place in both lists means the same
        // conversion.
        pUndo->m_AffectedList.AddTail(pItem);
        pUndo->m_NewList.AddTail(pNew);
    }
    // When nothing was converted, the record is dropped: no empty undo step appears and the
    // document isn't marked as changed.
    if (pUndo->m_AffectedList.IsEmpty()) {
        delete pUndo;
    } else {
        pDoc->GetUndoManager().AddUndo(pUndo);
        pDoc->SetModifiedFlag(TRUE);
    }
    for (const CGExtItem& link : made)
        selection.AddSelectedItem(link);
}

// One convertible item is enough to enable the command. A text counts by its type alone, so the
// command may still find that it has nothing to replace.
void COrvantaView::OnUpdateTurnIntoCurves(CCmdUI* pCmdUI)
{
    const CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(SelectedOfTypes(pDrawing, kOutlineConvertedTypes) + SelectedOfType(pDrawing, ITEM_TEXT) > 0);
}
