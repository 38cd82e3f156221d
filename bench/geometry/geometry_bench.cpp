/*
 * Times the geometry kernel's polynomial root solvers and cubic Bezier routines, one kernel call
 * per iteration. The solvers read seeded random tables built before the timed loop, while the
 * Bezier benchmarks work on fixed control points, some stepping a parameter or a height between
 * calls. Results pass through DoNotOptimize so that the compiler cannot drop the calls, and the
 * item rate reported is therefore calls per second.
 */
#include "Dudoviza/geometry/beziermath.h"
#include "Dudoviza/geometry/crossings.h"
#include "Dudoviza/geometry/distances.h"
#include "Dudoviza/geometry/roots.h"
#include "platform/core/debug.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A fixed table of coefficient sets, walked round-robin so that the branch predictor does
// not learn a single case.
std::vector<double> Coefficients(int count, int seed)
{
    // The caller's constant seed makes every run of the same build solve the same polynomials, so
    // timings can be compared between runs.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    std::vector<double> c(count);
    for (double& x : c)
        x = u(rng);
    return c;
}

constexpr int kSets = 1024;

void BM_SolveQuadratic(benchmark::State& state)
{
    // Three coefficients per set: the last set, i = 1023, reads elements 3069 to 3071 of 3072. The
    // table's multiplier and the stride in the loop must change together.
    const std::vector<double> c = Coefficients(3 * kSets, 1);
    int i = 0;
    for (auto _ : state) {
        int count;
        double r1, r2;
        SolveQuadratic(c[3 * i], c[3 * i + 1], c[3 * i + 2], count, r1, r2);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(r1);
        i = (i + 1) % kSets;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveQuadratic);

void BM_SolveCubic(benchmark::State& state)
{
    const std::vector<double> c = Coefficients(4 * kSets, 2);
    int i = 0;
    for (auto _ : state) {
        int count;
        double r1, r2, r3;
        CCubicRoots roots = SolveCubic(c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3], count, r1, r2, r3);
        benchmark::DoNotOptimize(roots);
        i = (i + 1) % kSets;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveCubic);

void BM_SolveQuartic(benchmark::State& state)
{
    // A few random quartics have nearly equal roots, where the solver's residual check
    // reports; the reports are not what is measured.
    platform::SetAssertQuiet(true);
    const std::vector<double> c = Coefficients(5 * kSets, 3);
    int i = 0;
    for (auto _ : state) {
        int count;
        double r[4];
        SolveQuartic(c[5 * i], c[5 * i + 1], c[5 * i + 2], c[5 * i + 3], c[5 * i + 4], count, r);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kSets;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveQuartic);

// BM_BezierToCoefs and BM_BezierRayCrossings repeat these control points, so a change here alone
// leaves them measuring another curve.
CBezierCoefs SampleCurve()
{
    CBezierCoefs k;
    BezierToCoefs(CFPoint(10, -5), CFPoint(80, 40), CFPoint(-30, 60), CFPoint(50, -20), &k);
    return k;
}

void BM_BezierPoint(benchmark::State& state)
{
    const CBezierCoefs k = SampleCurve();
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BezierPoint(k, t));
        // 1/1024 is exact in binary, so t lands on 1.0 itself after 1024 steps and then restarts,
        // giving 1025 parameters with both ends included.
        t = t < 1.0 ? t + 1.0 / 1024 : 0.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierPoint);

void BM_BezierToCoefs(benchmark::State& state)
{
    CFPoint p0(10, -5), p1(80, 40), p2(-30, 60), p3(50, -20);
    for (auto _ : state) {
        CBezierCoefs k;
        // Taking p0 as a modifiable value makes the compiler assume it may have changed, so the
        // conversion cannot be worked out once and reused for all iterations.
        benchmark::DoNotOptimize(p0);
        BezierToCoefs(p0, p1, p2, p3, &k);
        benchmark::DoNotOptimize(k);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierToCoefs);

void BM_BezierArcLength128(benchmark::State& state)
{
    const CBezierCoefs k = SampleCurve();
    for (auto _ : state)
        benchmark::DoNotOptimize(BezierArcLength(&k, 128));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierArcLength128);

void BM_BezierCoefsBoundRect(benchmark::State& state)
{
    const CBezierCoefs k = SampleCurve();
    for (auto _ : state)
        benchmark::DoNotOptimize(BezierCoefsBoundRect(&k));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierCoefsBoundRect);

void BM_BezierRayCrossings(benchmark::State& state)
{
    const CBezierCtrlPts b(CFPoint(10, -5), CFPoint(80, 40), CFPoint(-30, 60), CFPoint(50, -20));
    double y = -20.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BezierRayCrossings(CFPoint(0, y), &b));
        // Sweeps the full height of the control points, -20 to 60: after 217 steps y is about
        // 60.29, just above the curve, and the next step returns to -20.
        y = y < 60.0 ? y + 0.37 : -20.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierRayCrossings);

void BM_BezierParamAtDistance(benchmark::State& state)
{
    // The curve starts at the query point and ends 100 away from it, so by continuity some point
    // of it lies at distance 37.5.
    const CBezierCtrlPts b(CFPoint(0, 0), CFPoint(0, 100), CFPoint(100, 100), CFPoint(100, 0));
    for (auto _ : state) {
        double t;
        benchmark::DoNotOptimize(BezierParamAtDistance(CFPoint(0, 0), 37.5, &b, 0.0, t));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BezierParamAtDistance);

} // namespace
