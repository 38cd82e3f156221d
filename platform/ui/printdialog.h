// CPrintDialog: the print dialog. It lists the printers the system has (CUPS) and, after
// them, a PDF file, as desktop print dialogs do, so that a machine without a printer can
// still print. It takes the number of copies and makes the printer DC of the choice, on the
// paper the caller set (SetPaperSize) or A4. Choosing the PDF file asks for the file's name
// (a save dialog for "*.pdf") once the dialog is closed with OK; a caller that already knows
// the file sets m_strPrintToFile, which the list then shows in place of "PDF file".
//
// Print Setup (the dialog made with bPrintSetupOnly) also offers the paper: the document's own
// page (the default) or a standard size, upright or turned (Landscape turns the document's own
// page too). The application keeps what Print Setup chose (CPrintSetup) and every later Print
// starts from it.
//
// The dialog and the save dialog are dialogs of this layer, so a test answers them through
// the modal script (IDOK prints, IDCANCEL cancels).
#pragma once

#include "platform/core/cstring.h"
#include "platform/ui/dialog.h"
#include "platform/ui/printsetup.h"

#include <vector>

// PRINTDLG flags that change what the dialog does.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;

// The dialog's template id and the ids of its controls.
constexpr UINT AFX_IDD_PRINT = 0x7801;
constexpr UINT AFX_IDD_PRINTSETUP = 0x7802;
constexpr UINT AFX_IDC_PRINT_PRINTER = 0x7810;
constexpr UINT AFX_IDC_PRINT_FROM = 0x7811;
constexpr UINT AFX_IDC_PRINT_TO = 0x7812;
constexpr UINT AFX_IDC_PRINT_COPIES = 0x7813;
constexpr UINT AFX_IDC_PRINT_PAPER = 0x7814;
constexpr UINT AFX_IDC_PRINT_LANDSCAPE = 0x7815;

// The part of the Win32 record the program reads.
struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 1;
    WORD nToPage = 1;
    WORD nMinPage = 1;
    WORD nMaxPage = 1;
    WORD nCopies = 1;
};

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                                PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    PRINTDLG m_pd;
    // When not empty, the job is written to this PDF file instead of a printer.
    CString m_strPrintToFile;

    // IDOK (m_pd.hDC made when PD_RETURNDC is set) or IDCANCEL, also when the PDF file's
    // name is not given.
    INT_PTR DoModal() override;
    // The default printer without asking (PD_RETURNDEFAULT); FALSE without one.
    BOOL GetDefaults();
    // A printer DC of the choice (the caller deletes it), null when it cannot be made.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    CString GetDeviceName() const { return m_strPrinterName; }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    // Whether any printer exists (or a file to print to is set): what printing without the
    // dialog needs.
    BOOL HasPrinter() const;
    // The page to print on, in points as the page lies: wider than high prints landscape.
    // A size not above 0 leaves A4 portrait.
    void SetPaperSize(double dWidthPt, double dHeightPt);
    // Whether the job goes into a PDF file (m_strPrintToFile) rather than to a printer.
    BOOL PrintsToFile() const { return m_bToFile; }
    // Starts from what Print Setup chose: its printer, copies and, when it chose one, paper.
    void TakeSetup(const CPrintSetup& setup);
    // What the dialog chose, in the form Print Setup keeps.
    CPrintSetup GetSetup() const;
    // The printers the system offers, the default first.
    static std::vector<CString> AvailablePrinters();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL CreateModalWindow(CWnd* pOwner) override;

private:
    // Asks for the PDF file's name when the file was chosen without one; FALSE when cancelled.
    BOOL AskPdfFileName();
    // Print Setup's paper controls: filled from, and read into, the paper members.
    void InitPaperControls();
    void ReadPaperControls();

    BOOL m_bPrintSetupOnly = FALSE;
    CString m_strPrinterName;
    // The PDF file is the choice (the list's last entry).
    BOOL m_bToFile = FALSE;
    double m_dPaperWidthPt = 0;
    double m_dPaperHeightPt = 0;
    // The paper Print Setup chose (0 x 0: the document's page), and whether the document's
    // page is printed lying wide.
    double m_dSetupWidthPt = 0;
    double m_dSetupHeightPt = 0;
    BOOL m_bTurnDocumentPage = FALSE;
};
