// The runtime as a whole: its systems and their order, systems that join during a frame, static
// resets, persistence of roots, and a process that ends without shutting the runtime down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "engine/ui/UiTestScene.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {

// Counts its steps; its EarlyUpdate may run something once (to add a system mid-frame).
struct CountingSystem : Subsystem {
    int early = 0, update = 0;
    std::function<void()> onFirstEarly;
    void EarlyUpdate() override {
        if (early++ == 0 && onFirstEarly) onFirstEarly();
    }
    void Update(float) override { ++update; }
};
struct JoinsLate : CountingSystem {};

bool LogHas(const std::string& fragment) {
    for (const auto& l : Log::Recent())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Runtime, EveryEngineSystemExistsFromTheStartInFrameOrder) {
    TestProcess proc;
    std::vector<std::type_index> order;
    for (Subsystem* s : Runtime::Get().Systems()) order.emplace_back(typeid(*s));
    const std::vector<std::type_index> expected = {
        typeid(InputSystem), typeid(UiSystem),        typeid(EventSystem), typeid(PhysicsWorld),
        typeid(TweenSystem), typeid(AnimationSystem), typeid(RenderWorld), typeid(AudioSystem)};
    EXPECT_EQ(order, expected);
}

// The first use of a system from inside a frame (a click, an update) used to create it while the
// frame walked the system list: freed memory was read, a system ran twice or not at all.
TEST(Runtime, FirstUseOfASystemInsideAFrameDoesNotDisturbTheFrame) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> use;
    };
    const Case cases[] = {
        {"a collider", [](GameObject* g) { g->AddComponent<SphereCollider>(); }},
        {"a tween", [](GameObject* g) { DOMoveX(g->transform(), 5, 1); }},
        {"an audio source", [](GameObject* g) { g->AddComponent<AudioSource>(); }},
        {"an animator", [](GameObject* g) { g->AddComponent<Animator>(); }},
        {"all at once", [](GameObject* g) {
             g->AddComponent<SphereCollider>();
             DOMoveX(g->transform(), 5, 1);
             g->AddComponent<Animator>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::Scene s;
        GameObject* button = s.Box("Button", nullptr, {0, 0}, {200, 200});
        struct OnClick : Component, IPointerClickHandler {
            std::function<void()> fn;
            void OnPointerClick(PointerEventData&) override { fn(); }
        };
        auto* h = button->AddComponent<OnClick>();
        GameObject* target = GameObject::Create("Target");
        GameObject::Create("Music")->AddComponent<AudioSource>();  // a system late in the list is in use
        h->fn = [&] { c.use(target); };
        auto& counter = Runtime::Get().AddSystem<CountingSystem>();
        s.Tap(0, uitest::Scene::Centre());
        s.Frame(3);
        EXPECT_EQ(s.Only("click").size(), 1u);
        EXPECT_EQ(counter.early, 5) << "one step a frame";
        EXPECT_EQ(counter.update, 5);
    }
}

TEST(Runtime, ASystemAddedDuringAFrameTakesItsFirstStepNextFrame) {
    TestProcess proc;
    auto& first = Runtime::Get().AddSystem<CountingSystem>();
    JoinsLate* late = nullptr;
    first.onFirstEarly = [&] { late = &Runtime::Get().AddSystem<JoinsLate>(); };
    proc.StepFrames(1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(Runtime::Get().FindSystem<JoinsLate>(), late);
    EXPECT_EQ(late->early + late->update, 0) << "not in the frame that added it";
    proc.StepFrames(2);
    EXPECT_EQ(first.early, 3);
    EXPECT_EQ(late->early, 2);
    EXPECT_EQ(late->update, 2);
    EXPECT_EQ(Runtime::Get().Systems().back(), late) << "after the engine's own";
}

namespace {
int g_resets = 0;
void CountReset() { ++g_resets; }
}  // namespace

// One registry of resets: shutting the runtime down runs them (a test process does on both ends),
// with or without a runtime, each function once however often it is added.
TEST(Runtime, StaticResetsRunAtShutdown) {
    Statics::AddReset(&CountReset);
    Statics::AddReset(&CountReset);
    g_resets = 0;
    {
        TestProcess proc;
        EXPECT_EQ(g_resets, 1);
        Input::SetMultiTouchEnabled(false);
    }
    EXPECT_EQ(g_resets, 2);
    EXPECT_TRUE(Input::multiTouchEnabled()) << "the input state was reset with the rest";
    Runtime::Shutdown();  // no runtime: still a fresh process afterwards
    EXPECT_EQ(g_resets, 3);
}

// Keeping a child across loads would keep its whole root (a canvas with every screen): refused.
TEST(Runtime, DontDestroyOnLoadTakesRootsOnly) {
    TestProcess proc;
    SceneManager::RegisterBuilder("Next", [] {});
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    Log::ClearRecent();
    DontDestroyOnLoad(panel);
    EXPECT_TRUE(LogHas("DontDestroyOnLoad only works for root objects; 'Panel'"));
    EXPECT_FALSE(canvas->IsPersistent());
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> canvasRef(canvas), keeperRef(keeper);
    SceneManager::LoadScene("Next");
    proc.StepFrames(1);
    EXPECT_FALSE(canvasRef);
    EXPECT_TRUE(keeperRef);
}

// A process that returns from main without Runtime::Shutdown leaves its objects be instead of
// destroying them after the object table is gone (AddressSanitizer saw the table used after it
// was freed).
TEST(RuntimeDeathTest, ExitWithoutShutdownEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Runtime::Shutdown();
            GameObject* root = GameObject::Create("Root");
            GameObject::Create("Child", root->transform())->AddComponent<SphereCollider>();
            struct Spinner : Component {
                Routine Spin() {
                    for (;;) co_await NextFrame{};
                }
            };
            root->AddComponent<Spinner>()->StartCoroutine(root->GetComponent<Spinner>()->Spin());
            DOMoveX(root->transform(), 3, 1).SetLoops(-1);
            Runtime::Get().Frame(1.0f / 60.0f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
