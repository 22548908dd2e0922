// Save store latency: what a frame pays for one set (the store's own thread does the writing).
// Each benchmark times every one of 20,000 calls and reports p50, p99, p99.9 and the maximum as counters
// (microseconds), and how many calls took longer than a millisecond (the frame budget a set may never eat).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class TempStoreDir {
public:
    TempStoreDir() {
        std::string tmpl = (fs::temp_directory_path() / "bowblade-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~TempStoreDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File() const { return (fs::path(path_) / "profile.db").string(); }

private:
    std::string path_;
};

// The game writes a few dozen keys over and over; cycle through that many.
constexpr int kKeys = 64;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Key" + std::to_string(i));
    return keys;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = us.back();
    state.counters["over_1ms"] = static_cast<double>(std::count_if(us.begin(), us.end(), [](double d) { return d > 1000.0; }));
}

template <typename Call>
void TimeEachCall(benchmark::State& state, Call call) {
    std::vector<double> us;
    us.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        call(i++);
        const auto t1 = std::chrono::steady_clock::now();
        const double d = std::chrono::duration<double, std::micro>(t1 - t0).count();
        state.SetIterationTime(d * 1e-6);
        us.push_back(d);
    }
    ReportPercentiles(state, us);
}

void BM_SetInt_File(benchmark::State& state) {
    TempStoreDir dir;
    eng::KeyValueStore store(dir.File());
    const auto keys = Keys();
    TimeEachCall(state, [&](int i) { store.SetInt(keys[i % kKeys], i); });
}
BENCHMARK(BM_SetInt_File)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_SetString_File(benchmark::State& state) {
    TempStoreDir dir;
    eng::KeyValueStore store(dir.File());
    const auto keys = Keys();
    const std::string value = "2024-06-11 12:34:56";
    TimeEachCall(state, [&](int i) { store.SetString(keys[i % kKeys], value); });
}
BENCHMARK(BM_SetString_File)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// How long a set takes to become durable (in the WAL, safe from a kill): the store's thread's write.
// The game never waits for this; it is the window in which a kill could still lose the newest set.
void BM_SetInt_File_UntilDurable(benchmark::State& state) {
    TempStoreDir dir;
    eng::KeyValueStore store(dir.File());
    const auto keys = Keys();
    TimeEachCall(state, [&](int i) {
        store.SetInt(keys[i % kKeys], i);
        const uint64_t ticket = store.LastTicket();
        while (store.DurableTicket() < ticket) {
        }
    });
}
BENCHMARK(BM_SetInt_File_UntilDurable)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_GetInt_File(benchmark::State& state) {
    TempStoreDir dir;
    eng::KeyValueStore store(dir.File());
    const auto keys = Keys();
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[i], i);
    TimeEachCall(state, [&](int i) { benchmark::DoNotOptimize(store.GetInt(keys[i % kKeys])); });
}
BENCHMARK(BM_GetInt_File)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// For scale: the same set on a store in memory, which pays no file writes.
void BM_SetInt_Memory(benchmark::State& state) {
    eng::KeyValueStore store(":memory:");
    const auto keys = Keys();
    TimeEachCall(state, [&](int i) { store.SetInt(keys[i % kKeys], i); });
}
BENCHMARK(BM_SetInt_Memory)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
