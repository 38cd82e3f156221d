// Cutting by closed and open cutters: the pieces kept, their wrap-around merge and their
// joining along the cutter, with Qt's path operations on flattened outlines as the judge of
// the areas and lengths kept.
#include "Dudoviza/geometry/pathcut.h"
#include "tests/geometry/figuretest.h"
#include "tests/geometry/geomtest.h"
#include "tests/geometry/qtregion.h"
#include "tests/geometry/testshapes.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

using namespace geomtest;

namespace {

const CFigure kCutSquare = Fig({M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});

std::string Cut(const CFigure& f, const CFigure& cutter, int nKeepSide, int bJoin)
{
    CPath out;
    CutFigureByFigure(&f, &cutter, &out, nKeepSide, bJoin);
    return Text(out);
}

// The length of f's outline that lies inside (or outside) the region: the share of short steps
// along its flattened outline that lie there, times the outline's length.
double LengthInside(const CFigure& f, const QPainterPath& region, bool inside)
{
    double l = 0.0, total = 0.0;
    const QPainterPath q = ToQt(f);
    for (const QPolygonF& poly : q.toSubpathPolygons()) {
        for (int i = 0; i + 1 < poly.size(); ++i) {
            const QPointF a = poly[i], d = poly[i + 1] - poly[i];
            const double len = std::hypot(d.x(), d.y());
            const int steps = std::max(1, static_cast<int>(len / 0.05));
            for (int k = 0; k < steps; ++k)
                if (region.contains(a + d * ((k + 0.5) / steps)) == inside)
                    l += len / steps;
            total += len;
        }
    }
    return l / total * q.length();
}

} // namespace

TEST(PathCutTest, ClosedCutterExamples)
{
    const CFigure right = Fig({M(5, -5), L(15, -5), L(15, 15), L(5, 15), Z(5, 15)});
    // Outside, open pieces: the piece over the first point comes as one.
    EXPECT_EQ(Cut(kCutSquare, right, 1, 0), "M 5 10 L 0 10 L 0 0 L 5 0");
    // Joined: closed along the cutter's side inside the square.
    EXPECT_EQ(Cut(kCutSquare, right, 1, 1), "M 5 10 L 0 10 L 0 0 L 5 0 Z 5 10");
    // Inside, open and joined.
    EXPECT_EQ(Cut(kCutSquare, right, 0, 0), "M 5 0 L 10 0 L 10 10 L 5 10");
    EXPECT_EQ(Cut(kCutSquare, right, 0, 1), "M 5 0 L 10 0 L 10 10 L 5 10 Z 5 0");

    // A square wholly inside the cutter, inside kept without join: the whole outline, open,
    // its last point on its first.
    const CFigure big = Fig({M(-5, -5), L(15, -5), L(15, 15), L(-5, 15), Z(-5, 15)});
    EXPECT_EQ(Cut(kCutSquare, big, 0, 0), "M 0 0 L 10 0 L 10 10 L 0 10 L 0 0");
    // Wholly outside: nothing inside; outside and joined, the figure itself closed again.
    const CFigure far = Fig({M(50, 50), L(60, 50), L(60, 60), Z(60, 60)});
    EXPECT_EQ(Cut(kCutSquare, far, 0, 0), "");
    EXPECT_EQ(Cut(kCutSquare, far, 1, 1), "M 0 0 L 10 0 L 10 10 L 0 10 Z 0 0");
    // A bar across the square leaves two regions outside it: each is closed along its own
    // side of the bar, never along the bar's ends outside the square.
    const CFigure bar = Fig({M(-20, 4), L(20, 4), L(20, 6), L(-20, 6), Z(-20, 6)});
    EXPECT_EQ(Cut(kCutSquare, bar, 1, 1), "M 0 4 L 0 0 L 10 0 L 10 4 Z 0 4 | M 10 6 L 10 10 L 0 10 L 0 6 Z 10 6");

    // An open figure and a closed cutter: the join is not made.
    const CFigure line = Fig({M(0, 5), L(10, 5)});
    EXPECT_EQ(Cut(line, right, 1, 1), "M 0 5 L 5 5");
    EXPECT_EQ(Cut(line, right, 0, 1), "M 5 5 L 10 5");
}

TEST(PathCutTest, OpenCutterExamples)
{
    // A line of constant y through the middle, drawn towards increasing x: side 1 is the side
    // of larger y, whichever side of the line the square's first point lies on.
    const CFigure line = Fig({M(-5, 5), L(15, 5)});
    EXPECT_EQ(Cut(kCutSquare, line, 1, 0), "M 10 5 L 10 10 L 0 10 L 0 5");
    const CFigure fromTop = Fig({M(0, 10), L(0, 0), L(10, 0), L(10, 10), Z(10, 10)});
    EXPECT_EQ(Cut(fromTop, line, 1, 0), "M 10 5 L 10 10 L 0 10 L 0 5");
    EXPECT_EQ(Cut(kCutSquare, line, 0, 0), "M 0 5 L 0 0 L 10 0 L 10 5");
    EXPECT_EQ(Cut(fromTop, line, 0, 0), "M 0 5 L 0 0 L 10 0 L 10 5");
    // Joined along the line.
    EXPECT_EQ(Cut(kCutSquare, line, 1, 1), "M 10 5 L 10 10 L 0 10 L 0 5 Z 10 5");
    // The line drawn the other way exchanges the sides.
    const CFigure back = Fig({M(15, 5), L(-5, 5)});
    EXPECT_EQ(Cut(kCutSquare, back, 0, 0), "M 10 5 L 10 10 L 0 10 L 0 5");

    // A square whose first point lies on the line.
    const CFigure onLine = Fig({M(0, 5), L(0, 0), L(10, 0), L(10, 10), L(0, 10), Z(0, 10)});
    EXPECT_EQ(Cut(onLine, line, 1, 0), "M 10 5 L 10 10 L 0 10 L 0 5");
    EXPECT_EQ(Cut(onLine, line, 0, 0), "M 0 5 L 0 0 L 10 0 L 10 5");

    // A figure that starts on the line and crosses it four times: its first and its last kept
    // stretch do not meet at its first point and stay two pieces.
    const CFigure zigzag = Fig({M(0, 5), L(0, 10), L(3, 10), L(3, 0), L(6, 0), L(6, 10), L(9, 10), L(9, 0), L(9, -2),
                                L(0, -2), Z(0, -2)});
    EXPECT_EQ(Cut(zigzag, line, 1, 0), "M 0 5 L 0 10 L 3 10 L 3 5 | M 6 5 L 6 10 L 9 10 L 9 5");

    // A path of two squares: each figure's pieces are merged only with its own.
    const CFigure second = Fig({M(20, 0), L(30, 0), L(30, 10), L(20, 10), Z(20, 10)});
    const CFigure longLine = Fig({M(-5, 5), L(35, 5)});
    CPath out;
    const CPath path = PathOf({kCutSquare, second});
    CutPathByFigure(&path, &longLine, &out, 1, 0);
    EXPECT_EQ(Text(out), "M 10 5 L 10 10 L 0 10 L 0 5 | M 30 5 L 30 10 L 20 10 L 20 5");
}

TEST(PathCutTest, DegenerateInputsAndUnconnectedPieces)
{
    CPath out = PathOf({kCutSquare});
    const CPath empty;
    CutPathByFigure(&empty, &kCutSquare, &out, 1, 0);
    EXPECT_EQ(out.m_FigureArray.GetSize(), 1); // no figures: out untouched

    // Figures or cutters of fewer than two points give nothing; a path of only such figures
    // gives an empty output.
    const CFigure dot = Fig({M(5, 5)});
    EXPECT_EQ(Cut(kCutSquare, dot, 1, 0), "");
    EXPECT_EQ(Cut(dot, kCutSquare, 1, 0), "");
    const CPath dots = PathOf({dot, dot});
    CutPathByFigure(&dots, &kCutSquare, &out, 1, 1);
    EXPECT_EQ(out.m_FigureArray.GetSize(), 0);

    // A connection that cannot be traced (the points are no nodes of the cutter) ends.
    AssertWatch watch;
    CClosePath cutter;
    cutter.Copy(kCutSquare.m_PointArray);
    CClosePath region;
    region.Copy(kCutSquare.m_PointArray);
    CFigure piece = Fig({M(1, 1), L(2, 2)});
    TraceAlongClosePath(&piece, &region, &cutter, CFPoint(2, 2), CFPoint(3, 3));
    EXPECT_EQ(piece.m_PointArray.GetSize(), 2);
    const CFigure open = Fig({M(0, 0), L(10, 0), L(10, 10)});
    TraceAlongOpenFigure(&piece, &open, &open, CFPoint(2, 2), CFPoint(10, 10));
    EXPECT_EQ(piece.m_PointArray.GetSize(), 2);
    EXPECT_GT(watch.Fired(), 0);

    // Along an open cutter, forwards and backwards between its nodes.
    CFigure along = Fig({M(0, 0)});
    TraceAlongOpenFigure(&along, &open, &open, CFPoint(0, 0), CFPoint(10, 10));
    EXPECT_EQ(Text(along), "M 0 0 L 10 0 L 10 10");
    CFigure backwards = Fig({M(10, 10)});
    TraceAlongOpenFigure(&backwards, &open, &open, CFPoint(10, 10), CFPoint(0, 0));
    EXPECT_EQ(Text(backwards), "M 10 10 L 10 0 L 0 0");
}

// Closed shapes of Beziers cut by closed shapes and joined: the area kept is the area of Qt's
// intersection or difference of the two outlines.
TEST(PathCutTest, JoinedAreasAgainstQt)
{
    struct Case {
        CFigure figure, cutter;
    } cases[] = {
        {Round(0, 0, 50, 4), Round(40, 10, 30, 4)},
        {Round(0, 0, 50, 4), Fig({M(20, -80), L(90, -80), L(90, 80), L(20, 80), Z(20, 80)})},
        {Flower(0, 0, 60, 6), Round(30, 0, 40, 4)},
        {Flower(0, 0, 60, 5), Fig({M(-100, -10), L(100, -10), L(100, 10), L(-100, 10), Z(-100, 10)})},
        {Fig({M(-50, -50), L(50, -50), L(50, 50), L(-50, 50), Z(-50, 50)}), Round(50, 50, 40, 4)},
        {Flower(0, 0, 100, 32), Round(30, 10, 60, 40)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const QPainterPath f = Flat(ToQt(cases[i].figure)), c = Flat(ToQt(cases[i].cutter));
        const double inside = Area(f.intersected(c));
        CPath out;
        CutFigureByFigure(&cases[i].figure, &cases[i].cutter, &out, 0, 1);
        ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
        EXPECT_TRUE(out.m_FigureArray[0].IsClosed());
        EXPECT_NEAR(TotalArea(out), inside, 0.002 * Area(f));
        // Outside: a figure for each region the cutter leaves (cases 3 and 5 leave several).
        const double outside = Area(f.subtracted(c));
        CPath outsideOnly;
        CutFigureByFigure(&cases[i].figure, &cases[i].cutter, &outsideOnly, 1, 1);
        ASSERT_GE(outsideOnly.m_FigureArray.GetSize(), 1);
        for (INT_PTR k = 0; k < outsideOnly.m_FigureArray.GetSize(); ++k)
            EXPECT_TRUE(outsideOnly.m_FigureArray[k].IsClosed());
        EXPECT_NEAR(TotalArea(outsideOnly), outside, 0.002 * Area(f));
    }
}

// Joins whose kept part falls into several regions: a circle over a flower's petals cuts
// their tips off (the outside is the body and one island for each tip), and a bar across the
// petal tips keeps one region of each tip inside it. Each region is closed along its own
// stretch of the cutter, and the outlines cover what Qt's subtraction or intersection covers,
// sample for sample.
TEST(PathCutTest, JoinsThatFallIntoRegionsAgainstQt)
{
    const CFigure bar = Fig({M(-200, 70), L(200, 70), L(200, 90), L(-200, 90), Z(-200, 90)});
    struct Case {
        CFigure figure, cutter;
        int nKeepSide;
        int nMinFigures;
    } cases[] = {
        {Flower(0, 0, 100, 8), Round(30, 10, 60, 18), kKeepOutside, 4},
        {Flower(0, 0, 100, 32), Round(30, 10, 60, 66), kKeepOutside, 10},
        {Flower(0, 0, 100, 128), Round(30, 10, 60, 258), kKeepOutside, 40},
        {Flower(0, 0, 100, 8), bar, kKeepInside, 2},
        {Flower(0, 0, 100, 32), bar, kKeepInside, 5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        CPath out;
        CutFigureByFigure(&c.figure, &c.cutter, &out, c.nKeepSide, 1);
        EXPECT_GE(out.m_FigureArray.GetSize(), c.nMinFigures);
        CArray<CPLPoint> all;
        for (INT_PTR k = 0; k < out.m_FigureArray.GetSize(); ++k) {
            EXPECT_TRUE(out.m_FigureArray[k].IsClosed());
            all.Append(out.m_FigureArray[k].m_PointArray);
        }
        const QPainterPath f = FinePolygons(c.figure.m_PointArray, 16), cut = FinePolygons(c.cutter.m_PointArray, 16);
        const QPainterPath expected = c.nKeepSide == kKeepOutside ? f.subtracted(cut) : f.intersected(cut);
        const Judgement j = JudgeRegion(expected, FinePolygons(all, 16), ToQt(c.figure).boundingRect(), 40);
        // The chords of Qt's operands and of our shorter pieces differ by a few tenths of a
        // percent on small regions.
        EXPECT_NEAR(j.area, j.expected, 0.006 * j.expected);
        EXPECT_GT(j.nSamples, 1200);
        EXPECT_EQ(j.nDisagree, 0);
    }
}

// Open pieces: their length is the length of the outline that Qt finds inside (outside) the
// cutter, and every piece lies on one side.
TEST(PathCutTest, OpenPieceLengthsAgainstQt)
{
    const CFigure figures[] = {Flower(0, 0, 60, 7), Round(0, 0, 50, 4)};
    const CFigure cutters[] = {Round(35, 5, 45, 4), Flower(20, -10, 50, 4)};
    for (const CFigure& f : figures) {
        for (const CFigure& cutter : cutters) {
            const QPainterPath region = ToQt(cutter);
            for (int keep : {0, 1}) {
                CPath out;
                CutFigureByFigure(&f, &cutter, &out, keep, 0);
                EXPECT_NEAR(TotalLength(out), LengthInside(f, region, keep == 0), 0.002 * ToQt(f).length());
                for (INT_PTR i = 0; i < out.m_FigureArray.GetSize(); ++i) {
                    const QPainterPath piece = ToQt(out.m_FigureArray[i]);
                    EXPECT_FALSE(out.m_FigureArray[i].IsClosed());
                    EXPECT_EQ(region.contains(piece.pointAtPercent(0.5)), keep == 0);
                }
            }
        }
    }
}

// A closed figure cut by an open curve and joined along it: the area kept is Qt's
// intersection of the figure with the side of the curve, closed far away.
TEST(PathCutTest, OpenCutterAreasAgainstQt)
{
    // A wave drawn towards increasing x; side 1 lies towards larger y.
    const CFigure wave = Fig({M(-100, 0), C(-60, 40), C(-20, -40), C(0, 0), C(20, 40), C(60, -40), C(100, 10)});
    QPainterPath upper = ToQt(wave);
    upper.lineTo(100, 1000);
    upper.lineTo(-100, 1000);
    upper.closeSubpath();
    QPainterPath lower = ToQt(wave);
    lower.lineTo(100, -1000);
    lower.lineTo(-100, -1000);
    lower.closeSubpath();
    for (const CFigure& f : {Round(0, 0, 50, 4), Flower(0, 5, 70, 5), Round(10, -10, 45, 4)}) {
        const QPainterPath flat = Flat(ToQt(f));
        for (int keep : {0, 1}) {
            SCOPED_TRACE(keep);
            CPath out;
            CutFigureByFigure(&f, &wave, &out, keep, 1);
            ASSERT_EQ(out.m_FigureArray.GetSize(), 1);
            EXPECT_TRUE(out.m_FigureArray[0].IsClosed());
            const double expected = Area(flat.intersected(Flat(keep == 1 ? upper : lower)));
            EXPECT_NEAR(TotalArea(out), expected, 0.002 * Area(flat));
        }
    }
}
