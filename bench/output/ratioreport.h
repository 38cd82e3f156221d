// The console report of a benchmark program that also compares each of our benchmarks with
// its peer from the same run: the ratio of their median times (run with repetitions) against
// the limit the work is held to.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

struct Comparison {
    // Benchmark function names, as registered.
    std::string ours;
    std::string peer;
    // The highest ratio ours / peer that meets the target.
    double dLimit = 1.0;
};

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit CRatioReporter(std::vector<Comparison> comparisons) : m_comparisons(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        std::printf("\nRatios of the median times (ours / peer, limit):\n");
        for (const Comparison& c : m_comparisons) {
            const auto ours = m_medians.find(c.ours), peer = m_medians.find(c.peer);
            if (ours == m_medians.end() || peer == m_medians.end() || !(peer->second > 0.0)) {
                std::printf("  %-28s / %-28s  not measured\n", c.ours.c_str(), c.peer.c_str());
                continue;
            }
            const double ratio = ours->second / peer->second;
            std::printf("  %-28s / %-28s  %6.2f  (limit %.2f)  %s\n", c.ours.c_str(), c.peer.c_str(), ratio,
                        c.dLimit, ratio <= c.dLimit ? "met" : "NOT MET");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Comparison> m_comparisons;
    std::map<std::string, double> m_medians;
};

// The program's main: the benchmarks asked for on the command line, then the ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<Comparison> comparisons)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Rounds of every benchmark the ratios are taken over.
constexpr int kRounds = 5;

} // namespace benchratio
