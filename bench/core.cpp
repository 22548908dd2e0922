// Frame-loop costs: update dispatch against a plain loop of virtual calls, and heap
// allocations per frame in a steady scene (routines, repeating calls, tweens running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {
struct Counter : eng::Component {
    void Update() override { ++n; }
    int n = 0;
};

// the same work without the engine: one virtual call per object
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct Plain : PlainBase {
    void Update() override { ++n; }
    int n = 0;
};

constexpr int kComponents = 10000;

void BM_EngineUpdateDispatch(benchmark::State& state) {
    eng::TestProcess proc;
    for (int i = 0; i < kComponents; ++i) eng::GameObject::Create("C")->AddComponent<Counter>();
    proc.StepFrames(2);
    for (auto _ : state) {
        eng::Runtime::Get().Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineUpdateDispatch)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoopSameObjects(benchmark::State& state) {
    // the same components, called through a plain vector of base pointers
    eng::TestProcess proc;
    std::vector<eng::Component*> objs;
    for (int i = 0; i < kComponents; ++i) objs.push_back(eng::GameObject::Create("C")->AddComponent<Counter>());
    proc.StepFrames(2);
    for (auto _ : state) {
        for (eng::Component* o : objs) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoopSameObjects)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoopPacked(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int i = 0; i < kComponents; ++i) objs.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoopPacked)->Unit(benchmark::kMicrosecond);

struct Busy : eng::Component {
    eng::Routine Loop() {
        for (;;) {
            co_await eng::WaitForSeconds{0.1f};
            ++beats;
            co_await eng::NextFrame{};
        }
    }
    void Tick() { ++ticks; }
    BB_MESSAGES(Busy, eng::Component, BB_MSG(Busy, Tick))
    int beats = 0, ticks = 0;
};

void BM_SteadySceneAllocationsPerFrame(benchmark::State& state) {
    eng::TestProcess proc;
    for (int i = 0; i < 200; ++i) {
        auto* g = eng::GameObject::Create("Busy");
        auto* b = g->AddComponent<Busy>();
        b->StartCoroutine(b->Loop());
        b->InvokeRepeating("Tick", 0.0f, 0.05f);
        eng::DOLocalMove(g->transform(), {1, 0, 0}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    proc.StepFrames(120);  // warm: every pool and list has grown to size
    RunFramesCountingAllocations(state);
}
BENCHMARK(BM_SteadySceneAllocationsPerFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
