// The sine curve item: normalization, its outline against the wave it stands for, bounds,
// distance and snapping against sampled points, damaged stored waves, and the handle drags.
#include "Dudoviza/geometry/lines.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gsinecurve.h"
#include "tests/items/itemtest.h"
#include "tests/support/archivebytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

using namespace itemtest;

namespace {

// The document point of the wave y = A sin(2 pi x / P + phase) at local x under m.
CFPoint WaveAt(double A, double P, double phase, const CFMatrix& m, double x)
{
    return m.TransformPoint(CFPoint(x, A * std::sin(2 * std::numbers::pi * x / P + phase)));
}

CFPoint CubicAt(const CFPoint* p, double t)
{
    const double u = 1.0 - t;
    return CFPoint(u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                   u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y);
}

// The least distance from p to the curve's wave, sampled finely along local x.
double SampledDistance(const CSineCurve& c, CFPoint p)
{
    double best = 1e300;
    const int n = 20000;
    for (int i = 0; i <= n; ++i) {
        const double x = c.m_dLength * i / n;
        best = std::min(best, PointDistance(p, WaveAt(c.m_dAmplitude, c.m_dWaveLength, c.m_dPhase, c.m_Matrix, x)));
    }
    return best;
}

// A placement that turns, stretches and moves.
CFMatrix Placement()
{
    CFMatrix m;
    m.Scale(1.5, 0.8);
    m.Rotate(0.4);
    m.Translate(40, 30);
    return m;
}

} // namespace

TEST_F(ItemTest, SineCurveNormalization)
{
    struct Case {
        double A, P, phase, L;
        double nA, nPhase, nL;
        double a, tx;
    } cases[] = {
        {10, 50, 0, -100, 10, std::numbers::pi, 100, -1, 0},   // running backwards: the local frame mirrored
        {-5, 50, 0, 100, 5, std::numbers::pi, 100, 1, 0},      // a negative amplitude is half a wave on
        {5, 50, 7.0, 100, 5, 7.0 - 2 * std::numbers::pi, 100, 1, 0},
        {5, 50, -1.0, 100, 5, 2 * std::numbers::pi - 1.0, 100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << " " << c.phase << " " << c.L);
        CSineCurve curve(c.A, c.P, c.phase, c.L);
        EXPECT_DOUBLE_EQ(curve.m_dAmplitude, c.nA);
        EXPECT_NEAR(curve.m_dPhase, c.nPhase, 1e-12);
        EXPECT_DOUBLE_EQ(curve.m_dLength, c.nL);
        EXPECT_EQ(curve.m_Matrix.a, c.a);
        EXPECT_EQ(curve.GetItemType(), ITEM_SINECURVE);
    }
    const CSineCurve plain;
    EXPECT_EQ(plain.m_dAmplitude, 1.0);
    EXPECT_EQ(plain.m_dWaveLength, 1.0);
    EXPECT_EQ(plain.m_dPhase, 0.0);
    EXPECT_EQ(plain.m_dLength, std::numbers::pi);

    // Mirroring a placed wave keeps every point where it was in the document.
    CSineCurve placed(10, 50, 0.3, 120);
    placed.m_Matrix = Placement();
    CSineCurve backwards;
    backwards.Copy(placed);
    backwards.m_dLength = -120;
    backwards.m_dAmplitude = -10;
    backwards.m_dPhase = -0.3;
    backwards.m_Matrix = placed.m_Matrix * CFMatrix(-1, 0, 0, 0, 1, 0);
    backwards.Normalize();
    for (double x : {0.0, 17.0, 60.0, 120.0}) {
        const CFPoint a = WaveAt(10, 50, 0.3, placed.m_Matrix, x);
        const CFPoint b = WaveAt(backwards.m_dAmplitude, 50, backwards.m_dPhase, backwards.m_Matrix, x);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
}

TEST_F(ItemTest, SineCurveOutlineLiesOnItsWave)
{
    for (double phase : {0.0, 1.0, 4.5}) {
        for (double L : {13.0, 100.0, 337.0}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " length " << L);
            CSineCurve curve(12, 40, phase, L);
            curve.m_Matrix = Placement();
            CPath path;
            curve.GetPath(path);
            ASSERT_EQ(path.m_FigureArray.GetSize(), 1);
            const CArray<CPLPoint>& pts = path.m_FigureArray[0].m_PointArray;
            ASSERT_GE(pts.GetSize(), 4);
            EXPECT_EQ((pts.GetSize() - 1) % 3, 0);
            EXPECT_LE(pts.GetSize(), curve.GetOutlineCapacity());
            EXPECT_EQ(pts[0].type, PL_MOVETO);
            EXPECT_EQ(pts[pts.GetSize() - 1].type, PL_BEZIERTO) << "the figure is open";
            // Its ends are the handles and every Bezier point is on the wave, to within the
            // half-wave hump's approximation (about 1.2 % of the amplitude).
            const double tolerance = 12 * 0.015 * 1.5;
            const CFPoint start = WaveAt(12, 40, phase, Placement(), 0), end = WaveAt(12, 40, phase, Placement(), L);
            EXPECT_NEAR(PointDistance(pts[0], start), 0, tolerance);
            EXPECT_NEAR(PointDistance(pts[pts.GetSize() - 1], end), 0, tolerance);
            CFMatrix inverse;
            Placement().GetInverse(inverse);
            for (INT_PTR i = 0; i + 3 < pts.GetSize(); i += 3) {
                const CFPoint piece[4] = {pts[i], pts[i + 1], pts[i + 2], pts[i + 3]};
                for (double t : {0.25, 0.5, 0.75}) {
                    const CFPoint local = inverse.TransformPoint(CubicAt(piece, t));
                    EXPECT_NEAR(local.y, 12 * std::sin(2 * std::numbers::pi * local.x / 40 + phase), 12 * 0.015);
                }
            }
        }
    }
}

TEST_F(ItemTest, SineCurveBoundsSpanTheWholeBand)
{
    // A quarter wave only climbs from 0 to A, yet the bounds hold -A to A.
    CSineCurve quarter(10, 100, 0, 25);
    const CFRect b = quarter.GetBoundRect(1);
    EXPECT_DOUBLE_EQ(b.top, -10);
    EXPECT_DOUBLE_EQ(b.bottom, 10);
    EXPECT_DOUBLE_EQ(b.right, 25);
    // Under a placement, the band's four corners; every sampled wave point inside.
    CSineCurve placed(10, 30, 0.7, 95);
    placed.m_Matrix = Placement();
    const CFRect pb = placed.GetBoundRect(1);
    const CFRect expected = CFMatrix::TransformRect(Placement(), CFRect(0, -10, 95, 10));
    EXPECT_NEAR(pb.left, expected.left, 1e-9);
    EXPECT_NEAR(pb.bottom, expected.bottom, 1e-9);
    for (int i = 0; i <= 200; ++i) {
        const CFPoint p = WaveAt(10, 30, 0.7, Placement(), 95.0 * i / 200);
        EXPECT_TRUE(p.x >= pb.left - 1e-9 && p.x <= pb.right + 1e-9 && p.y >= pb.top - 1e-9 && p.y <= pb.bottom + 1e-9);
    }
    // Moving carries the bounds along; turning clears them.
    placed.Offset(5, 0);
    EXPECT_EQ(placed.m_bBoundsValid, kBoundsMoved);
    EXPECT_NEAR(placed.GetBoundRect(1).left, expected.left + 5, 1e-9);
    placed.Rotate(CFPoint(0, 0), 0.5);
    EXPECT_EQ(placed.m_bBoundsValid, 0);
}

TEST_F(ItemTest, SineCurveDistanceWithinItsBand)
{
    CSineCurve curve(10, 100, 0, 200);
    const struct {
        CFPoint p;
        double d;
    } cases[] = {
        {{25, 5}, 5},          // the crest above is nearer than the point of equal height
        {{25, 9.9}, 0.1},
        {{25, 10}, 32767},     // the band's edge counts as outside
        {{-1, 0.5}, 32767},    // outside the band although near the start
        {{0, 0}, 32767},
        {{200, 0.5}, 32767},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(curve.GetDistance(c.p), c.d, 1e-9) << c.p.x << ", " << c.p.y;
    CSineCurve flat(0, 100, 0, 200);
    EXPECT_EQ(flat.GetDistance(CFPoint(50, 0)), 32767);
    CSineCurve singular(10, 100, 0, 200);
    singular.m_Matrix = CFMatrix(1, 2, 0, 2, 4, 0);
    EXPECT_EQ(singular.GetDistance(CFPoint(50, 0)), 32767);

    // Under a placement: on the wave the distance is 0; elsewhere inside the band it is
    // never less than the true distance (it measures to one of two wave points).
    CSineCurve placed(8, 35, 1.1, 90);
    placed.m_Matrix = Placement();
    for (int i = 1; i < 40; ++i) {
        const double x = 90.0 * i / 40;
        const CFPoint on = WaveAt(8, 35, 1.1, Placement(), x);
        EXPECT_NEAR(placed.GetDistance(on), 0, 1e-6) << x;
        const CFPoint off = Placement().TransformPoint(CFPoint(x, 8 * std::sin(2 * std::numbers::pi * x / 35 + 1.1) * 0.5 + 1.0));
        const double d = placed.GetDistance(off);
        if (d < 32767) {
            EXPECT_GE(d, SampledDistance(placed, off) - 1e-3) << x;
        }
    }
}

TEST_F(ItemTest, SineCurveSnapsToEndsCrestsTroughsAndZeros)
{
    TestView view;
    CSineCurve curve(10, 100, 0, 200);
    CFPoint out;
    // The crest at (25, 10), five points away, within eight pixels at zoom 1.
    EXPECT_NEAR(curve.GetNearestPoint(&view, CFPoint(25, 15), &out, 8), 5, 1e-9);
    EXPECT_NEAR(out.x, 25, 1e-9);
    EXPECT_NEAR(out.y, 10, 1e-9);
    // A trough and a zero crossing.
    curve.GetNearestPoint(&view, CFPoint(76, -8), &out, 8);
    EXPECT_NEAR(out.x, 75, 1e-9);
    EXPECT_NEAR(out.y, -10, 1e-9);
    curve.GetNearestPoint(&view, CFPoint(101, 2), &out, 8);
    EXPECT_NEAR(out.x, 100, 1e-9);
    EXPECT_NEAR(out.y, 0, 1e-9);
    // At zoom 2 the same five points are ten pixels.
    view.m_Coords.m_Zoom.m_dZoom = 2;
    EXPECT_EQ(curve.GetNearestPoint(&view, CFPoint(25, 15), &out, 8), 32767);
    EXPECT_EQ(out.x, 25);
    EXPECT_EQ(out.y, 15);
}

TEST_F(ItemTest, SineCurveStoredWavesThatCannotBeDrawnAreRefusedOrLeftWithoutOutline)
{
    const auto loaded = [](double P, double L) {
        CSineCurve curve(10, 100, 0, 200);
        curve.m_dWaveLength = P;
        curve.m_dLength = L;
        const std::string bytes = testsupport::Store([&](CArchive& ar) { ar << &curve; });
        CSineCurve* pLoaded = nullptr;
        testsupport::Load(bytes, [&](CArchive& ar) { ar >> pLoaded; });
        return std::unique_ptr<CSineCurve>(pLoaded);
    };
    // A wave length no outline can be built for: the layer drops the curve.
    for (double P : {0.0, 0.00005, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(P);
        std::unique_ptr<CSineCurve> pCurve = loaded(P, 200);
        ASSERT_NE(pCurve, nullptr);
        EXPECT_EQ(pCurve->m_bValid, 0);
    }
    // Out-of-range values that make a wave are kept as stored.
    std::unique_ptr<CSineCurve> pBackwards = loaded(100, -50);
    EXPECT_EQ(pBackwards->m_bValid, 1);
    EXPECT_EQ(pBackwards->m_dLength, -50);
    // A wave of more waves than any outline draws: kept, but it has no outline, draws nothing
    // and snaps to its ends only, without building or walking its waves.
    std::unique_ptr<CSineCurve> pLong = loaded(0.001, 1e12);
    EXPECT_EQ(pLong->m_bValid, 1);
    EXPECT_EQ(pLong->GetOutlineCapacity(), 0);
    CPath path;
    pLong->GetPath(path);
    EXPECT_EQ(path.m_FigureArray.GetSize(), 0);
    TestView view;
    Canvas canvas(view);
    pLong->Draw(&canvas.dc, &view);
    CFPoint out;
    EXPECT_EQ(pLong->GetNearestPoint(&view, CFPoint(30, 30), &out, 8), 32767);
    EXPECT_NEAR(pLong->GetNearestPoint(&view, CFPoint(3, 4), &out, 8), 5, 1e-9);
}

TEST_F(ItemTest, SineCurveHandleDrags)
{
    // Each drag keeps the course of the wave: a point of the new wave is on the old one.
    struct Case {
        const char* name;
        int handle;
        double x;              // local x of the release
        double length;         // afterwards
        double from;           // old local x where the new wave starts
    } cases[] = {
        {"start inward", 1, 30, 70, 30},
        {"start past the end", 1, 130, 30, 100},
        {"end inward", 2, 60, 60, 0},
        {"end outward", 2, 150, 150, 0},
        {"end back past the start", 2, -20, 20, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestView view;
        CSineCurve curve(10, 40, 0.5, 100);
        curve.m_Matrix = CFMatrix(1, 0, 100, 0, 1, 120);
        const CFMatrix old = curve.m_Matrix;
        const CFPoint handle = WaveAt(10, 40, 0.5, old, c.handle == 1 ? 0 : 100);
        view.DragState().s_nDragMode = 0;
        curve.OnEditLButtonDown(&view, 0, view.DocToClient(handle));
        ASSERT_EQ(view.DragState().s_nDragMode, 5);
        ASSERT_EQ(view.DragState().m_nActiveHandle, c.handle);
        EXPECT_NEAR(PointDistance(view.DragState().s_fptAnchor, handle), 0, 1e-9);
        const CFPoint release = WaveAt(10, 40, 0.5, old, c.x);
        curve.OnEditMouseMove(&view, 1, view.DocToClient(release));
        EXPECT_EQ(view.m_nDCs, 0);
        curve.OnEditLButtonUp(&view, 0, view.DocToClient(release));
        // Client pixels round the release to a whole pixel.
        EXPECT_NEAR(curve.m_dLength, c.length, 1.0);
        for (double t : {0.0, 0.3, 0.7}) {
            const double x = t * curve.m_dLength;
            const CFPoint now = WaveAt(curve.m_dAmplitude, 40, curve.m_dPhase, curve.m_Matrix, x);
            const CFPoint was = WaveAt(10, 40, 0.5, old, c.from + x);
            EXPECT_NEAR(PointDistance(now, was), 0, 1.0) << t;
        }
        EXPECT_GE(curve.m_dPhase, 0);
        EXPECT_LT(curve.m_dPhase, 2 * std::numbers::pi);
    }
}

TEST_F(ItemTest, SineCurveHandlePressesAndAMissedPress)
{
    TestView view;
    // A wave so short that both handles are within reach: an equal distance takes the start.
    // Its crest in the middle puts both ends at one height.
    CSineCurve shortWave(2, 40, std::numbers::pi / 2 - 2 * std::numbers::pi * 3 / 40, 6);
    shortWave.m_Matrix = CFMatrix(1, 0, 100, 0, 1, 100);
    const CPoint s = view.DocToClient(shortWave.m_Matrix.TransformPoint(CFPoint(0, shortWave.GetYAt(0))));
    const CPoint e = view.DocToClient(shortWave.m_Matrix.TransformPoint(CFPoint(6, shortWave.GetYAt(6))));
    ASSERT_EQ((s.x + e.x) % 2, 0);
    ASSERT_EQ(s.y, e.y) << "the handles lie level in this wave";
    shortWave.OnEditLButtonDown(&view, 0, CPoint((s.x + e.x) / 2, s.y));
    EXPECT_EQ(view.DragState().m_nActiveHandle, 1);
    EXPECT_EQ(view.DragState().s_nDragMode, 5);
    // With a handle active only that one is tested; a miss ends the activity.
    view.DragState().s_nDragMode = 0;
    shortWave.OnEditLButtonDown(&view, 0, CPoint(s.x + 40, s.y + 40));
    EXPECT_EQ(view.DragState().s_nDragMode, 0);
    EXPECT_EQ(view.DragState().m_nActiveHandle, 0);
    // A singular placement switches node editing off.
    CSineCurve flat(2, 40, 0, 60);
    flat.m_Matrix = CFMatrix(1, 1, 0, 1, 1, 0);
    flat.OnEditLButtonDown(&view, 0, view.DocToClient(CFPoint(0, 0)));
    EXPECT_EQ(view.DragState().s_nDragMode, 0);
}
