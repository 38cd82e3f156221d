// The curve relief: the split of a shade of many short segments at a many-sided outline, and
// one relieve pass over the split shade. The shade's segments grow, the outline stays at 1,000
// segments: the bounds filters should keep each step in proportion to the shade.
#include "Dudoviza/generators/curverelief.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Fixed at every shade size, so any growth in time comes from the shade alone.
constexpr int kOutlineSegments = 1000;
constexpr int kShadeLines = 100;
constexpr double kRadius = 400.0;

// Hands the relief the same constant parameters at each call. The relief is built on a pointer to
// it, so both benchmarks declare the owner first and it outlives the relief.
class BenchOwner : public CCurveReliefOwner {
public:
    BOOL GetReliefParams(CCurveReliefParams& params) const override
    {
        params.dHeight = 5.0;
        params.bUpward = TRUE;
        params.nShadeCount = kShadeLines;
        params.nSlope1 = 60;
        params.nSlope2 = 60;
        return TRUE;
    }
};

CPolyLine* Polygon(int nSides, double r)
{
    auto* p = new CPolyLine;
    for (int i = 0; i < nSides; ++i) {
        const double a = 2.0 * M_PI * i / nSides;
        p->m_PointList.AddTail(CPLPoint(CFPoint(r * std::cos(a), r * std::sin(a)), i == 0 ? PL_MOVETO : PL_LINETO));
    }
    // The closing point repeats the start as exactly (r, 0), free of the rounding of cos and sin
    // at a full turn, and brings the segments to nSides.
    p->m_PointList.AddTail(CPLPoint(CFPoint(r, 0), PL_CLOSEFIGURE));
    return p;
}

// kShadeLines level lines across the outline, nSegments segments in all.
std::unique_ptr<CGroupItem> Shade(int nSegments)
{
    auto pGroup = std::make_unique<CGroupItem>();
    // Whole segments per line: 2500 gives 25. nSegments must be at least kShadeLines, or the
    // abscissa below divides by zero.
    const int nPerLine = nSegments / kShadeLines;
    for (int k = 0; k < kShadeLines; ++k) {
        auto* p = new CPolyLine;
        // Half a step in from the edge: y runs from -396 to 396 in steps of 8. With x from -600 to
        // 600 each line enters and leaves the outline, so there are about 200 crossings at any
        // shade size.
        const double y = -kRadius + (k + 0.5) * 2.0 * kRadius / kShadeLines;
        for (int i = 0; i <= nPerLine; ++i)
            p->m_PointList.AddTail(CPLPoint(CFPoint(-1.5 * kRadius + 3.0 * kRadius * i / nPerLine, y),
                                            i == 0 ? PL_MOVETO : PL_LINETO));
        pGroup->AddItem(CGExtItem(p));
    }
    return pGroup;
}

void BM_CurveReliefSplit(benchmark::State& state)
{
    const int nSegments = static_cast<int>(state.range(0));
    BenchOwner owner;
    for (auto _ : state) {
        // The split changes the shade in place, so each round needs a fresh one, built and freed
        // with the clock stopped.
        state.PauseTiming();
        std::unique_ptr<CGroupItem> pShade = Shade(nSegments);
        CCurveRelief relief(&owner);
        CPolyLineArray outlines;
        outlines.Add(Polygon(kOutlineSegments, kRadius));
        state.ResumeTiming();
        relief.SplitCurves(pShade.get(), outlines);
        benchmark::DoNotOptimize(pShade.get());
        state.PauseTiming();
        relief.FreeOutlines();
        pShade.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(nSegments);
}
BENCHMARK(BM_CurveReliefSplit)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CurveReliefPass(benchmark::State& state)
{
    const int nSegments = static_cast<int>(state.range(0));
    BenchOwner owner;
    CCurveRelief relief(&owner);
    std::unique_ptr<CGroupItem> pShade = Shade(nSegments);
    CPolyLineArray outlines;
    outlines.Add(Polygon(kOutlineSegments, kRadius));
    // Split once, untimed, since the passes only need its result.
    relief.SplitCurves(pShade.get(), outlines);
    for (auto _ : state) {
        relief.Prepare();
        // The pass works on a copy, so the split shade stays unrelieved for the next round. The
        // cloning is timed along with the pass.
        std::unique_ptr<CGItem> pCopy(pShade->Clone(1));
        relief.ReliefItem(pCopy.get());
        benchmark::DoNotOptimize(pCopy.get());
    }
    relief.FreeOutlines();
    state.SetComplexityN(nSegments);
}
BENCHMARK(BM_CurveReliefPass)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
