#include "platform/ui/dialogbar.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;
BOOL CDialogBar::Create(CWnd*, LPCTSTR, UINT, UINT) { return FALSE; }
BOOL CDialogBar::Create(CWnd*, UINT, UINT, UINT) { return FALSE; }
CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }
void CDialogBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) { return CControlBar::OnCommand(wParam, lParam); }
