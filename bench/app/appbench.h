// What the program-at-scale benchmarks share: the drawing sizes, their names, the rounds and
// the limit a command is held to against its model operation.
#pragma once

#include "bench/output/ratioreport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace appbench {

// Two sizes a factor ten apart: what grows with the drawing shows in the ratio between them.
constexpr int kDrawingSizes[] = {10000, 100000};
// A step through its command takes at most this many times the model operation.
constexpr double kCommandLimit = 1.2;

// "Step_Kind_100k".
inline std::string BenchName(const std::string& step, const std::string& kind, int nPaths)
{
    return step + "_" + kind + "_" + std::to_string(nPaths / 1000) + "k";
}

inline void RegisterRounds(const std::string& name, std::function<void(benchmark::State&)> fn,
                           benchmark::TimeUnit unit = benchmark::kMillisecond)
{
    benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); })
        ->Unit(unit)
        ->Repetitions(benchratio::kRounds)
        ->ReportAggregatesOnly(true);
}

void RegisterScenarioBenchmarks(std::vector<benchratio::Comparison>& comparisons);
void RegisterUpdateHandlerBenchmarks(std::vector<benchratio::Comparison>& comparisons);

} // namespace appbench
