/*
 * Pins down the scalar helpers at their borders: signed zero, tolerances, full turns, empty arrays
 * and null pointers. The tests share no mutable state and can run in any order. Helpers that
 * rewrite their arguments get a copy or a fresh variable, and exact comparison is used where
 * snapping or plain arithmetic must give the very same double.
 */
#include "Dudoviza/geometry/scalar.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using geomtest::AssertWatch;

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

TEST(ScalarTest, SignPowAngle)
{
    EXPECT_EQ(Sign(-0.0), 0);
    EXPECT_EQ(Sign(1e-300), 1);
    EXPECT_EQ(Sign(-3.0), -1);
    // A plain pow of a negative base with a fractional exponent is NaN; here the sign is carried
    // through, so -27 gives -3.
    EXPECT_EQ(SignedPow(-27.0, 1.0 / 3.0), -3.0);
    EXPECT_EQ(SignedPow(8.0, 1.0 / 3.0), 2.0);
    EXPECT_EQ(SafeAtan2(0.0, 0.0), 0.0);
    EXPECT_EQ(SafeAtan2(1.0, 0.0), std::atan2(1.0, 0.0));

    EXPECT_DOUBLE_EQ(NormalizeAngle(-0.5), kTwoPi - 0.5);
    EXPECT_DOUBLE_EQ(NormalizeAngle(7.0), 7.0 - kTwoPi);
    // The range is half open: a full turn comes back as 0, not as 2 pi.
    EXPECT_EQ(NormalizeAngle(kTwoPi), 0.0);
    // A remainder so small that adding 2 pi rounds to 2 pi itself still lands inside
    // [0, 2 pi).
    const double r = NormalizeAngle(-1e-17);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, kTwoPi);
}

TEST(ScalarTest, IsBetweenHasSlackAndRefusesDegenerateIntervals)
{
    struct Case {
        double x, a, b;
        BOOL expected;
    } cases[] = {
        {0.5, 1.0, 1.0000001, FALSE}, // interval shorter than 1e-6
        {1.0000005, 0.0, 1.0, TRUE},  // slack beyond the end
        {1.000001, 0.0, 1.0, FALSE},  // the slack is open
        {-0.0000005, 1.0, 0.0, TRUE}, // either order
        {0.5, 1.0, 0.0, TRUE},
        {2.0, 0.0, 1.0, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBetween(c.x, c.a, c.b), c.expected) << c.x << " in " << c.a << ".." << c.b;
}

TEST(ScalarTest, CleanUnitParamsSnapsDropsAndSorts)
{
    struct Case {
        std::vector<double> in;
        std::vector<double> out;
    } cases[] = {
        {{1.00000000005, -0.5, 0.3, -0.00000000005}, {0.0, 0.3, 1.0}},
        {{0.9, 0.1, 0.5}, {0.1, 0.5, 0.9}},
        {{-1e-9, 1.000000001}, {}}, // beyond the 1e-10 snapping
        {{2.0, 0.25, 3.0}, {0.25}}, // the last value moves into a dropped place
        {{NAN, 0.5}, {0.5}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> t = c.in;
        int n = static_cast<int>(t.size());
        // The count goes in as the array length and comes out as the number kept. The vector
        // itself does not shrink, so entries from n on mean nothing.
        CleanUnitParams(n, t.data());
        // Has to stop the test on a mismatch, because the loop below indexes the expected values
        // by n.
        ASSERT_EQ(n, static_cast<int>(c.out.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(t[i], c.out[i]);
    }
}

TEST(ScalarTest, HornerEvaluation)
{
    EXPECT_EQ(EvalPoly2(2.0, 1.0, 1.0, 1.0), 7.0);
    // This line settles the coefficient order, constant first: 1 + 2 * 3 = 7, where leading first
    // would give 5.
    EXPECT_EQ(EvalPoly1(3.0, 1.0, 2.0), 7.0);
    EXPECT_EQ(EvalPoly3(-2.0, 1.0, 0.0, 0.0, 1.0), -7.0);
    EXPECT_EQ(EvalPoly4(2.0, 1.0, 1.0, 1.0, 1.0, 1.0), 31.0);
    const double c[] = {5.0, -1.0, 0.5, 2.0, -3.0, 1.0};
    for (double x : {-1.5, 0.0, 0.3, 2.0}) {
        long double expected = 0.0L, xp = 1.0L;
        for (double ci : c) {
            expected += ci * xp;
            xp *= x;
        }
        // The 5 is the degree, so six coefficients are read; MinOfArray below takes the element
        // count instead.
        EXPECT_NEAR(EvalPolyN(x, 5, c), double(expected), 1e-12);
    }
    EXPECT_EQ(EvalPolyN(2.0, -1, c), 0.0);
    EXPECT_EQ(EvalPolyN(2.0, 0, c), 5.0);
    EXPECT_EQ(MinOfArray(c, 6), -3.0);
    EXPECT_EQ(MinOfArray(c, 0), 0.0);
}

TEST(ScalarTest, EdgeKindsAndSafeDelete)
{
    int kinds[] = {2, 3, 4, 5};
    const int expected[] = {2, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        NormalizeEdgeKind(kinds[i]);
        EXPECT_EQ(kinds[i], expected[i]);
    }
    AssertWatch watch;
    int moveKind = 0;
    NormalizeEdgeKind(moveKind);
    // Kind 0 is reported once and left as it was, while 4 and 5 above fold to 2 and 3.
    EXPECT_EQ(watch.Fired(), 1);
    EXPECT_EQ(moveKind, 0);

    int* p = new int(4);
    SafeDelete(p);
    EXPECT_EQ(p, nullptr);
    SafeDelete(p); // twice is harmless
}
