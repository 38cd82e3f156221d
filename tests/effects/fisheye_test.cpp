// The fisheye lens without a window: the radial mapping, paths cut at the grid lines, and the
// deformed copies each kind of object turns into.
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "Dudoviza/effects/fisheyelens.h"
#include "Dudoviza/effects/segmentcut.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

CPolyLine* FisheyePath(std::initializer_list<CPLPoint> points)
{
    auto* p = new CPolyLine;
    for (const CPLPoint& q : points)
        p->m_PointList.AddTail(q);
    return p;
}

std::vector<CPLPoint> FisheyePointsOf(const CGItem* pItem)
{
    std::vector<CPLPoint> points;
    if (const auto* p = dynamic_cast<const CPolyLine*>(pItem)) {
        for (const CPLPoint& q : p->m_PointList)
            points.push_back(q);
    }
    return points;
}

double FisheyeDistance(const CFPoint& p, const CFPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

} // namespace

TEST(FisheyeLens, MovesPointsRadiallyInsideTheCircleOnly)
{
    const CFisheyeLens lens(CFPoint(100, 50), 40);
    struct Case {
        CFPoint point;
        double k;
        double expectedDistance;
    };
    // k r / ((k - 1) r + 1) in radii: with k = 2, r = 1/2 goes to 2/3; k = 1 moves nothing.
    const Case cases[] = {
        {{120, 50}, 2.0, 40.0 * 2 / 3},
        {{100, 30}, 2.0, 40.0 * 2 / 3},
        {{100 + 20 / std::sqrt(2.0), 50 - 20 / std::sqrt(2.0)}, 2.0, 40.0 * 2 / 3},
        {{110, 50}, 0.5, 40.0 * 0.125 / 0.875},
        {{130, 50}, 1.0, 30.0},
        {{140, 50}, 2.0, 40.0},
        {{100, 95}, 2.0, 45.0},
        {{100, 50}, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        const CFPoint mapped = lens.MapPoint(c.point, c.k);
        EXPECT_NEAR(FisheyeDistance(mapped, lens.m_ptCenter), c.expectedDistance, 1e-9) << c.point.x << "," << c.point.y;
        // Along the same ray from the centre.
        const double cross = (c.point.x - 100) * (mapped.y - 50) - (c.point.y - 50) * (mapped.x - 100);
        EXPECT_NEAR(cross, 0.0, 1e-9);
    }
    // The rim and everything beyond stay exactly where they were.
    EXPECT_EQ(lens.MapPoint(CFPoint(140, 50), 2.0).x, 140.0);
    EXPECT_EQ(lens.MapPoint(CFPoint(300, -10), 2.0).y, -10.0);
}

TEST(FisheyeLens, LensWithoutRadiusMovesNothing)
{
    const CFisheyeLens lens(CFPoint(5, 5), 0.0);
    const CFPoint mapped = lens.MapPoint(CFPoint(5.0000001, 5), 3.0);
    EXPECT_EQ(mapped.x, 5.0000001);
    EXPECT_EQ(mapped.y, 5.0);
}

TEST(SegmentCut, StraightPathIsCutAtEveryCrossingAndNowhereElse)
{
    // A polyline from (-1, 0.7) over (1.25, 0.7) to (3, 0.7): the vertical line x = 1.25 passes
    // through its middle node, which is not doubled.
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint({-1, 0.7}, PL_MOVETO), CPLPoint({1.25, 0.7}, PL_LINETO),
                                                  CPLPoint({3, 0.7}, PL_LINETO)}));
    for (double x : {0.0, 0.5, 1.25, 2.0})
        CutPointsBySegment(pPath->m_PointList, CFPoint(x, 0), CFPoint(x, 2));
    // A line that misses the path and one lying along it cut nothing.
    CutPointsBySegment(pPath->m_PointList, CFPoint(-5, 5), CFPoint(5, 5));
    CutPointsBySegment(pPath->m_PointList, CFPoint(-5, 0.7), CFPoint(5, 0.7));
    const std::vector<CPLPoint> points = FisheyePointsOf(pPath.get());
    const double expectedX[] = {-1, 0, 0.5, 1.25, 2, 3};
    ASSERT_EQ(points.size(), std::size(expectedX));
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expectedX[i], 1e-12) << i;
        EXPECT_NEAR(points[i].y, 0.7, 1e-12) << i;
        EXPECT_EQ(points[i].type, i == 0 ? PL_MOVETO : PL_LINETO) << i;
    }
}

TEST(SegmentCut, CurvesSplitAtTheirCrossingsKeepTheirShape)
{
    // An arch from (0, 0) to (3, 0) through (1.5, 1.5), closed by its end (type 4).
    const CFPoint p0(0, 0), p1(0, 2), p2(3, 2), p3(3, 0);
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint(p0, PL_MOVETO), CPLPoint(p1, PL_BEZIERTO),
                                                  CPLPoint(p2, PL_BEZIERTO), CPLPoint({99, 99}, PL_CLOSEFIGURE)}));
    // The curve ends at the moveto: the walk reads the closing end as (0, 0).
    // Cut by the horizontal line y = 1: two crossings, three pieces.
    CutPointsBySegment(pPath->m_PointList, CFPoint(-1, 1), CFPoint(4, 1));
    const std::vector<CPLPoint> points = FisheyePointsOf(pPath.get());
    ASSERT_EQ(points.size(), 1u + 3 * 3);
    EXPECT_EQ(points.back().type, PL_CLOSEFIGURE);
    CBezierCoefs original;
    BezierToCoefs(p0, p1, p2, p0, &original);
    CFPoint start = points[0];
    double dFrom = 0.0;
    for (size_t i = 1; i < points.size(); i += 3) {
        const CFPoint end = i + 2 == points.size() - 1 ? CFPoint(p0) : CFPoint(points[i + 2]);
        CBezierCoefs piece;
        BezierToCoefs(start, points[i], points[i + 1], end, &piece);
        // The piece ends on the line y = 1 (but the last), and follows the original curve.
        if (i + 2 < points.size() - 1) {
            EXPECT_NEAR(end.y, 1.0, 1e-9);
        }
        double tEnd = 1.0;
        if (i + 2 < points.size() - 1) {
            ASSERT_TRUE(BezierParamOfPoint(end, original, tEnd));
        }
        for (double s : {0.25, 0.5, 0.75}) {
            const CFPoint onPiece = BezierPoint(piece, s);
            const CFPoint onOriginal = BezierPoint(original, dFrom + s * (tEnd - dFrom));
            EXPECT_NEAR(FisheyeDistance(onPiece, onOriginal), 0.0, 1e-9) << i << " " << s;
        }
        start = end;
        dFrom = tEnd;
    }
}

TEST(SegmentCut, CurveMetOnlyAtItsEndsStaysWhole)
{
    // The curve starts on the cutting line and ends on it, within 1e-6 of its parameter ends.
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint({0, 0}, PL_MOVETO), CPLPoint({1, 1}, PL_BEZIERTO),
                                                  CPLPoint({2, 1}, PL_BEZIERTO), CPLPoint({3, 0}, PL_BEZIERTO)}));
    const std::vector<CPLPoint> before = FisheyePointsOf(pPath.get());
    CutPointsBySegment(pPath->m_PointList, CFPoint(-1, 0), CFPoint(4, 0));
    CutPointsBySegment(pPath->m_PointList, CFPoint(-1, 1e-9), CFPoint(4, 1e-9));
    const std::vector<CPLPoint> after = FisheyePointsOf(pPath.get());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
}

class FisheyeItems : public ::testing::Test {
protected:
    // The default lens: centre (1, 1), radius 1; grid (0, 0) to (2, 2).
    CFisheyeDlg m_dlg;
    platform::ui::CTestDriver m_driver;
};

TEST_F(FisheyeItems, DivideByGridCutsAStraightPathAtEveryGridLineItCrosses)
{
    m_dlg.m_nDensity = 5;
    m_dlg.BuildGrid();
    // From (-0.5, 0.3) to (2.5, 1.8): crosses the vertical lines x = 0, 0.5, 1, 1.5, 2 and the
    // horizontal ones y = 1 and 1.5 (at x = 0.9 and 1.9); its line y = 0.5 would be met at
    // x = -0.1, left of the grid.
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint({-0.5, 0.3}, PL_MOVETO), CPLPoint({2.5, 1.8}, PL_LINETO)}));
    m_dlg.DivideByGrid(pPath.get());
    const std::vector<CPLPoint> points = FisheyePointsOf(pPath.get());
    const double expectedX[] = {-0.5, 0, 0.5, 0.9, 1, 1.5, 1.9, 2, 2.5};
    ASSERT_EQ(points.size(), std::size(expectedX));
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expectedX[i], 1e-9) << i;
        EXPECT_NEAR(points[i].y, 0.3 + (points[i].x + 0.5) * 0.5, 1e-9) << i;
    }
}

namespace {

// The grid's lines as cuts, in the grid's order.
std::vector<CCutSegment> FisheyeGridCuts(const CFisheyeDlg& dlg)
{
    std::vector<CCutSegment> cuts;
    for (const CGExtItem& link : dlg.m_pGridGroup->m_ChildList) {
        const auto* pLine = dynamic_cast<const CPolyLine*>(link.m_pItem);
        cuts.push_back(CCutSegment{pLine->m_PointList.GetHead(), pLine->m_PointList.GetTail()});
    }
    return cuts;
}

void ExpectSamePoints(const CPolyLine& actualPath, const CPolyLine& expectedPath, const std::string& name)
{
    const std::vector<CPLPoint> expected = FisheyePointsOf(&expectedPath);
    const std::vector<CPLPoint> actual = FisheyePointsOf(&actualPath);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << name << " " << i;
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << name << " " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << name << " " << i;
    }
}

// The one walk gives the path that cutting by each segment in turn gives.
void ExpectSameAsCutsInTurn(const CPolyLine& path, const std::vector<CCutSegment>& cuts, const std::string& name)
{
    CPolyLine inTurn(path);
    for (const CCutSegment& cut : cuts)
        CutPointsBySegment(inTurn.m_PointList, cut.a, cut.b);
    CPolyLine atOnce(path);
    CutPointsBySegments(atOnce.m_PointList, CSegmentCuts(cuts));
    ExpectSamePoints(atOnce, inTurn, name);
}

} // namespace

TEST_F(FisheyeItems, DivideByGridGivesThePathOfCuttingLineByLine)
{
    // The grid (0, 0) to (2, 2) with lines every 0.5.
    m_dlg.m_nDensity = 5;
    m_dlg.BuildGrid();
    const std::vector<CCutSegment> grid = FisheyeGridCuts(m_dlg);
    struct Case {
        const char* pName;
        std::vector<CPLPoint> points;
    };
    const auto move = [](double x, double y) { return CPLPoint({x, y}, PL_MOVETO); };
    const auto line = [](double x, double y) { return CPLPoint({x, y}, PL_LINETO); };
    const auto bez = [](double x, double y) { return CPLPoint({x, y}, PL_BEZIERTO); };
    const auto close = [](double x, double y) { return CPLPoint({x, y}, PL_CLOSEFIGURE); };
    const Case cases[] = {
        // Through every node, where a level and an upright line cross at one point.
        {"diagonal through nodes", {move(-0.5, -0.5), line(2.5, 2.5)}},
        {"along a grid line", {move(-1, 1), line(3, 1), line(3, 1.5), line(-1, 1.5)}},
        {"nodes on grid lines", {move(0.5, 0.2), line(0.5, 1.7), line(1.7, 1.7), line(1.7, 0.5)}},
        {"closed polygon", {move(0.2, 0.3), line(1.8, 0.4), line(1.1, 1.9), close(1.1, 1.9)}},
        {"short steps near a line", {move(0.9995, 0.3), line(1.0005, 0.3), line(1.0015, 0.3), line(1.3, 0.3)}},
        {"outside the grid", {move(-3, -3), line(-2, -1), bez(-1, 4), bez(3, 4), bez(3, 3)}},
        // Several crossings of one line on one curve, and of several lines.
        {"s-curve", {move(-0.2, 0.2), bez(0.3, 3.0), bez(1.7, -1.0), bez(2.2, 1.8)}},
        // Arches touching y = 1 and then x = 1 at their tops.
        {"touching a level line", {move(0.1, 0.25), bez(0.7, 1.25), bez(1.3, 1.25), bez(1.9, 0.25)}},
        {"touching an upright line", {move(0.25, 0.1), bez(1.25, 0.7), bez(1.25, 1.3), bez(0.25, 1.9)}},
        {"curve from line to line", {move(0.5, 0.5), bez(0.8, 1.4), bez(1.3, 1.2), bez(1.5, 1.0)}},
        // A straight cubic through every node.
        {"curve through nodes", {move(0.2, 0.2), bez(0.7, 0.7), bez(1.3, 1.3), bez(1.8, 1.8)}},
        {"closed curve", {move(1, 0.1), bez(2.3, 0.1), bez(2.3, 1.9), bez(1, 1.9), bez(-0.3, 1.9), bez(-0.3, 0.1),
                          close(7, 7)}},
        {"two subpaths", {move(0.1, 0.1), line(1.9, 0.3), move(0.3, 1.9), bez(0.9, 0.4), bez(1.2, 2.4), bez(1.9, 0.6)}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CPolyLine> pPath(new CPolyLine);
        for (const CPLPoint& q : c.points)
            pPath->m_PointList.AddTail(q);
        // Cutting line by line is what the panel did before it cut in one walk.
        CPolyLine inTurn(*pPath);
        for (const CCutSegment& cut : grid)
            CutPointsBySegment(inTurn.m_PointList, cut.a, cut.b);
        m_dlg.DivideByGrid(pPath.get());
        ExpectSamePoints(*pPath, inTurn, c.pName);
    }
}

TEST(SegmentCut, OneWalkMatchesCuttingInTurnOnRandomPathsAndCuts)
{
    std::mt19937 random(43);
    std::uniform_real_distribution<double> coord(-0.5, 2.5);
    for (int round = 0; round < 200; ++round) {
        CPolyLine path;
        path.m_PointList.AddTail(CPLPoint({coord(random), coord(random)}, PL_MOVETO));
        for (int i = 0; i < 6; ++i) {
            const bool bCurve = random() % 2 == 0;
            for (int k = 0; k < (bCurve ? 3 : 1); ++k)
                path.m_PointList.AddTail(CPLPoint({coord(random), coord(random)}, bCurve ? PL_BEZIERTO : PL_LINETO));
        }
        // A grid of a random density, with a few slanted cuts among its lines.
        const int nLines = 2 + static_cast<int>(random() % 12);
        std::vector<CCutSegment> cuts;
        for (int i = 0; i < nLines; ++i) {
            const double at = 2.0 * i / (nLines - 1);
            cuts.push_back(CCutSegment{{0, at}, {2, at}});
        }
        for (int i = 0; i < nLines; ++i) {
            const double at = 2.0 * i / (nLines - 1);
            cuts.push_back(CCutSegment{{at, 0}, {at, 2}});
        }
        if (round % 4 == 0)
            cuts.insert(cuts.begin() + nLines, CCutSegment{{coord(random), coord(random)}, {coord(random), coord(random)}});
        ExpectSameAsCutsInTurn(path, cuts, std::to_string(round));
    }
}

TEST_F(FisheyeItems, ApplyingWithCoefficientPointOneLeavesEveryPointInPlace)
{
    m_dlg.m_dCoef = 0.1;
    m_dlg.m_bKeepLine = TRUE;
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint({0.2, 0.4}, PL_MOVETO), CPLPoint({1.3, 1.1}, PL_LINETO),
                                                  CPLPoint({1.5, 1.5}, PL_BEZIERTO), CPLPoint({1.8, 0.6}, PL_BEZIERTO),
                                                  CPLPoint({0.9, 0.9}, PL_BEZIERTO)}));
    std::unique_ptr<CGItem> pResult(m_dlg.TransformItem(pPath.get()));
    const std::vector<CPLPoint> before = FisheyePointsOf(pPath.get());
    const std::vector<CPLPoint> after = FisheyePointsOf(pResult.get());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-12) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-12) << i;
        EXPECT_EQ(after[i].type, before[i].type) << i;
    }
}

TEST_F(FisheyeItems, LinesBecomeCurvesThatFollowTheLens)
{
    // A line through the lens, off its centre: its image bends away from the centre.
    std::unique_ptr<CPolyLine> pPath(FisheyePath({CPLPoint({0, 1.5}, PL_MOVETO), CPLPoint({2, 1.5}, PL_LINETO)}));
    m_dlg.m_dCoef = 0.2;
    std::unique_ptr<CGItem> pResult(m_dlg.TransformItem(pPath.get()));
    const std::vector<CPLPoint> points = FisheyePointsOf(pResult.get());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3].type, PL_BEZIERTO);
    CBezierCoefs coefs;
    BezierToCoefs(points[0], points[1], points[2], points[3], &coefs);
    // The curve passes through the lens images of the line's points at 1/3 and 2/3.
    for (double t : {1.0 / 3, 2.0 / 3}) {
        const CFPoint expected = m_dlg.MapPoint(CFPoint(2 * t, 1.5), 2.0);
        EXPECT_NEAR(FisheyeDistance(BezierPoint(coefs, t), expected), 0.0, 1e-9);
    }
    EXPECT_GT(BezierPoint(coefs, 0.5).y, 1.5);
}

TEST_F(FisheyeItems, EachKindOfObjectComesBackAsANewObject)
{
    // A group of one rectangle comes back as one path; a group of two as a group.
    CGroupItem one;
    one.AddItem(CGExtItem(new CRectangle(CFPoint(0.5, 0.5), CFPoint(1.5, 1.5), 0)));
    std::unique_ptr<CGItem> pOne(m_dlg.TransformItem(&one));
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->GetItemType(), ITEM_POLYLINE);

    CGroupItem two;
    two.AddItem(CGExtItem(new CRectangle(CFPoint(0.5, 0.5), CFPoint(1.5, 1.5), 0)));
    two.AddItem(CGExtItem(new CLine(CFPoint(0, 0), CFPoint(2, 2))));
    std::unique_ptr<CGItem> pTwo(m_dlg.TransformItem(&two));
    auto* pGroup = dynamic_cast<CGroupItem*>(pTwo.get());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetCount(), 2);
    EXPECT_EQ(pGroup->GetHead().m_pItem->GetItemType(), ITEM_POLYLINE);

    // A line is not bent and an unsupported container is refused with a message: both come
    // back as copies of their own, never as the object itself.
    CLine line(CFPoint(0, 0), CFPoint(2, 2));
    std::unique_ptr<CGItem> pLine(m_dlg.TransformItem(&line));
    ASSERT_NE(pLine, nullptr);
    EXPECT_NE(pLine.get(), &line);
    EXPECT_EQ(pLine->GetItemType(), ITEM_LINE);
    EXPECT_TRUE(m_driver.Transcript().empty());

    CGClipItem clip(new CRectangle(CFPoint(0, 0), CFPoint(1, 1), 0));
    std::unique_ptr<CGItem> pClip(m_dlg.TransformItem(&clip));
    ASSERT_NE(pClip, nullptr);
    EXPECT_NE(pClip.get(), &clip);
    EXPECT_EQ(pClip->GetItemType(), ITEM_CLIP);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, kFisheyeUnsupportedText);

    EXPECT_EQ(m_dlg.TransformItem(nullptr), nullptr);
}
