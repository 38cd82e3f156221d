// Help for a window, a command or a dialog (CWnd::WinHelp), and a frame's context-help mode:
// after the context-help command the next click names what help is wanted for.
#include "platform/ui/controlbar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/framewnd.h"
#include "platform/ui/winapp.h"

#include <QCursor>
#include <QGuiApplication>

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // The main window answers for every window of the program.
    CWnd* pMain = AfxGetMainWnd();
    // The test against this stops the main window from forwarding to itself without end.
    if (pMain != nullptr && pMain != this && pMain->m_hWnd != nullptr)
        pMain->WinHelp(dwData, nCmd);
}

void CFrameWnd::OnContextHelp()
{
    CFrameWnd* pTop = GetParentFrame();
    if (pTop == nullptr)
        pTop = this;
    // Override cursors stack, so entering twice would push a second one that the single restore in
    // ExitHelpMode leaves showing.
    if (pTop->m_bHelpMode)
        return;
    pTop->m_bHelpMode = TRUE;
    pTop->m_bEatHelpRelease = FALSE;
    // The help pointer shows over every window until help mode ends.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
}

void CFrameWnd::ExitHelpMode()
{
    if (!m_bHelpMode)
        return;
    m_bHelpMode = FALSE;
    QGuiApplication::restoreOverrideCursor();
}

DWORD_PTR CFrameWnd::HelpContextAt(CWnd* pWnd, CPoint ptScreen)
{
    // Climbs from the clicked window through its parents; the first one to give a nonzero context
    // wins. In each window the answer to WM_HELPHITTEST comes before its own m_nIDHelp, so a
    // dialog with m_nIDHelp 130 yields HID_BASE_RESOURCE + 130 only if the message returned 0.
    for (; pWnd != nullptr && pWnd->m_hWnd != nullptr; pWnd = pWnd->GetParent()) {
        // Converted afresh from screen coordinates, since each window expects the point in its own
        // client area.
        CPoint pt = ptScreen;
        pWnd->ScreenToClient(&pt);
        const LRESULT nContext =
            pWnd->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        if (nContext != 0)
            return static_cast<DWORD_PTR>(nContext);
        if (auto* pDialog = dynamic_cast<CDialog*>(pWnd); pDialog != nullptr && pDialog->m_nIDHelp != 0)
            return HID_BASE_RESOURCE + pDialog->m_nIDHelp;
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd); pFrame != nullptr && pFrame->m_nIDHelp != 0)
            return HID_BASE_RESOURCE + pFrame->m_nIDHelp;
    }
    return 0;
}

BOOL CFrameWnd::ProcessHelpMsg(MSG* pMsg)
{
    // Tested before m_bHelpMode because the press has already ended the mode when its release
    // arrives. The flag is cleared on any release, so at most one is eaten.
    if (pMsg->message == WM_LBUTTONUP || pMsg->message == WM_RBUTTONUP) {
        const BOOL bEat = m_bEatHelpRelease;
        m_bEatHelpRelease = FALSE;
        return bEat;
    }
    if (!m_bHelpMode)
        return FALSE;
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const DWORD_PTR dwContext = HelpContextAt(CWnd::FromHandle(pMsg->hwnd), CPoint(pMsg->pt));
        ExitHelpMode();
        m_bEatHelpRelease = TRUE;
        // Context 0 means no window in the chain had an answer, and the general help finder opens
        // instead.
        WinHelp(dwContext, dwContext != 0 ? HELP_CONTEXT : HELP_FINDER);
        return TRUE;
    }
    case WM_RBUTTONDOWN:
        ExitHelpMode();
        m_bEatHelpRelease = TRUE;
        return TRUE;
    case WM_KEYDOWN:
        // Other keys pass through and leave help mode on.
        if (pMsg->wParam != VK_ESCAPE)
            return FALSE;
        ExitHelpMode();
        return TRUE;
    default:
        return FALSE;
    }
}
