// CPictureReadDlg: the window shown while a long picture read runs (CPictureReadProgress opens
// it). It names the picture's file, shows how far the read has come in a bar and has one
// button, Cancel, which ends the read: the picture is then refused as unread.
#pragma once

#include "Dudoviza/frame/waitwindow.h"
#include "platform/core/cstring.h"

constexpr UINT IDD_PICTURE_READ = 13013;
constexpr UINT IDC_PICTURE_READ_FILE = 13014;
constexpr UINT IDC_PICTURE_READ_BAR = 13015;

class CPictureReadDlg : public CWaitWindow {
public:
    CPictureReadDlg();
    ~CPictureReadDlg() override;

    // Shows the window over pOwner's top-level window; FALSE when it could not be made.
    BOOL Open(CWnd* pOwner, const CString& strFile, int nPermille);
    void ShowFile(const CString& strFile);
    // How far the read has come, in per mille.
    void ShowPermille(int nPermille);

protected:
    void FillTexts() override;

private:
    CString m_strFile;
    int m_nPermille = 0;
};
