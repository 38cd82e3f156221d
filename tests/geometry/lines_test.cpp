#include "Dudoviza/geometry/lines.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>

using geomtest::AssertWatch;

TEST(LinesTest, PointMeasures)
{
    EXPECT_EQ(PointDistance(CFPoint(1, 2), CFPoint(4, 6)), 5.0);
    EXPECT_EQ(PointDistanceSq(CFPoint(1, 2), CFPoint(4, 6)), 25.0);
    EXPECT_EQ(ManhattanDistance(CFPoint(1, 2), CFPoint(4, -6)), 11.0);
    EXPECT_EQ(PointDistanceInt(0, 0, 3, 4), 5.0);
    // Device points far apart: the square leaves 32 bits and must not wrap.
    EXPECT_NEAR(PointDistanceInt(-40000, 0, 40000, 0), 80000.0, 1e-9);
    EXPECT_POINT_NEAR(PointAlongVector(CFPoint(1, 1), CFVector(2, -1), 1.5), 4.0, -0.5, 0.0);
}

TEST(LinesTest, CollinearityIsRelativeToTheLargestDifference)
{
    struct Case {
        CFPoint p1, p2, p3;
        BOOL expected;
    } cases[] = {
        {{0, 0}, {1000, 0}, {500, 0.0009}, TRUE}, // |cross| 0.9 <= 0.001 * 1000
        {{0, 0}, {1000, 0}, {500, 0.0011}, FALSE},
        {{0, 0}, {1, 0}, {0.5, 0.0009}, TRUE},    // the same offset on a short base
        {{0, 0}, {1, 0}, {0.5, 0.0011}, FALSE},
        {{0, 0}, {1, 0}, {1000, 0.9}, TRUE},      // a far third point widens it
        {{3, 3}, {3, 3}, {3, 3}, TRUE},           // coincident points
        {{0, 0}, {0, 0}, {5, 7}, TRUE},           // two coincide: any third is on "the" line
        {{0, 0}, {10, 10}, {-5, -5.0009}, TRUE},  // behind the first point
        {{0, 0}, {10, 10}, {-5, -5.0011}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCollinear(c.p1, c.p2, c.p3), c.expected) << c.p3.x << "," << c.p3.y;
}

TEST(LinesTest, ParametersAlongSegmentsAndLines)
{
    EXPECT_DOUBLE_EQ(ParamOnSegment(CFPoint(0, 0), CFPoint(10, 2), CFPoint(5, 1)), 0.5);
    EXPECT_DOUBLE_EQ(ParamOnSegment(CFPoint(0, 0), CFPoint(2, 10), CFPoint(3, 15)), 1.5);
    // Ties measure along y: a point off the line by rounding lands where y says.
    EXPECT_DOUBLE_EQ(ParamOnSegment(CFPoint(0, 0), CFPoint(4, 4), CFPoint(2.0004, 2)), 0.5);
    EXPECT_EQ(ParamOnSegment(CFPoint(1, 1), CFPoint(1.0005, 1), CFPoint(1.0001, 1.0001)), 0.5);
    EXPECT_DOUBLE_EQ(ParamOnLine(CFPoint(1, 1), CFVector(2, 0), CFPoint(7, 1)), 3.0);
    EXPECT_DOUBLE_EQ(ParamOnLine(CFPoint(1, 1), CFVector(1, -1), CFPoint(-1, 3)), -2.0);
    {
        AssertWatch watch;
        const double t = ParamOnSegment(CFPoint(0, 0), CFPoint(0, 0), CFPoint(5, 5));
        EXPECT_GE(watch.Fired(), 1);
        EXPECT_TRUE(std::isfinite(t));
        ParamOnLine(CFPoint(0, 0), CFVector(1, 0), CFPoint(5, 1));
        EXPECT_GE(watch.Fired(), 2);
    }

    struct Case {
        CFPoint a, b, q;
        BOOL on;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 0}, TRUE},
        {{0, 0}, {10, 0}, {10, 0}, TRUE},
        {{0, 0}, {10, 0}, {10.001, 0}, FALSE}, // no slack along the segment
        {{0, 0}, {10, 0}, {5, 0.02}, FALSE},
        {{2, 2}, {2.001, 2}, {2.0005, 2.0005}, TRUE}, // a segment that is one point
        {{2, 2}, {2.001, 2}, {2.5, 2}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointOnSegment(c.a, c.b, c.q), c.on) << c.q.x << "," << c.q.y;
}

TEST(LinesTest, ImplicitLines)
{
    double a, b, c;
    ImplicitLineFromDirection(CFPoint(1, 2), CFVector(3, 4), a, b, c);
    EXPECT_DOUBLE_EQ(a, 0.8);
    EXPECT_DOUBLE_EQ(b, -0.6);
    EXPECT_NEAR(a * 4 + b * 6 + c, 0.0, 1e-15);     // (1,2) + (3,4) is on it
    EXPECT_NEAR(a * 1.8 + b * 1.4 + c, 1.0, 1e-15); // one unit off along the normal
    ImplicitLineThroughPoints(CFPoint(1, 2), CFPoint(4, 6), a, b, c);
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(b, -3.0);
    EXPECT_EQ(c, 2.0);

    struct Case {
        CFPoint p1, p2;
        int expected;
    } cases[] = {
        {{0, 0}, {1, 1}, 0}, {{0, 1}, {5, 3}, 3}, {{0, -1}, {5, 3}, 1}, {{2, 2}, {0, 1}, 2}, {{2, 2.0000000001}, {3, -1}, 2},
    };
    for (const Case& k : cases) // the line y = x
        EXPECT_EQ(ClassifyAgainstLine(1, -1, 0, k.p1, k.p2), k.expected);
}

TEST(LinesTest, LineLineCrossing)
{
    CFPoint x(-1, -1);
    ASSERT_TRUE(LineLineIntersectParam(CFPoint(0, 0), CFVector(2, 2), CFPoint(0, 4), CFVector(1, -1), x));
    EXPECT_POINT_NEAR(x, 2.0, 2.0, 1e-14);
    x = CFPoint(-1, -1);
    EXPECT_FALSE(LineLineIntersectParam(CFPoint(0, 0), CFVector(2, 2), CFPoint(0, 4), CFVector(-3, -3), x));
    EXPECT_EQ(x.x, -1.0);
    // The parallel test is on the unnormalized cross product: short directions count as
    // parallel sooner.
    EXPECT_FALSE(LineLineIntersectParam(CFPoint(0, 0), CFVector(1e-5, 0), CFPoint(0, 4), CFVector(0, 1e-5), x));
}

TEST(SegmentIntersectTest, CrossingsOverlapsAndTheAsymmetricEnds)
{
    struct Case {
        CFPoint a, b, c, d;
        int code;
        CFPoint x;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, 0, {5, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 1, {}},      // collinear, touching at an end only
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 2, {}},
        {{2, 0}, {3, 0}, {0, 0}, {10, 0}, 2, {}},        // ab inside cd
        {{0, 0}, {5, 0}, {0, 0}, {10, 0}, 2, {}},        // ab inside cd from a shared end
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, 2, {}},       // the same segment
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}, 2, {}},       // the same segment reversed
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, 1, {}},      // collinear apart
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 1, {}},       // parallel
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0, {5, 5}},
        {{0, 0}, {10, 0}, {5, 1e-8}, {5, 5}, 0, {5, 0}}, // 1e-8 beyond c: within the dot slack
        {{5, 1e-8}, {5, 5}, {0, 0}, {10, 0}, 1, {}},     // swapped: ab's ends are exact
        {{0, 0}, {20, 0}, {0, 5}, {10.01, 5.01}, 1, {}}, // crossing 0.01 beyond d: rejected
    };
    for (const Case& c : cases) {
        CFPoint x(-99, -99);
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ") vs (" << c.c.x
                                        << "," << c.c.y << ")-(" << c.d.x << "," << c.d.y << ")");
        ASSERT_EQ(SegmentIntersect(c.a, c.b, c.c, c.d, x), c.code);
        if (c.code == 0) {
            EXPECT_POINT_NEAR(x, c.x.x, c.x.y, 1e-12);
        } else {
            EXPECT_EQ(x.x, -99.0);
        }
    }
}

TEST(SegmentIntersectTest, ExtensionJustBeyondTheEndOfCd)
{
    // cd from (5, 10) to (5, 0); ab crosses its line at (5, -0.01), 0.01 beyond d:
    // (x - d).(x - c) = 0.01 * 10.01 >= 1e-6. At 1e-8 beyond d the product is 1e-7.
    CFPoint x;
    EXPECT_EQ(SegmentIntersect(CFPoint(0, -0.01), CFPoint(10, -0.01), CFPoint(5, 10), CFPoint(5, 0), x), 1);
    EXPECT_EQ(SegmentIntersect(CFPoint(0, -1e-8), CFPoint(10, -1e-8), CFPoint(5, 10), CFPoint(5, 0), x), 0);
}

TEST(SegmentIntersectTest, DegenerateSecondSegmentIsAPoint)
{
    struct Case {
        CFPoint a, b, c;
        int code;
    } cases[] = {
        {{0, 0}, {10, 0}, {4, 0}, 0},
        {{0, 0}, {10, 0}, {10, 0}, 1},        // strictly inside the range only
        {{0, 0}, {10, 0}, {4, 0.02}, 1},      // off the line
        {{0, 0}, {0, 10}, {0, 4}, 0},         // upright ab: decided by the y-range
        {{0, 0}, {10, 10}, {4, 4.0005}, 0},   // collinear within the relative tolerance
        {{0, 0}, {10, 0}, {12, 0}, 1},
    };
    for (const Case& c : cases) {
        CFPoint x(-99, -99);
        const CFPoint d(c.c.x + 0.00004, c.c.y + 0.00005); // Manhattan 0.00009 < 0.0001
        ASSERT_EQ(SegmentIntersect(c.a, c.b, c.c, d, x), c.code) << c.c.x << "," << c.c.y;
        if (c.code == 0) {
            EXPECT_POINT_NEAR(x, c.c.x, c.c.y, 0.0); // the first point, not a computed one
        }
    }
}

TEST(LinesTest, SegmentCrossingVariants)
{
    CFPoint x;
    EXPECT_TRUE(SegmentCrossesInside(CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, -5), CFPoint(5, 5), x));
    EXPECT_POINT_NEAR(x, 5.0, 0.0, 1e-14);
    EXPECT_FALSE(SegmentCrossesInside(CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, 0), CFPoint(5, 5), x)); // at c
    EXPECT_FALSE(SegmentCrossesInside(CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, 1), CFPoint(5, 5), x));
    EXPECT_FALSE(SegmentCrossesInside(CFPoint(0, 0), CFPoint(10, 0), CFPoint(5, 1), CFPoint(5.00001, 1.00001), x));
    EXPECT_FALSE(SegmentCrossesInside(CFPoint(0, 0), CFPoint(10, 0), CFPoint(0, 0), CFPoint(10, 0), x));

    // y = 2 against segments.
    EXPECT_TRUE(ImplicitLineCrossSegment(0, 1, -2, CFPoint(1, 0), CFPoint(3, 4), x));
    EXPECT_POINT_NEAR(x, 2.0, 2.0, 1e-15);
    EXPECT_TRUE(ImplicitLineCrossSegment(0, 1, -2, CFPoint(1, 2), CFPoint(3, 4), x)); // an end on it
    EXPECT_POINT_NEAR(x, 1.0, 2.0, 0.0);
    EXPECT_FALSE(ImplicitLineCrossSegment(0, 1, -2, CFPoint(1, 2), CFPoint(3, 2), x)); // lying on it
    EXPECT_FALSE(ImplicitLineCrossSegment(0, 1, -2, CFPoint(1, 3), CFPoint(3, 4), x));
    EXPECT_FALSE(ImplicitLineCrossSegment(0, 0, 0, CFPoint(1, 3), CFPoint(3, 4), x)); // no line

    double s = 0;
    ASSERT_TRUE(LineSegmentCrossParam(CFPoint(0, 0), CFVector(0.5, 0.5), CFPoint(0, 4), CFPoint(4, 0), s));
    EXPECT_NEAR(s, 4.0, 1e-14);
    EXPECT_FALSE(LineSegmentCrossParam(CFPoint(0, 0), CFVector(1, 1), CFPoint(0, 4), CFPoint(1, 3), s));
    EXPECT_FALSE(LineSegmentCrossParam(CFPoint(0, 0), CFVector(0, 0), CFPoint(0, 4), CFPoint(4, 0), s));
}
