// Cuts of figures drawn on a grid, as snap draws them: rectangles, L shapes and triangles on a
// 10-unit lattice sharing sides, parts of sides and corners with the cutter. Each cut is judged
// by area against Qt's path intersection: the inside and the outside closed along the cutter
// add up to the figure, and the inside is the figure's intersection with the cutter. Open
// pieces share the figure's outline between the two sides.
#include "Dudoviza/geometry/pathcut.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/qtregion.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

using namespace geomtest;

// Named apart: the test sources of an area are compiled together in batches.
namespace latticecut {

constexpr double kGrid = 10.0;
// Lattice coordinates run over 0 .. kCells grid steps: few enough that shapes share sides often.
constexpr int kCells = 6;
constexpr int kPairs = 600;
// Areas and lengths of lattice figures in units of one grid cell's area or one grid step.
constexpr double kAreaTolerance = 1e-6 * kGrid * kGrid;
constexpr double kLengthTolerance = 1e-6 * kGrid;

struct LatticeShape {
    std::vector<CFPoint> corners;
};

int Cell(std::mt19937& rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Corners of a rectangle, an L (a rectangle less one corner) or a right triangle on the lattice,
// turned either way round and started at any corner.
LatticeShape RandomShape(std::mt19937& rng)
{
    const int x0 = Cell(rng, 0, kCells - 1), y0 = Cell(rng, 0, kCells - 1);
    const int x1 = Cell(rng, x0 + 1, kCells), y1 = Cell(rng, y0 + 1, kCells);
    const auto at = [](int x, int y) { return CFPoint(x * kGrid, y * kGrid); };
    LatticeShape s;
    switch (Cell(rng, 0, 2)) {
    case 0:
        s.corners = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        break;
    case 1:
        if (x1 - x0 >= 2 && y1 - y0 >= 2) {
            const int xm = Cell(rng, x0 + 1, x1 - 1), ym = Cell(rng, y0 + 1, y1 - 1);
            s.corners = {at(x0, y0), at(x1, y0), at(x1, ym), at(xm, ym), at(xm, y1), at(x0, y1)};
        } else {
            s.corners = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        }
        break;
    default: {
        std::vector<CFPoint> box = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        box.erase(box.begin() + Cell(rng, 0, 3));
        s.corners = box;
        break;
    }
    }
    if (Cell(rng, 0, 1) == 1)
        std::reverse(s.corners.begin(), s.corners.end());
    std::rotate(s.corners.begin(), s.corners.begin() + Cell(rng, 0, static_cast<int>(s.corners.size()) - 1), s.corners.end());
    return s;
}

CFigure FigureOf(const LatticeShape& s)
{
    CFigure f;
    f.m_PointArray.Add(CPLPoint(s.corners[0], PL_MOVETO));
    for (size_t i = 1; i < s.corners.size(); ++i)
        f.m_PointArray.Add(CPLPoint(s.corners[i], PL_LINETO));
    f.m_PointArray.Add(CPLPoint(s.corners.back(), PL_CLOSEFIGURE));
    return f;
}

CPath Cut(const CFigure& f, const CFigure& cutter, int nKeepSide, int bJoin)
{
    CPath out;
    CutFigureByFigure(&f, &cutter, &out, nKeepSide, bJoin);
    return out;
}

// Whether the cutter has an edge on the figure's outline: the cases the table is about.
bool SharesAnEdge(const QPainterPath& figure, const LatticeShape& cutter)
{
    const size_t n = cutter.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const CFPoint mid = 0.5 * (cutter.corners[i] + cutter.corners[(i + 1) % n]);
        // A point on the figure's outline is near both a point inside and one outside.
        const QRectF around(mid.x - 0.01, mid.y - 0.01, 0.02, 0.02);
        if (figure.intersects(around) && !figure.contains(around))
            return true;
    }
    return false;
}

TEST(LatticeCutTest, InsideAndOutsideAddUpToTheFigureAndTheInsideIsTheIntersection)
{
    std::mt19937 rng(2026);
    int nJudged = 0, nShared = 0;
    for (int i = 0; i < kPairs; ++i) {
        const LatticeShape fs = RandomShape(rng), cs = RandomShape(rng);
        const CFigure figure = FigureOf(fs), cutter = FigureOf(cs);
        const QPainterPath qf = ToQt(figure), qc = ToQt(cutter);
        // A cut keeps pieces of the figure's outline: a cutter wholly within the figure meets
        // nothing of it, or all of it when the two are one outline.
        if (Area(qc.subtracted(qf)) < kAreaTolerance)
            continue;
        ++nJudged;
        nShared += SharesAnEdge(qf, cs) ? 1 : 0;
        std::ostringstream what;
        what << "figure " << Text(figure) << "  cutter " << Text(cutter);

        const double dFigure = Area(qf), dInside = Area(qf.intersected(qc));
        const double dKeptInside = TotalArea(Cut(figure, cutter, kKeepInside, 1));
        const double dKeptOutside = TotalArea(Cut(figure, cutter, kKeepOutside, 1));
        EXPECT_NEAR(dKeptInside, dInside, kAreaTolerance) << what.str();
        EXPECT_NEAR(dKeptInside + dKeptOutside, dFigure, kAreaTolerance) << what.str();

        const double dOpen = TotalLength(Cut(figure, cutter, kKeepInside, 0)) + TotalLength(Cut(figure, cutter, kKeepOutside, 0));
        EXPECT_NEAR(dOpen, qf.length(), kLengthTolerance) << what.str();
    }
    // The table is about shared sides: most judged pairs have one.
    EXPECT_GT(nJudged, kPairs / 2);
    EXPECT_GT(nShared, nJudged / 4);
}

} // namespace latticecut
