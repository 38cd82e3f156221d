// The Filter's mathematics without a window: the five mappings against complex arithmetic,
// their derivatives against differences, the refit of Beziers, node insertion as tables, and
// where the three scaling procedures put their result or why they refuse.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/effects/pointmapping.h"
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/polylinearray.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<double>;

// Takes the points and types as given, so a test can also build a close whose stored coordinates
// are stale. The caller owns the path; the tests hold it in a unique_ptr or hand it to a
// CPolyLineArray.
CPolyLine* FilterPath(std::initializer_list<CPLPoint> points)
{
    auto* p = new CPolyLine;
    for (const CPLPoint& q : points)
        p->m_PointList.AddTail(q);
    return p;
}

CPLPoint Pt(double x, double y, int type)
{
    return CPLPoint(CFPoint(x, y), type);
}

// Copies the linked list into a vector, so that the assertions can reach points by index.
std::vector<CPLPoint> FilterPointsOf(const CPolyLine& line)
{
    std::vector<CPLPoint> out;
    for (const CPLPoint& p : line.m_PointList)
        out.push_back(p);
    return out;
}

// Every point of every path of the group.
std::vector<CFPoint> AllPointsOf(CGroupItem* pGroup)
{
    std::vector<CFPoint> out;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;) {
        // GetNext also advances the position, so it must be called just once per pass. Members
        // that are not paths are skipped, and controls are collected along with nodes.
        if (auto* p = dynamic_cast<CPolyLine*>(pGroup->GetNext(pos).m_pItem)) {
            for (const CPLPoint& q : p->m_PointList)
                out.push_back(q);
        }
    }
    return out;
}

// The panel object is used without creating its window; the tests set its members directly. Each
// test gets a new panel, so settings do not carry over from one to the next.
class FilterMaths : public ::testing::Test {
protected:
    CDistortDlg m_panel;
};

// Pairs a filter kind with the complex function it has to compute, x being the real part and y the
// imaginary part.
struct ComplexCase {
    int nKind;
    std::function<Complex(Complex)> w;
};

} // namespace

TEST_F(FilterMaths, ComplexKindsAreTheirComplexFunctions)
{
    const ComplexCase cases[] = {
        {kFilterDivergent, [](Complex z) { return z + 1.0 + std::exp(z); }},
        {kFilterHyperbolic, [](Complex z) { return z * z; }},
        {kFilterTrigonometric, [](Complex z) { return std::sin(z); }},
    };
    // The fixed seed gives the same points on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    for (const ComplexCase& c : cases) {
        m_panel.m_nFilter = c.nKind;
        for (int i = 0; i < 50; ++i) {
            const Complex z(coord(random), coord(random));
            const Complex w = c.w(z);
            // The coefficient is passed along but does not occur in the expected value, so for
            // these kinds it must make no difference.
            const CFPoint p = m_panel.MapPoint(CFPoint(z.real(), z.imag()), 0.45);
            // The tolerance grows with the size of the result, as rounding errors do: 3 + 3i
            // squares to 18i, which allows a difference of 1.9e-8.
            EXPECT_NEAR(p.x, w.real(), 1e-9 * (1 + std::abs(w))) << c.nKind << " at " << z;
            EXPECT_NEAR(p.y, w.imag(), 1e-9 * (1 + std::abs(w))) << c.nKind << " at " << z;
        }
    }
}

// Between 0 and 1 the profile is k u / ((k - 1) u + 1), with the derivative k / ((k - 1) u + 1)^2.
// For k = 4 the slope is therefore 4 at 0 and 4 / 16 = 0.25 at 1: points move quickly away from
// the centre and crowd towards the edge.
TEST_F(FilterMaths, AxisProfileKeepsItsEndsWithSlopesKAndOneOverK)
{
    const double k = 4.0;
    m_panel.m_nFilter = kFilterHorizontal;
    const auto x = [&](double u) { return m_panel.MapPoint(CFPoint(u, 7.0), k).x; };
    // The ends, values beyond them and values very close to 0 come back unchanged. 5e-7 stands for
    // the last group; the formula alone would make it almost 2e-6.
    for (double u : {0.0, 1.0, -1.0, 1.5, -3.0, 5e-7})
        EXPECT_DOUBLE_EQ(x(u), u) << u;
    EXPECT_DOUBLE_EQ(m_panel.MapPoint(CFPoint(0.3, 7.0), k).y, 7.0);
    const double h = 1e-5;
    // Measured slightly away from 0, because the tiny range around 0 is left unmapped. At 2e-4 the
    // slope is about 3.995, which the tolerance accepts as 4.
    EXPECT_NEAR((x(2e-4 + h) - x(2e-4)) / h, k, 1e-2);
    // Both samples stay below 1, since beyond it values are returned unchanged and the slope would
    // be 1.
    EXPECT_NEAR((x(1.0 - h) - x(1.0 - 2 * h)) / h, 1.0 / k, 1e-3);
    // Odd: the left half mirrors the right.
    EXPECT_DOUBLE_EQ(x(-0.3), -x(0.3));
    // k = 1 changes nothing; the vertical kind works on y alone.
    EXPECT_DOUBLE_EQ(m_panel.MapPoint(CFPoint(0.3, 0.2), 1.0).x, 0.3);
    m_panel.m_nFilter = kFilterVertical;
    // With k = 4 and y = 0.5 the profile gives 2 / 2.5 = 0.8, while x passes through.
    const CFPoint v = m_panel.MapPoint(CFPoint(0.3, 0.5), k);
    EXPECT_DOUBLE_EQ(v.x, 0.3);
    EXPECT_DOUBLE_EQ(v.y, k * 0.5 / ((k - 1) * 0.5 + 1));
    // The coefficient is ten times the panel's value on the axis kinds only.
    m_panel.m_dCoef = 0.45;
    EXPECT_DOUBLE_EQ(m_panel.GetCoef(), 4.5);
    m_panel.m_nFilter = kFilterHyperbolic;
    EXPECT_DOUBLE_EQ(m_panel.GetCoef(), 0.45);
}

// MapTangent has to carry the curve's own derivative through that of the mapping. The test
// compares it with a central difference of mapped points, which needs no knowledge of either
// derivative.
TEST_F(FilterMaths, TangentIsTheDerivativeOfTheMappedCurve)
{
    CBezierCoefs coefs;
    BezierToCoefs(CFPoint(0.2, -0.4), CFPoint(0.9, 1.1), CFPoint(1.6, -0.7), CFPoint(2.1, 0.5), &coefs);
    const double h = 1e-6;
    for (int nKind : {kFilterDivergent, kFilterTrigonometric}) {
        m_panel.m_nFilter = nKind;
        for (double t : {0.0, 0.25, 0.5, 0.8, 1.0}) {
            // At t = 0 and t = 1 one of the two samples lies just outside the curve. The cubic is
            // a polynomial and continues there, so the difference can stay central.
            const CFPoint a = m_panel.MapPoint(BezierPoint(coefs, t - h), 0.45);
            const CFPoint b = m_panel.MapPoint(BezierPoint(coefs, t + h), 0.45);
            const CFVector d = m_panel.MapTangent(coefs, t);
            EXPECT_NEAR(d.x, (b.x - a.x) / (2 * h), 1e-5) << nKind << " t " << t;
            EXPECT_NEAR(d.y, (b.y - a.y) / (2 * h), 1e-5) << nKind << " t " << t;
        }
    }
}

// The image of a cubic is in general not a cubic, so the refit can match it only in places: at t =
// 0, 1/3, 2/3 and 1. The comparison keeps to these four parameters, because the curves may part
// between them.
TEST_F(FilterMaths, SampledRefitPassesThroughTheFourMappedSamples)
{
    const CFPoint p0(0.1, 0.2), p1(0.5, 0.9), p2(1.0, -0.3), p3(1.3, 0.4);
    CBezierCoefs before;
    BezierToCoefs(p0, p1, p2, p3, &before);
    for (int nKind : {kFilterHorizontal, kFilterDivergent, kFilterHyperbolic, kFilterTrigonometric}) {
        m_panel.m_nFilter = nKind;
        std::unique_ptr<CPolyLine> line(FilterPath({Pt(p0.x, p0.y, PL_MOVETO), Pt(p1.x, p1.y, PL_BEZIERTO),
                                                    Pt(p2.x, p2.y, PL_BEZIERTO), Pt(p3.x, p3.y, PL_BEZIERTO)}));
        m_panel.MapPathByPoints(line.get(), 3.0);
        const std::vector<CPLPoint> after = FilterPointsOf(*line);
        ASSERT_EQ(after.size(), 4u);
        // The new controls are not the images of the old ones, so the refitted curve is evaluated
        // and compared by parameter, not control by control.
        CBezierCoefs mapped;
        BezierToCoefs(after[0], after[1], after[2], after[3], &mapped);
        for (double t : {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}) {
            const CFPoint want = m_panel.MapPoint(BezierPoint(before, t), 3.0);
            const CFPoint got = BezierPoint(mapped, t);
            EXPECT_NEAR(got.x, want.x, 1e-9) << nKind << " t " << t;
            EXPECT_NEAR(got.y, want.y, 1e-9) << nKind << " t " << t;
        }
    }
}

TEST_F(FilterMaths, ApplyMappingUsesTangentsAndClosesOnTheMappedStart)
{
    // A closing Bezier whose stored end is stale: its end is the subpath's start.
    m_panel.m_nFilter = kFilterTrigonometric;
    std::unique_ptr<CPolyLine> line(FilterPath({Pt(0.1, 0.1, PL_MOVETO), Pt(0.8, 0.2, PL_LINETO),
                                                Pt(0.9, 0.7, PL_BEZIERTO), Pt(0.3, 0.9, PL_BEZIERTO),
                                                Pt(5.0, 5.0, PL_CLOSEFIGURE)}));
    // The curve as it is really drawn, ending at the moveto (0.1, 0.1) and not at the stored (5,
    // 5). The expected tangents are taken from this one.
    CBezierCoefs curve;
    BezierToCoefs(CFPoint(0.8, 0.2), CFPoint(0.9, 0.7), CFPoint(0.3, 0.9), CFPoint(0.1, 0.1), &curve);
    m_panel.MapPath(line.get(), 0.45);
    const std::vector<CPLPoint> p = FilterPointsOf(*line);
    ASSERT_EQ(p.size(), 5u);
    const CFPoint start = m_panel.MapPoint(CFPoint(0.1, 0.1), 0.45);
    const CFPoint corner = m_panel.MapPoint(CFPoint(0.8, 0.2), 0.45);
    EXPECT_DOUBLE_EQ(p[0].x, start.x);
    EXPECT_DOUBLE_EQ(p[1].y, corner.y);
    // As the end of a Bezier, the close is written with the mapped start, so its stale coordinates
    // do not reach the result.
    EXPECT_DOUBLE_EQ(p[4].x, start.x);
    EXPECT_DOUBLE_EQ(p[4].y, start.y);
    EXPECT_EQ(p[4].type, PL_CLOSEFIGURE);
    const CFVector t0 = m_panel.MapTangent(curve, 0.0);
    const CFVector t1 = m_panel.MapTangent(curve, 1.0);
    // The derivative of a cubic at its start is three times the vector to the first control. The
    // controls therefore lie a third of the tangent from the mapped ends, added at the start and
    // subtracted at the end.
    EXPECT_NEAR(p[2].x, corner.x + t0.x / 3, 1e-12);
    EXPECT_NEAR(p[3].y, start.y - t1.y / 3, 1e-12);

    // A lone close is left as it is: it goes back to the mapped moveto.
    std::unique_ptr<CPolyLine> square(FilterPath(
        {Pt(0, 0, PL_MOVETO), Pt(1, 0, PL_LINETO), Pt(1, 1, PL_LINETO), Pt(0.5, 0.5, PL_CLOSEFIGURE)}));
    m_panel.MapPath(square.get(), 0.45);
    // Mapped, the point (0.5, 0.5) would get x = sin 0.5 cosh 0.5, about 0.541, so 0.5 shows that
    // it was not touched.
    EXPECT_DOUBLE_EQ(FilterPointsOf(*square)[3].x, 0.5);
}

// n is the number of nodes put into a line or curve, which divides it into n + 1 pieces.
struct NodeCase {
    int n;
    std::vector<CPLPoint> expected;
};

TEST_F(FilterMaths, InsertNodesSplitsLinesAndCurvesIntoEqualPieces)
{
    // A line, a curve and a closing line: the lone close gets no nodes.
    const auto make = [] {
        return FilterPath({Pt(0, 0, PL_MOVETO), Pt(4, 0, PL_LINETO), Pt(4, 3, PL_BEZIERTO), Pt(0, 3, PL_BEZIERTO),
                           Pt(0, 6, PL_BEZIERTO), Pt(0, 0, PL_CLOSEFIGURE)});
    };
    CBezierCoefs curve;
    BezierToCoefs(CFPoint(4, 0), CFPoint(4, 3), CFPoint(0, 3), CFPoint(0, 6), &curve);
    // Cuts out the part of the curve from t1 to t2 as a cubic of its own and returns its four
    // points. The expected tables are put together from such pieces.
    const auto piece = [&](double t1, double t2) {
        CFPoint q0, q1, q2, q3;
        BezierPieceFromCoefs(curve, t1, t2, q0, q1, q2, q3);
        return std::vector<CFPoint>{q0, q1, q2, q3};
    };
    const auto half1 = piece(0, 0.5), half2 = piece(0.5, 1);
    const auto q1 = piece(0, 0.25), q2 = piece(0.25, 0.5), q3 = piece(0.5, 0.75), q4 = piece(0.75, 1);
    const int B = PL_BEZIERTO;
    // Where two pieces meet, the shared node is written once, as the first point of the later
    // piece. The 6 points of the path become 10 with one node (moveto, 2 line ends, 6 Bezier
    // points, close) and 18 with three (1 + 4 + 12 + 1).
    const NodeCase cases[] = {
        {1,
         {Pt(0, 0, PL_MOVETO), Pt(2, 0, PL_LINETO), Pt(4, 0, PL_LINETO), CPLPoint(half1[1], B), CPLPoint(half1[2], B),
          CPLPoint(half2[0], B), CPLPoint(half2[1], B), CPLPoint(half2[2], B), Pt(0, 6, B), Pt(0, 0, PL_CLOSEFIGURE)}},
        {3,
         {Pt(0, 0, PL_MOVETO), Pt(1, 0, PL_LINETO), Pt(2, 0, PL_LINETO), Pt(3, 0, PL_LINETO), Pt(4, 0, PL_LINETO),
          CPLPoint(q1[1], B), CPLPoint(q1[2], B), CPLPoint(q2[0], B), CPLPoint(q2[1], B), CPLPoint(q2[2], B),
          CPLPoint(q3[0], B), CPLPoint(q3[1], B), CPLPoint(q3[2], B), CPLPoint(q4[0], B), CPLPoint(q4[1], B),
          CPLPoint(q4[2], B), Pt(0, 6, B), Pt(0, 0, PL_CLOSEFIGURE)}},
    };
    for (const NodeCase& c : cases) {
        // InsertNodes changes the path in place, so each case starts from a new one.
        std::unique_ptr<CPolyLine> line(make());
        CDistortDlg::InsertNodes(line.get(), c.n);
        const std::vector<CPLPoint> got = FilterPointsOf(*line);
        ASSERT_EQ(got.size(), c.expected.size()) << "n " << c.n;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.expected[i].type) << "n " << c.n << " point " << i;
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-12) << "n " << c.n << " point " << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-12) << "n " << c.n << " point " << i;
        }
    }
}

TEST_F(FilterMaths, AxisFilterAtCoefficientOneTenthKeepsTheGeometry)
{
    // k = 1: the curves come back where they were, lines stay lines under Keep Line.
    m_panel.m_nFilter = kFilterHorizontal;
    // On the axis kinds the panel's value counts tenfold, so 0.1 gives k = 1, where the profile
    // returns its argument.
    m_panel.m_dCoef = 0.1;
    m_panel.m_bKeepLine = TRUE;
    CPolyLineArray paths;
    paths.Add(FilterPath({Pt(10, 10, PL_MOVETO), Pt(50, 30, PL_LINETO), Pt(70, 90, PL_BEZIERTO),
                          Pt(90, 10, PL_BEZIERTO), Pt(110, 40, PL_BEZIERTO)}));
    // The path runs from 10 to 110 in x, which is the width of 100 passed here.
    std::unique_ptr<CGroupItem> group(m_panel.FilterAxis(paths, 100.0));
    ASSERT_NE(group, nullptr);
    // On success the paths go over to the group and the array is left empty, so that they do not
    // have two owners.
    EXPECT_EQ(paths.GetSize(), 0);
    const std::vector<CFPoint> got = AllPointsOf(group.get());
    const std::vector<CFPoint> want = {{10, 10}, {50, 30}, {70, 90}, {90, 10}, {110, 40}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}

TEST_F(FilterMaths, AxisFilterKeepsEdgesAndCentreAndStraightensOnlyWithoutKeepLine)
{
    m_panel.m_nFilter = kFilterHorizontal;
    m_panel.m_dCoef = 0.45;
    for (BOOL bKeepLine : {TRUE, FALSE}) {
        m_panel.m_bKeepLine = bKeepLine;
        CPolyLineArray paths;
        // Bounds 0..100 wide: x = 0, 50, 100 stay; 25 moves towards the edge under k = 4.5.
        paths.Add(FilterPath({Pt(0, 0, PL_MOVETO), Pt(25, 10, PL_LINETO), Pt(50, 20, PL_LINETO),
                              Pt(100, 30, PL_LINETO)}));
        std::unique_ptr<CGroupItem> group(m_panel.FilterAxis(paths, 100.0));
        ASSERT_NE(group, nullptr);
        auto* pLine = dynamic_cast<CPolyLine*>(group->GetHead().m_pItem);
        const std::vector<CPLPoint> p = FilterPointsOf(*pLine);
        if (bKeepLine) {
            ASSERT_EQ(p.size(), 4u);
            EXPECT_EQ(p[1].type, PL_LINETO);
            const double u = 0.5;
            // 25 lies halfway between the centre and the left edge, so u = 0.5 and the profile
            // gives 2.25 / 2.75 = 0.818. The point lands at 50 - 40.9 = 9.09.
            EXPECT_NEAR(p[1].x, 50 - 50 * (4.5 * u / (3.5 * u + 1)), 1e-9);
        } else {
            // Without Keep Line the three lines become cubics: the moveto plus three points for
            // each line make 10.
            ASSERT_EQ(p.size(), 10u);
            EXPECT_EQ(p[1].type, PL_BEZIERTO);
        }
        EXPECT_NEAR(p.front().x, 0, 1e-9);
        EXPECT_NEAR(p.back().x, 100, 1e-9);
        const CFRect b = group->GetBoundRect(TRUE);
        // The horizontal kind moves x alone, so the path keeps its height from 0 to 30.
        EXPECT_NEAR(b.top, 0, 1e-9);
        EXPECT_NEAR(b.bottom, 30, 1e-9);
    }
}

TEST_F(FilterMaths, ComplexKindsFillTheSelectionFromItsLeftTopCorner)
{
    m_panel.m_bKeepLine = FALSE;
    m_panel.m_dCoef = 0.45;
    for (int nKind : {kFilterDivergent, kFilterHyperbolic}) {
        m_panel.m_nFilter = nKind;
        // FilterComplex is given no size as an argument; the result is fitted into this rectangle,
        // 80 wide and 40 high, which is also the extent of the path.
        m_panel.m_rcSelection = CFRect(100, 200, 180, 240);
        CPolyLineArray paths;
        paths.Add(FilterPath({Pt(100, 200, PL_MOVETO), Pt(180, 210, PL_LINETO), Pt(120, 240, PL_LINETO)}));
        std::unique_ptr<CGroupItem> group(m_panel.FilterComplex(paths));
        ASSERT_NE(group, nullptr);
        // The aspect is kept, so the scale is the smaller of 80 / width and 40 / height of the
        // mapped picture. One of 2 by 2 would be scaled by 20 and come out 40 by 40, filling the
        // height but not the width.
        const CFRect b = group->GetBoundRect(TRUE);
        EXPECT_NEAR(b.left, 100, 1e-6) << nKind;
        EXPECT_NEAR(b.top, 200, 1e-6) << nKind;
        EXPECT_LE(b.right, 180 + 1e-6) << nKind;
        EXPECT_LE(b.bottom, 240 + 1e-6) << nKind;
        // One side fills the selection: the largest scaling that keeps the aspect.
        EXPECT_TRUE(std::fabs(b.Width() - 80) < 1e-6 || std::fabs(b.Height() - 40) < 1e-6) << nKind;
        // Looks at the controls as well as the nodes: an overflow or a division by zero in the
        // mapping would show up here as an infinity or NaN.
        for (const CFPoint& p : AllPointsOf(group.get()))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(FilterMaths, TrigonometricKindStaysCentredWithinTheSelection)
{
    m_panel.m_nFilter = kFilterTrigonometric;
    m_panel.m_dCoef = 0.45;
    CPolyLineArray paths;
    // Point-symmetric about (50, 20), as its image under the odd sine is about the centre.
    paths.Add(FilterPath({Pt(0, 0, PL_MOVETO), Pt(100, 0, PL_LINETO), Pt(0, 40, PL_LINETO), Pt(100, 40, PL_LINETO)}));
    std::unique_ptr<CGroupItem> group(m_panel.FilterSine(paths));
    ASSERT_NE(group, nullptr);
    const CFRect b = group->GetBoundRect(TRUE);
    // The path's bounds are 100 by 40 with their centre at (50, 20). This kind is placed around
    // that centre, not from the left top corner like the other two complex kinds.
    EXPECT_NEAR((b.left + b.right) / 2, 50, 1e-6);
    EXPECT_NEAR((b.top + b.bottom) / 2, 20, 1e-6);
    EXPECT_LE(b.Width(), 100 + 1e-6);
    EXPECT_LE(b.Height(), 40 + 1e-6);
    EXPECT_TRUE(std::fabs(b.Width() - 100) < 1e-6 || std::fabs(b.Height() - 40) < 1e-6);
}

TEST_F(FilterMaths, RefusedSelectionsLeaveThePathsWithTheirCaller)
{
    // Records the text of the messages, which the test then compares with the expected refusal.
    platform::ui::CTestDriver driver;
    // A filter kind, a path it must refuse and the message that goes with the refusal.
    struct Refusal {
        int nKind;
        std::vector<CPLPoint> points;
        const char* pszText;
    };
    // The last path is 9 high but has no width. The horizontal kind works along x, so the missing
    // width alone is enough for a refusal.
    const Refusal cases[] = {
        // 10 high, 0.5 wide: 10 pi / 42.8 = 0.734 > 0.5.
        {kFilterTrigonometric, {Pt(0, 0, PL_MOVETO), Pt(0.5, 10, PL_LINETO)}, kFilterNarrowText},
        // A single point has no size for any kind.
        {kFilterTrigonometric, {Pt(3, 3, PL_MOVETO), Pt(3, 3, PL_LINETO)}, kFilterSizeText},
        {kFilterHyperbolic, {Pt(3, 3, PL_MOVETO), Pt(3, 3, PL_LINETO)}, kFilterSizeText},
        {kFilterHorizontal, {Pt(3, 0, PL_MOVETO), Pt(3, 9, PL_LINETO)}, kFilterSizeText},
    };
    for (const Refusal& c : cases) {
        // Emptied for each case, so that the single message expected below belongs to this one.
        driver.ClearTranscript();
        m_panel.m_nFilter = c.nKind;
        auto* pLine = new CPolyLine;
        for (const CPLPoint& p : c.points)
            pLine->m_PointList.AddTail(p);
        CPolyLineArray paths;
        paths.Add(pLine);
        CFRect r;
        paths.GetBoundRect(r);
        // The procedures differ in their arguments: the axis one also needs the extent along its
        // axis, here the width.
        CGroupItem* pGroup = c.nKind == kFilterHorizontal      ? m_panel.FilterAxis(paths, r.Width())
                             : c.nKind == kFilterTrigonometric ? m_panel.FilterSine(paths)
                                                               : m_panel.FilterComplex(paths);
        EXPECT_EQ(pGroup, nullptr) << c.pszText;
        // A refusal returns null and leaves the array as it was, with the path still in it and its
        // point not moved.
        ASSERT_EQ(paths.GetSize(), 1);
        EXPECT_EQ(FilterPointsOf(*paths.GetAt(0))[1].y, c.points[1].y);
        ASSERT_EQ(driver.Transcript().size(), 1u);
        EXPECT_EQ(driver.Transcript()[0].strText, CString(c.pszText));
        // After a refusal the paths still belong to the caller, who has to free them.
        paths.FreeAll();
    }
}

// Three lines each way over a side of 2 lie 1 apart, at -1, 0 and 1. That makes six items: 0 to 2
// are horizontal, 3 to 5 vertical.
TEST(FilterGrid, SquareGridIsStraightCubicsWithControlsAtThirds)
{
    std::unique_ptr<CGroupItem> grid(BuildSquareGrid(3, CFPoint(-1, -1), 2.0));
    ASSERT_EQ(grid->GetCount(), 6);
    std::vector<std::vector<CFPoint>> lines;
    for (POSITION pos = grid->GetHeadPosition(); pos != nullptr;) {
        auto* p = dynamic_cast<CPolyLine*>(grid->GetNext(pos).m_pItem);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->m_LineCharacter.m_dWidth, 0.001);
        std::vector<CFPoint> pts;
        for (const CPLPoint& q : p->m_PointList) {
            // pts is still empty at the first point of a line, so that one must be the moveto and
            // the rest Bezier points.
            EXPECT_EQ(q.type, pts.empty() ? PL_MOVETO : PL_BEZIERTO);
            pts.push_back(q);
        }
        lines.push_back(pts);
    }
    // Horizontal lines first, from the bottom; then the vertical ones from the left.
    ASSERT_EQ(lines[1].size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(lines[1][i].x, -1 + i / 3.0, 1e-12);
        EXPECT_NEAR(lines[1][i].y, 0, 1e-12);
        EXPECT_NEAR(lines[5][i].x, 1, 1e-12);
        EXPECT_NEAR(lines[5][i].y, -1 + i / 3.0, 1e-12);
    }
}
