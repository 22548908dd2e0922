// A scene pool serving 1,000 take/restore cycles per frame: time per frame and heap allocations
// per frame once warm (every copy made, every list grown), against creating and destroying the
// same copies each frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "game/pool/ObjectPool.h"
#include "game/pool/SpawnFactory.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {
constexpr int kCycles = 1000;

/// A short-lived effect: done in the frame it was handed out.
class Flash : public eng::Component, public IAutoRestoreChecker {};

class FlashFactory : public SpawnFactory<FlashFactory, Flash> {
public:
    Flash* CreateFlash(const eng::Vector3& p) {
        return Spawn([&](Flash& f) {
            f.Restore = true;
            f.transform()->SetPosition(p);
        });
    }
};

/// Asks for kCycles flashes every frame; the pool takes them all back in its next check.
class Spawner : public eng::Component {
public:
    void Update() override {
        for (int i = 0; i < kCycles; ++i) FlashFactory::Instance->CreateFlash({static_cast<float>(i), 0, 0});
    }
};

void RegisterFlash() {
    eng::Resources::Register<eng::Prefab>(
        "Prefabs/Bench/Flash",
        eng::ParsePrefab(R"({"name": "Flash", "children": [{"name": "Core"}, {"name": "Ring"}]})", "Prefabs/Bench/Flash", "<bench>"));
}

void BM_PoolTakeRestore1000PerFrame(benchmark::State& state) {
    eng::TestProcess proc;
    RegisterPoolTypes();
    RegisterFlash();
    auto* pool = U3DAutoRestoreObjectPool::Create("FlashObjectPool", "Prefabs/Bench/Flash", 2 * kCycles, kCycles);
    pool->gameObject()->AddComponent<FlashFactory>();
    eng::GameObject::Create("Spawner")->AddComponent<Spawner>();
    proc.StepFrames(30);  // warm
    RunFramesCountingAllocations(state);
    state.counters["copies"] = pool->IdleCount() + pool->ActiveCount();
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_PoolTakeRestore1000PerFrame)->Unit(benchmark::kMicrosecond);

/// The same work without the pool: instantiate and destroy 1,000 copies a frame.
class NoPoolSpawner : public eng::Component {
public:
    void Update() override {
        const eng::Prefab* p = eng::Resources::Load<eng::Prefab>("Prefabs/Bench/Flash");
        for (int i = 0; i < kCycles; ++i) {
            eng::GameObject* g = eng::Instantiate(p, transform());
            g->AddComponent<Flash>();
            g->transform()->SetPosition({static_cast<float>(i), 0, 0});
            eng::Destroy(g);
        }
    }
};

void BM_InstantiateDestroy1000PerFrame(benchmark::State& state) {
    eng::TestProcess proc;
    RegisterFlash();
    eng::GameObject::Create("Spawner")->AddComponent<NoPoolSpawner>();
    proc.StepFrames(5);
    RunFramesCountingAllocations(state);
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_InstantiateDestroy1000PerFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
