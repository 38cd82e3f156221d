// The height arithmetic of the Relief with Curves panel: the arrows and a typed value.
#include "Dudoviza/generators/curvereliefdlg.h"

#include <gtest/gtest.h>

TEST(CurveReliefHeight, ArrowsStepWithinTheirRange)
{
    struct Case {
        double dFrom;
        int nDelta;
        double dTo;
    };
    // A negative delta is the upper arrow.
    const Case cases[] = {
        {4.5, -1, 4.6}, {4.5, 1, 4.4}, {200.0, -1, 200.0}, {199.95, -1, 200.0},
        {0.1, 1, 0.001}, {0.001, 1, 0.001}, {250.0, 1, 200.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StepReliefHeight(c.dFrom, c.nDelta), c.dTo, 1e-12) << c.dFrom << " " << c.nDelta;
}

TEST(CurveReliefHeight, TypedHeightsAreKeptWithinBounds)
{
    EXPECT_DOUBLE_EQ(ClampTypedReliefHeight(30000.0), 20000.0);
    EXPECT_DOUBLE_EQ(ClampTypedReliefHeight(-1.0), 0.01);
    EXPECT_DOUBLE_EQ(ClampTypedReliefHeight(0.0), 0.0);
    EXPECT_DOUBLE_EQ(ClampTypedReliefHeight(12.5), 12.5);
}
