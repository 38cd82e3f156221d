// The outline of a list of closed paths: its start at the leftmost point, its switches at
// crossings, judged by Qt's union where the paths form one region; degenerate lists end with
// no outline.
#include "Dudoviza/geometry/pathedgewalker.h"
#include "Dudoviza/geometry/region/closepathbuf.h"
#include "Dudoviza/geometry/region/outline.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/qtregion.h"
#include "tests/geometry/randomfigures.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <random>
#include <string>

using namespace geomtest;

namespace {

CClosePath PathOf(const CFigure& f)
{
    CClosePath p;
    p.Append(f.m_PointArray);
    return p;
}

// The outline of the figures' paths, "" when there is none.
std::string Outline(std::initializer_list<CFigure> figures, BOOL* pDone = nullptr)
{
    CClosePathList list;
    for (const CFigure& f : figures)
        list.AddTail(PathOf(f));
    CFigure out;
    const BOOL bDone = BuildOutline(list, out.m_PointArray);
    if (pDone != nullptr)
        *pDone = bDone;
    return Text(out);
}

CFigure OutlineFigure(std::initializer_list<CFigure> figures)
{
    CClosePathList list;
    for (const CFigure& f : figures)
        list.AddTail(PathOf(f));
    CFigure out;
    BuildOutline(list, out.m_PointArray);
    return out;
}

CFigure OutlineSquare(double x0, double y0, double x1, double y1)
{
    return Fig({M(x0, y0), L(x1, y0), L(x1, y1), L(x0, y1), Z(x0, y1)});
}

// The outline is Qt's union of the paths (one region without holes).
void ExpectUnionOfAll(std::initializer_list<CFigure> figures, int nGrid = 40)
{
    CFigure out = OutlineFigure(figures);
    ASSERT_TRUE(IsValidPathPoints(out.m_PointArray)) << Text(out);
    QPainterPath united;
    QRectF box;
    for (const CFigure& f : figures) {
        united = united.united(FinePolygons(f.m_PointArray));
        box = box.united(ToQt(f).boundingRect());
    }
    const Judgement j = JudgeRegion(united, FinePolygons(out.m_PointArray), box, nGrid);
    EXPECT_NEAR(j.area, j.expected, 0.002 * j.expected) << Text(out);
    EXPECT_EQ(j.nDisagree, 0) << Text(out);
}

} // namespace

TEST(OutlineTest, SinglePaths)
{
    // From the leftmost node, in the path's own direction.
    EXPECT_EQ(Outline({Fig({M(10, 0), L(20, 10), L(10, 20), L(0, 10), Z(0, 10)})}), "M 0 10 L 10 0 L 20 10 L 10 20 Z 0 10");
    EXPECT_EQ(Outline({Fig({M(10, 0), L(0, 10), L(10, 20), L(20, 10), Z(20, 10)})}), "M 0 10 L 10 20 L 20 10 L 10 0 Z 0 10");
    // Two nodes equally far left: the lower one.
    EXPECT_EQ(Outline({OutlineSquare(0, 0, 10, 10)}), "M 0 0 L 10 0 L 10 10 L 0 10 Z 0 0");
    // The leftmost point inside an arc: the walk starts with that arc.
    const CFigure round = Round(0, 0, 10, 5);
    const std::string text = Outline({round});
    EXPECT_EQ(text.substr(0, 18), "M -8.09017 5.87785");
    ExpectUnionOfAll({round});
    // Nothing to trace.
    BOOL bDone = TRUE;
    EXPECT_EQ(Outline({}, &bDone), "");
    EXPECT_FALSE(bDone);
    EXPECT_EQ(Outline({Fig({M(0, 0), C(10, 10), C(-10, 10), Z(0, 0)})}, &bDone), "");
    EXPECT_FALSE(bDone);
}

// Paths crossing each other: the outline switches where they cross; paths inside it and
// paths it never reaches are not part of it.
TEST(OutlineTest, AgainstQt)
{
    ExpectUnionOfAll({OutlineSquare(0, 0, 10, 10), OutlineSquare(5, 5, 15, 15)});
    EXPECT_EQ(Outline({OutlineSquare(0, 0, 10, 10), OutlineSquare(5, 5, 15, 15)}), "M 0 0 L 10 0 L 10 5 L 15 5 L 15 15 L 5 15 L 5 10 L 0 10 Z 0 0");
    ExpectUnionOfAll({Round(0, 0, 10, 4), Round(12, 3, 8, 4)});
    ExpectUnionOfAll({Round(12, 3, 8, 4), Round(0, 0, 10, 4)});
    ExpectUnionOfAll({Flower(0, 0, 30, 5), Round(20, 5, 15, 6)});
    ExpectUnionOfAll({Flower(0, 0, 30, 7), Flower(10, 4, 25, 6), OutlineSquare(-5, -40, 5, 40)});
    // A path inside another: the outer one alone.
    EXPECT_EQ(Outline({OutlineSquare(2, 2, 8, 8), OutlineSquare(0, 0, 10, 10)}), "M 0 0 L 10 0 L 10 10 L 0 10 Z 0 0");
    // Disjoint: the one with the leftmost point.
    EXPECT_EQ(Outline({OutlineSquare(20, 0, 30, 10), OutlineSquare(0, 0, 10, 10)}), "M 0 0 L 10 0 L 10 10 L 0 10 Z 0 0");

    // Leftmost points at one node: the preferred edge decides path and direction. At (0, 0)
    // the square's edge up runs outside the triangle's edges.
    const CFigure triangle = Fig({M(0, 0), L(10, -5), L(10, 5), Z(10, 5)});
    EXPECT_EQ(Outline({triangle, OutlineSquare(0, 0, 10, 10)}).substr(0, 14), "M 0 0 L 0 10 L");
    ExpectUnionOfAll({triangle, OutlineSquare(0, 0, 10, 10)});

    // The leftmost point inside an arc that two other paths cross above and below it: the
    // walk starts on the piece between them.
    const CFigure round = Round(0, 0, 10, 5);
    const CFigure above = OutlineSquare(-9.5, 2, 0, 4), below = OutlineSquare(-9.5, -4, 0, -2);
    ExpectUnionOfAll({round, above, below});
    ExpectUnionOfAll({above, round, below});
    const std::string text = Outline({above, round, below});
    EXPECT_EQ(text.substr(0, 4), "M -9");
}

// A self-crossing path that shares a node with another: the walk would go round without
// coming back to its start. It is given up: no outline, out as it was.
TEST(OutlineTest, WalkThatDoesNotCloseIsGivenUp)
{
    AssertWatch watch;
    CClosePathList list;
    list.AddTail(PathOf(Fig({M(1, -17), L(5, 21), L(-13, -28), C(-13, -28), C(0, -33), C(17, 30), Z(0, 0)})));
    list.AddTail(PathOf(Fig({M(5, 21), L(-30, -30), L(-10, -20), Z(0, 0)})));
    CFigure out = Fig({M(0, 0), L(1, 0), Z(1, 0)});
    EXPECT_FALSE(BuildOutline(list, out.m_PointArray));
    EXPECT_EQ(Text(out), "M 0 0 L 1 0 Z 1 0");
}

// Random pairs in general position whose union is one region: the outline is that region.
// Wild lists only have to end.
TEST(OutlineTest, RandomPairs)
{
    std::mt19937 rng(4321);
    int nJudged = 0;
    for (int i = 0; i < 200; ++i) {
        const CFigure A = RandomBlob(rng), B = RandomBlob(rng);
        if (!InGeneralPosition(A, B))
            continue;
        const QPainterPath united = FinePolygons(A.m_PointArray).united(FinePolygons(B.m_PointArray));
        if (united.toSubpathPolygons().size() != 1)
            continue;
        SCOPED_TRACE(i);
        ExpectUnionOfAll({A, B}, 16);
        ++nJudged;
    }
    EXPECT_GT(nJudged, 120);

    AssertWatch watch;
    for (int i = 0; i < 300; ++i) {
        const CFigure A = RandomWildFigure(rng, CFigure());
        const CFigure B = RandomWildFigure(rng, A);
        CClosePathList list;
        CFigure out;
        for (const CFigure* f : {&A, &B}) {
            // One closed path per subpath, as drawing objects hand them out.
            CClosePath p;
            for (INT_PTR k = 0; k < f->m_PointArray.GetSize(); ++k) {
                if (f->m_PointArray[k].type == PL_MOVETO && !p.IsEmpty()) {
                    list.AddTail(p);
                    p.RemoveAll();
                }
                p.Add(f->m_PointArray[k]);
            }
            list.AddTail(p);
        }
        if (BuildOutline(list, out.m_PointArray))
            EXPECT_TRUE(IsValidPathPoints(out.m_PointArray)) << Text(A) << "\n" << Text(B);
        else
            EXPECT_TRUE(out.m_PointArray.IsEmpty());
    }
}
