#include "platform/ui/statusbar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;
BOOL CStatusBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
BOOL CStatusBar::CreateEx(CWnd*, DWORD, DWORD, UINT) { return FALSE; }
BOOL CStatusBar::SetIndicators(const UINT*, int) { return FALSE; }
int CStatusBar::CommandToIndex(UINT) const { return -1; }
UINT CStatusBar::GetItemID(int) const { return 0; }
void CStatusBar::GetItemRect(int, LPRECT) const {}
CString CStatusBar::GetPaneText(int) const { return CString(); }
void CStatusBar::GetPaneText(int, CString&) const {}
BOOL CStatusBar::SetPaneText(int, LPCTSTR, BOOL) { return FALSE; }
void CStatusBar::GetPaneInfo(int, UINT&, UINT&, int&) const {}
void CStatusBar::SetPaneInfo(int, UINT, UINT, int) {}
UINT CStatusBar::GetPaneStyle(int) const { return 0; }
void CStatusBar::SetPaneStyle(int, UINT) {}
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) { return CSize(); }
void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
void CStatusBar::DoPaint(CDC*) {}
LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CControlBar::WindowProc(message, wParam, lParam); }
void CStatusBar::OnSize(UINT nType, int cx, int cy) { CControlBar::OnSize(nType, cx, cy); }
std::vector<CRect> CStatusBar::PaneRects() const { return {}; }

namespace platform::ui {
HINSTANCE RegisterBarStrings() { return nullptr; }
} // namespace platform::ui
