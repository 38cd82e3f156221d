// The curve relief engine: shade lines split at the outlines' crossings, then the inside runs
// lifted into plateaus, bumps, or left alone by the odd rule.
#include "Dudoviza/generators/curverelief.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/debug.h"
#include "tests/generators/generatorfixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using gentest::MakePath;
using gentest::PointsOf;

namespace {

constexpr double kR = 100.0;
// The four-arc circle differs from the true circle by less than this.
constexpr double kCircleError = 0.05;

class ReliefTestOwner : public CCurveReliefOwner {
public:
    BOOL GetReliefParams(CCurveReliefParams& params) const override
    {
        params = m_Params;
        return TRUE;
    }
    CCurveReliefParams m_Params;
};

CPolyLine* OutlineCircle(double r)
{
    constexpr double k = 0.5522847498;
    return MakePath({{r, 0, PL_MOVETO},
                     {r, k * r, PL_BEZIERTO},
                     {k * r, r, PL_BEZIERTO},
                     {0, r, PL_BEZIERTO},
                     {-k * r, r, PL_BEZIERTO},
                     {-r, k * r, PL_BEZIERTO},
                     {-r, 0, PL_BEZIERTO},
                     {-r, -k * r, PL_BEZIERTO},
                     {-k * r, -r, PL_BEZIERTO},
                     {0, -r, PL_BEZIERTO},
                     {k * r, -r, PL_BEZIERTO},
                     {r, -k * r, PL_BEZIERTO},
                     {r, 0, PL_CLOSEFIGURE}});
}

CPolyLine* OutlineSquare(double x0, double y0, double x1, double y1)
{
    return MakePath({{x0, y0, PL_MOVETO}, {x1, y0, PL_LINETO}, {x1, y1, PL_LINETO}, {x0, y1, PL_LINETO},
                     {x0, y0, PL_CLOSEFIGURE}});
}

CPolyLine* ShadeLine(double y, double x0 = -200, double x1 = 200)
{
    return MakePath({{x0, y, PL_MOVETO}, {x1, y, PL_LINETO}});
}

class CurveRelief : public ::testing::Test {
protected:
    CurveRelief()
    {
        m_Owner.m_Params.dHeight = 10.0;
        m_Owner.m_Params.bUpward = TRUE;
        m_Owner.m_Params.nShadeCount = 1;
        m_Owner.m_Params.nSlope1 = 90;
        m_Owner.m_Params.nSlope2 = 90;
    }
    ~CurveRelief() override { m_Relief.FreeOutlines(); }

    // The shade split at the outlines; the group keeps the shade's members.
    void Split(std::initializer_list<CPolyLine*> shade, std::initializer_list<CPolyLine*> outlines)
    {
        for (CPolyLine* p : shade)
            m_Shade.AddItem(CGExtItem(p));
        CPolyLineArray array;
        for (CPolyLine* p : outlines)
            array.Add(p);
        m_Relief.SplitCurves(&m_Shade, array);
        EXPECT_EQ(array.GetSize(), 0);
    }
    // A relieved copy of the split shade, as the panel makes it.
    std::unique_ptr<CGroupItem> Relieve()
    {
        EXPECT_TRUE(m_Relief.Prepare());
        std::unique_ptr<CGroupItem> copy(static_cast<CGroupItem*>(m_Shade.Clone(1)));
        for (const CGExtItem& link : copy->m_ChildList)
            EXPECT_TRUE(m_Relief.ReliefItem(link.m_pItem));
        return copy;
    }
    CPolyLine* Member(CGroupItem& group, int n) { return static_cast<CPolyLine*>(group.GetItemAt(group.FindChildIndex(n)).m_pItem); }
    static std::vector<CPLPoint> Marked(const CPolyLine& path)
    {
        std::vector<CPLPoint> marked;
        for (const CPLPoint& pt : PointsOf(path))
            if (pt.mark != 0)
                marked.push_back(pt);
        return marked;
    }

    ReliefTestOwner m_Owner;
    CCurveRelief m_Relief{&m_Owner};
    CGroupItem m_Shade;
};

} // namespace

TEST_F(CurveRelief, SplitMarksTheAnalyticCrossingsOfACircle)
{
    Split({ShadeLine(-50), ShadeLine(0), ShadeLine(60), ShadeLine(150)}, {OutlineCircle(kR)});
    for (int i = 0; i < 3; ++i) {
        const CPolyLine& line = *Member(m_Shade, i);
        const double y = line.m_PointList.GetHead().y;
        const double x = std::sqrt(kR * kR - y * y);
        const std::vector<CPLPoint> marked = Marked(line);
        ASSERT_EQ(marked.size(), 2U) << "y = " << y;
        EXPECT_NEAR(marked[0].x, -x, kCircleError);
        EXPECT_NEAR(marked[1].x, x, kCircleError);
        for (const CPLPoint& pt : marked) {
            EXPECT_EQ(pt.type, PL_LINETO);
            EXPECT_DOUBLE_EQ(pt.y, y);
        }
    }
    // A line that crosses nothing is left alone by both steps.
    EXPECT_EQ(PointsOf(*Member(m_Shade, 3)).size(), 2U);
    auto relieved = Relieve();
    EXPECT_EQ(PointsOf(*Member(*relieved, 3)).size(), 2U);
    // The split shade keeps its marks for the next pass.
    EXPECT_EQ(Marked(*Member(m_Shade, 0)).size(), 2U);
}

TEST_F(CurveRelief, SteepSlopesLiftAPlateauByTheHeightWithWallsAtTheCrossings)
{
    Split({ShadeLine(0), ShadeLine(60)}, {OutlineCircle(kR)});
    auto relieved = Relieve();
    for (int i = 0; i < 2; ++i) {
        const double y0 = i == 0 ? 0.0 : 60.0;
        const double xc = std::sqrt(kR * kR - y0 * y0);
        int nLifted = 0, nAtWall = 0;
        for (const CPLPoint& pt : PointsOf(*Member(*relieved, i))) {
            EXPECT_EQ(pt.mark, 0);
            if (std::fabs(pt.x) < xc - 1.0) {
                EXPECT_NEAR(pt.y, y0 + 10.0, 1e-9) << pt.x;
                ++nLifted;
            } else if (std::fabs(std::fabs(pt.x) - xc) < kCircleError) {
                ++nAtWall;
            } else {
                EXPECT_DOUBLE_EQ(pt.y, y0) << pt.x;
            }
        }
        // Each wall: the crossing, two controls straight above and below, the lifted end.
        EXPECT_EQ(nAtWall, 8);
        EXPECT_EQ(nLifted, 0); // the plateau of a straight line has no nodes of its own
    }
    // Both lines use the direction that the first run fixed for the circle.
    ASSERT_EQ(m_Relief.GetShiftParams().GetSize(), 1);
    EXPECT_NEAR(m_Relief.GetShiftParams()[0].m_vDirection.y, 1.0, 1e-12);
}

TEST_F(CurveRelief, TheFirstRunInsideAnOutlineFixesItsDirection)
{
    // The slanted line alone would turn its chord; it shares the level line's upward shift,
    // so its lifted start stands straight above its crossing.
    Split({ShadeLine(0), MakePath({{-200, -100, PL_MOVETO}, {200, 100, PL_LINETO}})}, {OutlineSquare(-50, -50, 50, 50)});
    auto relieved = Relieve();
    int nAbove = 0;
    for (const CPLPoint& pt : PointsOf(*Member(*relieved, 1)))
        nAbove += std::fabs(pt.x + 50) < 1e-9 && std::fabs(pt.y + 15) < 1e-9;
    EXPECT_GT(nAbove, 0);
}

TEST_F(CurveRelief, CustomCurveKeepsOnlyTheRunEndsAndOneBump)
{
    m_Owner.m_Params.bCustomCurve = TRUE;
    m_Owner.m_Params.nSlope1 = 75;
    m_Owner.m_Params.nSlope2 = 75;
    Split({ShadeLine(0)}, {OutlineSquare(-100, -100, 100, 100)});
    auto relieved = Relieve();
    const std::vector<CPLPoint> pts = PointsOf(*Member(*relieved, 0));
    ASSERT_EQ(pts.size(), 6U);
    const int types[] = {PL_MOVETO, PL_LINETO, PL_BEZIERTO, PL_BEZIERTO, PL_BEZIERTO, PL_LINETO};
    for (size_t i = 0; i < pts.size(); ++i)
        EXPECT_EQ(pts[i].type, types[i]) << i;
    EXPECT_DOUBLE_EQ(pts[1].x, -100);
    EXPECT_DOUBLE_EQ(pts[4].x, 100);
    // L = min(200 / sqrt 2, 10 h) = 100, k = 15 / 90; the controls leave at -45 and -135 degrees.
    const double d = 100.0 / 6.0 * std::sqrt(2.0);
    EXPECT_NEAR(pts[2].x, -100 + d, 1e-9);
    EXPECT_NEAR(pts[2].y, -d, 1e-9);
    EXPECT_NEAR(pts[3].x, 100 - d, 1e-9);
    EXPECT_NEAR(pts[3].y, -d, 1e-9);
}

TEST_F(CurveRelief, NestedOutlinesFollowTheOddRuleAndOpenOutlinesNeverContain)
{
    CPolyLine* pOpen = MakePath({{150, -100, PL_MOVETO}, {150, 100, PL_LINETO}, {190, 100, PL_LINETO}});
    Split({ShadeLine(0)}, {OutlineSquare(-100, -100, 100, 100), OutlineSquare(-50, -50, 50, 50), pOpen});
    EXPECT_EQ(Marked(*Member(m_Shade, 0)).size(), 5U);
    auto relieved = Relieve();
    // Only the runs between the two squares rise: their walls stand at |x| = 50 and 100.
    int nLifted = 0;
    for (const CPLPoint& pt : PointsOf(*Member(*relieved, 0))) {
        if (std::fabs(pt.y - 10.0) < 1e-9) {
            ++nLifted;
            EXPECT_TRUE(std::fabs(std::fabs(pt.x) - 50) < 1e-9 || std::fabs(std::fabs(pt.x) - 100) < 1e-9) << pt.x;
        } else {
            EXPECT_DOUBLE_EQ(pt.y, 0.0) << pt.x;
        }
    }
    EXPECT_EQ(nLifted, 8);
}

TEST_F(CurveRelief, AClosedShadeIsRelievedAcrossItsStart)
{
    m_Owner.m_Params.bRadioSystem = FALSE;
    m_Owner.m_Params.fDirection = 90.0;
    // The figure starts inside the outline, on its bottom edge.
    Split({MakePath({{0, -20, PL_MOVETO},
                     {200, -20, PL_LINETO},
                     {200, 20, PL_LINETO},
                     {-200, 20, PL_LINETO},
                     {-200, -20, PL_LINETO},
                     {0, -20, PL_CLOSEFIGURE}})},
          {OutlineSquare(-50, -50, 50, 50)});
    EXPECT_EQ(Marked(*Member(m_Shade, 0)).size(), 4U);
    auto relieved = Relieve();
    const std::vector<CPLPoint> pts = PointsOf(*Member(*relieved, 0));
    int nMoveTo = 0, nInside = 0;
    for (const CPLPoint& pt : pts) {
        nMoveTo += pt.type == PL_MOVETO;
        if (std::fabs(pt.x) < 49) {
            ++nInside;
            EXPECT_TRUE(std::fabs(pt.y - 30) < 1e-9 || std::fabs(pt.y + 10) < 1e-9) << pt.x << ", " << pt.y;
        }
    }
    // The old start (0, -20) rose with the run that passes it.
    EXPECT_EQ(nInside, 1);
    EXPECT_EQ(nMoveTo, 1);
    EXPECT_EQ(pts.back().type, PL_CLOSEFIGURE);
    EXPECT_NEAR(pts.back().x, pts.front().x, 1e-12);
    EXPECT_NEAR(pts.back().y, pts.front().y, 1e-12);
    // Every outline used the one custom shift.
    EXPECT_EQ(m_Relief.GetShiftParams()[0].m_bValid, 1);
}

TEST_F(CurveRelief, ACrossingAtABezierEndMarksTheEndItself)
{
    const int nAsserts = platform::AssertCount();
    Split({MakePath({{-100, 0, PL_MOVETO}, {-60, 30, PL_BEZIERTO}, {-30, 30, PL_BEZIERTO}, {0, 0, PL_BEZIERTO},
                     {100, 0, PL_LINETO}})},
          {OutlineSquare(0, -50, 200, 50)});
    const std::vector<CPLPoint> pts = PointsOf(*Member(m_Shade, 0));
    // The Bezier keeps its one triple and its end takes the mark; the line gets a marked
    // point at its start.
    ASSERT_EQ(pts.size(), 6U);
    EXPECT_EQ(pts[3].mark, 1);
    EXPECT_EQ(pts[3].type, PL_BEZIERTO);
    EXPECT_NEAR(pts[3].x, 0.0, 1e-9);
    EXPECT_EQ(pts[4].mark, 1);
    EXPECT_EQ(pts[4].type, PL_LINETO);
    EXPECT_EQ(platform::AssertCount(), nAsserts);
}

TEST_F(CurveRelief, ABezierCrossedTwiceGetsTwoMarkedPieces)
{
    // An arch through the square's top edge: in, out.
    Split({MakePath({{-100, 0, PL_MOVETO}, {-100, 100, PL_BEZIERTO}, {100, 100, PL_BEZIERTO}, {100, 0, PL_BEZIERTO}})},
          {OutlineSquare(-200, -10, 200, 50)});
    const std::vector<CPLPoint> pts = PointsOf(*Member(m_Shade, 0));
    ASSERT_EQ(pts.size(), 10U);
    EXPECT_EQ(Marked(*Member(m_Shade, 0)).size(), 2U);
    for (const CPLPoint& pt : Marked(*Member(m_Shade, 0)))
        EXPECT_NEAR(pt.y, 50.0, 1e-6);
    // Both ends lie inside and rise; the path still starts and ends where it did.
    const int nAsserts = platform::AssertCount();
    auto relieved = Relieve();
    const std::vector<CPLPoint> out = PointsOf(*Member(*relieved, 0));
    EXPECT_DOUBLE_EQ(out.front().x, -100);
    EXPECT_DOUBLE_EQ(out.back().x, 100);
    EXPECT_TRUE(Marked(*Member(*relieved, 0)).empty());
    EXPECT_EQ(platform::AssertCount(), nAsserts);
}
