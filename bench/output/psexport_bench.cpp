// Throughput of the PostScript export of a drawing whose one layer holds n small closed path
// items, in bytes of PostScript written per second; beside it cairo's PostScript surface
// stroking the same paths, and the same bytes written to a file in one go.
#include "bench/output/benchbytes.h"
#include "bench/output/benchdrawing.h"
#include "bench/output/ratioreport.h"
#include "Dudoviza/output/psexport.h"

#include <benchmark/benchmark.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPathItems = 100000;

std::string PostScriptPath(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("vellumet_bench_" + std::to_string(getpid()) + "_" + what + ".ps"))
        .string();
}

PSExportRequest Request(const std::string& path)
{
    PSExportRequest request;
    request.strPathName = path.c_str();
    request.strFileTitle = "bench.ps";
    request.nFormat = 1;
    return request;
}

void BM_ExportPostScript(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = PostScriptPath("ours");
    COrvantaDoc doc;
    outputbench::FillDrawing(doc, n, FALSE);
    const PSExportRequest request = Request(path);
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
BENCHMARK(BM_ExportPostScript)->Arg(kPathItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The same closed paths, each stroked with its line attributes inside a saved state, as the
// export writes them.
void BM_CairoPostScript(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string path = PostScriptPath("cairo");
    for (auto _ : state) {
        cairo_surface_t* pSurface = cairo_ps_surface_create(path.c_str(), 595.44, 841.68);
        cairo_t* cr = cairo_create(pSurface);
        for (int i = 0; i < n; ++i) {
            const double x = 20 + (i % 500) * 1.1, y = 20 + (i / 500) * 3.7;
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 0.5);
            cairo_close_path(cr);
            cairo_set_line_width(cr, 0.028347014705014);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(pSurface);
        if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
            state.SkipWithError("cairo failed");
        cairo_surface_destroy(pSurface);
    }
    state.SetItemsProcessed(state.iterations() * n);
    std::filesystem::remove(path);
}
BENCHMARK(BM_CairoPostScript)->Arg(kPathItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

// The bytes of our export written to a file in one go.
void BM_CopyPostScriptBytes(benchmark::State& state)
{
    const std::string path = PostScriptPath("copy");
    std::string bytes;
    {
        COrvantaDoc doc;
        outputbench::FillDrawing(doc, static_cast<int>(state.range(0)), FALSE);
        CPSExport exporter(path.c_str());
        exporter.ExportPostScript(&doc, Request(path));
        bytes = benchbytes::ReadAll(path);
    }
    for (auto _ : state)
        if (!benchbytes::WriteAll(path, bytes))
            state.SkipWithError("write failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_CopyPostScriptBytes)->Arg(kPathItems)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds);

} // namespace
