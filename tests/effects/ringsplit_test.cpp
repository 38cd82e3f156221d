// The ring split: halves of concentric rings with their anchors on the cut, areas that add
// up, outlines crossed many times keeping only their extremes, the snapping of crossings to
// segment ends, and the regions that cannot be split.
#include "Dudoviza/effects/ringsplit.h"
#include "Dudoviza/geometry/beziermath.h"
#include "tests/effects/ringfixtures.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ringtest;

namespace {

constexpr double kRingCx = 200.0;
constexpr double kRingCy = 150.0;
constexpr double kRingOuterR = 100.0;
constexpr double kRingInnerR = 40.0;

CFigure RingCutLine(double x = kRingCx)
{
    CFigure cut;
    cut.m_PointArray.Add(CPLPoint(CFPoint(x, -1000), PL_MOVETO));
    cut.m_PointArray.Add(CPLPoint(CFPoint(x, 1000), PL_LINETO));
    return cut;
}

void ExpectPointsNear(const std::vector<CFPoint>& actual, const std::vector<CFPoint>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << what << " point " << i;
    }
}

// The nodes of a figure (moveto, line ends, curve ends; not the closepath).
std::vector<CFPoint> RingNodes(const CFigure& figure)
{
    std::vector<CFPoint> nodes;
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    for (INT_PTR i = 0; i < pts.GetSize();) {
        if (pts[i].type == PL_BEZIERTO) {
            if (i + 2 < pts.GetSize() && pts[i + 2].type == PL_BEZIERTO)
                nodes.push_back(pts[i + 2]);
            i += 3;
        } else {
            if (pts[i].type != PL_CLOSEFIGURE)
                nodes.push_back(pts[i]);
            ++i;
        }
    }
    return nodes;
}

BOOL RingMark(const CPath& region, CPath& rebuilt, CFPoint extremes[kCutExtremeCount])
{
    CArray<S_EnvSect> sects;
    CFigure cut = RingCutLine(0.0);
    CArray<S_EnvSect> cutSects;
    FigureToSects(&cut, &cutSects);
    PathToSects(&region, &sects);
    IntersectSects(&sects, &cutSects);
    return MarkCutCrossings(&sects, &rebuilt, extremes);
}

CFigure RingBezierFigure(std::initializer_list<CPLPoint> points)
{
    CFigure figure;
    for (const CPLPoint& p : points)
        figure.m_PointArray.Add(p);
    return figure;
}

CPLPoint RP(double x, double y, int type)
{
    return CPLPoint(CFPoint(x, y), type);
}

const CFigure kRingSquare = PolygonFigure({CFPoint(-20, 20), CFPoint(20, 20), CFPoint(20, -20), CFPoint(-20, -20)});

class RingSplitTest : public ::testing::Test {
protected:
    platform::ui::CTestDriver m_driver;
};

} // namespace

TEST_F(RingSplitTest, ConcentricRingSplitsIntoHalvesAnchoredOnTheCut)
{
    const CFPoint c(kRingCx, kRingCy);
    const double R = kRingOuterR, r = kRingInnerR;
    // Start angles: nodes at the top and bottom, crossings inside curves, the moveto at the top.
    for (const double a0 : {0.0, 0.7853981633974483, 1.5707963267948966}) {
        const CFigure outer = Circle(c, R, a0), inner = Circle(c, r, a0);
        CPath halves[2];
        for (const bool bReversed : {false, true}) {
            const std::string what = "a0 " + std::to_string(a0) + (bReversed ? " reversed" : "");
            const CPath region = bReversed ? PathOf({Reversed(outer), Reversed(inner)}) : PathOf({outer, inner});
            const CFigure cut = RingCutLine();
            CPath& out = halves[bReversed ? 1 : 0];
            ASSERT_TRUE(SplitFillRegion(nullptr, &region, &cut, &out)) << what;
            ASSERT_EQ(out.m_FigureArray.GetSize(), 2) << what;
            const CFigure& h0 = out.m_FigureArray[0];
            const CFigure& h1 = out.m_FigureArray[1];
            const CFPoint top(c.x, c.y + R), bottom(c.x, c.y - R), innerTop(c.x, c.y + r), innerBottom(c.x, c.y - r);
            ExpectPointsNear(Anchors(h0), {top, bottom, innerBottom, innerTop}, what + " half 0");
            ExpectPointsNear(Anchors(h1), {bottom, top, innerTop, innerBottom}, what + " half 1");
            for (const CFPoint& p : Samples(h0))
                EXPECT_GE(p.x, c.x - 1e-6) << what;
            for (const CFPoint& p : Samples(h1))
                EXPECT_LE(p.x, c.x + 1e-6) << what;
            const double ring = FlatArea(outer) - FlatArea(inner);
            EXPECT_NEAR(FlatArea(h0) + FlatArea(h1), ring, ring * 1e-3) << what;
            EXPECT_NEAR(FlatArea(h0), 0.5 * ring, ring * 1e-3) << what;
        }
        // An outline drawn the other way round gives the same halves.
        for (int h = 0; h < 2; ++h) {
            const CArray<CPLPoint>& a = halves[0].m_FigureArray[h].m_PointArray;
            const CArray<CPLPoint>& b = halves[1].m_FigureArray[h].m_PointArray;
            ASSERT_EQ(a.GetSize(), b.GetSize()) << a0;
            for (INT_PTR i = 0; i < a.GetSize(); ++i) {
                EXPECT_EQ(a[i].type, b[i].type) << a0 << " " << i;
                EXPECT_NEAR(a[i].x, b[i].x, 1e-6) << a0 << " " << i;
                EXPECT_NEAR(a[i].y, b[i].y, 1e-6) << a0 << " " << i;
            }
        }
    }
    EXPECT_TRUE(m_driver.Transcript().empty());
}

// The outline zigzags across the cut: crossings at rising heights, then one below them all.
// Only the highest and the lowest stay as vertices; the rest are taken back, on lines by
// removing them and on curves by merging the split curve again.
TEST_F(RingSplitTest, OutlineCrossedSixTimesKeepsOnlyItsExtremes)
{
    const CFPoint zig[] = {CFPoint(-50, 0), CFPoint(50, 10), CFPoint(-50, 20), CFPoint(50, 30), CFPoint(-50, 40), CFPoint(50, 50)};
    for (const bool bCurves : {false, true}) {
        CFigure outer;
        outer.m_PointArray.Add(CPLPoint(zig[0], PL_MOVETO));
        for (int i = 1; i < 6; ++i) {
            if (bCurves) {
                // x runs evenly along each curve, so each crosses the cut once, at t = 1/2.
                const CFPoint a = zig[i - 1], b = zig[i];
                outer.m_PointArray.Add(CPLPoint(CFPoint(a.x + (b.x - a.x) / 3, a.y + 4), PL_BEZIERTO));
                outer.m_PointArray.Add(CPLPoint(CFPoint(a.x + 2 * (b.x - a.x) / 3, b.y + 4), PL_BEZIERTO));
            }
            outer.m_PointArray.Add(CPLPoint(zig[i], bCurves ? PL_BEZIERTO : PL_LINETO));
        }
        for (const CFPoint& p : {CFPoint(60, 60), CFPoint(60, -10), CFPoint(-60, -10)})
            outer.m_PointArray.Add(CPLPoint(p, PL_LINETO));
        outer.m_PointArray.Add(CPLPoint(zig[0], PL_CLOSEFIGURE));

        CPath rebuilt;
        CFPoint ext[kCutExtremeCount];
        ASSERT_TRUE(RingMark(PathOf({outer, kRingSquare}), rebuilt, ext)) << bCurves;
        const double top = bCurves ? 48.0 : 45.0;
        EXPECT_NEAR(ext[kUpperExtreme0].x, 0.0, 1e-7);
        EXPECT_NEAR(ext[kUpperExtreme0].y, top, 1e-7);
        EXPECT_NEAR(ext[kLowerExtreme0].y, -10.0, 1e-9);
        const CFigure& f = rebuilt.m_FigureArray[0];
        // The original nodes and the two extremes, no more.
        std::vector<CFPoint> nodes = RingNodes(outer);
        const std::vector<CFPoint> got = RingNodes(f);
        ASSERT_EQ(got.size(), nodes.size() + 2) << bCurves;
        int nOnCut = 0;
        for (const CFPoint& p : got) {
            if (std::fabs(p.x) < 1e-7) {
                ++nOnCut;
                EXPECT_TRUE(std::fabs(p.y - top) < 1e-7 || std::fabs(p.y + 10.0) < 1e-9) << p.y;
            }
        }
        EXPECT_EQ(nOnCut, 2) << bCurves;
        // The outline keeps its shape.
        EXPECT_NEAR(FlatArea(f), FlatArea(outer), FlatArea(outer) * 1e-6) << bCurves;
    }
}

// One curve that the cut crosses three times at rising heights: each new upper extreme
// replaces a vertex inserted on the same curve before the curve is finished. The curve is
// split again from its last remaining vertex, so one continuous curve remains with a single
// node at the highest crossing.
TEST_F(RingSplitTest, CurveCrossedAgainBeforeItEndsKeepsOneNode)
{
    const CPLPoint curve[4] = {RP(-50, 0, PL_LINETO), RP(150, 10, PL_BEZIERTO), RP(-150, 20, PL_BEZIERTO), RP(50, 30, PL_BEZIERTO)};
    const CFigure outer = RingBezierFigure({RP(60, -10, PL_MOVETO), RP(-60, -10, PL_LINETO), curve[0], curve[1], curve[2], curve[3],
                                            RP(60, 30, PL_LINETO), RP(60, -10, PL_CLOSEFIGURE)});
    CPath rebuilt;
    CFPoint ext[kCutExtremeCount];
    ASSERT_TRUE(RingMark(PathOf({outer, kRingSquare}), rebuilt, ext));
    const CFigure& f = rebuilt.m_FigureArray[0];
    // The lower extreme is the first crossing's vertex on the bottom line.
    EXPECT_NEAR(ext[kLowerExtreme0].y, -10.0, 1e-9);
    const std::vector<CFPoint> nodes = RingNodes(f);
    ASSERT_EQ(nodes.size(), RingNodes(outer).size() + 2);
    EXPECT_NEAR(nodes[1].x, 0.0, 1e-9);
    EXPECT_NEAR(nodes[1].y, -10.0, 1e-9);
    // The one node on the curve is the highest crossing.
    EXPECT_NEAR(nodes[4].x, 0.0, 1e-6);
    EXPECT_NEAR(nodes[4].y, ext[kUpperExtreme0].y, 1e-9);
    EXPECT_GT(ext[kUpperExtreme0].y, 20.0);
    // Both pieces are the original curve split at that crossing: the outline keeps its shape.
    CBezierCoefs coefs;
    BezierToCoefs(curve[0], curve[1], curve[2], curve[3], &coefs);
    double t = 0.0;
    ASSERT_TRUE(BezierParamOfPoint(nodes[4], coefs, t));
    CFPoint q0, q1, q2, q3;
    BezierSplit(curve[0], curve[1], curve[2], curve[3], 0.0, t, q0, q1, q2, q3);
    CFPoint r0, r1, r2, r3;
    BezierSplit(curve[0], curve[1], curve[2], curve[3], t, 1.0, r0, r1, r2, r3);
    const CFPoint expected[6] = {q1, q2, q3, r1, r2, r3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(f.m_PointArray[4 + i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(f.m_PointArray[4 + i].y, expected[i].y, 1e-6) << i;
    }
}

// The first crossing's vertex serves both extremes. When the first higher crossing lands near
// a curve's end, the end becomes the upper extreme and the shared vertex stays the lower one:
// a still higher crossing later must not take that vertex away.
TEST_F(RingSplitTest, SnappedFirstReplacementKeepsTheSharedVertex)
{
    const CFigure outer = RingBezierFigure({RP(60, -10, PL_MOVETO), RP(-60, -10, PL_LINETO), RP(-50, 0, PL_LINETO), RP(-3, 5, PL_LINETO),
                                            RP(-3, 5, PL_BEZIERTO), RP(40, 10, PL_BEZIERTO), RP(50, 10, PL_BEZIERTO), RP(50, 40, PL_LINETO),
                                            RP(-50, 40, PL_LINETO), RP(60, -10, PL_CLOSEFIGURE)});
    CPath rebuilt;
    CFPoint ext[kCutExtremeCount];
    ASSERT_TRUE(RingMark(PathOf({outer, kRingSquare}), rebuilt, ext));
    EXPECT_NEAR(ext[kUpperExtreme0].y, 40.0, 1e-9);
    EXPECT_NEAR(ext[kLowerExtreme0].x, 0.0, 1e-9);
    EXPECT_NEAR(ext[kLowerExtreme0].y, -10.0, 1e-9);
    const std::vector<CFPoint> nodes = RingNodes(rebuilt.m_FigureArray[0]);
    ASSERT_GE(nodes.size(), 2u);
    EXPECT_NEAR(nodes[1].x, 0.0, 1e-9);
    EXPECT_NEAR(nodes[1].y, -10.0, 1e-9);
    CFigure h0, h1;
    EXPECT_TRUE(BuildRingHalves(&rebuilt, ext, &h0, &h1));
    EXPECT_TRUE(m_driver.Transcript().empty());
}

// Crossings near a segment's end put the extreme on the end and insert nothing.
TEST_F(RingSplitTest, CrossingsNearSegmentEndsSnapToTheEnd)
{
    struct Case {
        const char* name;
        CFigure top; // from the first point to (90, 100), the rest of the outline follows
        CFPoint upper;
        INT_PTR nInserted; // points the top adds
    };
    auto line = [](double x0) { return RingBezierFigure({RP(x0, 100, PL_MOVETO), RP(90, 100, PL_LINETO)}); };
    auto bezier = [](CFPoint c1, double x0) {
        return RingBezierFigure({RP(x0, 100, PL_MOVETO), RP(c1.x, c1.y, PL_BEZIERTO), RP(60, 100, PL_BEZIERTO), RP(90, 100, PL_BEZIERTO)});
    };
    const Case cases[] = {
        {"line, 3 from its start", line(-3), CFPoint(-3, 100), 0},
        {"line, exactly 5 from its start", line(-5), CFPoint(-5, 100), 0},
        {"line, 5.5 from its start", line(-5.5), CFPoint(0, 100), 1},
        {"curve at a parameter below 0.005", bezier(CFPoint(30, 100), -0.2), CFPoint(-0.2, 100), 0},
        {"curve less than 5 from its start", bezier(CFPoint(-4, 100), -4), CFPoint(-4, 100), 0},
        {"curve far from its ends", bezier(CFPoint(30, 100), -30), CFPoint(0, 100), 3},
    };
    for (const Case& c : cases) {
        CFigure outer = c.top;
        for (const CFPoint& p : {CFPoint(90, -100), CFPoint(-90, -100), CFPoint(-90, 100)})
            outer.m_PointArray.Add(CPLPoint(p, PL_LINETO));
        outer.m_PointArray.Add(CPLPoint(outer.m_PointArray[0], PL_CLOSEFIGURE));
        CPath rebuilt;
        CFPoint ext[kCutExtremeCount];
        ASSERT_TRUE(RingMark(PathOf({outer, kRingSquare}), rebuilt, ext)) << c.name;
        EXPECT_NEAR(ext[kUpperExtreme0].x, c.upper.x, 1e-9) << c.name;
        EXPECT_NEAR(ext[kUpperExtreme0].y, c.upper.y, 1e-9) << c.name;
        // The bottom line's crossing is always inserted.
        EXPECT_EQ(rebuilt.m_FigureArray[0].m_PointArray.GetSize(), outer.m_PointArray.GetSize() + c.nInserted + 1) << c.name;
        // The snapped extreme is found as the outline's own vertex: the halves build.
        CFigure h0, h1;
        EXPECT_TRUE(BuildRingHalves(&rebuilt, ext, &h0, &h1)) << c.name;
        EXPECT_EQ(Anchors(h0).size(), 4u) << c.name;
    }
    // A crossing near the end of a line snaps to that end.
    CFigure outer = PolygonFigure({CFPoint(-90, 100), CFPoint(2, 100), CFPoint(90, 50), CFPoint(90, -100), CFPoint(-90, -100)});
    CPath rebuilt;
    CFPoint ext[kCutExtremeCount];
    ASSERT_TRUE(RingMark(PathOf({outer, kRingSquare}), rebuilt, ext));
    EXPECT_NEAR(ext[kUpperExtreme0].x, 2.0, 1e-9);
    EXPECT_NEAR(ext[kUpperExtreme0].y, 100.0, 1e-9);
    EXPECT_TRUE(m_driver.Transcript().empty());
}

TEST_F(RingSplitTest, RegionsTheCutCannotSplitAreRefused)
{
    const CFigure outer = Circle(CFPoint(0, 0), 100);
    struct Case {
        const char* name;
        CPath region;
        bool bMessage;
    };
    const Case cases[] = {
        {"inner outline beside the cut", PathOf({outer, PolygonFigure({CFPoint(20, 10), CFPoint(40, 10), CFPoint(40, -10), CFPoint(20, -10)})}), true},
        {"inner outline touching the cut at one point", PathOf({outer, PolygonFigure({CFPoint(0, 0), CFPoint(20, 10), CFPoint(20, -10)})}), true},
        {"three outlines", PathOf({outer, Circle(CFPoint(0, 0), 50), Circle(CFPoint(0, 0), 20)}), false},
        {"one outline", PathOf({outer}), false},
    };
    for (const Case& c : cases) {
        m_driver.ClearTranscript();
        const CFigure cut = RingCutLine(0.0);
        CPath halves;
        EXPECT_FALSE(SplitFillRegion(nullptr, &c.region, &cut, &halves)) << c.name;
        EXPECT_EQ(halves.m_FigureArray.GetSize(), 0) << c.name;
        if (c.bMessage) {
            ASSERT_EQ(m_driver.Transcript().size(), 1u) << c.name;
            EXPECT_EQ(m_driver.Transcript()[0].strText, kRingSplitUnfitText) << c.name;
        } else {
            EXPECT_TRUE(m_driver.Transcript().empty()) << c.name;
        }
    }
}

TEST_F(RingSplitTest, WithdrawnVerticesAreRemovedOrMergedBack)
{
    // A line's end goes; the other index beyond it moves down, one before it stays.
    CFigure lines = PolygonFigure({CFPoint(0, 0), CFPoint(10, 0), CFPoint(20, 0), CFPoint(20, 10)});
    int j = 3, k = 0;
    WithdrawCutVertex(&lines, 1, j);
    EXPECT_EQ(lines.m_PointArray.GetSize(), 4);
    EXPECT_EQ(j, 2);
    WithdrawCutVertex(&lines, 1, k);
    EXPECT_EQ(lines.m_PointArray.GetSize(), 3);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(lines.m_PointArray[1].x, 20.0);
    EXPECT_EQ(lines.m_PointArray[1].y, 10.0);
    WithdrawCutVertex(&lines, -1, j);
    EXPECT_EQ(lines.m_PointArray.GetSize(), 3);

    // A curve split in two merges back into the curve it was.
    const CFPoint P0(0, 0), P1(10, 30), P2(40, 30), P3(50, 0);
    CFPoint a[4], b[4];
    BezierSplit(P0, P1, P2, P3, 0.0, 0.4, a[0], a[1], a[2], a[3]);
    BezierSplit(P0, P1, P2, P3, 0.4, 1.0, b[0], b[1], b[2], b[3]);
    CFigure split = RingBezierFigure({RP(P0.x, P0.y, PL_MOVETO), RP(a[1].x, a[1].y, PL_BEZIERTO), RP(a[2].x, a[2].y, PL_BEZIERTO),
                                      RP(a[3].x, a[3].y, PL_BEZIERTO), RP(b[1].x, b[1].y, PL_BEZIERTO), RP(b[2].x, b[2].y, PL_BEZIERTO),
                                      RP(P3.x, P3.y, PL_BEZIERTO)});
    EXPECT_EQ(RemoveCutVertex(&split, 1), 3);
    ASSERT_EQ(split.m_PointArray.GetSize(), 4);
    EXPECT_NEAR(split.m_PointArray[1].x, P1.x, 1e-6);
    EXPECT_NEAR(split.m_PointArray[1].y, P1.y, 1e-6);
    EXPECT_NEAR(split.m_PointArray[2].x, P2.x, 1e-6);
    EXPECT_NEAR(split.m_PointArray[2].y, P2.y, 1e-6);
    EXPECT_EQ(split.m_PointArray[3].type, PL_BEZIERTO);

    // Two curves that do not continue each other, a moveto and an index past the end stay.
    CFigure corner = RingBezierFigure({RP(0, 0, PL_MOVETO), RP(10, 10, PL_BEZIERTO), RP(20, 10, PL_BEZIERTO), RP(30, 0, PL_BEZIERTO),
                                       RP(40, 40, PL_BEZIERTO), RP(50, 40, PL_BEZIERTO), RP(60, 0, PL_BEZIERTO)});
    for (const int i : {1, 0, 7, 4}) {
        EXPECT_EQ(RemoveCutVertex(&corner, i), 0) << i;
        EXPECT_EQ(corner.m_PointArray.GetSize(), 7) << i;
    }
}
