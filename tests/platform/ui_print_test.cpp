// Printing: a printer DC writing PDF, judged by Ghostscript (1440 twips make an inch, the
// page is the paper asked for), the view's print loop, and the print dialog's choice of a
// printer or a PDF file, whose name a save dialog asks.
#include "platform/gdi/dc.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/view.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// The dark pixels' extent of a page rendered by Ghostscript at 72 dpi (one pixel a point).
struct PageInk {
    int nWidth = 0, nHeight = 0;
    int left = -1, top = -1, right = -1, bottom = -1; // right and bottom outside
};

// Renders every page of the PDF into page<n>.pgm in dir; returns the page count.
int RenderPdf(const testsupport::TempDir& dir, const std::string& pdf)
{
    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -sOutputFile=" + dir.file("page%d.pgm") +
                                " " + pdf + " 2>&1",
                            &nExit);
    int nPages = 0;
    while (std::filesystem::exists(dir.file("page" + std::to_string(nPages + 1) + ".pgm")))
        ++nPages;
    return nExit == 0 ? nPages : -1;
}

PageInk InkOf(const std::string& pgmPath)
{
    PageInk ink;
    const std::string bytes = testsupport::ReadFileBytes(pgmPath);
    // "P5", width, height and the largest value, with '#' comment lines between them.
    std::istringstream in(bytes);
    int fields[3] = {};
    std::string token;
    in >> token;
    for (int& nField : fields) {
        while (in >> std::ws && in.peek() == '#')
            std::getline(in, token);
        in >> nField;
    }
    ink.nWidth = fields[0];
    ink.nHeight = fields[1];
    in.get();
    const size_t nStart = static_cast<size_t>(in.tellg());
    for (int y = 0; y < ink.nHeight; ++y) {
        for (int x = 0; x < ink.nWidth; ++x) {
            if (static_cast<unsigned char>(bytes[nStart + size_t(y) * size_t(ink.nWidth) + size_t(x)]) >= 128)
                continue;
            if (ink.left < 0 || x < ink.left)
                ink.left = x;
            if (ink.top < 0 || y < ink.top)
                ink.top = y;
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

// One inch square, one inch from the top left corner, in MM_TWIPS (y up).
void DrawInchSquare(CDC& dc)
{
    dc.SetMapMode(MM_TWIPS);
    // The black pen draws the outline inside the rectangle, so the ink covers it exactly.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(1440, -1440, 2880, -2880);
}

TEST(GdiPrinter, ATwipsInchIsSeventyTwoPointsOnThePdfPage)
{
    testsupport::TempDir dir;
    const std::string pdf = dir.file("inch.pdf");
    platform::gdi::PrinterTarget target;
    target.strPdfFile = pdf.c_str();
    target.nResolution = 144;
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(target));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 144);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 595 * 2);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 842 * 2);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.StartPage(), SP_ERROR); // no document begun
    ASSERT_GT(dc.StartDoc("inch"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    DrawInchSquare(dc);
    ASSERT_GT(dc.EndPage(), 0);
    // The second page starts blank.
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();

    ASSERT_EQ(RenderPdf(dir, pdf), 2);
    const PageInk first = InkOf(dir.file("page1.pgm"));
    EXPECT_EQ(first.nWidth, 595);
    EXPECT_EQ(first.nHeight, 842);
    EXPECT_EQ(first.left, 72);
    EXPECT_EQ(first.top, 72);
    EXPECT_EQ(first.right, 144);
    EXPECT_EQ(first.bottom, 144);
    EXPECT_EQ(InkOf(dir.file("page2.pgm")).left, -1);
}

TEST(GdiPrinter, AnAbortedJobLeavesNoFileAndScreenDcsAreNotPrinters)
{
    testsupport::TempDir dir;
    const std::string pdf = dir.file("aborted.pdf");
    platform::gdi::PrinterTarget target;
    target.strPdfFile = pdf.c_str();
    target.nResolution = 72;
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(target));
    ASSERT_GT(dc.StartDoc("aborted"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    dc.DeleteDC();

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(memory.IsPrinting());
    EXPECT_EQ(::StartPage(memory.m_hDC), SP_ERROR);
}

class CSquareView : public CView {
public:
    CString m_strFile;
    int m_nPrepareResult = -1;
    void OnDraw(CDC* pDC) override { DrawInchSquare(*pDC); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(1);
        pInfo->m_pPD->m_strPrintToFile = m_strFile;
        const BOOL bReady = DoPreparePrinting(pInfo);
        m_nPrepareResult = pInfo->m_nPrepareResult;
        return bReady;
    }
};

TEST(UiPrint, ThePrintLoopDrawsTheViewOnThePrinterPage)
{
    platform::ui::CTestDriver driver;
    testsupport::TempDir dir;
    // Views delete themselves with their window.
    auto* pView = new CSquareView;
    ASSERT_TRUE(driver.CreateTopLevel(pView, CRect(0, 0, 100, 100)));
    pView->m_strFile = dir.file("view.pdf").c_str();
    driver.AnswerDialog(IDOK);
    pView->OnFilePrint();
    EXPECT_EQ(pView->m_nPrepareResult, PRINT_PREPARE_READY);
    pView->DestroyWindow();
    ASSERT_EQ(RenderPdf(dir, dir.file("view.pdf")), 1);
    const PageInk ink = InkOf(dir.file("page1.pgm"));
    EXPECT_EQ(ink.left, 72);
    EXPECT_EQ(ink.bottom, 144);
}

TEST(UiPrint, ACancelledDialogIsNotAMissingPrinter)
{
    platform::ui::CTestDriver driver;
    testsupport::TempDir dir;
    auto* pView = new CSquareView;
    ASSERT_TRUE(driver.CreateTopLevel(pView, CRect(0, 0, 100, 100)));
    CSquareView& view = *pView;
    view.m_strFile = dir.file("cancelled.pdf").c_str();
    driver.AnswerDialog(IDCANCEL);
    view.OnFilePrint();
    EXPECT_EQ(view.m_nPrepareResult, PRINT_PREPARE_CANCELLED);
    ASSERT_EQ(driver.Transcript().size(), 1u);
    EXPECT_EQ(driver.Transcript()[0].kind, platform::ui::ShownPrompt::Dialog);
    EXPECT_FALSE(std::filesystem::exists(dir.file("cancelled.pdf")));

    // With no file named the PDF file is still offered, and cancelling its name cancels the
    // job, printer or not.
    driver.ClearTranscript();
    view.m_strFile.Empty();
    driver.AnswerDialog([&](CWnd* p) {
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
        driver.ClickButton(p, IDOK);
    });
    driver.CancelFileDialog();
    view.OnFilePrint();
    EXPECT_EQ(view.m_nPrepareResult, PRINT_PREPARE_CANCELLED);
    ASSERT_EQ(driver.Transcript().size(), 2u);
    EXPECT_EQ(driver.Transcript()[1].kind, platform::ui::ShownPrompt::FileSave);
    view.DestroyWindow();
}

// The list holds the system's printers, the default first, then the PDF file; without a
// printer the file is chosen already. Choosing it asks the file's name, and the DC prints there.
TEST(UiPrint, ThePdfFileIsOfferedAfterThePrintersAndItsNameIsAsked)
{
    platform::ui::CTestDriver driver;
    testsupport::TempDir dir;
    const std::vector<CString> printers = CPrintDialog::AvailablePrinters();
    const std::string pdf = dir.file("chosen.pdf");
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_RETURNDC);
    dlg.SetPaperSize(72, 72);
    std::vector<CString> entries;
    int nInitial = -1;
    driver.AnswerDialog([&](CWnd* p) {
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString strEntry;
            pList->GetLBText(i, strEntry);
            entries.push_back(strEntry);
        }
        nInitial = pList->GetCurSel();
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
        driver.ClickButton(p, IDOK);
    });
    driver.AnswerFileDialog(pdf.c_str());
    ASSERT_EQ(dlg.DoModal(), IDOK);

    ASSERT_EQ(entries.size(), printers.size() + 1);
    EXPECT_TRUE(std::equal(printers.begin(), printers.end(), entries.begin()));
    EXPECT_STREQ(entries.back(), "PDF file");
    EXPECT_EQ(nInitial, 0); // the default printer, or the file when there is none
    ASSERT_EQ(driver.Transcript().size(), 2u);
    EXPECT_EQ(driver.Transcript()[1].kind, platform::ui::ShownPrompt::FileSave);
    EXPECT_NE(std::string(driver.Transcript()[1].strText).find("*.pdf"), std::string::npos);
    EXPECT_TRUE(dlg.PrintsToFile());
    EXPECT_STREQ(dlg.m_strPrintToFile, pdf.c_str());

    // The DC made on OK prints into the file, on the paper set.
    CPrinterDC dc;
    ASSERT_TRUE(dc.Attach(dlg.m_pd.hDC));
    dlg.m_pd.hDC = nullptr;
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(LOGPIXELSX));
    ASSERT_GT(dc.StartDoc("chosen"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    ASSERT_EQ(RenderPdf(dir, pdf), 1);
    EXPECT_EQ(InkOf(dir.file("page1.pgm")).nWidth, 72);
}

// The page is the paper the caller sets, upright or turned when wider than high; A4 when none.
TEST(UiPrint, ThePrintedPageIsThePaperSet)
{
    struct Case {
        double dWidthPt, dHeightPt;
        int nPageWidth, nPageHeight;
    };
    const Case cases[] = {
        {792, 612, 792, 612}, // Letter turned
        {612, 792, 612, 792}, // Letter upright
        {144, 144, 144, 144}, // a square
        {0, 0, 595, 842},     // none: A4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dWidthPt) + " x " + std::to_string(c.dHeightPt));
        testsupport::TempDir dir;
        const std::string pdf = dir.file("paper.pdf");
        CPrintDialog dlg(FALSE);
        dlg.m_strPrintToFile = pdf.c_str();
        dlg.SetPaperSize(c.dWidthPt, c.dHeightPt);
        ASSERT_TRUE(dlg.GetDefaults());
        CPrinterDC dc;
        ASSERT_TRUE(dc.Attach(dlg.CreatePrinterDC()));
        const int nDpi = dc.GetDeviceCaps(LOGPIXELSX);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), c.nPageWidth * nDpi / 72);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), c.nPageHeight * nDpi / 72);
        ASSERT_GT(dc.StartDoc("paper"), 0);
        ASSERT_GT(dc.StartPage(), 0);
        DrawInchSquare(dc);
        ASSERT_GT(dc.EndDoc(), 0);
        dc.DeleteDC();

        ASSERT_EQ(RenderPdf(dir, pdf), 1);
        const PageInk ink = InkOf(dir.file("page1.pgm"));
        EXPECT_EQ(ink.nWidth, c.nPageWidth);
        EXPECT_EQ(ink.nHeight, c.nPageHeight);
        EXPECT_EQ(ink.right - ink.left, 72);
        EXPECT_EQ(ink.bottom - ink.top, 72);
    }
}

} // namespace
