// Joining figures, halving their end segments, mapping them onto a quadrilateral and copying
// them into point lists.
#include "Dudoviza/geometry/figurejoin.h"
#include "Dudoviza/geometry/figurelist.h"
#include "Dudoviza/geometry/stripmap.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"

#include <gtest/gtest.h>

using namespace geomtest;

namespace {

std::string Subdivided(CFigure f)
{
    SubdivideEndSegments(&f);
    return Text(f);
}

std::string Joined(CFigure a, const CFigure& b, CFVector d, BOOL bConnect)
{
    JoinFigure(&a, &b, &d, bConnect);
    return Text(a);
}

} // namespace

TEST(FigureJoinTest, SubdivideEndSegments)
{
    EXPECT_EQ(Subdivided(Fig({M(0, 0), L(10, 0), L(10, 20)})), "M 0 0 L 5 0 L 10 0 L 10 10 L 10 20");
    EXPECT_EQ(Subdivided(Fig({M(0, 0), L(10, 0)})), "M 0 0 L 5 0 L 10 0");
    EXPECT_EQ(Subdivided(Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)})),
              "M 0 0 L 5 0 L 10 0 L 10 10 L 0 10 L 0 5 Z 0 5");
    // A single Bezier: its two halves, the node at t = 0.5.
    EXPECT_EQ(Subdivided(Fig({M(0, 0), C(0, 8), C(8, 8), C(8, 0)})), "M 0 0 C 0 4 C 2 6 C 4 6 C 6 6 C 8 4 C 8 0");
    // A closing Bezier as the last segment keeps its closepath point.
    EXPECT_EQ(Subdivided(Fig({M(8, 0), L(0, 0), C(0, 8), C(8, 8), Z(0, 0)})),
              "M 8 0 L 4 0 L 0 0 C 0 4 C 2 6 C 4 6 C 6 6 C 8 4 Z 8 4");

    // Left as they are: one point; a figure that is only its closing line; a damaged one.
    EXPECT_EQ(Subdivided(Fig({M(1, 1)})), "M 1 1");
    AssertWatch watch;
    EXPECT_EQ(Subdivided(Fig({M(1, 1), Z(1, 1)})), "M 1 1 Z 1 1");
    EXPECT_EQ(Subdivided(Fig({M(0, 0), L(10, 0), C(1, 1), L(5, 5)})), "M 0 0 L 10 0 C 1 1 L 5 5");
    EXPECT_GT(watch.Fired(), 0);
}

TEST(FigureJoinTest, JoinWhereEndsMeet)
{
    // Two lines: both become Beziers whose arm at the joint is d; the second curve's second
    // control lies a third of the way back from its end.
    EXPECT_EQ(Joined(Fig({M(0, 0), L(10, 0)}), Fig({M(10, 0), L(10, 30)}), CFVector(1, 0), FALSE),
              "M 0 0 C 0 0 C 9 0 C 10 0 C 11 0 C 10 20 C 10 30");
    // Bezier into Bezier: both arms become the average of the two.
    EXPECT_EQ(Joined(Fig({M(0, 0), C(0, 5), C(6, 2), C(10, 0)}), Fig({M(10, 0), C(12, 0), C(20, 5), C(20, 0)}),
                     CFVector(1, 0), FALSE),
              "M 0 0 C 0 5 C 7 1 C 10 0 C 13 -1 C 20 5 C 20 0");
    // Bezier into line: the line becomes a Bezier.
    EXPECT_EQ(Joined(Fig({M(0, 0), C(0, 5), C(6, 2), C(10, 0)}), Fig({M(10, 0), L(20, 0), L(20, 5)}), CFVector(2, 0), FALSE),
              "M 0 0 C 0 5 C 7 1 C 10 0 C 13 -1 C 20 0 C 20 0 L 20 5");
    // Line into Bezier: the line becomes a Bezier starting with its own start as control.
    EXPECT_EQ(Joined(Fig({M(0, 0), L(10, 0)}), Fig({M(10, 0), C(14, 0), C(20, 5), C(20, 0)}), CFVector(2, 0), TRUE),
              "M 0 0 C 0 0 C 7 0 C 10 0 C 13 0 C 20 5 C 20 0");
    // Ends within 0.001 count as meeting: b's first point is not repeated.
    EXPECT_EQ(Joined(Fig({M(0, 0), L(10, 0)}), Fig({M(10.0005, 0), L(10, 30)}), CFVector(1, 0), FALSE).substr(0, 30),
              "M 0 0 C 0 0 C 9.0005 0 C 10.00");
    // A closepath point at the joint: nothing.
    const CFigure closed = Fig({M(10, 0), L(0, 0), L(0, 5), Z(10, 0)});
    EXPECT_EQ(Joined(closed, Fig({M(10, 0), L(20, 0)}), CFVector(1, 0), FALSE), Text(closed));
}

TEST(FigureJoinTest, JoinWhereEndsAreApart)
{
    const CFigure a = Fig({M(0, 0), L(10, 0)});
    // Without bConnect b becomes a second subpath.
    EXPECT_EQ(Joined(a, Fig({M(15, 0), L(20, 0)}), CFVector(1, 0), FALSE), "M 0 0 L 10 0 M 15 0 L 20 0");
    // With it a Bezier continues both tangents between them.
    EXPECT_EQ(Joined(a, Fig({M(15, 0), L(20, 0)}), CFVector(1, 0), TRUE), "M 0 0 L 10 0 C 10 0 C 15 0 C 15 0 L 20 0");
    EXPECT_EQ(Joined(Fig({M(0, 0), C(0, 5), C(8, 2), C(10, 0)}), Fig({M(15, 0), C(16, 2), C(20, 2), C(20, 0)}),
                     CFVector(1, 0), TRUE),
              "M 0 0 C 0 5 C 8 2 C 10 0 C 12 -2 C 14 -2 C 15 0 C 16 2 C 20 2 C 20 0");
    // After a closepath point there is no tangent to continue: nothing.
    const CFigure closed = Fig({M(0, 0), L(10, 0), L(10, 5), Z(10, 5)});
    EXPECT_EQ(Joined(closed, Fig({M(15, 0), L(20, 0)}), CFVector(1, 0), TRUE), Text(closed));
    // Nothing to join onto: a takes b.
    EXPECT_EQ(Joined(CFigure(), Fig({M(15, 0), L(20, 0)}), CFVector(1, 0), TRUE), "M 15 0 L 20 0");
}

TEST(FigureJoinTest, SnappedAndPathJoins)
{
    // Ends 3 apart (squared 9 < 10) both move to their middle and then meet.
    CFigure a = Fig({M(0, 0), L(10, 0)}), b = Fig({M(13, 0), L(20, 0)});
    const CFVector d(1, 0);
    JoinFigureSnapped(&a, &b, &d, FALSE);
    EXPECT_EQ(Text(b), "M 11.5 0 L 20 0");
    EXPECT_EQ(Text(a), "M 0 0 C 0 0 C 10.5 0 C 11.5 0 C 12.5 0 C 17.1667 0 C 20 0");
    // 4 apart (16): not snapped.
    a = Fig({M(0, 0), L(10, 0)});
    b = Fig({M(14, 0), L(20, 0)});
    JoinFigureSnapped(&a, &b, &d, FALSE);
    EXPECT_EQ(Text(a), "M 0 0 L 10 0 M 14 0 L 20 0");

    // Paths join figure by figure; an empty one takes the other's figures; different counts
    // change nothing.
    CPath pa;
    const CPath pb = PathOf({Fig({M(0, 0), L(1, 0)}), Fig({M(5, 5), L(6, 5)})});
    JoinPathFigures(&pa, &pb, &d, FALSE);
    EXPECT_EQ(Text(pa), Text(pb));
    const CPath more = PathOf({Fig({M(1, 0), L(2, 0)}), Fig({M(6, 5), L(7, 5)})});
    JoinPathFigures(&pa, &more, &d, FALSE);
    EXPECT_EQ(Text(pa), "M 0 0 C 0 0 C 0 0 C 1 0 C 2 0 C 1.66667 0 C 2 0 | M 5 5 C 5 5 C 5 5 C 6 5 C 7 5 C 6.66667 5 C 7 5");
    CPath three = PathOf({Fig({M(0, 0), L(1, 0)}), Fig({M(0, 0), L(1, 0)}), Fig({M(0, 0), L(1, 0)})});
    CPath two = PathOf({Fig({M(1, 0), L(2, 0)}), Fig({M(1, 0), L(2, 0)})});
    const std::string before = Text(two);
    JoinPathFiguresSnapped(&two, &three, &d, FALSE);
    EXPECT_EQ(Text(two), before);
    {
        AssertWatch watch;
        JoinPathFigures(&two, &three, &d, FALSE);
        EXPECT_EQ(Text(two), before);
        EXPECT_EQ(watch.Fired(), 1);
    }
    CPath none;
    JoinPathFiguresSnapped(&none, &three, &d, FALSE);
    EXPECT_EQ(none.m_FigureArray.GetSize(), 3);
}

TEST(FigureJoinTest, QuadMapAndVectorTransform)
{
    // The unit strip onto itself: unchanged.
    CFigure f = Fig({M(0, 0), L(10, 0), C(10, 1), C(5, 0.5), C(0, 1), Z(0, 1)});
    const std::string before = Text(f);
    MapFigureToQuad(&f, 10, {0, 0}, CFVector(0, 1), {10, 0}, CFVector(0, 1));
    EXPECT_EQ(Text(f), before);

    // Onto a quadrilateral: the strip's corners go to its corners; types stay.
    CPath path = PathOf({Fig({M(0, 0), L(4, 0), L(4, 1), L(0, 1), Z(0, 1)})});
    MapPathToQuad(&path, 4, {100, 100}, CFVector(0, 5), {120, 90}, CFVector(3, 4));
    EXPECT_EQ(Text(path), "M 100 100 L 120 90 L 120.6 90.8 L 100 101 Z 100 101");

    // A strip without width: left as it is.
    {
        AssertWatch watch;
        CFigure g = Fig({M(1, 2), L(3, 4)});
        MapFigureToQuad(&g, 0, {0, 0}, CFVector(0, 1), {10, 0}, CFVector(0, 1));
        EXPECT_EQ(Text(g), "M 1 2 L 3 4");
        EXPECT_GT(watch.Fired(), 0);
    }

    // x stretched by |v| = 2, turned by 90 degrees, then moved.
    CFigure g = Fig({M(1, 0), L(0, 3)});
    TransformFigureByVector(&g, {10, 10}, CFVector(0, 2));
    EXPECT_EQ(Text(g), "M 10 12 L 7 10");
    CPath p = PathOf({Fig({M(1, 0)})});
    TransformPathByVector(&p, {0, 0}, CFVector(-1, 0));
    EXPECT_EQ(Text(p), "M -1 0");
}

TEST(FigureJoinTest, PointLists)
{
    CList<CPLPoint> list;
    list.AddTail(CPLPoint({9, 9}, PL_MOVETO));
    const CFigure f = Fig({M(0, 0), L(1, 0), Z(1, 0)});
    FigureToPointList(&f, &list);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetTail().type, PL_CLOSEFIGURE);
    const CPath path = PathOf({f, Fig({M(5, 5), L(6, 6)})});
    PathToPointList(&path, &list);
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetHead().x, 0);
    EXPECT_EQ(list.GetTail().x, 6);
}
