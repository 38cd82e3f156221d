#include "tests/e2e/scenario_images.h"

#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/support/runcommand.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace scenario {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPixelsPerPoint = kCompareDpi / kPointsPerInch;
constexpr double kMeasuredInches = 100.0;
// Ink this many pixels away still matches.
constexpr int kNearPixels = 1;
// The largest shift, in pixels, tried to bring two pictures together.
constexpr int kMostShift = 1;
// Darker than mid-grey is ink.
constexpr int kInkBelow = 128;
// The share of the window's width and height one tile of the screen's picture takes: the
// tiles overlap, so that a view whose scrolling stops at the page's edge still shows all.
constexpr double kTileShare = 0.75;

int Pixels(double dPoints)
{
    return int(std::lround(dPoints * kPixelsPerPoint));
}

// A mask of the bounds' size at kCompareDpi, all paper.
InkMask Blank(const CFRect& bounds)
{
    InkMask mask;
    mask.width = Pixels(bounds.Width());
    mask.height = Pixels(bounds.Height());
    mask.ink.assign(size_t(mask.width) * mask.height, false);
    return mask;
}

// The mask's pixels the image shows, with its top-left pixel at topLeft, that no earlier
// image showed.
void TakeShown(const QImage& image, const CPoint& topLeft, InkMask& mask, std::vector<bool>& shown)
{
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const size_t at = size_t(y) * mask.width + x;
            const int ix = topLeft.x + x, iy = topLeft.y + y;
            if (shown[at] || ix < 0 || iy < 0 || ix >= image.width() || iy >= image.height())
                continue;
            mask.ink[at] = qGray(image.pixel(ix, iy)) < kInkBelow;
            shown[at] = true;
        }
}

// The mask of the image's pixels from topLeft, the bounds' size; pixels outside the image
// are paper.
InkMask Cut(const QImage& image, const CPoint& topLeft, const CFRect& bounds)
{
    InkMask mask = Blank(bounds);
    std::vector<bool> shown(mask.ink.size(), false);
    TakeShown(image, topLeft, mask, shown);
    return mask;
}

// Pixels of a inked with ink of b within one pixel.
int Matched(const InkMask& a, const InkMask& b)
{
    int nMatched = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.At(x, y))
                continue;
            bool bNear = false;
            for (int dy = -kNearPixels; dy <= kNearPixels && !bNear; ++dy)
                for (int dx = -kNearPixels; dx <= kNearPixels && !bNear; ++dx)
                    bNear = b.At(x + dx, y + dy);
            nMatched += bNear ? 1 : 0;
        }
    return nMatched;
}

// The mask moved right by dx and down by dy pixels.
InkMask Shifted(const InkMask& mask, int dx, int dy)
{
    InkMask moved = mask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            moved.ink[size_t(y) * mask.width + x] = mask.At(x - dx, y - dy);
    return moved;
}

// Ghostscript's rendering of a page at kCompareDpi into a greyscale file; false when it
// fails.
bool RenderPage(const std::string& path, const std::string& picture, std::string* pMessages)
{
    int nExit = -1;
    const std::string messages = testsupport::RunCommand(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -r" +
            std::to_string(kCompareDpi) + " -sOutputFile='" + picture + "' '" + path + "' 2>&1",
        &nExit);
    if (pMessages != nullptr)
        *pMessages = messages;
    return nExit == 0;
}

} // namespace

int InkMask::Count() const
{
    return int(std::count(ink.begin(), ink.end(), true));
}

InkMask ScreenInk(platform::ui::CTestDriver& driver, COrvantaView* pView, const CFRect& bounds)
{
    // The zoom that shows an inch of the page as kCompareDpi pixels, measured over a hundred
    // inches so that the pixels' rounding does not count.
    const CPoint origin = pView->DocToClient(CFPoint(0, 0));
    const CPoint far = pView->DocToClient(CFPoint(kMeasuredInches * kPointsPerInch, 0));
    pView->m_Coords.m_Zoom.m_dZoom *= kMeasuredInches * kCompareDpi / double(far.x - origin.x);
    // The bounds seldom fit the window at that zoom: the view is scrolled over them in
    // overlapping tiles, and each pixel taken from the first tile that shows it.
    CRect client;
    pView->GetClientRect(&client);
    const double dTileWidth = kTileShare * client.Width() / kPixelsPerPoint;
    const double dTileHeight = kTileShare * client.Height() / kPixelsPerPoint;
    InkMask mask = Blank(bounds);
    std::vector<bool> shown(mask.ink.size(), false);
    for (double y = bounds.bottom - dTileHeight / 2; y > bounds.top - dTileHeight / 2; y -= dTileHeight)
        for (double x = bounds.left + dTileWidth / 2; x < bounds.right + dTileWidth / 2; x += dTileWidth) {
            pView->CentreOn(CFPoint(x, y));
            pView->Invalidate(TRUE);
            driver.Pump();
            const QImage image = driver.SurfaceImage(pView);
            const CPoint topLeft = pView->DocToClient(CFPoint(bounds.left, bounds.bottom));
            TakeShown(image, topLeft, mask, shown);
        }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0) << "pixels of the bounds the view never showed";
    return mask;
}

InkMask PageInk(const std::string& path, const CFRect& bounds, std::string* pMessages)
{
    const std::string picture = path + ".pgm";
    if (!RenderPage(path, picture, pMessages))
        return {};
    const QImage page(QString::fromStdString(picture));
    // Page points run upwards from the page's lower edge.
    return Cut(page, CPoint(Pixels(bounds.left), page.height() - Pixels(bounds.bottom)), bounds);
}

InkMask ImageInk(const std::string& path, const CFRect& bounds)
{
    QImageReader reader(QString::fromStdString(path));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return Cut(image, CPoint(0, 0), bounds);
}

double InkAgreement(const InkMask& a, const InkMask& b)
{
    if (a.width != b.width || a.height != b.height)
        return 0.0;
    // The pictures put the drawing's origin on different parts of a pixel: b is first moved
    // by the whole pixel, if any, that brings it closest to a.
    double dBest = 0.0;
    for (int dy = -kMostShift; dy <= kMostShift; ++dy)
        for (int dx = -kMostShift; dx <= kMostShift; ++dx) {
            const InkMask moved = Shifted(b, dx, dy);
            const double dBoth = (Matched(a, moved) + Matched(moved, a)) / 2.0;
            const double dEither = a.Count() + moved.Count() - dBoth;
            dBest = std::max(dBest, dEither > 0 ? dBoth / dEither : 1.0);
        }
    return dBest;
}

InkMask Part(const InkMask& mask, const CFRect& bounds, const CFRect& part)
{
    InkMask cut;
    const int x0 = Pixels(part.left - bounds.left), y0 = Pixels(bounds.bottom - part.bottom);
    cut.width = std::min(Pixels(part.Width()), mask.width - x0);
    cut.height = std::min(Pixels(part.Height()), mask.height - y0);
    cut.ink.assign(size_t(cut.width) * cut.height, false);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            cut.ink[size_t(y) * cut.width + x] = mask.At(x0 + x, y0 + y);
    return cut;
}

std::string ReadBarcodes(const std::string& path)
{
    // Its complaints about the desktop bus go to the error stream, which is left out.
    return testsupport::RunCommand("zbarimg -q '" + path + "' 2>/dev/null");
}

} // namespace scenario
