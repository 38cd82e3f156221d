// The console report of a benchmark program that also compares each of our benchmarks with
// its peer from the same run: the ratio of their median times (run with repetitions) against
// the limit the work is held to, and the ratio of each round (the i-th repetition of ours
// against the i-th of the peer; with --benchmark_enable_random_interleaving=true they ran in
// the same stretch of the run) with the worst of them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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
    // Whether every round must meet the limit, not only the medians.
    bool bEveryRound = false;
};

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit CRatioReporter(std::vector<Comparison> comparisons) : m_comparisons(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                m_rounds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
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
            const double worst = PrintRounds(m_rounds[c.ours], m_rounds[c.peer]);
            const bool bMet = ratio <= c.dLimit && (!c.bEveryRound || worst <= c.dLimit);
            std::printf("  %-28s / %-28s  %6.2f  (limit %.2f%s)  %s\n", c.ours.c_str(), c.peer.c_str(), ratio,
                        c.dLimit, c.bEveryRound ? " in every round" : "", bMet ? "met" : "NOT MET");
        }
        std::fflush(stdout);
    }

private:
    // Prints the ratio of each round and the worst; returns the worst (0 without rounds).
    static double PrintRounds(const std::vector<double>& ours, const std::vector<double>& peer)
    {
        const size_t nRounds = std::min(ours.size(), peer.size());
        if (nRounds < 2)
            return 0.0;
        double worst = 0.0;
        std::printf("    rounds:");
        for (size_t i = 0; i < nRounds; ++i) {
            const double ratio = peer[i] > 0.0 ? ours[i] / peer[i] : 0.0;
            worst = std::max(worst, ratio);
            std::printf(" %.2f", ratio);
        }
        std::printf("  (worst %.2f)\n", worst);
        return worst;
    }


    std::vector<Comparison> m_comparisons;
    std::map<std::string, double> m_medians;
    // Each benchmark's round times, in the order they ran.
    std::map<std::string, std::vector<double>> m_rounds;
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
