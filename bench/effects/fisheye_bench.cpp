// The fisheye's division of a path at its grid lines: a wavy path of 1,000 and 10,000 Bezier
// segments that runs to and fro across the lens square, cut by grids of 10 and 100 lines each
// way. The one walk over the path should grow linearly with the segments and with the grid
// lines; its peer cuts by one grid line at a time, walking the path as the cuts before made it.
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// n Bezier segments inside the lens square (0, 0) to (2, 2): rows of 100 arches, each row a
// little higher than the one before.
CPolyLine* FisheyeWave(int n)
{
    constexpr int kPerRow = 100;
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(0.01, 0.01), PL_MOVETO));
    const int nRows = (n + kPerRow - 1) / kPerRow;
    for (int i = 0; i < n; ++i) {
        const int row = i / kPerRow, col = i % kPerRow;
        const double step = 1.98 / kPerRow;
        const double y = 0.01 + 1.98 * row / nRows;
        const double x0 = row % 2 ? 1.99 - col * step : 0.01 + col * step;
        const double dx = row % 2 ? -step : step;
        const double h = 1.98 / nRows;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x0 + dx / 3, y + h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x0 + 2 * dx / 3, y + h), PL_BEZIERTO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x0 + dx, y), PL_BEZIERTO));
    }
    return p;
}

// Cuts the path with the panel's grid, one way or the other.
template <class Cut>
void RunFisheyeDivision(benchmark::State& state, Cut cut)
{
    const int nSegments = static_cast<int>(state.range(0));
    CFisheyeDlg dlg;
    dlg.m_nDensity = static_cast<int>(state.range(1));
    dlg.BuildGrid();
    std::unique_ptr<CPolyLine> pWave(FisheyeWave(nSegments));
    size_t nPoints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CPolyLine path(*pWave);
        state.ResumeTiming();
        cut(dlg, &path);
        nPoints = static_cast<size_t>(path.m_PointList.GetCount());
        benchmark::DoNotOptimize(nPoints);
    }
    state.counters["points"] = static_cast<double>(nPoints);
}

void BM_FisheyeDivideByGrid(benchmark::State& state)
{
    RunFisheyeDivision(state, [](CFisheyeDlg& dlg, CPolyLine* pPath) { dlg.DivideByGrid(pPath); });
}

void BM_FisheyeCutLineByLine(benchmark::State& state)
{
    RunFisheyeDivision(state, [](CFisheyeDlg& dlg, CPolyLine* pPath) {
        for (const CGExtItem& link : dlg.m_pGridGroup->m_ChildList) {
            const auto* pLine = static_cast<const CPolyLine*>(link.m_pItem);
            dlg.CutPathBySegment(pPath, pLine->m_PointList.GetHead(), pLine->m_PointList.GetTail());
        }
    });
}

} // namespace

BENCHMARK(BM_FisheyeDivideByGrid)
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FisheyeCutLineByLine)
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Unit(benchmark::kMillisecond);
