// The rulers' arithmetic: the 1-2-5 step, the multiples on a stretch (negative ones too, one
// exactly at the far end counted above it), minor ticks, labels and their vertical layout.
#include "Dudoviza/view/rulerticks.h"

#include <gtest/gtest.h>

namespace {

TEST(RulerTicks, StepIsTheNextOneTwoOrFive)
{
    struct Case {
        double u;
        double step;
    } cases[] = {{1.0, 1.0},  {2.0, 2.0},   {5.0, 5.0},     {10.0, 10.0},  {1.5, 2.0},  {3.0, 5.0},
                 {7.0, 10.0}, {0.03, 0.05}, {0.001, 0.001}, {1234, 2000}, {0.0, 1.0}, {-3.0, 1.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RulerStepUnits(c.u), c.step) << c.u;
}

TEST(RulerTicks, MultiplesCoveringAStretch)
{
    struct Case {
        double x0, x1, step;
        long long first, last;
    } cases[] = {
        {0.5, 9.0, 2.0, 0, 5},     // 0 .. 10
        {0.0, 10.0, 2.0, 0, 6},    // a multiple at the far end: the next one
        {-3.0, 3.0, 2.0, -2, 2},   // -4 .. 4
        {-9.0, -3.0, 2.0, -5, -1}, // -10 .. -2
        {-0.3, 0.75, 0.1, -3, 8},  // tenths: no quotient just below a whole number
        {0.0, 10.0, 0.0, 0, -1},   // no step: no ticks
    };
    for (const Case& c : cases) {
        const RulerTickRange r = RulerTickIndices(c.x0, c.x1, c.step);
        EXPECT_EQ(r.nFirst, c.first) << c.x0 << " " << c.x1;
        EXPECT_EQ(r.nLast, c.last) << c.x0 << " " << c.x1;
    }
}

TEST(RulerTicks, MinorTicksInWholePixels)
{
    EXPECT_EQ(RulerMinorTick(100, 137, 5), 118);
    EXPECT_EQ(RulerMinorTick(100, 137, 1), 103);
    EXPECT_EQ(RulerMinorTick(137, 100, 5), 119); // the vertical ruler runs upward
}

TEST(RulerTicks, LabelsAndTheirVerticalLayout)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {{10.0, "10"},        {-50.0, "-50"},  {0.0, "0"},          {-2.5, "-2.5"},
                 {3 * 0.1, "0.3"},    {7 * 0.2, "1.4"}, {123456784.0, "1.2345678e+008"}};
    for (const Case& c : cases)
        EXPECT_STREQ(RulerLabel(c.value), c.text) << c.value;

    const auto glyphs = VerticalRulerLabel("-2.5", 10, 12);
    ASSERT_EQ(glyphs.size(), 4u);
    const int ys[] = {10, 22, 29, 41};
    for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_EQ(glyphs[i].y, ys[i]) << i;
    EXPECT_EQ(glyphs[2].ch, '.');
    EXPECT_EQ(VerticalRulerLabel("10.", 0, 12).size(), 2u);
}

} // namespace
