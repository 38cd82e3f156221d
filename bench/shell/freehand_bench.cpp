// Turning a free-hand stroke of 10,000 recorded mouse positions into a path: the curve fit
// alone, and the whole path the tool makes from it (the fit and the path item's points), at
// the tool's default tolerance of one pixel at zoom 1.
#include "Dudoviza/geometry/fitcurve.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/freehandtool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kStrokePoints = 10000;
constexpr double kTolerance = 1.0;

// A hand-drawn looking stroke: loops and waves at one to three pixels per mouse event, with
// the jitter of a real hand.
std::vector<CFPoint> MakeStroke()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    std::vector<CFPoint> stroke;
    stroke.reserve(kStrokePoints);
    double x = 0.0, y = 0.0, heading = 0.0;
    for (int i = 0; i < kStrokePoints; ++i) {
        heading += 0.03 * std::sin(i / 150.0) + 0.01;
        const double step = 2.0 + std::sin(i / 40.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        stroke.emplace_back(std::round(x + jitter(rng)), std::round(y + jitter(rng)));
    }
    return stroke;
}

void BM_FitStroke(benchmark::State& state)
{
    const std::vector<CFPoint> stroke = MakeStroke();
    CArray<CCurveSeg> segs;
    for (auto _ : state) {
        FitCurveToPoints(stroke.data(), kStrokePoints, kTolerance, segs);
        benchmark::DoNotOptimize(segs.GetSize());
    }
    state.counters["segments"] = static_cast<double>(segs.GetSize());
}
BENCHMARK(BM_FitStroke)->Unit(benchmark::kMillisecond);

void BM_FreeHandPath(benchmark::State& state)
{
    const std::vector<CFPoint> stroke = MakeStroke();
    for (auto _ : state) {
        std::unique_ptr<CPolyLine> path(MakeFreeHandPath(stroke.data(), kStrokePoints, kTolerance));
        benchmark::DoNotOptimize(path.get());
    }
}
BENCHMARK(BM_FreeHandPath)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
