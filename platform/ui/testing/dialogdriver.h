// FOR TESTS ONLY: the dialog side of the test driver (testdriver.h), the user's ways with
// controls by id.
//
//     driver.AnswerDialog([&](CWnd* pDlg) {
//         platform::ui::EnterText(driver, pDlg, 1106, "0");       // focus, select all, type
//         platform::ui::ClickButtonWithMouse(driver, pDlg, IDOK);  // the edit loses the focus first
//         platform::ui::ClickButtonWithMouse(driver, pDlg, IDCANCEL);
//     });
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"

class CWnd;

namespace platform::ui {

class CTestDriver;

// The control of an id in pParent (asserts when there is none).
CWnd* DialogItem(CWnd* pParent, UINT nID);
// Focuses the control as the keyboard does (an edit's text selected), then types the text
// through key events, so the control's filters and notifications run as for a user.
void EnterText(CTestDriver& driver, CWnd* pParent, UINT nID, LPCTSTR lpszText);
// Moves the focus to the control (the one losing it gets its kill-focus notification).
void FocusItem(CWnd* pParent, UINT nID);
// A press and release of the mouse in the middle of a button: the focus moves to it first.
void ClickButtonWithMouse(CTestDriver& driver, CWnd* pParent, UINT nID);
// The user chooses an item of a combo box's list.
void ChooseComboItem(CWnd* pParent, UINT nID, int nIndex);
// A mouse click in the middle of a tab of a tab control (a property sheet's tabs are
// AFX_IDC_TAB_CONTROL): the tab control takes the focus, then asks to change the tab.
void ClickTab(CTestDriver& driver, CWnd* pParent, UINT nID, int nItem);
// A mouse click in the middle of an item of a list box (scrolled into view first).
void ChooseListItem(CTestDriver& driver, CWnd* pParent, UINT nID, int nIndex);
// Presses one arrow of an up-down control (+1 the upper one, -1 the lower one).
void StepSpin(CWnd* pParent, UINT nID, int nDirection);
// The user's action on a scroll-bar control: an SB_ code, with the thumb's position for
// SB_THUMBTRACK and SB_THUMBPOSITION.
void ScrollItem(CWnd* pParent, UINT nID, UINT nSBCode, int nPos = 0);
// The same on a window's own scroll bar (SB_HORZ or SB_VERT).
void ScrollWindowBar(CWnd* pWnd, int nBar, UINT nSBCode, int nPos = 0);
BOOL IsItemEnabled(CWnd* pParent, UINT nID);
BOOL IsItemVisible(CWnd* pParent, UINT nID);
// The selected item of a combo box or list box, or -1.
int GetCurSel(CWnd* pParent, UINT nID);

} // namespace platform::ui
