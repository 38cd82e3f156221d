// Throughput of the BMP picture of a selected drawing of n small closed path items at 300 dpi,
// in bytes of bitmap written per second: drawing the strips and reading their rows back.
#include "bench/output/benchdrawing.h"
#include "Dudoviza/export/bitmapfile.h"
#include "platform/core/file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_WriteBitmapFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    COrvantaDoc doc;
    CAllLayer* pAll = outputbench::FillDrawing(doc, n, TRUE);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellumet_bench_" + std::to_string(getpid()) + ".bmp")).string();
    int64_t bytes = 0;
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        // The drawing's extent: about 2400 x 3150 pixels at 300 dpi.
        CFRect area(0, 0, 580, 20 + (n / 500 + 1) * 3.7);
        COLORREF white = RGB(255, 255, 255);
        if (!WriteBitmapFile(300, &area, pAll, &file, &white)) {
            state.SkipWithError("picture failed");
            break;
        }
        bytes += static_cast<int64_t>(file.GetLength());
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteBitmapFile)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
