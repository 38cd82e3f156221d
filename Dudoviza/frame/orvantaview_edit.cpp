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
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/frame/selectallhint.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmdui.h"
#include "platform/ui/msgbox.h"


namespace {

// The archive's buffer and the memory file's growth step for clipboard data.
constexpr int kClipboardArchiveBuffer = 4096;
constexpr UINT kClipboardGrowBytes = 4096;
// Erase repaints the erased area this much larger on each side, in pixels.
constexpr int kEraseRepaintMargin = 10;

const char kPasteFailed[] = "粘贴时出错!";
const char kCopyFailed[] = "复制时出错!";

// A memory file that keeps its bytes in a global memory block, so that the archive goes onto
// the clipboard as written instead of being copied there.
class CGlobalMemFile : public CMemFile {
public:
    explicit CGlobalMemFile(UINT nGrowBytes) : CMemFile(nGrowBytes) {}
    CGlobalMemFile(const CGlobalMemFile&) = delete;
    CGlobalMemFile& operator=(const CGlobalMemFile&) = delete;
    // The base class would free the block with its own Free: the block goes here first.
    ~CGlobalMemFile() override
    {
        Detach();
        ReleaseBlock();
    }

    // The block cut to the file's length, the caller's from now on; the file is empty after.
    HGLOBAL TakeBlock()
    {
        const size_t nSize = static_cast<size_t>(GetLength());
        Detach();
        HGLOBAL hMem = m_hMem;
        if (hMem == nullptr)
            hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 1);
        else
            GlobalUnlock(hMem);
        m_hMem = nullptr;
        if (hMem != nullptr && nSize != 0 && GlobalReAlloc(hMem, nSize, GMEM_MOVEABLE) == nullptr) {
            GlobalFree(hMem);
            return nullptr;
        }
        return hMem;
    }

protected:
    BYTE* Alloc(size_t nBytes) override
    {
        ReleaseBlock();
        m_hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
        return m_hMem != nullptr ? static_cast<BYTE*>(GlobalLock(m_hMem)) : nullptr;
    }
    BYTE* Realloc(BYTE* lpMem, size_t nBytes) override
    {
        if (m_hMem == nullptr || lpMem == nullptr)
            return Alloc(nBytes);
        GlobalUnlock(m_hMem);
        if (GlobalReAlloc(m_hMem, nBytes, GMEM_MOVEABLE) == nullptr) {
            // The old block stays the file's, as with realloc.
            GlobalLock(m_hMem);
            return nullptr;
        }
        return static_cast<BYTE*>(GlobalLock(m_hMem));
    }
    void Free(BYTE* /*lpMem*/) override { ReleaseBlock(); }

private:
    void ReleaseBlock()
    {
        if (m_hMem == nullptr)
            return;
        GlobalUnlock(m_hMem);
        GlobalFree(m_hMem);
        m_hMem = nullptr;
    }

    HGLOBAL m_hMem = nullptr;
};

// The selection archive of the drawing in a global memory block of its length (the caller's);
// throws the archive's exceptions, null when memory ran out.
HGLOBAL StoreSelection(CAllLayer& drawing)
{
    CGlobalMemFile file(kClipboardGrowBytes);
    CArchive ar(&file, CArchive::store, kClipboardArchiveBuffer);
    drawing.SerializeSelection(ar, FALSE);
    ar.Close();
    return file.TakeBlock();
}

// The block as the clipboard's only data in the format; FALSE when the clipboard could not
// take it (the block is then freed here).
BOOL PlaceOnClipboard(HWND hWndOwner, UINT uFormat, HGLOBAL hMem)
{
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

// Hands the clipboard's data in the format to read(pBytes, nSize) where it lies, while the
// clipboard is open (a large selection is not copied once more); FALSE when it holds none.
template <class Read>
BOOL ReadClipboardInPlace(HWND hWndOwner, UINT uFormat, Read read)
{
    if (!OpenClipboard(hWndOwner))
        return FALSE;
    BOOL bFound = FALSE;
    if (HANDLE hMem = GetClipboardData(uFormat); hMem != nullptr) {
        const size_t nSize = GlobalSize(hMem);
        if (const void* p = GlobalLock(hMem); p != nullptr) {
            bFound = TRUE;
            read(static_cast<const BYTE*>(p), nSize);
            GlobalUnlock(hMem);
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
    HGLOBAL hMem = nullptr;
    try {
        hMem = StoreSelection(*pDrawing);
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(kCopyFailed, MB_OK);
        return FALSE;
    }
    if (hMem == nullptr || !PlaceOnClipboard(pView->GetSafeHwnd(), COrvantaView::s_nClipboardFormat, hMem)) {
        AfxMessageBox(kCopyFailed, MB_OK);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void COrvantaView::OnEditCopy()
{
    // An open text copies its selected characters, and only them.
    if (CopyOpenText())
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    CopySelection(this);
}

void COrvantaView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0 || HasOpenTextSelection());
}

void COrvantaView::OnEditCut()
{
    if (CopyOpenText()) {
        OnErase();
        return;
    }
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr || pDrawing->IsSelectionEmpty())
        return;
    // A failed copy keeps the objects.
    if (CopySelection(this))
        OnErase();
}

void COrvantaView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0 || HasOpenTextSelection());
}

void COrvantaView::OnEditPaste()
{
    COrvantaDoc* pDoc = GetDocument();
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDoc == nullptr || pDrawing == nullptr)
        return;
    // Objects come first; plain text only when the clipboard holds no objects.
    if (s_nClipboardFormat == 0 || !IsClipboardFormatAvailable(s_nClipboardFormat)) {
        if (IsClipboardFormatAvailable(CF_TEXT))
            PasteClipboardText();
        return;
    }
    BOOL bAdded = FALSE;
    BOOL bFailed = FALSE;
    const auto paste = [this, &bAdded, &bFailed](const BYTE* pBytes, size_t nSize) {
        HideSelectionHandles();
        try {
            bAdded = PasteObjects(pBytes, nSize);
        } catch (CException* e) {
            e->Delete();
            bFailed = TRUE;
        }
    };
    if (!ReadClipboardInPlace(GetSafeHwnd(), s_nClipboardFormat, paste))
        return;
    // The message waits until the clipboard is closed again.
    if (bFailed)
        AfxMessageBox(kPasteFailed, MB_OK);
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
    pCmdUI->Enable((s_nClipboardFormat != 0 && IsClipboardFormatAvailable(s_nClipboardFormat))
                   || IsClipboardFormatAvailable(CF_TEXT));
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
    // The frames shown go first: inverted again below, they would vanish instead.
    pDrawing->ClearSelection();
    for (CLayer* pLayer : pDrawing->m_LayerList) {
        if (!pLayer->IsVisible() || pLayer->IsLocked())
            continue;
        selection.AddList(pLayer->m_Graphes.m_ItemList);
    }
    CSelectAllHint hint(&selection);
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr, HINT_TRACKERS, &hint);
}

void COrvantaView::OnErase()
{
    // Only the active view erases, so that the Delete key of one window leaves the others.
    // A text open under the text tool takes the command.
    if (!m_bViewActive || EraseOpenText())
        return;
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr || pDrawing->IsSelectionEmpty())
        return;
    ClearEditMarks();
    const CFRect rcErased = pDrawing->GetSelectionRect();
    pDrawing->DeleteSelection();
    pDoc->SetModifiedFlag(TRUE);
    InvalidateDocRectInEveryView(rcErased, kEraseRepaintMargin);
    SendMessage(kPanelRefreshMessage);
    UpdateEnvelopeButtons();
    UpdateDeformPanels();
}

void COrvantaView::OnUpdateErase(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SelectionCount() > 0 || GetTypingText() != nullptr);
}
