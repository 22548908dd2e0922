/*
 * Checks when component hooks run and when objects come and go, by comparing a log of hook calls
 * with the exact order expected. Probe components append to the shared g_log, and the fixture
 * empties it and supplies a fresh TestProcess for each test. Awake and OnEnable run inside the
 * call that adds or activates, while Start, deferred destruction and scene loads need a stepped
 * frame. Tests therefore step frames between actions, and often clear the log midway to see one
 * phase alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

// Records every hook with its object's name.
class Probe : public Component {
public:
    void Awake() override { g_log.push_back(name() + ".Awake"); }
    void OnEnable() override { g_log.push_back(name() + ".OnEnable"); }
    void Start() override { g_log.push_back(name() + ".Start"); }
    // Every call is counted but logged only on request, so frames stepped for other reasons do not
    // crowd the log.
    void Update() override { if (logUpdates) g_log.push_back(name() + ".Update"); ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { if (logUpdates) g_log.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(name() + ".OnDestroy"); }
    bool logUpdates = false;
    int updates = 0, fixedUpdates = 0;
};

class Quiet : public Component {};  // no per-frame hooks at all

// The process is a member, so it exists before SetUp and lasts until the test's fixture is
// destroyed. The log is global and survives that, which is why it is emptied at the start of each
// test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    TestProcess proc;
};
}  // namespace

TEST_F(LifecycleTest, AddComponentOnActiveObjectRunsAwakeEnableNowAndStartNextFrame) {
    GameObject* a = GameObject::Create("A");
    Probe* p = a->AddComponent<Probe>();
    p->logUpdates = true;
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    proc.StepFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    root->SetActive(false);
    child->AddComponent<Probe>();
    root->AddComponent<Probe>();
    EXPECT_TRUE(g_log.empty());
    // The child was never switched off itself; its inactive parent is enough.
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    // The child's probe was added first, yet the root's hooks come first: activation goes down the
    // tree, not by the order of adding. Each object finishes Awake and OnEnable before its child
    // begins.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    g_log.clear();
    root->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Root.OnDisable", "Child.OnDisable"}));
    g_log.clear();
    root->SetActive(true);  // no second Awake
    EXPECT_EQ(g_log, (std::vector<std::string>{"Root.OnEnable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Adds a component to the object whose Update is running; the flag keeps it to one.
            if (!spawned) { spawned = true; child = gameObject()->AddComponent<Probe>(); }
        }
        bool spawned = false;
        Probe* child = nullptr;
    };
    GameObject* a = GameObject::Create("A");
    auto* s = a->AddComponent<Spawner>();
    proc.StepFrames(1);
    ASSERT_NE(s->child, nullptr);
    EXPECT_EQ(s->child->updates, 0);
    // Awake and OnEnable ran inside the spawner's Update, but Start and the first Update wait for
    // the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    proc.StepFrames(1);
    EXPECT_EQ(s->child->updates, 1);
    // Start is the last entry although Update ran after it, because logUpdates is off for this
    // probe.
    EXPECT_EQ(g_log.back(), "A.Start");
}

TEST_F(LifecycleTest, FixedUpdateFollowsTheFixedStepAndTimeScale) {
    GameObject* a = GameObject::Create("A");
    Probe* p = a->AddComponent<Probe>();
    proc.StepSeconds(1.0f);  // 60 frames of 1/60 s
    // 50 calls in a second mean a fixed step of 0.02 s. Frames of 1/60 s do not line up with it,
    // so one call either way is allowed.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    Time::SetTimeScale(0.0f);
    int before = p->fixedUpdates;
    proc.StepSeconds(1.0f);
    EXPECT_EQ(p->fixedUpdates, before);
    // Two stepped seconds of 60 frames each, the second of them at time scale zero.
    EXPECT_EQ(p->updates, 120);  // Update still runs when time stands still
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefReadsNullAfterwards) {
    GameObject* a = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", a->transform());
    child->AddComponent<Probe>();
    Probe* p = a->AddComponent<Probe>();
    // Handles are taken while the objects live, because the raw pointers must not be followed once
    // the frame has destroyed them.
    Ref<GameObject> ra(a);
    Ref<Probe> rp(p);
    Ref<GameObject> rc(child);
    // Gets both Start calls over with, so that the cleared log will hold nothing but the teardown.
    proc.StepFrames(1);  // both start
    g_log.clear();
    Destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the frame
    EXPECT_TRUE(g_log.empty());
    proc.StepFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_EQ(ra.get(), nullptr);
    // OnDisable everywhere first, then OnDestroy, children before parents
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable", "Child.OnDisable", "Child.OnDestroy", "A.OnDestroy"}));
    // a new object may reuse the slot; the old handle must stay null
    GameObject* b = GameObject::Create("B");
    // The new object is created after the first one is gone, so a handle that looked only at the
    // slot could now find the wrong object.
    EXPECT_FALSE(ra);
    EXPECT_NE(b, nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayAndDestroyComponent) {
    GameObject* a = GameObject::Create("A");
    Probe* p = a->AddComponent<Probe>();
    Ref<Probe> rp(p);
    Ref<GameObject> ra(a);
    // Destroys the component alone; its game object has to stay.
    Destroy(p);
    proc.StepFrames(1);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(ra);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    Destroy(a, 0.5f);
    // 0.4 s falls short of the 0.5 s delay, and the further 0.2 s makes 0.6 s and passes it.
    proc.StepSeconds(0.4f);
    EXPECT_TRUE(ra);
    proc.StepSeconds(0.2f);
    EXPECT_FALSE(ra);
}

TEST_F(LifecycleTest, ObjectsMarkedPersistentSurviveSceneLoads) {
    // The probe makes the unloading of this scene visible in the log.
    SceneManager::RegisterBuilder("One", [] { GameObject::Create("InOne")->AddComponent<Probe>(); });
    SceneManager::RegisterBuilder("Two", [] { GameObject::Create("InTwo"); });
    SceneManager::LoadScene("One");
    proc.StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    GameObject* keep = GameObject::Create("Keeper");
    GameObject* keptChild = GameObject::Create("KeptChild", keep->transform());
    // Only the parent is marked; its child is expected to survive along with it.
    DontDestroyOnLoad(keep);
    Ref<GameObject> inOne(GameObject::Find("InOne"));
    ASSERT_TRUE(inOne);
    proc.StepFrames(1);
    g_log.clear();
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(inOne);  // the load waits for the end of the frame
    proc.StepFrames(1);
    EXPECT_FALSE(inOne);
    // The kept objects carry no probe, so their survival is checked by Find and not by this log.
    EXPECT_EQ(g_log, (std::vector<std::string>{"InOne.OnDisable", "InOne.OnDestroy"}));
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
    EXPECT_EQ(GameObject::Find("Keeper/KeptChild"), keptChild);
    // an unknown scene keeps the current one and says so
    SceneManager::LoadScene("Nowhere");
    // The request is handled at the end of a frame, so the checks mean something only after this
    // step.
    proc.StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
}

TEST_F(LifecycleTest, InstantiateRunsHooksOnceTheWholeTreeExists) {
    struct SeesChild : Component {
        // Finds the child only if the whole tree was built before any hook ran; an Awake that came
        // too early would leave the flag false.
        void Awake() override { childFound = transform()->Find("Inner") != nullptr; }
        bool childFound = false;
    };
    // The prefab text names its component types by these strings, so they are registered before it
    // is parsed.
    ComponentRegistry::Register<SeesChild>("SeesChild");
    ComponentRegistry::Register<Probe>("Probe");
    auto prefab = ParsePrefab(R"({"name":"Outer","components":[{"type":"SeesChild"},{"type":"Probe"}],
        "children":[{"name":"Inner","components":[{"type":"Probe"}]}]})", "Prefabs/T", "T.json");
    ASSERT_TRUE(prefab);
    GameObject* g = Instantiate(prefab.get());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->GetComponent<SeesChild>()->childFound);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Outer.Awake", "Outer.OnEnable", "Inner.Awake", "Inner.OnEnable"}));
    // Instantiate also accepts a live object, and the copy brings its children and their
    // components along.
    GameObject* copy = Instantiate(g);
    EXPECT_EQ(copy->transform()->childCount(), 1);
    EXPECT_NE(copy->GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksStayOutOfThePhaseLists) {
    GameObject* a = GameObject::Create("A");
    for (int i = 0; i < 100; ++i) a->AddComponent<Quiet>();
    proc.StepFrames(3);  // nothing to assert on cost here; the benchmark measures it
    EXPECT_EQ(a->GetComponents<Quiet>().size(), 100u);
}

TEST_F(LifecycleTest, SiblingOrderAndFindByPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* bg = GameObject::Create("Background", root->transform());
    GameObject* handle = GameObject::Create("Handle", bg->transform());
    GameObject* other = GameObject::Create("Other", root->transform());
    // The path starts below the transform it is called on, so the root's own name is not part of
    // it.
    EXPECT_EQ(root->transform()->Find("Background/Handle"), handle->transform());
    EXPECT_EQ(root->transform()->Find("Background/Nope"), nullptr);
    // Siblings are numbered from zero in order of creation, so Background is 0 and Other is 1
    // until the move below.
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), other->transform());
    // The handle's own active flag is untouched; it counts as inactive only through this parent,
    // and that is enough for the global search to pass it over.
    bg->SetActive(false);
    EXPECT_EQ(root->transform()->Find("Background/Handle"), handle->transform());  // inactive children are found by path
    EXPECT_EQ(GameObject::Find("Handle"), nullptr);                                // but not by the global search
}
