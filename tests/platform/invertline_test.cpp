// Inverting one-pixel lines written straight into the image: pixel for pixel what Qt's raster
// engine draws for the same stroke under the same raster operation, on noise, for frames and
// figures of level, upright and slanted lines, open and closed, overlapping themselves, reaching
// past the image, solid and dashed (with the gaps' offset pattern too), under a rectangular or a
// ragged clip.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dcaccess.h"
#include "platform/gdi/gdidefs.h"
#include "platform/gdi/invertline.h"
#include "platform/gdi/pen.h"
#include "tests/platform/noiseimage.h"

#include <QPainter>
#include <QPen>
#include <QRegion>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace invertline_test {

namespace {

using platform::gdi::CanInvertThinPath;
using platform::gdi::InversionOf;
using platform::gdi::InvertThinPath;
using platform::gdi::PixelInversion;

constexpr int kW = 47;
constexpr int kH = 39;
constexpr int kTrials = 5000;

int Coordinate(std::mt19937& random, int nSide)
{
    if (random() % 6 == 0)
        return std::uniform_int_distribution<int>(-40, nSide + 40)(random);
    return std::uniform_int_distribution<int>(-2, nSide + 2)(random);
}

// Frames (as Rectangle draws them: from the top right corner anticlockwise, closed), and
// figures of one to six lines, mostly along an axis, some turning back along themselves.
QPainterPath RandomPath(std::mt19937& random)
{
    QPainterPath path;
    const int nFigures = 1 + int(random() % 3);
    for (int f = 0; f < nFigures; ++f) {
        if (random() % 2 == 0) {
            const int l = Coordinate(random, kW), t = Coordinate(random, kH);
            const int r = l + int(random() % 30), b = t + int(random() % 30);
            path.moveTo(r, t);
            path.lineTo(l, t);
            path.lineTo(l, b);
            path.lineTo(r, b);
            path.closeSubpath();
            continue;
        }
        QPointF p(Coordinate(random, kW), Coordinate(random, kH));
        const QPointF start = p;
        path.moveTo(p);
        const int nLines = 1 + int(random() % 6);
        for (int i = 0; i < nLines; ++i) {
            switch (random() % 6) {
            case 0:
            case 1: p.setX(Coordinate(random, kW)); break;
            case 2:
            case 3: p.setY(Coordinate(random, kH)); break;
            default: p = QPointF(Coordinate(random, kW), Coordinate(random, kH)); break;
            }
            path.lineTo(p);
        }
        if (random() % 3 == 0)
            path.lineTo(start);
    }
    return path;
}

// The pens the DC makes for thin lines: solid, its cosmetic dashes, and the gaps' pattern
// (the dashes turned by one entry and offset), all cosmetic.
QPen RandomPen(std::mt19937& random, QRgb colour)
{
    QPen pen(QBrush(QColor::fromRgb(colour)), 0.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    static const std::vector<std::vector<qreal>> patterns = {
        {}, {18, 6}, {6, 18}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}, {1, 1}, {2, 5, 1, 1e-4}, {0.5, 1.5},
    };
    const std::vector<qreal>& pattern = patterns[random() % patterns.size()];
    if (!pattern.empty()) {
        pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        if (random() % 2 == 0)
            pen.setDashOffset(qreal(random() % 40) / (random() % 3 == 0 ? 4.0 : 1.0));
    }
    return pen;
}

QRegion RandomClip(std::mt19937& random)
{
    QRegion clip(QRect(int(random() % 10), int(random() % 10), 10 + int(random() % 40), 10 + int(random() % 30)));
    if (random() % 2 == 0)
        clip -= QRegion(QRect(int(random() % kW), int(random() % kH), 8, 8));
    return clip;
}

} // namespace

TEST(InvertLine, GivesQtsPixelsForRandomStrokes)
{
    rastertest::NeedGui();
    std::mt19937 random(1972);
    const int rops[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN};
    const QPainter::CompositionMode modes[] = {QPainter::RasterOp_SourceXorDestination,
                                               QPainter::RasterOp_NotDestination,
                                               QPainter::RasterOp_NotSourceXorDestination};
    int nDrawn = 0;
    int nLone = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const QImage under = rastertest::Noise(random, kW, kH, QImage::Format_RGB32);
        const QPainterPath path = RandomPath(random);
        const QRgb colour = random() | 0xff000000u;
        const QPen pen = RandomPen(random, colour);
        const int nOp = int(random() % 3);
        const int nClip = int(random() % 3);
        const QRegion clip = nClip == 0 ? QRegion(under.rect()) : RandomClip(random);

        QImage byQt = under;
        {
            QPainter painter(&byQt);
            painter.setClipRegion(clip);
            painter.setCompositionMode(modes[nOp]);
            painter.strokePath(path, pen);
        }
        QImage byUs = under;
        byUs.bits(); // a copy of its own, as a DC's bitmap is
        // A figure of a lone point (all its lines of no length) is left to the painter.
        if (!CanInvertThinPath(byUs, path, pen)) {
            ++nLone;
            continue;
        }
        PixelInversion inversion;
        ASSERT_TRUE(InversionOf(rops[nOp], colour, inversion));
        InvertThinPath(byUs, path, pen, inversion, nClip == 0 ? nullptr : &clip);
        if (byQt != under)
            ++nDrawn;
        if (byUs != byQt) {
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    ASSERT_EQ(byUs.pixel(x, y), byQt.pixel(x, y))
                        << "trial " << trial << " at " << x << "," << y << " op " << nOp << " dashes "
                        << pen.dashPattern().size() << " offset " << pen.dashOffset();
        }
        // Drawn again, the stroke takes itself away.
        InvertThinPath(byUs, path, pen, inversion, nClip == 0 ? nullptr : &clip);
        ASSERT_EQ(byUs, under) << "trial " << trial;
    }
    EXPECT_GT(nDrawn, kTrials / 2);
    EXPECT_LT(nLone, kTrials / 20);
}

TEST(InvertLine, LeavesCurvesAndWidePensToThePainter)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainterPath lines;
    lines.moveTo(1, 1);
    lines.lineTo(8, 1);
    QPainterPath curve = lines;
    curve.cubicTo(3, 3, 4, 4, 5, 8);
    QPainterPath lone;
    lone.moveTo(2, 2);
    QPen thin(Qt::black, 0.0);
    QPen wide(Qt::black, 2.0);
    EXPECT_TRUE(CanInvertThinPath(image, lines, thin));
    EXPECT_FALSE(CanInvertThinPath(image, curve, thin));
    EXPECT_FALSE(CanInvertThinPath(image, lone, thin));
    EXPECT_FALSE(CanInvertThinPath(image, lines, wide));
    QImage shared = image;
    EXPECT_FALSE(CanInvertThinPath(image, lines, thin));
    QImage argb(10, 10, QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(CanInvertThinPath(argb, lines, thin));
    PixelInversion inversion;
    EXPECT_FALSE(InversionOf(R2_COPYPEN, 0xff000000u, inversion));
    EXPECT_FALSE(InversionOf(R2_MERGEPEN, 0xff000000u, inversion));
}

// Through the DC: a pass of inverting frames and lines as the view draws selection frames and
// handles, inverted straight in the bitmap, against the same pass through the painter.
namespace invertline_dc_test {

namespace {

constexpr int kDcW = 64;
constexpr int kDcH = 48;

struct PenCase {
    int nStyle;
    int nWidth;
};

// Frames overlapping each other, sharing edges, nested, crossing the bitmap's edges and lying
// wholly outside it; and a polyline turning back along itself.
void DrawPass(CDC& dc, int nRop2, int nBkMode)
{
    static const PenCase pens[] = {{PS_DASH, 1}, {PS_SOLID, 1}, {PS_DOT, 1}, {PS_DASHDOT, 0},
                                   {PS_SOLID, 3}, {PS_DASH, 2}};
    static const RECT frames[] = {{4, 4, 30, 20},    {10, 8, 40, 30},   {4, 4, 30, 20},   {20, 4, 30, 44},
                                  {-10, -6, 12, 10}, {50, 40, 90, 70},  {-5, 20, 80, 25}, {6, 6, 7, 7},
                                  {33, 2, 33, 40},   {70, 70, 80, 80}, {1, 1, 63, 47},   {0, 0, 64, 48}};
    const COLORREF colours[] = {RGB(255, 255, 0), RGB(0, 0, 255), RGB(12, 200, 77)};
    dc.SetROP2(nRop2);
    dc.SetBkMode(nBkMode);
    dc.SetBkColor(RGB(255, 255, 255));
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    int n = 0;
    for (const PenCase& p : pens) {
        CPen pen(p.nStyle, p.nWidth, colours[n % 3]);
        CPen* pOld = dc.SelectObject(&pen);
        for (const RECT& r : frames) {
            if (++n % 5 == 0)
                continue;
            dc.Rectangle(&r);
        }
        const POINT back[] = {{2, 44}, {60, 44}, {30, 44}, {30, 2}, {62, 30}};
        dc.Polyline(back, 5);
        dc.MoveTo(5, 46);
        dc.LineTo(58, 3);
        dc.SelectObject(pOld);
    }
    if (pOldBrush != nullptr)
        dc.SelectObject(pOldBrush);
}

} // namespace

class InvertedFrames : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        rastertest::NeedGui();
        for (Side& side : sides) {
            ASSERT_TRUE(side.dc.CreateCompatibleDC(nullptr));
            ASSERT_TRUE(side.bitmap.CreateBitmap(kDcW, kDcH, 1, 32, nullptr));
            side.pOld = side.dc.SelectObject(&side.bitmap);
            side.dc.SetAntialias(FALSE);
        }
        platform::gdi::Impl(&sides[1].dc)->m_bInvertsThinLines = false;
        std::mt19937 random(99);
        for (int y = 0; y < kDcH; ++y)
            for (int x = 0; x < kDcW; ++x) {
                const COLORREF c = RGB(random() % 256, random() % 256, random() % 256);
                for (Side& side : sides)
                    side.dc.SetPixel(x, y, c);
            }
    }
    void TearDown() override
    {
        for (Side& side : sides)
            side.dc.SelectObject(side.pOld);
    }
    std::vector<COLORREF> Snapshot(CDC& dc)
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kDcH; ++y)
            for (int x = 0; x < kDcW; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }

    struct Side {
        CDC dc;
        CBitmap bitmap;
        CBitmap* pOld = nullptr;
    } sides[2];
};

TEST_P(InvertedFrames, GiveThePaintersPixelsAndComeOffAgain)
{
    const int nRop2 = GetParam();
    const std::vector<COLORREF> before = Snapshot(sides[0].dc);
    // Whole bitmap, a clip rectangle, then a ragged clip (a hole cut out of it).
    for (int nClip = 0; nClip < 3; ++nClip) {
        SCOPED_TRACE(testing::Message() << "clip " << nClip);
        for (int nBkMode : {OPAQUE, TRANSPARENT}) {
            for (Side& side : sides) {
                const int nSaved = side.dc.SaveDC();
                if (nClip > 0)
                    side.dc.IntersectClipRect(3, 5, 57, 41);
                if (nClip > 1)
                    side.dc.ExcludeClipRect(15, 12, 27, 33);
                DrawPass(side.dc, nRop2, nBkMode);
                side.dc.RestoreDC(nSaved);
            }
            const std::vector<COLORREF> direct = Snapshot(sides[0].dc);
            EXPECT_EQ(direct, Snapshot(sides[1].dc));
            EXPECT_NE(direct, before);
            for (Side& side : sides) {
                const int nSaved = side.dc.SaveDC();
                if (nClip > 0)
                    side.dc.IntersectClipRect(3, 5, 57, 41);
                if (nClip > 1)
                    side.dc.ExcludeClipRect(15, 12, 27, 33);
                DrawPass(side.dc, nRop2, nBkMode);
                side.dc.RestoreDC(nSaved);
            }
            EXPECT_EQ(Snapshot(sides[0].dc), before);
            EXPECT_EQ(Snapshot(sides[1].dc), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InvertingOperations, InvertedFrames, ::testing::Values(R2_XORPEN, R2_NOT, R2_NOTXORPEN));

} // namespace invertline_dc_test

} // namespace invertline_test
