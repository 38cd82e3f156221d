// CPropertyPage: one page of a property sheet (propertysheet.h), a child dialog made from
// its template the first time the sheet shows it.
//
// The sheet speaks to its pages with PSN_ notifications (WM_NOTIFY from the sheet, id 0),
// which this class turns into its virtual functions; a page's message map may take them
// first (ON_NOTIFY(PSN_APPLY, 0, ...)).
//   PSN_SETACTIVE    OnSetActive: the page is about to be shown. The first time after its
//                    window was made it only says TRUE (OnInitDialog has filled the
//                    controls); later it fills them from the members again (UpdateData(FALSE)).
//                    FALSE keeps the sheet on the page it was on.
//   PSN_KILLACTIVE   OnKillActive: the page is about to be left (another tab, OK, Apply). It
//                    takes the controls' values (UpdateData(TRUE)); FALSE, after a failed
//                    check has shown its prompt and selected the field, keeps the page.
//   PSN_APPLY        OnApply (OK and Apply, to every page that has a window): calls OnOK.
//   PSN_RESET        OnReset (Cancel, to every page that has a window): calls OnCancel.
//   PSN_QUERYCANCEL  OnQueryCancel (the shown page, before Cancel): FALSE keeps the sheet open.
// A page's OnOK and OnCancel do nothing here: its values are in the members already. A page
// that was never shown has no window and hears nothing, so its members keep what they had.
#pragma once

#include "platform/ui/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    // nIDCaption, when not 0, is the string of the tab's text; otherwise the template's title.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp;

    // Tells the sheet that the page has changes to apply (which enables Apply), or no longer.
    void SetModified(BOOL bChanged = TRUE);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Keys are the sheet's: Tab, Enter and Escape act on the whole sheet.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;

private:
    friend class CPropertySheet;
    void LoadCaption(UINT nIDCaption);
    // Makes the page's window, hidden, as a child of the sheet.
    BOOL CreatePage(CWnd* pSheet);
    CString TabText() const;
};
