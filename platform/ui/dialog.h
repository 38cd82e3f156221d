// CDialog: modal and modeless dialogs made from the registered templates (dlgtemplate.h).
//
// DoModal makes the dialog, disables its owner, runs the modal loop of the window layer
// until EndDialog, then destroys the window and gives the result (IDOK, IDCANCEL, the value
// passed to EndDialog; -1 when the dialog could not be made). Create makes a modeless one,
// which DestroyWindow ends. When the window exists the dialog gets OnInitDialog (the base
// fills the controls from the members with UpdateData(FALSE)); returning TRUE puts the focus
// on the first control that takes it.
//
// Enter presses the default button (IDOK unless SetDefID says otherwise), Escape and the
// close request press Cancel, Tab and Shift+Tab move between the controls that have
// WS_TABSTOP (those of a shown child dialog with WS_EX_CONTROLPARENT, a property page, in
// its place); the buttons IDOK and IDCANCEL reach OnOK and OnCancel. OnOK takes the controls'
// values (UpdateData(TRUE)) and ends the dialog only when every check passed: a failed check
// has shown its prompt and selected the offending field. A modal dialog that is ending
// (EndDialog was called: Cancel, Escape, the close box) or whose Cancel button the mouse is
// pressing takes no values any more: UpdateData(TRUE) answers FALSE without checking, so a
// field that checks itself when it loses the focus cannot hold the user in the dialog. So
// does any dialog while it handles its close request (a panel's close box hides it, and the
// field that had the focus loses it). While UpdateData(TRUE) runs, the prompt of
// a failed check included, the controls' notifications to the dialog are dropped and a
// second UpdateData(TRUE) answers FALSE at once: the prompt takes the focus, and a check made
// when a field loses it would otherwise prompt again, each prompt making the next.
//
// A dialog that is not a child keeps the keys typed in it: they go to its controls and never
// on to the accelerators of the window that owns it (a panel's Ctrl+S or Ctrl+Z is not the
// drawing's).
#pragma once

#include "platform/ui/ctldefs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/wnd.h"

#include <functional>
#include <vector>

struct DLGTEMPLATEDEF;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // A dialog from a template that is not registered.
    BOOL CreateIndirect(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd = nullptr);

    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    // Where the controls begin in the client area: a panel with a caption strip of its own
    // puts them below it.
    virtual CPoint GetControlOrigin() const { return CPoint(0, 0); }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNcDestroy() override;

    // The window DoModal runs: the template's dialog; a property sheet builds its own.
    virtual BOOL CreateModalWindow(CWnd* pOwner);
    // A template's dialog. dwStyle and dwExStyle, when not 0, replace the template's own (a
    // property page is a hidden child whatever its template says).
    BOOL CreateFromTemplate(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd, bool bModal, DWORD dwStyle = 0,
                            DWORD dwExStyle = 0);
    // The dialog's own window, hidden, in the face-coloured dialog class with the client size
    // given; a top-level one is centred over pParentWnd.
    BOOL CreateDialogWindow(LPCTSTR lpszTitle, DWORD dwStyle, DWORD dwExStyle, CSize sizeClient, CWnd* pParentWnd);
    // OnInitDialog, then the focus on the first control that takes it when it answered TRUE.
    // FALSE when the window did not survive.
    BOOL InitDialogWindow();
    DECLARE_MESSAGE_MAP()

private:
    // Whether the user is leaving the dialog without its values (see UpdateData).
    bool IsBackingOut() const;
    // Runs a close request's handling, during which no values are taken.
    void WhileClosing(const std::function<void()>& handle);

    UINT m_nIDTemplate = 0;
    UINT m_nDefID = IDOK;
    bool m_bEnding = false;
    // Depth of close requests being handled.
    int m_nClosing = 0;
    // UpdateData(TRUE) is running.
    bool m_bTakingValues = false;
    std::vector<CWnd*> m_controlObjects;
};

namespace platform::ui {
// Whether the keys typed in hWnd or its controls stop at it: a dialog that is not a child.
bool KeepsTypedKeys(HWND hWnd);
} // namespace platform::ui
