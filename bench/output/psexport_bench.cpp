// Throughput of the PostScript export of a drawing whose one layer holds n small closed path
// items, in bytes of PostScript written per second.
#include "bench/output/benchdrawing.h"
#include "Dudoviza/output/psexport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_ExportPostScript(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellumet_bench_" + std::to_string(getpid()) + ".ps")).string();
    COrvantaDoc doc;
    outputbench::FillDrawing(doc, n, FALSE);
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
