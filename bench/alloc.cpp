// Heap allocations per frame on the paths a running battle takes every frame, each in its own
// warm scene: routines and repeating calls, tweens whose callbacks capture state, looping sequences with callbacks, particles
// started and stopped, trails, overlap queries, the render list of a camera, labels whose text
// changes, pooled spawns and playing sounds. A battle allocates nothing per frame once warm, so a
// path that does is reported as an error (the benchmark fails) with its count.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/pool/SpawnFactory.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {

/// Calls `work` once a frame from the components' Update (calling it allocates nothing).
struct EveryFrame : eng::Component {
    std::function<void()> work;
    void Update() override { work(); }
};
void RunEveryFrame(std::function<void()> work) {
    eng::GameObject::Create("Work")->AddComponent<EveryFrame>()->work = std::move(work);
}

/// Fifty objects on a ten by five grid, as a wave's monsters stand.
std::vector<eng::GameObject*> Monsters() {
    std::vector<eng::GameObject*> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(eng::GameObject::Create("Monster"));
        out.back()->transform()->SetPosition({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
    }
    return out;
}

// ---------------------------------------------------------------- the runtime's own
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

void BM_RoutinesRepeatingCallsAndTweens(benchmark::State& state) {
    eng::TestProcess proc;
    for (int i = 0; i < 200; ++i) {
        auto* g = eng::GameObject::Create("Busy");
        auto* b = g->AddComponent<Busy>();
        b->StartCoroutine(b->Loop());
        b->InvokeRepeating("Tick", 0.0f, 0.05f);
        eng::DOLocalMove(g->transform(), {1, 0, 0}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_RoutinesRepeatingCallsAndTweens)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- tweens
void BM_TweensWithCapturingCallbacks(benchmark::State& state) {
    eng::TestProcess proc;
    static float sink = 0;
    for (int i = 0; i < 200; ++i) {
        eng::GameObject* g = eng::GameObject::Create("Tweened");
        std::array<float, 8> weights{};  // 32 bytes of captured state: beyond std::function's inline room
        weights[0] = static_cast<float>(i);
        eng::DOLocalMove(g->transform(), {1, 0, 0}, 0.5f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .OnUpdate([weights] { sink += weights[0]; });
    }
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_TweensWithCapturingCallbacks)->Unit(benchmark::kMicrosecond);

/// A knock-back a frame: new move and scale tweens made as hits come in, each gone 0.1 s later.
class Pusher : public eng::Component {
public:
    void Update() override {
        const eng::Vector3 p = transform()->position();
        eng::DOMove(transform(), {p.x + 0.01f, 0, 0}, 0.1f);
        eng::DOScale(transform(), 1.0f + 0.001f * static_cast<float>(++n_ % 10), 0.1f);
    }

private:
    int n_ = 0;
};

void BM_MoveTweensMadeEveryFrame(benchmark::State& state) {
    eng::TestProcess proc;
    for (int i = 0; i < 20; ++i) eng::GameObject::Create("Pushed")->AddComponent<Pusher>();
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_MoveTweensMadeEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_LoopingSequencesWithCallbacks(benchmark::State& state) {
    eng::TestProcess proc;
    static int calls = 0;
    for (int i = 0; i < 200; ++i) {
        eng::GameObject* g = eng::GameObject::Create("Blinking");
        std::array<int, 8> id{};
        id[0] = i;
        eng::DOTween::Sequence()
            .Append(eng::DOScale(g->transform(), 1.2f, 0.1f).OnComplete([id] { calls += id[0] & 1; }))
            .AppendCallback([id] { calls += id[0] & 1; })
            .AppendInterval(0.05f)
            .SetLoops(-1);
    }
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_LoopingSequencesWithCallbacks)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- rendering data
void BM_ParticlesStartedAndStopped(benchmark::State& state) {
    eng::TestProcess proc;
    auto* ps = eng::GameObject::Create("Sparks")->AddComponent<eng::ParticleSystem>();
    ps->rateOverTime = 60;
    ps->startLifetime = eng::MinMaxFloat{0.5f};
    ps->maxParticles = 200;
    // a hit effect is a few systems under one: Play and Stop reach the children too
    for (const char* part : {"Glow", "Smoke"})
        eng::GameObject::Create(part, ps->transform())->AddComponent<eng::ParticleSystem>()->rateOverTime = 20;
    int frame = 0;
    RunEveryFrame([ps, frame]() mutable {
        // a hit effect: started, then stopped a little later, over and over
        if (++frame % 20 == 0) ps->Stop();
        else if (frame % 20 == 5) ps->Play();
    });
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_ParticlesStartedAndStopped)->Unit(benchmark::kMicrosecond);

void BM_MovingTrail(benchmark::State& state) {
    eng::TestProcess proc;
    eng::GameObject* blade = eng::GameObject::Create("Blade");
    blade->AddComponent<eng::TrailRenderer>()->time = 0.3f;
    float angle = 0;
    RunEveryFrame([blade, angle]() mutable {
        angle += 0.2f;
        blade->transform()->SetPosition({std::cos(angle) * 2, 1, std::sin(angle) * 2});
    });
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_MovingTrail)->Unit(benchmark::kMicrosecond);

void BM_CameraRenderList(benchmark::State& state) {
    eng::TestProcess proc;
    eng::GameObject* camGo = eng::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    camGo->transform()->SetPosition({0, 5, -10});
    auto cube = eng::Mesh::Cube();
    for (eng::GameObject* g : Monsters()) {
        g->AddComponent<eng::MeshFilter>()->SetMesh(cube);
        g->AddComponent<eng::MeshRenderer>();
    }
    static size_t drawn = 0;
    static std::vector<eng::DrawItem> items;  // the backend keeps its list from frame to frame
    RunEveryFrame([cam] {
        eng::RenderWorld::Get().Collect(*cam, items);  // what the backend asks for every frame
        drawn = items.size();
        benchmark::DoNotOptimize(items.data());
    });
    MeasureSteadyFrames(state, proc);
    state.counters["items"] = static_cast<double>(drawn);
}
BENCHMARK(BM_CameraRenderList)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- physics queries
void BM_OverlapQueries(benchmark::State& state) {
    eng::TestProcess proc;
    for (eng::GameObject* g : Monsters()) g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    static size_t found = 0;
    static std::vector<eng::Collider*> hits;  // a query every frame fills a list its caller keeps
    RunEveryFrame([] {
        // a sword swing and an explosion ask who is around them
        for (int i = 0; i < 4; ++i) {
            eng::Physics::OverlapSphere({static_cast<float>(i * 2), 0, 2}, 2.5f, hits);
            found = hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
    });
    MeasureSteadyFrames(state, proc);
    state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapQueries)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- UI
void BM_LabelsChangingEveryFrame(benchmark::State& state) {
    eng::TestProcess proc;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    std::array<eng::Text*, 8> labels{};
    for (auto*& t : labels) {
        t = eng::GameObject::Create("Label", canvas->transform())->AddComponent<eng::Text>();
        t->supportRichText = true;
    }
    int frame = 0;
    RunEveryFrame([labels, frame]() mutable {
        ++frame;
        // the wave clock, the gold counter, a boss bar in rich text: longer than a short string
        char buf[96];
        for (size_t i = 0; i < labels.size(); ++i) {
            std::snprintf(buf, sizeof buf, "<color=#ffcc00>Gold</color> %6d of the wave %d, boss %3d%%",
                          frame * 7 % 1000000, static_cast<int>(i), frame % 100);
            labels[i]->SetText(buf);
            benchmark::DoNotOptimize(labels[i]->runs().size());  // what the renderer reads
        }
    });
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_LabelsChangingEveryFrame)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- pools and sound
class Flash : public eng::Component, public IAutoRestoreChecker {
public:
    int frames = 0;
    void Update() override {
        if (++frames > 10) Restore = true;
    }
};
class FlashFactory : public SpawnFactory<FlashFactory, Flash> {
public:
    Flash* CreateFlash(const eng::Vector3& p) {
        return Spawn([&](Flash& f) {
            f.Restore = false;
            f.frames = 0;
            f.transform()->SetPosition(p);
        });
    }
};

void BM_PooledSpawns(benchmark::State& state) {
    eng::TestProcess proc;
    RegisterPoolTypes();
    eng::Resources::Register<eng::Prefab>(
        "Prefabs/Bench/Flash",
        eng::ParsePrefab(R"({"name": "Flash", "children": [{"name": "Core"}, {"name": "Ring"}]})", "Prefabs/Bench/Flash",
                         "<bench>"));
    auto* pool = U3DAutoRestoreObjectPool::Create("FlashObjectPool", "Prefabs/Bench/Flash", 64, 32);
    pool->gameObject()->AddComponent<FlashFactory>();
    int frame = 0;
    RunEveryFrame([frame]() mutable {
        ++frame;
        for (int i = 0; i < 3; ++i) FlashFactory::Instance->CreateFlash({static_cast<float>(frame % 10), 0, 0});
    });
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_PooledSpawns)->Unit(benchmark::kMicrosecond);

void BM_PlayingSounds(benchmark::State& state) {
    eng::TestProcess proc;
    auto clip = eng::AudioClip::Silence("Loop", 2.0f);
    for (int i = 0; i < 30; ++i) {
        auto* src = eng::GameObject::Create("Sound")->AddComponent<eng::AudioSource>();
        src->loop = true;
        src->SetClip(clip);
        src->Play();
    }
    MeasureSteadyFrames(state, proc);
}
BENCHMARK(BM_PlayingSounds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
