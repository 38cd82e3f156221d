// COrvantaView: the open text. The text tool opens a text at a character or keeps the point
// where a new one goes; the cursor keys of the open text; the caret on the screen; ending the
// editing, which takes away a text left without characters as an undoable deletion.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/graphes.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/document/undoitemparams.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/tools/drawtool.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "platform/ui/caret.h"
#include "platform/ui/imm.h"
#include "platform/ui/keystate.h"

#include <cstdlib>

namespace {

// The top bit of the asynchronous key state: the key is down at this moment.
constexpr SHORT kKeyDownBit = SHORT(0x8000);
// The new-text caret is this fraction of its height wide.
constexpr int kNewCaretAspect = 6;
// Character sizes are in quarter points.
constexpr int kQuarterPoints = 4;

struct TextKeyCommand {
    UINT nKey;
    void (CTextItem::*move)(CItemView*);
    void (CTextItem::*extend)(CItemView*);
};

constexpr TextKeyCommand kTextKeyCommands[] = {
    {VK_END, &CTextItem::MoveCaretEnd, &CTextItem::ExtendSelectionEnd},
    {VK_HOME, &CTextItem::MoveCaretHome, &CTextItem::ExtendSelectionHome},
    {VK_LEFT, &CTextItem::MoveCaretLeft, &CTextItem::ExtendSelectionLeft},
    {VK_UP, &CTextItem::MoveCaretUp, &CTextItem::ExtendSelectionUp},
    {VK_RIGHT, &CTextItem::MoveCaretRight, &CTextItem::ExtendSelectionRight},
    {VK_DOWN, &CTextItem::MoveCaretDown, &CTextItem::ExtendSelectionDown},
};

// The text of a layer's item, newest first, under the point: its character index in *pIndex.
CTextItem* HitTextOfLayer(CLayer& layer, const CFPoint& point, int* pIndex)
{
    CList<CGExtItem, CGExtItem>& items = layer.m_Graphes.m_ItemList;
    for (POSITION pos = items.GetTailPosition(); pos != nullptr;) {
        CGItem* pItem = items.GetPrev(pos).m_pItem;
        if (pItem == nullptr || pItem->GetItemType() != ITEM_TEXT)
            continue;
        auto* pText = dynamic_cast<CTextItem*>(pItem);
        if (pText != nullptr && pText->HitTestChar(point, *pIndex))
            return pText;
    }
    return nullptr;
}

} // namespace

CTextSettings& COrvantaView::TypingTextSettings()
{
    // Without the application (a view made by a test) new text takes the defaults.
    static CTextSettings s_Defaults;
    COrvantaApp* pApp = GetOrvantaApp();
    return pApp != nullptr ? pApp->m_TextSettings : s_Defaults;
}

CTextItem* COrvantaView::GetOpenText() const
{
    if (!m_TextEdit.m_bEditing)
        return nullptr;
    return dynamic_cast<CTextItem*>(m_TextEdit.m_pTextItem);
}

CTextItem* COrvantaView::GetTypingText() const
{
    return CDrawTool::s_nCurrentShape == kShapeText ? GetOpenText() : nullptr;
}

BOOL COrvantaView::TextKeyDown(UINT nChar)
{
    CTextItem* pText = GetTypingText();
    if (pText == nullptr)
        return FALSE;
    const bool bShift = (GetAsyncKeyState(VK_SHIFT) & kKeyDownBit) != 0;
    for (const TextKeyCommand& command : kTextKeyCommands)
        if (command.nKey == nChar) {
            (pText->*(bShift ? command.extend : command.move))(this);
            SyncTextAttribs(pText);
            break;
        }
    return TRUE;
}

CTextItem* COrvantaView::FindTextAt(const CFPoint& point, int* pIndex) const
{
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (pDrawing == nullptr)
        return nullptr;
    // The top layer first; hidden and locked layers keep their texts closed.
    for (POSITION pos = pDrawing->m_LayerList.GetTailPosition(); pos != nullptr;) {
        CLayer* pLayer = pDrawing->m_LayerList.GetPrev(pos);
        if (pLayer == nullptr || !pLayer->IsVisible() || pLayer->IsLocked())
            continue;
        if (CTextItem* pText = HitTextOfLayer(*pLayer, point, pIndex))
            return pText;
    }
    return nullptr;
}

void COrvantaView::OpenTextAt(CTextItem* pText, int nIndex)
{
    m_TextEdit.m_pTextItem = pText;
    pText->m_nCaret = pText->m_nSelStart = pText->m_nSelEnd = nIndex;
    if (GetSafeHwnd() != nullptr)
        HideCaret();
    DrawTextCaretNow();
    SyncTextSettingsFromCaret();
}

void COrvantaView::ShowNewTextCaret(const CPoint& point)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const double dHeight = double(TypingTextSettings().m_nYSize) / kQuarterPoints;
    const int h = std::abs(DocToClientSize(0.0, dHeight).cy);
    CreateSolidCaret(h / kNewCaretAspect, h);
    SetCaretPos(point);
    ShowCaret();
}

BOOL COrvantaView::DragTextSelection(const CPoint& point)
{
    CTextItem* pText = GetOpenText();
    if (pText == nullptr)
        return FALSE;
    CDC* pDC = GetViewDC();
    if (pDC != nullptr)
        pText->DrawCaret(pDC, this);
    pText->m_nCaret = pText->PosFromPoint(ClientToDoc(point));
    pText->m_nSelEnd = pText->m_nCaret;
    if (pDC != nullptr) {
        pText->DrawCaret(pDC, this);
        ReleaseViewDC(pDC);
    }
    return TRUE;
}

void COrvantaView::SyncTextSettingsFromCaret()
{
    if (CTextItem* pText = GetOpenText())
        SyncTextAttribs(pText);
}

void COrvantaView::DrawTextCaret(CDC* pDC)
{
    if (CTextItem* pText = GetOpenText())
        pText->DrawCaret(pDC, this);
}

void COrvantaView::DrawTextCaretNow()
{
    CDC* pDC = GetViewDC();
    if (pDC == nullptr)
        return;
    DrawTextCaret(pDC);
    ReleaseViewDC(pDC);
}

LRESULT COrvantaView::OnImeRequest(WPARAM wParam, LPARAM lParam)
{
    CTextItem* pText = GetTypingText();
    auto* pPosition = reinterpret_cast<IMECHARPOSITION*>(lParam);
    if (wParam != IMR_QUERYCHARPOSITION || pText == nullptr || pPosition == nullptr)
        return Default();
    const CRect box = pText->GetCaretClientBox(this);
    if (box.IsRectNull())
        return Default();
    POINT pt{box.left, box.top};
    ClientToScreen(&pt);
    pPosition->pt = pt;
    pPosition->cLineHeight = UINT(box.Height());
    RECT client;
    GetClientRect(&client);
    ClientToScreen(&client);
    pPosition->rcDocument = client;
    return TRUE;
}

void COrvantaView::EndTextEdit()
{
    if (!m_TextEdit.m_bEditing)
        return;
    DrawTextCaretNow();
    m_TextEdit.m_bEditing = 0;
    // The caret of a new text goes with the editing that showed it.
    if (GetSafeHwnd() != nullptr && m_TextEdit.m_pTextItem == nullptr)
        DestroyCaret();
    auto* pText = dynamic_cast<CTextItem*>(m_TextEdit.m_pTextItem);
    m_TextEdit.m_pTextItem = nullptr;
    if (pText != nullptr && pText->IsEmpty())
        DeleteEmptyText(pText);
}

void COrvantaView::DeleteEmptyText(CTextItem* pText)
{
    COrvantaDoc* pDoc = GetDocument();
    CAllLayer* pDrawing = GetCurrentDrawing();
    CGraphes* pGraphes = CGraphes::FromItem(pText);
    if (pDoc == nullptr || pDrawing == nullptr || pGraphes == nullptr)
        return;
    CGItem* pFollower = nullptr;
    POSITION node = pGraphes->GetItemNode(pText);
    if (node == nullptr)
        return;
    pGraphes->m_ItemList.GetNext(node);
    if (node != nullptr)
        pFollower = pGraphes->m_ItemList.GetAt(node).m_pItem;
    InvalidateItemInEveryView(pText);
    auto* pUndo = new CUndoDeleteParam;
    pUndo->m_AffectedList.AddTail(pText);
    pUndo->m_FollowerList.AddTail(pFollower);
    pGraphes->RemoveItem(pText);
    pDrawing->TrashItem(pText);
    pDoc->GetUndoManager().AddUndo(pUndo);
}
