// The showcase scenes that the window's screenshots are taken in: each reaches the screen it
// shows, over the real lobby or barbecue.
#include <gtest/gtest.h>

#include <string>

#include "app/common/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

// One case of the table: loading the scene `showcase` must end with `scene` active and an object
// found at `path`. "Barbecue-Busy", for example, has to end in "Barbecue" with the speed-up button
// there.
struct Shows {
    const char* showcase;
    const char* scene;
    const char* path;  // what shows once it is open
};
class Showcase : public ::testing::TestWithParam<Shows> {};

// The showcase scene is only a way in, so the active scene is compared with the real one behind it
// and not with the name that was loaded.
TEST_P(Showcase, OpensWhatItShows) {
    app::Scenario::Options o;
    o.developerTools = true;  // as the screenshots of the hidden screens are taken
    app::Scenario game(o);
    // Asserted first, so a name that is not registered fails here and not as a screen that did not
    // open.
    ASSERT_TRUE(eng::SceneManager::HasScene(GetParam().showcase));
    eng::SceneManager::LoadScene(GetParam().showcase);
    game.StepSeconds(1.0f);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), GetParam().scene);
    EXPECT_NE(eng::GameObject::Find(GetParam().path), nullptr) << GetParam().path;
    EXPECT_EQ(eng::GameObject::Find("ShowcaseOpener"), nullptr) << "it goes once it has opened";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Showcase,
    ::testing::Values(Shows{"Lobby-Weapons", "Main", "Canvas/MainPanel/WeaponPanel/UpgradeButton"},
                      Shows{"Lobby-Sword", "Main", "Weapons/Weapon/Sword2"},
                      Shows{"Lobby-Forge", "Main", "Canvas/ForgePanel/ConfirmButton"},
                      Shows{"Lobby-Skins", "Main", "Canvas/SkinPanel/ScrollView/Viewport/Content/102/ClaimButton"},
                      Shows{"Lobby-DailyMissions", "Main", "Canvas/DailyMissionPanel/Missions/0"},
                      Shows{"Lobby-Sign", "Main", "Canvas/SignPanel/GetButton"},
                      Shows{"Lobby-SignDay4", "Main", "Canvas/SignPanel/ScrollRect/Viewport/Grid/2/Received"},
                      Shows{"Lobby-Guide", "Main", "Canvas/NoviceGuidePanel/WeaponsButton"},
                      Shows{"Lobby-GuideUpgrade", "Main", "Canvas/NoviceGuidePanel/UpgradeButton"},
                      Shows{"Lobby-GuideSwitch", "Main", "Canvas/NoviceGuidePanel/ChangeWeaponButton"},
                      Shows{"Barbecue-Busy", "Barbecue", "Canvas/BarbecuePanel/SpeedUpButton"}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so the dash goes:
        // "Lobby-SignDay4" becomes "LobbySignDay4". Just the first dash is removed, and a name
        // without one would make erase throw, so each showcase name needs exactly one.
        std::string name = info.param.showcase;
        name.erase(name.find('-'), 1);
        return name;
    });

}  // namespace
