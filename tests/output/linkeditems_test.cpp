// The linked picture and the placed EPS file: placement from a picture's resolution, the
// archive form and the search for a moved file, the screen's scan conversion against Qt's own
// mapping of the picture, and the PostScript placement against the screen, judged by
// Ghostscript: rotated, mirrored and skewed pictures land where the screen draws them, and a
// placed EPS paints nothing outside its box.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/linked/gepsitem.h"
#include "Dudoviza/linked/gimageitem.h"
#include "Dudoviza/linked/quaddraw.h"
#include "Dudoviza/output/psexport.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/items/itemtest.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPointsPerInch = 72.0;

// The four colours of the quadrant picture, top-left, top-right, bottom-left, bottom-right.
enum Ink { White, Red, Green, Blue, Yellow, Other };

Ink Classify(int r, int g, int b)
{
    struct Ref {
        Ink ink;
        int r, g, b;
    };
    const Ref refs[] = {{White, 255, 255, 255}, {Red, 255, 0, 0}, {Green, 0, 255, 0}, {Blue, 0, 0, 255}, {Yellow, 255, 255, 0}};
    Ink best = Other;
    int nBest = 3 * 90 * 90;
    for (const Ref& ref : refs) {
        const int d = (r - ref.r) * (r - ref.r) + (g - ref.g) * (g - ref.g) + (b - ref.b) * (b - ref.b);
        if (d < nBest) {
            nBest = d;
            best = ref.ink;
        }
    }
    return best;
}

// Two pictures of the same scene of w x h pixels: how many are inked in the first, and on how
// many the two disagree away from the first's colour borders. Nearest-pixel mappings place a
// border up to a source pixel (here four device pixels) apart, so a pixel within kBorderReach
// of a border counts as on it.
constexpr int kBorderReach = 4;
struct InkComparison {
    int inked = 0;
    int differing = 0;
};

InkComparison CompareInks(const std::vector<Ink>& a, const std::vector<Ink>& b, int w, int h, int nReach = kBorderReach)
{
    InkComparison cmp;
    const auto nearBorder = [&](int x, int y) {
        const Ink ink = a[size_t(y) * w + x];
        for (int dy = -nReach; dy <= nReach; ++dy)
            for (int dx = -nReach; dx <= nReach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && a[size_t(ny) * w + nx] != ink)
                    return true;
            }
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            cmp.inked += a[i] != White;
            cmp.differing += a[i] != b[i] && !nearBorder(x, y);
        }
    return cmp;
}

// A table of placements, one a cell of a page, each turned (degrees, after the mirror and
// the skew), mirrored and skewed about the cell's centre. The turns include every quarter
// turn, where the writers take the edge lengths straight from the axes.
constexpr int kCell = 84;
constexpr int kCellColumns = 12;
// A picture pixel is 1.5 device pixels here: borders may lie that far apart.
constexpr int kCellBorderReach = 2;
// The quadrants of 60 x 30 points, less what a skew or turn leaves of whole pixels.
constexpr int kMinCellInk = 1500;
enum Mirror { NotMirrored, LeftToRight, TopToBottom };

struct Placement {
    double turn;
    Mirror mirror;
    double skew;
};

std::vector<Placement> PlacementTable()
{
    std::vector<double> turns;
    for (int a = 0; a <= 360; a += 30)
        turns.push_back(a);
    turns.push_back(250);
    std::vector<Placement> table;
    for (double skew : {0.0, 0.4})
        for (Mirror mirror : {NotMirrored, LeftToRight, TopToBottom})
            for (double turn : turns)
                table.push_back({turn, mirror, skew});
    return table;
}

int CellRows(size_t nCells)
{
    return int((nCells + kCellColumns - 1) / kCellColumns);
}

std::string Describe(const Placement& c)
{
    const char* const mirrors[] = {"", " mirrored", " mirrored top to bottom"};
    return "turned " + std::to_string(int(c.turn)) + mirrors[c.mirror] + (c.skew != 0 ? " skewed" : "");
}

void PlaceInCell(CGItem* p, const Placement& c, int nCell, int nRows)
{
    const CFPoint centre(kCell * (nCell % kCellColumns) + kCell / 2.0, kCell * (nRows - nCell / kCellColumns) - kCell / 2.0);
    p->Offset(centre.x - p->GetCenter(1).x, centre.y - p->GetCenter(1).y);
    if (c.skew != 0)
        p->Transform(CFMatrix(1, c.skew, -c.skew * centre.y, 0, 1, 0));
    if (c.mirror == LeftToRight)
        p->Scale(-1, 1);
    else if (c.mirror == TopToBottom)
        p->Scale(1, -1);
    p->Rotate(p->GetCenter(1), c.turn * kPi / 180);
}

std::vector<Ink> CellOf(const std::vector<Ink>& page, int nCell)
{
    const int w = kCell * kCellColumns;
    const int x0 = kCell * (nCell % kCellColumns), y0 = kCell * (nCell / kCellColumns);
    std::vector<Ink> cell;
    for (int y = y0; y < y0 + kCell; ++y)
        cell.insert(cell.end(), page.begin() + (size_t(y) * w + x0), page.begin() + (size_t(y) * w + x0 + kCell));
    return cell;
}

// The placements whose cells differ between the screen and Ghostscript, or are empty on
// screen, with their counts.
std::vector<std::string> DifferingCells(const std::vector<Placement>& table, const std::vector<Ink>& screen,
                                        const std::vector<Ink>& ghostscript, int nMinInked)
{
    std::vector<std::string> differing;
    for (size_t i = 0; i < table.size(); ++i) {
        const InkComparison cmp = CompareInks(CellOf(screen, int(i)), CellOf(ghostscript, int(i)), kCell, kCell, kCellBorderReach);
        if (cmp.inked < nMinInked || cmp.differing > cmp.inked / 50)
            differing.push_back(Describe(table[i]) + ": " + std::to_string(cmp.differing) + " of " + std::to_string(cmp.inked));
    }
    return differing;
}

class LinkedItemTest : public ::testing::Test {
protected:
    // A picture of four coloured quadrants, 40 x 20 pixels at the resolution given.
    std::string QuadrantPicture(const std::string& name, const std::string& density = "-density 72 -units PixelsPerInch")
    {
        const std::string path = m_dir.file(name);
        int nExit = -1;
        RunCommand("convert -size 20x10 xc:red xc:lime +append \\( -size 20x10 xc:blue xc:yellow +append \\) -append " +
                       density + " -type TrueColor '" + path + "' 2>&1",
                   &nExit);
        EXPECT_EQ(nExit, 0);
        return path;
    }

    CGImageItem* PlacedPicture(const std::string& path)
    {
        auto* p = new CGImageItem;
        p->SetFileName(path.c_str());
        EXPECT_TRUE(p->LoadPixels(kImagePlace, kImageDisplaySize));
        return p;
    }

    // The items drawn by the screen's code on a white page of w x h points, one pixel a point.
    std::vector<Ink> ScreenInks(const std::vector<CGItem*>& items, int w, int h)
    {
        itemtest::TestView view(w, h);
        CDC* pDC = view.GetViewDC();
        view.PrepareDC(pDC);
        for (CGItem* pItem : items)
            pItem->DrawPath(pDC, &view);
        view.ReleaseViewDC(pDC);
        std::vector<Ink> inks;
        for (COLORREF c : view.SurfacePixels())
            inks.push_back(Classify(GetRValue(c), GetGValue(c), GetBValue(c)));
        return inks;
    }

    // The quadrant picture as QPainter::drawImage maps it onto the item's corners on a white
    // page of w x h points, one pixel a point, within the device box when one is given.
    std::vector<Ink> QtMappedInks(CGImageItem* pItem, int w, int h, const CRect* pBox = nullptr)
    {
        QImage source(40, 20, QImage::Format_RGB32);
        QPainter sp(&source);
        sp.fillRect(0, 0, 20, 10, Qt::red);
        sp.fillRect(20, 0, 20, 10, Qt::green);
        sp.fillRect(0, 10, 20, 10, Qt::blue);
        sp.fillRect(20, 10, 20, 10, Qt::yellow);
        sp.end();
        QPolygonF corners;
        for (int i = 0; i < kImageCornerCount; ++i)
            corners << QPointF(pItem->GetCorner(i).x, h - pItem->GetCorner(i).y);
        QTransform transform;
        const QPolygonF source4 = QPolygonF() << QPointF(0, 0) << QPointF(40, 0) << QPointF(40, 20) << QPointF(0, 20);
        EXPECT_TRUE(QTransform::quadToQuad(source4, corners, transform));
        QImage reference(w, h, QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        if (pBox != nullptr)
            painter.setClipRect(QRect(pBox->left, pBox->top, pBox->Width(), pBox->Height()));
        painter.setTransform(transform);
        painter.drawImage(0, 0, source);
        painter.end();
        std::vector<Ink> inks;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb rgb = reference.pixel(x, y);
                inks.push_back(Classify(qRed(rgb), qGreen(rgb), qBlue(rgb)));
            }
        return inks;
    }

    std::vector<Ink> ScreenInks(CGItem* pItem, int w, int h) { return ScreenInks(std::vector<CGItem*>{pItem}, w, h); }

    // A drawing holding the items (it takes them) exported as PostScript and rendered by
    // Ghostscript in colour at one pixel a point, top row first.
    std::vector<Ink> GhostscriptInks(const std::vector<CGItem*>& items, int w, int h)
    {
        COrvantaDoc doc;
        CLayer* pLayer = outputtest::NewDrawing(doc);
        // The page clips what is written: it takes all that is rendered.
        doc.m_PaperSize.m_dWidth = std::max(doc.m_PaperSize.m_dWidth, w / kPointsPerInch);
        doc.m_PaperSize.m_dHeight = std::max(doc.m_PaperSize.m_dHeight, h / kPointsPerInch);
        for (CGItem* pItem : items)
            pLayer->m_Graphes.AddItem(pItem);
        PSExportRequest request;
        request.strPathName = m_dir.file("page.ps").c_str();
        request.strFileTitle = "page.ps";
        CPSExport exporter(request.strPathName);
        EXPECT_TRUE(exporter.ExportPostScript(&doc, request));
        const std::string ppm = m_dir.file("page.ppm");
        int nExit = -1;
        testsupport::RunGhostscript(m_dir, ReadFileBytes(m_dir.file("page.ps")),
                                    "-sDEVICE=ppmraw -r72 -g" + std::to_string(w) + "x" + std::to_string(h) +
                                        " -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -sOutputFile='" + ppm + "'",
                                    &nExit);
        EXPECT_EQ(nExit, 0);
        QImage image(QString::fromStdString(ppm));
        std::vector<Ink> inks;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                inks.push_back(Classify(qRed(c), qGreen(c), qBlue(c)));
            }
        return inks;
    }
    std::vector<Ink> GhostscriptInks(CGItem* pItem, int w, int h) { return GhostscriptInks(std::vector<CGItem*>{pItem}, w, h); }

    // The EPS file of the folder with epstool's TIFF preview added, as another file there.
    bool AddPreview(const std::string& from, const std::string& to)
    {
        int nExit = -1;
        RunCommand("epstool --quiet --add-tiff-preview --device tiff24nc '" + m_dir.file(from) + "' '" + m_dir.file(to) +
                       "' 2>&1",
                   &nExit);
        return nExit == 0;
    }

    // The placement table, one item (as make gives it) a cell, drawn by the screen's code and
    // printed on one page: the placements whose cells differ.
    template <typename Make>
    std::vector<std::string> TableDifferences(Make make)
    {
        const std::vector<Placement> table = PlacementTable();
        const int nRows = CellRows(table.size());
        const int w = kCell * kCellColumns, h = kCell * nRows;
        platform::ScreenMetrics screen;
        platform::PinScreenMetrics(&screen);
        std::vector<CGItem*> items;
        for (size_t i = 0; i < table.size(); ++i) {
            CGItem* p = make();
            PlaceInCell(p, table[i], int(i), nRows);
            items.push_back(p);
        }
        const std::vector<Ink> screenInks = ScreenInks(items, w, h);
        const std::vector<Ink> gsInks = GhostscriptInks(items, w, h);
        platform::PinScreenMetrics(nullptr);
        if (gsInks.size() != screenInks.size())
            return {"no page from Ghostscript"};
        return DifferingCells(table, screenInks, gsInks, kMinCellInk);
    }

    platform::ui::CTestDriver m_driver;
    TempDir m_dir;
};

} // namespace

TEST_F(LinkedItemTest, PictureIsPlacedByItsResolution)
{
    struct Case {
        const char* name;
        const char* density;
        double w, h;
    };
    // 40 x 20 pixels.
    const Case cases[] = {
        {"dpi.tif", "-density 300 -units PixelsPerInch", 9.6, 4.8},
        {"dpcm.bmp", "-density 40 -units PixelsPerCentimeter", 40 / (40 / 28.347014705014), 20 / (40 / 28.347014705014)},
        // An implausible resolution places four pixels a point.
        {"huge.bmp", "-density 200000 -units PixelsPerCentimeter", 10, 5},
        {"none.tga", "", 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGImageItem> p(PlacedPicture(QuadrantPicture(c.name, c.density)));
        EXPECT_NEAR(p->GetCorner(0).x, 0, 1e-9);
        EXPECT_NEAR(p->GetCorner(0).y, c.h, 1e-6);
        EXPECT_NEAR(p->GetCorner(1).x, c.w, 1e-6);
        EXPECT_NEAR(p->GetCorner(2).y, 0, 1e-9);
        const CFRect r = p->GetBoundRect(1);
        EXPECT_NEAR(r.Width(), c.w, 1e-6);
        EXPECT_EQ(p->GetImageWidth(), 40);
        EXPECT_EQ(p->GetColorMode(), IMAGE_MODE_RGB);
        EXPECT_EQ(p->GetChannelCount(), 3);
    }
    // 600 x 300 pixels at 300 dpi are 144 x 72 points.
    int nExit = -1;
    RunCommand("convert -size 600x300 xc:gray -density 300 -units PixelsPerInch '" + m_dir.file("big.jpg") + "'", &nExit);
    std::unique_ptr<CGImageItem> p(PlacedPicture(m_dir.file("big.jpg")));
    EXPECT_NEAR(p->GetCorner(0).y, 72, 1e-6);
    EXPECT_NEAR(p->GetCorner(2).x, 144, 1e-6);
    EXPECT_EQ(p->GetCachedWidth(), 100);
    EXPECT_EQ(p->GetCachedHeight(), 50);
}

// Stored and loaded by class name, as a drawing holds it; a picture moved into the drawing's
// folder is found there; one found nowhere keeps its path and its place after the user
// cancels the search.
TEST_F(LinkedItemTest, ArchiveFindsAMovedPicture)
{
    std::filesystem::create_directories(m_dir.file("pics"));
    const std::string picture = QuadrantPicture("pics/Card.TIF");
    std::unique_ptr<CGImageItem> p(PlacedPicture(picture));
    p->Offset(5, 7);
    {
        CFile file(m_dir.file("drawing.vlm").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(p.get());
        ar.Close();
    }
    const auto load = [&]() {
        CFile file(m_dir.file("drawing.vlm").c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CObject* pObject = nullptr;
        ar >> pObject;
        return std::unique_ptr<CGImageItem>(dynamic_cast<CGImageItem*>(pObject));
    };
    const auto same = load();
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetFileName(), CString(picture.c_str()));
    EXPECT_EQ(same->GetCorner(3).x, 5);
    EXPECT_EQ(same->GetCorner(3).y, 7);
    EXPECT_NE(same->GetPixels(), nullptr);

    std::filesystem::rename(picture, m_dir.file("Card.TIF"));
    const auto moved = load();
    EXPECT_EQ(moved->GetFileName(), CString(m_dir.file("Card.TIF").c_str()));
    EXPECT_NE(moved->GetPixels(), nullptr);
    EXPECT_TRUE(m_driver.Transcript().empty());

    std::filesystem::remove(m_dir.file("Card.TIF"));
    m_driver.AnswerMessageBox(IDOK);
    m_driver.CancelFileDialog();
    const auto lost = load();
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetFileName(), CString(picture.c_str()));
    EXPECT_EQ(lost->m_bValid, 1);
    EXPECT_EQ(lost->GetPixels(), nullptr);
    ASSERT_EQ(m_driver.Transcript().size(), 2u);
    EXPECT_NE(m_driver.Transcript()[0].strText.Find(picture.c_str()), -1);
    EXPECT_EQ(m_driver.Transcript()[1].strText, CString("图象文件|*.TIF||"));
}

// The screen's scan conversion maps the picture as Qt maps it with the same transform, but
// for pixels along the quadrant borders and the outline.
TEST_F(LinkedItemTest, ScanConversionMatchesQtMapping)
{
    constexpr int kW = 300, kH = 240;
    std::unique_ptr<CGImageItem> p(PlacedPicture(QuadrantPicture("q.tif")));
    p->Scale(4, 4);
    p->Offset(150 - p->GetCenter(1).x, 120 - p->GetCenter(1).y);
    const double cases[][2] = {{30, 1}, {-75, 1}, {0, -1}, {200, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        std::unique_ptr<CGImageItem> q(static_cast<CGImageItem*>(p->Clone(1)));
        q->Rotate(q->GetCenter(1), c[0] * kPi / 180);
        if (c[1] < 0)
            q->Scale(-1, 1);
        const std::vector<Ink> ours = ScreenInks(q.get(), kW, kH);
        const std::vector<Ink> qt = QtMappedInks(q.get(), kW, kH);
        const InkComparison cmp = CompareInks(qt, ours, kW, kH);
        EXPECT_GT(cmp.inked, 12000);
        EXPECT_LT(cmp.differing, cmp.inked / 200) << cmp.differing << " of " << cmp.inked;
    }
}

// Drawn into a clip box that cuts through it, a turned or upright picture keeps every pixel
// inside the box as it draws them whole, and as QPainter::drawImage draws them under the same
// transform and clip, and paints nothing outside: not the box's right column nor its bottom
// row, which lie past its last pixels.
TEST_F(LinkedItemTest, ClippedPictureKeepsItsPixelsAndTheBox)
{
    constexpr int kW = 300, kH = 240;
    std::unique_ptr<CGImageItem> p(PlacedPicture(QuadrantPicture("q.tif")));
    p->Scale(4, 4);
    p->Offset(150 - p->GetCenter(1).x, 120 - p->GetCenter(1).y);
    // Inside the picture both ways, a pixel from its outline.
    const CRect clip(120, 95, 180, 145);
    for (double turn : {25.0, 0.0}) {
        SCOPED_TRACE(turn);
        std::unique_ptr<CGImageItem> q(static_cast<CGImageItem*>(p->Clone(1)));
        if (turn != 0)
            q->Rotate(q->GetCenter(1), turn * kPi / 180);
        const std::vector<Ink> whole = ScreenInks(q.get(), kW, kH);
        itemtest::TestView view(kW, kH);
        CDC* pDC = view.GetViewDC();
        view.PrepareDC(pDC);
        pDC->IntersectClipRect(&clip);
        // The box in device pixels, whatever mapping the view sets.
        CRect box = clip;
        pDC->LPtoDP(&box);
        box.NormalizeRect();
        // The window the scan conversion gets: the box's pixels, first to last, in logical
        // units, where y runs up (the device's excluded bottom row is the logical top).
        const QuadWindow window = VisibleWindow(pDC, &view, q->GetBoundRect(1));
        EXPECT_EQ(window.xLeft, clip.left);
        EXPECT_EQ(window.xRight, clip.right - 1);
        EXPECT_EQ(window.yTop, clip.top + 1);
        EXPECT_EQ(window.yBottom, clip.bottom);
        q->DrawPath(pDC, &view);
        view.ReleaseViewDC(pDC);
        const std::vector<COLORREF> pixels = view.SurfacePixels();
        std::vector<Ink> ours;
        int nInked = 0, nDiffer = 0, nOutside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF c = pixels[size_t(y) * kW + x];
                const Ink ink = Classify(GetRValue(c), GetGValue(c), GetBValue(c));
                ours.push_back(ink);
                if (!box.PtInRect(CPoint(x, y))) {
                    nOutside += c != RGB(255, 255, 255);
                    continue;
                }
                nInked += ink != White;
                nDiffer += ink != whole[size_t(y) * kW + x];
            }
        // The picture reaches past the box on every side.
        for (int x = box.left; x < box.right; ++x) {
            EXPECT_NE(whole[size_t(box.top - 1) * kW + x], White);
            EXPECT_NE(whole[size_t(box.bottom) * kW + x], White);
        }
        for (int y = box.top; y < box.bottom; ++y) {
            EXPECT_NE(whole[size_t(y) * kW + box.left - 1], White);
            EXPECT_NE(whole[size_t(y) * kW + box.right], White);
        }
        EXPECT_EQ(nInked, box.Width() * box.Height());
        EXPECT_EQ(nDiffer, 0);
        EXPECT_EQ(nOutside, 0);
        const InkComparison cmp = CompareInks(QtMappedInks(q.get(), kW, kH, &box), ours, kW, kH);
        EXPECT_LT(cmp.differing, cmp.inked / 200) << cmp.differing << " of " << cmp.inked;
    }
}

// The exported picture lands where the screen draws it: turned, mirrored, skewed.
TEST_F(LinkedItemTest, PostScriptPlacementMatchesTheScreen)
{
    constexpr int kW = 400, kH = 300;
    platform::ScreenMetrics screen;
    platform::PinScreenMetrics(&screen);
    struct Case {
        const char* name;
        double angle;
        double mirror;
        double skew;
    };
    const Case cases[] = {{"upright", 0, 1, 0}, {"turned", 30, 1, 0}, {"turned back", -120, 1, 0},
                          {"mirrored", 0, -1, 0}, {"mirrored turned", 50, -1, 0}, {"skewed", 0, 1, 0.4},
                          {"skewed turned", 20, 1, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGImageItem* p = PlacedPicture(QuadrantPicture("q.tif"));
        p->Scale(4, 4);
        p->Offset(200 - p->GetCenter(1).x, 150 - p->GetCenter(1).y);
        if (c.skew != 0)
            p->Transform(CFMatrix(1, c.skew, -c.skew * 150, 0, 1, 0));
        if (c.mirror < 0)
            p->Scale(-1, 1);
        p->Rotate(p->GetCenter(1), c.angle * kPi / 180);
        const std::vector<Ink> screenInks = ScreenInks(p, kW, kH);
        const std::vector<Ink> gsInks = GhostscriptInks(p, kW, kH);
        ASSERT_EQ(gsInks.size(), screenInks.size());
        const InkComparison cmp = CompareInks(screenInks, gsInks, kW, kH);
        EXPECT_GT(cmp.inked, 12000);
        EXPECT_LT(cmp.differing, cmp.inked / 200) << cmp.differing << " of " << cmp.inked;
    }
    platform::PinScreenMetrics(nullptr);
}

// Every quarter turn and the turns between, mirrored either way and skewed: the exported
// picture lands where the screen draws it. One page holds the whole table.
TEST_F(LinkedItemTest, PostScriptPlacementTableMatchesTheScreen)
{
    const std::string path = QuadrantPicture("q.tif");
    const std::vector<std::string> differing = TableDifferences([&]() {
        CGImageItem* p = PlacedPicture(path);
        p->Scale(1.5, 1.5);
        return p;
    });
    EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
}

// Turned 30 degrees off the axis, the picture is written rotated by 30 with its edge lengths
// as the scale (the axis lengths divided by cos 30). Writing leaves the path as it was.
TEST_F(LinkedItemTest, TurnedPictureWritesItsAngleAndEdges)
{
    const std::string path = QuadrantPicture("Plate.TIF");
    std::unique_ptr<CGImageItem> p(PlacedPicture(path));
    p->Rotate(CFPoint(0, 0), -30 * kPi / 180);
    CPSExport exporter(m_dir.file("out.ps").c_str());
    exporter.m_dwFreeSpace = 1 << 30;
    exporter.m_dHeight = 842;
    exporter.m_dWidth = 596;
    CMemFile file;
    ASSERT_TRUE(p->OutputPS(&file, 0, &exporter));
    std::string text(size_t(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(text.data(), UINT(text.size()));
    // The operands before "ro" and "scale".
    const auto operands = [&](const std::string& op, int n) {
        const size_t at = text.find(" " + op + "\r\n");
        std::vector<double> v;
        if (at == std::string::npos)
            return v;
        std::istringstream in(text.substr(text.rfind("\r\n", at) + 2, at - text.rfind("\r\n", at) - 2));
        for (double d; v.size() < size_t(n) && in >> d;)
            v.push_back(d);
        return v;
    };
    const std::vector<double> angle = operands("ro", 1), scale = operands("scale", 2);
    ASSERT_EQ(angle.size(), 1u) << text.substr(0, 200);
    ASSERT_EQ(scale.size(), 2u) << text.substr(0, 200);
    EXPECT_NEAR(angle[0], 30, 1e-5);
    EXPECT_NEAR(scale[0], 40, 1e-5);
    EXPECT_NEAR(scale[1], 20, 1e-5);
    // Neither skewed nor mirrored.
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\[1 0 +[-0-9.]+ 1 0 0\] ct)")));
    EXPECT_EQ(text.find("[-1 0 0 1 0 0] ct"), std::string::npos);
    EXPECT_EQ(p->GetFileName(), CString(path.c_str()));
}

TEST_F(LinkedItemTest, HitTestAndCopies)
{
    std::unique_ptr<CGImageItem> p(PlacedPicture(QuadrantPicture("q.tif")));
    p->Rotate(CFPoint(20, 10), kPi / 4);
    itemtest::TestView view;
    EXPECT_EQ(p->GetHitDistance(CFPoint(20, 10), &view), 0.0);
    EXPECT_EQ(p->GetHitDistance(CFPoint(0, 0), &view), 32767.0);
    std::unique_ptr<CGItem> copy(p->Clone(1));
    auto* q = static_cast<CGImageItem*>(copy.get());
    ASSERT_NE(q->GetPixels(), nullptr);
    EXPECT_NE(q->GetPixels(), p->GetPixels());
    EXPECT_EQ(q->GetCorner(2).x, p->GetCorner(2).x);
    EXPECT_EQ(q->GetItemType(), ITEM_IMAGE);
    EXPECT_EQ(q->m_LineCharacter.m_dWidth, 0);
}

// ---- The placed EPS file -----------------------------------------------------------------

namespace {

const std::string kRedEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 110 70\n%%EndComments\n"
                            "1 0 0 setrgbcolor 0 0 500 500 rectfill\n%%EOF\n";
// Four quadrants as the picture has them: red, lime / blue, yellow.
const std::string kQuadrantEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 70 50\n%%EndComments\n"
                                 "1 0 0 setrgbcolor 10 35 30 15 rectfill 0 1 0 setrgbcolor 40 35 30 15 rectfill\n"
                                 "0 0 1 setrgbcolor 10 20 30 15 rectfill 1 1 0 setrgbcolor 40 20 30 15 rectfill\n%%EOF\n";

} // namespace

TEST_F(LinkedItemTest, EpsPlacementAndTransformsKeepTheTranslation)
{
    CGEpsItem eps;
    eps.SetBoundingBox(10, 20, 110, 70);
    eps.SetPosition(0, 0);
    const CFPoint want[4] = {{0, 50}, {0, 0}, {100, 0}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(eps.GetCorner(i).x, want[i].x);
        EXPECT_EQ(eps.GetCorner(i).y, want[i].y);
    }
    EXPECT_EQ(eps.GetTranslation().x, -10);
    EXPECT_EQ(eps.GetTranslation().y, -20);
    // The EPS's own point (llx, lly) stays on corner 1 through every change.
    const auto ownLowerLeft = [&]() {
        const CFPoint t = eps.GetTranslation(), c1 = eps.GetCorner(1), c2 = eps.GetCorner(2), c0 = eps.GetCorner(0);
        const double ux = (c2.x - c1.x) / 100, uy = (c2.y - c1.y) / 100, vx = (c0.x - c1.x) / 50, vy = (c0.y - c1.y) / 50;
        return CFPoint(t.x + 10 * ux + 20 * vx, t.y + 10 * uy + 20 * vy);
    };
    eps.Offset(30, 40);
    eps.Rotate(CFPoint(7, 9), 0.6);
    eps.Scale(2, 0.5);
    eps.Transform(CFMatrix(1, 0.2, 5, 0.1, 1, -3));
    EXPECT_NEAR(ownLowerLeft().x, eps.GetCorner(1).x, 1e-9);
    EXPECT_NEAR(ownLowerLeft().y, eps.GetCorner(1).y, 1e-9);
}

// Placed at (100, 100), the EPS paints its red only inside its box, however much it paints.
TEST_F(LinkedItemTest, EpsPaintsNothingOutsideItsBox)
{
    WriteFileBytes(m_dir.file("red.eps"), kRedEps);
    auto* eps = new CGEpsItem;
    eps->SetFileName(m_dir.file("red.eps").c_str());
    eps->SetBoundingBox(10, 20, 110, 70);
    eps->SetPosition(100, 100);
    const std::vector<Ink> inks = GhostscriptInks(eps, 300, 300);
    int nInside = 0, nOutside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            if (inks[size_t(y) * 300 + x] != Red)
                continue;
            const bool bInside = x >= 100 && x < 200 && 300 - y > 100 && 300 - y <= 150;
            (bInside ? nInside : nOutside)++;
        }
    EXPECT_EQ(nInside, 100 * 50);
    EXPECT_EQ(nOutside, 0);
}

// With epstool's preview the screen shows the preview where the PostScript paints; without
// one it shows the placeholder and leaves the item out of pictures of the drawing.
TEST_F(LinkedItemTest, EpsScreenDrawingFollowsThePostScript)
{
    constexpr int kW = 300, kH = 300;
    WriteFileBytes(m_dir.file("red.eps"), kRedEps);
    ASSERT_TRUE(AddPreview("red.eps", "preview.eps"));
    platform::ScreenMetrics screen;
    platform::PinScreenMetrics(&screen);
    auto* eps = new CGEpsItem;
    eps->SetFileName(m_dir.file("preview.eps").c_str());
    eps->SetBoundingBox(10, 20, 110, 70);
    eps->SetPosition(100, 100);
    eps->LoadPreview();
    ASSERT_NE(eps->GetPreview(), nullptr);
    eps->Rotate(eps->GetCenter(1), 0.5);
    const std::vector<Ink> screenInks = ScreenInks(eps, kW, kH);
    const std::vector<Ink> gsInks = GhostscriptInks(eps, kW, kH);
    const InkComparison cmp = CompareInks(screenInks, gsInks, kW, kH);
    EXPECT_GT(cmp.inked, 4500);
    EXPECT_LT(cmp.differing, cmp.inked / 200) << cmp.differing << " of " << cmp.inked;
    platform::PinScreenMetrics(nullptr);

    CGEpsItem plain;
    plain.SetFileName(m_dir.file("red.eps").c_str());
    plain.SetBoundingBox(10, 20, 110, 70);
    plain.SetPosition(100, 100);
    const std::vector<Ink> placeholder = ScreenInks(&plain, kW, kH);
    EXPECT_FALSE(plain.HasRealPreview());
    EXPECT_EQ(plain.GetPreviewWidth(), 200);
    EXPECT_GT(std::count(placeholder.begin(), placeholder.end(), Other) + std::count(placeholder.begin(), placeholder.end(), White), 0);
}

// The placed EPS through the same table: the PostScript paints where the screen shows the
// preview.
TEST_F(LinkedItemTest, EpsPlacementTableMatchesTheScreen)
{
    WriteFileBytes(m_dir.file("quadrants.eps"), kQuadrantEps);
    ASSERT_TRUE(AddPreview("quadrants.eps", "preview.eps"));
    const std::vector<std::string> differing = TableDifferences([&]() {
        auto* eps = new CGEpsItem;
        eps->SetFileName(m_dir.file("preview.eps").c_str());
        eps->SetBoundingBox(10, 20, 70, 50);
        eps->SetPosition(0, 0);
        eps->LoadPreview();
        EXPECT_NE(eps->GetPreview(), nullptr);
        return eps;
    });
    EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
}

TEST_F(LinkedItemTest, EpsClipPathIsStoredAndCopied)
{
    WriteFileBytes(m_dir.file("red.eps"), kRedEps);
    CGEpsItem eps;
    eps.SetFileName(m_dir.file("red.eps").c_str());
    eps.SetBoundingBox(10, 20, 110, 70);
    eps.SetPosition(0, 0);
    eps.m_pClipPath = new CPath;
    CFigure figure;
    figure.m_PointArray.Add(CPLPoint(CFPoint(1, 2), PL_MOVETO));
    figure.m_PointArray.Add(CPLPoint(CFPoint(50, 2), PL_LINETO));
    eps.m_pClipPath->m_FigureArray.Add(figure);
    std::unique_ptr<CGItem> copy(eps.Clone(1));
    auto* q = static_cast<CGEpsItem*>(copy.get());
    ASSERT_NE(q->GetClipPath(), nullptr);
    EXPECT_NE(q->GetClipPath(), eps.GetClipPath());
    q->Offset(10, 0);
    EXPECT_EQ(eps.GetClipPath()->m_FigureArray[0].m_PointArray[0].x, 1);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(q);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* pObject = nullptr;
    ar >> pObject;
    std::unique_ptr<CGEpsItem> loaded(dynamic_cast<CGEpsItem*>(pObject));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetClipPath(), nullptr);
    EXPECT_EQ(loaded->GetClipPath()->m_FigureArray[0].m_PointArray[1].x, 60);
    EXPECT_EQ(loaded->GetTranslation().x, 0);
    int llx, lly, urx, ury;
    loaded->GetBoundingBox(llx, lly, urx, ury);
    EXPECT_EQ(urx, 110);
}
