// Smoothed one-pixel lines written straight into the image: pixel for pixel what Qt's raster
// engine draws for the same stroke under a rectangular clip of the whole image, on noise, for
// lines along either axis at fractional offsets, lines of any slope, open and closed
// figures, lines reaching past the image, and square, round or no ends.
#include "platform/gdi/thinline.h"
#include "tests/platform/noiseimage.h"

#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace thinline_test {

namespace {

constexpr int kW = 53;
constexpr int kH = 41;
constexpr int kTrials = 3000;
constexpr Qt::PenCapStyle kEnds[] = {Qt::SquareCap, Qt::SquareCap, Qt::FlatCap, Qt::RoundCap};

// A coordinate on a sixteenth of a pixel, or anywhere, sometimes past the image.
double Coordinate(std::mt19937& random, int nSide)
{
    const double reach = nSide + 16;
    if (random() % 3 == 0)
        return std::uniform_real_distribution<double>(-12, reach)(random);
    return std::uniform_int_distribution<int>(-4 * 16, nSide * 16 + 4 * 16)(random) / 16.0;
}

// Mostly axis-aligned lines (the rules and box borders of text), some of any slope, in
// figures of one to five lines, some closed.
QPainterPath RandomPath(std::mt19937& random)
{
    QPainterPath path;
    const int nFigures = 1 + int(random() % 3);
    for (int f = 0; f < nFigures; ++f) {
        QPointF p(Coordinate(random, kW), Coordinate(random, kH));
        const QPointF start = p;
        path.moveTo(p);
        const int nLines = 1 + int(random() % 5);
        for (int i = 0; i < nLines; ++i) {
            switch (random() % 5) {
            case 0:
            case 1: p.setX(Coordinate(random, kW)); break;
            case 2:
            case 3: p.setY(Coordinate(random, kH)); break;
            default: p = QPointF(Coordinate(random, kW), Coordinate(random, kH)); break;
            }
            path.lineTo(p);
        }
        if (random() % 4 == 0)
            path.lineTo(start);
    }
    return path;
}

} // namespace

TEST(ThinLine, GivesQtsPixelsForRandomStrokes)
{
    rastertest::NeedGui();
    std::mt19937 random(2024);
    for (int trial = 0; trial < kTrials; ++trial) {
        const QImage::Format format =
            trial % 5 == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        const QImage under = rastertest::Noise(random, kW, kH, format);
        const QPainterPath path = RandomPath(random);
        const QRgb colour = random() | 0xff000000u;
        // A thin pen's square ends, none, or a geometric pen of a pixel with round ends and joins.
        const Qt::PenCapStyle cap = kEnds[trial % std::size(kEnds)];

        QImage byQt = under;
        {
            QPainter painter(&byQt);
            painter.setClipRect(byQt.rect());
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.translate(0.5, 0.5);
            QPen pen(QBrush(QColor::fromRgb(colour)), 1.0);
            pen.setCapStyle(cap);
            pen.setJoinStyle(cap == Qt::RoundCap ? Qt::RoundJoin : Qt::MiterJoin);
            painter.strokePath(path, pen);
        }
        QImage mine = under.copy();
        ASSERT_TRUE(platform::gdi::CanStrokeThinPath(mine, path, colour));
        platform::gdi::StrokeThinPath(mine, path, QPointF(0.5, 0.5), colour, cap != Qt::FlatCap);
        ASSERT_EQ(mine, byQt) << "trial " << trial << " ends " << cap;
    }
}

TEST(ThinLine, LeavesCurvesSharedImagesAndTranslucentColoursToQt)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainterPath lines;
    lines.moveTo(1, 1);
    lines.lineTo(6, 1);
    EXPECT_TRUE(platform::gdi::CanStrokeThinPath(image, lines, 0xff102030u));
    EXPECT_FALSE(platform::gdi::CanStrokeThinPath(image, lines, 0x80102030u));
    QPainterPath curve = lines;
    curve.cubicTo(7, 2, 7, 5, 2, 6);
    EXPECT_FALSE(platform::gdi::CanStrokeThinPath(image, curve, 0xff102030u));
    const QImage shared = image;
    EXPECT_FALSE(platform::gdi::CanStrokeThinPath(image, lines, 0xff102030u));
    EXPECT_EQ(shared.width(), 8);
    QImage indexed(8, 8, QImage::Format_Indexed8);
    EXPECT_FALSE(platform::gdi::CanStrokeThinPath(indexed, lines, 0xff102030u));
}

} // namespace thinline_test
