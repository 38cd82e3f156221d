// CWnd: tool tips asked for with EnableToolTips. The window makes a tip control of its own
// the first time; every mouse message of the window or a child, on its way through the
// PreTranslateMessage walk, registers the tool under the mouse (text by TTN_NEEDTEXT) and is
// relayed to the tip, readdressed to that tool.
#include "platform/ui/wnd.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/tooltipctrl.h"

namespace {

// The window's tip control, which deletes itself when its window goes.
class CWindowToolTip : public CToolTipCtrl {
protected:
    void PostNcDestroy() override { delete this; }
};

bool IsToolTipMouseMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (m_pState == nullptr)
        return FALSE;
    const BOOL bWas = m_pState->bToolTips;
    m_pState->bToolTips = bEnable != FALSE;
    if (!bEnable && IsWindow(m_pState->hToolTip))
        ::SendMessage(m_pState->hToolTip, TTM_ACTIVATE, FALSE, 0);
    else if (bEnable && IsWindow(m_pState->hToolTip))
        ::SendMessage(m_pState->hToolTip, TTM_ACTIVATE, TRUE, 0);
    return bWas;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (!pChild->IsWindowVisible())
            continue;
        CRect rc;
        pChild->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (!rc.PtInRect(point))
            continue;
        if (pTI != nullptr) {
            pTI->hwnd = m_hWnd;
            pTI->uFlags = TTF_IDISHWND;
            pTI->uId = reinterpret_cast<UINT_PTR>(pChild->m_hWnd);
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return pChild->GetDlgCtrlID();
    }
    return -1;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (pMsg == nullptr || m_pState == nullptr || !IsToolTipMouseMessage(pMsg->message))
        return;
    CWnd* pFrom = FromHandle(pMsg->hwnd);
    if (pFrom == nullptr)
        return;
    if (!IsWindow(m_pState->hToolTip)) {
        auto* pTip = new CWindowToolTip;
        if (!pTip->Create(this, TTS_ALWAYSTIP)) {
            delete pTip;
            return;
        }
        m_pState->hToolTip = pTip->m_hWnd;
    }
    CToolTipCtrl* pTip = static_cast<CToolTipCtrl*>(FromHandle(m_pState->hToolTip));
    CPoint point(static_cast<DWORD>(pMsg->lParam));
    pFrom->ClientToScreen(&point);
    CPoint ptClient = point;
    ScreenToClient(&ptClient);

    TOOLINFO ti;
    MSG relay = *pMsg;
    relay.hwnd = m_hWnd;
    if (OnToolHitTest(ptClient, &ti) != -1 && (ti.uFlags & TTF_IDISHWND)) {
        CWnd* pTool = FromHandle(reinterpret_cast<HWND>(ti.uId));
        if (pTool != nullptr && !pTip->HasTool(pTool))
            pTip->AddTool(pTool, ti.lpszText);
        // The tip sees the message as the tool's, wherever it was addressed.
        CPoint ptTool = point;
        if (pTool != nullptr) {
            pTool->ScreenToClient(&ptTool);
            relay.hwnd = pTool->m_hWnd;
        }
        relay.lParam = MAKELPARAM(static_cast<WORD>(ptTool.x), static_cast<WORD>(ptTool.y));
    } else {
        relay.lParam = MAKELPARAM(static_cast<WORD>(ptClient.x), static_cast<WORD>(ptClient.y));
    }
    pTip->RelayEvent(&relay);
}
