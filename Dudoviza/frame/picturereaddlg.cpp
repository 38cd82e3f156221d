/*
 * Builds a small dialog from a static template and keeps the file name and per mille figure both
 * in members and in the controls. The constructor registers the template, Open stores the first
 * values and makes the window, and FillTexts carries the stored values into it. ShowFile and
 * ShowPermille then update both.
 */
#include "Dudoviza/frame/picturereaddlg.h"

#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// The bar counts in per mille, as the progress display does.
constexpr int kBarRange = 1000;

const DLGITEMDEF kReadItems[] = {
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Reading the picture",
     .pszChinese = "正在读取图像", .x = 10, .y = 8, .cx = 200, .cy = 9},
    {.nID = IDC_PICTURE_READ_FILE, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_NOPREFIX, .x = 10,
     .y = 20, .cx = 200, .cy = 9},
    {.nID = IDC_PICTURE_READ_BAR, .kind = DlgItemKind::Progress, .pszEnglish = "", .x = 10, .y = 32, .cx = 200,
     .cy = 9},
    {.nID = IDCANCEL, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Cancel", .pszChinese = "取消", .x = 85,
     .y = 48, .cx = 50, .cy = 14},
};

const DLGTEMPLATEDEF kReadTemplates[] = {
    {.nID = IDD_PICTURE_READ, .pszEnglish = "Picture", .pszChinese = "图像", .pItems = kReadItems,
     .nItems = std::size(kReadItems), .cx = 220, .cy = 70},
};

void RegisterReadDialog()
{
    // The static's initializer runs on the first call only, so the templates are registered once
    // however many dialogs are constructed.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kReadTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CPictureReadDlg::CPictureReadDlg() : CWaitWindow(IDD_PICTURE_READ)
{
    RegisterReadDialog();
}

CPictureReadDlg::~CPictureReadDlg()
{
    Close();
}

BOOL CPictureReadDlg::Open(CWnd* pOwner, const CString& strFile, int nPermille)
{
    // Stored before the window is made, since FillTexts reads them from the members.
    m_strFile = strFile;
    m_nPermille = nPermille;
    return OpenOver(pOwner);
}

void CPictureReadDlg::FillTexts()
{
    // The range is set before the position: a progress bar starts with 0 to 100 and would hold 450
    // down to 100.
    if (CWnd* pBar = GetDlgItem(IDC_PICTURE_READ_BAR))
        pBar->SendMessage(PBM_SETRANGE32, 0, kBarRange);
    ShowFile(m_strFile);
    ShowPermille(m_nPermille);
}

void CPictureReadDlg::ShowFile(const CString& strFile)
{
    m_strFile = strFile;
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_PICTURE_READ_FILE, strFile);
}

void CPictureReadDlg::ShowPermille(int nPermille)
{
    m_nPermille = nPermille;
    if (CWnd* pBar = m_hWnd != nullptr ? GetDlgItem(IDC_PICTURE_READ_BAR) : nullptr)
        pBar->SendMessage(PBM_SETPOS, WPARAM(nPermille));
}
