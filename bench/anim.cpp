// Animator costs: one frame of 50 animated fighters (16 animated nodes each, events on every
// loop, the fighters' every-step trigger reset-and-set), and heap allocations per frame once warm;
// and the Gallery (every model and clip the game has, playing) stepped headless, as a
// simulation runs it: how many times faster than real time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {
constexpr int kFighters = 50;
constexpr int kNodes = 16;
const char* const kTriggers[] = {"IsIdle", "IsRun", "IsBowAttack1", "IsBowAttack2", "IsBowAttack3", "IsSwordAttack11",
                                 "IsSwordAttack12", "IsSwordAttack13", "IsSwordAttack21", "IsSwordAttack22",
                                 "IsSwordAttack23", "IsSwordAttack31", "IsSwordAttack32", "IsSwordAttack33",
                                 "IsBowSkill", "IsSwordSkill", "IsDown", "IsUp"};

// What a fighter does with its animator: every step it clears all triggers and sets the wanted one.
struct Fighter : eng::Component {
    eng::Animator* animator = nullptr;
    const char* wanted = "IsRun";
    int runs = 0;
    void Update() override {
        for (const char* t : kTriggers) animator->ResetTrigger(t);
        animator->SetTrigger(wanted);
    }
    void OnRun() { ++runs; }
    BB_MESSAGES(Fighter, eng::Component, BB_MSG(Fighter, OnRun))
};

std::string NodeName(int i) { return "Bone" + std::to_string(i); }

void BuildAssets() {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Run";
    clip->length = 0.8f;
    clip->loop = true;
    std::string path;
    for (int i = 0; i < kNodes; ++i) {
        path = i == 0 ? NodeName(0) : (i % 4 == 0 ? NodeName(0) + "/" + NodeName(i) : path + "/" + NodeName(i));
        eng::AnimationTrack t;
        t.path = path;
        for (int k = 0; k <= 4; ++k) {
            float time = 0.2f * static_cast<float>(k);
            t.euler.push_back({time, {10.0f * static_cast<float>(k % 2), 5.0f * static_cast<float>(i), 0}});
        }
        t.position = {{0, {0, 0.1f, 0}}, {0.4f, {0, 0.12f, 0.01f}}, {0.8f, {0, 0.1f, 0}}};
        clip->tracks.push_back(std::move(t));
    }
    clip->AddEvent(0.4f, "OnRun");
    clip->AddEvent(0.8f, "OnRun");
    eng::Resources::Register<eng::AnimationClip>("Animations/Bench/Run", clip);

    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->name = "Bench";
    for (const char* t : kTriggers) ctl->triggers.push_back(t);
    ctl->states = {{"Idle", "Animations/Bench/Run", 0.5f, 1}, {"Run", "Animations/Bench/Run", 1.0f, 1}};
    eng::AnimatorTransition toRun;
    toRun.to = "Run";
    toRun.trigger = "IsRun";
    eng::AnimatorTransition toIdle;
    toIdle.to = "Idle";
    toIdle.trigger = "IsIdle";
    ctl->transitions = {toRun, toIdle};
    ctl->Link();
    eng::Resources::Register<eng::AnimatorController>("AnimatorControllers/Bench", ctl);
}

void BuildFighters(bool withTriggers) {
    for (int f = 0; f < kFighters; ++f) {
        auto* go = eng::GameObject::Create("Fighter");
        eng::Transform* parents[kNodes];
        for (int i = 0; i < kNodes; ++i) {
            eng::Transform* parent = i == 0 ? go->transform() : (i % 4 == 0 ? parents[0] : parents[i - 1]);
            parents[i] = eng::GameObject::Create(NodeName(i), parent)->transform();
        }
        auto* a = go->AddComponent<eng::Animator>();
        a->SetController("AnimatorControllers/Bench");
        auto* fighter = go->AddComponent<Fighter>();
        fighter->animator = a;
        if (!withTriggers) fighter->SetEnabled(false);
        else a->SetTrigger("IsRun");
    }
}

void BM_AnimatorFrame50(benchmark::State& state) {
    eng::TestProcess proc;
    BuildAssets();
    BuildFighters(state.range(0) != 0);
    proc.StepFrames(120);  // warm: event buffers and lists have grown
    RunFramesCountingAllocations(state);
    state.SetItemsProcessed(state.iterations() * kFighters);
}
BENCHMARK(BM_AnimatorFrame50)->Arg(0)->Arg(1)->ArgName("trigger_pattern")->Unit(benchmark::kMicrosecond);

void BM_AnimationSystemUpdate50(benchmark::State& state) {
    // the animation step alone, without the rest of the frame
    eng::TestProcess proc;
    BuildAssets();
    BuildFighters(false);
    proc.StepFrames(120);
    auto& sys = eng::Runtime::Get().System<eng::AnimationSystem>();
    for (auto _ : state) {
        sys.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFighters);
}
BENCHMARK(BM_AnimationSystemUpdate50)->Unit(benchmark::kMicrosecond);

void BM_GalleryHeadless(benchmark::State& state) {
    eng::TestProcess proc;
    content::RegisterContent();
    eng::SceneManager::LoadScene("Gallery");
    eng::SceneManager::ProcessPendingLoad();
    proc.StepFrames(120);  // warm: every state has been entered once
    RunFramesCountingAllocations(state);
    // each frame is 1/60 s of game time: game seconds per real second
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GalleryHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
