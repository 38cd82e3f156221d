// The union of two figures, judged by Qt's union of the same outlines: the area covered and
// which sample points lie inside; its walk, start and drops on small cases; random pairs; a
// workspace kept over many unions.
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/geometry/region/figureunion.h"
#include "Dudoviza/geometry/region/unionworkspace.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/qtregion.h"
#include "tests/geometry/randomfigures.h"
#include "tests/geometry/resultdigests.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <random>
#include <string>

using namespace geomtest;

namespace {

CFigure Square(double x0, double y0, double x1, double y1)
{
    return Fig({M(x0, y0), L(x1, y0), L(x1, y1), L(x0, y1), Z(x0, y1)});
}

CFigure Unite(const CFigure& A, const CFigure& B, BOOL* pDone = nullptr)
{
    CFigure out;
    const BOOL bDone = UniteFigures(A.m_PointArray, B.m_PointArray, out.m_PointArray);
    if (pDone != nullptr)
        *pDone = bDone;
    return out;
}

Judgement JudgeUnion(const CFigure& A, const CFigure& B, const CFigure& out, int nGrid = 40)
{
    return JudgeRegion(FinePolygons(A.m_PointArray).united(FinePolygons(B.m_PointArray)), FinePolygons(out.m_PointArray),
                       ToQt(A).boundingRect().united(ToQt(B).boundingRect()), nGrid);
}

void ExpectLikeQt(const CFigure& A, const CFigure& B)
{
    const CFigure out = Unite(A, B);
    EXPECT_TRUE(IsValidPathPoints(out.m_PointArray)) << Text(out);
    const Judgement j = JudgeUnion(A, B, out);
    EXPECT_NEAR(j.area, j.expected, 0.002 * j.expected);
    EXPECT_GT(j.nSamples, 500);
    EXPECT_EQ(j.nDisagree, 0);
}

int CountSubpaths(const CFigure& f)
{
    int n = 0;
    for (INT_PTR i = 0; i < f.m_PointArray.GetSize(); ++i)
        n += f.m_PointArray[i].type == PL_MOVETO;
    return n;
}

} // namespace

TEST(FigureUnionTest, AgainstQt)
{
    const CFigure square = Square(0, 0, 10, 10);
    struct Case {
        const char* name;
        CFigure A, B;
        int nSubpaths;
    } cases[] = {
        {"overlapping squares", square, Square(5, 5, 15, 15), 1},
        {"disjoint squares", square, Square(20, 0, 30, 10), 2},
        {"overlapping circles", Round(0, 0, 10, 4), Round(12, 3, 8, 4), 1},
        {"square inside a larger one", Square(2, 2, 8, 8), square, 1},
        {"larger square first", square, Square(2, 2, 8, 8), 1},
        {"cross of two bars", Square(0, 4, 20, 6), Square(9, -5, 11, 15), 1},
        {"flower and circle", Flower(0, 0, 30, 5), Round(20, 5, 15, 6), 1},
        {"flower and flower", Flower(0, 0, 30, 7), Flower(10, 4, 25, 6), 1},
        {"circle and a disjoint square", Round(0, 0, 10, 4), Square(30, 30, 40, 40), 2},
        {"many petals and arcs", Flower(0, 0, 100, 32), Round(60, 10, 70, 64), 1},
        // Opposite windings: the union does not depend on the direction of either outline.
        {"circle and a square drawn clockwise", Round(0, 0, 10, 4), Fig({M(5, -5), L(5, 5), L(20, 5), L(20, -5), Z(20, -5)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLikeQt(c.A, c.B);
        EXPECT_EQ(CountSubpaths(Unite(c.A, c.B)), c.nSubpaths);
    }
}

TEST(FigureUnionTest, WalkStartAndDrops)
{
    const CFigure square = Square(0, 0, 10, 10);
    // One figure empty: the other's closed paths.
    EXPECT_EQ(Text(Unite(CFigure(), square)), Text(square));
    EXPECT_EQ(Text(Unite(square, CFigure())), Text(square));
    EXPECT_EQ(Text(Unite(CFigure(), CFigure())), "");

    // Disjoint: the region walk runs round the square with the leftmost node, from there;
    // the other square follows unchanged.
    EXPECT_EQ(Text(Unite(Square(20, 0, 30, 10), square)), "M 0 0 L 0 10 L 10 10 L 10 0 Z 0 0 M 20 0 L 30 0 L 30 10 L 20 10 Z 20 10");

    // Overlapping: one outline through both crossings. The square's two leftmost nodes lie
    // at x = 0; at (0, 0) the edge up is preferred, so the walk runs backwards round it.
    EXPECT_EQ(Text(Unite(square, Square(5, 5, 15, 15))), "M 0 0 L 0 10 L 5 10 L 5 15 L 15 15 L 15 5 L 10 5 L 10 0 Z 0 0");

    // Inner paths go: a square inside, and a figure's own hole.
    EXPECT_EQ(Text(Unite(Square(2, 2, 8, 8), square)), "M 0 0 L 0 10 L 10 10 L 10 0 Z 0 0");
    EXPECT_EQ(Text(Unite(square, Square(2, 2, 8, 8))), "M 0 0 L 0 10 L 10 10 L 10 0 Z 0 0");
    const CFigure ring = Subpaths({square, Fig({M(3, 3), L(3, 7), L(7, 7), L(7, 3), Z(7, 3)})});
    EXPECT_EQ(Text(Unite(ring, Square(20, 0, 30, 10))), "M 0 0 L 0 10 L 10 10 L 10 0 Z 0 0 M 20 0 L 30 0 L 30 10 L 20 10 Z 20 10");

    // Leftmost nodes at one point: the preferred edge decides. At (0, 0) the square's edge up
    // runs outside the triangle's, so the walk starts on the square though the triangle came
    // first.
    const CFigure triangle = Fig({M(0, 0), L(10, -5), L(10, 5), Z(10, 5)});
    EXPECT_EQ(Text(Unite(triangle, square)).substr(0, 14), "M 0 0 L 0 10 L");
    ExpectLikeQt(triangle, square);

    // The leftmost node (the square's, at x = -8) lies inside the circle, whose leftmost
    // point lies inside an arc between nodes at x = -7.07: the walk starts on that arc.
    const CFigure tilted = Fig({M(7.0710678, 7.0710678), C(1.5, 11), C(-4, 11), C(-7.0710678, 7.0710678), C(-11, 3), C(-11, -3),
                                C(-7.0710678, -7.0710678), C(-4, -11), C(1.5, -11), C(7.0710678, -7.0710678), C(11, -3),
                                C(11, 3), Z(0, 0)});
    ExpectLikeQt(tilted, Square(-8, -1, 14, 1));
    ExpectLikeQt(tilted, Square(-8, -1, 2, 1));
    EXPECT_EQ(CountSubpaths(Unite(tilted, Square(-8, -1, 2, 1))), 1);
}

// A flat figure (a line and back) against a curve through its end: the region walk does not
// come back to its start and is given up; both figures' paths come out unchanged.
TEST(FigureUnionTest, WalkThatDoesNotCloseIsGivenUp)
{
    const CFigure flat = Fig({M(26, 32), L(-36, -18), Z(-36, -18)});
    const CFigure curve = Fig({M(-3, -3), L(26, 32), C(26, 32), C(-9, -13), Z(0, 0)});
    BOOL bDone = TRUE;
    EXPECT_EQ(Text(Unite(flat, curve, &bDone)), "M 26 32 L -36 -18 Z -36 -18 M -3 -3 L 26 32 C 26 32 C -9 -13 Z -9 -13");
    EXPECT_FALSE(bDone);
    CClosePathList LA, LB;
    SplitClosedPaths(flat.m_PointArray, LA);
    SplitClosedPaths(curve.m_PointArray, LB);
    CClosePath region = Closed({M(0, 0), L(1, 0), Z(1, 0)});
    EXPECT_EQ(AssembleUnionRegion(LA, LB, region), -1);
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(LA.GetCount(), 1);
    EXPECT_EQ(LB.GetCount(), 1);
    EXPECT_EQ(LA.GetHead().m_nUsed + LB.GetHead().m_nUsed, 0);
    LB.RemoveAll();
    EXPECT_EQ(AssembleUnionRegion(LA, LB, region), 0);
}

// The union of a figure with itself, with a list of closed paths and into itself.
TEST(FigureUnionTest, UniteWithAndLists)
{
    CFigure a = Square(0, 0, 10, 10);
    const CFigure b = Square(5, 5, 15, 15);
    EXPECT_TRUE(UniteWith(a.m_PointArray, b.m_PointArray));
    EXPECT_EQ(Text(a), "M 0 0 L 0 10 L 5 10 L 5 15 L 15 15 L 15 5 L 10 5 L 10 0 Z 0 0");

    CFigure c = Square(0, 0, 10, 10);
    CClosePathList list;
    list.AddTail(Closed({M(5, 5), L(15, 5), L(15, 15), L(5, 15), Z(5, 15)}));
    list.AddTail(Closed({M(30, 0), L(40, 0), L(40, 10), Z(40, 10)}));
    EXPECT_TRUE(UniteWithList(c.m_PointArray, list));
    EXPECT_EQ(CountSubpaths(c), 2);

    CClosePathList split;
    SplitClosedPaths(Subpaths({Square(0, 0, 1, 1), Fig({M(5, 5), L(6, 5), Z(6, 5), M(9, 9), L(8, 8)})}).m_PointArray, split);
    ASSERT_EQ(split.GetCount(), 2);
    EXPECT_EQ(Text(split.GetTail()), "M 5 5 L 6 5 Z 6 5");

    CArray<Reg_Pos> at;
    EXPECT_EQ(FindVerticesAt(split, CFPoint(6.001, 5), at), 1);
    ASSERT_EQ(at.GetSize(), 1);
    EXPECT_EQ(at[0].m_pPath, &split.GetTail());
    EXPECT_EQ(at[0].m_nPoint, 1);
    EXPECT_EQ(FindVerticesAt(split, CFPoint(6, 6), at), 0);
    EXPECT_EQ(IsPointOutsideList(split, CFPoint(0.5, 0.5)), 0);
    EXPECT_EQ(IsPointOutsideList(split, CFPoint(3, 3)), 1);
}

// Many random pairs: every union ends with well-formed paths; pairs in general position agree
// with Qt, and pairs of wild figures end without hanging.
TEST(FigureUnionTest, RandomPairs)
{
    std::mt19937 rng(1234);
    int nJudged = 0, nHoles = 0, nSpecial = 0;
    for (int i = 0; i < 300; ++i) {
        const CFigure A = RandomBlob(rng), B = RandomBlob(rng);
        if (!InGeneralPosition(A, B)) {
            ++nSpecial;
            continue;
        }
        const QPainterPath united = FinePolygons(A.m_PointArray).united(FinePolygons(B.m_PointArray));
        if (CountHoles(united) > 0) {
            ++nHoles;
            continue;
        }
        SCOPED_TRACE(i);
        BOOL bDone = FALSE;
        const CFigure out = Unite(A, B, &bDone);
        EXPECT_TRUE(bDone) << Text(A) << "\n" << Text(B);
        const Judgement j = JudgeUnion(A, B, out, 16);
        EXPECT_NEAR(j.area, j.expected, 0.002 * j.expected) << Text(A) << "\n" << Text(B);
        EXPECT_EQ(j.nDisagree, 0) << Text(A) << "\n" << Text(B);
        ++nJudged;
    }
    EXPECT_GT(nJudged, 200);
    RecordProperty("judged", nJudged);
    RecordProperty("holes", nHoles);
    RecordProperty("special", nSpecial);

    AssertWatch watch;
    for (int i = 0; i < 300; ++i) {
        const CFigure A = RandomWildFigure(rng, CFigure());
        const CFigure B = RandomWildFigure(rng, A);
        const CFigure out = Unite(A, B);
        // Whatever came in, what goes out is closed subpaths.
        EXPECT_TRUE(IsValidPathPoints(out.m_PointArray) || out.m_PointArray.IsEmpty()) << Text(A) << "\n" << Text(B);
    }
}

// One workspace kept over unions of every size, large before small and small before large,
// and after it gave its room back: each union's result is the one a fresh union gives, byte
// for byte, and so is whether it was done.
TEST(FigureUnionTest, KeptWorkspaceGivesFreshResults)
{
    std::mt19937 rng(5);
    std::vector<std::pair<CFigure, CFigure>> pairs;
    pairs.emplace_back(Flower(0, 0, 100, 500), Round(60, 10, 70, 1000));
    pairs.emplace_back(Square(0, 0, 10, 10), Square(5, 5, 15, 15));
    pairs.emplace_back(Flower(0, 0, 30, 7), Flower(10, 4, 25, 6));
    pairs.emplace_back(RandomBlob(rng), RandomBlob(rng));
    pairs.emplace_back(Flower(0, 0, 100, 200), Round(60, 10, 70, 400));
    // Empty on one side: the kept records are emptied, not reused.
    pairs.emplace_back(CFigure(), Square(0, 0, 1, 1));
    pairs.emplace_back(Flower(0, 0, 100, 500), Round(60, 10, 70, 1000));
    CUnionWorkspace room;
    for (int nRound = 0; nRound < 2; ++nRound) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto& [a, b] = pairs[i];
            CArray<CPLPoint> fresh, kept;
            const BOOL bFresh = UniteFigures(a.m_PointArray, b.m_PointArray, fresh);
            // Whatever the caller's array held before is replaced.
            kept.Add(CPLPoint(CFPoint(1, 2), PL_MOVETO));
            const BOOL bKept = UniteFigures(a.m_PointArray, b.m_PointArray, kept, room);
            EXPECT_EQ(bKept, bFresh) << i;
            EXPECT_EQ(DigestPoints(kept), DigestPoints(fresh)) << "pair " << i << " round " << nRound;
        }
        room.Release();
    }
}
