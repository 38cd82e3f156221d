#include "platform/ui/cmdui.h"

#include "platform/ui/cmdtarget.h"
#include "platform/ui/wnd.h"

namespace {
// The button messages a check box or radio button of the dialog layer answers.
constexpr UINT kButtonSetCheck = 0x00F1;
} // namespace

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr) {
        // A control that loses the focus by being disabled would leave the keyboard nowhere.
        if (!bOn && CWnd::GetFocus() == m_pOther && m_pOther->GetParent() != nullptr)
            m_pOther->GetParent()->SetFocus();
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr)
        m_pOther->SendMessage(kButtonSetCheck, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (pTarget == nullptr)
        return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bResult && !m_bEnableChanged && bDisableIfNoHndler) {
        // No update handler: the item keeps its state (enabled), unless the caller asks to
        // disable items that no command handler would take either.
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}
