// Figures of several closed subpaths: reading them edge by edge, their point test and type
// check, and making every crossing of two figures a node of both.
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/geometry/region/mutualcrossings.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/qtregion.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <string>

using namespace geomtest;

namespace {

// A square closed by a line, then a lens closed by a Bezier.
const CFigure kTwo = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10), M(20, 0), C(25, 5), C(25, 10), C(20, 10),
                          C(15, 10), C(15, 5), Z(20, 0)});

std::string CrossingsWalk(const CFigure& f)
{
    CPathEdgeWalker walker(&f.m_PointArray);
    std::string s;
    int kind = 0;
    CFPoint p0, p1, p2, p3;
    for (int i = 0; i < 40 && walker.GetEdge(kind, p0, p1, p2, p3); ++i) {
        char buf[80];
        const CFPoint& end = kind == 1 ? p0 : kind % 2 == 0 ? p1 : p3;
        std::snprintf(buf, sizeof buf, "%s%d:%g,%g", s.empty() ? "" : " ", kind, end.x, end.y);
        s += buf;
    }
    return s;
}

void Insert(CFigure& a, CFigure& b)
{
    InsertMutualCrossings(a.m_PointArray, b.m_PointArray);
}

} // namespace

TEST(MutualCrossingsTest, EdgeWalker)
{
    EXPECT_EQ(CrossingsWalk(kTwo), "1:0,0 2:10,0 2:10,10 2:0,10 4:0,0 1:20,0 3:20,10 5:20,0");
    // Nothing is read past the points: a subpath without its closepath point, a Bezier cut
    // short, a type of no meaning.
    AssertWatch watch;
    EXPECT_EQ(CrossingsWalk(Fig({M(0, 0), L(1, 0), L(1, 1)})), "1:0,0 2:1,0 2:1,1");
    EXPECT_EQ(CrossingsWalk(Fig({M(0, 0), L(1, 0), C(1, 1), C(0, 1)})), "1:0,0 2:1,0");
    EXPECT_EQ(CrossingsWalk(Fig({M(0, 0), L(1, 0), CPLPoint(CFPoint(1, 1), 2), Z(0, 0)})), "1:0,0 2:1,0");
    EXPECT_EQ(CrossingsWalk(CFigure()), "");
    EXPECT_EQ(watch.Fired(), 3);

    // Node steps: a closing segment goes back to point 0.
    CPathEdgeWalker walker(&kTwo.m_PointArray);
    std::string steps;
    for (int i = 0; i < 6; ++i)
        steps += std::to_string(walker.Next()) + " ";
    EXPECT_EQ(steps, "0 1 2 3 0 1 ");
    walker.m_nIndex = 5;
    walker.Next();
    EXPECT_EQ(walker.m_nIndex, 8);
    walker.Next();
    EXPECT_EQ(walker.m_nIndex, 0);
}

TEST(MutualCrossingsTest, PointTestAndTypeCheck)
{
    // Against Qt's winding fill: a square with a hole drawn the other way round, and the
    // lens beside it.
    const CFigure holed = Subpaths({kTwo, Fig({M(3, 3), L(3, 7), L(7, 7), L(7, 3), Z(7, 3)})});
    const QPainterPath q = ToQt(holed);
    for (const CFPoint& p : {CFPoint(1, 1), CFPoint(5, 5), CFPoint(9, 5), CFPoint(20, 5), CFPoint(23, 2), CFPoint(12, 5), CFPoint(-1, 5)})
        EXPECT_EQ(IsPointOutsideFigure(holed.m_PointArray, p), !q.contains(QPointF(p.x, p.y))) << p.x << " " << p.y;

    struct Case {
        CFigure f;
        int valid;
    } cases[] = {
        {CFigure(), 1},
        {kTwo, 1},
        {Fig({M(0, 0), L(1, 0), L(1, 1)}), 0},
        {Fig({L(0, 0), L(1, 0), Z(0, 0)}), 0},
        {Fig({M(0, 0), C(1, 0), L(1, 1), Z(0, 0)}), 0},
        {Fig({M(0, 0), C(1, 0), C(1, 1), C(0, 1), C(0, 2), Z(0, 0)}), 0},
        {Fig({M(0, 0), L(1, 0), M(2, 2), L(3, 3), Z(0, 0)}), 0},
        {Fig({M(0, 0), C(1, 0), C(1, 1), Z(0, 0)}), 1},
        {Fig({M(0, 0), C(1, 0), C(1, 1), Z(0, 0), M(5, 5), L(6, 5), Z(5, 5)}), 1},
        {Fig({M(0, 0), C(1, 0), C(1, 1), M(0, 1), L(1, 1), Z(0, 0)}), 0},
        {Fig({M(0, 0), L(1, 0), CPLPoint(CFPoint(1, 1), 7), Z(0, 0)}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidPathPoints(c.f.m_PointArray), c.valid) << Text(c.f);
    // A subpath closed without a segment passes, reported.
    AssertWatch watch;
    EXPECT_EQ(IsValidPathPoints(Fig({M(0, 0), Z(0, 0)}).m_PointArray), 1);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(MutualCrossingsTest, RecordsAndBack)
{
    CArray<S_EnvSect> sects;
    FigureToEnvSects(kTwo.m_PointArray, sects);
    ASSERT_EQ(sects.GetSize(), 8);
    const int kinds[] = {0, 1, 1, 1, 2, 0, 3, 4};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sects[i].m_nKind, kinds[i]) << i;
    EXPECT_POINT_NEAR(sects[4].m_ptMoveTo, 0, 0, 0);
    EXPECT_POINT_NEAR(sects[7].m_ptMoveTo, 20, 0, 0);
    EXPECT_POINT_NEAR(sects[7].m_ptCloseCtrl1, 15, 10, 0);
    CFigure back;
    EnvSectsToFigure(sects, back.m_PointArray);
    EXPECT_EQ(Text(back), "M 0 0 L 10 0 L 10 10 L 0 10 Z 0 10 M 20 0 C 25 5 C 25 10 C 20 10 C 15 10 C 15 5 Z 15 5");
    CArray<S_EnvSect> none;
    EnvSectsToFigure(none, back.m_PointArray);
    EXPECT_TRUE(back.m_PointArray.IsEmpty());
}

TEST(MutualCrossingsTest, CrossingsBecomeNodesOfBoth)
{
    // Squares overlapping at a corner: two nodes each, in order along the edges.
    CFigure a = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});
    CFigure b = Fig({M(5, 5), L(15, 5), L(15, 15), L(5, 15), Z(5, 15)});
    Insert(a, b);
    EXPECT_EQ(Text(a), "M 0 0 L 10 0 L 10 5 L 10 10 L 5 10 L 0 10 Z 0 10");
    EXPECT_EQ(Text(b), "M 5 5 L 10 5 L 15 5 L 15 15 L 5 15 L 5 10 Z 5 10");

    // Edges along one line: the ends strictly inside the other become its nodes, shared
    // ends do not.
    a = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});
    b = Fig({M(5, 0), L(10, 0), L(10, -5), Z(10, -5)});
    Insert(a, b);
    EXPECT_EQ(Text(a), "M 0 0 L 5 0 L 10 0 L 10 10 L 0 10 Z 0 10");
    EXPECT_EQ(Text(b), "M 5 0 L 10 0 L 10 -5 Z 10 -5");

    // A closing line crossed twice: two nodes, then the closepath point.
    a = Fig({M(0, 0), L(10, 0), L(10, 10), Z(10, 10)});
    b = Fig({M(2, 4), L(8, 4), L(8, 9), L(2, 9), Z(2, 9)});
    Insert(a, b);
    EXPECT_EQ(Text(a), "M 0 0 L 10 0 L 10 10 L 8 8 L 4 4 Z 4 4");

    // A Bezier crossing a Bezier once: each becomes two Beziers meeting at the crossing. (b
    // leaves a again through a's closing line.)
    a = Fig({M(0, 0), C(5, 10), C(15, 10), C(20, 0), Z(20, 0)});
    b = Fig({M(10, 3), C(8, 8), C(12, 12), C(10, 20), L(40, 20), L(40, -10), L(10, -10), Z(10, -10)});
    Insert(a, b);
    ASSERT_EQ(a.m_PointArray.GetSize(), 9);
    ASSERT_EQ(b.m_PointArray.GetSize(), 12);
    EXPECT_EQ(Text(a).substr(Text(a).size() - 20), "C 20 0 L 10 0 Z 10 0");
    const CFPoint xa = a.m_PointArray[3], xb = b.m_PointArray[3];
    EXPECT_LT(std::fabs(xa.x - xb.x) + std::fabs(xa.y - xb.y), 1e-6);
    EXPECT_EQ(a.m_PointArray[3].type, PL_BEZIERTO);
    EXPECT_POINT_NEAR(a.m_PointArray[6], 20, 0, 0);
    // The two pieces are the curve before and after the crossing.
    const Cubic arc{{0, 0}, {5, 10}, {15, 10}, {20, 0}};
    const CArray<CPLPoint>& pa = a.m_PointArray;
    const Cubic first{pa[0], pa[1], pa[2], pa[3]}, second{pa[3], pa[4], pa[5], pa[6]};
    const double tc = pa[1].x / 5.0;
    for (double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const LPoint p1 = Eval(first, u), p2 = Eval(second, u);
        EXPECT_LT(Dist(Eval(arc, tc * u), CFPoint(double(p1.x), double(p1.y))), 1e-9);
        EXPECT_LT(Dist(Eval(arc, tc + (1 - tc) * u), CFPoint(double(p2.x), double(p2.y))), 1e-9);
    }

    // Subpaths of one figure are not crossed with each other; either figure empty: nothing.
    a = Subpaths({Fig({M(0, 0), L(10, 0), L(10, 10), Z(10, 10)}), Fig({M(5, -5), L(5, 15), L(6, 15), Z(6, 15)})});
    CFigure empty;
    const std::string text = Text(a);
    Insert(a, empty);
    EXPECT_EQ(Text(a), text);
    EXPECT_TRUE(empty.m_PointArray.IsEmpty());
    b = Fig({M(20, 20), L(30, 20), Z(30, 20)});
    Insert(a, b);
    EXPECT_EQ(Text(a), text);
}
