// A window's surface across size changes: what both sizes share keeps its pixels, what a
// size adds is white and invalid, the pixels are made only when first needed, and resizing
// within what was made reuses it.
#include "platform/gdi/brush.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/windc.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wndsurface.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ui::WndSurface;

constexpr int kBlock = 8;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// A colour per block that differs from its neighbours and from white, so that a row or
// column moved or left stale shows.
QRgb BlockColour(int bx, int by)
{
    return qRgb((bx * 37 + 11) % 200, (by * 59 + 23) % 200, ((bx + by) * 13 + 5) % 200);
}

void PaintBlocks(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, BlockColour(x / kBlock, y / kBlock));
    }
}

// What a surface of size should show after a resize from before: before's pixels where
// both lie, white elsewhere.
QImage Resized(const QImage& before, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    if (!before.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, before);
    }
    return image;
}

struct ResizeCase {
    const char* name;
    std::vector<QSize> sizes; // after the first, which is drawn on
};

const ResizeCase kResizeCases[] = {
    {"grow past what was made", {{120, 90}, {200, 150}}},
    {"shrink", {{120, 90}, {70, 40}}},
    {"shrink then grow back", {{120, 90}, {60, 40}, {120, 90}}},
    {"shrink then grow past", {{120, 90}, {50, 80}, {130, 100}}},
    {"width only", {{120, 90}, {180, 90}, {70, 90}, {150, 90}}},
    {"height only", {{120, 90}, {120, 140}, {120, 30}, {120, 100}}},
    {"one way up, the other down", {{120, 90}, {160, 60}, {100, 120}}},
    {"to zero and back", {{120, 90}, {0, 0}, {120, 90}}},
    {"to zero width and back", {{120, 90}, {0, 90}, {100, 90}}},
    {"to zero height and past", {{120, 90}, {120, 0}, {140, 110}}},
};

TEST(WndSurface, ResizingKeepsTheSharedPixelsAndWhitensTheRest)
{
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.name);
        WndSurface surface;
        surface.Resize(c.sizes.front());
        PaintBlocks(surface.Image());
        QImage expected = surface.Image().copy();
        for (size_t i = 1; i < c.sizes.size(); ++i) {
            SCOPED_TRACE(i);
            surface.Resize(c.sizes[i]);
            expected = Resized(expected, c.sizes[i]);
            EXPECT_EQ(surface.Size(), c.sizes[i]);
            EXPECT_EQ(surface.Image(), expected);
        }
    }
}

TEST(WndSurface, PixelsAreMadeOnFirstNeedAndReusedWithinWhatWasMade)
{
    WndSurface surface;
    for (const QSize size : {QSize(300, 200), QSize(500, 400), QSize(0, 0), QSize(240, 180)})
        surface.Resize(size);
    EXPECT_FALSE(surface.IsAllocated());
    EXPECT_EQ(surface.Rect(), QRect(0, 0, 240, 180));

    QImage& image = surface.Image();
    EXPECT_EQ(surface.Allocations(), 1);
    EXPECT_EQ(image, Resized(QImage(), QSize(240, 180))); // made white
    const uchar* pBits = image.constBits();
    for (const QSize size : {QSize(100, 50), QSize(0, 0), QSize(240, 10), QSize(1, 180), QSize(240, 180)}) {
        surface.Resize(size);
        EXPECT_EQ(&surface.Image(), &image); // the object a DC holds
        if (!size.isEmpty()) {
            EXPECT_EQ(image.constBits(), pBits) << size.width() << "x" << size.height();
        }
    }
    EXPECT_EQ(surface.Allocations(), 1);

    surface.Resize(QSize(250, 180));
    EXPECT_EQ(surface.Allocations(), 2);
    EXPECT_EQ(&surface.Image(), &image);
    // The larger buffer holds every size made so far: coming back to them makes nothing.
    surface.Resize(QSize(240, 180));
    surface.Resize(QSize(250, 170));
    EXPECT_EQ(surface.Allocations(), 2);
}

TEST(WndSurface, ImageCopiesKeepTheirPixelsAndTheSurfaceKeepsItsDrawing)
{
    const QRgb kInk = qRgb(10, 20, 30);
    QImage held;
    QImage later;
    {
        WndSurface surface;
        surface.Resize(QSize(40, 30));
        held = surface.Image();
        // Drawing while a copy is held moves the image off the surface's buffer; a resize
        // still keeps what was drawn.
        surface.Image().setPixel(5, 5, kInk);
        surface.Resize(QSize(30, 30));
        EXPECT_EQ(surface.Image().pixel(5, 5), kInk);
        EXPECT_EQ(surface.Image().pixel(25, 25), kWhite);

        // Resizing while a copy is held changes nothing the copy sees.
        surface.Image().setPixel(20, 20, kInk);
        later = surface.Image();
        surface.Resize(QSize(10, 10));
        surface.Resize(QSize(30, 30));
        EXPECT_EQ(surface.Image().pixel(20, 20), kWhite);
    }
    // The copies read their own pixels after the surface went.
    EXPECT_EQ(held.pixel(5, 5), kWhite);
    EXPECT_EQ(held.size(), QSize(40, 30));
    EXPECT_EQ(later.pixel(5, 5), kInk);
    EXPECT_EQ(later.pixel(20, 20), kInk);
}

// Paints nothing and leaves the background alone, so that the surface shows only what the
// test drew and what resizing whitened.
class CBlankWnd : public CWnd {
public:
    void OnPaint() override { CPaintDC dc(this); }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

// Fills the client area with the blocks, through a DC as the program draws.
void DrawBlocks(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    CClientDC dc(pWnd);
    for (int y = 0; y < rc.bottom; y += kBlock) {
        for (int x = 0; x < rc.right; x += kBlock) {
            const QRgb c = BlockColour(x / kBlock, y / kBlock);
            CBrush brush(RGB(qRed(c), qGreen(c), qBlue(c)));
            CRect rcBlock(x, y, x + kBlock, y + kBlock);
            dc.FillRect(&rcBlock, &brush);
        }
    }
}

class UiSurface : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.CreateTopLevel(&parent, CRect(0, 0, 300, 200)));
    }
    // A child of the class style, hidden when bVisible is false.
    void CreateChild(UINT nClassStyle, const CRect& rect, bool bVisible = true)
    {
        ASSERT_TRUE(child.Create(AfxRegisterWndClass(nClassStyle), "child", WS_CHILD | (bVisible ? WS_VISIBLE : 0),
                                 rect, &parent, 1));
        driver.Pump();
    }
    QRegion UpdateRegion() { return platform::ui::StateOf(&child)->updateRegion; }

    platform::ui::CTestDriver driver;
    CBlankWnd parent;
    CBlankWnd child;
};

TEST_F(UiSurface, AWindowResizedKeepsWhatWasDrawnAndInvalidatesWhatIsNew)
{
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.name);
        const QSize first = c.sizes.front();
        CreateChild(0, CRect(0, 0, first.width(), first.height()));
        DrawBlocks(&child);
        QImage expected = driver.SurfaceImage(&child);
        ASSERT_EQ(expected.size(), first);
        QSize old = first;
        for (size_t i = 1; i < c.sizes.size(); ++i) {
            SCOPED_TRACE(i);
            const QSize size = c.sizes[i];
            child.ValidateRect(nullptr);
            child.MoveWindow(0, 0, size.width(), size.height());
            // The part the new size adds, or all of it after an empty size.
            const QRegion all(QRect(QPoint(0, 0), size));
            EXPECT_EQ(UpdateRegion(), old.isEmpty() ? all : all.subtracted(QRegion(QRect(QPoint(0, 0), old))));
            expected = Resized(expected, size);
            EXPECT_EQ(driver.SurfaceImage(&child), expected);
            old = size;
        }
        child.DestroyWindow();
    }
}

TEST_F(UiSurface, RedrawStylesInvalidateEverythingWhenTheirDirectionChanges)
{
    CreateChild(CS_HREDRAW, CRect(0, 0, 100, 80));
    DrawBlocks(&child);
    const QImage drawn = driver.SurfaceImage(&child);
    child.ValidateRect(nullptr);
    child.MoveWindow(0, 0, 100, 120); // taller: only the new band
    EXPECT_EQ(UpdateRegion(), QRegion(0, 80, 100, 40));
    child.ValidateRect(nullptr);
    child.MoveWindow(0, 0, 60, 120); // narrower: all of it, the pixels kept all the same
    EXPECT_EQ(UpdateRegion(), QRegion(0, 0, 60, 120));
    EXPECT_EQ(driver.SurfaceImage(&child), Resized(Resized(drawn, QSize(100, 120)), QSize(60, 120)));
}

TEST_F(UiSurface, AWindowSizedBeforeItShowsMakesItsPixelsOnceAtTheSizeShown)
{
    CreateChild(0, CRect(0, 0, 80, 60), false);
    for (const CRect& rc : {CRect(0, 0, 150, 100), CRect(0, 0, 140, 90), CRect(0, 0, 0, 0), CRect(0, 0, 230, 170)})
        child.MoveWindow(&rc);
    driver.Pump();
    EXPECT_EQ(driver.SurfaceAllocations(&child), 0);

    child.ShowWindow(SW_SHOW);
    driver.Pump();
    EXPECT_EQ(driver.SurfaceAllocations(&child), 1);
    EXPECT_EQ(driver.SurfaceImage(&child), Resized(QImage(), QSize(230, 170)));
    // What the window shows is the surface.
    DrawBlocks(&child);
    EXPECT_EQ(driver.GrabImage(&child).convertToFormat(QImage::Format_RGB32), driver.SurfaceImage(&child));

    // Smaller and back again: the same pixels serve.
    child.MoveWindow(0, 0, 120, 90);
    child.MoveWindow(0, 0, 230, 170);
    driver.Pump();
    EXPECT_EQ(driver.SurfaceAllocations(&child), 1);
}

TEST_F(UiSurface, ADcOpenAcrossResizesKeepsDrawingIntoTheWindow)
{
    CreateChild(0, CRect(0, 0, 60, 40));
    {
        CClientDC dc(&child);
        child.MoveWindow(0, 0, 150, 110); // past what was made
        CBrush red(RGB(200, 0, 0));
        CRect rcRed(100, 80, 120, 90);
        dc.FillRect(&rcRed, &red);
        child.MoveWindow(0, 0, 130, 95); // within it
        CBrush blue(RGB(0, 0, 200));
        CRect rcBlue(110, 85, 115, 90);
        dc.FillRect(&rcBlue, &blue);
    }
    child.ValidateRect(nullptr);
    const QImage shown = driver.SurfaceImage(&child);
    ASSERT_EQ(shown.size(), QSize(130, 95));
    EXPECT_EQ(shown.pixel(100, 80), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(112, 87), qRgb(0, 0, 200));
    EXPECT_EQ(shown.pixel(99, 80), kWhite);
    EXPECT_EQ(driver.GrabImage(&child).convertToFormat(QImage::Format_RGB32), shown);
}

} // namespace
