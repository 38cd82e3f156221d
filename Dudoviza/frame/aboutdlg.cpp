/*
 * Builds the About box from a template held in code, fills in its two addresses and opens them
 * through the desktop. The constructor registers the template and strings, OnInitDialog then
 * styles the label and turns the address controls into links, and a click comes back as a command
 * to OnWebLink or OnSupportLink. Both handlers load the address from the same string table that
 * filled the control, so what is shown and what is opened stay the same.
 */
#include "Dudoviza/frame/aboutdlg.h"

#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/hyperlink.h"
#include "platform/core/stringtable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/icon.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/winapp.h"

#include <iterator>

namespace {

// The label's look when the box opens.
constexpr COLORREF kLabelBackColour = RGB(0, 72, 105);
constexpr COLORREF kLabelTextColour = RGB(255, 255, 0);
constexpr int kLabelFontHeight = 20;
// Where the application icon stands, in dialog units.
constexpr short kIconX = 11;
constexpr short kIconY = 14;
constexpr short kIconSize = 21;

const char kStringModule[] = "vellumet-about";
const char kAboutMailtoPrefix[] = "mailto:";

// The addresses stay short enough to show whole in their controls, which end where the OK
// button begins: the box must show the very address a click opens.
const platform::StringTableEntry kAboutStrings[] = {
    {IDS_ABOUT_WEB_ADDRESS, "https://vellumet.example/", nullptr},
    {IDS_ABOUT_SUPPORT_ADDRESS, "help@vellumet.example", nullptr},
};

// The address controls start empty and get their text in OnInitDialog; SS_NOPREFIX shows an
// ampersand as it is instead of underlining the next letter. SS_OWNERDRAW on the icon control is
// what brings OnDrawItem into play. The support address ends at 80 + 96 = 176, exactly where OK
// begins, and their rows overlap, so widening it would run it under the button.
const DLGITEMDEF kAboutItems[] = {
    {.nID = IDC_ABOUT_NAME, .kind = DlgItemKind::Static, .pszEnglish = "Vellumet v0.90", .dwStyle = SS_NOPREFIX,
     .x = 46, .y = 15, .cx = 150, .cy = 11},
    {.nID = IDC_ABOUT_LINE2, .kind = DlgItemKind::Static, .pszEnglish = "", .x = 46, .y = 26, .cx = 150, .cy = 11},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定", .dwStyle = WS_GROUP,
     .x = 176, .y = 72, .cx = 36, .cy = 14},
    {.nID = IDC_STATIC, .kind = DlgItemKind::GroupBox, .pszEnglish = "", .x = 10, .y = 0, .cx = 213, .cy = 90},
    {.nID = IDC_ABOUT_ICON, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_OWNERDRAW, .x = kIconX,
     .y = kIconY, .cx = kIconSize, .cy = kIconSize},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Vellumet Online: ", .x = 13, .y = 59, .cx = 66,
     .cy = 8},
    {.nID = IDC_ABOUT_WEB, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_NOPREFIX, .x = 80, .y = 59,
     .cx = 97, .cy = 8},
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Technical Support: ", .x = 13, .y = 70, .cx = 66,
     .cy = 8},
    {.nID = IDC_ABOUT_SUPPORT, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_NOPREFIX, .x = 80,
     .y = 70, .cx = 96, .cy = 8},
};

const DLGTEMPLATEDEF kAboutTemplates[] = {
    {.nID = IDD_ABOUTBOX, .pszEnglish = "ABOUT VELLUMET", .pszChinese = "关于 VELLUMET", .pItems = kAboutItems,
     .nItems = std::size(kAboutItems), .cx = 226, .cy = 90},
};

HINSTANCE AboutStrings()
{
    // The static registers the table on the first call, whoever makes it, so AboutString does not
    // depend on RegisterAboutDialog having run.
    static HINSTANCE s_hModule = platform::RegisterStringTable(kStringModule, kAboutStrings);
    return s_hModule;
}

CString AboutString(UINT nID)
{
    CString str;
    platform::LoadStringFrom(AboutStrings(), nID, str);
    return str;
}

} // namespace

void RegisterAboutDialog()
{
    // The lambda runs once, when the static is initialized, so each further dialog constructed
    // passes through here without registering anything again.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kAboutTemplates);
        AboutStrings();
        return true;
    }();
    (void)s_bRegistered;
}

BOOL OpenWebPage(const CString& strUrl)
{
    if (strUrl.IsEmpty())
        return FALSE;
    // ShellExecute returns a status number in the form of a handle: values up to
    // kShellOpenLastError are errors, greater ones mean success.
    return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", strUrl, nullptr, nullptr, SW_SHOWMAXIMIZED)) >
           kShellOpenLastError;
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_COMMAND(IDC_ABOUT_WEB, OnWebLink)
    ON_COMMAND(IDC_ABOUT_SUPPORT, OnSupportLink)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
    // The template has to be registered before the box is created from its ID, so constructing the
    // dialog is enough and callers need no separate step.
    RegisterAboutDialog();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Ties m_label to the name control, so that the styling in OnInitDialog reaches the text on
    // screen.
    DDX_Control(pDX, IDC_ABOUT_NAME, m_label);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_label, so it must come before the label
    // is styled.
    CDialog::OnInitDialog();
    m_label.ChangeBackColour(kLabelBackColour)
        .ChangeTextColour(kLabelTextColour)
        .ChangeHeight(kLabelFontHeight)
        .ChangeWeight(TRUE)
        .ChangeFlashMode(kFlashWaiting)
        .KeepText(CString());
    SetDlgItemText(IDC_ABOUT_WEB, AboutString(IDS_ABOUT_WEB_ADDRESS));
    SetDlgItemText(IDC_ABOUT_SUPPORT, AboutString(IDS_ABOUT_SUPPORT_ADDRESS));
    MakeStaticHyperlink(this, IDC_ABOUT_WEB);
    MakeStaticHyperlink(this, IDC_ABOUT_SUPPORT);
    // TRUE leaves the initial focus to the dialog manager.
    return TRUE;
}

void CAboutDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CWinApp* pApp = AfxGetApp();
    // Any other owner-drawn control, or a call without a draw structure or application object,
    // goes to the base class.
    if (nIDCtl != static_cast<int>(IDC_ABOUT_ICON) || lpDrawItemStruct == nullptr || pApp == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // The icon is drawn at the origin of the DC passed in, not at the item's rectangle, so this
    // relies on that origin being the control's corner.
    DrawIcon(lpDrawItemStruct->hDC, 0, 0, pApp->LoadIcon(IDI_VELLUMET));
}

void CAboutDlg::OnWebLink()
{
    OpenWebPage(AboutString(IDS_ABOUT_WEB_ADDRESS));
}

void CAboutDlg::OnSupportLink()
{
    // The prefix makes the desktop hand the address to the mail program instead of the browser.
    OpenWebPage(CString(kAboutMailtoPrefix) + AboutString(IDS_ABOUT_SUPPORT_ADDRESS));
}
