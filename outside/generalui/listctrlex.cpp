/*
 * Adds in-place cell editing to a list control with one edit window that is created at first use,
 * then moved and hidden as needed. EditCell notes the cell and shows the editor over it; Enter,
 * Escape or loss of focus leads back to EndEdit, which may ask the parent before storing the text.
 * The noted row index doubles as the sign that an edit is open.
 */
#include "outside/generalui/listctrlex.h"

#include "platform/ui/message.h"

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

void CListEditCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pList != nullptr && (nChar == VK_RETURN || nChar == VK_ESCAPE)) {
        m_pList->EndEdit(nChar == VK_RETURN);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Leaving the editor commits. Hiding it from within EndEdit can also land here, and EndEdit then
// ignores the second call.
void CListEditCell::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (m_pList != nullptr)
        m_pList->EndEdit(TRUE);
}

UINT CListEditCell::OnGetDlgCode()
{
    // Enter and Escape belong to the cell, not to the dialog around the list.
    return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS;
}

CListCtrlEx::CListCtrlEx()
{
    m_edit.m_pList = this;
}

CListCtrlEx::~CListCtrlEx()
{
    // The editor is destroyed after this body has run; without the back pointer a late focus loss
    // cannot call into a list that is half gone.
    m_edit.m_pList = nullptr;
}

BOOL CListCtrlEx::EditCell(int nItem, int nSubItem)
{
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= GetColumnCount())
        return FALSE;
    if (IsEditing())
        EndEdit(TRUE);
    // Scrolls first, because scrolling would move the cell away from a rectangle measured earlier.
    EnsureVisible(nItem, FALSE);
    CRect rc;
    if (!GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rc))
        return FALSE;
    m_nEditItem = nItem;
    m_nEditSubItem = nSubItem;
    if (m_edit.m_hWnd == nullptr && !m_edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc, this, 1))
        return FALSE;
    m_edit.MoveWindow(&rc);
    m_edit.SetWindowText(GetItemText(nItem, nSubItem));
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
    return TRUE;
}

void CListCtrlEx::EndEdit(BOOL bCommit)
{
    if (!IsEditing() || m_bEnding)
        return;
    m_bEnding = true;
    const int nItem = m_nEditItem, nSubItem = m_nEditSubItem;
    // Cleared before the editor is hidden, since that can take the focus and call EndEdit(TRUE)
    // again. After Escape such a call would otherwise commit the dropped text.
    m_nEditItem = m_nEditSubItem = -1;
    CString strText;
    m_edit.GetWindowText(strText);
    m_edit.ShowWindow(SW_HIDE);
    if (GetFocus() == &m_edit)
        SetFocus();
    // Unchanged text ends the edit without a message to the parent.
    if (bCommit && strText != GetItemText(nItem, nSubItem)) {
        LVITEM item;
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        item.iSubItem = nSubItem;
        item.pszText = const_cast<LPSTR>(strText.c_str());
        CWnd* pParent = GetParent();
        // The parent's handler may destroy the list window, so the handle is copied beforehand and
        // the text is stored only if that window still exists.
        HWND hWnd = m_hWnd;
        const LRESULT lRefused = pParent != nullptr ? pParent->SendMessage(WM_LISTEX_ENDEDIT, reinterpret_cast<WPARAM>(&item)) : 0;
        if (IsWindow(hWnd) && lRefused == 0)
            SetItemText(nItem, nSubItem, strText);
    }
    m_bEnding = false;
}

int CListCtrlEx::AddRow()
{
    const int nSelected = GetNextItem(-1, LVNI_SELECTED);
    // With row 2 selected the new row gets index 3; without a selection it gets the item count,
    // which is the end.
    const int nItem = InsertItem(nSelected >= 0 ? nSelected + 1 : GetItemCount(), "");
    if (nItem >= 0)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_LISTEX_ADDROW, static_cast<WPARAM>(nItem));
    return nItem;
}

BOOL CListCtrlEx::DeleteRow(int nItem)
{
    // Drops an open edit first, because deleting a row shifts the indices after it and the text
    // could land in the wrong row.
    if (IsEditing())
        EndEdit(FALSE);
    if (!DeleteItem(nItem))
        return FALSE;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_LISTEX_DELETEROW, static_cast<WPARAM>(nItem));
    return TRUE;
}

void CListCtrlEx::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    LVHITTESTINFO info;
    info.pt = point;
    if (SubItemHitTest(&info) >= 0 && EditCell(info.iItem, info.iSubItem))
        return;
    CListCtrl::OnLButtonDblClk(nFlags, point);
}

void CListCtrlEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_INSERT:
        AddRow();
        return;
    case VK_DELETE:
        if (const int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0)
            DeleteRow(nItem);
        return;
    case VK_F1 + 1: // F2
        if (const int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0)
            EditCell(nItem, 0);
        return;
    default:
        CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CListCtrlEx::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    // Reports only the step from unselected to selected; a row losing its selection, or changing
    // in another way, sends nothing.
    if ((pNM->uNewState & LVIS_SELECTED) && !(pNM->uOldState & LVIS_SELECTED))
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_LISTEX_SELECT, static_cast<WPARAM>(pNM->iItem));
}
