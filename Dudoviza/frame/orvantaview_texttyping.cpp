// COrvantaView: typing into the open text. The first character typed after the text tool was
// pressed on empty paper makes a new text there; Backspace, Enter and characters edit the
// open text at its caret. Characters arrive as bytes of the Chinese code page, a two-byte
// character as its lead byte, then its trail byte (the input method's characters as well).
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/ui/caret.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/msgbox.h"

#include <functional>
#include <new>

namespace {

constexpr UINT kCharBackspace = 8;
constexpr UINT kCharEnter = 13;
// Below this the keyboard sends control characters (Tab, Escape, Ctrl with a letter), which a
// text has no cell for.
constexpr UINT kFirstTypedChar = 0x20;

} // namespace

void COrvantaView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bViewActive || CDrawTool::s_nCurrentShape != kShapeText || !m_TextEdit.m_bEditing)
        return;
    CTextItem* pText = GetOpenText();
    if (pText == nullptr) {
        if (nChar == kCharBackspace || nChar == kCharEnter || nChar < kFirstTypedChar) {
            CView::OnChar(nChar, nRepCnt, nFlags);
            return;
        }
        pText = StartTypedText();
        if (pText == nullptr)
            return;
    }
    TypeIntoText(pText, nChar);
    CView::OnChar(nChar, nRepCnt, nFlags);
}

CTextItem* COrvantaView::StartTypedText()
{
    const CTextSettings& settings = TypingTextSettings();
    if (settings.m_nXSize == 0 || settings.m_nYSize == 0)
        return nullptr;
    COrvantaDoc* pDoc = GetDocument();
    CLayer* pLayer = pDoc != nullptr ? pDoc->GetCurrentLayer() : nullptr;
    if (pLayer == nullptr)
        return nullptr;
    if (pLayer->IsLocked() || !pLayer->IsVisible()) {
        CString strMessage;
        AfxFormatString1(strMessage, IDS_LAYER_LOCKED, pLayer->GetName());
        AfxMessageBox(strMessage, MB_OK);
        return nullptr;
    }
    auto* pText = new (std::nothrow) CTextItem;
    if (pText == nullptr)
        return nullptr;
    if (GetSafeHwnd() != nullptr) {
        UpdateWindow();
        // The text's own caret takes over from the window's.
        DestroyCaret();
    }
    m_TextEdit.m_pTextItem = pText;
    pText->m_Matrix.Translate(m_TextEdit.m_ptInsert.x, m_TextEdit.m_ptInsert.y);
    pLayer->m_Graphes.AddItem(pText);
    pDoc->SetModifiedFlag(TRUE);
    auto* pUndo = new CUndoCreateParam;
    pUndo->m_AffectedList.AddTail(pText);
    pDoc->GetUndoManager().AddUndo(pUndo);
    pText->InitNewText(settings);
    pText->Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    return pText;
}

void COrvantaView::TypeIntoText(CTextItem* pText, UINT nChar)
{
    if (nChar == kCharBackspace) {
        EditOpenText(pText, TRUE, [pText] { return pText->DeleteBack(); });
    } else if (nChar == kCharEnter) {
        EditOpenText(pText, FALSE, [pText] { return pText->InsertParagraph(); });
    } else if (nChar >= kFirstTypedChar) {
        EditOpenText(pText, FALSE, [pText, nChar] { return pText->InsertChar(nChar, TypingTextSettings()); });
    }
}

void COrvantaView::EditOpenText(CTextItem* pText, BOOL bFollowCaret, const std::function<bool()>& edit)
{
    // The text box ends where the typesetting's coordinates end: what typesetting leaves
    // beyond it cannot be shown. An edit that pushes more text out is taken back whole, with
    // a message, so that nothing the user typed or pasted vanishes from the screen.
    const int nOverflowBefore = pText->m_nOverflowLen;
    CTextItem before(*pText);
    if (!edit())
        return;
    RetypesetText(pText, bFollowCaret);
    if (pText->m_nOverflowLen <= nOverflowBefore)
        return;
    InvalidateItemInEveryView(pText);
    pText->SwapText(before);
    pText->SetBoundsValid(0);
    InvalidateItemInEveryView(pText);
    ShowTextTooLong();
}

void COrvantaView::ShowTextTooLong()
{
    CString strMessage;
    strMessage.LoadString(IDS_TEXT_TOO_LONG);
    AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
}

void COrvantaView::RetypesetText(CTextItem* pText, BOOL bFollowCaret)
{
    // The old extent goes from the screen with the old caret; the paint draws the new caret.
    InvalidateItemInEveryView(pText);
    pText->Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    pText->CalcTextExtent();
    if (bFollowCaret)
        SyncTextSettingsFromCaret();
    pText->SetBoundsValid(0);
    InvalidateItemInEveryView(pText);
    // Every caller has changed the text: closing must ask before the edit is lost.
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag();
}
