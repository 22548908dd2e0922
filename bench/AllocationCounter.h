#pragma once
// Counts heap allocations of the whole program: include it in exactly one file of a benchmark
// program (each bench/*.cpp is its own program), then read g_allocs around the measured work.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/Runtime.h"
#include "platform/headless/TestProcess.h"

inline std::atomic<long> g_allocs{0};

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

inline void RunFramesCountingAllocations(benchmark::State& state, const char* counter = "allocs_per_frame");

/// Runs one 1/60 s frame per benchmark iteration and reports the heap allocations per frame.
inline void RunFramesCountingAllocations(benchmark::State& state, const char* counter) {
    long frames = 0;
    const long before = g_allocs.load();
    for (auto _ : state) {
        eng::Runtime::Get().Frame(1.0f / 60.0f);
        ++frames;
    }
    const long after = g_allocs.load();
    state.counters[counter] = frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0.0;
}

/// Warms the scene for `warmFrames`, counts the allocations of ten seconds of frames and fails the
/// benchmark when there are any; otherwise times frames (and counts them again there).
inline void MeasureSteadyFrames(benchmark::State& state, eng::TestProcess& proc, int warmFrames = 240) {
    constexpr int kCountedFrames = 600;  // ten seconds of play, whatever the benchmark's own iterations
    proc.StepFrames(warmFrames);
    const long before = g_allocs.load();
    proc.StepFrames(kCountedFrames);
    const double perFrame = static_cast<double>(g_allocs.load() - before) / kCountedFrames;
    if (perFrame > 0) {
        char what[96];
        std::snprintf(what, sizeof what, "allocates %.2f times a frame", perFrame);
        state.SkipWithError(what);
        return;
    }
    RunFramesCountingAllocations(state);
}
