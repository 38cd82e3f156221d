#include "platform/gdi/levelline.h"

#include "platform/gdi/coverageblend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::gdi {
namespace {

constexpr double kNarrowest = 1.0;
constexpr double kWidest = 4.0;
// Above about 1.24 pixels the painter flattens a round end into so few chords that its ink
// falls well short of a half disc; such lines are left to it.
constexpr double kWidestRound = 1.2;
// Rows a line of the widest pen can touch, and their edges.
constexpr int kMostRows = 6;
// Coverage as the painter's rasterisers count it. Lines with flat or square ends go to its
// line rasteriser, which takes the exact shape and counts a pixel's area in 255 steps; round
// ends make it fill the stroke's outline with its general rasteriser, which counts 256 steps
// (a whole pixel 255) on an outline whose points are rounded to a grid of 1/64 pixel.
constexpr double kLineSteps = 255.0;
constexpr double kOutlineSteps = 256.0;
// Positions are cut to a little beyond the image before they become pixel numbers.
constexpr double kMargin = 8.0;
constexpr double kOutlineGrid = 64.0;

double OnOutlineGrid(double v)
{
    return std::floor(v * kOutlineGrid + 0.5) / kOutlineGrid;
}

// A disc of radius r about the origin, and the area of its part left of x and below y. The
// area of a disc's strip between x = -r and x is S(x) = r²·π/4 + G(x), with
// G(x) = (x·√(r² - x²) + r²·asin(x/r)) / 2; G is worked out once for each edge of a pixel
// column (Edge) and once for each row edge (Level), where the strip meets y.
class DiscArea {
public:
    struct Edge {
        double x, g;
    };
    struct Level {
        double y, t, g; // t: half the chord at height y
    };

    explicit DiscArea(double r) : m_r(r), m_r2(r * r), m_quarter(std::numbers::pi * r * r / 4) {}

    Edge Along(double x) const
    {
        const double xc = std::clamp(x, -m_r, m_r);
        return {xc, G(xc)};
    }
    Level Across(double y) const
    {
        const double yc = std::clamp(y, -m_r, m_r);
        const double t = std::sqrt(std::max(0.0, m_r2 - yc * yc));
        return {yc, t, G(t)};
    }
    // The area of the disc with x below e.x and y below l.y. Below the chord's left end the
    // whole strip counts (for a level above the centre) or none of it; across the chord, the
    // part below the level; beyond its right end the whole strip again.
    double Below(const Edge& e, const Level& l) const
    {
        if (e.x <= -m_r || l.y <= -m_r)
            return 0;
        const double sx = m_quarter + e.g, sLeft = m_quarter - l.g, sRight = m_quarter + l.g;
        if (e.x <= -l.t)
            return l.y >= 0 ? 2 * sx : 0;
        const double m = std::min(e.x, l.t);
        const double sm = e.x < l.t ? sx : sRight;
        if (l.y < 0)
            return l.y * (m + l.t) + sm - sLeft;
        double area = sLeft + l.y * (m + l.t) + sm;
        if (e.x > l.t)
            area += 2 * (sx - sRight);
        return area;
    }

private:
    double G(double x) const
    {
        return 0.5 * (x * std::sqrt(std::max(0.0, m_r2 - x * x)) + m_r2 * std::asin(std::clamp(x / m_r, -1.0, 1.0)));
    }

    double m_r, m_r2, m_quarter;
};


// One stroke along u (x for a level line, y for an upright one) from u1 to u2 > u1, centred
// across at v, half a width h either side, written into the image.
class LevelLineWriter {
public:
    LevelLineWriter(QImage& image, QRgb colour, bool bUpright)
        : m_pPixels(reinterpret_cast<uint32_t*>(image.bits())), m_nStride(image.bytesPerLine() / 4),
          m_nAlong(bUpright ? image.height() : image.width()), m_nAcross(bUpright ? image.width() : image.height()),
          m_colour(colour), m_bUpright(bUpright)
    {
    }

    void Line(double u1, double u2, double v, double h, Qt::PenCapStyle cap);

private:
    int CoverageOf(double area) const
    {
        return std::clamp(int(area * m_steps + m_bias), 0, kFullCoverage);
    }
    // The area of the shape in the column [a, a + 1] below each row edge.
    void ColumnAreas(int a, std::array<double, kMostRows + 1>& areas) const;
    // Clamps a position to a little beyond the image along the line.
    int AlongIndex(double u) const
    {
        return int(std::clamp(u, -kMargin, m_nAlong + kMargin));
    }
    void Plot(int a, int j, int coverage)
    {
        if (a < 0 || a >= m_nAlong || j < 0 || j >= m_nAcross || coverage == 0)
            return;
        uint32_t& d = m_bUpright ? m_pPixels[j + m_nStride * a] : m_pPixels[a + m_nStride * j];
        d = Over(d, ScaleColour(m_colour, uint32_t(coverage)));
    }
    // Positions a1..a2-1 along the line, row j across, with one coverage.
    void Run(int a1, int a2, int j, int coverage);

    uint32_t* m_pPixels;
    qsizetype m_nStride;
    int m_nAlong, m_nAcross;
    uint32_t m_colour;
    bool m_bUpright;

    // The line being written: its ends, its band (a square end lengthens it), its round ends.
    double m_u1 = 0, m_u2 = 0, m_band1 = 0, m_band2 = 0, m_top = 0, m_h = 0;
    bool m_bRound = false;
    double m_steps = kLineSteps, m_bias = 0;
    int m_j0 = 0, m_nRows = 0;
    std::array<DiscArea::Level, kMostRows + 1> m_levels{};
};

void LevelLineWriter::Run(int a1, int a2, int j, int coverage)
{
    a1 = std::max(a1, 0);
    a2 = std::min(a2, m_nAlong);
    if (j < 0 || j >= m_nAcross || a1 >= a2)
        return;
    if (m_bUpright)
        BlendColumn(m_pPixels + m_nStride * a1 + j, a2 - a1, m_nStride, m_colour, coverage);
    else
        BlendRun(m_pPixels + m_nStride * j + a1, a2 - a1, m_colour, coverage);
}

void LevelLineWriter::ColumnAreas(int a, std::array<double, kMostRows + 1>& areas) const
{
    const double band = std::max(0.0, std::min(a + 1.0, m_band2) - std::max(double(a), m_band1));
    for (int k = 0; k <= m_nRows; ++k)
        areas[k] = band * std::clamp(m_j0 + k - m_top, 0.0, 2 * m_h);
    if (!m_bRound)
        return;
    // The half discs before u1 and after u2, each the part of the disc between two column
    // edges taken relative to its centre.
    const DiscArea disc(m_h);
    auto addStrip = [&](double lo, double hi) {
        if (hi <= lo)
            return;
        const DiscArea::Edge e1 = disc.Along(lo), e2 = disc.Along(hi);
        for (int k = 0; k <= m_nRows; ++k)
            areas[k] += disc.Below(e2, m_levels[k]) - disc.Below(e1, m_levels[k]);
    };
    addStrip(a - m_u1, std::min(a + 1.0, m_u1) - m_u1);
    addStrip(std::max(double(a), m_u2) - m_u2, a + 1.0 - m_u2);
}

void LevelLineWriter::Line(double u1, double u2, double v, double h, Qt::PenCapStyle cap)
{
    m_u1 = u1;
    m_u2 = u2;
    m_h = h;
    m_top = v - h;
    m_bRound = cap == Qt::RoundCap;
    m_steps = m_bRound ? kOutlineSteps : kLineSteps;
    m_bias = m_bRound ? 0.5 : 0.0;
    const double ends = cap == Qt::FlatCap ? 0 : h;
    m_band1 = cap == Qt::SquareCap ? u1 - h : u1;
    m_band2 = cap == Qt::SquareCap ? u2 + h : u2;
    // Written as what must hold, so that a coordinate that is no number draws nothing.
    if (!(u2 + ends > 0 && u1 - ends < m_nAlong && v + h > 0 && v - h < m_nAcross))
        return;
    m_j0 = int(std::floor(v - h));
    m_nRows = std::min(kMostRows, int(std::ceil(v + h)) - m_j0);
    if (m_bRound) {
        const DiscArea disc(h);
        for (int k = 0; k <= m_nRows; ++k)
            m_levels[k] = disc.Across(m_j0 + k - v);
    }
    // Columns wholly inside the band, away from the round ends, have one coverage a row.
    const int c0 = AlongIndex(std::floor(u1 - ends)), c1 = AlongIndex(std::ceil(u2 + ends));
    int m0 = AlongIndex(std::ceil(m_band1)), m1 = AlongIndex(std::floor(m_band2));
    if (m1 <= m0)
        m0 = m1 = c1;
    std::array<double, kMostRows + 1> areas{};
    auto edgeColumn = [&](int a) {
        if (a < 0 || a >= m_nAlong)
            return;
        ColumnAreas(a, areas);
        for (int k = 0; k < m_nRows; ++k)
            Plot(a, m_j0 + k, CoverageOf(areas[k + 1] - areas[k]));
    };
    for (int a = c0; a < m0; ++a)
        edgeColumn(a);
    for (int k = 0; k < m_nRows && m0 < m1; ++k) {
        const double area =
            std::clamp(m_j0 + k + 1 - m_top, 0.0, 2 * h) - std::clamp(m_j0 + k - m_top, 0.0, 2 * h);
        Run(m0, m1, m_j0 + k, CoverageOf(area));
    }
    for (int a = m1; a < c1; ++a)
        edgeColumn(a);
}

} // namespace

bool CanStrokeLevelLine(QImage& image, const QPainterPath& path, QRgb colour, double width, Qt::PenCapStyle cap)
{
    if (!WritesLinesInto(image, colour) || !(width > kNarrowest && width <= kWidest) ||
        (cap != Qt::FlatCap && cap != Qt::SquareCap && (cap != Qt::RoundCap || width > kWidestRound)))
        return false;
    if (path.elementCount() != 2 || !path.elementAt(0).isMoveTo() || !path.elementAt(1).isLineTo())
        return false;
    const QPointF first = path.elementAt(0), last = path.elementAt(1);
    const bool bLevel = first.y() == last.y(), bUpright = first.x() == last.x();
    return bLevel != bUpright && std::isfinite(first.x() + first.y() + last.x() + last.y());
}

void StrokeLevelLine(QImage& image, const QPainterPath& path, QPointF offset, QRgb colour, double width,
                     Qt::PenCapStyle cap)
{
    const QPointF first = QPointF(path.elementAt(0)) + offset;
    const QPointF last = QPointF(path.elementAt(1)) + offset;
    const bool bUpright = first.x() == last.x();
    LevelLineWriter writer(image, colour, bUpright);
    const double u1 = bUpright ? first.y() : first.x(), u2 = bUpright ? last.y() : last.x();
    const double v = bUpright ? first.x() : first.y();
    if (cap != Qt::RoundCap) {
        writer.Line(std::min(u1, u2), std::max(u1, u2), v, width / 2, cap);
        return;
    }
    // An outline filled: the band's sides and the line's ends on the outline grid, the round
    // ends of the band's half width.
    const double top = OnOutlineGrid(v - width / 2), bottom = OnOutlineGrid(v + width / 2);
    const double h = (bottom - top) / 2;
    writer.Line(OnOutlineGrid(std::min(u1, u2)), OnOutlineGrid(std::max(u1, u2)), top + h, h, cap);
}

} // namespace platform::gdi
