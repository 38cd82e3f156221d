#include "platform/ui/framebars.h"

#include "platform/ui/wnd.h"

CRect PlaceBarAtEdge(CRect& rectAvail, DWORD, CSize) { return rectAvail; }

CFrameBarLayout::CFrameBarLayout(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
CFrameBarLayout::~CFrameBarLayout() = default;
void CFrameBarLayout::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle |= dwDockStyle; }
CDockBar* CFrameBarLayout::GetDockBar(UINT) const { return nullptr; }
CDockBar* CFrameBarLayout::ChooseDockBar(const CControlBar*) const { return nullptr; }
void CFrameBarLayout::AddControlBar(CControlBar* pBar) { m_bars.push_back(pBar); }
void CFrameBarLayout::RemoveControlBar(CControlBar*) {}
CControlBar* CFrameBarLayout::FindControlBar(UINT) const { return nullptr; }
void CFrameBarLayout::DockControlBar(CControlBar*, CDockBar*, LPCRECT) {}
void CFrameBarLayout::FloatControlBar(CControlBar*, CPoint, DWORD) {}
void CFrameBarLayout::ShowControlBar(CControlBar*, BOOL, BOOL) {}
CRect CFrameBarLayout::RepositionBars(const CRect& rectClient) { return rectClient; }
void CFrameBarLayout::GetDockState(CDockState&) const {}
void CFrameBarLayout::SetDockState(const CDockState&) {}

namespace platform::ui {
CFrameBarLayout* BarLayoutOf(CControlBar*) { return nullptr; }
void RecalcBarFrame(CControlBar*) {}
void OnBarCreated(CControlBar*, CWnd*) {}
void OnBarDestroyed(CControlBar*) {}
CFrameWnd* UpdateTargetOf(CControlBar*) { return nullptr; }
CCmdTarget* CmdTargetOf(CFrameWnd*) { return nullptr; }
CWnd* FrameWindowOf(CControlBar* pBar) { return pBar->GetTopLevelParent(); }
void ToggleBarDocking(CControlBar*) {}
BOOL MenuUpdateOf(CWnd* pWnd, BOOL* pbDisableIfNoHndler)
{
    *pbDisableIfNoHndler = TRUE;
    return pWnd != nullptr && pWnd->IsFrameWnd();
}
} // namespace platform::ui
