/*
 * Lets the user choose a printer or a PDF file, the copies and, in Print Setup, the paper, and
 * turns the choice into a printer DC. One class serves both dialogs. TakeSetup brings in an
 * earlier choice, OnInitDialog shows it in the controls, OnOK reads them back into the members and
 * GetSetup hands the result on. After OK, DoModal asks for a missing PDF name and creates the DC
 * if the flags want one; GetDefaults does the same job without showing a dialog.
 */
#include "platform/ui/printdialog.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dlgtemplate.h"
#include "platform/ui/filedialog.h"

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

// The paper list and the Landscape box exist in this dialog alone, which is why InitPaperControls
// and ReadPaperControls return early when the list is not found.
const DLGITEMDEF kPrintSetupItems[] = {
    {.nID = static_cast<int>(AFX_IDC_PRINT_PRINTER), .kind = DlgItemKind::ComboBox, .pszEnglish = "&Printer:",
     .pszChinese = "打印机(&P):", .cx = 160},
    {.nID = static_cast<int>(AFX_IDC_PRINT_COPIES), .kind = DlgItemKind::Edit, .pszEnglish = "&Copies:",
     .pszChinese = "份数(&C):", .dwStyle = ES_NUMBER, .cx = 40},
    {.nID = static_cast<int>(AFX_IDC_PRINT_PAPER), .kind = DlgItemKind::ComboBox, .pszEnglish = "Pape&r:",
     .pszChinese = "纸张(&R):", .cx = 160},
    {.nID = static_cast<int>(AFX_IDC_PRINT_LANDSCAPE), .kind = DlgItemKind::CheckBox, .pszEnglish = "&Landscape",
     .pszChinese = "横向(&L)", .dwStyle = WS_TABSTOP},
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "OK", .pszChinese = "确定"},
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "Cancel", .pszChinese = "取消"},
};

const DLGTEMPLATEDEF kPrintDialogs[] = {
    {.nID = AFX_IDD_PRINT, .pszEnglish = "Print", .pszChinese = "打印", .pItems = kPrintItems,
     .nItems = std::size(kPrintItems)},
    {.nID = AFX_IDD_PRINTSETUP, .pszEnglish = "Print Setup", .pszChinese = "打印设置", .pItems = kPrintSetupItems,
     .nItems = std::size(kPrintSetupItems)},
};

// The papers Print Setup offers after the document's own page, upright, in points.
struct PaperChoice {
    const char* pszName;
    double dWidthPt;
    double dHeightPt;
};
// The order is the order in the paper list, where entry 0 is the document's own page: list index n
// stands for kPapers[n - 1]. Sizes must be upright, width first, because InitPaperControls
// compares the shorter side with the width.
constexpr PaperChoice kPapers[] = {
    {"A3", 842, 1191}, {"A4", 595, 842}, {"A5", 420, 595}, {"B5", 499, 709},
    {"Letter", 612, 792}, {"Legal", 612, 1008}, {"Tabloid", 792, 1224},
};

// Both templates are registered together, so finding one is enough to know that both are there.
void RegisterPrintDialogs()
{
    if (platform::ui::FindDialogTemplate(AFX_IDD_PRINT) == nullptr)
        platform::ui::RegisterDialogTemplates(kPrintDialogs);
}

// The highest number of copies the dialog takes.
constexpr int kMaxCopies = 9999;

// The dialog's texts.
constexpr UINT kPdfFileEntry = 0xF120;
constexpr UINT kPdfFileFilter = 0xF121;
constexpr UINT kDocumentPaper = 0xF122;

const platform::StringTableEntry kPrintDialogTexts[] = {
    {kPdfFileEntry, "PDF file", "PDF 文件"},
    {kPdfFileFilter, "PDF files (*.pdf)|*.pdf||", "PDF 文件 (*.pdf)|*.pdf||"},
    {kDocumentPaper, "The drawing's page", "图纸的页面"},
};

CString PrintDialogText(UINT nID)
{
    // The table is registered on the first call and its handle kept for later ones.
    static HINSTANCE hModule = nullptr;
    if (hModule == nullptr)
        hModule = platform::RegisterStringTable("platform_ui_printdialog", kPrintDialogTexts);
    CString strText;
    platform::LoadStringFrom(hModule, nID, strText);
    return strText;
}

const char kPdfExtension[] = "pdf";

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

// A file name given beforehand counts as a printer, so printing can go on without a real one.
BOOL CPrintDialog::HasPrinter() const
{
    return !m_strPrintToFile.IsEmpty() || !AvailablePrinters().empty();
}

INT_PTR CPrintDialog::DoModal()
{
    RegisterPrintDialogs();
    const INT_PTR nResult = CDialog::DoModal();
    if (nResult != IDOK)
        return nResult;
    // The file's name is asked once the choice is final, so cancelling it cancels the job.
    // Print Setup only chooses the file; its name is asked when printing.
    if (!m_bPrintSetupOnly && m_bToFile && m_strPrintToFile.IsEmpty() && !AskPdfFileName())
        return IDCANCEL;
    // Must follow the question for the file name, since CreatePrinterDC passes that name on. A DC
    // already present is kept.
    if ((m_pd.Flags & PD_RETURNDC) && m_pd.hDC == nullptr)
        m_pd.hDC = CreatePrinterDC();
    return nResult;
}

// FALSE when the file dialog is cancelled or yields no path; DoModal then reports the whole dialog
// as cancelled.
BOOL CPrintDialog::AskPdfFileName()
{
    CFileDialog dlg(FALSE, kPdfExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    PrintDialogText(kPdfFileFilter), m_pParentWnd);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    m_strPrintToFile = dlg.GetPathName();
    return !m_strPrintToFile.IsEmpty();
}

// The size may be wider than high, which CreatePrinterDC takes as landscape. With either side 0 it
// sets no paper size.
void CPrintDialog::SetPaperSize(double dWidthPt, double dHeightPt)
{
    m_dPaperWidthPt = dWidthPt;
    m_dPaperHeightPt = dHeightPt;
}

// The setup's paper is kept apart from the page printed on: without one, a size set earlier
// through SetPaperSize stays in force. A setup with a paper carries its orientation in width and
// height, so the turn flag is dropped. A copy count of 0 becomes 1.
void CPrintDialog::TakeSetup(const CPrintSetup& setup)
{
    m_strPrinterName = setup.strPrinterName;
    m_bToFile = setup.bToFile;
    m_pd.nCopies = std::max<WORD>(setup.nCopies, 1);
    m_dSetupWidthPt = setup.dPaperWidthPt;
    m_dSetupHeightPt = setup.dPaperHeightPt;
    m_bTurnDocumentPage = setup.bTurnDocumentPage && !setup.HasPaper();
    if (setup.HasPaper())
        SetPaperSize(setup.dPaperWidthPt, setup.dPaperHeightPt);
}

CPrintSetup CPrintDialog::GetSetup() const
{
    CPrintSetup setup;
    setup.strPrinterName = m_strPrinterName;
    setup.bToFile = m_bToFile;
    setup.nCopies = m_pd.nCopies;
    setup.dPaperWidthPt = m_dSetupWidthPt;
    setup.dPaperHeightPt = m_dSetupHeightPt;
    setup.bTurnDocumentPage = m_bTurnDocumentPage;
    return setup;
}

// Selects the paper that matches in either orientation: a setup of 842 by 595 has sides 595 and
// 842, which is A4, and Landscape is checked because 842 is more than 595. With no match, as for 0
// by 0, the document's page stays selected and Landscape shows whether that page is to be turned.
void CPrintDialog::InitPaperControls()
{
    auto* pPapers = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PAPER));
    if (pPapers == nullptr)
        return;
    pPapers->AddString(PrintDialogText(kDocumentPaper));
    int nSelect = 0;
    const double dShort = std::min(m_dSetupWidthPt, m_dSetupHeightPt);
    const double dLong = std::max(m_dSetupWidthPt, m_dSetupHeightPt);
    for (const PaperChoice& paper : kPapers) {
        const int nIndex = pPapers->AddString(paper.pszName);
        if (paper.dWidthPt == dShort && paper.dHeightPt == dLong)
            nSelect = nIndex;
    }
    pPapers->SetCurSel(nSelect);
    const BOOL bLandscape = nSelect > 0 ? m_dSetupWidthPt > m_dSetupHeightPt : m_bTurnDocumentPage;
    CheckDlgButton(AFX_IDC_PRINT_LANDSCAPE, bLandscape ? BST_CHECKED : BST_UNCHECKED);
}

void CPrintDialog::ReadPaperControls()
{
    auto* pPapers = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PAPER));
    if (pPapers == nullptr)
        return;
    const int nIndex = pPapers->GetCurSel();
    const BOOL bLandscape = IsDlgButtonChecked(AFX_IDC_PRINT_LANDSCAPE) == BST_CHECKED;
    // Both are cleared first, so that a setup holds either a paper size or a turned document page,
    // not both.
    m_dSetupWidthPt = m_dSetupHeightPt = 0;
    m_bTurnDocumentPage = FALSE;
    if (nIndex < 1 || nIndex > int(std::size(kPapers))) {
        m_bTurnDocumentPage = bLandscape;
        return;
    }
    // Index 3 is kPapers[2], A5: 420 by 595 upright, stored as 595 by 420 with Landscape checked.
    const PaperChoice& paper = kPapers[nIndex - 1];
    m_dSetupWidthPt = bLandscape ? paper.dHeightPt : paper.dWidthPt;
    m_dSetupHeightPt = bLandscape ? paper.dWidthPt : paper.dHeightPt;
}

BOOL CPrintDialog::CreateModalWindow(CWnd* pOwner)
{
    RegisterPrintDialogs();
    return CDialog::CreateModalWindow(pOwner);
}

// Settles the target without a dialog. FALSE means there is neither a named file nor a printer. An
// empty printer name becomes the first in the list, while one already set is kept without being
// looked up. The file is used exactly when its name is set, whatever a setup said before.
BOOL CPrintDialog::GetDefaults()
{
    const std::vector<CString> printers = AvailablePrinters();
    if (m_strPrintToFile.IsEmpty() && printers.empty())
        return FALSE;
    if (m_strPrinterName.IsEmpty() && !printers.empty())
        m_strPrinterName = printers.front();
    m_bToFile = !m_strPrintToFile.IsEmpty();
    if ((m_pd.Flags & PD_RETURNDC) && m_pd.hDC == nullptr)
        m_pd.hDC = CreatePrinterDC();
    return TRUE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    platform::gdi::PrinterTarget target;
    target.strPrinterName = m_strPrinterName;
    if (m_bToFile)
        target.strPdfFile = m_strPrintToFile;
    target.nCopies = m_pd.nCopies;
    // The paper is given upright; a page wider than high turns it, and so does Print Setup's
    // Landscape on the document's own page.
    if (m_dPaperWidthPt > 0 && m_dPaperHeightPt > 0) {
        // A page of 842 by 595 is passed as 595 by 842 with bLandscape set.
        target.dPaperWidthPt = std::min(m_dPaperWidthPt, m_dPaperHeightPt);
        target.dPaperHeightPt = std::max(m_dPaperWidthPt, m_dPaperHeightPt);
        target.bLandscape = m_dPaperWidthPt > m_dPaperHeightPt;
    }
    // The two are joined by OR, so Landscape on a page that is already wide leaves it wide and
    // does not turn it back.
    target.bLandscape = target.bLandscape || m_bTurnDocumentPage;
    return platform::gdi::CreatePrinterDC(target);
}

BOOL CPrintDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::vector<CString> printers = AvailablePrinters();
    // A file the caller named, else the printer chosen before (Print Setup), else the default
    // printer, else the PDF file.
    m_bToFile = !m_strPrintToFile.IsEmpty() || printers.empty() || (m_bToFile && m_strPrinterName.IsEmpty());
    if (auto* pPrinters = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PRINTER)); pPrinters != nullptr) {
        // When the remembered printer is not in the list, the first one is selected.
        int nSelect = 0;
        for (const CString& strName : printers) {
            const int nIndex = pPrinters->AddString(strName);
            if (strName == m_strPrinterName) {
                nSelect = nIndex;
                m_bToFile = FALSE;
            }
        }
        // Has to be added after all the printers, because OnOK knows the file by its place at the
        // end.
        const int nFileIndex =
            pPrinters->AddString(m_strPrintToFile.IsEmpty() ? PrintDialogText(kPdfFileEntry) : m_strPrintToFile);
        pPrinters->SetCurSel(m_bToFile ? nFileIndex : nSelect);
    }
    SetDlgItemInt(AFX_IDC_PRINT_COPIES, m_pd.nCopies, FALSE);
    InitPaperControls();
    return TRUE;
}

void CPrintDialog::OnOK()
{
    if (auto* pPrinters = dynamic_cast<CComboBox*>(GetDlgItem(AFX_IDC_PRINT_PRINTER)); pPrinters != nullptr) {
        const int nIndex = pPrinters->GetCurSel();
        // The file is the last entry; any other sends the job to that printer.
        if (nIndex >= 0 && nIndex == pPrinters->GetCount() - 1) {
            m_bToFile = TRUE;
            // An empty name together with m_bToFile is how OnInitDialog recognises a remembered
            // choice of the file.
            m_strPrinterName.Empty();
        } else if (nIndex >= 0) {
            pPrinters->GetLBText(nIndex, m_strPrinterName);
            m_bToFile = FALSE;
        }
    }
    BOOL bValid = FALSE;
    const UINT nCopies = GetDlgItemInt(AFX_IDC_PRINT_COPIES, &bValid, FALSE);
    // An empty or unreadable field, or 0, leaves the earlier count; 12000 becomes 9999, which fits
    // the WORD.
    if (bValid && nCopies >= 1)
        m_pd.nCopies = static_cast<WORD>(std::min<UINT>(nCopies, kMaxCopies));
    ReadPaperControls();
    // Comes last, since it ends the dialog and the members must hold the choice by then.
    CDialog::OnOK();
}
