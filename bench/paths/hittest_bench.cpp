// The node hit test and the rubber-band selection on a path of 100,000 nodes, each beside a
// plain loop over the same points that maps every point to the view and computes the same
// Manhattan distance (or the same rectangle test). The path walk should cost at most three
// times the loop.
#include "bench/paths/pathbench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kNodes = 100000;
constexpr int kReach = 6;

struct HitFixture {
    HitFixture() { pathbench::FillRows(path, kNodes); }
    pathbench::BenchNodeView view;
    CPolyLine path;
    // On the last node, so that no walk can stop early.
    CPoint Target() { return view.DocToClient(path.m_PointList.GetTail()); }
};

void BM_HitTestNode(benchmark::State& state)
{
    HitFixture f;
    const CPoint target = f.Target();
    for (auto _ : state) {
        CSelectNode rec;
        benchmark::DoNotOptimize(f.path.HitTestNode(&f.view, target.x, target.y, rec));
        benchmark::DoNotOptimize(rec.m_posNode);
    }
}
BENCHMARK(BM_HitTestNode)->Unit(benchmark::kMicrosecond);

void BM_HitTestNodePlainLoop(benchmark::State& state)
{
    HitFixture f;
    const CPoint target = f.Target();
    for (auto _ : state) {
        int nBest = kReach;
        POSITION posBest = nullptr;
        for (POSITION pos = f.path.m_PointList.GetHeadPosition(); pos != nullptr;) {
            const POSITION here = pos;
            const CPoint q = f.view.DocToClient(f.path.m_PointList.GetNext(pos));
            const int d = std::abs(q.x - target.x) + std::abs(q.y - target.y);
            if (d < nBest) {
                nBest = d;
                posBest = here;
            }
        }
        benchmark::DoNotOptimize(posBest);
    }
}
BENCHMARK(BM_HitTestNodePlainLoop)->Unit(benchmark::kMicrosecond);

// A band round the last row's first ten nodes; the selection is emptied between runs.
CRect Band(HitFixture& f)
{
    const CPoint last = f.Target();
    return CRect(-5, last.y - 5, 95, last.y + 5);
}

void BM_SelectNodesInRect(benchmark::State& state)
{
    HitFixture f;
    const CRect band = Band(f);
    for (auto _ : state) {
        f.view.m_State.m_SelNodes.RemoveAll();
        f.path.SelectNodesInRect(&f.view, band);
        benchmark::DoNotOptimize(f.view.m_State.m_SelNodes.GetCount());
    }
}
BENCHMARK(BM_SelectNodesInRect)->Unit(benchmark::kMicrosecond);

void BM_SelectNodesInRectPlainLoop(benchmark::State& state)
{
    HitFixture f;
    const CRect band = Band(f);
    for (auto _ : state) {
        int nInside = 0;
        for (const CPLPoint& p : f.path.m_PointList)
            nInside += band.PtInRect(f.view.DocToClient(p)) ? 1 : 0;
        benchmark::DoNotOptimize(nInside);
    }
}
BENCHMARK(BM_SelectNodesInRectPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
