// The main of a benchmark whose iterations free much of what they made: heap memory given back
// stays with the process, so that no iteration is timed paying to fault in again the pages the
// one before gave back (a cost of the C library's trimming, which depends on which block lies
// last in the heap, not of the work measured).
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <limits>

namespace benchsupport {

constexpr int kKeptHeap = std::numeric_limits<int>::max();

inline int RunKeepingHeap(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
