// ContourFigure on closed and open figures of n Bezier segments at one distance, beside
// QPainterPathStroker::createStroke of the same path at width 2d (a stroke has both sides; the
// outline one, with every join made).
#include "Dudoviza/effects/contourfigure.h"
#include "Dudoviza/items/gitem.h"
#include "tests/geometry/qtregion.h"

#include <QPainterPathStroker>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kDistance = 5.0;

// A wave of n Beziers along x, each one period long, alternately up and down.
CFigure Wave(int n)
{
    CFigure f;
    f.m_PointArray.Add(CPLPoint(CFPoint(0, 0), PL_MOVETO));
    for (int i = 0; i < n; ++i) {
        const double x = 30.0 * i, h = i % 2 ? -20.0 : 20.0;
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 10, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 20, h), PL_BEZIERTO));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 30, 0), PL_BEZIERTO));
    }
    return f;
}

// The wave closed below by three lines. (A circle of thousands of arcs is no fair load: its
// arcs are so flat that preparation straightens them, and every joint becomes a crossing.)
CFigure Ring(int n)
{
    CFigure f = Wave(n);
    f.m_PointArray.Add(CPLPoint(CFPoint(30.0 * n, -100), PL_LINETO));
    f.m_PointArray.Add(CPLPoint(CFPoint(0, -100), PL_LINETO));
    f.m_PointArray.Add(CPLPoint(CFPoint(0, 0), PL_CLOSEFIGURE));
    return f;
}

void RunOurs(benchmark::State& state, CFigure figure)
{
    for (auto _ : state) {
        std::unique_ptr<CGItem> outline(ContourFigure(&figure, kContourRight, kDistance, kContourTurningLimit, kContourParallelTolerance, 1));
        benchmark::DoNotOptimize(outline.get());
    }
}

void RunQt(benchmark::State& state, const CFigure& figure)
{
    const QPainterPath path = geomtest::ToQt(figure);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kDistance);
    stroker.setJoinStyle(Qt::MiterJoin);
    for (auto _ : state) {
        const QPainterPath stroke = stroker.createStroke(path);
        benchmark::DoNotOptimize(stroke.elementCount());
    }
}

void BM_ContourClosed_Ours(benchmark::State& state)
{
    RunOurs(state, Ring(static_cast<int>(state.range(0))));
}

void BM_ContourClosed_Qt(benchmark::State& state)
{
    RunQt(state, Ring(static_cast<int>(state.range(0))));
}

void BM_ContourOpen_Ours(benchmark::State& state)
{
    RunOurs(state, Wave(static_cast<int>(state.range(0))));
}

void BM_ContourOpen_Qt(benchmark::State& state)
{
    RunQt(state, Wave(static_cast<int>(state.range(0))));
}

void ContourSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ContourClosed_Ours)->Apply(ContourSizes);
BENCHMARK(BM_ContourClosed_Qt)->Apply(ContourSizes);
BENCHMARK(BM_ContourOpen_Ours)->Apply(ContourSizes);
BENCHMARK(BM_ContourOpen_Qt)->Apply(ContourSizes);

} // namespace
