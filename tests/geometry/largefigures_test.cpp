// Unions at the scale of real artwork, judged by Qt's union of the same outlines: the
// benchmark's flower and circle from 1,600 to 10,000 segments, where crossings come closer
// to the other figure's nodes than the point identity and rays pass nodes of long Beziers
// closer than the parameter slack; and the smallest figures that show each of those.
#include "Dudoviza/geometry/closepath.h"
#include "Dudoviza/geometry/region/figureunion.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/qtregion.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRectF>

using namespace geomtest;

namespace {

int CountSubpaths(const CArray<CPLPoint>& points)
{
    int n = 0;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        n += points[i].type == PL_MOVETO;
    return n;
}

void ExpectUnionLikeQt(const CFigure& A, const CFigure& B, int nChords, int nGrid)
{
    CArray<CPLPoint> out;
    EXPECT_TRUE(UniteFigures(A.m_PointArray, B.m_PointArray, out));
    EXPECT_EQ(CountSubpaths(out), 1);
    const QPainterPath expected = FinePolygons(A.m_PointArray, nChords).united(FinePolygons(B.m_PointArray, nChords));
    const Judgement j = JudgeRegion(expected, FinePolygons(out, nChords), ToQt(A).boundingRect().united(ToQt(B).boundingRect()), nGrid);
    EXPECT_NEAR(j.area, j.expected, 0.005 * j.expected);
    EXPECT_GT(j.nSamples, nGrid * nGrid / 2);
    EXPECT_EQ(j.nDisagree, 0);
}

} // namespace

TEST(LargeFigureTest, UnionOfTheBenchmarkFiguresAtScale)
{
    for (const int n : {1600, 2000, 10000}) {
        SCOPED_TRACE(n);
        ExpectUnionLikeQt(Flower(0, 0, 100, n / 2), Round(60, 10, 70, n), 2, 30);
    }
}

// A crossing closer to a node of the other figure than the point identity splits off a
// sliver edge; the walk must not go back over to where it came from at its far end (it used
// to, and gave up with an outline of no area).
TEST(LargeFigureTest, CrossingBesideANodeOfTheOtherFigure)
{
    const CFigure square = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});
    for (const double d : {0.0005, 0.0014, 0.0019, 0.003}) {
        SCOPED_TRACE(d);
        const CFigure wedge = Fig({M(5, 4), L(10 + d, 5), L(20, 8), L(20, 2), Z(20, 2)});
        ExpectUnionLikeQt(square, wedge, 8, 40);
    }
}

// A ray that passes a node of long Beziers closer than the parameter slack of 1e-6 (here
// 3e-5 in y) crosses the outline once, not once and a half; short, nearly flat arcs far from
// the ray add nothing.
TEST(LargeFigureTest, RaysPastNodesAndFlatArcs)
{
    CClosePath flower;
    flower.Copy(Flower(0, 0, 100, 8).m_PointArray);
    for (INT_PTR i = 0; i < flower.GetSize(); ++i) {
        if (flower[i].type == PL_BEZIERTO && i % 3 != 0)
            continue;
        for (const double dy : {-1e-4, -3e-5, -1e-7, 1e-7, 3e-5, 1e-4}) {
            const CFPoint left(-150, flower[i].y + dy);
            EXPECT_EQ(flower.GetRayCrossingSum(left), 0) << i << " " << dy;
        }
    }
    CClosePath circle;
    circle.Copy(Round(60, 10, 70, 10000).m_PointArray);
    EXPECT_TRUE(circle.IsPointOutside(CFPoint(37.857632358, -74.800290040)));
    EXPECT_TRUE(circle.IsPointOutside(CFPoint(0, 90)));
    EXPECT_FALSE(circle.IsPointOutside(CFPoint(60, 10)));
    EXPECT_FALSE(circle.IsPointOutside(CFPoint(60, -59.99)));
}
