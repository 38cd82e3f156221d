// The Export, Page Setup, Print and Image Info commands of the program as a user runs them:
// the files they write judged by ImageMagick and Ghostscript, the selection the export makes
// for itself, the page stored in the document, and the list of linked files.
#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/dialogs/imageinfodlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/linkedfileitem.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/printinfo.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using programtest::ProgramTest;

// The dark pixels' box of a picture: left, top inclusive, right, bottom exclusive.
struct InkBox {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const InkBox&) const = default;
};

InkBox InkOfGrey(const std::vector<unsigned char>& grey, int w, int h)
{
    InkBox box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (grey[size_t(y) * w + x] >= 128)
                continue;
            if (box.left < 0 || x < box.left)
                box.left = x;
            if (box.top < 0)
                box.top = y;
            box.right = std::max(box.right, x + 1);
            box.bottom = y + 1;
        }
    return box;
}

// Ghostscript's grey rendering of a PostScript or PDF page at nDpi: the pixels, top row first.
std::vector<unsigned char> RenderPage(const testsupport::TempDir& dir, const std::string& path, int nDpi, int& w, int& h)
{
    return testsupport::RenderFileGrey(dir, path, nDpi, w, h);
}

// A 24-bit BMP's pixels as grey, top row first.
std::vector<unsigned char> BmpGrey(const std::string& path, int& w, int& h)
{
    const std::string bytes = testsupport::ReadFileBytes(path);
    if (bytes.size() < 54)
        return {};
    const auto le32 = [&](size_t at) {
        return int(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
                   uint8_t(bytes[at + 3]) << 24);
    };
    w = le32(18);
    h = le32(22);
    const size_t stride = (size_t(w) * 24 + 31) / 32 * 4;
    std::vector<unsigned char> grey(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = 54 + size_t(h - 1 - y) * stride + size_t(x) * 3;
            grey[size_t(y) * w + x] = uint8_t(bytes[at + 1]);
        }
    return grey;
}

class ExportCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        CMDIChildWnd* pChild = Frame()->MDIGetActive();
        m_pView = dynamic_cast<COrvantaView*>(pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pAll = m_pView->GetDocument()->GetCurAllLayer();
        m_pLayer = m_pAll->m_LayerList.GetHead();
    }
    CRectangle* AddRectangle(double x0, double y0, double x1, double y1)
    {
        auto* pRect = new CRectangle(CFPoint(x0, y0), CFPoint(x1, y1), 0.0);
        m_pLayer->m_Graphes.AddItem(pRect);
        return pRect;
    }
    // Runs Export; the dialog gets the type, the resolution (BMP) and the name in m_dir.
    void Export(int nType, const std::string& name, const char* pszResolution = "300")
    {
        Driver().AnswerDialog([&](CWnd* p) {
            platform::ui::ChooseComboItem(p, cmb1, nType - 1);
            if (nType == kExportBMP)
                platform::ui::EnterText(Driver(), p, IDC_EXPORT_RESOLUTION, pszResolution);
            Driver().SetItemText(p, edt2, m_dir.path().c_str());
            Driver().SetItemText(p, edt1, name.c_str());
            Driver().ClickButton(p, IDOK);
        });
        Driver().SendCommand(m_pView, ID_FILE_EXPORT);
        Driver().Pump();
    }

    // Page Setup on the view: the named paper, turned, kept as the default for new drawings.
    void SetUpPageAsDefault(CView* pView, const std::string& paper)
    {
        Driver().AnswerDialog([&](CWnd* p) {
            size_t nCount = 0;
            const PaperTableEntry* pTable = GetPaperTable(nCount);
            for (size_t i = 0; i < nCount; ++i)
                if (pTable[i].pszName == paper)
                    platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, int(i));
            Driver().ClickButton(p, IDC_PAGE_LANDSCAPE);
            Driver().ClickButton(p, IDC_PAGE_DEFAULT);
            Driver().ClickButton(p, IDOK);
        });
        Driver().SendCommand(pView, ID_PAGE_SETUP);
        Driver().Pump();
    }

    COrvantaView* m_pView = nullptr;
    CAllLayer* m_pAll = nullptr;
    CLayer* m_pLayer = nullptr;
};

} // namespace

TEST_F(ExportCommandsTest, BmpAndPostScriptOfTheDrawingAgree)
{
    AddRectangle(72, 144, 216, 216);
    Export(kExportBMP, "card.bmp");
    EXPECT_TRUE(m_pAll->IsSelectionEmpty()) << "the selection the export made is taken back";
    const std::string bmp = m_dir.file("card.bmp");
    // ImageMagick reads the picture: the rectangle's bounds at 300 dpi.
    const std::string identify = testsupport::RunCommand("identify -units PixelsPerInch -format '%w %h %x' '" + bmp + "'");
    int w = 0, h = 0;
    double dDpi = 0;
    std::istringstream(identify) >> w >> h >> dDpi;
    const CFRect bounds = m_pLayer->m_Graphes.m_ItemList.GetHead().m_pItem->GetBoundRect(FALSE);
    // Every pixel whose middle lies within the bounds.
    EXPECT_EQ(w, int(bounds.Width() * 300 / 72 + 0.5));
    EXPECT_EQ(h, int(bounds.Height() * 300 / 72 + 0.5));
    EXPECT_NEAR(dDpi, 300, 0.5);

    Export(kExportPostScript, "card.ps");
    int pw = 0, ph = 0;
    const auto page = RenderPage(m_dir, m_dir.file("card.ps"), 300, pw, ph);
    const InkBox onPage = InkOfGrey(page, pw, ph);
    int bw = 0, bh = 0;
    const auto bmpGrey = BmpGrey(bmp, bw, bh);
    const InkBox inBmp = InkOfGrey(bmpGrey, bw, bh);
    // The picture's top-left corner lies at the bounds' left and upper edge of the page.
    const int dx = int(bounds.left * 300 / 72 + 0.5), dy = ph - int(bounds.bottom * 300 / 72 + 0.5);
    EXPECT_NEAR(inBmp.left + dx, onPage.left, 1);
    EXPECT_NEAR(inBmp.right + dx, onPage.right, 1);
    EXPECT_NEAR(inBmp.top + dy, onPage.top, 1);
    EXPECT_NEAR(inBmp.bottom + dy, onPage.bottom, 1);
    EXPECT_EQ(Driver().Unanswered(), 0);
}

// A picture of a rectangle whose line is one pixel wide: every edge is drawn in the picture,
// its outer pixel column or row too, wherever the bounds end within a pixel (no white edge).
TEST_F(ExportCommandsTest, BmpKeepsTheOutermostPixelsOfTheDrawing)
{
    for (const double dRight : {216.0, 216.3, 216.6, 216.9}) {
        SCOPED_TRACE(dRight);
        m_pLayer->m_Graphes.DeleteAllItems();
        CRectangle* pRect = AddRectangle(72.2, 144.1, dRight, 215.7);
        pRect->m_LineCharacter.m_dWidth = 1.0;
        pRect->InvalidateBounds();
        Export(kExportBMP, "edges.bmp", "72");
        int w = 0, h = 0;
        const auto grey = BmpGrey(m_dir.file("edges.bmp"), w, h);
        ASSERT_GT(w, 2);
        ASSERT_GT(h, 2);
        // The middle row crosses the left and right edges, the middle column the upper and
        // lower ones.
        const auto inked = [&](int x, int y) { return grey[size_t(y) * w + x] < 128; };
        int nLeft = 0, nRight = 0, nTop = 0, nBottom = 0;
        for (int x = 0; x < w; ++x)
            (x < w / 2 ? nLeft : nRight) += inked(x, h / 2) ? 1 : 0;
        for (int y = 0; y < h; ++y)
            (y < h / 2 ? nTop : nBottom) += inked(w / 2, y) ? 1 : 0;
        EXPECT_EQ(nLeft, 1);
        EXPECT_EQ(nRight, 1);
        EXPECT_EQ(nTop, 1);
        EXPECT_EQ(nBottom, 1);
        EXPECT_TRUE(inked(w - 1, h / 2));
        EXPECT_TRUE(inked(0, h / 2));
        EXPECT_TRUE(inked(w / 2, 0));
        EXPECT_TRUE(inked(w / 2, h - 1));
    }
}

TEST_F(ExportCommandsTest, CancelLeavesTheSelectionAsItWas)
{
    CRectangle* pRect = AddRectangle(10, 10, 50, 50);
    AddRectangle(60, 60, 80, 80);
    Driver().AnswerDialog(IDCANCEL);
    Driver().SendCommand(m_pView, ID_FILE_EXPORT);
    EXPECT_TRUE(m_pAll->IsSelectionEmpty());

    m_pAll->m_SelectedList.AddSelectedItem(CGExtItem(pRect));
    Driver().AnswerDialog(IDCANCEL);
    Driver().SendCommand(m_pView, ID_FILE_EXPORT);
    EXPECT_EQ(m_pAll->m_SelectedList.GetCount(), 1);
}

TEST_F(ExportCommandsTest, PageSetupStoresThePageAndMarksTheDrawingChanged)
{
    COrvantaDoc* pDoc = m_pView->GetDocument();
    EXPECT_FALSE(pDoc->IsModified());
    SetUpPageAsDefault(m_pView, "A5");
    EXPECT_EQ(pDoc->m_PaperSize.m_strName, "A5");
    EXPECT_EQ(pDoc->m_PaperSize.m_bLandscape, 1);
    EXPECT_NEAR(pDoc->m_PaperSize.m_dWidth, 210 / 25.3995, 1e-9);
    EXPECT_NEAR(pDoc->m_PaperSize.m_dHeight, 148 / 25.3995, 1e-9);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(m_pView->GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(App().m_DefaultPaper.m_strName, "A5");
    EXPECT_EQ(App().m_DefaultPaper.m_bLandscape, 1);
    // The next new drawing takes it.
    EXPECT_STREQ(DocumentDefaults().paper.m_strName, "A5");
    EXPECT_EQ(DocumentDefaults().paper.m_bLandscape, 1);
    // Closing the program at the end then asks nothing, and the frame and its tools go.
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(ExportCommandsTest, PageSetupsDefaultPageIsTheNextStartsPage)
{
    SetUpPageAsDefault(m_pView, "A5");
    m_pView->GetDocument()->SetModifiedFlag(FALSE);
    // The program writes its settings as it ends and reads them as it starts again.
    Stop();
    ASSERT_TRUE(Start());
    const auto pageOfTheActiveDrawing = [&] {
        auto* pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
        return pView->GetDocument()->m_PaperSize;
    };
    const CPaperSize first = pageOfTheActiveDrawing();
    Driver().SendCommand(Frame(), ID_FILE_NEW);
    Driver().Pump();
    const CPaperSize added = pageOfTheActiveDrawing();
    for (const CPaperSize& page : {first, added}) {
        EXPECT_STREQ(page.m_strName, "A5");
        EXPECT_EQ(page.m_bLandscape, 1);
        EXPECT_NEAR(page.m_dWidth, 210 / 25.3995, 1e-9);
        EXPECT_NEAR(page.m_dHeight, 148 / 25.3995, 1e-9);
    }
}

TEST_F(ExportCommandsTest, PrintingIntoAPdfIsAtRealSizeAndMatchesThePostScript)
{
    // A 72-point square, an inch from the page's lower left corner, drawn with a line of two
    // points (the ink reaches a point past the square each way), so that the 300-dpi page
    // keeps it dark at 72 dpi.
    AddRectangle(72, 72, 144, 144)->m_LineCharacter.m_dWidth = 2.0;
    const std::string pdf = m_dir.file("printed.pdf");
    platform::gdi::PrinterTarget target;
    target.strPdfFile = pdf.c_str();
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(target));
    ASSERT_GT(dc.StartDoc("drawing"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    const double dZoom = m_pView->m_Coords.m_Zoom.m_dZoom;
    m_pView->OnPrint(&dc, &info);
    EXPECT_EQ(m_pView->m_Coords.m_Zoom.m_dZoom, dZoom);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();

    int w = 0, h = 0;
    const auto printedGrey = RenderPage(m_dir, pdf, 72, w, h);
    const InkBox printed = InkOfGrey(printedGrey, w, h);
    EXPECT_NEAR(printed.right - printed.left, 74, 1);
    EXPECT_NEAR(printed.bottom - printed.top, 74, 1);
    EXPECT_NEAR(printed.left, 71, 1);
    EXPECT_NEAR(printed.bottom, h - 71, 1);

    Export(kExportPostScript, "page.ps");
    int pw = 0, ph = 0;
    const auto exportedGrey = RenderPage(m_dir, m_dir.file("page.ps"), 72, pw, ph);
    const InkBox exported = InkOfGrey(exportedGrey, pw, ph);
    EXPECT_NEAR(printed.left, exported.left, 1);
    EXPECT_NEAR(printed.top, exported.top, 1);
    EXPECT_NEAR(printed.right, exported.right, 1);
    EXPECT_NEAR(printed.bottom, exported.bottom, 1);
}

// Print as a user does without a printer: the dialog's PDF file, its name asked, and the
// page is the drawing's Letter paper turned by Page Setup, the square at real size on it.
TEST_F(ExportCommandsTest, PrintIntoAPdfFileIsOnTheDrawingsPaper)
{
    CPaperSize& paper = m_pView->GetDocument()->m_PaperSize;
    paper.m_strName = "Letter";
    paper.m_bLandscape = 1;
    ASSERT_TRUE(paper.SetSizeByName());
    AddRectangle(72, 72, 144, 144)->m_LineCharacter.m_dWidth = 2.0;
    const std::string pdf = m_dir.file("letter.pdf");
    PrintIntoPdf(m_pView, pdf);

    int w = 0, h = 0;
    const auto grey = RenderPage(m_dir, pdf, 72, w, h);
    EXPECT_EQ(w, 792);
    EXPECT_EQ(h, 612);
    const InkBox printed = InkOfGrey(grey, w, h);
    EXPECT_NEAR(printed.right - printed.left, 74, 1);
    EXPECT_NEAR(printed.bottom - printed.top, 74, 1);
    EXPECT_NEAR(printed.left, 71, 1);
    EXPECT_NEAR(printed.bottom, h - 71, 1);
}

// Print Setup's Landscape ticked on the drawing's own page and two copies, then Print into a PDF
// file: Ghostscript finds both copies, each on the drawing's A4 page lying wide.
TEST_F(ExportCommandsTest, PrintSetupsLandscapeAndCopiesReachThePrintedPdf)
{
    constexpr int kCopies = 2;
    // The drawing's A4 page in points, lying wide.
    constexpr int kTurnedWidth = 842;
    constexpr int kTurnedHeight = 595;
    AddRectangle(72, 72, 144, 144);
    Driver().AnswerDialog([&](CWnd* p) {
        platform::ui::ClickButtonWithMouse(Driver(), p, AFX_IDC_PRINT_LANDSCAPE);
        platform::ui::EnterText(Driver(), p, AFX_IDC_PRINT_COPIES, std::to_string(kCopies).c_str());
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(Frame(), ID_FILE_PRINT_SETUP);
    Driver().Pump();
    ASSERT_EQ(Driver().PendingAnswers(), 0u);
    const std::string pdf = m_dir.file("setup.pdf");
    PrintIntoPdf(m_pView, pdf);

    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -sOutputFile=" +
                                m_dir.file("setup%d.pgm") + " " + pdf + " 2>&1",
                            &nExit);
    ASSERT_EQ(nExit, 0);
    int nPages = 0;
    while (std::filesystem::exists(m_dir.file("setup" + std::to_string(nPages + 1) + ".pgm")))
        ++nPages;
    EXPECT_EQ(nPages, kCopies);
    int w = 0, h = 0;
    RenderPage(m_dir, pdf, 72, w, h);
    EXPECT_EQ(w, kTurnedWidth);
    EXPECT_EQ(h, kTurnedHeight);
}

namespace {

// The rows of a listing of poppler's tools (pdfimages -list, pdffonts) below its line of
// dashes, each cut into the columns the dashes mark (pdffonts, whose types hold spaces) or
// into its words where the dashes are one run (pdfimages).
std::vector<std::vector<std::string>> PopplerListing(const std::string& command)
{
    int nExit = -1;
    const std::string listing = testsupport::RunCommand(command + " 2>&1", &nExit);
    EXPECT_EQ(nExit, 0) << listing;
    std::istringstream lines(listing);
    std::string line;
    std::vector<std::pair<size_t, size_t>> columns;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(lines, line)) {
        if (columns.empty()) {
            if (line.rfind("---", 0) != 0)
                continue;
            for (size_t at = 0; (at = line.find('-', at)) != std::string::npos;) {
                const size_t end = std::min(line.find(' ', at), line.size());
                columns.emplace_back(at, end);
                at = end;
            }
            continue;
        }
        std::vector<std::string> row;
        // One run of dashes (pdfimages): the columns are the words, none of which holds a space.
        if (columns.size() == 1) {
            std::istringstream words(line);
            for (std::string word; words >> word;)
                row.push_back(word);
            rows.push_back(row);
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            // The last column runs to the end of the line; a name may be wider than its dashes.
            const size_t begin = columns[i].first;
            const size_t end = i + 1 < columns.size() ? columns[i + 1].first : line.size();
            std::string cell = begin < line.size() ? line.substr(begin, end - begin) : std::string();
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            row.push_back(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

// The pictures a PDF file holds, as pdfimages lists them: their width and height in pixels.
std::vector<std::pair<int, int>> PdfPictureSizes(const std::string& pdf)
{
    constexpr size_t kWidthColumn = 3, kHeightColumn = 4;
    std::vector<std::pair<int, int>> sizes;
    for (const auto& row : PopplerListing("pdfimages -list '" + pdf + "'")) {
        if (row.size() > kHeightColumn)
            sizes.emplace_back(std::atoi(row[kWidthColumn].c_str()), std::atoi(row[kHeightColumn].c_str()));
    }
    return sizes;
}

// The fonts a PDF file uses, as pdffonts lists them: each name and whether it is embedded.
std::vector<std::pair<std::string, bool>> PdfFonts(const std::string& pdf)
{
    constexpr size_t kEmbeddedColumn = 3;
    std::vector<std::pair<std::string, bool>> fonts;
    for (const auto& row : PopplerListing("pdffonts '" + pdf + "'")) {
        if (row.size() > kEmbeddedColumn)
            fonts.emplace_back(row[0], row[kEmbeddedColumn] == "yes");
    }
    return fonts;
}

// Ghostscript's reading of the PDF's text.
std::string PdfText(const testsupport::TempDir& dir, const std::string& pdf)
{
    const std::string out = dir.file("text.txt");
    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" + out + "' '" + pdf +
                                "' 2>&1",
                            &nExit);
    EXPECT_EQ(nExit, 0);
    return testsupport::ReadFileBytes(out);
}

// A grey picture, top row first.
struct GreyPicture {
    std::vector<unsigned char> grey;
    int w = 0, h = 0;
    bool Below(int x, int y, int nLevel) const
    {
        return x >= 0 && y >= 0 && x < w && y < h && grey[size_t(y) * w + x] < nLevel;
    }
};

// Pixels from left, top up to right, bottom (exclusive).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The share of a's pixels in within and not in skip that are darker than nLevelA and have no
// pixel of b darker than nLevelB within one pixel (b's pixel (x, y) lying at (x + dx, y + dy)
// of a).
double UnmatchedInk(const GreyPicture& a, int nLevelA, const GreyPicture& b, int nLevelB, int dx, int dy,
                    const PixelBox& within, const PixelBox& skip)
{
    long nInk = 0, nUnmatched = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (!within.Contains(x, y) || skip.Contains(x, y) || !a.Below(x, y, nLevelA))
                continue;
            ++nInk;
            bool bFound = false;
            for (int v = -1; v <= 1 && !bFound; ++v)
                for (int u = -1; u <= 1 && !bFound; ++u)
                    bFound = b.Below(x - dx + u, y - dy + v, nLevelB);
            nUnmatched += !bFound;
        }
    return nInk > 0 ? double(nUnmatched) / nInk : 1.0;
}

} // namespace

// The showcase drawing, opened from its file as a user opens it, with a text file imported
// on it, printed into a PDF file: the page is the drawing's paper and carries the drawing as
// curves and text, not as a picture; Ghostscript renders it at 300 dpi as the BMP export
// draws it, within a pixel's rounding, and reads its text.
TEST_F(ExportCommandsTest, ASampleDrawingPrintsIntoAPdfFileAsCurvesAndText)
{
    const std::string drawing = m_dir.file("sample.vlm");
    int nExit = -1;
    testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " '" + drawing + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    ASSERT_TRUE(Start({drawing}));
    auto* pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    m_pView = pView;
    const std::string note = m_dir.file("note.txt");
    testsupport::WriteFileBytes(note, "Plate Seventeen\n");
    pView->ImportFile(note.c_str(), FALSE);
    Driver().Pump();

    const std::string pdf = m_dir.file("sample.pdf");
    PrintIntoPdf(pView, pdf);

    GreyPicture printed;
    printed.grey = RenderPage(m_dir, pdf, 300, printed.w, printed.h);
    EXPECT_NEAR(printed.w, pView->GetPageWidth() * 300, 2);
    EXPECT_NEAR(printed.h, pView->GetPageHeight() * 300, 2);
    // Curves and text, not a picture of the page (pdfimages lists no picture at all), and the
    // text in its font, which the file carries (pdffonts).
    EXPECT_EQ(PdfPictureSizes(pdf), (std::vector<std::pair<int, int>>()));
    const auto fonts = PdfFonts(pdf);
    ASSERT_FALSE(fonts.empty()) << "the text is set in a font";
    for (const auto& font : fonts)
        EXPECT_TRUE(font.second) << font.first << " is embedded";
    EXPECT_NE(PdfText(m_dir, pdf).find("Plate Seventeen"), std::string::npos);

    // The BMP export of the same drawing at 300 dpi covers the items' bounds, its top left
    // pixel at their left and upper edge on the page. Its lines are smoothed: every dark pixel
    // of the page it covers lies within a pixel of one the picture darkened, and every pixel
    // the picture made dark within a pixel of one of the page's. The text is left out of this
    // comparison: the picture draws it from its curves on whole points, the page in its font.
    CFRect bounds;
    bool bFirst = true;
    CAllLayer* pAll = pView->GetDocument()->GetCurAllLayer();
    CGItem* pText = nullptr;
    for (POSITION pos = pAll->m_LayerList.GetHeadPosition(); pos != nullptr;) {
        CGraphes& items = pAll->m_LayerList.GetNext(pos)->m_Graphes;
        for (POSITION item = items.m_ItemList.GetHeadPosition(); item != nullptr;) {
            pText = items.m_ItemList.GetNext(item).m_pItem;
            CFRect rc = pText->GetBoundRect(FALSE);
            rc.NormalizeRect();
            bounds = bFirst ? rc : CFRect(std::min(bounds.left, rc.left), std::min(bounds.top, rc.top),
                                          std::max(bounds.right, rc.right), std::max(bounds.bottom, rc.bottom));
            bFirst = false;
        }
    }
    ASSERT_NE(pText, nullptr); // the last item is the imported text
    Export(kExportBMP, "sample.bmp");
    GreyPicture exported;
    exported.grey = BmpGrey(m_dir.file("sample.bmp"), exported.w, exported.h);
    ASSERT_GT(exported.w, 0);
    const double dScale = 300.0 / 72;
    auto onPage = [&](const CFRect& rc) {
        return PixelBox{int(rc.left * dScale), printed.h - int(std::max(rc.top, rc.bottom) * dScale + 1),
                        int(rc.right * dScale + 1), printed.h - int(std::min(rc.top, rc.bottom) * dScale)};
    };
    CFRect rcText = pText->GetBoundRect(FALSE);
    rcText.NormalizeRect();
    const PixelBox textOnPage = onPage(rcText);
    const int dx = int(bounds.left * dScale + 0.5), dy = printed.h - int(bounds.bottom * dScale + 0.5);
    // The paper's height in whole points and the picture's rows rounded to whole pixels each
    // place the picture within a pixel of the computed spot: the best placement near it counts.
    double dBestPrinted = 1.0, dBestExported = 1.0;
    for (int v = -1; v <= 1; ++v)
        for (int u = -1; u <= 1; ++u) {
            const int x = dx + u, y = dy + v;
            const PixelBox pictureOnPage{x, y, x + exported.w, y + exported.h};
            const PixelBox textInPicture{textOnPage.left - x, textOnPage.top - y, textOnPage.right - x,
                                         textOnPage.bottom - y};
            const double dPrinted = UnmatchedInk(printed, 128, exported, 250, x, y, pictureOnPage, textOnPage);
            const double dExported = UnmatchedInk(exported, 128, printed, 128, -x, -y,
                                                  PixelBox{0, 0, exported.w, exported.h}, textInPicture);
            if (std::max(dPrinted, dExported) < std::max(dBestPrinted, dBestExported)) {
                dBestPrinted = dPrinted;
                dBestExported = dExported;
            }
        }
    EXPECT_LT(dBestPrinted, 0.01);
    EXPECT_LT(dBestExported, 0.01);
}

namespace {

// An item that paints by inverting what lies beneath it, which paper cannot do.
class CInvertingItem : public CGItem {
public:
    explicit CInvertingItem(const CFRect& rc) : m_rc(rc) {}
    CFRect GetBoundRect(BOOL /*bGeometryOnly*/) override { return m_rc; }
    BOOL Draw(CDC* pDC, CItemView* pView) override
    {
        const CPoint a = pView->DocToLogical(CFPoint(m_rc.left, m_rc.top));
        const CPoint b = pView->DocToLogical(CFPoint(m_rc.right, m_rc.bottom));
        const int nOldRop = pDC->SetROP2(R2_NOT);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        pDC->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        pDC->SelectObject(pOldPen);
        pDC->SetROP2(nOldRop);
        return TRUE;
    }
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& /*rcUpdate*/) override { return Draw(pDC, pView); }

private:
    CFRect m_rc;
};

} // namespace

// An inverting item goes to paper as a picture of its own part of the page (what lies beneath
// it inverted), the rest as curves: the printed page shows the inversion where it should be.
TEST_F(ExportCommandsTest, AnInvertingItemPrintsAsAPictureOfItsPart)
{
    // A black square, half of it under the inverting item, which turns it white and the
    // paper beside it black.
    AddRectangle(72, 72, 144, 144)->m_FillStruct.m_nKind = 2;
    m_pLayer->m_Graphes.AddItem(new CInvertingItem(CFRect(108, 72, 180, 144)));
    const std::string pdf = m_dir.file("inverted.pdf");
    platform::gdi::PrinterTarget target;
    target.strPdfFile = pdf.c_str();
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(target));
    ASSERT_GT(dc.StartDoc("drawing"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    m_pView->OnPrint(&dc, &info);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();

    // One picture, of the item's 72 x 72 points at 300 dpi.
    const auto pictures = PdfPictureSizes(pdf);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].first, 300, 1);
    EXPECT_NEAR(pictures[0].second, 300, 1);
    int w = 0, h = 0;
    const auto grey = RenderPage(m_dir, pdf, 72, w, h);
    auto at = [&](double x, double y) { return grey[size_t(h - int(y)) * w + size_t(x)]; };
    EXPECT_LT(at(90, 108), 128);  // the square outside the item: black
    EXPECT_GE(at(126, 108), 128); // the square under the item: white
    EXPECT_LT(at(162, 108), 128); // the paper under the item: black
    EXPECT_GE(at(200, 108), 128); // the paper beside: white
}

// Print Setup's choice is kept: the next Print starts from its printer and copies and prints
// on its paper.
TEST_F(ExportCommandsTest, PrintSetupsChoiceIsKeptForTheNextPrint)
{
    AddRectangle(72, 72, 144, 144)->m_LineCharacter.m_dWidth = 2.0;
    Driver().AnswerDialog([&](CWnd* p) {
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
        platform::ui::EnterText(Driver(), p, AFX_IDC_PRINT_COPIES, "3");
        auto* pPapers = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PAPER));
        ASSERT_NE(pPapers, nullptr);
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PAPER, pPapers->FindStringExact(-1, "A5"));
        Driver().ClickButton(p, AFX_IDC_PRINT_LANDSCAPE);
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(Frame(), ID_FILE_PRINT_SETUP);
    Driver().Pump();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);

    // Print: the dialog shows the kept choice; OK as it stands prints into the PDF file on A5
    // turned.
    const std::string pdf = m_dir.file("setup.pdf");
    CString strCopies, strPrinter;
    Driver().AnswerDialog([&](CWnd* p) {
        strCopies = Driver().GetItemText(p, AFX_IDC_PRINT_COPIES);
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetCurSel(), pList->GetCount() - 1);
        Driver().ClickButton(p, IDOK);
    });
    Driver().AnswerFileDialog(pdf.c_str());
    Driver().SendCommand(m_pView, ID_FILE_PRINT);
    Driver().Pump();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);
    EXPECT_EQ(std::string(strCopies), "3");
    int w = 0, h = 0;
    const auto grey = RenderPage(m_dir, pdf, 72, w, h);
    EXPECT_EQ(w, 595);
    EXPECT_EQ(h, 420);
    const InkBox printed = InkOfGrey(grey, w, h);
    EXPECT_NEAR(printed.left, 71, 1);
    EXPECT_NEAR(printed.bottom, h - 71, 1);
}

namespace {

// A linked picture or placed EPS file as the list sees it.
class CLinkedStandIn : public CGItem, public CLinkedFileItem {
public:
    CLinkedStandIn(int nType, std::string path, int nMode) : m_strPath(std::move(path)), m_nMode(nMode)
    {
        m_nType = nType;
    }
    CString GetLinkedPath() const override { return m_strPath.c_str(); }
    int GetLinkedColorMode() const override { return m_nMode; }
    const BYTE* GetDisplayPixels(int* pnWidth, int* pnHeight) const override
    {
        *pnWidth = 2;
        *pnHeight = 2;
        return m_Pixels;
    }

private:
    std::string m_strPath;
    int m_nMode;
    BYTE m_Pixels[16] = {};
};

} // namespace

TEST_F(ExportCommandsTest, ImageInfoListsEveryLinkedFileInDrawingOrder)
{
    m_pLayer->m_Graphes.AddItem(new CLinkedStandIn(ITEM_IMAGE, "/pics/a.tif", 4));
    m_pLayer->m_Graphes.AddItem(new CLinkedStandIn(ITEM_EPS, "/pics/b.eps", kLinkedFileModeEPS));
    // A picture in a group in a clip container whose clip path is a picture too: the path is
    // not listed.
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(new CLinkedStandIn(ITEM_IMAGE, "/pics/c.tif", 3)));
    auto* pClip = new CGClipItem(new CLinkedStandIn(ITEM_IMAGE, "/pics/clip.tif", 3));
    pClip->GetItemList().AddTail(pGroup);
    m_pLayer->m_Graphes.AddItem(pClip);
    // Hidden layers are listed too.
    CLayer* pHidden = m_pAll->AddLayer("Hidden");
    pHidden->m_bVisible = 0;
    pHidden->m_Graphes.AddItem(new CLinkedStandIn(ITEM_IMAGE, "/pics/d.tif", 9));

    std::vector<std::pair<CString, CString>> rows;
    int nImages = 0;
    Driver().AnswerDialog([&](CWnd* p) {
        auto* pList = static_cast<CListCtrl*>(platform::ui::DialogItem(p, IDC_IMAGEINFO_LIST));
        for (int i = 0; i < pList->GetItemCount(); ++i)
            rows.emplace_back(pList->GetItemText(i, 0), pList->GetItemText(i, 1));
        if (auto* pDialog = dynamic_cast<CImageInfoDlg*>(p))
            nImages = pDialog->m_pImageList->GetImageCount();
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_IMAGE_INFO);
    const std::vector<std::pair<CString, CString>> expected = {
        {"RGB", "/pics/a.tif"}, {"EPS", "/pics/b.eps"}, {"GRAY", "/pics/c.tif"}, {"9", "/pics/d.tif"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(nImages, 4);
}
