// The PostScript converter on the export of a drawing of 100,000 small closed paths: kelvask
// (Ghostscript behind the painting procedures, then the import file written) against
// Ghostscript alone running the same file to the null device. The ratio is held to 3.
#include "bench/output/benchdrawing.h"
#include "bench/output/ratioreport.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/folders.h"
#include "platform/core/processrunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPathItems = 100000;

std::string BenchPath(const char* what)
{
    return (std::filesystem::temp_directory_path() / ("vellumet_convert_" + std::to_string(getpid()) + what)).string();
}

// The drawing's export, made once.
const std::string& ExportedDrawing()
{
    static const std::string path = [] {
        const std::string ps = BenchPath(".ps");
        COrvantaDoc doc;
        outputbench::FillDrawing(doc, kPathItems, FALSE);
        PSExportRequest request;
        request.strPathName = ps.c_str();
        request.strFileTitle = "bench.ps";
        request.nFormat = 1;
        CPSExport exporter(ps.c_str());
        exporter.ExportPostScript(&doc, request);
        return ps;
    }();
    return path;
}

void Run(benchmark::State& state, const std::vector<std::string>& argv)
{
    for (auto _ : state) {
        if (!platform::RunProcess(argv).Succeeded()) {
            state.SkipWithError("the run failed");
            break;
        }
    }
}

void BM_KelvaskConvert(benchmark::State& state)
{
    const std::string out = BenchPath(".imp");
    Run(state, {std::string(platform::GetProgramFolder()) + "/kelvask", "-dNOPAUSE", ExportedDrawing(), "-O:", out});
    std::filesystem::remove(out);
}
BENCHMARK(BM_KelvaskConvert)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds)->UseRealTime();

void BM_GhostscriptNullpage(benchmark::State& state)
{
    Run(state, {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", ExportedDrawing()});
}
BENCHMARK(BM_GhostscriptNullpage)->Unit(benchmark::kMillisecond)->Repetitions(benchratio::kRounds)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int nResult = benchratio::RunWithRatios(argc, argv, {{"BM_KelvaskConvert", "BM_GhostscriptNullpage", 3.0}});
    std::filesystem::remove(ExportedDrawing());
    return nResult;
}
