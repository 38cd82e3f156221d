// COrvantaView: the edit commands on the open text. Copy puts its selected characters on the
// clipboard as plain text, Paste puts plain text in at its caret (or makes a new text of it),
// Erase deletes its selected characters, Fill colours them.
// Texts hold the Chinese code page (GBK) and the desktop's plain text is UTF-8: the
// conversion happens here, at the clipboard (clipboardtext.h).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/clipboardtext.h"
#include "Dudoviza/text/textitem.h"
#include "platform/core/exception.h"
#include "platform/core/globalmem.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/msgbox.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

// The colour words of a pasted text that makes a new text object, as a text file's text
// takes them.
constexpr WORD kPasteColourCM = 255;
constexpr WORD kPasteColourYK = 255;

const char kTextPasteFailed[] = "粘贴时出错!";

} // namespace

BOOL COrvantaView::CopyOpenText()
{
    CTextItem* pText = GetOpenText();
    if (pText == nullptr)
        return FALSE;
    const int lo = std::min(pText->m_nSelStart, pText->m_nSelEnd);
    const int hi = std::max(pText->m_nSelStart, pText->m_nSelEnd);
    CString strGb;
    if (lo == hi || !pText->GetText(lo, hi, strGb))
        return TRUE;
    const std::string utf8 = ClipboardTextFromGbk(strGb.str());
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, utf8.size() + 1);
    if (hMem == nullptr)
        return TRUE;
    if (void* p = GlobalLock(hMem)) {
        std::memcpy(p, utf8.data(), utf8.size());
        GlobalUnlock(hMem);
    }
    if (!OpenClipboard(GetSafeHwnd())) {
        GlobalFree(hMem);
        return TRUE;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, hMem) == nullptr)
        GlobalFree(hMem);
    CloseClipboard();
    return TRUE;
}

BOOL COrvantaView::ReadClipboardText(std::string& strGb)
{
    if (!OpenClipboard(GetSafeHwnd()))
        return FALSE;
    BOOL bFound = FALSE;
    if (HANDLE hMem = GetClipboardData(CF_TEXT); hMem != nullptr) {
        const size_t nSize = GlobalSize(hMem);
        if (const auto* p = static_cast<const char*>(GlobalLock(hMem)); p != nullptr) {
            bFound = TRUE;
            strGb = GbkFromClipboardText(std::string_view(p, strnlen(p, nSize)));
            GlobalUnlock(hMem);
        }
    }
    CloseClipboard();
    return bFound;
}

void COrvantaView::PasteClipboardText()
{
    try {
        std::string strGb;
        if (ReadClipboardText(strGb))
            PasteTextBytes(CString(strGb.c_str()));
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(kTextPasteFailed, MB_OK);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kTextPasteFailed, MB_OK);
    }
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    SendMessage(kPanelRefreshMessage);
}

void COrvantaView::PasteTextBytes(const CString& strGb)
{
    if (CTextItem* pText = GetOpenText()) {
        EditOpenText(pText, FALSE, [pText, &strGb] {
            pText->InsertText(strGb);
            return true;
        });
        return;
    }
    CAllLayer* pDrawing = GetCurrentDrawing();
    COrvantaDoc* pDoc = GetDocument();
    if (pDrawing == nullptr || pDoc == nullptr)
        return;
    pDrawing->ClearSelection();
    auto* pText = new CTextItem;
    pText->SetText(strGb, kPasteColourCM, kPasteColourYK, TypingTextSettings());
    // Text that would not all show in one text box is not pasted in part.
    if (pText->m_nOverflowLen > 0) {
        delete pText;
        ShowTextTooLong();
        return;
    }
    pText->SetBoundsValid(0);
    AddNewItem(pText);
    const CFPoint c = pText->GetCenter(1);
    pText->MoveCenterTo(c.x, -c.y);
    InvalidateItemInEveryView(pText);
    auto* pUndo = new CUndoCreateParam;
    pUndo->m_AffectedList.AddTail(pText);
    pDoc->GetUndoManager().AddUndo(pUndo);
}

BOOL COrvantaView::EraseOpenText()
{
    CTextItem* pText = GetTypingText();
    if (pText == nullptr)
        return FALSE;
    // Without selected characters the character after the caret goes, as the Delete key
    // deletes; the drawing's selected objects stay while a text is open.
    pText->DeleteSelection();
    RetypesetText(pText, FALSE);
    return TRUE;
}

void COrvantaView::FillOpenText(CTextItem* pText, const COLORSTRUCT& colour)
{
    if (pText->m_nSelStart == pText->m_nSelEnd)
        return;
    pText->SetTextColor(std::min(pText->m_nSelStart, pText->m_nSelEnd), std::max(pText->m_nSelStart, pText->m_nSelEnd),
                        colour);
    RetypesetText(pText, FALSE);
}

BOOL COrvantaView::HasOpenTextSelection() const
{
    const CTextItem* pText = GetOpenText();
    return pText != nullptr && pText->m_nSelStart != pText->m_nSelEnd;
}
