// Splitting and cutting figures of many Bezier segments: the crossing of every segment pair
// whose bounds meet, the Bezier crossing walks, and the rebuilding and joining of the pieces.
// The cut inside a circle is measured beside Qt's QPainterPath::intersected and lib2geom's
// path intersection graph, the split beside lib2geom's crossing search of two paths.
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/pathcut.h"
#include "bench/geometry/peers.h"
#include "tests/geometry/resultdigests.h"
#include "tests/geometry/testshapes.h"

#include <2geom/intersection-graph.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using geomtest::Flower;
using geomtest::Round;
using geomtest::Wave;

// The flower's part inside a circle of as many arcs, joined along the circle: one region.
CFigure CutRound(int n)
{
    return Round(30, 10, 60, 2 * n + 2);
}

void PetalSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond)->MinTime(0.3);
}

void BM_Split_Ours(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFigure figure = Flower(0, 0, 100, n), cutter = Flower(30, 10, 90, n + 1);
    INT_PTR nNodes = 0;
    for (auto _ : state) {
        CFigure out;
        SplitFigureByFigure(&figure, &cutter, &out);
        benchmark::DoNotOptimize(out.m_PointArray.GetData());
        nNodes = out.m_PointArray.GetSize() - figure.m_PointArray.GetSize();
    }
    // Every crossing adds a node, three points of a Bezier piece.
    state.counters["crossings"] = static_cast<double>(nNodes / 3);
}
BENCHMARK(BM_Split_Ours)->Apply(PetalSizes);

void BM_Split_Lib2geom(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Geom::PathVector figure = geombench::ToGeom(Flower(0, 0, 100, n)), cutter = geombench::ToGeom(Flower(30, 10, 90, n + 1));
    size_t nCrossings = 0;
    for (auto _ : state) {
        const auto crossings = figure.intersect(cutter);
        benchmark::DoNotOptimize(crossings.size());
        nCrossings = crossings.size();
    }
    state.counters["crossings"] = static_cast<double>(nCrossings);
}
BENCHMARK(BM_Split_Lib2geom)->Apply(PetalSizes);

// The flower cut by the circle in one of the two modes, by each peer; the registered cases
// below only name the mode.
void CutByRoundOurs(benchmark::State& state, int nKeep, int nJoin)
{
    const int n = static_cast<int>(state.range(0));
    CPath path;
    path.m_FigureArray.Add(Flower(0, 0, 100, n));
    const CFigure cutter = CutRound(n);
    for (auto _ : state) {
        CPath out;
        CutPathByFigure(&path, &cutter, &out, nKeep, nJoin);
        benchmark::DoNotOptimize(out.m_FigureArray.GetData());
    }
}

using QtBoolean = QPainterPath (QPainterPath::*)(const QPainterPath&) const;

void CutByRoundQt(benchmark::State& state, QtBoolean operation)
{
    const int n = static_cast<int>(state.range(0));
    const QPainterPath figure = geomtest::ToQt(Flower(0, 0, 100, n)), cutter = geomtest::ToQt(CutRound(n));
    for (auto _ : state) {
        const QPainterPath out = (figure.*operation)(cutter);
        benchmark::DoNotOptimize(out.elementCount());
    }
}

using GeomBoolean = Geom::PathVector (Geom::PathIntersectionGraph::*)();

void CutByRoundLib2geom(benchmark::State& state, GeomBoolean operation)
{
    const int n = static_cast<int>(state.range(0));
    const Geom::PathVector figure = geombench::ToGeom(Flower(0, 0, 100, n)), cutter = geombench::ToGeom(CutRound(n));
    for (auto _ : state) {
        Geom::PathIntersectionGraph graph(figure, cutter);
        const Geom::PathVector out = (graph.*operation)();
        benchmark::DoNotOptimize(out.size());
    }
}

void BM_CutJoined_Ours(benchmark::State& state) { CutByRoundOurs(state, kKeepInside, 1); }
BENCHMARK(BM_CutJoined_Ours)->Apply(PetalSizes);
void BM_CutJoined_Qt(benchmark::State& state) { CutByRoundQt(state, &QPainterPath::intersected); }
BENCHMARK(BM_CutJoined_Qt)->Apply(PetalSizes);
void BM_CutJoined_Lib2geom(benchmark::State& state) { CutByRoundLib2geom(state, &Geom::PathIntersectionGraph::getIntersection); }
BENCHMARK(BM_CutJoined_Lib2geom)->Apply(PetalSizes);

// The flower's outside of a circle, as Qt and lib2geom subtract it.
void BM_CutOutside_Ours(benchmark::State& state) { CutByRoundOurs(state, kKeepOutside, 0); }
BENCHMARK(BM_CutOutside_Ours)->Apply(PetalSizes);
void BM_CutOutside_Qt(benchmark::State& state) { CutByRoundQt(state, &QPainterPath::subtracted); }
BENCHMARK(BM_CutOutside_Qt)->Apply(PetalSizes);
void BM_CutOutside_Lib2geom(benchmark::State& state) { CutByRoundLib2geom(state, &Geom::PathIntersectionGraph::getAminusB); }
BENCHMARK(BM_CutOutside_Lib2geom)->Apply(PetalSizes);

// The flower's outside of the circle closed along the circle ("keep outside", pieces joined):
// the region of each cut-off petal tip, as Qt and lib2geom subtract it.
void BM_CutOutsideJoined_Ours(benchmark::State& state) { CutByRoundOurs(state, kKeepOutside, 1); }
BENCHMARK(BM_CutOutsideJoined_Ours)->Apply(PetalSizes);
void BM_CutOutsideJoined_Qt(benchmark::State& state) { CutByRoundQt(state, &QPainterPath::subtracted); }
BENCHMARK(BM_CutOutsideJoined_Qt)->Apply(PetalSizes);
void BM_CutOutsideJoined_Lib2geom(benchmark::State& state) { CutByRoundLib2geom(state, &Geom::PathIntersectionGraph::getAminusB); }
BENCHMARK(BM_CutOutsideJoined_Lib2geom)->Apply(PetalSizes);

// The flower less the tip of its first petal, cut off by the edge of a circle twice its size
// (as many arcs as the round above) that crosses the flower's outline twice: one piece kept
// and closed along a short arc, where the cost is in what the cut builds around the figure and
// the cutter rather than in following pieces. Kept outside, joined, beside lib2geom's A - B.
// Run with --benchmark_repetitions=11 --benchmark_enable_random_interleaving=true.
CFigure TipCutter(int n)
{
    constexpr double kFlowerRadius = 100, kRadius = 2 * kFlowerRadius;
    // Between the first petal's tip and the tips beside it.
    const double x = kFlowerRadius * (1 + std::cos(2 * std::numbers::pi / n)) / 2;
    return Round(x + kRadius, 0, kRadius, 2 * n + 2);
}

void CutByTipCutterOurs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPath path;
    path.m_FigureArray.Add(Flower(0, 0, 100, n));
    const CFigure cutter = TipCutter(n);
    INT_PTR nFigures = 0;
    for (auto _ : state) {
        CPath out;
        CutPathByFigure(&path, &cutter, &out, kKeepOutside, 1);
        benchmark::DoNotOptimize(out.m_FigureArray.GetData());
        nFigures = out.m_FigureArray.GetSize();
    }
    state.counters["figures"] = static_cast<double>(nFigures);
}

void BM_CutOutsideJoinedTip_Ours(benchmark::State& state) { CutByTipCutterOurs(state); }
BENCHMARK(BM_CutOutsideJoinedTip_Ours)->Apply(PetalSizes);
void BM_CutOutsideJoinedTip_Lib2geom(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Geom::PathVector figure = geombench::ToGeom(Flower(0, 0, 100, n)), cutter = geombench::ToGeom(TipCutter(n));
    size_t nPaths = 0;
    for (auto _ : state) {
        Geom::PathIntersectionGraph graph(figure, cutter);
        const Geom::PathVector out = graph.getAminusB();
        benchmark::DoNotOptimize(out.size());
        nPaths = out.size();
    }
    state.counters["figures"] = static_cast<double>(nPaths);
}
BENCHMARK(BM_CutOutsideJoinedTip_Lib2geom)->Apply(PetalSizes);

void BM_CutByOpenCutter_Ours(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPath path;
    path.m_FigureArray.Add(Flower(0, 0, 100, n));
    const CFigure cutter = Wave(2 * n);
    for (auto _ : state) {
        CPath out;
        CutPathByFigure(&path, &cutter, &out, kKeepOutside, 0);
        benchmark::DoNotOptimize(out.m_FigureArray.GetData());
    }
}
BENCHMARK(BM_CutByOpenCutter_Ours)->Apply(PetalSizes);

} // namespace
