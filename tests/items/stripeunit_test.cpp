// The stripe unit: its chord, arrays along it, and copies laid along open and closed figures
// that join into continuous line work.
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/stripeunit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CFigure LineFigure(std::initializer_list<CFPoint> points, BOOL bClosed = FALSE)
{
    CFigure figure;
    int type = PL_MOVETO;
    for (const CFPoint& p : points) {
        figure.m_PointArray.Add(CPLPoint(p, type));
        type = PL_LINETO;
    }
    if (bClosed)
        figure.m_PointArray.Add(CPLPoint(*points.begin(), PL_CLOSEFIGURE));
    return figure;
}

// A straight motif of length c along x: every copy is one chord of the guiding figure.
CStripeUnitPath StraightUnit(double c)
{
    CStripeUnitPath unit;
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(c, 0)}));
    EXPECT_TRUE(unit.FindLongestOpenFigure());
    return unit;
}

// The nodes of a figure: the points that are not Bezier controls.
std::vector<CFPoint> Nodes(const CFigure& figure)
{
    std::vector<CFPoint> nodes;
    const INT_PTR n = figure.m_PointArray.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CPLPoint& p = figure.m_PointArray[i];
        if (p.type == PL_BEZIERTO) {
            if (i + 2 < n)
                nodes.push_back(figure.m_PointArray[i + 2]);
            i += 2;
        } else if (p.type != PL_CLOSEFIGURE) {
            nodes.push_back(p);
        }
    }
    return nodes;
}

} // namespace

TEST(StripeUnitTest, LongestOpenFigureSetsTheChord)
{
    CStripeUnitPath unit;
    EXPECT_FALSE(unit.FindLongestOpenFigure());
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(10, 0)}));
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 5), CFPoint(0, 17)}));
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(100, 0), CFPoint(100, 100)}, TRUE));
    EXPECT_TRUE(unit.FindLongestOpenFigure());
    EXPECT_EQ(unit.m_ptChordEnd.y, 17);
    // Equal chords keep the first.
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(50, 0), CFPoint(50, 12)}));
    EXPECT_TRUE(unit.FindLongestOpenFigure());
    EXPECT_EQ(unit.m_ptChordStart.x, 0);

    CStripeUnitPath tiny;
    tiny.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(0.0005, 0)}));
    EXPECT_FALSE(tiny.FindLongestOpenFigure());
}

TEST(StripeUnitTest, ArrayJoinsCopiesAlongTheChord)
{
    CStripeUnitPath unit;
    unit.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(10, 5), CFPoint(20, 0)}));
    ASSERT_TRUE(unit.FindLongestOpenFigure());
    CPath out;
    BuildStripeArray(unit, 3, out);
    ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
    const std::vector<CFPoint> nodes = Nodes(out.m_FigureArray[0]);
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.front().x, 0);
    EXPECT_NEAR(nodes.back().x, 60, 1e-9);
    // The peaks of the three copies.
    for (const double x : {10.0, 30.0, 50.0}) {
        bool bFound = false;
        for (const CFPoint& p : nodes)
            bFound |= std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - 5) < 1e-9;
        EXPECT_TRUE(bFound) << x;
    }
}

TEST(StripeUnitTest, OpenFigureTakesWholeStepsOnly)
{
    const CStripeUnitPath unit = StraightUnit(20);
    CPath out;
    BuildStripeAlongOpenFigure(unit, LineFigure({CFPoint(0, 0), CFPoint(95, 0)}), out);
    ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
    const CFRect r = out.GetBoundRect();
    EXPECT_NEAR(r.left, 0, 1e-9);
    EXPECT_NEAR(r.right, 80, 1e-9);

    // Bent around a corner: copies keep going on the next segment from the last step point.
    BuildStripeAlongOpenFigure(unit, LineFigure({CFPoint(0, 0), CFPoint(50, 0), CFPoint(50, 50)}), out);
    ASSERT_GE(out.m_FigureArray.GetSize(), 1);
    for (const CFPoint& p : Nodes(out.m_FigureArray[0]))
        EXPECT_TRUE(p.y == 0 || std::fabs(p.x - 50) < 1e-9 || std::hypot(p.x - 40, p.y) < 20 + 1e-9);

    BuildStripeAlongOpenFigure(unit, LineFigure({CFPoint(0, 0)}), out);
    EXPECT_EQ(out.m_FigureArray.GetSize(), 0);
}

// Round a circle whose circumference is no multiple of the chord the step is shortened so
// that one more copy fits, and the last copy ends exactly where the first begins.
TEST(StripeUnitTest, ClosedFigureClosesExactly)
{
    CCircle circle(CFPoint(0, 0), 50); // circumference 314.16: 15 copies of 20 and a gap
    CPath target;
    circle.GetPath(target);
    const CStripeUnitPath unit = StraightUnit(20);
    CPath out;
    BuildStripeSegsFromPath(unit, target, out);
    ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
    const CFigure& ring = out.m_FigureArray[0];
    EXPECT_TRUE(ring.IsClosed());
    std::vector<CFPoint> nodes = Nodes(ring);
    // The last copy ends exactly on the first one's start, before the closepath.
    ASSERT_EQ(nodes.size(), 17u);
    EXPECT_EQ(nodes.back().x, nodes.front().x);
    EXPECT_EQ(nodes.back().y, nodes.front().y);
    nodes.pop_back();
    for (const CFPoint& p : nodes)
        EXPECT_NEAR(std::hypot(p.x, p.y), 50.0, 0.5);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CFPoint a = nodes[i], b = nodes[(i + 1) % nodes.size()];
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 2 * 50 * std::sin(std::numbers::pi / 16), 0.5) << i;
    }

    // A motif with height follows the normals, the tangent turned by +90 degrees: on this
    // counterclockwise circle the zigzag's peaks point to the centre.
    CStripeUnitPath zig;
    zig.m_UnitPath.m_FigureArray.Add(LineFigure({CFPoint(0, 0), CFPoint(10, 4), CFPoint(20, 0)}));
    ASSERT_TRUE(zig.FindLongestOpenFigure());
    BuildStripeSegsFromPath(zig, target, out);
    ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
    EXPECT_TRUE(out.m_FigureArray[0].IsClosed());
    int nPeaks = 0;
    for (const CFPoint& p : Nodes(out.m_FigureArray[0]))
        nPeaks += std::hypot(p.x, p.y) < 48.5;
    EXPECT_EQ(nPeaks, 16);
}
