/*
 * Finds dialog controls by id and acts on them as a user would. DialogItem does the lookup; a
 * missing control asserts, and a call that goes on after that does nothing or returns FALSE or -1.
 * Mouse and key actions pass through the CTestDriver given, while combo, spin and scroll actions
 * go to control helpers by window handle.
 */
#include "platform/ui/testing/dialogdriver.h"

#include "platform/core/debug.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/listbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/testdriver.h"

namespace platform::ui {

CWnd* DialogItem(CWnd* pParent, UINT nID)
{
    CWnd* p = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    ASSERT(p != nullptr);
    return p;
}

void FocusItem(CWnd* pParent, UINT nID)
{
    CWnd* p = DialogItem(pParent, nID);
    if (p == nullptr)
        return;
    // GotoDlgCtrl moves the focus as dialog navigation does; a parent that is no CDialog gets a
    // plain SetFocus.
    if (auto* pDlg = dynamic_cast<CDialog*>(pParent))
        pDlg->GotoDlgCtrl(p);
    else
        p->SetFocus();
}

void EnterText(CTestDriver& driver, CWnd* pParent, UINT nID, LPCTSTR lpszText)
{
    CWnd* p = DialogItem(pParent, nID);
    if (p == nullptr)
        return;
    FocusItem(pParent, nID);
    // Needed for parents where only SetFocus ran, which selects nothing; the typed text must
    // replace the old.
    p->SendMessage(EM_SETSEL, 0, -1);
    // Typing nothing would leave the old text in place, so empty or null text deletes the
    // selection instead.
    if (lpszText == nullptr || *lpszText == '\0') {
        driver.PressKey(p, VK_DELETE);
        return;
    }
    driver.TypeText(p, lpszText);
}

void ClickButtonWithMouse(CTestDriver& driver, CWnd* pParent, UINT nID)
{
    CWnd* p = DialogItem(pParent, nID);
    if (p == nullptr)
        return;
    CRect rc;
    p->GetClientRect(&rc);
    driver.Click(p, rc.CenterPoint());
}

void ClickTab(CTestDriver& driver, CWnd* pParent, UINT nID, int nItem)
{
    CWnd* p = DialogItem(pParent, nID);
    CRect rc;
    if (p != nullptr && p->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc)))
        driver.Click(p, rc.CenterPoint());
}

void ChooseComboItem(CWnd* pParent, UINT nID, int nIndex)
{
    if (CWnd* p = DialogItem(pParent, nID))
        ChooseComboItem(p->m_hWnd, nIndex);
}

void ChooseListItem(CTestDriver& driver, CWnd* pParent, UINT nID, int nIndex)
{
    // The cast is unchecked: nID must belong to a list box.
    auto* p = static_cast<CListBox*>(DialogItem(pParent, nID));
    if (p == nullptr)
        return;
    // An item scrolled out of view has a rectangle outside the client area, where a click would
    // miss it.
    p->SetTopIndex(nIndex);
    CRect rc;
    if (p->GetItemRect(nIndex, &rc) != LB_ERR)
        driver.Click(p, rc.CenterPoint());
}

void StepSpin(CWnd* pParent, UINT nID, int nDirection)
{
    if (CWnd* p = DialogItem(pParent, nID))
        PressSpinArrow(p->m_hWnd, nDirection);
}

void ScrollItem(CWnd* pParent, UINT nID, UINT nSBCode, int nPos)
{
    if (CWnd* p = DialogItem(pParent, nID))
        ActOnScrollBar(p->m_hWnd, SB_CTL, nSBCode, nPos);
}

void ScrollWindowBar(CWnd* pWnd, int nBar, UINT nSBCode, int nPos)
{
    if (pWnd != nullptr)
        ActOnScrollBar(pWnd->m_hWnd, nBar, nSBCode, nPos);
}

BOOL IsItemEnabled(CWnd* pParent, UINT nID)
{
    CWnd* p = DialogItem(pParent, nID);
    return p != nullptr && p->IsWindowEnabled();
}

BOOL IsItemVisible(CWnd* pParent, UINT nID)
{
    CWnd* p = DialogItem(pParent, nID);
    // Reads the control's own style bit, so a visible control on a hidden parent still counts,
    // unlike with IsWindowVisible.
    return p != nullptr && (p->GetStyle() & WS_VISIBLE) != 0;
}

int GetCurSel(CWnd* pParent, UINT nID)
{
    CWnd* p = DialogItem(pParent, nID);
    // A null p fails both casts and ends at -1.
    if (auto* pCombo = dynamic_cast<CComboBox*>(p))
        return pCombo->GetCurSel();
    if (auto* pList = dynamic_cast<CListBox*>(p))
        return pList->GetCurSel();
    return -1;
}

} // namespace platform::ui
