#include "platform/ui/dockbar.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}
CDockBar::~CDockBar() = default;
BOOL CDockBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
void CDockBar::DockControlBar(CControlBar*, LPCRECT) {}
BOOL CDockBar::RemoveControlBar(CControlBar*) { return FALSE; }
int CDockBar::GetDockedCount() const { return 0; }
int CDockBar::GetDockedVisibleCount() const { return 0; }
int CDockBar::FindBar(const CControlBar*) const { return -1; }
CPoint CDockBar::GetBarPosition(const CControlBar*) const { return CPoint(); }
void CDockBar::SetBarPosition(CControlBar*, CPoint) {}
void CDockBar::SetBarOrder(const std::vector<CControlBar*>&) {}
CSize CDockBar::CalcFixedLayout(BOOL, BOOL) { return CSize(); }
CSize CDockBar::LayoutBars(CSize) { return CSize(); }
void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
void CDockBar::DoPaint(CDC*) {}
BOOL CDockBar::IsVisible() const { return FALSE; }
