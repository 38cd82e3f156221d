// The rules by which the controls next to a node follow a drag, and the bend of a Bezier
// segment dragged by a point on it.
#include "Dudoviza/items/nodehandlerules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kEps = 1e-9;

void ExpectPoint(const CFPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, kEps);
    EXPECT_NEAR(actual.y, y, kEps);
}

// A node at (10, 0) between two Beziers: A = (6, 0) on the left, B = (13, 0) on the right.
CNodeHandles BetweenBeziers(int nKind)
{
    CNodeHandles h;
    h.nNodeKind = nKind;
    h.nInKind = kSegmentBezier;
    h.nOutKind = kSegmentBezier;
    h.prev = CFPoint(0, 0);
    h.in = CFPoint(6, 0);
    h.node = CFPoint(10, 0);
    h.out = CFPoint(13, 0);
    h.next = CFPoint(20, 0);
    return h;
}

TEST(NodeHandleRules, DraggingTheIncomingHandleTurnsOrMirrorsTheOutgoingOneByTheNodeKind)
{
    struct Case {
        int nKind;
        double outX, outY; // where B ends up after A goes to (10, -4)
    };
    // Smooth: B keeps its length 3 and lies opposite A, straight up; symmetrical: B mirrors A;
    // a cusp leaves B.
    const Case cases[] = {{kNodeSmooth, 10, 3}, {kNodeSymmetrical, 10, 4}, {kNodeCusp, 13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        CNodeHandles h = BetweenBeziers(c.nKind);
        SetIncomingControl(h, CFPoint(10, -4));
        ExpectPoint(h.in, 10, -4);
        ExpectPoint(h.out, c.outX, c.outY);
        ExpectPoint(h.node, 10, 0);

        // The mirror rule from the other side: B to (14, 0) puts A opposite.
        CNodeHandles m = BetweenBeziers(c.nKind);
        SetOutgoingControl(m, CFPoint(10, 2));
        if (c.nKind == kNodeSmooth)
            ExpectPoint(m.in, 10, -4); // |A - N| = 4 kept
        else if (c.nKind == kNodeSymmetrical)
            ExpectPoint(m.in, 10, -2);
        else
            ExpectPoint(m.in, 6, 0);
    }
}

TEST(NodeHandleRules, AControlFollowsOnlyAcrossABezier)
{
    CNodeHandles h = BetweenBeziers(kNodeSymmetrical);
    h.nOutKind = kSegmentLine;
    SetIncomingControl(h, CFPoint(7, 3));
    ExpectPoint(h.out, 13, 0);
}

TEST(NodeHandleRules, ASmoothNodeBetweenALineAndABezierKeepsTheControlOnTheLinesExtension)
{
    // Line from P = (0, 0) into N = (10, 0), Bezier out with B = (12, 1), |B - N| = sqrt 5.
    CNodeHandles h;
    h.nNodeKind = kNodeSmooth;
    h.nInKind = kSegmentLine;
    h.nOutKind = kSegmentBezier;
    h.prev = CFPoint(0, 0);
    h.node = CFPoint(10, 0);
    h.out = CFPoint(12, 1);
    MoveNodeBy(h, CFPoint(-4, 3)); // N to (6, 3): the line now runs along (2, 1)
    ExpectPoint(h.node, 6, 3);
    const double d = std::sqrt(5.0);
    ExpectPoint(h.out, 6 + d * 2 / std::sqrt(5.0), 3 + d * 1 / std::sqrt(5.0));

    // The mirror case: a Bezier in, a line out to Q.
    CNodeHandles m;
    m.nNodeKind = kNodeSymmetrical;
    m.nInKind = kSegmentBezier;
    m.nOutKind = kSegmentLine;
    m.in = CFPoint(8, 0);
    m.node = CFPoint(10, 0);
    m.next = CFPoint(20, 0);
    MoveNodeBy(m, CFPoint(0, 10)); // N to (10, 10); away from Q is (0, 1)... times -1
    ExpectPoint(m.node, 10, 10);
    const double len = std::hypot(-10.0, 10.0);
    ExpectPoint(m.in, 10 + 2 * (-10 / len), 10 + 2 * (10 / len));
}

TEST(NodeHandleRules, OtherwiseTheControlsBesideBeziersMoveWithTheNode)
{
    CNodeHandles h = BetweenBeziers(kNodeCusp);
    MoveNodeBy(h, CFPoint(1, 2));
    ExpectPoint(h.in, 7, 2);
    ExpectPoint(h.node, 11, 2);
    ExpectPoint(h.out, 14, 2);

    CNodeHandles lines = BetweenBeziers(kNodeSmooth);
    lines.nInKind = kSegmentLine;
    lines.nOutKind = kSegmentLine;
    MoveNodeBy(lines, CFPoint(1, 2));
    ExpectPoint(lines.in, 6, 0);
    ExpectPoint(lines.out, 13, 0);
}

// A direction of zero length leaves the dependent control where it was: never a NaN.
TEST(NodeHandleRules, AZeroLengthDirectionLeavesTheDependentControlAlone)
{
    CNodeHandles h = BetweenBeziers(kNodeSmooth);
    SetIncomingControl(h, h.node); // the handle dropped on its node
    ExpectPoint(h.out, 13, 0);

    CNodeHandles l;
    l.nNodeKind = kNodeSmooth;
    l.nInKind = kSegmentLine;
    l.nOutKind = kSegmentBezier;
    l.prev = CFPoint(0, 0);
    l.node = CFPoint(10, 0);
    l.out = CFPoint(12, 1);
    MoveNodeBy(l, CFPoint(-10, 0)); // onto the previous node
    ExpectPoint(l.node, 0, 0);
    ExpectPoint(l.out, 12, 1);

    CFPoint x(-3, 0);
    FollowBentControl(x, CFPoint(0, 0), CFPoint(3, 0), CFPoint(-3, 0)); // c + d lands on s
    EXPECT_TRUE(std::isfinite(x.x) && std::isfinite(x.y));
}

TEST(NodeHandleRules, BendMotionIsTheChosenPointsMotionOverThreeTTimesOneMinusT)
{
    CFPoint d;
    ASSERT_TRUE(BendMotion(0.5, CFPoint(3, -6), &d));
    ExpectPoint(d, 4, -8); // 4/3 of the motion
    ASSERT_TRUE(BendMotion(0.25, CFPoint(0.5625, 1.125), &d));
    ExpectPoint(d, 1, 2); // divided by 0.5625
    EXPECT_FALSE(BendMotion(0.0, CFPoint(1, 1), &d));
    ExpectPoint(d, 0, 0);
    EXPECT_FALSE(BendMotion(1.0, CFPoint(1, 1), &d));
}

TEST(NodeHandleRules, TheNeighbourAcrossABentJoinKeepsTheJoinsKind)
{
    const CFPoint s(0, 0);
    const CFPoint d(0, 2); // the bent segment's control moves up by 2
    // Symmetrical: x mirrors the moved c.
    CFPoint sym(-3, 0);
    FollowBentControl(sym, s, CFPoint(3, 0), d);
    ExpectPoint(sym, -3, -2);
    // Smooth: x keeps its length 6 opposite the moved c at (3, 2).
    CFPoint smooth(-6, 0);
    FollowBentControl(smooth, s, CFPoint(3, 0), d);
    const double k = 6 / std::hypot(3.0, 2.0);
    ExpectPoint(smooth, -3 * k, -2 * k);
    // A corner stays.
    CFPoint corner(-3, 1);
    FollowBentControl(corner, s, CFPoint(3, 0), d);
    ExpectPoint(corner, -3, 1);
}

} // namespace
