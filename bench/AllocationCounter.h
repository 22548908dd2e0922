#pragma once
// Counts heap allocations of the whole program: include it in exactly one file of a benchmark
// program (each bench/*.cpp is its own program), then read g_allocs around the measured work.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

inline std::atomic<long> g_allocs{0};

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

/// Runs one 1/60 s frame per benchmark iteration and reports the heap allocations per frame.
inline void RunFramesCountingAllocations(benchmark::State& state, const char* counter = "allocs_per_frame") {
    long frames = 0;
    const long before = g_allocs.load();
    for (auto _ : state) {
        eng::Runtime::Get().Frame(1.0f / 60.0f);
        ++frames;
    }
    const long after = g_allocs.load();
    state.counters[counter] = frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0.0;
}
