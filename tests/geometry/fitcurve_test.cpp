// Fitting a chain of lines and Beziers to digitised points.
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/fitcurve.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace geomtest;

namespace {

std::vector<CCurveSeg> Fit(const std::vector<CFPoint>& points, double tolerance)
{
    CArray<CCurveSeg> segs;
    segs.Add(CCurveSeg()); // emptied first
    FitCurveToPoints(points.data(), static_cast<int>(points.size()), tolerance, segs);
    return std::vector<CCurveSeg>(segs.GetData(), segs.GetData() + segs.GetSize());
}

// The chain runs through the digitised points it joins at, from the first to the last, and
// stays within the tolerance of the polyline through them.
void ExpectChainFollows(const std::vector<CFPoint>& points, const std::vector<CCurveSeg>& segs, double tolerance)
{
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs.front().start.x, points.front().x);
    EXPECT_EQ(segs.back().end.x, points.back().x);
    EXPECT_EQ(segs.back().end.y, points.back().y);
    for (size_t i = 1; i < segs.size(); ++i) {
        EXPECT_EQ(segs[i].start.x, segs[i - 1].end.x);
        EXPECT_EQ(segs[i].start.y, segs[i - 1].end.y);
    }
    for (const CCurveSeg& s : segs) {
        for (int j = 0; j <= 64; ++j) {
            const CFPoint p = s.PointAt(j / 64.0);
            double best = 1e9;
            for (size_t k = 0; k + 1 < points.size(); ++k)
                best = std::min(best, DistanceToSegment(p, points[k], points[k + 1]));
            EXPECT_LE(best, tolerance * 1.01);
        }
    }
}

} // namespace

TEST(FitCurveTest, SmallRuns)
{
    EXPECT_TRUE(Fit({{1, 1}}, 1.0).empty());
    EXPECT_TRUE(Fit({}, 1.0).empty());
    std::vector<CCurveSeg> segs = Fit({{0, 0}, {5, 5}}, 1.0);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].kind, CCurveSeg::kLine);

    // Within the tolerance of the chord: one line.
    segs = Fit({{0, 0}, {10, 0.5}, {20, -0.5}, {30, 0.2}, {40, 0}}, 1.0);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].kind, CCurveSeg::kLine);

    // A middle point off the chord: one interior point gives no cubic, so two lines.
    segs = Fit({{0, 0}, {10, 10}, {20, 0}}, 1.0);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].kind, CCurveSeg::kLine);
    EXPECT_POINT_NEAR(segs[0].end, 10, 10, 0);
    EXPECT_EQ(segs[1].kind, CCurveSeg::kLine);

    // Four points: the cubic passes through both inner points at their chord-length
    // parameters.
    const std::vector<CFPoint> four = {{0, 0}, {10, 30}, {40, 35}, {60, 0}};
    segs = Fit(four, 10.0);
    ASSERT_EQ(segs.size(), 1u);
    ASSERT_EQ(segs[0].kind, CCurveSeg::kBezier);
    const double d1 = std::hypot(10, 30), d2 = d1 + std::hypot(30, 5), d3 = d2 + std::hypot(20, 35);
    EXPECT_POINT_NEAR(segs[0].PointAt(d1 / d3), 10, 30, 1e-9);
    EXPECT_POINT_NEAR(segs[0].PointAt(d2 / d3), 40, 35, 1e-9);
    // A tolerance beyond both points' distances: the chord already serves.
    segs = Fit(four, 100.0);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].kind, CCurveSeg::kLine);

    // Points on one spot have no chord-length parameters: the run is refused.
    CCurveSeg seg;
    const CFPoint same[] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_FALSE(ApproximateRun(same, 4, -1.0, seg));
}

TEST(FitCurveTest, DigitisedStrokes)
{
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0.0, 0.2);
    std::vector<CFPoint> wave, spiral;
    for (int i = 0; i < 300; ++i) {
        const double t = i / 299.0;
        wave.push_back(CFPoint(400 * t + noise(rng), 60 * std::sin(6 * t) + noise(rng)));
        spiral.push_back(CFPoint((20 + 80 * t) * std::cos(9 * t), (20 + 80 * t) * std::sin(9 * t)));
    }
    for (const auto* points : {&wave, &spiral}) {
        for (double tolerance : {0.5, 2.0, 8.0}) {
            SCOPED_TRACE(tolerance);
            const std::vector<CCurveSeg> segs = Fit(*points, tolerance);
            ExpectChainFollows(*points, segs, tolerance);
            // Far fewer segments than points.
            EXPECT_LT(segs.size(), points->size() / 4);
        }
    }
}

TEST(FitCurveTest, DeviationOfAPiece)
{
    // An arch over its chord: the farthest point is its top, 3/4 of the control height.
    CBezierCoefs arch = Coefs({{0, 0}, {0, 8}, {10, 8}, {10, 0}});
    EXPECT_NEAR(MaxChordDeviation(arch, 0.0, 1.0, {0, 0}, {10, 0}), 6.0, 1e-12);
    // Half of it against its own chord.
    const CFPoint top = BezierPoint(arch, 0.5);
    EXPECT_GT(MaxChordDeviation(arch, 0.0, 0.5, {0, 0}, top), 0.5);
    // A straight cubic along its chord: no deviation.
    CBezierCoefs straight = Coefs({{0, 0}, {3, 3}, {6, 6}, {9, 9}});
    EXPECT_NEAR(MaxChordDeviation(straight, 0.0, 1.0, {0, 0}, {9, 9}), 0.0, 1e-12);

    for (double u : {0.0, 0.3, 0.7, 1.0})
        EXPECT_NEAR(BernsteinB0(u) + BernsteinB1(u) + BernsteinB2(u) + BernsteinB3(u), 1.0, 1e-15);
    EXPECT_EQ(BernsteinB1(0.5), 0.375);
}
