#include "textengine/display/roundbox.h"

#include "textengine/display/floatframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct CountCase {
    int degrees;
    int expected;
};

TEST(RoundBox, CountsFollowAngleAndTolerance)
{
    // A 200 x 100 box at flatness 5: 30 degrees rounds with radius 21, 90 with 50, both three
    // points a corner; 1 degree leaves radius 0 and the four plain corners; 0 gives nothing.
    const CountCase cases[] = {{30, 12}, {90, 12}, {1, 4}, {0, 0}, {-10, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(MakeRoundBoxPolyDeg(0, 0, 200, 100, c.degrees, nullptr, 64, 5, ROUNDBOX_START_TOPLEFT), c.expected)
            << c.degrees;
        std::vector<POINT> pts(64);
        EXPECT_EQ(MakeRoundBoxPolyDeg(0, 0, 200, 100, c.degrees, pts.data(), 64, 5, ROUNDBOX_START_TOPLEFT), c.expected)
            << c.degrees;
    }
}

TEST(RoundBox, AtOneDegreeThePointsAreTheRectangle)
{
    POINT pts[4];
    ASSERT_EQ(MakeRoundBoxPolyDeg(10, 20, 210, 120, 1, pts, 64, 5, ROUNDBOX_START_TOPLEFT), 4);
    const POINT expected[4] = {{10, 20}, {10, 120}, {210, 120}, {210, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pts[i].x, expected[i].x) << i;
        EXPECT_EQ(pts[i].y, expected[i].y) << i;
    }
}

// Every arc point lies on the arc of its corner, each coordinate within 1 unit, and the four
// corner arcs sit in their slots in the order asked for.
void ExpectArcs(int x1, int y1, int x2, int y2, int degrees, int budget, int tolerance, BOOL startTopLeft)
{
    const int n = MakeRoundBoxPolyDeg(x1, y1, x2, y2, degrees, nullptr, budget, tolerance, startTopLeft);
    ASSERT_GT(n, 0);
    ASSERT_EQ(n % 4, 0);
    std::vector<POINT> pts(n);
    ASSERT_EQ(MakeRoundBoxPolyDeg(x1, y1, x2, y2, degrees, pts.data(), budget, tolerance, startTopLeft), n);
    const int m = n / 4;
    const double side = std::min(x2 - x1, y2 - y1);
    const double b = std::max((M_PI / 2 - degrees * DEGREE_TO_RADIAN) / 2, 0.0);
    const int r = int((1 - std::tan(b)) * side * 0.5);
    struct Corner {
        int slot;
        double cx, cy;
        double startAngle; // of the first point, y downward; each arc turns a quarter toward lower angles
    };
    const int tl = startTopLeft ? 0 : m;
    const Corner corners[4] = {
        {tl, double(x1 + r), double(y1 + r), -M_PI / 2},
        {tl + m, double(x1 + r), double(y2 - r), M_PI},
        {tl + 2 * m, double(x2 - r), double(y2 - r), M_PI / 2},
        {startTopLeft ? 3 * m : 0, double(x2 - r), double(y1 + r), 0},
    };
    for (const auto& c : corners) {
        for (int k = 0; k < m; ++k) {
            const double t = c.startAngle - (m > 1 ? k * (M_PI / 2) / (m - 1) : 0);
            const POINT p = pts[c.slot + k];
            EXPECT_LT(std::fabs(p.x - (c.cx + r * std::cos(t))), 1.0) << "slot " << c.slot << " point " << k;
            EXPECT_LT(std::fabs(p.y - (c.cy + r * std::sin(t))), 1.0) << "slot " << c.slot << " point " << k;
            const double dist = std::hypot(p.x - c.cx, p.y - c.cy);
            EXPECT_LE(dist, r + 1e-9);
            EXPECT_GT(dist, r - std::sqrt(2.0));
        }
    }
}

TEST(RoundBox, ArcPointsLieOnTheirCornerArcs)
{
    ExpectArcs(0, 0, 200, 100, 90, 64, 5, ROUNDBOX_START_TOPLEFT);
    ExpectArcs(0, 0, 200, 100, 30, 64, 5, ROUNDBOX_START_TOPRIGHT);
    ExpectArcs(-40, 15, 333, 517, 60, 64, 1, ROUNDBOX_START_TOPLEFT);
    ExpectArcs(5, 5, 1005, 805, 75, 0, 1, ROUNDBOX_START_TOPRIGHT);
}

TEST(RoundBox, BudgetBoundsTheCorners)
{
    // A fine tolerance on a large box asks for many points; the budget keeps a quarter each.
    EXPECT_EQ(MakeRoundBoxPolyDeg(0, 0, 4000, 3000, 90, nullptr, 64, 1, ROUNDBOX_START_TOPLEFT), 64);
    EXPECT_EQ(MakeRoundBoxPolyDeg(0, 0, 4000, 3000, 90, nullptr, 3, 1, ROUNDBOX_START_TOPLEFT), 0);
}

TEST(RoundBox, NoToleranceAndNoBudgetGivesABoundedCount)
{
    // Without a budget a tolerance of 0 once asked for 2147483647 points a corner.
    for (int tolerance : {0, -3}) {
        const int n = MakeRoundBoxPolyDeg(0, 0, 200, 100, 90, nullptr, 0, tolerance, ROUNDBOX_START_TOPLEFT);
        EXPECT_GT(n, 12) << tolerance;
        EXPECT_LE(n, 4 * ROUNDBOX_MAX_CORNER_POINTS) << tolerance;
        ExpectArcs(0, 0, 200, 100, 90, 0, tolerance, ROUNDBOX_START_TOPLEFT);
    }
    const int huge = MakeRoundBoxPolyDeg(0, 0, 2000000000, 2000000000, 90, nullptr, 0, 0, ROUNDBOX_START_TOPLEFT);
    EXPECT_EQ(huge, 4 * ROUNDBOX_MAX_CORNER_POINTS);
}

} // namespace
