// Saving and opening a ".vlm" file whose one layer holds n small closed path items.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string BenchPath()
{
    return (std::filesystem::temp_directory_path() / ("vellumet_bench_" + std::to_string(getpid()) + ".vlm")).string();
}

void FillDrawing(COrvantaDoc& doc, int n)
{
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    for (int i = 0; i < n; ++i) {
        auto* p = new CPolyLine;
        const double x = i % 1000, y = i / 1000;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y + 0.5), PL_LINETO));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
        pAll->AddItem(p);
    }
}

void BM_SaveDrawing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BenchPath();
    COrvantaDoc doc;
    FillDrawing(doc, n);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(path.c_str()));
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDrawing)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenDrawing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = BenchPath();
    {
        COrvantaDoc doc;
        FillDrawing(doc, n);
        doc.OnSaveDocument(path.c_str());
    }
    COrvantaDoc doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnOpenDocument(path.c_str()));
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenDrawing)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
