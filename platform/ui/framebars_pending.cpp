// The frame's bar members until the bars' own file takes them over: no bars, and the view
// (or the MDI client) fills the layout area.
#include "platform/ui/framewnd.h"

void CFrameWnd::EnableDocking(DWORD /*dwDockStyle*/) {}

void CFrameWnd::DockControlBar(CControlBar* /*pBar*/, UINT /*nDockBarID*/, LPCRECT /*lpRect*/) {}

void CFrameWnd::FloatControlBar(CControlBar* /*pBar*/, CPoint /*point*/, DWORD /*dwStyle*/) {}

void CFrameWnd::ShowControlBar(CControlBar* /*pBar*/, BOOL /*bShow*/, BOOL /*bDelay*/) {}

CControlBar* CFrameWnd::GetControlBar(UINT /*nID*/)
{
    return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/)
{
    PlaceClientPane(GetLayoutArea());
}

void CFrameWnd::LoadBarState(LPCTSTR /*lpszProfileName*/) {}

void CFrameWnd::SaveBarState(LPCTSTR /*lpszProfileName*/) const {}

BOOL CFrameWnd::OnBarCheck(UINT /*nID*/)
{
    return FALSE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* /*pCmdUI*/) {}

void CFrameWnd::DestroyBarLayout()
{
    m_pBarLayout = nullptr;
}

namespace platform {

// Until menus exist a frame has none.
void LoadFrameMenu(CWnd* /*pFrame*/, UINT /*nIDResource*/) {}

} // namespace platform
