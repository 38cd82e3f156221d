/*
 * Checks the generator step, in which every segment of a polyline is replaced by a scaled and
 * turned copy of a generator shape. Points are built as plain vectors by Figure and then copied
 * into whichever container the tested function takes: a CPLPointList that IterateGenerator changes
 * in place, a CArray for the generator, or a CPath for the polyline checks. Results are held
 * against an independent recursive construction, against counts worked out by hand, and against
 * the stop callback and the segment limit.
 */
#include "Dudoviza/generators/fractalpanelstep.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/geometry/figure.h"
#include "Dudoviza/geometry/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

namespace {

using Complex = std::complex<double>;

using Points = std::vector<CPLPoint>;

// The first point is a move, the rest are lines. Closing repeats the start as an extra
// PL_CLOSEFIGURE point, so a triangle has four points but three segments; it reads figure[0], so a
// closed figure needs at least one point.
Points Figure(std::initializer_list<CFPoint> points, bool bClosed = false)
{
    Points figure;
    int type = PL_MOVETO;
    for (const CFPoint& p : points) {
        figure.emplace_back(p, type);
        type = PL_LINETO;
    }
    if (bClosed)
        figure.emplace_back(figure[0], PL_CLOSEFIGURE);
    return figure;
}

void FillArray(const Points& points, CArray<CPLPoint>& out)
{
    for (const CPLPoint& p : points)
        out.Add(p);
}

CPath PathOf(const Points& points)
{
    CPath path;
    CFigure figure;
    FillArray(points, figure.m_PointArray);
    path.m_FigureArray.Add(figure);
    return path;
}

void FillList(const Points& points, CPLPointList& list)
{
    for (const CPLPoint& p : points)
        list.AddTail(p);
}

// Five points make four segments of length 1 over a chord of 3, so each step multiplies the
// segment count by 4 and divides the segment length by 3.
const Points kKoch = Figure({CFPoint(0, 0), CFPoint(1, 0), CFPoint(1.5, 0.8660254037844386), CFPoint(2, 0), CFPoint(3, 0)});

UINT Iterate(CPLPointList& points, const Points& generator, UINT nSteps, const std::function<bool()>& shouldStop)
{
    CArray<CPLPoint> shape;
    FillArray(generator, shape);
    return IterateGenerator(points, shape, nSteps, shouldStop);
}

// The same construction done recursively on complex numbers: a segment a..b becomes the
// generator mapped by z -> a + (z - g0) (b - a) / (gn - g0).
void Expected(Complex a, Complex b, const std::vector<Complex>& gen, int nDepth, std::vector<Complex>& out)
{
    // Only end points are written, so the caller must put the start into out first; with a
    // generator of four segments a depth of n then adds 4^n points.
    if (nDepth == 0) {
        out.push_back(b);
        return;
    }
    const Complex scale = (b - a) / (gen.back() - gen.front());
    Complex start = a;
    for (size_t i = 1; i < gen.size(); ++i) {
        // The last piece ends on b itself rather than on a computed point, so rounding cannot move
        // the end of a segment.
        const Complex end = i + 1 == gen.size() ? b : a + (gen[i] - gen.front()) * scale;
        Expected(start, end, gen, nDepth - 1, out);
        start = end;
    }
}

const auto kNeverStop = [] { return false; };

TEST(GeneratorStep, KochOnALineMatchesARecursiveConstruction)
{
    std::vector<Complex> gen;
    for (const CPLPoint& p : kKoch)
        gen.emplace_back(p.x, p.y);
    for (UINT nSteps : {0u, 1u, 2u, 4u}) {
        CPLPointList points;
        FillList(Figure({CFPoint(10, 20), CFPoint(100, 50)}), points);
        EXPECT_EQ(Iterate(points, kKoch, nSteps, kNeverStop), nSteps);
        std::vector<Complex> expected = {Complex(10, 20)};
        Expected(Complex(10, 20), Complex(100, 50), gen, static_cast<int>(nSteps), expected);
        ASSERT_EQ(points.GetCount(), static_cast<INT_PTR>(expected.size()));
        size_t i = 0;
        for (const CPLPoint& p : points) {
            EXPECT_EQ(p.type, i == 0 ? PL_MOVETO : PL_LINETO);
            EXPECT_NEAR(p.x, expected[i].real(), 1e-9) << nSteps << " " << i;
            EXPECT_NEAR(p.y, expected[i].imag(), 1e-9);
            ++i;
        }
        // The ends are the line's own points, untouched.
        EXPECT_EQ(points.GetHead().x, 10.0);
        EXPECT_EQ(points.GetTail().x, 100.0);
        EXPECT_EQ(points.GetTail().y, 50.0);
    }
}

TEST(GeneratorStep, ClosedTriangleStaysClosedWithItsClosingSideReplaced)
{
    CPLPointList points;
    FillList(Figure({CFPoint(0, 0), CFPoint(90, 0), CFPoint(45, 70)}, true), points);
    EXPECT_EQ(Iterate(points, kKoch, 2, kNeverStop), 2u);
    // Two steps turn each of the 3 sides into 4 * 4 = 16 segments; the 1 is the starting point.
    EXPECT_EQ(points.GetCount(), 3 * 16 + 1);
    EXPECT_EQ(points.GetTail().type, PL_CLOSEFIGURE);
    // The last inserted point lies on the way back to the start, within the closing side's
    // reach.
    POSITION pos = points.GetTailPosition();
    points.GetPrev(pos);
    const CPLPoint& beforeClose = points.GetAt(pos);
    EXPECT_EQ(beforeClose.type, PL_LINETO);
    // The closing side from (45, 70) is about 83.2 long and its pieces after two steps are a ninth
    // of that, so this point should lie about 9.2 from the start at (0, 0).
    EXPECT_LT(std::hypot(beforeClose.x, beforeClose.y), 45.0);
}

TEST(GeneratorStep, StopsBeforeASegmentAndReportsTheStepsDone)
{
    CPLPointList points;
    FillList(Figure({CFPoint(0, 0), CFPoint(81, 0)}), points);
    int nAsked = 0;
    // One segment in step 0, four in step 1, sixteen in step 2, then the stop in step 3.
    const UINT nDone = Iterate(points, kKoch, 10, [&] { return ++nAsked > 1 + 4 + 16; });
    // The 22nd call is the first to return true, at the start of the fourth pass, so three passes
    // count as done.
    EXPECT_EQ(nDone, 3u);
}

TEST(GeneratorStep, ChecksRefuseWhatCannotBeIterated)
{
    struct Case {
        Points points;
        BOOL bGenerator;
        BOOL bInitiator;
    };
    Points curve = Figure({CFPoint(0, 0)});
    curve.emplace_back(CFPoint(1, 1), PL_BEZIERTO);
    curve.emplace_back(CFPoint(2, 1), PL_BEZIERTO);
    curve.emplace_back(CFPoint(3, 0), PL_BEZIERTO);
    curve.emplace_back(CFPoint(4, 0), PL_LINETO);
    const Case cases[] = {
        {kKoch, TRUE, TRUE},
        {Figure({CFPoint(0, 0), CFPoint(1, 1), CFPoint(2, 0)}, true), FALSE, TRUE}, // closed
        {Figure({CFPoint(0, 0), CFPoint(1, 1), CFPoint(0, 0)}), FALSE, TRUE},       // no chord
        {curve, FALSE, FALSE},
        {Figure({CFPoint(0, 0)}), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsGeneratorPolyline(PathOf(c.points)), c.bGenerator);
        EXPECT_EQ(IsInitiatorPolyline(PathOf(c.points)), c.bInitiator);
    }
    CPath twoFigures = PathOf(kKoch);
    twoFigures.m_FigureArray.Add(twoFigures.m_FigureArray[0]);
    EXPECT_FALSE(IsGeneratorPolyline(twoFigures));
    EXPECT_FALSE(IsInitiatorPolyline(CPath()));
}

TEST(GeneratorStep, StepLimitKeepsTheSegmentTotalWithinTheLimit)
{
    const UINT nMax = MaxGeneratorSteps(3, 4);
    std::int64_t nSegments = 3;
    for (UINT i = 0; i < nMax; ++i)
        nSegments *= 4;
    // The two bounds together pin the largest allowed step count: 3 * 4^nMax still fits and one
    // more step would not.
    EXPECT_LE(nSegments, kMaxFractalLength);
    EXPECT_GT(nSegments * 4, kMaxFractalLength);
    CArray<CPLPoint> triangle;
    FillArray(Figure({CFPoint(0, 0), CFPoint(1, 0), CFPoint(0, 1)}, true), triangle);
    EXPECT_EQ(CountPolylineSegments(triangle), 3);
}

} // namespace
