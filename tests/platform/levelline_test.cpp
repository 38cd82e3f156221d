// Smoothed level and upright lines between one and four pixels wide written straight into the
// image: on noise, at fractional offsets across and along, with each kind of end, reaching
// past the image, in both image formats, every pixel within two levels a channel of Qt's
// stroke of the same pen (four in the pixels of a round end), the ink within a hundredth of Qt's, and nothing written outside
// the shape's box.
#include "platform/gdi/levelline.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "tests/platform/noiseimage.h"

#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace levelline_test {

namespace {

constexpr int kW = 47;
constexpr int kH = 39;
constexpr int kTrials = 3000;
constexpr int kMostLevels = 2;
// The painter draws a round end as a few chords of its half disc, each point on a grid of
// 1/64 pixel; in the pixels of a round end the exact half disc is held to this many levels.
constexpr int kMostRoundEndLevels = 4;
constexpr double kInkShare = 0.01;
constexpr double kSmallInk = 5.0;
constexpr double kSmallInkLevels = 0.05;
// The ink is weighed on a transparent image this much larger all round, so that lines
// reaching past the noise are weighed whole.
constexpr int kInkMargin = 32;
const QPointF kHalf(0.5, 0.5);
constexpr Qt::PenCapStyle kEnds[] = {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};

// On a sixteenth of a pixel or anywhere, sometimes past the image.
double Coordinate(std::mt19937& random, int nSide)
{
    if (random() % 3 == 0)
        return std::uniform_real_distribution<double>(-12, nSide + 12)(random);
    return std::uniform_int_distribution<int>(-12 * 16, (nSide + 12) * 16)(random) / 16.0;
}

struct RandomLine {
    QPainterPath path;
    double width;
    Qt::PenCapStyle cap;
};

// One line, level or upright.
RandomLine MakeLine(std::mt19937& random)
{
    RandomLine line;
    line.cap = kEnds[random() % 3];
    // Round ends are drawn here up to 1.2 pixels wide, others up to 4; 1.035 is the added
    // lines' pen.
    const double widest = line.cap == Qt::RoundCap ? 1.2 : 4.0;
    line.width = random() % 4 == 0 ? 1.035 : std::uniform_real_distribution<double>(1.0, widest)(random);
    if (line.width == 1.0)
        line.width = widest;
    const bool bUpright = random() % 2 == 0;
    const double across = bUpright ? Coordinate(random, kW) : Coordinate(random, kH);
    double a = bUpright ? Coordinate(random, kH) : Coordinate(random, kW);
    double b = bUpright ? Coordinate(random, kH) : Coordinate(random, kW);
    if (a == b)
        b += 0.25;
    auto point = [&](double along) { return bUpright ? QPointF(across, along) : QPointF(along, across); };
    line.path.moveTo(point(a));
    line.path.lineTo(point(b));
    return line;
}

QPen PenOf(const RandomLine& line, QRgb colour)
{
    QPen pen(QBrush(QColor::fromRgb(colour)), line.width);
    pen.setCapStyle(line.cap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void StrokeByQt(QImage& image, const RandomLine& line, QRgb colour, QPointF offset)
{
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset);
    painter.strokePath(line.path, PenOf(line, colour));
}

// The sum of the coverage of every pixel, in pixels, on a transparent image that holds it all.
double Ink(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

QImage Clear()
{
    QImage image(kW + 2 * kInkMargin, kH + 2 * kInkMargin, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

int LevelsApart(QRgb p, QRgb q)
{
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                     std::abs(qAlpha(p) - qAlpha(q))});
}

QRect PixelsOf(const QRectF& shape)
{
    const int x1 = int(std::floor(shape.left())), y1 = int(std::floor(shape.top()));
    const int x2 = int(std::ceil(shape.right())), y2 = int(std::ceil(shape.bottom()));
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The pixels the shape of a line touches: the band, lengthened by half a width at ends that
// are not flat.
QRect ShapeBox(const RandomLine& line, QPointF offset)
{
    const QRectF bounds = line.path.boundingRect().translated(offset);
    const double h = line.width / 2;
    const double ends = line.cap == Qt::FlatCap ? 0 : h;
    const bool bUpright = bounds.width() == 0;
    const QRectF shape = bounds.adjusted(bUpright ? -h : -ends, bUpright ? -ends : -h, bUpright ? h : ends,
                                         bUpright ? ends : h);
    return PixelsOf(shape);
}

// The most levels a channel apart of the pixels of a round end's disc, and of the others.
std::pair<int, int> MostLevels(const QImage& a, const QImage& b, const RandomLine& line, QPointF offset)
{
    QRect ends[2];
    if (line.cap == Qt::RoundCap) {
        const double h = line.width / 2;
        for (int i = 0; i < 2; ++i) {
            const QPointF centre = QPointF(line.path.elementAt(i)) + offset;
            ends[i] = PixelsOf(QRectF(centre.x() - h, centre.y() - h, 2 * h, 2 * h));
        }
    }
    std::pair<int, int> most{0, 0};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            int& m = ends[0].contains(x, y) || ends[1].contains(x, y) ? most.first : most.second;
            m = std::max(m, LevelsApart(a.pixel(x, y), b.pixel(x, y)));
        }
    return most;
}

} // namespace

TEST(LevelLine, NearQtsPixelsAndInkForRandomLines)
{
    rastertest::NeedGui();
    std::mt19937 random(4242);
    int mostLevels = 0, mostEndLevels = 0;
    double worstInk = 0, worstSmallInk = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const QImage::Format format =
            trial % 4 == 3 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        const QImage under = rastertest::Noise(random, kW, kH, format);
        const RandomLine line = MakeLine(random);
        const QRgb colour = random() | 0xff000000u;

        QImage byQt = under.copy();
        StrokeByQt(byQt, line, colour, kHalf);
        QImage mine = under.copy();
        ASSERT_TRUE(platform::gdi::CanStrokeLevelLine(mine, line.path, colour, line.width, line.cap)) << trial;
        platform::gdi::StrokeLevelLine(mine, line.path, kHalf, colour, line.width, line.cap);
        const auto [endLevels, levels] = MostLevels(mine, byQt, line, kHalf);
        mostLevels = std::max(mostLevels, levels);
        mostEndLevels = std::max(mostEndLevels, endLevels);
        ASSERT_LE(levels, kMostLevels) << "trial " << trial;
        ASSERT_LE(endLevels, kMostRoundEndLevels) << "trial " << trial;

        const QPointF inkOffset = kHalf + QPointF(kInkMargin, kInkMargin);
        QImage qtInk = Clear(), myInk = Clear();
        StrokeByQt(qtInk, line, 0xffffffffu, inkOffset);
        platform::gdi::StrokeLevelLine(myInk, line.path, inkOffset, 0xffffffffu, line.width, line.cap);
        const double qt = Ink(qtInk), ink = Ink(myInk);
        // A line of a few pixels differs by a level or two in a few of them, more than a
        // hundredth of its ink; it is held to that many levels.
        if (qt >= kSmallInk)
            worstInk = std::max(worstInk, std::abs(ink - qt) / qt);
        else
            worstSmallInk = std::max(worstSmallInk, std::abs(ink - qt));
        ASSERT_NEAR(ink, qt, std::max(kInkShare * qt, kSmallInkLevels)) << "trial " << trial;

        const QRect box = ShapeBox(line, kHalf);
        if (!under.rect().contains(box))
            continue;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!box.contains(x, y)) {
                    ASSERT_EQ(mine.pixel(x, y), under.pixel(x, y)) << "trial " << trial << " at " << x << "," << y;
                }
    }
    std::printf("most levels apart %d (%d in round ends), worst ink share %.5f, worst ink of short lines %.4f px\n",
                mostLevels, mostEndLevels, worstInk, worstSmallInk);
}

// A memory DC draws a smoothed geometric pen's level and upright lines this way: a page's added
// lines (a pen of 1.035 pixels, round ends) and wider ones with square and flat ends, on
// noise, come out within the levels above of the painter's stroke of the same line.
TEST(LevelLine, DrawnByTheDcNearQtsStroke)
{
    rastertest::NeedGui();
    std::mt19937 random(77);
    const QImage under = rastertest::Noise(random, kW, kH, QImage::Format_RGB32);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const QRgb c = under.pixel(x, y);
            dc.SetPixel(x, y, RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    // 1.035 device pixels a logical unit.
    constexpr double kScale = 1.035;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(1035, 1035);
    const COLORREF ink = RGB(200, 30, 90);
    LOGBRUSH lb{BS_SOLID, ink, 0};
    struct Case {
        DWORD dwEnd;
        int nWidth;
        POINT from, to;
        Qt::PenCapStyle cap;
    };
    const Case cases[] = {{PS_ENDCAP_ROUND, 1, {4, 7}, {40, 7}, Qt::RoundCap},
                          {PS_ENDCAP_SQUARE, 3, {6, 20}, {38, 20}, Qt::SquareCap},
                          {PS_ENDCAP_FLAT, 2, {42, 3}, {42, 33}, Qt::FlatCap}};
    QImage byQt = under.copy();
    for (const Case& c : cases) {
        CPen pen(PS_GEOMETRIC | PS_SOLID | c.dwEnd, c.nWidth, &lb);
        CPen* pOld = dc.SelectObject(&pen);
        dc.MoveTo(c.from);
        dc.LineTo(c.to);
        dc.SelectObject(pOld);
        RandomLine line{QPainterPath(QPointF(c.from.x, c.from.y) * kScale), c.nWidth * kScale, c.cap};
        line.path.lineTo(QPointF(c.to.x, c.to.y) * kScale);
        StrokeByQt(byQt, line, qRgb(200, 30, 90), kHalf);
    }
    dc.SetMapMode(MM_TEXT);
    int most = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const COLORREF p = dc.GetPixel(x, y);
            most = std::max(most, LevelsApart(qRgb(GetRValue(p), GetGValue(p), GetBValue(p)), byQt.pixel(x, y)));
        }
    EXPECT_LE(most, kMostRoundEndLevels);
    // Not the painter's own pixels: the lines did not go to it.
    EXPECT_GT(most, 0);
    EXPECT_EQ(dc.GetPixel(20, 21), ink);
}

TEST(LevelLine, LeavesOtherStrokesToQt)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainterPath level;
    level.moveTo(1, 1);
    level.lineTo(6, 1);
    constexpr QRgb kInk = 0xff102030u;
    EXPECT_TRUE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 1.035, Qt::RoundCap));
    EXPECT_TRUE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 4.0, Qt::FlatCap));
    // Widths, ends and colours it does not draw.
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 1.0, Qt::RoundCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 4.5, Qt::FlatCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 1.25, Qt::RoundCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, 0x80102030u, 2.0, Qt::RoundCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 2.0, Qt::MPenCapStyle));
    // Shapes it does not draw: a slant, a dot, several pieces, two figures, a curve.
    const auto path = [](std::initializer_list<QPointF> points) {
        QPainterPath p;
        p.moveTo(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            p.lineTo(*it);
        return p;
    };
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, path({{1, 1}, {6, 2}}), kInk, 2.0, Qt::RoundCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, path({{1, 1}, {1, 1}}), kInk, 2.0, Qt::RoundCap));
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, path({{1, 1}, {3, 1}, {6, 1}}), kInk, 2.0, Qt::RoundCap));
    QPainterPath two = level;
    two.moveTo(1, 4);
    two.lineTo(6, 4);
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, two, kInk, 2.0, Qt::RoundCap));
    QPainterPath curve = level;
    curve.cubicTo(7, 1, 7, 1, 7, 1);
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, curve, kInk, 2.0, Qt::RoundCap));
    // Images it does not write.
    const QImage shared = image;
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(image, level, kInk, 2.0, Qt::RoundCap));
    EXPECT_EQ(shared.width(), 8);
    QImage indexed(8, 8, QImage::Format_Indexed8);
    EXPECT_FALSE(platform::gdi::CanStrokeLevelLine(indexed, level, kInk, 2.0, Qt::RoundCap));
}

} // namespace levelline_test
