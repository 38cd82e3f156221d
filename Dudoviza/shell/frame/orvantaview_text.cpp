// COrvantaView: the cursor keys of the open text, while the text tool edits one.
#include "Dudoviza/shell/drawtool.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "Dudoviza/text/textitem.h"
#include "platform/ui/keystate.h"

namespace {

// The top bit of the asynchronous key state: the key is down at this moment.
constexpr SHORT kKeyDownBit = SHORT(0x8000);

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

} // namespace

CTextItem* COrvantaView::GetOpenText() const
{
    if (!m_TextEdit.m_bEditing)
        return nullptr;
    return dynamic_cast<CTextItem*>(m_TextEdit.m_pTextItem);
}

BOOL COrvantaView::TextKeyDown(UINT nChar)
{
    CTextItem* pText = CDrawTool::s_nCurrentShape == kShapeText ? GetOpenText() : nullptr;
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
