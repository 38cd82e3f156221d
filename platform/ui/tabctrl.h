// CTabCtrl: the tab control, one row of tabs that scrolls when they do not fit (a property
// sheet's tabs).
//
// A click on a tab or the Left and Right keys ask the parent first with TCN_SELCHANGING
// (WM_NOTIFY; a non-zero answer keeps the current tab), then select the tab and send
// TCN_SELCHANGE. The control takes the focus when clicked, before it asks, so a field that
// is left sees its kill-focus first. SetCurSel sends nothing.
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/wnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    ~CTabCtrl() override = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The index of the new item, or -1.
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    // With TCIF_TEXT the text is copied into pszText (cchTextMax bytes).
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // -1 when no tab is selected.
    int GetCurSel() const;
    // Returns the tab selected before, or -1 for an index out of range.
    int SetCurSel(int nItem);
    // The tab's rectangle in the control's client coordinates.
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
};
