// The L-system expansion and walk, the generator iteration and the dragon curve at growing
// output sizes; the complexity fit reports how each grows with its output.
#include "Dudoviza/generators/dragon.h"
#include "Dudoviza/generators/fractalpanelstep.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// "F" rewritten by "FF" n times: 2^n steps.
void BM_LSystemExpandAndWalk(benchmark::State& state)
{
    const UINT n = static_cast<UINT>(state.range(0));
    for (auto _ : state) {
        CFractal fractal;
        std::unique_ptr<CGroupItem> pGroup(WalkLSystem(fractal.Expand(n, "F", "FF"), 90));
        benchmark::DoNotOptimize(pGroup.get());
    }
    state.SetComplexityN(std::int64_t(1) << n);
}
BENCHMARK(BM_LSystemExpandAndWalk)->DenseRange(18, 23, 1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A line under the four-segment Koch generator: 4^steps segments.
void BM_GeneratorIteration(benchmark::State& state)
{
    const UINT nSteps = static_cast<UINT>(state.range(0));
    CArray<CPLPoint> koch;
    const CFPoint shape[] = {CFPoint(0, 0), CFPoint(1, 0), CFPoint(1.5, 0.8660254037844386), CFPoint(2, 0), CFPoint(3, 0)};
    for (const CFPoint& p : shape)
        koch.Add(CPLPoint(p, koch.GetSize() == 0 ? PL_MOVETO : PL_LINETO));
    for (auto _ : state) {
        CPLPointList points;
        points.AddTail(CPLPoint(CFPoint(0, 0), PL_MOVETO));
        points.AddTail(CPLPoint(CFPoint(1000, 0), PL_LINETO));
        benchmark::DoNotOptimize(IterateGenerator(points, koch, nSteps, [] { return false; }));
    }
    state.SetComplexityN(std::int64_t(1) << (2 * nSteps));
}
BENCHMARK(BM_GeneratorIteration)->DenseRange(7, 10, 1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Random dragons of 2^n + 1 points.
void BM_DragonCurve(benchmark::State& state)
{
    const int nSteps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        platform::CRandom15 random(1);
        std::unique_ptr<CPolyLine> pLine(MakeDragonPolyLine(CPLPoint(CFPoint(0, 0), PL_MOVETO),
                                                            CPLPoint(CFPoint(100, 0), PL_LINETO), nSteps, TRUE, random));
        benchmark::DoNotOptimize(pLine.get());
    }
    state.SetComplexityN(std::int64_t(1) << nSteps);
}
BENCHMARK(BM_DragonCurve)->DenseRange(16, 20, 1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
