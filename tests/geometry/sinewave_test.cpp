// The sine wave as a chain of half-wave Beziers, against sin(2 pi x / W + phase).
#include "Dudoviza/geometry/sinewave.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace geomtest;

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<CFPoint> Wave(double phase, double W, double L)
{
    std::vector<CFPoint> points(static_cast<size_t>(7 * (std::trunc(L / W + 1) + 1)) + 7);
    int count = -1;
    SineWaveToBeziers(phase, W, L, points.data(), static_cast<int>(points.size()), count);
    points.resize(count);
    return points;
}

// Every piece follows the sine within the hump's own approximation error (about 0.013), and
// the chain runs
// from x = 0 to x = L (but for a sliver under 0.0001 that is not drawn).
void ExpectFollowsSine(const std::vector<CFPoint>& p, double phase, double W, double L)
{
    ASSERT_GE(p.size(), 4u);
    ASSERT_EQ((p.size() - 1) % 3, 0u);
    EXPECT_NEAR(p.front().x, 0.0, 1e-4);
    EXPECT_NEAR(p.back().x, L, 1e-4);
    for (size_t i = 0; i + 3 < p.size(); i += 3) {
        const Cubic c{p[i], p[i + 1], p[i + 2], p[i + 3]};
        for (int j = 0; j <= 20; ++j) {
            const LPoint q = Eval(c, j / 20.0L);
            EXPECT_NEAR(double(q.y), std::sin(2 * kPi * double(q.x) / W + phase), 0.02);
        }
    }
}

} // namespace

TEST(SineWaveTest, ExamplesAndCounts)
{
    std::vector<CFPoint> p = Wave(0, 100, 100);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_POINT_NEAR(p[0], 0, 0, 1e-12);
    EXPECT_POINT_NEAR(p[3], 50, 0, 1e-9);
    EXPECT_POINT_NEAR(p[6], 100, 0, 1e-9);
    EXPECT_NEAR(p[1].y, 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(p[4].y, -4.0 / 3.0, 1e-12);

    // Across the half-wave point within the first wave: the end of the positive hump, then the
    // start of the negative one.
    p = Wave(kPi / 2 + 0.5, 100, 25);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_NEAR(p[3].y, 0.0, 1e-9);
    ExpectFollowsSine(p, kPi / 2 + 0.5, 100, 25);

    // From the trough on.
    p = Wave(1.5 * kPi, 80, 10);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_POINT_NEAR(p[0], 0, -1, 1e-9);
    ExpectFollowsSine(p, 1.5 * kPi, 80, 10);

    // From the crest over one wave.
    p = Wave(kPi / 2, 100, 100);
    ASSERT_EQ(p.size(), 10u);
    EXPECT_POINT_NEAR(p[0], 0, 1, 1e-9);
    ExpectFollowsSine(p, kPi / 2, 100, 100);

    // Shorter than 0.0001 within one half wave: nothing.
    EXPECT_TRUE(Wave(0.3, 100, 0.00005).empty());
}

// The run starts at x = 0 whatever the phase; at phase pi (the negative half wave from its
// start, as a negative amplitude gives) and just below it as well.
TEST(SineWaveTest, EveryPhaseStartsAtZero)
{
    const double W = 100;
    std::vector<double> phases = {kPi, std::nextafter(kPi, 0.0), std::nextafter(kPi, 4.0), kPi - 1e-8, kPi + 1e-8, 0.0,
                                  2 * kPi - 1e-9};
    for (int i = 1; i < 32; ++i)
        phases.push_back(i * kPi / 16);
    for (double phase : phases) {
        for (double L : {3.0, 30.0, 49.0, 75.0, 100.0, 130.0, 250.0, 333.3}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " length " << L);
            ExpectFollowsSine(Wave(phase, W, L), phase, W, L);
        }
    }
}

TEST(SineWaveTest, NeverWritesBeyondTheCapacity)
{
    AssertWatch watch;
    CFPoint points[12];
    for (CFPoint& p : points)
        p = CFPoint(-99, -99);
    int count = -1;
    // Three waves need 25 points; room for 10 is not enough, and nothing beyond it is touched.
    SineWaveToBeziers(0.0, 100, 300, points, 10, count);
    EXPECT_LE(count, 10);
    EXPECT_EQ(points[10].x, -99);
    EXPECT_EQ(points[11].x, -99);
    EXPECT_GT(watch.Fired(), 0);

    // No wave length or no length: no wave.
    SineWaveToBeziers(0.0, 0.0, 100, points, 10, count);
    EXPECT_EQ(count, 0);
    SineWaveToBeziers(0.0, 100, -5, points, 10, count);
    EXPECT_EQ(count, 0);
}

TEST(SineWaveTest, HumpPieces)
{
    CFPoint q0, q1, q2, q3;
    SineHumpPiece(100, 0, 50, q0, q1, q2, q3);
    EXPECT_POINT_NEAR(q0, 0, 0, 1e-12);
    EXPECT_POINT_NEAR(q1, 200 / (3 * kPi), 4.0 / 3.0, 1e-12);
    EXPECT_POINT_NEAR(q3, 50, 0, 1e-9);
    SineHumpPiece(100, 10, 30, q0, q1, q2, q3);
    EXPECT_NEAR(q0.x, 10, 1e-9);
    EXPECT_NEAR(q3.x, 30, 1e-9);
    EXPECT_NEAR(q0.y, std::sin(2 * kPi * 0.1), 0.02);
}
