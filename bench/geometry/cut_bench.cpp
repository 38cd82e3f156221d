// Splitting and cutting figures of many Bezier segments: the crossing of every segment pair
// (most rejected by their bounds), the Bezier crossing walks, and the rebuilding and joining
// of the pieces.
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/pathcut.h"
#include "tests/geometry/testshapes.h"

#include <benchmark/benchmark.h>

namespace {

using geomtest::Flower;
using geomtest::Round;

// An open wave of n Beziers across the flowers, drawn towards increasing x.
CFigure Wave(int n)
{
    CFigure f;
    const double w = 260.0 / n;
    f.m_PointArray.Add(CPLPoint(CFPoint(-130, 0), PL_MOVETO));
    for (int i = 0; i < n; ++i) {
        const double x = -130 + i * w;
        const double h = i % 2 ? -20 : 20;
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w / 3, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 2 * w / 3, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w, 0), PL_BEZIERTO));
    }
    return f;
}

void BM_SplitFigureByFigure(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CFigure figure = Flower(0, 0, 100, n), cutter = Flower(30, 10, 90, n + 1);
    for (auto _ : state) {
        CFigure out;
        SplitFigureByFigure(&figure, &cutter, &out);
        benchmark::DoNotOptimize(out.m_PointArray.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 4 * n * (n + 1));
    state.SetLabel("segment pairs");
}
BENCHMARK(BM_SplitFigureByFigure)->Arg(8)->Arg(32)->Arg(128);

// The flower's part inside a circle of as many arcs, joined along the circle: one region.
void BM_CutByClosedCutterJoined(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPath path;
    path.m_FigureArray.Add(Flower(0, 0, 100, n));
    const CFigure cutter = Round(30, 10, 60, 2 * n + 2);
    for (auto _ : state) {
        CPath out;
        CutPathByFigure(&path, &cutter, &out, 0, 1);
        benchmark::DoNotOptimize(out.m_FigureArray.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 4 * n * (n + 1));
    state.SetLabel("segment pairs");
}
BENCHMARK(BM_CutByClosedCutterJoined)->Arg(8)->Arg(32)->Arg(128);

void BM_CutByOpenCutter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPath path;
    path.m_FigureArray.Add(Flower(0, 0, 100, n));
    const CFigure cutter = Wave(2 * n);
    for (auto _ : state) {
        CPath out;
        CutPathByFigure(&path, &cutter, &out, 1, 0);
        benchmark::DoNotOptimize(out.m_FigureArray.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 4 * n * n);
    state.SetLabel("segment pairs");
}
BENCHMARK(BM_CutByOpenCutter)->Arg(8)->Arg(32)->Arg(128);

} // namespace
