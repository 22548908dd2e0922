/*
 * Checks when the two kinds of singleton set and clear their Instance pointer. A scene singleton
 * follows the newest component and goes with its scene, while a persistent one is made by
 * GetInstance and survives a scene load. Both load tests register an empty scene and step one
 * frame so that the load is carried out.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
struct Controller : SceneSingleton<Controller> {
    void Awake() override { ++awakes; }  // its own Awake does not have to call anything
    int awakes = 0;
};
struct Manager : PersistentSingleton<Manager> {};
// Overrides the name of the object that GetInstance creates; without SingletonName the object is
// called after the type, as with Manager.
struct Named : PersistentSingleton<Named> {
    static constexpr const char* SingletonName = "TheNamedOne";
};
}  // namespace

TEST(Singletons, ASceneSingletonIsSetOnCreationAndClearedWithItsObject) {
    TestProcess proc;
    SceneManager::RegisterBuilder("Next", [] {});
    EXPECT_EQ(Controller::Instance, nullptr);
    GameObject* hidden = GameObject::Create("Battle");
    // Deactivated before the component is added, so Awake does not run and awakes stays 0.
    hidden->SetActive(false);
    Controller* first = hidden->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance, first) << "recorded before it wakes";
    EXPECT_EQ(first->awakes, 0);
    Controller* second = GameObject::Create("Other")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance, second) << "the newest one";
    // Takes effect without a frame step. Clearing Instance here must depend on it still pointing
    // at the dying component.
    DestroyImmediate(hidden);
    EXPECT_EQ(Controller::Instance, second) << "an older one going leaves the newer";
    SceneManager::LoadScene("Next");
    proc.StepFrames(1);
    EXPECT_EQ(Controller::Instance, nullptr) << "none between scenes";
}

TEST(Singletons, APersistentSingletonIsMadeOnFirstUseAndKeptAcrossLoads) {
    TestProcess proc;
    SceneManager::RegisterBuilder("Next", [] {});
    // Reading Instance creates nothing; only GetInstance does.
    EXPECT_EQ(Manager::Instance, nullptr);
    Manager* m = Manager::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Manager::GetInstance(), m);
    EXPECT_EQ(m->gameObject()->name(), "Manager");
    EXPECT_TRUE(m->gameObject()->IsPersistent());
    EXPECT_EQ(Named::GetInstance()->gameObject()->name(), "TheNamedOne");
    SceneManager::LoadScene("Next");
    proc.StepFrames(1);
    EXPECT_EQ(Manager::GetInstance(), m);
    DestroyImmediate(m->gameObject());
    // Cleared with its object, so no dangling pointer is left for the next GetInstance to return.
    EXPECT_EQ(Manager::Instance, nullptr);
    // one made by hand counts as the live one too (and is not made persistent)
    Manager* own = GameObject::Create("Hand made")->AddComponent<Manager>();
    EXPECT_EQ(Manager::GetInstance(), own);
    EXPECT_FALSE(own->gameObject()->IsPersistent());
}
