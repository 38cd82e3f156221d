// The union of two closed figures of many Bezier segments: making every crossing a node of
// both (every segment pair, most rejected by their bounds), then the region walk along the
// outer boundary, which looks up the other figure's nodes at every node it reaches.
#include "Dudoviza/geometry/region/figureunion.h"
#include "tests/geometry/testshapes.h"

#include <benchmark/benchmark.h>

namespace {

using geomtest::Flower;
using geomtest::Round;

// A flower of n / 2 petals (n Beziers) and a circle of n arcs over half of it.
void BM_UniteFigures(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFigure flower = Flower(0, 0, 100, n / 2), round = Round(60, 10, 70, n);
    for (auto _ : state) {
        CArray<CPLPoint> out;
        UniteFigures(flower.m_PointArray, round.m_PointArray, out);
        benchmark::DoNotOptimize(out.GetData());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
    state.SetLabel("segment pairs");
}
BENCHMARK(BM_UniteFigures)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
