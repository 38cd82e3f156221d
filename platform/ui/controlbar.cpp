#include "platform/ui/controlbar.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;
int CControlBar::GetCount() const { return 0; }
void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
void CControlBar::SetBorders(int, int, int, int) {}
void CControlBar::SetBorders(LPCRECT) {}
CRect CControlBar::GetBorders() const { return CRect(); }
CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite; }
BOOL CControlBar::IsFloating() const { return FALSE; }
BOOL CControlBar::IsVisible() const { return FALSE; }
BOOL CControlBar::IsHorz() const { return TRUE; }
void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(); }
CSize CControlBar::CalcDynamicLayout(int, DWORD) { return CSize(); }
void CControlBar::CalcInsideRect(CRect&, BOOL) const {}
LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CWnd::WindowProc(message, wParam, lParam); }
BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
void CControlBar::OnPaint() { CWnd::OnPaint(); }
BOOL CControlBar::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }
void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) { CWnd::OnLButtonDown(nFlags, point); }
void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) { CWnd::OnLButtonDblClk(nFlags, point); }
void CControlBar::PostNcDestroy() {}
void CControlBar::DoPaint(CDC*) {}
void CControlBar::DrawBorders(CDC*, CRect&) {}
void CControlBar::OnIdleUpdateCmdUI(BOOL) {}
BOOL CControlBar::CreateBarWindow(LPCTSTR, DWORD, CWnd*, UINT) { return FALSE; }
CString CControlBar::PromptText(UINT) { return CString(); }
CString CControlBar::TipText(UINT) { return CString(); }
void CControlBar::SetStatusText(UINT) {}

namespace platform::ui {
std::vector<CControlBar*> GetControlBars(CWnd*) { return {}; }
} // namespace platform::ui
