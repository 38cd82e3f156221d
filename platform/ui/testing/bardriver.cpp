#include "platform/ui/testing/bardriver.h"

namespace platform::ui {
const MenuItemState* MenuSnapshot::Find(UINT) const { return nullptr; }
BOOL MenuSnapshot::IsChecked(UINT) const { return FALSE; }
BOOL MenuSnapshot::IsEnabled(UINT) const { return FALSE; }
CBarDriver::CBarDriver(CTestDriver& driver) : m_driver(driver) {}
void CBarDriver::ClickButton(CToolBar*, UINT) {}
CPoint CBarDriver::ButtonCenter(CToolBar*, UINT) const { return CPoint(); }
BOOL CBarDriver::IsButtonChecked(CToolBar*, UINT) const { return FALSE; }
BOOL CBarDriver::IsButtonEnabled(CToolBar*, UINT) const { return FALSE; }
void CBarDriver::HoverButton(CToolBar*, UINT) {}
void CBarDriver::IdleUpdate() {}
void CBarDriver::ChooseFromNextPopup(UINT) {}
MenuSnapshot CBarDriver::OpenMenuBarPopup(CWnd*, int) { return {}; }
void CBarDriver::ChooseMenuBarItem(CWnd*, UINT) {}
MenuSnapshot CBarDriver::Snapshot(CMenu*) { return {}; }
CString CBarDriver::PaneText(CStatusBar*, int) const { return CString(); }
} // namespace platform::ui
