// CListCtrlEx: the list control of the library general, a report list view whose cells the
// user edits in place: a double click on a cell (or F2 on the selected row's first cell)
// opens an edit over it; Enter or leaving the edit ends the edit, Escape drops it.
//
// The parent hears of every change, synchronously:
//   WM_USER + 1001  a cell edit ended: wParam the LVITEM record (iItem, iSubItem and the new
//                   text in pszText); a non-zero answer refuses the text and the old text stays
//   WM_USER + 1002  a row became selected: wParam the row
//   WM_USER + 1003  a row was added (the Insert key, or AddRow): wParam the row
//   WM_USER + 1004  a row was deleted (the Delete key, or DeleteRow): wParam the row it had
#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/listctrl.h"

constexpr UINT WM_LISTEX_ENDEDIT = WM_USER + 1001;
constexpr UINT WM_LISTEX_SELECT = WM_USER + 1002;
constexpr UINT WM_LISTEX_ADDROW = WM_USER + 1003;
constexpr UINT WM_LISTEX_DELETEROW = WM_USER + 1004;

class CListCtrlEx;

// The in-place editor: ends the edit on Enter, Escape and focus loss.
class CListEditCell : public CEdit {
public:
    CListCtrlEx* m_pList = nullptr;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    UINT OnGetDlgCode() override;
};

class CListCtrlEx : public CListCtrl {
public:
    CListCtrlEx();
    ~CListCtrlEx() override;

    // Opens the editor over a cell; FALSE for a cell that does not exist.
    BOOL EditCell(int nItem, int nSubItem);
    // Ends an open edit, keeping (bCommit) or dropping the text.
    void EndEdit(BOOL bCommit);
    BOOL IsEditing() const { return m_nEditItem >= 0; }
    // A new empty row after the selected one (at the end without a selection); its index.
    int AddRow();
    BOOL DeleteRow(int nItem);

protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CListEditCell m_edit;
    int m_nEditItem = -1;
    int m_nEditSubItem = -1;
    bool m_bEnding = false;
};
