// COrvantaView: the image commands. Each runs one generator of a fresh image engine on a
// picture (the highlighted linked picture's file, or one the user picks when nothing is
// highlighted) and adds what it makes as one created item of the image kinds. Without a
// picture (a cancelled choice, a file that cannot be read) a command stops: a generator run
// on nothing would make nothing, or a wrong result, and must not leave an undo step.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/generators/dibrelievo.h"
#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/picturereadprogress.h"
#include "platform/ui/cmdui.h"

namespace {

// The engine's picture read with a long read's window and Cancel; a cancelled read is told once.
BOOL LoadImageShowingProgress(COrvantaView* pView, CDibRelievo& engine, LPCTSTR lpszPath)
{
    CPictureReadProgress progress(pView);
    const BOOL bLoaded = engine.LoadImage(lpszPath);
    progress.ReportCancelled();
    return bLoaded;
}

} // namespace

BOOL COrvantaView::LoadImageSource(CDibRelievo& engine)
{
    if (m_Handles.m_bShown && m_Handles.m_Item.m_pItem != nullptr) {
        // A highlighted object decides: only a linked picture gives its file.
        auto* pImage = dynamic_cast<CGImageItem*>(m_Handles.m_Item.m_pItem);
        if (pImage == nullptr || pImage->GetItemType() != ITEM_IMAGE)
            return FALSE;
        return LoadImageShowingProgress(this, engine, pImage->GetFileName());
    }
    return LoadImageShowingProgress(this, engine, nullptr);
}

void COrvantaView::AddImageResult(CGItem* pItem, int nKind)
{
    COrvantaDoc* pDoc = GetDocument();
    if (pItem == nullptr || pDoc == nullptr || GetCurrentDrawing() == nullptr) {
        delete pItem;
        return;
    }
    AddNewItem(pItem);
    auto* pRecord = new CUndoCreateParam;
    pRecord->m_nKind = nKind;
    pRecord->m_AffectedList.AddTail(pItem);
    pDoc->GetUndoManager().AddUndo(pRecord);
}

void COrvantaView::OnImageRelief()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeImageRelief(), UNDO_IMAGERELIEF);
}

void COrvantaView::OnGrayImage()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeGrayImage(), UNDO_IMAGERELIEF);
}

void COrvantaView::OnImageCurveRelief()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeImageCurveRelief(), UNDO_IMAGERELIEF);
}

void COrvantaView::OnImagePattern()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeImagePattern(), UNDO_IMAGETEXTURE);
}

void COrvantaView::OnObjectPattern()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->m_SelectedList.IsEmpty())
        return;
    // The selection gives the objects; the picture is always asked for.
    CDibRelievo engine;
    if (!LoadImageShowingProgress(this, engine, nullptr))
        return;
    AddImageResult(engine.MakeObjectPattern(pDrawing->m_SelectedList), UNDO_IMAGETEXTURE);
}

void COrvantaView::OnMultiLinePattern()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeMultiLinePattern(), UNDO_IMAGETEXTURE);
}

void COrvantaView::OnDeflection()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeDeflection(), UNDO_IMAGETEXTURE);
}

void COrvantaView::OnImageContours()
{
    CDibRelievo engine;
    if (LoadImageSource(engine))
        AddImageResult(engine.MakeImageContours(), UNDO_IMAGETEXTURE);
}

void COrvantaView::OnUpdateObjectPattern(CCmdUI* pCmdUI)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->m_SelectedList.IsEmpty());
}

void COrvantaView::OnUpdateImageCurveRelief(CCmdUI* pCmdUI)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    pCmdUI->Enable(pDrawing != nullptr && !pDrawing->m_SelectedList.IsEmpty());
}
