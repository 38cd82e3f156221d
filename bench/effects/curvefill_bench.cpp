// FillWithCurves of a ring of two 1,000-segment circles with a 50-segment wavy unit repeated
// 1, 10 and 100 times side by side (50 to 5,000 unit segments, each bent through both halves),
// by segment count and by arc length. The ring split costs the same at every density; the
// time should grow linearly with the unit's segments.
#include "Dudoviza/effects/curvefill.h"
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFillRingSegments = 1000;
constexpr int kFillUnitSegments = 50;
constexpr double kFillTwoPi = 6.283185307179586;

CFigure FillBenchCircle(const CFPoint& centre, double r, int nSegments)
{
    CFigure figure;
    for (int k = 0; k < nSegments; ++k) {
        CFPoint pts[4];
        ArcSegmentToBezier(&centre, r, kFillTwoPi * k / nSegments, kFillTwoPi * (k + 1) / nSegments, pts);
        if (k == 0)
            figure.m_PointArray.Add(CPLPoint(pts[0], PL_MOVETO));
        const bool bLast = k == nSegments - 1;
        figure.m_PointArray.Add(CPLPoint(pts[1], PL_BEZIERTO));
        figure.m_PointArray.Add(CPLPoint(pts[2], PL_BEZIERTO));
        figure.m_PointArray.Add(CPLPoint(bLast ? pts[2] : pts[3], bLast ? PL_CLOSEFIGURE : PL_BEZIERTO));
    }
    return figure;
}

// The stripe: a wave of n arches, 30 long each, as the density repeats the unit.
CPolyLine* FillBenchStripe(int n)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    for (int i = 0; i < n; ++i) {
        const double x = 30.0 * i, h = i % 2 ? -20.0 : 20.0;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 10, h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 20, h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 30, 0), PL_BEZIERTO));
    }
    return p;
}

void BM_FillWithCurves(benchmark::State& state)
{
    const int nDensity = static_cast<int>(state.range(0));
    const BOOL bEven = static_cast<BOOL>(state.range(1));
    CPath ring;
    ring.m_FigureArray.Add(FillBenchCircle(CFPoint(0, 0), 1000.0, kFillRingSegments));
    ring.m_FigureArray.Add(FillBenchCircle(CFPoint(0, 0), 600.0, kFillRingSegments));
    CPolyLine region;
    PathToPolyLine(ring, &region);
    std::unique_ptr<CPolyLine> pUnit(FillBenchStripe(kFillUnitSegments * nDensity));
    for (auto _ : state) {
        CGItem* pResult = nullptr;
        FillWithCurves(nullptr, pUnit.get(), &region, &pResult, FALSE, bEven, FALSE);
        if (pResult == nullptr) {
            state.SkipWithError("no fill");
            return;
        }
        benchmark::DoNotOptimize(pResult);
        delete pResult;
    }
    state.SetComplexityN(kFillUnitSegments * nDensity);
    state.SetItemsProcessed(state.iterations() * kFillUnitSegments * nDensity);
}

} // namespace

BENCHMARK(BM_FillWithCurves)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);
