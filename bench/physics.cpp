// Physics step costs with 200 moving colliders in a walled arena: a battle's mix (monsters walked by
// their transforms, arrows and snowballs with rigid bodies, fighters with character bodies) and a
// packed crowd where most of them touch; the character bodies' moves as their number grows; plus a
// tap ray and heap allocations per step once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {

using eng::Vector3;

// Hears every notice, as the game's arrows and monsters do.
struct Listener : eng::Component {
    long heard = 0;
    void OnTriggerEnter(eng::Collider*) override { ++heard; }
    void OnTriggerStay(eng::Collider*) override { ++heard; }
    void OnCollisionEnter(const eng::Collision& c) override { heard += c.layer >= 0; }
    void OnCollisionStay(const eng::Collision& c) override { heard += c.layer >= 0; }
};

// Something that goes round a circle, moved by hand before each step.
struct Walker {
    eng::Transform* t;
    eng::CharacterController* cc;
    Vector3 centre;
    float radius, speed, phase;
};

void Box(const char* name, Vector3 pos, Vector3 size) {
    auto* g = eng::GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->AddComponent<eng::BoxCollider>()->size = size;
}

void BuildArena(float half) {
    Box("Ground", {0, -0.5f, 0}, {2 * half + 2, 1, 2 * half + 2});
    Box("WallE", {half + 0.5f, 1, 0}, {1, 4, 2 * half + 2});
    Box("WallW", {-half - 0.5f, 1, 0}, {1, 4, 2 * half + 2});
    Box("WallN", {0, 1, half + 0.5f}, {2 * half + 2, 4, 1});
    Box("WallS", {0, 1, -half - 0.5f}, {2 * half + 2, 4, 1});
    for (int i = 0; i < 10; ++i)  // props
        Box("Prop", {eng::Random::Range(-half + 2, half - 2), 0.5f, eng::Random::Range(-half + 2, half - 2)}, {1, 1, 1});
}

Walker MakeMover(const char* name, int layer, float arena, float speed) {
    auto* g = eng::GameObject::Create(name);
    g->SetLayer(layer);
    Walker w{g->transform(), nullptr, {eng::Random::Range(-arena, arena), 0, eng::Random::Range(-arena, arena)},
             eng::Random::Range(0.5f, 3.0f), speed, eng::Random::Range(0.0f, 6.28f)};
    g->AddComponent<Listener>();
    return w;
}

// 200 moving colliders: 110 monsters, 50 arrows, 30 snowballs, 10 fighters (and any more fighters asked for).
std::vector<Walker> BuildBattle(float arena, int fighters = 10) {
    std::vector<Walker> movers;
    for (int i = 0; i < 110; ++i) {
        Walker w = MakeMover("Monster", 9, arena, 1.0f);
        w.t->gameObject()->AddComponent<eng::SphereCollider>()->radius = eng::Random::Range(0.5f, 1.0f);
        movers.push_back(w);
    }
    for (int i = 0; i < 50; ++i) {
        Walker w = MakeMover("Arrow", 10, arena, 8.0f);
        auto* c = w.t->gameObject()->AddComponent<eng::CapsuleCollider>();
        c->direction = 2;
        c->radius = 0.05f;
        c->height = 0.8f;
        auto* rb = w.t->gameObject()->AddComponent<eng::Rigidbody>();
        rb->useGravity = false;
        movers.push_back(w);
    }
    for (int i = 0; i < 30; ++i) {
        Walker w = MakeMover("Snowball", 16, arena, 5.0f);
        w.t->gameObject()->AddComponent<eng::SphereCollider>()->radius = 0.3f;
        auto* rb = w.t->gameObject()->AddComponent<eng::Rigidbody>();
        rb->useGravity = false;
        movers.push_back(w);
    }
    for (int i = 0; i < fighters; ++i) {
        Walker w = MakeMover("Fighter", 8, arena, 4.0f);
        auto* cc = w.t->gameObject()->AddComponent<eng::CharacterController>();
        cc->center = {0, 1, 0};
        cc->radius = 0.5f;
        cc->height = 2;
        w.cc = cc;
        movers.push_back(w);
    }
    return movers;
}

void Advance(std::vector<Walker>& movers, float time) {
    for (Walker& w : movers) {
        float a = w.phase + time * w.speed / w.radius;
        Vector3 to = w.centre + Vector3{std::cos(a) * w.radius, w.cc ? 0.0f : 0.5f, std::sin(a) * w.radius};
        if (w.cc) w.cc->Move(to - w.t->position());
        else w.t->SetPosition(to);
    }
}

void RunSteps(benchmark::State& state, float arena) {
    eng::TestProcess proc;
    BuildArena(arena);
    std::vector<Walker> movers = BuildBattle(arena - 3);
    auto& world = eng::Runtime::Get().System<eng::PhysicsWorld>();
    float time = 0;
    for (int i = 0; i < 100; ++i) {  // warm: scratch lists have grown
        time += 0.02f;
        Advance(movers, time);
        world.FixedStep(0.02f);
    }
    long steps = 0, touching = 0;
    long before = g_allocs.load();
    for (auto _ : state) {
        time += 0.02f;
        Advance(movers, time);  // not timed: the step alone is
        auto t0 = std::chrono::steady_clock::now();
        world.FixedStep(0.02f);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        touching += static_cast<long>(world.touchingCount());
        ++steps;
    }
    const long allocs = g_allocs.load() - before;  // read before the counters below allocate their own nodes
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["touching"] = static_cast<double>(touching) / static_cast<double>(steps);
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}

// A battle arena, 28 x 28: a few dozen touching pairs at a time.
void BM_PhysicsStep200_Battle(benchmark::State& state) { RunSteps(state, 14); }
// The same 200 packed into 10 x 10: hundreds of touching pairs.
void BM_PhysicsStep200_Crowd(benchmark::State& state) { RunSteps(state, 5); }

// Moving the 200 between steps (the character bodies' Move calls are most of it).
void BM_MoveOnly200(benchmark::State& state) {
    eng::TestProcess proc;
    BuildArena(14);
    std::vector<Walker> movers = BuildBattle(11);
    float time = 0;
    for (auto _ : state) {
        time += 0.02f;
        Advance(movers, time);
    }
}

// Only the character bodies' moves, with N of them among the 190 other colliders: a move looks
// only at what can block it, so its cost should not grow with the number of walkers.
void BM_CharacterMoves(benchmark::State& state) {
    eng::TestProcess proc;
    BuildArena(14);
    std::vector<Walker> movers = BuildBattle(11, static_cast<int>(state.range(0)));
    std::vector<Walker> walkers;
    for (const Walker& w : movers)
        if (w.cc) walkers.push_back(w);
    float time = 0;
    for (auto _ : state) {
        time += 0.02f;
        Advance(walkers, time);
    }
    state.counters["colliders"] = static_cast<double>(eng::Runtime::Get().System<eng::PhysicsWorld>().colliderCount());
    state.counters["per_move"] = benchmark::Counter(static_cast<double>(walkers.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One tap ray down into the battle, all layers.
void BM_Raycast200(benchmark::State& state) {
    eng::TestProcess proc;
    BuildArena(14);
    std::vector<Walker> movers = BuildBattle(11);
    Advance(movers, 1.0f);
    eng::RaycastHit hit;
    long hits = 0;
    for (auto _ : state) {
        Vector3 at{eng::Random::Range(-10.0f, 10.0f), 0, eng::Random::Range(-10.0f, 10.0f)};
        hits += eng::Physics::Raycast(at + Vector3{0, 12, -9}, at - (at + Vector3{0, 12, -9}), hit);
    }
    benchmark::DoNotOptimize(hits);
}

}  // namespace

BENCHMARK(BM_PhysicsStep200_Battle)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep200_Crowd)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOnly200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharacterMoves)->Arg(10)->Arg(50)->Arg(100)->ArgName("walkers")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
