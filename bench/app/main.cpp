// bench_app: the program at scale. The report ends with each command's ratio to its model
// operation (and the idle pass with everything selected to the pass with nothing), then how
// each benchmark's time grows from the smaller drawing to the ten times larger one: about 1
// is a cost that does not grow with the drawing, about 10 one that grows with it.
#include "bench/app/appbench.h"
#include "bench/app/programsession.h"
#include "bench/keptheap.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <string>

namespace {

class CGrowthReporter : public benchratio::CRatioReporter {
public:
    using benchratio::CRatioReporter::CRatioReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchratio::CRatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                m_medians[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
    }

    void Finalize() override
    {
        benchratio::CRatioReporter::Finalize();
        const std::string small = SizeSuffix(appbench::kDrawingSizes[0]);
        const std::string large = SizeSuffix(appbench::kDrawingSizes[1]);
        std::printf("\nGrowth of the median time from %s to %s items (1 = constant, 10 = linear):\n",
                    small.c_str() + 1, large.c_str() + 1);
        for (const auto& [name, dSmall] : m_medians) {
            if (name.size() <= small.size() || name.compare(name.size() - small.size(), small.size(), small) != 0)
                continue;
            const std::string stem = name.substr(0, name.size() - small.size());
            const auto it = m_medians.find(stem + large);
            if (it == m_medians.end() || !(dSmall > 0.0))
                continue;
            std::printf("  %-36s %10.4f ms -> %10.4f ms  x%6.2f\n", stem.c_str(), dSmall * 1e3, it->second * 1e3,
                        it->second / dSmall);
        }
        std::fflush(stdout);
    }

private:
    static std::string SizeSuffix(int nPaths)
    {
        std::string suffix(1, '_');
        suffix += std::to_string(nPaths / 1000);
        suffix += 'k';
        return suffix;
    }

    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    // The program's windows under the offscreen platform, as the end-to-end tests run it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Drawings of 100,000 items are opened and closed again and again: the memory they gave
    // back stays with the process, so that neither side pays to fault it in again.
    mallopt(M_TRIM_THRESHOLD, benchsupport::kKeptHeap);
    std::vector<benchratio::Comparison> comparisons;
    appbench::RegisterScenarioBenchmarks(comparisons);
    appbench::RegisterUpdateHandlerBenchmarks(comparisons);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CGrowthReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    appbench::CProgramSession::Shutdown();
    return 0;
}
