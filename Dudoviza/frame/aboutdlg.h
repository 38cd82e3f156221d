// CAboutDlg: the About box: the program's name and version in a flashing label and two links,
// the web site and the support address, opened through the desktop.
#pragma once

#include "Dudoviza/frame/label.h"
#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDC_ABOUT_NAME = 1380;
constexpr UINT IDC_ABOUT_LINE2 = 1381;
constexpr UINT IDC_ABOUT_WEB = 1628;
constexpr UINT IDC_ABOUT_SUPPORT = 1629;
// The application icon, drawn by the dialog.
constexpr UINT IDC_ABOUT_ICON = 1382;
// The string table holds the two addresses.
constexpr UINT IDS_ABOUT_WEB_ADDRESS = 1628;
constexpr UINT IDS_ABOUT_SUPPORT_ADDRESS = 1629;

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    CLabel m_label;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The application icon beside the label.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnWebLink();
    void OnSupportLink();
    DECLARE_MESSAGE_MAP()
};

// Opens the address with the desktop (its web browser or mail program); FALSE when nothing
// could open it.
BOOL OpenWebPage(const CString& strUrl);
// The About box's template and the two addresses, registered once.
void RegisterAboutDialog();
