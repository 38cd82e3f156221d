/*
 * Builds a symmetric group from the selected outlines and swaps it for the selection. The outlines
 * are copied into one local path, whose open figures supply the mirror axis; each figure then
 * becomes a path item of the group. The group is built before the drawing is touched, so a failed
 * build leaves nothing to roll back.
 */
#include "Dudoviza/generators/lacemirror.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/takeselection.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/generators/lacemaker.h"
#include "Dudoviza/generators/laceselection.h"
#include "Dudoviza/generators/laceunit.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/selecteditemlist.h"
#include "Dudoviza/tools/drawingview.h"
#include "platform/core/debug.h"

CGItem* BuildLaceMirror(const CSELECTEDITEMLIST& selection)
{
    CPath path;
    if (!CollectSelectionPaths(selection, path))
        return nullptr;
    CFPoint mirror;
    // This call also turns the path's open figures left to right, which ExtendByMirror below
    // relies on: it reflects about a figure's last point.
    if (!FindMirrorPoint(path, mirror))
        return nullptr;
    auto* pGroup = new CGroupItem;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CFigure& figure = path.m_FigureArray[i];
        if (figure.m_PointArray.IsEmpty())
            continue;
        auto* pHalf = new CPolyLine;
        FigureToPolyLine(figure, pHalf);
        pHalf->InvalidateBounds();
        pGroup->AddItem(CGExtItem(pHalf));
        // Closed figures reflect about the shared axis, open ones about their own end. With open
        // ends at x = 80 and 100, a closed figure's point at 90 is copied to 110, while the
        // shorter strand still turns at 80.
        if (figure.IsClosed()) {
            auto* pCopy = new CPolyLine;
            pCopy->CopyPolyLine(*pHalf);
            MirrorPointsAcross(pCopy, mirror);
            pGroup->AddItem(CGExtItem(pCopy));
        } else {
            ExtendByMirror(pHalf);
        }
    }
    pGroup->InvalidateBounds();
    CGItem* pResult = SimplifyGroup(pGroup);
    ASSERT(pResult != nullptr);
    return pResult;
}

BOOL ReplaceSelectionByMirror(CAllLayer* pDrawing, CDrawingDocument* pDoc)
{
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->m_pCurLayer == nullptr)
        return FALSE;
    CGItem* pResult = BuildLaceMirror(pDrawing->m_SelectedList);
    if (pResult == nullptr)
        return FALSE;
    pDrawing->AddItem(pResult);
    pDoc->UpdateDrawingViews(HINT_ITEMAREA, pResult);
    // One record takes both the new item and the old selection, so a single undo step covers the
    // exchange.
    auto* pRecord = new CUndoChangeParam;
    pRecord->m_NewList.AddTail(pResult);
    TakeSelectionInto(pDrawing, pRecord);
    pDoc->GetUndoManager().AddUndo(pRecord);
    return TRUE;
}

BOOL MakeLaceMirror(CDrawingView* pView)
{
    return pView != nullptr && ReplaceSelectionByMirror(pView->GetCurrentDrawing(), pView->GetDrawingDocument());
}
