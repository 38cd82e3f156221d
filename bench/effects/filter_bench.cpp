// The Filter on long paths: every kind carried along a path of n Bezier segments, and node
// insertion of 1 and 10 nodes a segment; both should grow linearly in n.
#include "Dudoviza/dialogs/distortdlg.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A wave of n cubics across [-1, 1] x [-0.5, 0.5], inside every mapping's tame range.
std::unique_ptr<CPolyLine> FilterBenchWave(int n)
{
    auto line = std::make_unique<CPolyLine>();
    line->m_PointList.AddTail(CPLPoint(CFPoint(-1.0, 0.0), PL_MOVETO));
    const double step = 2.0 / n;
    for (int i = 0; i < n; ++i) {
        const double x = -1.0 + i * step;
        line->m_PointList.AddTail(CPLPoint(CFPoint(x + step / 3, 0.5 * std::sin(i)), PL_BEZIERTO));
        line->m_PointList.AddTail(CPLPoint(CFPoint(x + 2 * step / 3, -0.5 * std::sin(i)), PL_BEZIERTO));
        line->m_PointList.AddTail(CPLPoint(CFPoint(x + step, 0.3 * std::cos(i)), PL_BEZIERTO));
    }
    return line;
}

void BM_FilterMapPath(benchmark::State& state)
{
    CDistortDlg panel;
    panel.m_nFilter = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const std::unique_ptr<CPolyLine> wave = FilterBenchWave(n);
    for (auto _ : state) {
        state.PauseTiming();
        CPolyLine copy(*wave);
        state.ResumeTiming();
        panel.MapPath(&copy, panel.GetCoef());
        benchmark::DoNotOptimize(copy.m_PointList.GetHead());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FilterMapPath)->ArgsProduct({{0, 1, 2, 3, 4}, {1000, 10000}})->Unit(benchmark::kMicrosecond);

void BM_FilterInsertNodes(benchmark::State& state)
{
    const int nNodes = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const std::unique_ptr<CPolyLine> wave = FilterBenchWave(n);
    for (auto _ : state) {
        state.PauseTiming();
        CPolyLine copy(*wave);
        state.ResumeTiming();
        CDistortDlg::InsertNodes(&copy, nNodes);
        benchmark::DoNotOptimize(copy.m_PointList.GetCount());
    }
}
BENCHMARK(BM_FilterInsertNodes)->ArgsProduct({{1, 10}, {1000, 10000}})->Unit(benchmark::kMicrosecond);

} // namespace
