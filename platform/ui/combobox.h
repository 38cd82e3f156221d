// CComboBox: drop-down lists (CBS_DROPDOWNLIST) and editable combo boxes (CBS_DROPDOWN).
//
// The program's own changes (CB_SETCURSEL, CB_ADDSTRING, WM_SETTEXT ...) send nothing. The
// user's choice in the list sends, in this order: CBN_DROPDOWN when the list opens, then
// CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE when an item is chosen (CBN_SELENDCANCEL and
// CBN_CLOSEUP when the list closes without a choice); the selection is already the new one
// at CBN_CLOSEUP. Choosing with the arrow keys while the list is closed sends CBN_SELCHANGE.
// Typing in an editable combo box sends CBN_EDITUPDATE and CBN_EDITCHANGE. Searches
// (CB_FINDSTRING, CB_SELECTSTRING: prefix; CB_FINDSTRINGEXACT: whole text) ignore case.
//
// Owner-drawn combo boxes (CBS_OWNERDRAWFIXED) have their items, and the chosen item in the
// closed box (ODS_COMBOBOXEDIT), drawn by the parent with WM_DRAWITEM.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int nMaxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    // Deletes the edit field's selection (CBN_EDITUPDATE and CBN_EDITCHANGE follow).
    void Clear();
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;

    // Owner drawing, offered to the combo box first (a derived class draws its items here).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL m_bDefaultHandler = FALSE;
};
