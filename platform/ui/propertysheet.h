// CPropertySheet: a modal dialog of pages (propertypage.h) behind a row of tabs, with OK,
// Cancel and Apply.
//
// The program adds its pages (AddPage) and runs the sheet with DoModal, which answers IDOK
// or IDCANCEL (-1 when the sheet could not be made: no pages, or a page's template missing).
// The sheet is as large as its largest page. Only the page shown first is made with the
// sheet; the others are made when they are first shown. Showing another page (a click on
// its tab, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp, SetActivePage) asks the page
// being left (PSN_KILLACTIVE) and then the page coming (PSN_SETACTIVE); when either refuses
// the sheet stays on the page it was on.
//
// OK (the button, or Enter anywhere in the sheet): the shown page is asked to be left, then
// every page that has a window gets PSN_APPLY in page order; a page answering PSNRET_INVALID
// is shown and keeps the sheet open, PSNRET_INVALID_NOCHANGEPAGE keeps it open where it is.
// Then the sheet ends with IDOK. Apply does the same without closing; it is enabled only
// while a page has said SetModified(TRUE) since the last apply. Cancel (the button, Escape,
// the close request): the shown page may keep the sheet open (PSN_QUERYCANCEL), then every
// page that has a window gets PSN_RESET and the sheet ends with IDCANCEL.
//
// Create makes the sheet modeless (PSH_MODELESS): shown at once, without OK, Cancel and Apply
// (the pages act on their own), and the close request and Escape destroy it; its owner
// stays enabled. The pages hear PSN_RESET before it goes.
//
// m_psh.dwFlags: PSH_NOAPPLYNOW leaves the Apply button out. PSH_HASHELP asks for a Help
// button; this program has no help engine, so none is ever shown. The tabs always stay in
// one row, which scrolls when they do not fit.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/propertypage.h"
#include "platform/ui/tabctrl.h"

#include <vector>

// Control ids of the sheet's own controls.
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_APPLY_NOW = 0x3021;

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    // nIDCaption: the string of the caption.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    PROPSHEETHEADER m_psh;

    // The modeless sheet; dwStyle (DWORD)-1 is the usual popup with caption, system menu and
    // frame, shown. FALSE when it could not be made (no pages, a page's template missing).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    BOOL IsModeless() const { return (m_psh.dwFlags & PSH_MODELESS) != 0; }

    // The sheet does not own its pages (they usually are members of the derived sheet).
    void AddPage(CPropertyPage* pPage);
    // Takes the page out of the sheet (destroying its window, not the object).
    void RemovePage(int nPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // Without a window: the page the sheet will open on.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Without a window: chooses the page the sheet opens on. With one: shows the page, asking
    // as a click on its tab does; FALSE when a page refused.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;
    // The tabs always stay in one row here.
    void EnableStackedTabs(BOOL bStacked) { (void)bStacked; }

protected:
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL CreateModalWindow(CWnd* pOwner) override;

    void OnApplyNow();
    void OnTabSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageUnchanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The sheet's window with its tabs, buttons (not for a modeless sheet) and first page.
    BOOL CreateSheetWindow(CWnd* pOwner, DWORD dwStyle, DWORD dwExStyle);
    // The size every page fits in; (0, 0) when there is no page or a template is missing.
    CSize LargestPageSize() const;
    // Lays out the tabs, the frame, the page area and the buttons; FALSE when a button
    // could not be made.
    BOOL LayOutSheet(CSize sizePage);

private:
    LRESULT NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam = 0);
    // Leaves the shown page (asking it when bAsk) for nPage; FALSE when a page refused.
    BOOL SwitchTo(int nPage, bool bAsk);
    // Makes nPage when needed, asks it and shows it in place of the shown one.
    bool ShowPage(int nPage);
    // PSN_KILLACTIVE to the shown page, then PSN_APPLY to every page that has a window.
    bool ApplyPages(BOOL bClosing);
    void UpdateApplyButton();

    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    int m_nActive = -1;
    // The pages that have said they have changes to apply.
    std::vector<HWND> m_changed;
    CTabCtrl m_tabCtrl;
    CButton m_btnOK;
    CButton m_btnCancel;
    CButton m_btnApply;
    // The frame around the pages and the place of a page, in client coordinates.
    CRect m_rcFrame;
    CRect m_rcPage;
};
