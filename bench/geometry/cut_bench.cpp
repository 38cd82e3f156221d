// Splitting and cutting figures of many Bezier segments: the crossing of every segment pair
// (most rejected by their bounds), the Bezier crossing walks, and the rebuilding and joining
// of the pieces.
#include "Dudoviza/geometry/curvebuild.h"
#include "Dudoviza/geometry/envsect.h"
#include "Dudoviza/geometry/pathcut.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A closed flower of 2 n Beziers about (cx, cy), alternating between radius r and r / 2.
CFigure Flower(double cx, double cy, double r, int n)
{
    CFigure f;
    const auto at = [&](double a, double rr) { return CFPoint(cx + rr * std::cos(a), cy + rr * std::sin(a)); };
    const double step = std::numbers::pi / n;
    f.m_PointArray.Add(CPLPoint(at(0, r), 0));
    for (int i = 0; i < 2 * n; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const double r0 = i % 2 ? r / 2 : r, r1 = i % 2 ? r : r / 2;
        f.m_PointArray.Add(CPLPoint(at(a0 + step / 3, r0), 3));
        f.m_PointArray.Add(CPLPoint(at(a1 - step / 3, r1), 3));
        f.m_PointArray.Add(CPLPoint(at(a1, r1), i == 2 * n - 1 ? 4 : 3));
    }
    return f;
}

// A circle of n arcs about (cx, cy).
CFigure Round(double cx, double cy, double r, int n)
{
    const CFPoint centre(cx, cy);
    CFigure f;
    for (int i = 0; i < n; ++i) {
        CFPoint arc[4];
        ArcSegmentToBezier(&centre, r, 2 * std::numbers::pi * i / n, 2 * std::numbers::pi * (i + 1) / n, arc);
        if (i == 0)
            f.m_PointArray.Add(CPLPoint(arc[0], 0));
        f.m_PointArray.Add(CPLPoint(arc[1], 3));
        f.m_PointArray.Add(CPLPoint(arc[2], 3));
        f.m_PointArray.Add(CPLPoint(arc[3], i == n - 1 ? 4 : 3));
    }
    return f;
}

// An open wave of n Beziers across the flowers, drawn towards increasing x.
CFigure Wave(int n)
{
    CFigure f;
    const double w = 260.0 / n;
    f.m_PointArray.Add(CPLPoint(CFPoint(-130, 0), 0));
    for (int i = 0; i < n; ++i) {
        const double x = -130 + i * w;
        const double h = i % 2 ? -20 : 20;
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w / 3, h), 3));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + 2 * w / 3, h), 3));
        f.m_PointArray.Add(CPLPoint(CFPoint(x + w, 0), 3));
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
