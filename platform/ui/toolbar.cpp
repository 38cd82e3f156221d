#include "platform/ui/toolbar.h"

#include "platform/ui/ctldefs.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace platform::ui {
void RegisterToolBarTemplates(const TOOLBARTEMPLATEDEF*, size_t, HINSTANCE) {}
const TOOLBARTEMPLATEDEF* FindToolBarTemplate(HINSTANCE, LPCTSTR) { return nullptr; }
} // namespace platform::ui

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;
BOOL CToolBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
BOOL CToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT) { return FALSE; }
void CToolBar::SetSizes(SIZE, SIZE) {}
void CToolBar::SetHeight(int) {}
BOOL CToolBar::LoadToolBar(LPCTSTR) { return FALSE; }
BOOL CToolBar::LoadBitmap(LPCTSTR) { return FALSE; }
BOOL CToolBar::SetBitmap(HBITMAP) { return FALSE; }
BOOL CToolBar::SetButtons(const UINT*, int) { return FALSE; }
int CToolBar::CommandToIndex(UINT) const { return -1; }
UINT CToolBar::GetItemID(int) const { return 0; }
void CToolBar::GetItemRect(int, LPRECT) const {}
UINT CToolBar::GetButtonStyle(int) const { return 0; }
void CToolBar::SetButtonStyle(int, UINT) {}
void CToolBar::GetButtonInfo(int, UINT&, UINT&, int&) const {}
void CToolBar::SetButtonInfo(int, UINT, UINT, int) {}
BOOL CToolBar::SetButtonText(int, LPCTSTR) { return FALSE; }
CString CToolBar::GetButtonText(int) const { return CString(); }
void CToolBar::GetButtonText(int, CString&) const {}
int CToolBar::HitTest(CPoint) const { return -1; }
void CToolBar::PressButton(int) {}
CSize CToolBar::CalcFixedLayout(BOOL, BOOL) { return CSize(); }
CSize CToolBar::CalcDynamicLayout(int, DWORD) { return CSize(); }
void CToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
INT_PTR CToolBar::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }
void CToolBar::DoPaint(CDC*) {}
void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) { CControlBar::OnLButtonDown(nFlags, point); }
void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) { CControlBar::OnLButtonUp(nFlags, point); }
void CToolBar::OnMouseMove(UINT nFlags, CPoint point) { CControlBar::OnMouseMove(nFlags, point); }
void CToolBar::OnCaptureChanged(CWnd* pWnd) { CControlBar::OnCaptureChanged(pWnd); }
void CToolBar::OnSize(UINT nType, int cx, int cy) { CControlBar::OnSize(nType, cx, cy); }
CSize CToolBar::LayoutButtons(BOOL) const { return CSize(); }
void CToolBar::DrawButton(CDC*, int) const {}
void CToolBar::CheckGroupButton(int) {}
void CToolBar::SendButtonCommand(int) {}
