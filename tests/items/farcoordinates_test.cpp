// Items whose coordinates a damaged drawing file left far outside any page (or not numbers at
// all) are drawn without an int overflowing: the sums of the screen's corners and sizes are
// reckoned where they cannot (the sanitizers watch), and what is drawn near the window is
// still drawn.
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/items/gcircle.h"
#include "tests/items/itemtest.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace itemtest;

TEST(IntRangeTest, ConversionsHoldAtTheEndsOfTheRange)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int n;
    } truncations[] = {{0.0, 0}, {-2.7, -2}, {2.7, 2}, {kNaN, 0}, {kInf, INT_MAX}, {-kInf, INT_MIN},
                       {1e300, INT_MAX}, {-1e300, INT_MIN}, {2147483647.5, INT_MAX}, {-2147483648.5, INT_MIN}};
    for (const auto& t : truncations)
        EXPECT_EQ(TruncToInt(t.v), t.n) << t.v;
    EXPECT_EQ(ClampToInt((long long)INT_MAX + 5), INT_MAX);
    EXPECT_EQ(ClampToInt((long long)INT_MIN - 5), INT_MIN);
    EXPECT_EQ(MidInt(INT_MAX, INT_MAX - 2), INT_MAX - 1);
    EXPECT_EQ(MidInt(INT_MIN, INT_MAX), 0);
}

TEST_F(ItemTest, CirclesFarAwayOrDamagedAreDrawnWithoutOverflow)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        CFPoint centre;
        double dRadius;
    } cases[] = {
        {"centre beyond int's end, huge radius", CFPoint(3e9, 3e9), 1e9},
        {"centre before int's start", CFPoint(-3e9, -3e9), 1e9},
        {"NaN centre", CFPoint(kNaN, kNaN), 10},
        {"NaN radius", CFPoint(160, 120), kNaN},
        {"huge radius about the window", CFPoint(160, 120), 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCircle circle(c.centre, c.dRadius);
        TestView view;
        Canvas canvas(view);
        EXPECT_TRUE(circle.DrawPath(&canvas.dc, &view));
    }
    // A circle in the window is still drawn there.
    CCircle near(CFPoint(160, 120), 30);
    TestView view;
    Canvas canvas(view);
    ASSERT_TRUE(near.DrawPath(&canvas.dc, &view));
    canvas.dc.StrokePath();
    EXPECT_GT(canvas.CountDark(), 100);
}
