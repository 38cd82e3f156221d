// DELETE of 1,000 selected nodes, every tenth, of a 10,000-node path: each record is
// relocated in the changed list before its node goes.
#include "bench/paths/pathbench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 10000;
constexpr int kEvery = 10;

void BM_DeleteSelectedNodes(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pathbench::BenchNodeView view;
        CPolyLine path;
        pathbench::FillRows(path, kNodes);
        view.m_State.m_bActive = 1;
        view.m_State.m_Item.m_pItem = &path;
        int i = 0;
        for (POSITION pos = path.m_PointList.GetHeadPosition(); pos != nullptr; path.m_PointList.GetNext(pos), ++i) {
            if (i % kEvery != kEvery / 2)
                continue;
            CSelectNode rec;
            rec.m_posNode = pos;
            view.m_State.m_SelNodes.AddTail(rec);
        }
        state.ResumeTiming();
        path.DeleteNodes(&view);
        benchmark::DoNotOptimize(path.m_PointList.GetCount());
    }
}
BENCHMARK(BM_DeleteSelectedNodes)->Unit(benchmark::kMillisecond);

} // namespace

