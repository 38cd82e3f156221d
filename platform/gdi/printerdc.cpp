/*
 * Runs print jobs behind an HDC, sending pages either to a PDF file or to a system printer through
 * one QPainter per document. A PrintJob, kept in a map by handle, holds the target, the page
 * rectangle and the document state, while the DeviceContext points back to it. Calls must come as
 * StartDoc, then StartPage and EndPage for each page, then EndDoc or AbortDoc; a call out of turn
 * returns SP_ERROR. The painter is lent to the DC only between StartPage and EndPage. CPrinterDC
 * forwards to the same functions by its handle.
 */
#include "platform/gdi/printerdc.h"

#include "platform/gdi/devicecontext.h"
#include "platform/gdi/gdidefs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace {

using platform::gdi::DeviceContext;

// The device units of a page when the target names none: paths and text go to the paper as
// they are, so this is the size of a device pixel only for hairlines and placed pictures.
constexpr int kDefaultResolution = 300;
// A4 in points, the page of a printer that names no paper.
constexpr double kA4WidthPt = 595.0;
constexpr double kA4HeightPt = 842.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// One printer DC: the page's size in device units, the DC that draws on it and the device the
// pages go to, through one painter for the whole job.
struct PrintJob {
    platform::gdi::PrinterTarget target;
    QRect rcPage;
    // Not owned, and it may outlive the DC it points to, so OwnsLiveDC compares it with the live
    // DC before it is used.
    DeviceContext* pDC = nullptr;
    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // the device it is active on.
    std::unique_ptr<QPagedPaintDevice> pDevice;
    std::unique_ptr<QPainter> pPainter;
    bool bInDoc = false;
    bool bInPage = false;
    // Pages ended in the current document; StartPage uses it to tell the first page from later
    // ones.
    int nPagesDone = 0;
};

std::map<HDC, std::unique_ptr<PrintJob>>& Jobs()
{
    static std::map<HDC, std::unique_ptr<PrintJob>> s_jobs;
    return s_jobs;
}

// Compares addresses without reading through job.pDC, which may dangle. The back pointer is
// checked as well, because a new DC could be allocated at the old one's address.
bool OwnsLiveDC(HDC hDC, const PrintJob& job)
{
    DeviceContext* p = DeviceContext::Find(hDC);
    return p == job.pDC && p != nullptr && p->IsPrinter() && p->m_pPrintJob == &job;
}

// The job of a live printer DC. A DC deleted without ending its job leaves a record whose
// handle may be reused by another DC: it is recognised by the job its DC names and dropped.
PrintJob* JobOf(HDC hDC)
{
    auto& jobs = Jobs();
    auto it = jobs.find(hDC);
    if (it == jobs.end())
        return nullptr;
    if (OwnsLiveDC(hDC, *it->second))
        return it->second.get();
    jobs.erase(it);
    return nullptr;
}

// Clears records whose DC was deleted without anyone asking for the job again; JobOf drops only
// the one it is asked about.
void DropStaleJobs()
{
    auto& jobs = Jobs();
    for (auto it = jobs.begin(); it != jobs.end();) {
        if (OwnsLiveDC(it->first, *it->second))
            ++it;
        else
            it = jobs.erase(it);
    }
}

QPageLayout LayoutOf(const platform::gdi::PrinterTarget& target)
{
    // Each side falls back on its own: a width of 300 with no height gives a page of 300 x 842
    // points.
    const double dWidth = target.dPaperWidthPt > 0 ? target.dPaperWidthPt : kA4WidthPt;
    const double dHeight = target.dPaperHeightPt > 0 ? target.dPaperHeightPt : kA4HeightPt;
    // ExactMatch keeps the given size instead of snapping to a standard paper of nearly the same
    // dimensions.
    const QPageSize size(QSizeF(dWidth, dHeight), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, target.bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

// The paged device of the target, set up but not begun.
std::unique_ptr<QPagedPaintDevice> MakeDevice(const platform::gdi::PrinterTarget& target, int nResolution)
{
    // A PDF file name wins over a printer name when the target has both.
    if (!target.strPdfFile.IsEmpty()) {
        auto pWriter = std::make_unique<QPdfWriter>(QString::fromUtf8(target.strPdfFile.c_str()));
        pWriter->setResolution(nResolution);
        pWriter->setPageLayout(LayoutOf(target));
        return pWriter;
    }
    auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!target.strPrinterName.IsEmpty())
        pPrinter->setPrinterName(QString::fromUtf8(target.strPrinterName.c_str()));
    pPrinter->setResolution(nResolution);
    // Puts the origin at the corner of the paper, not of the printable area, which agrees with the
    // zero offsets PrinterDeviceCaps reports.
    pPrinter->setFullPage(true);
    pPrinter->setCopyCount(std::max(target.nCopies, 1));
    if (target.dPaperWidthPt > 0 && target.dPaperHeightPt > 0)
        pPrinter->setPageLayout(LayoutOf(target));
    if (!pPrinter->isValid())
        return nullptr;
    return pPrinter;
}

int ResolutionOf(const platform::gdi::PrinterTarget& target)
{
    return target.nResolution > 0 ? target.nResolution : kDefaultResolution;
}

} // namespace

namespace platform::gdi {

// The default printer comes first, if there is one, and is skipped in the loop so that it is not
// listed twice. CreatePrinterDC relies on this order when it takes the front name.
std::vector<CString> PrinterNames()
{
    std::vector<CString> names;
    const QString strDefault = QPrinterInfo::defaultPrinterName();
    if (!strDefault.isEmpty())
        names.emplace_back(strDefault.toUtf8().constData());
    for (const QString& strName : QPrinterInfo::availablePrinterNames()) {
        if (strName != strDefault)
            names.emplace_back(strName.toUtf8().constData());
    }
    return names;
}

HDC CreatePrinterDC(const PrinterTarget& target)
{
    DropStaleJobs();
    if (target.strPdfFile.IsEmpty()) {
        // Only a printer the system has.
        const std::vector<CString> names = PrinterNames();
        if (names.empty())
            return nullptr;
        if (!target.strPrinterName.IsEmpty() &&
            std::find(names.begin(), names.end(), target.strPrinterName) == names.end())
            return nullptr;
    }
    auto pJob = std::make_unique<PrintJob>();
    pJob->target = target;
    if (pJob->target.strPdfFile.IsEmpty() && pJob->target.strPrinterName.IsEmpty())
        pJob->target.strPrinterName = PrinterNames().front();
    const int nResolution = ResolutionOf(pJob->target);
    const QPageLayout layout = LayoutOf(pJob->target);
    // In device units: A4 at 300 units an inch is 595 * 300 / 72 by 842 * 300 / 72, about 2479 x
    // 3508, with the sides swapped for landscape.
    pJob->rcPage = layout.fullRectPixels(nResolution);
    if (pJob->rcPage.isEmpty())
        return nullptr;
    auto pContext = std::make_unique<DeviceContext>(DcKind::Printer, nullptr);
    pContext->m_rcPrintPage = pJob->rcPage;
    // The raw pointer stays good when pJob moves into the map, since only the unique_ptr moves and
    // not the job itself.
    pContext->m_pPrintJob = pJob.get();
    // The printer's resolution decides what an inch is in the fixed mapping modes.
    pContext->m_nDpiX = nResolution;
    pContext->m_nDpiY = nResolution;
    pContext->m_state.mapping = DcMapping(nResolution, nResolution);
    pJob->pDC = pContext.get();
    HDC hDC = DeviceContext::Add(std::move(pContext));
    if (hDC == nullptr)
        return nullptr;
    // Assignment also replaces a record left under a reused handle.
    Jobs()[hDC] = std::move(pJob);
    return hDC;
}

// How often the caller must draw the pages itself. A printer gets the copy count through
// setCopyCount, so it needs them once; a PDF target has to be drawn once per copy.
int CopiesToDraw(HDC hDC)
{
    const PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || pJob->target.strPdfFile.IsEmpty())
        return 1;
    return std::max(pJob->target.nCopies, 1);
}

BOOL IsPrinterDC(HDC hDC)
{
    return JobOf(hDC) != nullptr;
}

// Reports the refusal once: the flag is cleared as it is read, so a second call returns FALSE
// unless another operation was refused in between. EndPainting runs before the flag is read.
BOOL TakePixelOpRefused(HDC hDC)
{
    DeviceContext* p = DeviceContext::Find(hDC);
    if (p == nullptr || !p->IsPrinter())
        return FALSE;
    p->EndPainting();
    return std::exchange(p->m_bPixelOpRefused, false) ? TRUE : FALSE;
}

// Returns FALSE with nValue untouched for an index not listed here. The printable and physical
// sizes are the same, as the page has no margins.
BOOL PrinterDeviceCaps(HDC hDC, int nIndex, int& nValue)
{
    const PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr)
        return FALSE;
    const int nResolution = ResolutionOf(pJob->target);
    const QSize size = pJob->rcPage.size();
    switch (nIndex) {
    case TECHNOLOGY: nValue = DT_RASPRINTER; return TRUE;
    case HORZRES:
    case PHYSICALWIDTH: nValue = size.width(); return TRUE;
    case VERTRES:
    case PHYSICALHEIGHT: nValue = size.height(); return TRUE;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: nValue = 0; return TRUE;
    case LOGPIXELSX:
    case LOGPIXELSY: nValue = nResolution; return TRUE;
    case HORZSIZE:
        // Worked back from device units: 2479 * 25.4 / 300 is 209.9, reported as 210 mm.
        nValue = static_cast<int>(std::lround(size.width() * kMillimetresPerInch / nResolution));
        return TRUE;
    case VERTSIZE:
        nValue = static_cast<int>(std::lround(size.height() * kMillimetresPerInch / nResolution));
        return TRUE;
    default: return FALSE;
    }
}

} // namespace platform::gdi

int StartDoc(HDC hDC, const DOCINFO* lpdi)
{
    PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || pJob->bInDoc)
        return SP_ERROR;
    // A copy, so an output file named in lpdi redirects this document to PDF and leaves the job's
    // own target as it was.
    platform::gdi::PrinterTarget target = pJob->target;
    if (lpdi != nullptr && lpdi->lpszOutput != nullptr && *lpdi->lpszOutput != '\0')
        target.strPdfFile = lpdi->lpszOutput;
    pJob->pDevice = MakeDevice(target, ResolutionOf(target));
    if (pJob->pDevice == nullptr)
        return SP_ERROR;
    if (auto* pPrinter = dynamic_cast<QPrinter*>(pJob->pDevice.get());
        pPrinter != nullptr && lpdi != nullptr && lpdi->lpszDocName != nullptr)
        pPrinter->setDocName(QString::fromUtf8(lpdi->lpszDocName));
    // The painter opens the file or the printer's job when it begins; pages follow it.
    pJob->pPainter = std::make_unique<QPainter>();
    // On failure both are released, painter first, and bInDoc is still false, so StartDoc can be
    // tried again.
    if (!pJob->pPainter->begin(pJob->pDevice.get())) {
        pJob->pPainter.reset();
        pJob->pDevice.reset();
        return SP_ERROR;
    }
    pJob->bInDoc = true;
    pJob->nPagesDone = 0;
    return 1;
}

int StartPage(HDC hDC)
{
    PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || !pJob->bInDoc || pJob->bInPage)
        return SP_ERROR;
    // The painter's begin has already opened the first page; calling newPage for it would leave a
    // blank sheet in front. If newPage fails, the document stays open with no page.
    if (pJob->nPagesDone > 0 && !pJob->pDevice->newPage())
        return SP_ERROR;
    pJob->pDC->m_pPrintPainter = pJob->pPainter.get();
    pJob->bInPage = true;
    return 1;
}

int EndPage(HDC hDC)
{
    PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || !pJob->bInPage)
        return SP_ERROR;
    // Must come before the painter is taken away from the DC on the next line.
    pJob->pDC->EndPainting();
    pJob->pDC->m_pPrintPainter = nullptr;
    pJob->bInPage = false;
    ++pJob->nPagesDone;
    return 1;
}

int EndDoc(HDC hDC)
{
    PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || !pJob->bInDoc)
        return SP_ERROR;
    // A page left open is closed first, which also makes the DC let go of the painter before it is
    // destroyed below.
    if (pJob->bInPage)
        EndPage(hDC);
    // The result is kept until the state is cleared, so even a failed end leaves the DC ready for
    // another StartDoc.
    const bool bDone = pJob->pPainter->end();
    pJob->pPainter.reset();
    pJob->pDevice.reset();
    pJob->bInDoc = false;
    return bDone ? 1 : SP_ERROR;
}

int AbortDoc(HDC hDC)
{
    PrintJob* pJob = JobOf(hDC);
    if (pJob == nullptr || !pJob->bInDoc)
        return SP_ERROR;
    // Aborted while the painter is still active, because ending the painter would complete the
    // job. A PDF writer has no such call.
    if (auto* pPrinter = dynamic_cast<QPrinter*>(pJob->pDevice.get()); pPrinter != nullptr)
        pPrinter->abort();
    pJob->pDC->m_pPrintPainter = nullptr;
    pJob->pPainter->end();
    pJob->pPainter.reset();
    // A PDF job cut short leaves no file behind.
    if (!pJob->target.strPdfFile.IsEmpty())
        std::remove(pJob->target.strPdfFile);
    pJob->pDevice.reset();
    pJob->bInDoc = false;
    // AbortDoc may come in the middle of a page; left set, this flag would make StartPage fail in
    // the next document.
    pJob->bInPage = false;
    return 1;
}

// ---------------------------------------------------------------------------- CPrinterDC

CPrinterDC::~CPrinterDC() = default;

BOOL CPrinterDC::CreatePrinterDC(const platform::gdi::PrinterTarget& target)
{
    HDC hDC = platform::gdi::CreatePrinterDC(target);
    if (hDC == nullptr)
        return FALSE;
    // Until Attach succeeds nothing else owns the handle, so it is deleted here. The job record
    // left behind is dropped at the next lookup or DC creation.
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

// The wrapper keeps no document state of its own, so these methods and the global functions can be
// mixed on one handle.
int CPrinterDC::StartDoc(DOCINFO* lpDocInfo)
{
    return ::StartDoc(m_hDC, lpDocInfo);
}

int CPrinterDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di;
    di.lpszDocName = lpszDocName;
    return ::StartDoc(m_hDC, &di);
}

int CPrinterDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CPrinterDC::EndPage()
{
    return ::EndPage(m_hDC);
}

int CPrinterDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

int CPrinterDC::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}
