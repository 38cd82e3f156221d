#include "platform/ui/printdialog.h"

#include "platform/gdi/printerdc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dlgtemplate.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

const DLGITEMDEF kPrintItems[] = {
    {.nID = static_cast<int>(AFX_IDC_PRINT_PRINTER), .kind = DlgItemKind::ComboBox, .pszEnglish = "&Printer:",
     .pszChinese = "打印机(&P):", .cx = 160},
    {.nID = static_cast<int>(AFX_IDC_PRINT_COPIES), .kind = DlgItemKind::Edit, .pszEnglish = "&Copies:",
     .pszChinese = "份数(&C):", .dwStyle = ES_NUMBER, .cx = 40},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kPrintDialogs[] = {
    {.nID = AFX_IDD_PRINT, .pszEnglish = "Print", .pszChinese = "打印", .pItems = kPrintItems,
     .nItems = std::size(kPrintItems)},
    {.nID = AFX_IDD_PRINTSETUP, .pszEnglish = "Print Setup", .pszChinese = "打印设置", .pItems = kPrintItems,
     .nItems = std::size(kPrintItems)},
};

void RegisterPrintDialogs()
{
    if (platform::ui::FindDialogTemplate(AFX_IDD_PRINT) == nullptr)
        platform::ui::RegisterDialogTemplates(kPrintDialogs);
}

// The highest number of copies the dialog takes.
constexpr int kMaxCopies = 9999;

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(bPrintSetupOnly ? AFX_IDD_PRINTSETUP : AFX_IDD_PRINT, pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly)
{
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
}

CPrintDialog::~CPrintDialog() = default;

std::vector<CString> CPrintDialog::AvailablePrinters()
{
    return platform::gdi::PrinterNames();
}

BOOL CPrintDialog::HasPrinter() const
{
    return !m_strPrintToFile.IsEmpty() || !AvailablePrinters().empty();
}

INT_PTR CPrintDialog::DoModal()
{
    // Without a printer there is nothing to choose: the caller says so.
    if (!HasPrinter())
        return IDABORT;
    RegisterPrintDialogs();
    const INT_PTR nResult = CDialog::DoModal();
    if (nResult == IDOK && (m_pd.Flags & PD_RETURNDC) && m_pd.hDC == nullptr)
        m_pd.hDC = CreatePrinterDC();
    return nResult;
}

BOOL CPrintDialog::CreateModalWindow(CWnd* pOwner)
{
    RegisterPrintDialogs();
    return CDialog::CreateModalWindow(pOwner);
}

BOOL CPrintDialog::GetDefaults()
{
    const std::vector<CString> printers = AvailablePrinters();
    if (m_strPrintToFile.IsEmpty() && printers.empty())
        return FALSE;
    if (m_strPrinterName.IsEmpty() && !printers.empty())
        m_strPrinterName = printers.front();
    if ((m_pd.Flags & PD_RETURNDC) && m_pd.hDC == nullptr)
        m_pd.hDC = CreatePrinterDC();
    return TRUE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    platform::gdi::PrinterTarget target;
    target.strPrinterName = m_strPrinterName;
    target.strPdfFile = m_strPrintToFile;
    return platform::gdi::CreatePrinterDC(target);
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pPrinters = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PRINTER)); pPrinters != nullptr) {
        int nSelect = 0;
        if (!m_strPrintToFile.IsEmpty())
            pPrinters->AddString(m_strPrintToFile);
        for (const CString& strName : AvailablePrinters()) {
            const int nIndex = pPrinters->AddString(strName);
            if (strName == m_strPrinterName)
                nSelect = nIndex;
        }
        pPrinters->SetCurSel(nSelect);
    }
    SetDlgItemInt(AFX_IDC_PRINT_COPIES, m_pd.nCopies, FALSE);
    return TRUE;
}

void CPrintDialog::OnOK()
{
    if (auto* pPrinters = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PRINTER)); pPrinters != nullptr) {
        const int nIndex = pPrinters->GetCurSel();
        CString strChoice;
        if (nIndex >= 0)
            pPrinters->GetLBText(nIndex, strChoice);
        // The file entry keeps the job in the file; a printer's name sends it there.
        if (!strChoice.IsEmpty() && strChoice != m_strPrintToFile) {
            m_strPrinterName = strChoice;
            m_strPrintToFile.Empty();
        }
    }
    BOOL bValid = FALSE;
    const UINT nCopies = GetDlgItemInt(AFX_IDC_PRINT_COPIES, &bValid, FALSE);
    if (bValid && nCopies >= 1)
        m_pd.nCopies = static_cast<WORD>(std::min<UINT>(nCopies, kMaxCopies));
    CDialog::OnOK();
}
