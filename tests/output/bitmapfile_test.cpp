// BMP pictures of a document area: the file's layout as an image reader sees it, and a
// picture assembled from several bands and strips that shows what one drawing of the whole
// area shows.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/export/bitmapfile.h"
#include "Dudoviza/export/outputrender.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/guilloche.h"
#include "Dudoviza/items/vein.h"
#include "Dudoviza/output/psexport.h"
#include "outside/general/progress.h"
#include "platform/core/exception.h"
#include "platform/core/file.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/items/damageddrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/output/testdrawing.h"
#include "tests/output/writertext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t Le32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

class BitmapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&m_screen);
        m_pLayer = outputtest::NewDrawing(m_doc);
        m_pAll = m_doc.m_pAllLayer;
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }

    void AddSelected(CGItem* pItem)
    {
        m_pLayer->m_Graphes.AddItem(pItem);
        pItem->GetSelectFlag() = 1;
    }

    // Writes the picture as the Export command does: the caller's file, removed on failure.
    BOOL Write(const std::string& name, UINT nDpi, CFRect area, COLORREF background)
    {
        CFile file;
        if (!file.Open(m_dir.file(name).c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            return FALSE;
        const BOOL bDone = WriteBitmapFile(nDpi, &area, m_pAll, &file, &background);
        file.Close();
        return bDone;
    }

    platform::ScreenMetrics m_screen;
    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
    CAllLayer* m_pAll = nullptr;
    CLayer* m_pLayer = nullptr;
};

} // namespace

TEST_F(BitmapFileTest, TwoByOneInchesAtThreeHundredDpi)
{
    AddSelected(new CRectangle(CFPoint(36, 18), CFPoint(108, 54), 0.0));
    // Not selected: not in the picture.
    m_pLayer->m_Graphes.AddItem(new CLine(CFPoint(0, 36), CFPoint(144, 36)));
    const COLORREF cream = RGB(255, 250, 200);
    ASSERT_TRUE(Write("card.bmp", 300, CFRect(0, 0, 144, 72), cream));

    const std::string bytes = testsupport::ReadFileBytes(m_dir.file("card.bmp"));
    ASSERT_EQ(bytes.size(), 540054u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bytes, 2), 540054u);
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(Le32(bytes, 18), 600u);
    EXPECT_EQ(Le32(bytes, 22), 300u);
    EXPECT_EQ(Le32(bytes, 34), 540000u);
    EXPECT_EQ(Le32(bytes, 38), 11811u); // 300 / 25.3995 x 1000 pixels per metre

    QImageReader reader(QString::fromStdString(m_dir.file("card.bmp")));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(image.size(), QSize(600, 300));
    // Document (x, y) is pixel (x x 300 / 72, (72 - y) x 300 / 72), top row first.
    const auto dark = [&](double x, double y) {
        const int px = int(x * 300 / 72), py = int((72 - y) * 300 / 72);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.rect().contains(px + dx, py + dy) && qGray(image.pixel(px + dx, py + dy)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark(72, 18));
    EXPECT_TRUE(dark(72, 54));
    EXPECT_TRUE(dark(36, 36));
    EXPECT_TRUE(dark(108, 36));
    EXPECT_FALSE(dark(72, 36));
    EXPECT_FALSE(dark(20, 36)); // the line that is not selected
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 250, 200));
    EXPECT_EQ(ProgressGetDepth(), 0);
}

// A screen width that is no multiple of four pixels makes strips whose rows have padding of
// their own; bands of 559 rows leave a last band of 23. The picture must still be the one
// drawing of the whole area, pixel for pixel away from the outlines.
TEST_F(BitmapFileTest, BandsAndStripsMakeOnePicture)
{
    m_screen.nWidth = 998;
    platform::PinScreenMetrics(&m_screen);
    // 600 x 408 points at 300 dpi: 2500 x 1700 pixels, rows of 7500 bytes; strips of 998,
    // 998 and 504 pixels; bands of 559, 559, 559 and 23 rows.
    const CFRect area(100, 200, 700, 608);
    constexpr int kW = 2500, kH = 1700;
    const auto compare = [&]() {
        EXPECT_TRUE(Write("wide.bmp", 300, area, RGB(255, 255, 255)));
        EXPECT_EQ(testsupport::ReadFileBytes(m_dir.file("wide.bmp")).size(), 54u + 7500u * kH);
        QImageReader reader(QString::fromStdString(m_dir.file("wide.bmp")));
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(kW, kH));
        // The writer shows what lies at each pixel's middle: the area half a pixel right and down.
        const double dHalf = 0.5 * 72.0 / 300.0;
        const CFRect sampled(area.left + dHalf, area.top - dHalf, area.right + dHalf, area.bottom - dHalf);
        const std::vector<BYTE> rows =
            RenderToRows(m_pAll, COutputArea(sampled, 300.0 / 72.0), OutputItems::Selection, kW, kH);
        if (image.size() != QSize(kW, kH) || rows.size() != size_t(7500) * kH)
            return testsupport::PixelComparison{};
        std::vector<bool> reference(size_t(kW) * kH), picture(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const BYTE* p = rows.data() + size_t(kH - 1 - y) * 7500 + size_t(x) * 3;
                reference[size_t(y) * kW + x] = (p[0] + p[1] + p[2]) / 3 < 128;
                picture[size_t(y) * kW + x] = qGray(image.pixel(x, y)) < 128;
            }
        return testsupport::CompareDarkPixels(reference, picture, kW, kH);
    };

    // Edges along the axes are drawn alike in pieces and in one go.
    AddSelected(new CRectangle(CFPoint(150, 250), CFPoint(650, 590), 0.0));
    AddSelected(new CRectangle(CFPoint(330, 320), CFPoint(350, 340), 0.0)); // across the first strip edge
    AddSelected(new CLine(CFPoint(100, 605), CFPoint(700, 605)));          // in the last, short band
    testsupport::PixelComparison cmp = compare();
    EXPECT_GT(cmp.dark, 9000);
    EXPECT_LE(cmp.differing, 4) << cmp.differing << " of " << cmp.dark;

    // A slanting line is cut at every strip and band edge and each piece starts its steps
    // afresh, so its pixels may move by one beside the line, never away from it.
    for (POSITION pos = m_pLayer->m_Graphes.m_ItemList.GetHeadPosition(); pos != nullptr;)
        m_pLayer->m_Graphes.m_ItemList.GetNext(pos).m_pItem->GetSelectFlag() = 0;
    AddSelected(new CLine(CFPoint(110, 210), CFPoint(690, 600)));
    cmp = compare();
    EXPECT_GT(cmp.dark, 2000);
    EXPECT_EQ(cmp.offOutline, 0);
}

// One writer making picture after picture in the memory it kept: each file holds the bytes of
// a picture made afresh, whatever size, resolution, background and selection came before.
TEST_F(BitmapFileTest, AKeptWriterMakesTheBytesOfAFreshOne)
{
    m_screen.nWidth = 998;
    platform::PinScreenMetrics(&m_screen);
    AddSelected(new CRectangle(CFPoint(150, 250), CFPoint(650, 590), 0.0));
    AddSelected(new CLine(CFPoint(110, 210), CFPoint(690, 600)));
    CGItem* pCircle = new CCircle(CFPoint(400, 400), 120);
    AddSelected(pCircle);
    struct Case {
        const char* name;
        UINT nDpi;
        CFRect area;
        COLORREF background;
        BOOL bCircle;
    };
    const Case cases[] = {
        {"bands and strips", 300, CFRect(100, 200, 700, 608), RGB(255, 255, 255), TRUE},
        {"smaller, one band", 72, CFRect(100, 200, 700, 608), RGB(255, 250, 200), TRUE},
        {"as the first, circle left out", 300, CFRect(100, 200, 700, 608), RGB(255, 255, 255), FALSE},
        {"narrow and tall", 150, CFRect(390, 0, 410, 800), RGB(0, 0, 0), TRUE},
    };
    CBitmapFileWriter writer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pCircle->GetSelectFlag() = c.bCircle;
        ASSERT_TRUE(Write("fresh.bmp", c.nDpi, c.area, c.background));
        CFile file;
        ASSERT_TRUE(file.Open(m_dir.file("kept.bmp").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CFRect area = c.area;
        COLORREF background = c.background;
        ASSERT_TRUE(writer.Write(c.nDpi, &area, m_pAll, &file, &background));
        file.Close();
        const std::string fresh = testsupport::ReadFileBytes(m_dir.file("fresh.bmp"));
        EXPECT_GT(fresh.size(), 54u);
        EXPECT_TRUE(fresh == testsupport::ReadFileBytes(m_dir.file("kept.bmp")));
    }
}

TEST_F(BitmapFileTest, NothingUsefulIsRefused)
{
    AddSelected(new CLine(CFPoint(0, 0), CFPoint(100, 100)));
    struct Case {
        const char* name;
        UINT nDpi;
        CFRect area;
        bool bMessage;
    };
    const Case cases[] = {
        {"no pixels", 300, CFRect(10, 10, 10, 200), false},
        {"no resolution", 0, CFRect(0, 0, 100, 100), false},
        // 2 x 1 metres at 2400 dpi: far beyond the file's 32-bit sizes.
        {"too large", 2400, CFRect(0, 0, 5669, 2835), true},
        // One row longer than the band buffer holds: 1.5 million pixels wide.
        {"too wide", 300, CFRect(0, 0, 360000, 1), true},
    };
    for (const Case& c : cases) {
        const size_t nShown = m_driver.Transcript().size();
        if (c.bMessage)
            m_driver.AnswerMessageBox(IDOK);
        EXPECT_FALSE(Write("refused.bmp", c.nDpi, c.area, RGB(255, 255, 255))) << c.name;
        EXPECT_EQ(m_driver.Transcript().size() - nShown, c.bMessage ? 1u : 0u) << c.name;
        EXPECT_TRUE(testsupport::ReadFileBytes(m_dir.file("refused.bmp")).empty()) << c.name;
    }
}

TEST_F(BitmapFileTest, DiskSpaceAndFailedWrites)
{
    // A folder that cannot be asked passes; the write reports what goes wrong.
    EXPECT_TRUE(CheckDiskSpace("/no/such/folder/picture.bmp", 100));
    EXPECT_TRUE(CheckDiskSpace(m_dir.file("picture.bmp").c_str(), 100));
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_FALSE(CheckDiskSpace(m_dir.file("picture.bmp").c_str(), ~0ull));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, CString("磁盘空间不够!"));

    // A file that cannot be written: the exception reaches the caller and the progress
    // display is closed.
    AddSelected(new CLine(CFPoint(0, 0), CFPoint(100, 100)));
    const std::string path = m_dir.file("readonly.bmp");
    { CFile create(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
    CFile file(path.c_str(), CFile::modeRead);
    CFRect area(0, 0, 100, 100);
    COLORREF white = RGB(255, 255, 255);
    bool bThrown = false;
    try {
        WriteBitmapFile(72, &area, m_pAll, &file, &white);
    } catch (CFileException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(ProgressGetDepth(), 0);
}

namespace {

CPolyLine* Triangle(double x, double y)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 120, y), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 40, y + 100), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    p->m_LineCharacter.m_dWidth = 4.0;
    return p;
}

// A guilloche holding a filled ellipse and a stroked triangle, placed by a turn and a move.
CGItem* PlacedGuilloche()
{
    auto* pEllipse = new CEllipse(CFPoint(40, 60), CFPoint(120, 60), 25);
    pEllipse->m_FillStruct.m_nKind = FILL_WINDING;
    auto* pGuilloche = new CGuilloche;
    pGuilloche->AddItemAt(Triangle(20, 20), CFPoint(0, 0));
    pGuilloche->AddMember(pEllipse, CFPoint(0, 0));
    pGuilloche->RotateCS(CFPoint(0, 0), CFComplex(0.8, 0.6));
    pGuilloche->Offset(150, 20);
    return pGuilloche;
}

// The same members enlarged: their lines widen with the placement, as under PostScript's concat.
CGItem* ScaledGuilloche()
{
    auto* pGuilloche = new CGuilloche;
    pGuilloche->AddItemAt(Triangle(0, 0), CFPoint(0, 0));
    pGuilloche->Scale(2.0, 1.5);
    pGuilloche->Offset(20, 20);
    return pGuilloche;
}

} // namespace

// The picture and Ghostscript's rendering of the PostScript export of the same item cover the
// same pixels but along the outlines, for every kind of item the picture draws.
TEST_F(BitmapFileTest, PictureAgreesWithPostScriptOnEveryKind)
{
    constexpr int kW = 300, kH = 200;
    struct Case {
        const char* name;
        CGItem* (*make)();
        int nMinDark;
    };
    const Case cases[] = {
        {"line", [] { return static_cast<CGItem*>(new CLine(CFPoint(20, 20), CFPoint(280, 180))); }, 1500},
        {"rectangle", [] { return static_cast<CGItem*>(new CRectangle(CFPoint(40, 30), CFPoint(260, 170), 0.0)); }, 4000},
        {"circle", [] { return static_cast<CGItem*>(new CCircle(CFPoint(150, 100), 80)); }, 2500},
        {"guilloche", PlacedGuilloche, 3000},
        {"scaled guilloche", ScaledGuilloche, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrvantaDoc doc;
        CLayer* pLayer = outputtest::NewDrawing(doc);
        CGItem* pItem = c.make();
        if (pItem->GetItemType() != ITEM_GUILLOCHE)
            pItem->m_LineCharacter.m_dWidth = 10.0; // wide enough that one pixel along the edges is a small part
        pLayer->m_Graphes.AddItem(pItem);
        pItem->GetSelectFlag() = 1;

        const std::vector<BYTE> rows =
            RenderToRows(doc.m_pAllLayer, COutputArea(CFRect(0, 0, kW, kH), 1.0), OutputItems::Selection, kW, kH);
        const std::string page = testsupport::PostScriptProlog() + "0 0 .setfilladjust2\n" +
                                 outputtest::WriterText([&](CPSExport& e, CFile* f) { pItem->OutputPS(f, 0, &e); }) +
                                 "\nshowpage\n";
        const std::vector<unsigned char> grey = testsupport::RenderGrey(m_dir, page, kW, kH);
        constexpr size_t kRowBytes = (kW * 3 + 3) / 4 * 4;
        ASSERT_EQ(rows.size(), kRowBytes * kH);
        ASSERT_EQ(grey.size(), size_t(kW) * kH);
        std::vector<bool> ghostscript(size_t(kW) * kH), picture(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const BYTE* p = rows.data() + size_t(kH - 1 - y) * kRowBytes + size_t(x) * 3;
                picture[size_t(y) * kW + x] = (p[0] + p[1] + p[2]) / 3 < 128;
                ghostscript[size_t(y) * kW + x] = grey[size_t(y) * kW + x] < 128;
            }
        const testsupport::PixelComparison cmp = testsupport::CompareDarkPixels(ghostscript, picture, kW, kH);
        EXPECT_GT(cmp.dark, c.nMinDark);
        EXPECT_EQ(cmp.offOutline, 0);
        EXPECT_LT(cmp.differing, cmp.dark / 6) << cmp.differing << " of " << cmp.dark;
    }
}

namespace {

CFigure OpenFigure(std::initializer_list<CPLPoint> points)
{
    CFigure figure;
    for (const CPLPoint& p : points)
        figure.m_PointArray.Add(p);
    return figure;
}

// Stroked 8 points wide in black over a light fill (or none): a closing edge the one
// rendering strokes and the other leaves out is a band of ink wider than a pixel.
template <typename Item>
Item* OpenFigureItem(Item* pItem, bool bFilled)
{
    pItem->m_LineCharacter.m_dWidth = 8.0;
    if (bFilled) {
        pItem->m_FillStruct.m_nKind = FILL_WINDING;
        SetColorCMYK(&pItem->m_FillStruct.m_Color, "Tint", 0, 0, 0, 40);
    }
    return pItem;
}

// A pixel dark in one rendering and light in the other lies within a pixel of the other's
// outline, both ways round: the two cover the same ink but along the edges. The screen's
// curves run through control points rounded to whole pixels, which may move a curve's crest
// a pixel further: a few pixels are let pass for that.
constexpr int kCurveRoundingPixels = 8;
void ExpectSameInkWithinAPixel(const std::vector<bool>& a, const std::vector<bool>& b, int w, int h)
{
    const testsupport::PixelComparison ab = testsupport::CompareDarkPixels(a, b, w, h);
    const testsupport::PixelComparison ba = testsupport::CompareDarkPixels(b, a, w, h);
    EXPECT_GT(ab.dark, 2000);
    EXPECT_LE(ab.offOutline, kCurveRoundingPixels);
    EXPECT_LE(ba.offOutline, kCurveRoundingPixels);
}

} // namespace

// A filled and stroked item closes its open figures before it strokes them on screen and in
// the picture (the fill and the stroke go in one step that closes every open figure); the
// printed plate shows the same closing edges. An unfilled open figure stays open in all.
TEST_F(BitmapFileTest, OpenFiguresPrintAsThePictureShowsThem)
{
    constexpr int kW = 320, kH = 300;
    // An open V, filled; a vein of an open curve and a closed triangle, filled; and an open
    // V without fill.
    AddSelected(OpenFigureItem(damageddrawing::Path({CFPoint(20, 20), CFPoint(80, 150), CFPoint(140, 20)}), true));
    CPath veinPath;
    veinPath.m_FigureArray.Add(OpenFigure({CPLPoint(CFPoint(170, 30), PL_MOVETO), CPLPoint(CFPoint(190, 190), PL_BEZIERTO),
                                           CPLPoint(CFPoint(270, 190), PL_BEZIERTO), CPLPoint(CFPoint(300, 40), PL_BEZIERTO)}));
    veinPath.m_FigureArray.Add(OpenFigure({CPLPoint(CFPoint(210, 60), PL_MOVETO), CPLPoint(CFPoint(250, 60), PL_LINETO),
                                           CPLPoint(CFPoint(230, 100), PL_LINETO), CPLPoint(CFPoint(210, 60), PL_CLOSEFIGURE)}));
    AddSelected(OpenFigureItem(new CVein(veinPath), true));
    AddSelected(OpenFigureItem(damageddrawing::Path({CFPoint(40, 200), CFPoint(100, 280), CFPoint(160, 200)}), false));

    ASSERT_TRUE(Write("page.bmp", 72, CFRect(0, 0, kW, kH), RGB(255, 255, 255)));
    const QImage picture(QString::fromStdString(m_dir.file("page.bmp")));
    ASSERT_EQ(picture.size(), QSize(kW, kH));
    std::vector<bool> pictureDark(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pictureDark[size_t(y) * kW + x] = qGray(picture.pixel(x, y)) < 128;

    for (int nFormat : {1, 2}) {
        SCOPED_TRACE(nFormat == 1 ? "PostScript" : "EPS");
        const std::string name = nFormat == 1 ? "page.ps" : "page.eps";
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = nFormat;
        CPSExport exporter(request.strPathName);
        ASSERT_TRUE(exporter.ExportPostScript(&m_doc, request));
        const std::vector<unsigned char> grey = testsupport::RenderGrey(
            m_dir, "0 0 .setfilladjust2\n" + testsupport::ReadFileBytes(m_dir.file(name)) + (nFormat == 2 ? "\nshowpage\n" : ""), kW, kH);
        ASSERT_EQ(grey.size(), size_t(kW) * kH);
        std::vector<bool> printedDark(grey.size());
        for (size_t i = 0; i < grey.size(); ++i)
            printedDark[i] = grey[i] < 128;
        ExpectSameInkWithinAPixel(printedDark, pictureDark, kW, kH);
    }
}
