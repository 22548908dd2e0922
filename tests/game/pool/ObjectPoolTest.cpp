/*
 * Exercises object pooling at two levels: the generic pools over plain ints, then scene pools
 * whose copies are game objects. In the first part NumberFactory stands behind the pool and logs
 * each call, so a test can check both the pool's counts and what the pool asked for. In the second
 * part PoolScene registers a small prefab, a pool fills itself with copies of it, and a factory
 * component on the pool's own object hands out initialised Sparks. Objects come back either by an
 * explicit Restore or when a pool check finds their checker's Restore flag set; for scene pools
 * that check happens while frames are stepped, so those tests must advance time before they look
 * at the counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/core/Statics.h"
#include "game/pool/ObjectPool.h"
#include "game/pool/SpawnFactory.h"
#include "game/pool/TimeBaseChecker.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "platform/headless/TestProcess.h"

namespace {

// ---------------------------------------------------------------- the generic core, over plain ids

/// Hands out numbered objects and remembers what it was asked to do with them.
class NumberFactory : public IObjectFactory<int> {
public:
    // Ids start at 1, so the n-th object made is n and 0 is free to mean "no object". A creation
    // is logged in the same lists as a later activation or deactivation, depending on the state
    // asked for.
    int CreateObject(bool doActive) override {
        int id = ++made;
        (doActive ? activated : deactivated).push_back(id);
        return id;
    }
    void DestroyObject(const int& t) override { destroyed.push_back(t); }
    void ActivateObject(const int& t) override { activated.push_back(t); }
    void UnActivateObject(const int& t) override { deactivated.push_back(t); }
    int made = 0;
    // Entries are appended in call order and not removed, so an id shows up once per call and
    // tests can compare whole sequences.
    std::vector<int> activated, deactivated, destroyed;
};

// A checker with no logic of its own: the test sets Restore by hand to decide when an object
// counts as done.
struct Flag : IAutoRestoreChecker {};

TEST(PoolCore, NoFactoryFailsAtOnce) {
    try {
        BaseObjectPool<int> pool(nullptr, 3);
        // Reached only if the constructor returns normally; a throw jumps past it to the handler.
        FAIL() << "expected ObjectPoolExeception";
    } catch (const ObjectPoolExeception& e) {
        EXPECT_STREQ(e.what(), "factory can not be null");
    }
    EXPECT_THROW((ActiveRestoreObjectPool<int>(nullptr, 3)), ObjectPoolExeception);
}

TEST(PoolCore, TakesOldestIdleFirstAndKeepsAtMostMaxIdle) {
    NumberFactory f;
    BaseObjectPool<int> pool(&f, 2);
    pool.AddObject();
    pool.AddObject();
    pool.AddObject();  // full: nothing made
    EXPECT_EQ(f.made, 2);
    // The third AddObject was refused because objects 1 and 2 already fill the two idle places.
    EXPECT_EQ(pool.IdleCount(), 2);

    // three takes from two idle: the oldest two, then one new copy
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 3);
    EXPECT_EQ(f.made, 3);
    EXPECT_EQ(pool.ActiveCount(), 3);
    // The limit of 2 applies to idle objects, not to those handed out: three are out at once here.
    EXPECT_EQ(pool.IdleCount(), 0);

    // all three back with room for two: the third is destroyed
    pool.Restore(3);
    pool.Restore(1);
    pool.Restore(2);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.ActiveCount(), 0);
    // The one destroyed is the third to come back, not object 3: 3 and 1 have taken both idle
    // places by the time 2 arrives.
    EXPECT_EQ(f.destroyed, std::vector<int>{2});
    EXPECT_EQ(pool.Take(), 3);  // restored first, reused first
    EXPECT_EQ(pool.Take(), 1);
}

TEST(PoolCore, ClearDestroysIdleOnlyAndKeepsCountingHandedOut) {
    NumberFactory f;
    BaseObjectPool<int> pool(&f, 5);
    pool.AddObject();
    pool.AddObject();
    int out = pool.Take();
    pool.Clear();
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 1);
    // Object 1 was taken, so 2 was the only idle one. The count of 1 still out must survive Clear,
    // because the holder gives it back afterwards and the pool accepts it.
    EXPECT_EQ(f.destroyed, std::vector<int>{2});
    pool.Restore(out);
    EXPECT_EQ(pool.IdleCount(), 1);
}

// The four takes hand out objects 1 to 4, with wNone holding 4.
TEST(PoolCore, CheckRestoreReturnsEveryReadyObjectInOnePassAndNeverOnesWithoutChecker) {
    NumberFactory f;
    ActiveRestoreObjectPool<int> pool(&f, 10);
    Flag a, b, c;
    auto wa = pool.Take();
    auto wb = pool.Take();
    auto wc = pool.Take();
    auto wNone = pool.Take();  // never given a checker
    wa->SetRestore(&a);
    wb->SetRestore(&b);
    wc->SetRestore(&c);
    EXPECT_EQ(wNone->Restore(), nullptr);

    a.Restore = true;
    // Neighbours matter because a pass that removes entries while walking the list could step over
    // the one after a removed entry.
    b.Restore = true;  // two ready at once, side by side
    pool.CheckRestore();
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.ActiveCount(), 2);
    EXPECT_EQ(pool.ListedCount(), 2);
    // Only the two returns appear here; the four creations were made active and went to the other
    // list.
    EXPECT_EQ(f.deactivated, (std::vector<int>{1, 2}));

    pool.CheckRestore();  // nothing else is ready; the one without a checker stays out
    EXPECT_EQ(pool.ListedCount(), 2);

    // an explicit restore takes it off the list; restoring the same wrapper again is ignored
    pool.Restore(wNone);
    pool.Restore(wNone);
    // Idle goes from 2 to 3, not 4, and active from 2 to 1, not 0: a double count from the second
    // call would show in both.
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(pool.ActiveCount(), 1);
    (void)wc;
}

// A wrapper kept after its object went back is reused for the next Take: restoring through the
// old one gave back whichever object the wrapper held by then.
TEST(PoolCore, AStaleWrapperGivesBackNothing) {
    // Only one object is ever made, so both takes hand out object 1 and the two handles differ
    // only in which take they belong to.
    NumberFactory f;
    ActiveRestoreObjectPool<int> pool(&f, 10);
    Flag done;
    auto first = pool.Take();
    first->SetRestore(&done);
    done.Restore = true;
    pool.CheckRestore();  // back by itself; the caller still holds `first`
    auto second = pool.Take();  // the pool hands the same wrapper out again
    EXPECT_FALSE(first) << "the old handle reads as none";
    // 0 can't be a real object, since the factory numbers from 1.
    EXPECT_EQ(first->Get(), 0) << "and holds nothing";
    first->SetRestore(&done);  // does nothing to the new owner
    // `done` is still true, so had the old handle attached it to the shared wrapper, the next
    // check would have pulled the object away from its new owner.
    EXPECT_EQ(second->Restore(), nullptr);
    pool.Restore(first);
    EXPECT_EQ(pool.ListedCount(), 1);
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(second->Get(), 1) << "the object taken again is still out";
    pool.Restore(second);
    EXPECT_EQ(pool.ListedCount(), 0);
}

// Unlike the base pool, this one lists what it has handed out, so Clear can reach it. Object 1 is
// made and taken, 2 is made by the second take and 3 is left idle, which gives three destroyed.
TEST(PoolCore, ClearDestroysHandedOutObjectsToo) {
    NumberFactory f;
    ActiveRestoreObjectPool<int> pool(&f, 10);
    pool.AddObject();
    pool.Take();
    pool.Take();
    pool.AddObject();
    pool.Clear();
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.ListedCount(), 0);
    EXPECT_EQ(f.destroyed.size(), 3u);
    // the pool still works afterwards, with recycled wrappers
    Flag done;
    done.Restore = true;
    // The returned handle is dropped at once; the pool's own list must keep the wrapper going for
    // CheckRestore to find it.
    pool.Take()->SetRestore(&done);
    pool.CheckRestore();
    EXPECT_EQ(pool.IdleCount(), 1);
}

// ---------------------------------------------------------------- scene pools

/// A pooled effect that is done after `life` seconds; counts its initialisations.
class Spark : public eng::Component, public IAutoRestoreChecker {
public:
    // Restore stays set once raised. Whoever reuses the copy has to lower it, or the next check
    // would send the copy straight back.
    void Update() override {
        elapsed += eng::Time::deltaTime();
        if (elapsed >= life) Restore = true;
    }
    // The factories' set-up leaves this alone, so a changed value stays with the copy when it is
    // reused.
    float life = 0.5f;
    float elapsed = 0;
    // Kept across reuse, which lets a test tell a recycled copy (2 or more) from a fresh one (1).
    int inits = 0;
    bool activeAtInit = false;
};

class SparkFactory : public SpawnFactory<SparkFactory, Spark> {
public:
    Spark* CreateSpark(const eng::Vector3& position) {
        // The set-up runs on each spawn, whether the copy is new or reused, so it must undo what
        // the last use left behind: the raised flag and the elapsed time.
        return Spawn([&](Spark& s) {
            s.Restore = false;
            s.elapsed = 0;
            ++s.inits;
            // The height asked for is ignored: {1, 5, 2} ends up at {1, 0.1, 2}.
            s.transform()->SetPosition({position.x, 0.1f, position.z});
        });
    }
};

/// A kind whose copies outlive the factory and are set up before activation.
class BoltFactory : public SpawnFactory<BoltFactory, Spark> {
public:
    // Destroying this factory leaves its pool and the copies alone, whereas SparkFactory keeps the
    // default and takes its pool's contents with it.
    static constexpr bool ClearPoolOnDestroy = false;
    Spark* CreateBolt() {
        return Spawn([&](Spark& s) { ++s.inits; s.Restore = false; }, InitOrder::BeforeActivate);
    }
};

void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A failed ASSERT leaves only this helper, not the calling test, which would then go on without
// the template.
void RegisterTemplate(const std::string& path, const std::string& json) {
    std::string err;
    auto p = eng::ParsePrefab(json, path, "<" + path + ">", &err);
    ASSERT_TRUE(p) << err;
    eng::Resources::Register<eng::Prefab>(path, p);
}

class PoolScene : public ::testing::Test {
protected:
    // The pool types must be registered before a test instantiates a prefab that names them as
    // components.
    void SetUp() override {
        eng::Statics::ResetAll();
        RegisterPoolTypes();
        // the copies' template has no Spark: factories add it
        RegisterTemplate("Prefabs/Test/Spark", R"({"name": "SparkModel", "children": [{"name": "Glow"}]})");
    }
    // Looks at direct children only; each name match adds 1.
    int ChildrenNamed(eng::Transform* t, const std::string& name) {
        int n = 0;
        for (eng::Transform* c : t->children()) n += c->gameObject()->name() == name;
        return n;
    }
    // Built anew with the fixture for each test, before SetUp runs.
    eng::TestProcess proc;
};

TEST_F(PoolScene, InitCountAboveMaxCountMakesOnlyMaxCountInAdvance) {
    // The last two arguments are the maximum and the initial count, so 5 is cut down to 2.
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 2, 5);
    EXPECT_EQ(pool->initCount, 2);
    EXPECT_EQ(pool->IdleCount(), 2);
    ASSERT_EQ(pool->transform()->childCount(), 2);
    for (eng::Transform* c : pool->transform()->children()) {
        EXPECT_EQ(c->gameObject()->name(), "Spark");  // the template's name, not its root node's
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_NE(c->Find("Glow"), nullptr);
    }
}

TEST_F(PoolScene, PoolTemplateFromDataWithParentNode) {
    // Must exist before the pool, which looks for its parent by name and has its copies ready as
    // soon as it is instantiated: no frame is stepped before the counts below.
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    RegisterTemplate("Prefabs/ObjectPools/SparkObjectPool",
                     R"({"name": "SparkObjectPool", "components": [{"type": "U3DAutoRestoreObjectPool",
                         "prefab": "Prefabs/Test/Spark", "parent": "Canvas", "maxCount": 4, "initCount": 3}]})");
    eng::GameObject* go = eng::InstantiatePath("Prefabs/ObjectPools/SparkObjectPool");
    ASSERT_NE(go, nullptr);
    auto* pool = go->GetComponent<U3DAutoRestoreObjectPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->maxCount, 4);
    EXPECT_EQ(pool->IdleCount(), 3);
    EXPECT_EQ(ChildrenNamed(canvas->transform(), "Spark"), 3);
    EXPECT_EQ(go->transform()->childCount(), 0);
}

TEST_F(PoolScene, ObjectDoneInTheFrameItWasTakenGoesBackOnTheNextCheck) {
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 5, 1);
    auto w = pool->Take();
    // The plain pointer stays usable after the return because the pool has room for five and keeps
    // the copy instead of destroying it.
    eng::GameObject* go = w->Get().get();
    EXPECT_TRUE(go->activeSelf());
    auto* checker = go->AddComponent<TimeBaseChecker>();
    checker->Init(0);
    w->SetRestore(checker);
    EXPECT_EQ(pool->ActiveCount(), 1);
    proc.StepFrames(1);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->IdleCount(), 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PoolScene, TimeBaseCheckerReturnsAfterItsSeconds) {
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 5, 0);
    auto w = pool->Take();
    auto* checker = w->Get()->AddComponent<TimeBaseChecker>();
    checker->Init(0.5f);
    w->SetRestore(checker);
    proc.StepSeconds(0.45f);
    EXPECT_EQ(pool->ActiveCount(), 1);
    // 0.55 s in total, just past the 0.5 s limit; the check at 0.45 s shows it doesn't return
    // early.
    proc.StepSeconds(0.1f);
    EXPECT_EQ(pool->ActiveCount(), 0);
}

TEST_F(PoolScene, RestoredBeyondMaxCountAreDestroyed) {
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 2, 2);
    std::vector<AutoRestoreHandle<PooledObject>> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->Take());
    EXPECT_EQ(pool->transform()->childCount(), 3);  // one new copy
    // Copied out beforehand because a handle reads as none once its object has gone back. The copy
    // can then show that the object itself was destroyed.
    PooledObject third = out[2]->Get();
    for (auto& w : out) pool->Restore(w);
    proc.StepFrames(1);  // destruction is deferred to the end of the frame
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_FALSE(third);
    EXPECT_EQ(pool->transform()->childCount(), 2);
}

TEST_F(PoolScene, MissingTemplateIsLoggedAndStillServesEmptyCopies) {
    // Emptied first so that the message found below comes from this pool.
    eng::Log::ClearRecent();
    auto* pool = U3DAutoRestoreObjectPool::Create("GhostObjectPool", "Prefabs/Test/Ghost", 3, 1);
    EXPECT_TRUE(eng::Log::Contains("no template 'Prefabs/Test/Ghost'"));
    auto w = pool->Take();
    ASSERT_TRUE(w->Get());
    // The name comes from the last part of the path, so it is known even without a template.
    EXPECT_EQ(w->Get()->name(), "Ghost");
}

TEST_F(PoolScene, FactoryAddsTheMissingBehaviourOnceAndReusesIt) {
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 5, 1);
    // The template carries no Spark, so the factory has to add one to each copy it first uses.
    pool->gameObject()->AddComponent<SparkFactory>();
    ASSERT_NE(SparkFactory::Instance, nullptr);
    EXPECT_EQ(SparkFactory::Instance->pool.get(), pool);

    Spark* first = SparkFactory::Instance->CreateSpark({1, 5, 2});
    eng::GameObject* copy = first->gameObject();
    EXPECT_EQ(copy->GetComponents<Spark>().size(), 1u);
    ExpectNear(first->transform()->position(), {1, 0.1f, 2});
    EXPECT_EQ(first->inits, 1);

    // a second one while the first still shows takes another copy; the first stays put
    Spark* second = SparkFactory::Instance->CreateSpark({-3, 0, 0});
    EXPECT_NE(second->gameObject(), copy);
    ExpectNear(first->transform()->position(), {1, 0.1f, 2});

    proc.StepSeconds(0.6f);  // both done and back
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_FALSE(copy->activeSelf());

    // reuse: the oldest returned copy with the same behaviour, initialised afresh
    Spark* again = SparkFactory::Instance->CreateSpark({4, 0, 4});
    // Both sparks finish in the same frame and go back in the order they were taken, so the first
    // is again the oldest idle copy.
    EXPECT_EQ(again, first);
    EXPECT_EQ(copy->GetComponents<Spark>().size(), 1u);
    EXPECT_EQ(again->inits, 2);
    EXPECT_FALSE(again->Restore);
    EXPECT_EQ(again->elapsed, 0);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(PoolScene, FactoryClearsItsPoolWhenDestroyedUnlessItsKindOutlivesIt) {
    auto* sparks = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 5, 2);
    sparks->gameObject()->AddComponent<SparkFactory>();
    auto* bolts = U3DAutoRestoreObjectPool::Create("BoltObjectPool", "Prefabs/Test/Spark", 5, 2);
    bolts->gameObject()->AddComponent<BoltFactory>();
    // Held by Ref so that they can still be asked, after destruction, whether the object exists.
    eng::Ref<Spark> spark = SparkFactory::Instance->CreateSpark({});
    eng::Ref<Spark> bolt = BoltFactory::Instance->CreateBolt();
    EXPECT_EQ(bolt->inits, 1);

    eng::Destroy(SparkFactory::Instance);
    eng::Destroy(BoltFactory::Instance);
    proc.StepFrames(2);
    EXPECT_EQ(SparkFactory::Instance, nullptr);
    EXPECT_EQ(BoltFactory::Instance, nullptr);
    EXPECT_FALSE(spark);
    EXPECT_EQ(sparks->IdleCount(), 0);
    EXPECT_TRUE(bolt);
    // Two copies were made in advance and one is out. Two frames are far less than the bolt's 0.5
    // s life, so it hasn't gone back by itself.
    EXPECT_EQ(bolts->IdleCount(), 1);
}

TEST_F(PoolScene, LeavingTheSceneTakesPoolsAndFactoriesWithoutTouchingDeadCopies) {
    eng::SceneManager::RegisterBuilder("PoolArena", [] {
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        auto* p = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 3, 2, canvas->transform());
        p->gameObject()->AddComponent<SparkFactory>();
    });
    eng::SceneManager::RegisterBuilder("Empty", [] {});
    eng::SceneManager::LoadScene("PoolArena");
    proc.StepFrames(1);
    ASSERT_NE(SparkFactory::Instance, nullptr);
    // The Ref outlives the scene and reads as empty afterwards, where a plain pointer would
    // dangle.
    eng::Ref<Spark> s = SparkFactory::Instance->CreateSpark({});
    eng::SceneManager::LoadScene("Empty");
    proc.StepFrames(2);
    EXPECT_EQ(SparkFactory::Instance, nullptr);
    EXPECT_FALSE(s);
}

TEST_F(PoolScene, CopyDestroyedBehindThePoolsBackIsCountedOut) {
    auto* pool = U3DAutoRestoreObjectPool::Create("SparkObjectPool", "Prefabs/Test/Spark", 3, 0);
    pool->gameObject()->AddComponent<SparkFactory>();
    Spark* s = SparkFactory::Instance->CreateSpark({});
    // Long enough that the spark can't finish by itself, so the drop in the active count can come
    // only from its destruction.
    s->life = 100;
    eng::Destroy(s->gameObject());
    proc.StepFrames(2);
    EXPECT_EQ(pool->ActiveCount(), 0);
    // A destroyed copy must not land among the idle ones, or the next take could hand out a dead
    // object.
    EXPECT_EQ(pool->IdleCount(), 0);
    Spark* next = SparkFactory::Instance->CreateSpark({});
    EXPECT_NE(next, nullptr);
}

}  // namespace
