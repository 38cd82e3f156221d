// The seam through which a test answers what would otherwise wait for a user: message
// boxes, file dialogs and modal loops (dialogs). When a script is set, none of them is
// shown; each asks the script instead, so no test ever blocks. The test driver
// (testing/testdriver.h) is the script tests use.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/windefs.h"

class CWnd;

namespace platform::ui {

class CModalScript {
public:
    virtual ~CModalScript() = default;
    // A message box: its answer (IDOK, IDCANCEL, IDYES, ...).
    virtual int OnMessageBox(HWND hWndOwner, const CString& strText, const CString& strCaption, UINT nType) = 0;
    // A file dialog: TRUE with the chosen path in strPath, FALSE for Cancel. strFilter is in
    // the class library's "Name|pattern|...||" form.
    virtual BOOL OnFileDialog(BOOL bOpen, const CString& strTitle, const CString& strFilter,
                              const CString& strInitialPath, CString& strPath) = 0;
    // A modal loop of pWnd has begun (the window is created and shown); the script acts on
    // the window and ends the loop (EndModalLoop, or the dialog's own OK or Cancel). A loop
    // the script leaves running is ended with -1.
    virtual void OnModalLoop(CWnd* pWnd) = 0;
    // A beep the script heard instead of the user.
    virtual void OnBeep() {}
};

// The script in force, or null (the user answers).
CModalScript* GetModalScript();
void SetModalScript(CModalScript* pScript);

} // namespace platform::ui
