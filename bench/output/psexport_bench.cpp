// Throughput of the PostScript export of a drawing whose one layer holds n small closed path
// items, in bytes of PostScript written per second.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/output/psexport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void FillDrawing(COrvantaDoc& doc, int n)
{
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    for (int i = 0; i < n; ++i) {
        auto* p = new CPolyLine;
        const double x = 20 + (i % 500) * 1.1, y = 20 + (i / 500) * 3.7;
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), 0));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y), 1));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x + 0.5, y + 0.5), 1));
        p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), 4));
        pAll->AddItem(p);
    }
}

void BM_ExportPostScript(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellumet_bench_" + std::to_string(getpid()) + ".ps")).string();
    COrvantaDoc doc;
    FillDrawing(doc, n);
    PSExportRequest request;
    request.strPathName = path.c_str();
    request.strFileTitle = "bench.ps";
    request.nFormat = 1;
    int64_t bytes = 0;
    for (auto _ : state) {
        CPSExport exporter(path.c_str());
        if (!exporter.ExportPostScript(&doc, request)) {
            state.SkipWithError("export failed");
            break;
        }
        bytes += static_cast<int64_t>(std::filesystem::file_size(path));
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportPostScript)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
