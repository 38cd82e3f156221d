// Edge relations at a common point, chord steps, the offset Bezier and the quadrilateral.
#include "Dudoviza/geometry/edges.h"
#include "Dudoviza/geometry/quad.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>

using geomtest::AssertWatch;

namespace {

CPathEdge Line(double x, double y)
{
    return CPathEdge(CPathEdge::kLine, CFPoint(0, 0), CFPoint(x, y), CFPoint(), CFPoint());
}

CPathEdge Bezier(CFPoint p1, CFPoint p2, CFPoint p3)
{
    return CPathEdge(CPathEdge::kBezier, CFPoint(0, 0), p1, p2, p3);
}

} // namespace

TEST(EdgeTest, CompareEdgesByDirectionCurvatureAndCubicTerm)
{
    const CPathEdge east = Line(1, 0), north = Line(0, 1), west = Line(-1, 0);
    // Turning left and curving left, curving right, and straight at first but bending left
    // later: start direction, then curvature, then the cubic term decide.
    const CPathEdge left = Bezier(CFPoint(1, 0), CFPoint(2, 1), CFPoint(3, 1));
    const CPathEdge right = Bezier(CFPoint(1, 0), CFPoint(2, -1), CFPoint(3, -1));
    const CPathEdge lateLeft = Bezier(CFPoint(1, 0), CFPoint(2, 0), CFPoint(3, 1));
    const CPathEdge straight = Bezier(CFPoint(1, 0), CFPoint(2, 0), CFPoint(3, 0));
    struct Case {
        CPathEdge a, b;
        int result;
    } cases[] = {
        {east, north, -1},      {north, east, 1},   {east, west, -2},         {east, east, 0},
        {east, left, -1},       {left, east, 1},    {east, right, 1},         {right, left, -1},
        {east, lateLeft, -1},   {lateLeft, east, 1}, {straight, lateLeft, -1}, {east, straight, 0},
        // A closing edge counts as its plain kind.
        {CPathEdge(CPathEdge::kClosingLine, CFPoint(), CFPoint(1, 0), CFPoint(), CFPoint()), north, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CompareEdges(k.a, k.b), k.result) << k.a.p1.x << "," << k.a.p1.y << " vs " << k.b.p1.x << "," << k.b.p1.y;

    AssertWatch watch;
    CPathEdge elsewhere = north;
    elsewhere.p0 = CFPoint(5, 5);
    CompareEdges(east, elsewhere);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(EdgeTest, SectorsBetweenTwoEdges)
{
    const CPathEdge east = Line(1, 0), north = Line(0, 1), west = Line(-1, 0), south = Line(0, -1);
    const CPathEdge northEast = Line(1, 1), southWest = Line(-1, -1);
    // Ordered by CompareEdges, east and north sweep the three quarters from north round to
    // east; the quarter between them is outside that sector.
    EXPECT_EQ(IsEdgeBetween(east, north, northEast), -1);
    EXPECT_EQ(IsEdgeBetween(east, north, southWest), 1);
    EXPECT_EQ(IsEdgeBetween(north, east, southWest), 1);
    EXPECT_EQ(IsEdgeBetween(east, north, east), 0);
    // Opposite edges: the mirrored first edge settles the order, giving the upper half.
    EXPECT_EQ(IsEdgeBetween(east, west, north), 1);
    EXPECT_EQ(IsEdgeBetween(east, west, south), -1);
    EXPECT_TRUE(EdgesOnSameSide(east, north, southWest, west));
    EXPECT_FALSE(EdgesOnSameSide(east, north, southWest, northEast));
    EXPECT_FALSE(EdgesOnSameSide(east, north, east, east));

    // Side of a pair, with the sector always taken from A to B counterclockwise.
    EXPECT_EQ(EdgeSideOfPair(east, north, northEast), 2);
    EXPECT_EQ(EdgeSideOfPair(east, north, southWest), 1);
    EXPECT_EQ(EdgeSideOfPair(north, east, southWest), 2);
    EXPECT_EQ(EdgeSideOfPair(north, east, northEast), 1);
    EXPECT_EQ(EdgeSideOfPair(east, north, Line(1.001, 0)), 3);
    EXPECT_EQ(EdgeSideOfPair(east, north, Line(0, 0.999)), 4);
    CPathEdge away = northEast;
    away.p0 = CFPoint(1, 1);
    EXPECT_EQ(EdgeSideOfPair(east, north, away), 0);

    EXPECT_EQ(AngleContains(CFVector(1, 0), CFVector(0, 1), CFVector(1, 1)), 1);
    EXPECT_EQ(AngleContains(CFVector(0, 1), CFVector(1, 0), CFVector(1, 1)), 1);
    EXPECT_EQ(AngleContains(CFVector(1, 0), CFVector(0, 1), CFVector(-1, -1)), -1);
    EXPECT_EQ(AngleContains(CFVector(1, 0), CFVector(0, 1), CFVector(2, 0)), 0);
    EXPECT_TRUE(VectorsOnSameSide(CFVector(1, 0), CFVector(0, 1), CFVector(1, 2), CFVector(2, 1)));
    EXPECT_FALSE(VectorsOnSameSide(CFVector(1, 0), CFVector(0, 1), CFVector(1, 2), CFVector(-2, 1)));
}

TEST(EdgeTest, ReverseAndMidpoint)
{
    CFPoint s(0, 0), p1(4, 0), p2(9, 9), p3(9, 9);
    ReverseEdge(CPathEdge::kClosingLine, s, p1, p2, p3);
    EXPECT_POINT_NEAR(s, 4, 0, 0);
    EXPECT_POINT_NEAR(p1, 0, 0, 0);
    EXPECT_POINT_NEAR(p2, 0, 0, 0);
    CFPoint b0(0, 0), b1(0, 3), b2(6, 3), b3(6, 0);
    ReverseEdge(CPathEdge::kBezier, b0, b1, b2, b3);
    EXPECT_POINT_NEAR(b0, 6, 0, 0);
    EXPECT_POINT_NEAR(b1, 6, 3, 0);
    EXPECT_POINT_NEAR(b2, 0, 3, 0);
    EXPECT_POINT_NEAR(b3, 0, 0, 0);

    EXPECT_POINT_NEAR(EdgeMidPoint(Line(4, 2)), 2, 1, 0);
    EXPECT_POINT_NEAR(EdgeMidPoint(Bezier(CFPoint(0, 4), CFPoint(8, 4), CFPoint(8, 0))), 4, 3, 1e-12);
    EXPECT_EQ(EdgeStartCurvature(Line(4, 2)), 0.0);
    AssertWatch watch;
    EXPECT_POINT_NEAR(EdgeMidPoint(CPathEdge(7, CFPoint(1, 1), CFPoint(3, 3), CFPoint(), CFPoint())), 0, 0, 0);
    EXPECT_EQ(watch.Fired(), 1);
}

TEST(EdgeTest, NextPointAtDistanceSteps)
{
    const CFPoint A(0, 0), B(10, 0);
    CFPoint out(-1, -1);
    EXPECT_TRUE(NextPointAtDistance(A, B, CFPoint(4, 0), TRUE, 3.0, &out));
    EXPECT_POINT_NEAR(out, 7, 0, 1e-12);
    EXPECT_TRUE(NextPointAtDistance(A, B, CFPoint(4, 0), FALSE, 3.0, &out));
    EXPECT_POINT_NEAR(out, 1, 0, 1e-12);
    // Near the end of the segment only the crossing behind C remains.
    out = CFPoint(-1, -1);
    EXPECT_FALSE(NextPointAtDistance(A, B, CFPoint(9, 0), TRUE, 3.0, &out));
    EXPECT_POINT_NEAR(out, -1, -1, 0);
    EXPECT_TRUE(NextPointAtDistance(A, B, CFPoint(9, 0), FALSE, 3.0, &out));
    EXPECT_POINT_NEAR(out, 6, 0, 1e-12);
    // From off the segment (the beyond-less form allows it): the nearer crossing along AB.
    EXPECT_TRUE(NextPointAtDistance(A, B, CFPoint(5, 4), FALSE, 5.0, &out));
    EXPECT_POINT_NEAR(out, 2, 0, 1e-12);
    EXPECT_FALSE(NextPointAtDistance(A, B, CFPoint(5, 20), FALSE, 5.0, &out));
}

TEST(EdgeTest, OffsetBezierMovesTheEndsAlongTheirNormals)
{
    struct Case {
        CFPoint p0, p1, p2, p3;
        double d;
        CFPoint expect[4];
    } cases[] = {
        // A straight curve moves as a whole.
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, 2.0, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        // Handles stretched by 1 + d k with k = (2/3) |a x b| / |a|^3 at each end.
        {{0, 0}, {1, 0}, {2, 1}, {3, 1}, 1.0, {{0, 1}, {5.0 / 3.0, 1}, {4.0 / 3.0, 2}, {3, 2}}},
    };
    for (const Case& k : cases) {
        CFPoint out[4];
        OffsetBezier(k.p0, k.p1, k.p2, k.p3, k.d, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_POINT_NEAR(out[i], k.expect[i].x, k.expect[i].y, 1e-12);
    }
}

TEST(QuadTest, UntangleAndPointsInside)
{
    CQuad bowTie(CFPoint(0, 0), CFPoint(10, 10), CFPoint(10, 0), CFPoint(0, 10));
    bowTie.Untangle();
    EXPECT_POINT_NEAR(bowTie.m_pt[1], 10, 0, 0);
    EXPECT_POINT_NEAR(bowTie.m_pt[2], 10, 10, 0);
    CQuad square = bowTie;
    square.Untangle();
    EXPECT_POINT_NEAR(square.m_pt[1], 10, 0, 0);

    struct Case {
        double x, y;
        BOOL inside;
    } cases[] = {
        {5, 5, TRUE}, {0.5, 9.5, TRUE}, {10.5, 5, FALSE}, {-0.5, 5, FALSE}, {5, 11, FALSE},
        // Corners and edges are inside; so is a point level with two corners between them.
        {0, 0, TRUE}, {5, 0, TRUE}, {10, 5, TRUE}, {15, 0, FALSE},
    };
    for (const Case& k : cases)
        EXPECT_EQ(square.PtInQuad(k.x, k.y), k.inside) << k.x << "," << k.y;

    const CFPoint triangle[] = {{0, 0}, {10, 0}, {5, 10}};
    EXPECT_TRUE(PtInConvexPoints(5, 5, triangle, 3));
    EXPECT_FALSE(PtInConvexPoints(1, 8, triangle, 3));
    EXPECT_FALSE(PtInConvexPoints(1, 1, triangle, 0));
    EXPECT_EQ(CQuad().m_pt[3].x, 0.0);
}
