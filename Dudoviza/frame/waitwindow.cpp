#include "Dudoviza/frame/waitwindow.h"

#include "platform/ui/message.h"

CWaitWindow::~CWaitWindow()
{
    Close();
}

BOOL CWaitWindow::OpenOver(CWnd* pOwner)
{
    CWnd* pTop = pOwner != nullptr ? pOwner->GetTopLevelParent() : nullptr;
    // The owner is made inert before the window exists, as for a modal dialog: a frame made
    // inert makes the windows it owns inert too, and this one must take Cancel.
    if (pTop != nullptr && pTop->IsWindowEnabled()) {
        pTop->EnableWindow(FALSE);
        m_hDisabledOwner = pTop->m_hWnd;
    }
    if (!Create(m_nTemplate, pTop)) {
        Close();
        return FALSE;
    }
    FillTexts();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

BOOL CWaitWindow::IsCancelled()
{
    platform::ui::PumpPending();
    return m_bCancelled;
}

void CWaitWindow::Close()
{
    if (m_hDisabledOwner != nullptr && ::IsWindow(m_hDisabledOwner))
        ::EnableWindow(m_hDisabledOwner, TRUE);
    m_hDisabledOwner = nullptr;
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CWaitWindow::OnCancel()
{
    m_bCancelled = TRUE;
    if (CWnd* pButton = GetDlgItem(IDCANCEL))
        pButton->EnableWindow(FALSE);
}
