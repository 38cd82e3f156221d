// The mesh fill: the cell of straight and curved meshes, checked against an independent
// construction of the face, the nodes it leaves on the curves, and the closed-figure restart.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <memory>
#include <random>

#include "Dudoviza/generators/meshfill.h"
#include "Dudoviza/geometry/path.h"
#include "generatorfixtures.h"

using gentest::MakePath;
using gentest::PointsOf;

namespace {

// Each call adds a figure of its own, so the order of the calls gives the index by which the tests
// later look the line up.
void AddLine(CPath& path, CFPoint a, CFPoint b)
{
    CFigure f;
    f.m_PointArray.Add(CPLPoint(a, PL_MOVETO));
    f.m_PointArray.Add(CPLPoint(b, PL_LINETO));
    path.m_FigureArray.Add(f);
}

// One cubic piece: the start, two control points and the end, with the last three all marked
// PL_BEZIERTO. Code that wants the nodes must step by three.
void AddCurve(CPath& path, CFPoint a, CFPoint c1, CFPoint c2, CFPoint b)
{
    CFigure f;
    f.m_PointArray.Add(CPLPoint(a, PL_MOVETO));
    f.m_PointArray.Add(CPLPoint(c1, PL_BEZIERTO));
    f.m_PointArray.Add(CPLPoint(c2, PL_BEZIERTO));
    f.m_PointArray.Add(CPLPoint(b, PL_BEZIERTO));
    path.m_FigureArray.Add(f);
}

// Needs a closed list whose last point repeats the first, because the sum does not wrap round. The
// absolute value makes the direction irrelevant. Control points would be taken for corners, so it
// suits straight cells only.
double ShoelaceArea(const std::vector<CPLPoint>& pts)
{
    double a = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        a += pts[i].x * pts[i + 1].y - pts[i + 1].x * pts[i].y;
    return std::fabs(a) / 2;
}

// How many figures of the path have a node at p.
int FiguresWithNodeAt(const CPath& path, const CFPoint& p)
{
    int n = 0;
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i) {
        const CArray<CPLPoint>& pts = path.m_FigureArray[i].m_PointArray;
        for (INT_PTR j = 0; j < pts.GetSize(); ++j) {
            // Crossings are computed, so nodes are compared by nearness, not equality. Leaving at
            // the first hit counts a figure once even if it passes the point twice.
            if (IsNearPoint(pts[j], p)) {
                ++n;
                break;
            }
        }
    }
    return n;
}

TEST(MeshFill, SquareOfFourLines)
{
    CPath path;
    AddLine(path, CFPoint(0, 10), CFPoint(40, 10));
    AddLine(path, CFPoint(0, 30), CFPoint(40, 30));
    AddLine(path, CFPoint(10, 0), CFPoint(10, 40));
    AddLine(path, CFPoint(30, 0), CFPoint(30, 40));

    // The pick rectangle holds the four crossings at 10 and 30, so the cell is the square of 20 by
    // 20 between them.
    CMeshFill fill(nullptr, CFRect(5, 5, 35, 35));
    std::unique_ptr<CPolyLine> cell(fill.FindCell(path));
    ASSERT_NE(cell, nullptr);
    const auto pts = PointsOf(*cell);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.back().type, PL_CLOSEFIGURE);
    EXPECT_EQ(cell->m_LineCharacter.m_dWidth, 0.0);
    EXPECT_NEAR(ShoelaceArea(pts), 400, 1e-9);
    // FindCell changes the path it is given: each line had two points and gains one at each of its
    // two crossings.
    for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
        EXPECT_EQ(path.m_FigureArray[i].m_PointArray.GetSize(), 4) << "line " << i;
    for (const CPLPoint& p : pts)
        EXPECT_EQ(FiguresWithNodeAt(path, p), 2);

    // One corner of the square outside the pick rectangle: its two sides are no edges, the
    // other two dangle and nothing closes.
    CPath again;
    AddLine(again, CFPoint(0, 10), CFPoint(40, 10));
    AddLine(again, CFPoint(0, 30), CFPoint(40, 30));
    AddLine(again, CFPoint(10, 0), CFPoint(10, 40));
    AddLine(again, CFPoint(30, 0), CFPoint(30, 40));
    // The right edge at 28 stops short of the line at x = 30, so the two corners on that line are
    // out of reach.
    CMeshFill missing(nullptr, CFRect(5, 5, 28, 35));
    EXPECT_EQ(missing.FindCell(again), nullptr);
    // A search that finds no cell leaves the lines without new nodes.
    for (INT_PTR i = 0; i < again.m_FigureArray.GetSize(); ++i)
        EXPECT_EQ(again.m_FigureArray[i].m_PointArray.GetSize(), 2) << "line " << i;
}

TEST(MeshFill, SegmentParameters)
{
    // On a 45-degree diagonal the parameter is measured along y, never forced to 0.
    EXPECT_NEAR(SegmentParam(CFPoint(0, 0), CFPoint(10, 10), CFPoint(4, 4)), 0.4, 1e-12);
    // Measured along the longer extent, here x: 5 of 10 gives 0.5.
    EXPECT_NEAR(SegmentParam(CFPoint(0, 0), CFPoint(10, 2), CFPoint(5, 1)), 0.5, 1e-12);
    // A segment without length gives 0, where a plain division would have a zero divisor.
    EXPECT_EQ(SegmentParam(CFPoint(3, 3), CFPoint(3, 3), CFPoint(3, 3)), 0.0);
    const CFPoint p = PointAtParam(CFPoint(0, 0), CFPoint(10, 20), 0.25);
    EXPECT_EQ(p.x, 2.5);
    EXPECT_EQ(p.y, 5.0);

    // A crossing at a segment's end adds no node there.
    CPath path;
    AddLine(path, CFPoint(0, 10), CFPoint(40, 10));
    AddLine(path, CFPoint(0, 30), CFPoint(40, 30));
    AddLine(path, CFPoint(10, 0), CFPoint(10, 40));
    // This line has a node of its own at (30, 10), exactly where the first line crosses it. Only
    // the crossing at y = 30 may add one, so three points become four, not five.
    CFigure ending;
    ending.m_PointArray.Add(CPLPoint(CFPoint(30, 0), PL_MOVETO));
    ending.m_PointArray.Add(CPLPoint(CFPoint(30, 10), PL_LINETO));
    ending.m_PointArray.Add(CPLPoint(CFPoint(30, 40), PL_LINETO));
    path.m_FigureArray.Add(ending);
    CMeshFill fill(nullptr, CFRect(5, 5, 35, 35));
    std::unique_ptr<CPolyLine> cell(fill.FindCell(path));
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(ShoelaceArea(PointsOf(*cell)), 400, 1e-9);
    EXPECT_EQ(path.m_FigureArray[3].m_PointArray.GetSize(), 4);
}

// The face of the line arrangement that holds c, as the intersection of the half-planes on
// c's side of every line, clipped to a large box.
QPainterPath FaceHolding(const std::vector<std::pair<CFPoint, CFPoint>>& lines, const CFPoint& c)
{
    QPainterPath face;
    face.addRect(-1000, -1000, 2000, 2000);
    for (const auto& [a, b] : lines) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The two points of a line must differ, as the direction is divided by this length.
        const double len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        double nx = -uy, ny = ux;
        // The normal is turned to the side of c, so the order of the line's two points does not
        // matter.
        if ((c.x - a.x) * nx + (c.y - a.y) * ny < 0) {
            nx = -nx;
            ny = -ny;
        }
        QPolygonF half;
        // The half-plane is a rectangle 6000 long and 3000 deep, laid along the line. For lines
        // near the origin it reaches past the clipping box of 2000, so its other edges do not cut
        // the face.
        half << QPointF(a.x - 3000 * ux, a.y - 3000 * uy) << QPointF(a.x + 3000 * ux, a.y + 3000 * uy)
             << QPointF(a.x + 3000 * ux + 3000 * nx, a.y + 3000 * uy + 3000 * ny)
             << QPointF(a.x - 3000 * ux + 3000 * nx, a.y - 3000 * uy + 3000 * ny);
        QPainterPath hp;
        hp.addPolygon(half);
        hp.closeSubpath();
        face = face.intersected(hp);
    }
    return face;
}

// The same sum as ShoelaceArea for Qt's polygons, and it too needs the first point repeated at the
// end.
double PolygonArea(const QPolygonF& poly)
{
    double a = 0;
    for (int i = 0; i + 1 < poly.size(); ++i)
        a += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
    return std::fabs(a) / 2;
}

TEST(MeshFill, CellOfStraightMeshesIsTheFaceAroundThePickCentre)
{
    // The fixed seed repeats the same lines on each run with the same library, so a failing trial
    // number can be looked up again.
    std::mt19937 rng(1034);
    std::uniform_real_distribution<double> jitter(-3.0, 3.0);
    for (int trial = 0; trial < 25; ++trial) {
        // Two near-horizontal and two near-vertical lines around the centre, crossing the
        // whole pick rectangle, and two lines that miss it.
        std::vector<std::pair<CFPoint, CFPoint>> lines = {
            {CFPoint(-60, -20 + jitter(rng)), CFPoint(60, -20 + jitter(rng))},
            {CFPoint(-60, 20 + jitter(rng)), CFPoint(60, 20 + jitter(rng))},
            {CFPoint(-20 + jitter(rng), -60), CFPoint(-20 + jitter(rng), 60)},
            {CFPoint(20 + jitter(rng), -60), CFPoint(20 + jitter(rng), 60)},
        };
        CPath path;
        for (const auto& [a, b] : lines)
            AddLine(path, a, b);
        // These two do cross the others, but beyond the pick rectangle, so they must not add a
        // corner or change the area.
        AddLine(path, CFPoint(-60, 50), CFPoint(60, 55));
        AddLine(path, CFPoint(50, -60), CFPoint(52, 60));
        CMeshFill fill(nullptr, CFRect(-30, -30, 30, 30));
        std::unique_ptr<CPolyLine> cell(fill.FindCell(path));
        ASSERT_NE(cell, nullptr) << trial;
        const auto pts = PointsOf(*cell);
        const QPainterPath face = FaceHolding(lines, CFPoint(0, 0));
        const QList<QPolygonF> polys = face.toSubpathPolygons();
        // An intersection of half-planes is convex, so the face is a single polygon.
        ASSERT_EQ(polys.size(), 1) << trial;
        EXPECT_NEAR(ShoelaceArea(pts), PolygonArea(polys[0]), 1e-6) << trial;
        ASSERT_EQ(pts.size(), 5u) << trial;
        for (const CPLPoint& p : pts) {
            bool found = false;
            // The corners are looked up in any order, because the cell and the face may start at
            // different corners and run in different directions.
            for (const QPointF& q : polys[0])
                found = found || (std::fabs(q.x() - p.x) < 1e-6 && std::fabs(q.y() - p.y) < 1e-6);
            EXPECT_TRUE(found) << trial << ": " << p.x << ", " << p.y;
        }
    }
}

TEST(MeshFill, CornersOfBezierCellsLieOnBothCurves)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> bend(-6.0, 6.0);
    for (int trial = 0; trial < 10; ++trial) {
        CPath path;
        for (double y : {-20.0, 20.0})
            AddCurve(path, CFPoint(-60, y), CFPoint(-20, y + bend(rng)), CFPoint(20, y + bend(rng)), CFPoint(60, y));
        for (double x : {-20.0, 20.0})
            AddCurve(path, CFPoint(x, -60), CFPoint(x + bend(rng), -20), CFPoint(x + bend(rng), 20), CFPoint(x, 60));
        CMeshFill fill(nullptr, CFRect(-35, -35, 35, 35));
        std::unique_ptr<CPolyLine> cell(fill.FindCell(path));
        ASSERT_NE(cell, nullptr) << trial;
        const auto pts = PointsOf(*cell);
        // Four curved sides of three points each, plus the starting point.
        EXPECT_EQ(pts.size(), 13u) << trial;
        // Every node of the cell (the ends of its four pieces) is now a node of two curves.
        for (size_t i = 0; i + 1 < pts.size(); i += 3)
            EXPECT_EQ(FiguresWithNodeAt(path, pts[i]), 2) << trial << " node " << i;
        for (INT_PTR i = 0; i < path.m_FigureArray.GetSize(); ++i)
            EXPECT_EQ(path.m_FigureArray[i].m_PointArray.GetSize(), 10) << trial << " curve " << i;
    }
}

TEST(MeshFill, RestartClosedPolyLine)
{
    std::unique_ptr<CPolyLine> square(
        MakePath({{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {0, 10, PL_LINETO}, {0, 0, PL_CLOSEFIGURE}}));
    // Position 2 is the corner (10, 10), which becomes the new start. The old start and the old
    // closing point were the same corner and merge into one, so the count stays at five.
    POSITION pos = square->m_PointList.FindIndex(2);
    RestartClosedPolyLine(square.get(), pos);
    // The position is passed by reference and now names the new head, so a caller can go on using
    // it.
    EXPECT_EQ(pos, square->m_PointList.GetHeadPosition());
    const auto pts = PointsOf(*square);
    // The point types share a table of doubles with the coordinates, hence the cast in the
    // comparison.
    const double expected[][3] = {{10, 10, PL_MOVETO}, {0, 10, PL_LINETO}, {0, 0, PL_LINETO}, {10, 0, PL_LINETO}, {10, 10, PL_CLOSEFIGURE}};
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pts[i].x, expected[i][0]) << i;
        EXPECT_EQ(pts[i].y, expected[i][1]) << i;
        EXPECT_EQ(pts[i].type, static_cast<int>(expected[i][2])) << i;
    }

    // A figure closed by a curve: the curve now ends at the old first point.
    std::unique_ptr<CPolyLine> drop(MakePath(
        {{0, 0, PL_MOVETO}, {10, 0, PL_LINETO}, {10, 10, PL_LINETO}, {5, 15, PL_BEZIERTO}, {0, 15, PL_BEZIERTO}, {0, 0, PL_CLOSEFIGURE}}));
    // The new start is (10, 0), so the old closing point now lies inside the figure. It ended a
    // curve and becomes an ordinary Bezier end at (0, 0), and the straight first side from there
    // to (10, 0) closes the figure.
    pos = drop->m_PointList.FindIndex(1);
    RestartClosedPolyLine(drop.get(), pos);
    const auto d = PointsOf(*drop);
    const int types[] = {PL_MOVETO, PL_LINETO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_CLOSEFIGURE};
    ASSERT_EQ(d.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(d[i].type, types[i]) << i;
    EXPECT_EQ(d[4].x, 0.0);
    EXPECT_EQ(d[4].y, 0.0);
    EXPECT_EQ(d[5].x, 10.0);
}

} // namespace
