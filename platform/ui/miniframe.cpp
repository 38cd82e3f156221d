#include "platform/ui/miniframe.h"

#include "platform/ui/framebars.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CWnd)

namespace {
constexpr DWORD kMiniFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (pParent == nullptr)
        return FALSE;
    if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, "", kMiniFrameStyle, 0, 0, 1, 1, pParent->m_hWnd, nullptr))
        return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // The bars inside still serve the frame.
    m_wndDockBar.SetOwner(pParent);
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    const CSize size = m_wndDockBar.LayoutBars(CSize(32767, 32767));
    m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
    CRect rect;
    GetWindowRect(&rect);
    if (rect.Width() != size.cx || rect.Height() != size.cy)
        MoveWindow(rect.left, rect.top, size.cx, size.cy);
    // The caption is the title of the bar it holds.
    for (CControlBar* pBar : m_wndDockBar.GetBarsAndRowEnds()) {
        if (pBar != nullptr) {
            CString strTitle;
            pBar->GetWindowText(strTitle);
            SetWindowText(strTitle);
            break;
        }
    }
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing only hides the bar; the frame's toggle shows it again.
    for (CControlBar* pBar : m_wndDockBar.GetBarsAndRowEnds()) {
        if (pBar != nullptr)
            pBar->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}
