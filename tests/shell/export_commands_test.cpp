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
#include "Dudoviza/shell/frame/commandids.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "platform/gdi/printerdc.h"
#include "platform/ui/combobox.h"
#include "platform/ui/printdialog.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/printinfo.h"
#include "platform/ui/testing/dialogdriver.h"
#include "tests/shell/programtest.h"
#include "tests/support/runcommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    const std::string out = dir.file("page.pgm");
    int nExit = -1;
    testsupport::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -dGraphicsAlphaBits=1 -r" +
                                std::to_string(nDpi) + " -sOutputFile='" + out + "' '" + path + "' 2>&1",
                            &nExit);
    EXPECT_EQ(nExit, 0);
    const std::string bytes = testsupport::ReadFileBytes(out);
    std::istringstream in(bytes);
    // "P5", width, height and the largest value, with '#' comment lines between them.
    std::string magic;
    in >> magic;
    int fields[3] = {};
    for (int& nField : fields) {
        std::string comment;
        while (in >> std::ws && in.peek() == '#')
            std::getline(in, comment);
        in >> nField;
    }
    w = fields[0];
    h = fields[1];
    in.get();
    std::vector<unsigned char> grey(size_t(w) * h);
    in.read(reinterpret_cast<char*>(grey.data()), std::streamsize(grey.size()));
    return grey;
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
    Driver().AnswerDialog([&](CWnd* p) {
        size_t nCount = 0;
        const PaperTableEntry* pTable = GetPaperTable(nCount);
        for (size_t i = 0; i < nCount; ++i)
            if (std::string(pTable[i].pszName) == "A5")
                platform::ui::ChooseComboItem(p, IDC_PAGE_PAPER, int(i));
        Driver().ClickButton(p, IDC_PAGE_LANDSCAPE);
        Driver().ClickButton(p, IDC_PAGE_DEFAULT);
        Driver().ClickButton(p, IDOK);
    });
    Driver().SendCommand(m_pView, ID_PAGE_SETUP);
    Driver().Pump();
    EXPECT_EQ(pDoc->m_PaperSize.m_strName, "A5");
    EXPECT_EQ(pDoc->m_PaperSize.m_bLandscape, 1);
    EXPECT_NEAR(pDoc->m_PaperSize.m_dWidth, 210 / 25.3995, 1e-9);
    EXPECT_NEAR(pDoc->m_PaperSize.m_dHeight, 148 / 25.3995, 1e-9);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(m_pView->GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(m_pView->GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(App().m_DefaultPaper.m_strName, "A5");
    EXPECT_EQ(App().m_DefaultPaper.m_bLandscape, 1);
    // Closing the program at the end then asks nothing, and the frame and its tools go.
    pDoc->SetModifiedFlag(FALSE);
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
    Driver().AnswerDialog([&](CWnd* p) {
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
        Driver().ClickButton(p, IDOK);
    });
    Driver().AnswerFileDialog(pdf.c_str());
    Driver().SendCommand(m_pView, ID_FILE_PRINT);
    Driver().Pump();
    EXPECT_EQ(Driver().PendingAnswers(), 0u);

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

// The showcase drawing, opened from its file as a user opens it, printed into a PDF file:
// Ghostscript reads it, the page is the drawing's paper and the drawing is on it.
TEST_F(ExportCommandsTest, ASampleDrawingPrintsIntoAPdfFile)
{
    const std::string drawing = m_dir.file("sample.vlm");
    int nExit = -1;
    testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " '" + drawing + "' 2>&1", &nExit);
    ASSERT_EQ(nExit, 0);
    ASSERT_TRUE(Start({drawing}));
    auto* pView = dynamic_cast<COrvantaView*>(Frame()->MDIGetActive()->GetActiveView());
    ASSERT_NE(pView, nullptr);
    const std::string pdf = m_dir.file("sample.pdf");
    Driver().AnswerDialog([&](CWnd* p) {
        auto* pList = dynamic_cast<CComboBox*>(p->GetDlgItem(AFX_IDC_PRINT_PRINTER));
        ASSERT_NE(pList, nullptr);
        platform::ui::ChooseComboItem(p, AFX_IDC_PRINT_PRINTER, pList->GetCount() - 1);
        Driver().ClickButton(p, IDOK);
    });
    Driver().AnswerFileDialog(pdf.c_str());
    Driver().SendCommand(pView, ID_FILE_PRINT);
    Driver().Pump();

    int w = 0, h = 0;
    const auto grey = RenderPage(m_dir, pdf, 72, w, h);
    EXPECT_NEAR(w, pView->GetPageWidth() * 72, 1);
    EXPECT_NEAR(h, pView->GetPageHeight() * 72, 1);
    const InkBox ink = InkOfGrey(grey, w, h);
    EXPECT_GE(ink.left, 0);
    EXPECT_LT(ink.left, ink.right);
    EXPECT_LT(ink.top, ink.bottom);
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
