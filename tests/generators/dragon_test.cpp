/*
 * Checks the dragon curve generator against a second, simpler construction. Dragon seeds a random
 * source, runs the generator between two fixed points and owns the line it returns; ExpectedDragon
 * builds the curve pass by pass from a source with the same seed. With random turns on, the two
 * agree only if both use the random values in the same order. Further tests cover a single pass,
 * both turning sides and the step counts that yield no line.
 */
#include "Dudoviza/generators/dragon.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/items/gpolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const CPLPoint kStart(CFPoint(0, 0), PL_MOVETO);
const CPLPoint kEnd(CFPoint(100, 0), PL_LINETO);

std::vector<CPLPoint> DragonPointsOf(const CPolyLine& line)
{
    std::vector<CPLPoint> points;
    for (const CPLPoint& p : line.m_PointList)
        points.push_back(p);
    return points;
}

std::unique_ptr<CPolyLine> Dragon(int nSteps, BOOL bRandom, std::uint32_t nSeed)
{
    platform::CRandom15 random(nSeed);
    return std::unique_ptr<CPolyLine>(MakeDragonPolyLine(kStart, kEnd, nSteps, bRandom, random));
}

// An independent construction: each pass rebuilds the list, taking the apex on the side the
// generator's value picks.
std::vector<CFPoint> ExpectedDragon(int nSteps, bool bRandom, std::uint32_t nSeed)
{
    platform::CRandom15 random(nSeed);
    std::vector<CFPoint> points = {CFPoint(0, 0), CFPoint(100, 0)};
    for (int pass = 0; pass < nSteps; ++pass) {
        std::vector<CFPoint> next;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const CFPoint p = points[i];
            const CFPoint q = points[i + 1];
            // Next() stands left of && so that a value is drawn for each segment even when bRandom
            // is false.
            const bool bRight = random.Next() > kDragonRightThreshold && bRandom;
            // The apex of the right isosceles triangle on PQ: the midpoint plus half the
            // segment turned a quarter to the chosen side.
            const double hx = (q.x - p.x) / 2;
            const double hy = (q.y - p.y) / 2;
            // For (0, 0) to (100, 0), hx is 50 and hy is 0: the left apex is (50, 50), the right
            // one (50, -50).
            const CFPoint apex = bRight ? CFPoint(p.x + hx + hy, p.y + hy - hx) : CFPoint(p.x + hx - hy, p.y + hy + hx);
            next.push_back(p);
            next.push_back(apex);
        }
        // The loop adds only each segment's start and apex, so the final end point is added here:
        // 2 points become 3, then 5, then 9.
        next.push_back(points.back());
        points = next;
    }
    return points;
}

TEST(DragonCurve, OnePassFromTheExampleLine)
{
    auto pLine = Dragon(1, FALSE, 1);
    const auto points = DragonPointsOf(*pLine);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].type, PL_MOVETO);
    EXPECT_EQ(points[1].type, PL_LINETO);
    EXPECT_NEAR(points[1].x, 50.0, 1e-9);
    EXPECT_NEAR(points[1].y, 50.0, 1e-9);
    EXPECT_EQ(points[2].x, 100.0);
}

TEST(DragonCurve, PassesDoubleTheSegmentsAndFollowTheThreshold)
{
    for (bool bRandom : {false, true}) {
        for (std::uint32_t nSeed : {1u, 7u, 12345u}) {
            for (int nSteps : {1, 2, 5, 8}) {
                auto pLine = Dragon(nSteps, bRandom, nSeed);
                const auto points = DragonPointsOf(*pLine);
                const auto expected = ExpectedDragon(nSteps, bRandom, nSeed);
                ASSERT_EQ(points.size(), (size_t(1) << nSteps) + 1);
                ASSERT_EQ(points.size(), expected.size());
                for (size_t i = 0; i < points.size(); ++i) {
                    EXPECT_EQ(points[i].type, i == 0 ? PL_MOVETO : PL_LINETO);
                    ASSERT_NEAR(points[i].x, expected[i].x, 1e-9) << bRandom << " " << nSeed << " " << nSteps << " " << i;
                    ASSERT_NEAR(points[i].y, expected[i].y, 1e-9);
                }
                // Compared exactly, unlike the points between: the ends must come through every
                // pass without rounding.
                EXPECT_EQ(points.front().x, 0.0);
                EXPECT_EQ(points.back().x, 100.0);
            }
        }
    }
}

TEST(DragonCurve, RandomDirectionTakesBothSides)
{
    // Over a few seeds one pass picks each side at least once.
    bool bLeft = false;
    bool bRight = false;
    for (std::uint32_t i = 1; i <= 20; ++i) {
        // The one new point lies at y = 50 or y = -50, so its sign tells the side.
        const auto points = DragonPointsOf(*Dragon(1, TRUE, i * 1000003u));
        (points[1].y > 0 ? bLeft : bRight) = true;
    }
    EXPECT_TRUE(bLeft);
    EXPECT_TRUE(bRight);
}

TEST(DragonCurve, RefusesNoPassesAndTooManyPoints)
{
    EXPECT_EQ(Dragon(0, FALSE, 1), nullptr);
    EXPECT_EQ(Dragon(-3, FALSE, 1), nullptr);
    EXPECT_EQ(Dragon(MaxDragonSteps() + 1, FALSE, 1), nullptr);
    // Pins the limit from both sides: n passes give 2^n + 1 points, which must fit at the maximum
    // and no longer fit one pass later. The shift is done in 64 bits.
    EXPECT_LE((std::int64_t(1) << MaxDragonSteps()) + 1, kMaxFractalLength);
    EXPECT_GT((std::int64_t(1) << (MaxDragonSteps() + 1)) + 1, kMaxFractalLength);
}

} // namespace
