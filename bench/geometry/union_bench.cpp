// The union of two closed figures of many Bezier segments (a flower and a circle over half of
// it): making every crossing a node of both, then the region walk along the outer boundary.
// Measured beside Qt's QPainterPath::united and lib2geom's path intersection graph on the same
// outlines; the run's report gives the time ratios and the growth from 1,000 to 10,000
// segments. Ours unites in a workspace kept between unions, as a caller of many unions does;
// UnionFresh gives each union fresh memory. Both report page faults per union.
#include "Dudoviza/geometry/region/figureunion.h"
#include "Dudoviza/geometry/region/unionworkspace.h"
#include "bench/geometry/peers.h"
#include "tests/geometry/testshapes.h"

#include <2geom/intersection-graph.h>
#include <benchmark/benchmark.h>

namespace {

using geomtest::Flower;
using geomtest::Round;

CFigure UnionFlower(int n)
{
    return Flower(0, 0, 100, n / 2);
}

CFigure UnionRound(int n)
{
    return Round(60, 10, 70, n);
}

void ReportFaults(benchmark::State& state, long nFaultsBefore)
{
    state.counters["faults"] = benchmark::Counter(static_cast<double>(geombench::MinorFaults() - nFaultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_Union_Ours(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFigure flower = UnionFlower(n), round = UnionRound(n);
    CUnionWorkspace room;
    // The first union takes the room; the timed ones reuse it.
    CArray<CPLPoint> first;
    UniteFigures(flower.m_PointArray, round.m_PointArray, first, room);
    const long nFaults = geombench::MinorFaults();
    for (auto _ : state) {
        CArray<CPLPoint> out;
        UniteFigures(flower.m_PointArray, round.m_PointArray, out, room);
        benchmark::DoNotOptimize(out.GetData());
    }
    ReportFaults(state, nFaults);
}

void BM_UnionFresh_Ours(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFigure flower = UnionFlower(n), round = UnionRound(n);
    const long nFaults = geombench::MinorFaults();
    for (auto _ : state) {
        CArray<CPLPoint> out;
        UniteFigures(flower.m_PointArray, round.m_PointArray, out);
        benchmark::DoNotOptimize(out.GetData());
    }
    ReportFaults(state, nFaults);
}

void BM_Union_Qt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QPainterPath flower = geomtest::ToQt(UnionFlower(n)), round = geomtest::ToQt(UnionRound(n));
    for (auto _ : state) {
        const QPainterPath out = flower.united(round);
        benchmark::DoNotOptimize(out.elementCount());
    }
}

void BM_Union_Lib2geom(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Geom::PathVector flower = geombench::ToGeom(UnionFlower(n)), round = geombench::ToGeom(UnionRound(n));
    for (auto _ : state) {
        Geom::PathIntersectionGraph graph(flower, round);
        const Geom::PathVector out = graph.getUnion();
        benchmark::DoNotOptimize(out.size());
    }
}

void UnionSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK(BM_Union_Ours)->Apply(UnionSizes);
BENCHMARK(BM_UnionFresh_Ours)->Apply(UnionSizes);
BENCHMARK(BM_Union_Qt)->Apply(UnionSizes);
BENCHMARK(BM_Union_Lib2geom)->Apply(UnionSizes);

} // namespace
