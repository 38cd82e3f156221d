/*
 * Builds the two-language template of the conversion window, registers it once and fills the two
 * lines that change. Open notes the file's name and size before it makes the window; FillTexts
 * then puts in the name, and ShowProgress rewrites the count as the conversion goes on. The size
 * noted in Open decides which form the progress text takes.
 */
#include "Dudoviza/frame/conversionwaitdlg.h"

#include "platform/ui/dlgtemplate.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace {

// The two lines with empty text are filled at run time, and SS_NOPREFIX keeps an ampersand in a
// file name from being taken as a mark for an underlined letter.
const DLGITEMDEF kWaitItems[] = {
    {.nID = IDC_STATIC, .kind = DlgItemKind::Static, .pszEnglish = "Converting the PostScript file",
     .pszChinese = "正在转换PostScript文件", .x = 10, .y = 8, .cx = 200, .cy = 9},
    {.nID = IDC_CONVERSION_FILE, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_NOPREFIX, .x = 10,
     .y = 20, .cx = 200, .cy = 9},
    {.nID = IDC_CONVERSION_PROGRESS, .kind = DlgItemKind::Static, .pszEnglish = "", .dwStyle = SS_NOPREFIX, .x = 10,
     .y = 32, .cx = 200, .cy = 9},
    {.nID = IDCANCEL, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Cancel", .pszChinese = "取消", .x = 85,
     .y = 48, .cx = 50, .cy = 14},
};

const DLGTEMPLATEDEF kWaitTemplates[] = {
    {.nID = IDD_CONVERSION_WAIT, .pszEnglish = "Import", .pszChinese = "输入", .pItems = kWaitItems,
     .nItems = std::size(kWaitItems), .cx = 220, .cy = 70},
};

void RegisterWaitDialog()
{
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kWaitTemplates);
        return true;
    }();
    (void)s_bRegistered;
}

} // namespace

CConversionWaitDlg::CConversionWaitDlg() : CWaitWindow(IDD_CONVERSION_WAIT)
{
    RegisterWaitDialog();
}

CConversionWaitDlg::~CConversionWaitDlg()
{
    Close();
}

BOOL CConversionWaitDlg::Open(CWnd* pOwner, const CString& strFile)
{
    m_strFile = strFile;
    std::error_code error;
    // This overload does not throw; on failure the size becomes 0, which ShowProgress takes as
    // unknown.
    const auto nSize = std::filesystem::file_size(std::string(strFile), error);
    m_nFileBytes = error ? 0 : nSize;
    return OpenOver(pOwner);
}

void CConversionWaitDlg::FillTexts()
{
    SetDlgItemText(IDC_CONVERSION_FILE, m_strFile);
}

void CConversionWaitDlg::ShowProgress(int nPages, unsigned long long nBytesRead)
{
    if (m_hWnd == nullptr)
        return;
    constexpr unsigned long long kBytesPerKilobyte = 1024;
    char text[128];
    // Bytes read round down and the size rounds up: 1500 of 2500 bytes shows as 1 of 3 KB, and a
    // file of 300 bytes counts as 1 KB, not 0.
    if (m_nFileBytes > 0)
        std::snprintf(text, sizeof text, "Pages: %d   Read: %llu of %llu KB", nPages, nBytesRead / kBytesPerKilobyte,
                      (m_nFileBytes + kBytesPerKilobyte - 1) / kBytesPerKilobyte);
    else
        std::snprintf(text, sizeof text, "Pages: %d   Read: %llu KB", nPages, nBytesRead / kBytesPerKilobyte);
    SetDlgItemText(IDC_CONVERSION_PROGRESS, text);
}
