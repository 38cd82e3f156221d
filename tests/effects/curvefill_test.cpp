// The fill with curves: open strokes become closed loops inside the ring that meet on both
// cuts, closed figures two loops, group parts one path each with their attributes; smooth
// joints have collinear, equal handles; automatic rotation fills a ring whose outlines are off
// centre and leaves the result on the ring; bad regions and flat units are refused.
#include "Dudoviza/effects/curvefill.h"
#include "Dudoviza/effects/ringsplit.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/polylinearray.h"
#include "Dudoviza/items/groupitem.h"
#include "outside/general/progress.h"
#include "tests/effects/ringfixtures.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <memory>
#include <string>
#include <vector>

using namespace ringtest;

namespace {

const CFPoint kFillCentre(200, 150);
constexpr double kFillPi = 3.141592653589793;

CPLPoint FP(double x, double y, int type)
{
    return CPLPoint(CFPoint(x, y), type);
}

CFigure FillFigure(std::initializer_list<CPLPoint> points)
{
    CFigure figure;
    for (const CPLPoint& p : points)
        figure.m_PointArray.Add(p);
    return figure;
}

std::unique_ptr<CPolyLine> FillItem(const CPath& path, double dWidth = 1.0)
{
    auto pItem = std::make_unique<CPolyLine>();
    PathToPolyLine(path, pItem.get());
    pItem->m_LineCharacter.m_dWidth = dWidth;
    pItem->InvalidateBounds();
    return pItem;
}

// A horizontal wavy stroke of two arches from (x0, y0), 60 long.
CFigure FillWave(double x0 = 0.0, double y0 = 0.0)
{
    return FillFigure({FP(x0, y0, PL_MOVETO), FP(x0 + 10, y0 + 10, PL_BEZIERTO), FP(x0 + 20, y0 + 10, PL_BEZIERTO), FP(x0 + 30, y0, PL_BEZIERTO),
                       FP(x0 + 40, y0 - 10, PL_BEZIERTO), FP(x0 + 50, y0 - 10, PL_BEZIERTO), FP(x0 + 60, y0, PL_BEZIERTO)});
}

CPath FillRing(CFPoint innerCentre = kFillCentre, double innerR = 40.0)
{
    return PathOf({Circle(kFillCentre, 100.0), Circle(innerCentre, innerR)});
}

CPath FillPathOf(CGItem* pItem)
{
    CPath path;
    pItem->GetPath(path);
    return path;
}

bool FillIsClosed(const CFigure& figure)
{
    const CArray<CPLPoint>& pts = figure.m_PointArray;
    return pts.GetSize() > 1 && pts[pts.GetSize() - 1].type == PL_CLOSEFIGURE;
}

// Every sample of every figure inside the ring (odd-even), and how far the figure reaches to
// either side of the cut.
void ExpectInsideRing(const CPath& result, const CPath& ring, const std::string& what)
{
    const QPainterPath region = ToPainterPath(ring);
    for (INT_PTR f = 0; f < result.m_FigureArray.GetSize(); ++f) {
        for (const CFPoint& p : Samples(result.m_FigureArray[f], 8))
            ASSERT_TRUE(region.contains(QPointF(p.x, p.y))) << what << " (" << p.x << ", " << p.y << ")";
    }
}

// The node of the figure nearest to the point.
INT_PTR FillNearestNode(const CFigure& figure, const CFPoint& target)
{
    INT_PTR best = 0;
    double dBest = 1e300;
    for (INT_PTR i = 0; i < figure.m_PointArray.GetSize(); i += 3) {
        const CPLPoint& p = figure.m_PointArray[i];
        const double d = std::hypot(p.x - target.x, p.y - target.y);
        if (d < dBest) {
            dBest = d;
            best = i;
        }
    }
    return best;
}

// The handles before and after a node lie on one line through it, on both sides, equally long.
void ExpectSmoothHandles(const CFPoint& before, const CFPoint& node, const CFPoint& after, const std::string& what)
{
    const CFPoint a = before - node, b = after - node;
    EXPECT_NEAR(std::hypot(a.x, a.y), std::hypot(b.x, b.y), 1e-6) << what;
    EXPECT_NEAR(a.x * b.y - a.y * b.x, 0.0, 1e-6) << what;
    EXPECT_LT(a.x * b.x + a.y * b.y, 0.0) << what;
}

class CurveFillTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(ProgressGetDepth(), 0); }

    platform::ui::CTestDriver m_driver;
};

} // namespace

TEST_F(CurveFillTest, OpenStrokeBecomesOneLoopAroundTheRing)
{
    const CPath ring = FillRing();
    auto pRegion = FillItem(ring);
    auto pUnit = FillItem(PathOf({FillWave()}));
    for (const BOOL bSimple : {TRUE, FALSE}) {
        for (const BOOL bEven : {FALSE, TRUE}) {
            const std::string what = std::string(bSimple ? "simple" : "smooth") + (bEven ? " even" : "");
            CGItem* pResult = nullptr;
            FillWithCurves(nullptr, pUnit.get(), pRegion.get(), &pResult, bSimple, bEven, FALSE);
            ASSERT_NE(pResult, nullptr) << what;
            std::unique_ptr<CGItem> owner(pResult);
            // One part gives the path itself, not a group.
            EXPECT_EQ(pResult->GetItemType(), ITEM_POLYLINE) << what;
            const CPath result = FillPathOf(pResult);
            ASSERT_EQ(result.m_FigureArray.GetSize(), 1) << what;
            const CFigure& loop = result.m_FigureArray[0];
            EXPECT_TRUE(FillIsClosed(loop)) << what;
            ExpectInsideRing(result, ring, what);
            // It runs around both sides of the ring.
            double xMin = 1e300, xMax = -1e300;
            for (const CFPoint& p : Samples(loop)) {
                xMin = std::min(xMin, p.x);
                xMax = std::max(xMax, p.x);
            }
            EXPECT_LT(xMin, kFillCentre.x - 50) << what;
            EXPECT_GT(xMax, kFillCentre.x + 50) << what;
            // The halves meet on the upper cut (the loop's start) and on the lower one.
            const CPLPoint& start = loop.m_PointArray[0];
            EXPECT_NEAR(start.x, kFillCentre.x, 1e-6) << what;
            EXPECT_GT(start.y, kFillCentre.y) << what;
            const INT_PTR lower = FillNearestNode(loop, CFPoint(kFillCentre.x, kFillCentre.y - 70));
            EXPECT_NEAR(loop.m_PointArray[lower].x, kFillCentre.x, 1e-6) << what;
            if (!bSimple) {
                const INT_PTR n = loop.m_PointArray.GetSize() - 1;
                ExpectSmoothHandles(loop.m_PointArray[n - 1], start, loop.m_PointArray[1], what + " upper joint");
                ExpectSmoothHandles(loop.m_PointArray[lower - 1], loop.m_PointArray[lower], loop.m_PointArray[lower + 1],
                                    what + " lower joint");
            }
        }
    }
    // The unit and the region are left as they were.
    EXPECT_EQ(pUnit->m_pEnvelope, nullptr);
    EXPECT_EQ(pUnit->m_PointList.GetCount(), 7);
    EXPECT_EQ(pRegion->m_pEnvelope, nullptr);
    EXPECT_TRUE(m_driver.Transcript().empty());
}

TEST_F(CurveFillTest, ClosedUnitFigureGivesOneLoopInEachHalf)
{
    const CPath ring = FillRing();
    auto pRegion = FillItem(ring);
    // Sides in short steps: the mapping bends each segment as one curve.
    auto pUnit = FillItem(PathOf({PolygonFigure({CFPoint(0, 0), CFPoint(15, 0), CFPoint(30, 0), CFPoint(45, 0), CFPoint(60, 0),
                                                 CFPoint(60, 10), CFPoint(45, 10), CFPoint(30, 10), CFPoint(15, 10), CFPoint(0, 10)})}));
    CGItem* pResult = nullptr;
    FillWithCurves(nullptr, pUnit.get(), pRegion.get(), &pResult, TRUE, FALSE, FALSE);
    ASSERT_NE(pResult, nullptr);
    std::unique_ptr<CGItem> owner(pResult);
    const CPath result = FillPathOf(pResult);
    ASSERT_EQ(result.m_FigureArray.GetSize(), 2);
    for (int h = 0; h < 2; ++h) {
        EXPECT_TRUE(FillIsClosed(result.m_FigureArray[h])) << h;
        for (const CFPoint& p : Samples(result.m_FigureArray[h]))
            EXPECT_TRUE(h == 0 ? p.x >= kFillCentre.x - 1e-6 : p.x <= kFillCentre.x + 1e-6) << h << " " << p.x;
    }
    ExpectInsideRing(result, ring, "closed unit");
}

TEST_F(CurveFillTest, GroupUnitGivesOnePathPerPartWithItsAttributes)
{
    const CPath ring = FillRing();
    auto pRegion = FillItem(ring);
    auto* pGroup = new CGroupItem;
    std::unique_ptr<CGItem> unitOwner(pGroup);
    const double widths[3] = {0.5, 1.0, 2.0};
    for (int k = 0; k < 3; ++k) {
        auto pPart = FillItem(PathOf({FillWave(0, 25.0 * k)}), widths[k]);
        pPart->m_FillStruct.m_nKind = k;
        pGroup->AddItem(CGExtItem(pPart.release()));
    }
    CGItem* pResult = nullptr;
    FillWithCurves(nullptr, pGroup, pRegion.get(), &pResult, FALSE, TRUE, FALSE);
    ASSERT_NE(pResult, nullptr);
    std::unique_ptr<CGItem> owner(pResult);
    ASSERT_EQ(pResult->GetItemType(), ITEM_GROUP);
    auto* pOut = static_cast<CGroupItem*>(pResult);
    ASSERT_EQ(pOut->GetCount(), 3);
    int k = 0;
    for (POSITION pos = pOut->GetHeadPosition(); pos != nullptr; ++k) {
        CGItem* pPath = pOut->GetNext(pos).m_pItem;
        ASSERT_EQ(pPath->GetItemType(), ITEM_POLYLINE) << k;
        EXPECT_DOUBLE_EQ(pPath->m_LineCharacter.m_dWidth, widths[k]) << k;
        EXPECT_EQ(pPath->m_FillStruct.m_nKind, k) << k;
        const CPath part = FillPathOf(pPath);
        ASSERT_EQ(part.m_FigureArray.GetSize(), 1) << k;
        EXPECT_TRUE(FillIsClosed(part.m_FigureArray[0])) << k;
        ExpectInsideRing(part, ring, "part " + std::to_string(k));
    }

    // A group of one member is its own only part; an empty group gives nothing.
    auto* pSingle = new CGroupItem;
    std::unique_ptr<CGItem> singleOwner(pSingle);
    pSingle->AddItem(CGExtItem(FillItem(PathOf({FillWave()})).release()));
    CGItem* pOne = nullptr;
    FillWithCurves(nullptr, pSingle, pRegion.get(), &pOne, TRUE, FALSE, FALSE);
    ASSERT_NE(pOne, nullptr);
    std::unique_ptr<CGItem> oneOwner(pOne);
    EXPECT_EQ(pOne->GetItemType(), ITEM_POLYLINE);
    CGroupItem empty;
    CGItem* pNone = nullptr;
    FillWithCurves(nullptr, &empty, pRegion.get(), &pNone, TRUE, FALSE, FALSE);
    EXPECT_EQ(pNone, nullptr);
}

// The inner outline lies right of the middle: the vertical cut misses it. Automatic rotation
// turns the ring until the centres are one above the other, fills it and turns the result back
// onto the ring as drawn; for a concentric ring it changes nothing.
TEST_F(CurveFillTest, AutomaticRotationFillsAnOffCentreRing)
{
    const CPath ring = FillRing(CFPoint(kFillCentre.x + 45, kFillCentre.y), 30.0);
    auto pRegion = FillItem(ring);
    auto pUnit = FillItem(PathOf({FillWave()}));
    CGItem* pResult = nullptr;
    FillWithCurves(nullptr, pUnit.get(), pRegion.get(), &pResult, FALSE, FALSE, TRUE);
    ASSERT_NE(pResult, nullptr);
    std::unique_ptr<CGItem> owner(pResult);
    const CPath result = FillPathOf(pResult);
    ASSERT_EQ(result.m_FigureArray.GetSize(), 1);
    EXPECT_TRUE(FillIsClosed(result.m_FigureArray[0]));
    ExpectInsideRing(result, ring, "rotated");
    EXPECT_TRUE(m_driver.Transcript().empty());

    CGItem* pUnrotated = nullptr;
    FillWithCurves(nullptr, pUnit.get(), pRegion.get(), &pUnrotated, FALSE, FALSE, FALSE);
    EXPECT_EQ(pUnrotated, nullptr);
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_EQ(m_driver.Transcript()[0].strText, kRingSplitUnfitText);

    auto pConcentric = FillItem(FillRing());
    CGItem* pA = nullptr;
    CGItem* pB = nullptr;
    FillWithCurves(nullptr, pUnit.get(), pConcentric.get(), &pA, FALSE, FALSE, TRUE);
    FillWithCurves(nullptr, pUnit.get(), pConcentric.get(), &pB, FALSE, FALSE, FALSE);
    ASSERT_TRUE(pA != nullptr && pB != nullptr);
    std::unique_ptr<CGItem> ownA(pA), ownB(pB);
    const CPath a = FillPathOf(pA), b = FillPathOf(pB);
    ASSERT_EQ(a.m_FigureArray[0].m_PointArray.GetSize(), b.m_FigureArray[0].m_PointArray.GetSize());
    for (INT_PTR i = 0; i < a.m_FigureArray[0].m_PointArray.GetSize(); ++i) {
        EXPECT_EQ(a.m_FigureArray[0].m_PointArray[i].x, b.m_FigureArray[0].m_PointArray[i].x) << i;
        EXPECT_EQ(a.m_FigureArray[0].m_PointArray[i].y, b.m_FigureArray[0].m_PointArray[i].y) << i;
    }
}

TEST_F(CurveFillTest, BadRegionsAndFlatUnitsAreRefused)
{
    auto pWave = FillItem(PathOf({FillWave()}));
    // One horizontal stroke of no width has no height to map by.
    auto pFlat = FillItem(PathOf({FillFigure({FP(0, 0, PL_MOVETO), FP(60, 0, PL_LINETO)})}), 0.0);
    struct Case {
        const char* name;
        CPath region;
        CPolyLine* pUnit;
        const char* message;
    };
    const Case cases[] = {
        {"one outline", PathOf({Circle(kFillCentre, 100)}), pWave.get(), kCurveFillBadRegionText},
        {"three outlines", PathOf({Circle(kFillCentre, 100), Circle(kFillCentre, 60), Circle(kFillCentre, 30)}), pWave.get(),
         kCurveFillBadRegionText},
        {"flat unit", FillRing(), pFlat.get(), kCurveFillFlatUnitText},
    };
    for (const Case& c : cases) {
        m_driver.ClearTranscript();
        auto pRegion = FillItem(c.region);
        CGItem sentinel;
        CGItem* pResult = &sentinel;
        FillWithCurves(nullptr, c.pUnit, pRegion.get(), &pResult, TRUE, FALSE, TRUE);
        EXPECT_EQ(pResult, &sentinel) << c.name;
        ASSERT_EQ(m_driver.Transcript().size(), 1u) << c.name;
        EXPECT_EQ(m_driver.Transcript()[0].strText, c.message) << c.name;
        EXPECT_EQ(ProgressGetDepth(), 0) << c.name;
    }
}

TEST_F(CurveFillTest, JoinRingHalvesClosesTheLoop)
{
    // A ends at (30, 2) and B starts at (30, -2): the joint is their midpoint.
    const CFigure a = FillFigure({FP(0, 0, PL_MOVETO), FP(10, 10, PL_BEZIERTO), FP(20, 10, PL_BEZIERTO), FP(30, 2, PL_BEZIERTO)});
    const CFigure b = FillFigure({FP(30, -2, PL_MOVETO), FP(20, -10, PL_BEZIERTO), FP(10, -10, PL_BEZIERTO), FP(0, 0, PL_BEZIERTO)});
    const CFigure line = FillFigure({FP(0, 0, PL_MOVETO), FP(30, 2, PL_LINETO)});
    struct Case {
        const char* name;
        const CFigure& a;
        BOOL bSimple;
        std::vector<CPLPoint> expected;
    };
    const Case cases[] = {
        {"simple", a, TRUE,
         {FP(0, 0, PL_MOVETO), FP(10, 10, PL_BEZIERTO), FP(20, 10, PL_BEZIERTO), FP(30, 0, PL_BEZIERTO), FP(20, -10, PL_BEZIERTO),
          FP(10, -10, PL_BEZIERTO), FP(0, 0, PL_CLOSEFIGURE)}},
        {"smooth, curves on both sides", a, FALSE,
         {FP(0, 0, PL_MOVETO), FP(0, 10, PL_BEZIERTO), FP(30, 10, PL_BEZIERTO), FP(30, 0, PL_BEZIERTO), FP(30, -10, PL_BEZIERTO),
          FP(0, -10, PL_BEZIERTO), FP(0, 0, PL_CLOSEFIGURE)}},
        {"smooth after a line", line, FALSE,
         {FP(0, 0, PL_MOVETO), FP(30, 0, PL_LINETO), FP(20, -10, PL_BEZIERTO), FP(10, -10, PL_BEZIERTO), FP(0, 0, PL_CLOSEFIGURE)}},
    };
    for (const Case& c : cases) {
        CFigure A(c.a), B(b);
        JoinRingHalves(&A, &B, c.bSimple);
        ASSERT_EQ(A.m_PointArray.GetSize(), static_cast<INT_PTR>(c.expected.size())) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const CPLPoint& p = A.m_PointArray[static_cast<INT_PTR>(i)];
            EXPECT_EQ(p.type, c.expected[i].type) << c.name << " " << i;
            EXPECT_NEAR(p.x, c.expected[i].x, 1e-12) << c.name << " " << i;
            EXPECT_NEAR(p.y, c.expected[i].y, 1e-12) << c.name << " " << i;
        }
    }
}

namespace {

// An ellipse about kFillCentre turned into curves, as the command makes it: four Beziers back
// to the start and a closing line of no length.
std::unique_ptr<CPolyLine> EllipseCurves(double a, double b, bool bFromRight)
{
    const CFPoint left(kFillCentre.x - a, kFillCentre.y), right(kFillCentre.x + a, kFillCentre.y);
    CEllipse ellipse(bFromRight ? right : left, bFromRight ? left : right, b);
    int nCount = 0;
    return std::unique_ptr<CPolyLine>(static_cast<CPolyLine*>(GroupToPolyLines(&ellipse, nCount)));
}

// Where the point lies across the ring of two ellipses about kFillCentre, along the ray from
// the centre: 0 on the inner, 1 on the outer.
double AcrossEllipseRing(const CFPoint& p, double ao, double bo, double ai, double bi)
{
    const double dx = p.x - kFillCentre.x, dy = p.y - kFillCentre.y;
    const double r = std::hypot(dx, dy), c = dx / r, s = dy / r;
    const auto radius = [&](double a, double b) { return a * b / std::hypot(b * c, a * s); };
    return (r - radius(ai, bi)) / (radius(ao, bo) - radius(ai, bi));
}

} // namespace

// Ellipses turned into curves close with a line of no length. With Smooth off every segment of
// a side takes an equal share of the unit, and such a line would take one too: the unit would
// stall at its point, a pinch in that half. A straight unit line midway across its rectangle
// comes out midway across the ring all around, its pieces spread alike along both halves.
TEST_F(CurveFillTest, EllipseRingFillsEvenlyInBothHalves)
{
    constexpr double kAo = 100, kBo = 60, kAi = 50, kBi = 30;
    constexpr int kPieces = 24;
    // Each piece of the line comes out as one curve.
    constexpr int kCurvePoints = 3;
    CFigure line;
    line.m_PointArray.Add(FP(0, 5, PL_MOVETO));
    for (int k = 1; k <= kPieces; ++k)
        line.m_PointArray.Add(FP(60.0 * k / kPieces, 5, PL_LINETO));
    auto pUnit = FillItem(PathOf({line}), 10.0);
    for (const bool bInnerFromRight : {false, true}) {
        const std::string what = bInnerFromRight ? "inner drawn the other way" : "both drawn alike";
        auto pRegion = EllipseCurves(kAo, kBo, false);
        const auto pInner = EllipseCurves(kAi, kBi, bInnerFromRight);
        for (const CPLPoint& p : pInner->m_PointList)
            pRegion->m_PointList.AddTail(p);
        pRegion->InvalidateBounds();
        CGItem* pResult = nullptr;
        FillWithCurves(nullptr, pUnit.get(), pRegion.get(), &pResult, TRUE, FALSE, FALSE);
        ASSERT_NE(pResult, nullptr) << what;
        std::unique_ptr<CGItem> owner(pResult);
        const CPath result = FillPathOf(pResult);
        ASSERT_EQ(result.m_FigureArray.GetSize(), 1) << what;
        const CFigure& loop = result.m_FigureArray[0];
        double stray[2] = {0, 0};
        for (const CFPoint& p : Samples(loop, 8)) {
            const int h = p.x >= kFillCentre.x ? 0 : 1;
            stray[h] = std::max(stray[h], std::fabs(AcrossEllipseRing(p, kAo, kBo, kAi, kBi) - 0.5));
        }
        // The angle each piece of the unit covers around the ring, but for the pieces at the
        // cuts, which also cover the unit's margin (its rectangle takes in half its width).
        ASSERT_EQ(loop.m_PointArray.GetSize(), 2 * kPieces * kCurvePoints + 1) << what;
        std::vector<double> turns;
        for (int k = 0; k < 2 * kPieces; ++k) {
            if (k % kPieces == 0 || k % kPieces == kPieces - 1)
                continue;
            const CFPoint a = loop.m_PointArray[k * kCurvePoints], b = loop.m_PointArray[(k + 1) * kCurvePoints];
            const double turn = std::atan2(b.y - kFillCentre.y, b.x - kFillCentre.x) - std::atan2(a.y - kFillCentre.y, a.x - kFillCentre.x);
            turns.push_back(std::fabs(std::remainder(turn, 2 * kFillPi)));
        }
        const double mean = std::accumulate(turns.begin(), turns.end(), 0.0) / double(turns.size());
        EXPECT_GT(*std::min_element(turns.begin(), turns.end()), 0.4 * mean) << what;
        EXPECT_LT(stray[0], 0.1) << what;
        EXPECT_LT(stray[1], 0.1) << what;
    }
}
