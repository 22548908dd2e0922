// The game makes its types known through one call; the registry says when a registration is wrong.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/resources/Reflection.h"
#include "engine/util/Log.h"
#include "game/RegisterGame.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
bool LogHas(const std::string& fragment) { return Log::Contains(fragment); }
struct Unlisted : Component {};
struct BelowUnlisted : Unlisted {};
struct First : Component {};
struct Second : Component {};
}  // namespace

TEST(GameRegistration, OneCallRegistersEveryFolderAndMayBeRepeated) {
    TestProcess proc;
    Log::ClearRecent();
    game::RegisterGame();
    game::RegisterGame();
    for (const char* type : {"U3DAutoRestoreObjectPool", "TimeBaseChecker", "UIManager", "ButtonEffect",
                             "EventTriggerListener", "UGUIClickHandler", "UIPanelBehaviour"})
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;
    const TypeInfo* button = ComponentRegistry::Find("ButtonEffect");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->FindField("onClick"), nullptr) << "the button's own fields, by its base class";
    EXPECT_EQ(button->base, ComponentRegistry::Find("Button"));
    EXPECT_TRUE(SceneManager::HasScene("FrameworkDemo"));
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front();
}

// A base that was not registered used to be skipped without a word (the type lost its base's
// fields in data files); a name registered again for another class silently changed what data
// files make.
TEST(GameRegistration, AMissingBaseAndANameTakenByAnotherClassAreLogged) {
    TestProcess proc;
    Log::ClearRecent();
    ComponentRegistry::Register<BelowUnlisted>("BelowUnlisted").Base<Unlisted>();
    EXPECT_TRUE(LogHas("component type 'BelowUnlisted': its base Unlisted is not registered"));
    EXPECT_EQ(ComponentRegistry::Find("BelowUnlisted")->base, nullptr);

    Log::ClearRecent();
    ComponentRegistry::Register<First>("Twice");
    ComponentRegistry::Register<First>("Twice");  // the same class again: a module run twice, fine
    EXPECT_TRUE(Log::Recent().empty());
    ComponentRegistry::Register<Second>("Twice");
    EXPECT_TRUE(LogHas("component type 'Twice' registered again for another class"));
}
