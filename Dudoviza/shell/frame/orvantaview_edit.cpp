// COrvantaView: the edit commands (Copy, Cut, Paste, Select All, Erase) and the clipboard.
// Objects travel as the selection archive (CAllLayer::SerializeSelection) under the
// program's registered format, with nothing before or after it, so that every instance of
// the program and the block files read the same bytes.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The archive's buffer and the memory file's growth step for clipboard data.
constexpr int kClipboardArchiveBuffer = 4096;
constexpr UINT kClipboardGrowBytes = 4096;
// Erase repaints the erased area this much larger on each side, in pixels.
constexpr int kEraseRepaintMargin = 10;

const char kPasteFailed[] = "粘贴时出错!";
const char kCopyFailed[] = "复制时出错!";

// The selection archive of the drawing as bytes; throws the archive's exceptions.
std::vector<BYTE> StoreSelection(CAllLayer& drawing)
{
    CMemFile file(kClipboardGrowBytes);
    CArchive ar(&file, CArchive::store, kClipboardArchiveBuffer);
    drawing.SerializeSelection(ar, FALSE);
    ar.Close();
    const size_t nSize = static_cast<size_t>(file.GetLength());
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nSize);
    std::free(pBytes);
    return bytes;
}

// The bytes as the clipboard's only data in the format; FALSE when the clipboard could not
// take them (the block is then freed here).
BOOL PlaceOnClipboard(HWND hWndOwner, UINT uFormat, const std::vector<BYTE>& bytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.empty() ? 1 : bytes.size());
    if (hMem == nullptr)
        return FALSE;
    if (void* p = GlobalLock(hMem); p != nullptr) {
        if (!bytes.empty())
            std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(hMem);
    }
    if (!OpenClipboard(hWndOwner)) {
        GlobalFree(hMem);
        return FALSE;
    }
    EmptyClipboard();
    const BOOL bPlaced = SetClipboardData(uFormat, hMem) != nullptr;
    CloseClipboard();
    if (!bPlaced)
        GlobalFree(hMem);
    return bPlaced;
}

// The clipboard's data in the format, copied out; FALSE when it holds none.
BOOL ReadClipboard(HWND hWndOwner, UINT uFormat, std::vector<BYTE>* pBytes)
{
    if (!OpenClipboard(hWndOwner))
        return FALSE;
    BOOL bFound = FALSE;
    if (HANDLE hMem = GetClipboardData(uFormat); hMem != nullptr) {
        const size_t nSize = GlobalSize(hMem);
        if (const void* p = GlobalLock(hMem); p != nullptr) {
            const auto* pBytes0 = static_cast<const BYTE*>(p);
            pBytes->assign(pBytes0, pBytes0 + nSize);
            GlobalUnlock(hMem);
            bFound = TRUE;
        }
    }
    CloseClipboard();
    return bFound;
}

// Copy's work: the selection on the clipboard. FALSE, with a message, when it failed.
BOOL CopySelection(COrvantaView* pView)
{
    CAllLayer* pDrawing = pView->GetCurrentDrawing();
    ASSERT(COrvantaView::s_nClipboardFormat != 0);
    if (pDrawing == nullptr || COrvantaView::s_nClipboardFormat == 0)
        return FALSE;
    std::vector<BYTE> bytes;
    try {
        bytes = StoreSelection(*pDrawing);
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(kCopyFailed, MB_OK);
        return FALSE;
    }
    if (!PlaceOnClipboard(pView->GetSafeHwnd(), COrvantaView::s_nClipboardFormat, bytes)) {
        AfxMessageBox(kCopyFailed, MB_OK);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void COrvantaView::OnEditCopy()
{
    // An open text copies its selected characters; text objects bring that branch with them.
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CopySelection(this);
}

void COrvantaView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}

void COrvantaView::OnEditCut()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // A failed copy keeps the objects.
    if (CopySelection(this))
        OnErase();
}

void COrvantaView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}

void COrvantaView::OnEditPaste()
{
    COrvantaDoc* pDoc = GetDocument();
    CAllLayer* pDrawing = GetCurrentDrawing();
    std::vector<BYTE> bytes;
    if (pDoc == nullptr || pDrawing == nullptr || !ReadClipboard(GetSafeHwnd(), s_nClipboardFormat, &bytes))
        return;
    HideSelectionHandles();
    BOOL bAdded = FALSE;
    try {
        bAdded = PasteObjects(bytes.data(), bytes.size());
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(kPasteFailed, MB_OK);
    }
    if (bAdded) {
        pDoc->UpdateAllViews(nullptr, HINT_SELECTION, &pDrawing->m_SelectedList);
        auto* pUndo = new CUndoCreateParam;
        for (const CGExtItem& link : pDrawing->m_SelectedList)
            pUndo->m_AffectedList.AddTail(link.m_pItem);
        pDoc->GetUndoManager().AddUndo(pUndo);
        // Only a paste that added something changes the drawing.
        pDoc->SetModifiedFlag(TRUE);
    }
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // Plain text becomes a text object once text objects can be made here; until then only
    // the object format can be pasted.
    pCmdUI->Enable(s_nClipboardFormat != 0 && IsClipboardFormatAvailable(s_nClipboardFormat));
}

BOOL COrvantaView::PasteObjects(const void* pData, size_t nSize)
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pData == nullptr || nSize == 0)
        return FALSE;
    // The memory file reads the caller's bytes in place.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(pData)), static_cast<UINT>(nSize));
    CArchive ar(&file, CArchive::load, kClipboardArchiveBuffer);
    ar.m_pDocument = GetDocument();
    pDrawing->SerializeSelection(ar, FALSE);
    ar.Close();
    return !pDrawing->IsSelectionEmpty();
}

void COrvantaView::OnEditSelectAll()
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return;
    CSELECTEDITEMLIST& selection = pDrawing->m_SelectedList;
    selection.RemoveAllSelected();
    for (CLayer* pLayer : pDrawing->m_LayerList) {
        if (!pLayer->IsVisible() || pLayer->IsLocked())
            continue;
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            selection.AddSelectedItem(link);
    }
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, HINT_TRACKERS, &selection);
}

void COrvantaView::OnErase()
{
    // Only the active view erases, so that the Delete key of one window leaves the others.
    // An open text deletes its selected characters first; text objects bring that branch.
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (!m_bViewActive || pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    ClearEditMarks();
    CRect rcErased = DocToClientRect(pDrawing->GetSelectionRect());
    pDrawing->DeleteSelection();
    pDoc->SetModifiedFlag(TRUE);
    rcErased.InflateRect(kEraseRepaintMargin, kEraseRepaintMargin);
    InvalidateViewRect(rcErased, TRUE);
    // The fisheye and filter panels refresh with the others once their modules give the
    // view its panels.
    SendMessage(kPanelRefreshMessage);
    UpdateEnvelopeButtons();
}

void COrvantaView::OnUpdateErase(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0);
}
