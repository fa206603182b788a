#pragma once
// How many iterations a benchmark with a fixed count takes: the count when measuring, one when the
// test suite runs the program as a smoke test (TESSAVEL_BENCH_SMOKE set), which checks that it still
// reaches what it measures, not how fast.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline benchmark::IterationCount BenchRuns(benchmark::IterationCount measured) {
    return std::getenv("TESSAVEL_BENCH_SMOKE") ? 1 : measured;
}

// A workload's size: `measured` when measuring, `smoke` in the suite's smoke run, for a benchmark
// whose one iteration is long by design (a paced frame loop over thousands of tasks).
inline long BenchSize(long measured, long smoke) {
    return std::getenv("TESSAVEL_BENCH_SMOKE") ? smoke : measured;
}
