// CConversionWaitDlg: the window shown while the converter works on an imported PostScript
// file. It names the file, says how far the converter has come (pages ended, bytes read of
// the file's size) and has one button, Cancel. The conversion has no time limit: it runs
// until it ends or the user presses Cancel. The conversion runs on the user
// interface thread; between two looks at the converter it asks IsCancelled, which lets the
// window layer deliver what is pending (the window repaints, Cancel can be pressed). While
// the window is open the main window takes no input, as under a modal dialog, so that nothing
// can change the drawing the result is going into.
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_CONVERSION_WAIT = 13010;
constexpr UINT IDC_CONVERSION_FILE = 13011;
constexpr UINT IDC_CONVERSION_PROGRESS = 13012;

class CConversionWaitDlg : public CDialog {
public:
    CConversionWaitDlg();
    ~CConversionWaitDlg() override;
    CConversionWaitDlg(const CConversionWaitDlg&) = delete;
    CConversionWaitDlg& operator=(const CConversionWaitDlg&) = delete;

    // Shows the window over pOwner's top-level window for the file; FALSE when it could not
    // be made (the conversion then runs without it).
    BOOL Open(CWnd* pOwner, const CString& strFile);
    // Delivers what is pending; TRUE once Cancel was pressed.
    BOOL IsCancelled();
    // Shows how far the converter has come: pages ended and bytes of the file read.
    void ShowProgress(int nPages, unsigned long long nBytesRead);
    // Closes the window and gives the main window its input back.
    void Close();

protected:
    // Cancel (the button, Escape, the close box) asks the conversion to end; the window
    // stays until the conversion has ended.
    void OnCancel() override;
    void OnOK() override {}

private:
    BOOL m_bCancelled = FALSE;
    // The size of the file converted, which the bytes read are counted against.
    unsigned long long m_nFileBytes = 0;
    HWND m_hDisabledOwner = nullptr;
};
