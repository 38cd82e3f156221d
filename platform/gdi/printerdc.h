// The printer DC: a device context whose pages go to a printer (through the desktop's
// print system) or to a PDF file. Drawing follows the same GDI mapping as on the screen, in
// device units of the printer's resolution (1440 MM_TWIPS units make an inch on paper), but
// paths, fills and text reach the page description as curves and glyphs and pictures as
// pictures, not as one picture of the page. Paper keeps no pixels: a call that would combine
// with what lies beneath (an inverting raster operation) draws nothing and is noted, so that
// the caller may draw that part as a picture instead (TakePixelOpRefused).
//
//     HDC hDC = platform::gdi::CreatePrinterDC(platform::gdi::PrinterTarget{.strPdfFile = "out.pdf"});
//     CPrinterDC dc; dc.Attach(hDC);
//     DOCINFO di; di.lpszDocName = "drawing";
//     dc.StartDoc(&di); dc.StartPage(); ... dc.EndPage(); dc.EndDoc(); dc.DeleteDC();
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/dc.h"

#include <vector>

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCTSTR lpszDocName = nullptr;
    // A file to print into instead of the printer, or null.
    LPCTSTR lpszOutput = nullptr;
    LPCTSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};

// Error result of the job calls.
constexpr int SP_ERROR = -1;

namespace platform::gdi {

// Where a printer DC prints: a PDF file when strPdfFile is set, else the named printer (the
// default printer when the name is empty).
struct PrinterTarget {
    CString strPrinterName;
    CString strPdfFile;
    // Dots per inch of the pages drawn; the printer's own resolution when 0.
    int nResolution = 0;
    // Pages are A4 portrait unless the printer says otherwise; sizes in points.
    double dPaperWidthPt = 0;
    double dPaperHeightPt = 0;
    BOOL bLandscape = FALSE;
    int nCopies = 1;
};

// A printer DC (delete it with DeleteDC); null when the printer does not exist.
HDC CreatePrinterDC(const PrinterTarget& target);
// Whether hDC is a printer DC.
BOOL IsPrinterDC(HDC hDC);
// Whether a drawing call on the printer DC, since the last asking, was left out because it
// combines with the pixels beneath it; the note is cleared.
BOOL TakePixelOpRefused(HDC hDC);
// The device capabilities of a printer DC (resolution, page size, offsets); FALSE for any
// other DC, which answers with the display's.
BOOL PrinterDeviceCaps(HDC hDC, int nIndex, int& nValue);
// The names of the system's printers, the default first (empty without a print system).
std::vector<CString> PrinterNames();
// How many times the caller draws the job's pages: a PDF file holds every copy's pages, as the
// paper out of a printer would, while a printer makes its copies itself (1). 1 for any other DC.
int CopiesToDraw(HDC hDC);

} // namespace platform::gdi

// The print job calls of a printer DC: they give SP_ERROR (StartDoc: a positive job id on
// success) for a DC that is not a printer DC or out of order.
int StartDoc(HDC hDC, const DOCINFO* lpdi);
int StartPage(HDC hDC);
int EndPage(HDC hDC);
int EndDoc(HDC hDC);
int AbortDoc(HDC hDC);

// A CDC with the print job calls as members.
class CPrinterDC : public CDC {
public:
    CPrinterDC() = default;
    ~CPrinterDC() override;
    // Makes a printer DC for the target; FALSE when there is no such printer.
    BOOL CreatePrinterDC(const platform::gdi::PrinterTarget& target);
    int StartDoc(DOCINFO* lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
};
