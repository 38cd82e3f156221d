/*
 * Checks the rewriting of L-system strings and the walk that draws them. Expansions are compared
 * as text, walks by the points of the lines they leave in a group. Walk chains both stages: it
 * expands the axiom n times and draws the result with a turn angle in degrees, so n = 0 draws the
 * axiom as written. GroupLines and LinePoints then lay the group out for checks by index; the line
 * pointers are borrowed and stay valid only while the group is alive.
 */
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kStep = kFractalStepLength;

std::string ListText(const CList<char>& list)
{
    std::string text;
    for (char c : list)
        text += c;
    return text;
}

std::vector<CPolyLine*> GroupLines(CGroupItem& group)
{
    std::vector<CPolyLine*> lines;
    for (POSITION pos = group.GetHeadPosition(); pos != nullptr;)
        lines.push_back(static_cast<CPolyLine*>(group.GetNext(pos).m_pItem));
    return lines;
}

std::vector<CPLPoint> LinePoints(const CPolyLine& line)
{
    std::vector<CPLPoint> points;
    for (const CPLPoint& p : line.m_PointList)
        points.push_back(p);
    return points;
}

std::unique_ptr<CGroupItem> Walk(const char* pszAxiom, UINT n, const char* pszRule, int nAngle)
{
    CFractal fractal;
    return std::unique_ptr<CGroupItem>(WalkLSystem(fractal.Expand(n, pszAxiom, pszRule), nAngle));
}

TEST(LSystemExpand, RewritesStepsKeepsTurnsAndDropsTheRest)
{
    struct Case {
        UINT n;
        const char* pszAxiom;
        const char* pszRule;
        const char* pszExpected;
    };
    const Case cases[] = {
        {0, "FxF+", "F-F", "FxF+"},            // nothing is dropped before the first expansion
        {1, "FxF+", "F-F", "F-FF-F+"},         // unknown characters vanish at the first one
        {1, "f[+F]", "Ff", "Ff[+Ff]"},         // f takes the rule as F does
        {2, "F", "F+", "F++"},
        {3, "-F", "", "-"},                    // an empty rule erases the steps
        {1000000, "F", "+", "+"},              // nothing left to rewrite: the rest is idle
    };
    for (const Case& c : cases) {
        CFractal fractal;
        EXPECT_EQ(ListText(fractal.Expand(c.n, c.pszAxiom, c.pszRule)), c.pszExpected)
            << c.n << " " << c.pszAxiom << " " << c.pszRule;
        // ExpandedLength needs no CFractal object and must agree with the text Expand really
        // produces, since the limit is judged by this number.
        EXPECT_EQ(CFractal::ExpandedLength(c.n, c.pszAxiom, c.pszRule),
                  static_cast<std::int64_t>(std::string(c.pszExpected).size()));
    }
}

TEST(LSystemExpand, RefusesAnExpansionBeyondTheLimit)
{
    CFractal fractal;
    // Each F of the rule string's eight grows into eight more, so the steps alone number 4 * 8^8,
    // about 67 million.
    EXPECT_GT(CFractal::ExpandedLength(8, "F-F-F-F", "FF-F-F-F-F-F+F"), kMaxFractalLength);
    // Two to the power of four billion fits no integer type, so the count cannot be carried
    // through to the end and must still come out above the limit.
    EXPECT_GT(CFractal::ExpandedLength(4000000000u, "F", "FF"), kMaxFractalLength);
    EXPECT_TRUE(fractal.Expand(8, "F-F-F-F", "FF-F-F-F-F-F+F").IsEmpty());
    // The object is usable again after a refusal.
    EXPECT_EQ(ListText(fractal.Expand(1, "F", "F+F")), "F+F");
}

// Four sides of 8^4 = 4096 steps make 16384 steps, and the starting point brings the count to
// 16385. A new CFractal already holds this axiom before anything is expanded.
TEST(LSystemWalk, DefaultFigureIsOneClosedRunOf16384Steps)
{
    CFractal fractal;
    EXPECT_EQ(ListText(fractal.m_List), "F-F-F-F");
    auto pGroup = Walk("F-F-F-F", 4, "FF-F-F-F-F-F+F", 90);
    const auto lines = GroupLines(*pGroup);
    ASSERT_EQ(lines.size(), 1u);
    const auto points = LinePoints(*lines[0]);
    ASSERT_EQ(points.size(), 16385u);
    EXPECT_EQ(points.front().type, PL_MOVETO);
    EXPECT_EQ(points[1].type, PL_LINETO);
    EXPECT_EQ(points.front().x, 0.0);
    EXPECT_EQ(points.front().y, 0.0);
    // The closure is only as good as the value of pi the turns use.
    EXPECT_NEAR(points.back().x, 0.0, 1e-6);
    EXPECT_NEAR(points.back().y, 0.0, 1e-6);
}

TEST(LSystemWalk, TriangleAt120DegreesHasEqualSides)
{
    auto pGroup = Walk("F+F+F", 0, "", 120);
    const auto points = LinePoints(*GroupLines(*pGroup)[0]);
    ASSERT_EQ(points.size(), 4u);
    // Three steps give four points, the last back on the first. Each distance is compared with the
    // step length, which would show an angle error that the closing point alone might hide.
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y), kStep, 1e-12);
    EXPECT_NEAR(points[2].y, kStep * std::sqrt(3.0) / 2, 1e-9); // counter-clockwise
    EXPECT_NEAR(points[3].x, 0.0, 1e-9);
    EXPECT_NEAR(points[3].y, 0.0, 1e-9);
}

TEST(LSystemWalk, HeadingKeepsTheSignOfTheDividend)
{
    // Four right turns of 100 degrees: -400 % 360 is -40, a heading of 320 degrees.
    auto pGroup = Walk("----F", 0, "", 100);
    const auto points = LinePoints(*GroupLines(*pGroup)[0]);
    EXPECT_NEAR(points[1].x, kStep * std::cos(-40.0 / 180 * M_PI), 1e-9);
    EXPECT_NEAR(points[1].y, kStep * std::sin(-40.0 / 180 * M_PI), 1e-9);
}

// The first line holds the trunk's step and the branch: (0, 0), one step right, one step up. The
// closing bracket ends it, and a second line starts one step out with the old heading and runs to
// two steps.
TEST(LSystemWalk, BracketsEndARunAndRestartAtTheSavedPosition)
{
    auto pGroup = Walk("F[+F]F", 0, "", 90);
    const auto lines = GroupLines(*pGroup);
    ASSERT_EQ(lines.size(), 2u);
    const auto branch = LinePoints(*lines[0]);
    ASSERT_EQ(branch.size(), 3u);
    EXPECT_NEAR(branch[2].x, kStep, 1e-9);
    EXPECT_NEAR(branch[2].y, kStep, 1e-9);
    const auto trunk = LinePoints(*lines[1]);
    ASSERT_EQ(trunk.size(), 2u);
    EXPECT_EQ(trunk[0].type, PL_MOVETO);
    EXPECT_NEAR(trunk[0].x, kStep, 1e-9);
    EXPECT_NEAR(trunk[1].x, 2 * kStep, 1e-9);
    EXPECT_NEAR(trunk[1].y, 0.0, 1e-9);
}

TEST(LSystemWalk, UnmatchedClosingBracketIsIgnored)
{
    // The first two closing brackets have nothing to restore and do not break the line, so three
    // steps give four points. The matched one returns to two steps out, the extra one behind it
    // does nothing, and the last step ends at three.
    auto pGroup = Walk("F]]F[F]]F", 0, "", 90);
    const auto lines = GroupLines(*pGroup);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LinePoints(*lines[0]).size(), 4u);
    const auto last = LinePoints(*lines[1]);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_NEAR(last[1].x, 3 * kStep, 1e-12);
}

} // namespace
