// CConversionWaitDlg: the window shown while the converter works on an imported PostScript
// file. It names the file, says how far the converter has come (pages ended, bytes read of
// the file's size) and has one button, Cancel. The conversion has no time limit: it runs
// until it ends or the user presses Cancel. The conversion runs on the user interface thread
// and asks IsCancelled between two looks at the converter (see CWaitWindow).
#pragma once

#include "platform/core/cstring.h"
#include "Dudoviza/frame/waitwindow.h"

constexpr UINT IDD_CONVERSION_WAIT = 13010;
constexpr UINT IDC_CONVERSION_FILE = 13011;
constexpr UINT IDC_CONVERSION_PROGRESS = 13012;

class CConversionWaitDlg : public CWaitWindow {
public:
    CConversionWaitDlg();
    ~CConversionWaitDlg() override;

    // Shows the window over pOwner's top-level window for the file; FALSE when it could not
    // be made (the conversion then runs without it).
    BOOL Open(CWnd* pOwner, const CString& strFile);
    // Shows how far the converter has come: pages ended and bytes of the file read.
    void ShowProgress(int nPages, unsigned long long nBytesRead);

protected:
    void FillTexts() override;

private:
    CString m_strFile;
    // The size of the file converted, which the bytes read are counted against.
    unsigned long long m_nFileBytes = 0;
};
