/*
 * Registers ready-made scenes that put the profile into a chosen state and bring up a chosen
 * screen. Each table row becomes a scene builder under its own name; the builder initialises the
 * game data, runs prepare and loads the real scene. A ShowcaseOpener carried across that load then
 * runs open once the target scene is up.
 */
#include "game/screens/Showcases.h"

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Clock.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/NoviceGuidePanel.h"
#include "game/ui/UIManager.h"

namespace {

// open is null when the scene alone shows what is wanted; prepare and open are both tested before
// they are called.
struct Showcase {
    const char* name;
    const char* scene;
    std::function<void()> prepare;  // on the profile, before the scene loads
    std::function<void()> open;     // once the scene has laid itself out
};

/// A developer's resources, as the developer panel gives them.
void GiveResources() {
    PlayerSystem::SetGold(100000);
    PlayerSystem::SetDiamond(10000);
    PlayerSystem::SetBowFragment(10000);
    PlayerSystem::SetSwordFragment(10000);
}
void OnTheWeaponsTab() { PlayerSystem::ButtonType = Define::ButtonType::Weapons; }
void ShowHiddenScreens() {
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsHiddenScreensConfig(true);
}
// The weapon-change step is left open in both cases; upgraded only decides whether the upgrade
// step counts as done.
void GuideToDo(bool upgraded) {
    PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(upgraded);
    PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false);
}
MainPanel* Lobby() { return eng::FindObjectOfType<MainPanel>(); }
void PressTheGuidesWeaponsTab() {
    if (auto* guide = eng::FindObjectOfType<NoviceGuidePanel>()) guide->OnWeaponsClick();
}

const Showcase kShowcases[] = {
    {"Lobby-Weapons", "Main", OnTheWeaponsTab, nullptr},
    {"Lobby-Sword", "Main",
     [] {
         GiveResources();
         OnTheWeaponsTab();
         PlayerSystem::SetWeaponID(2);
         PlayerSystem::SetWeaponGrade(2, 2);
     },
     nullptr},
    {"Lobby-Forge", "Main",
     [] {
         GiveResources();
         OnTheWeaponsTab();
     },
     [] { UIManager::ShowPanel<ForgePanel>(PlayerSystem::WeaponID); }},
    {"Lobby-Skins", "Main",
     [] {
         // every look of the sheet: worn, owned, ready to claim, locked
         GiveResources();
         PlayerSystem::SetSkin(104, true);
         PlayerSystem::SetSkinFragment(102, 16);
     },
     [] {
         if (MainPanel* lobby = Lobby()) lobby->OnSkinClick();
     }},
    {"Lobby-DailyMissions", "Main", ShowHiddenScreens,
     [] {
         if (MainPanel* lobby = Lobby()) lobby->OnDailyMissionClick();
     }},
    {"Lobby-Sign", "Main", ShowHiddenScreens,
     [] {
         if (MainPanel* lobby = Lobby()) lobby->OnSignClick();
     }},
    {"Lobby-SignDay4", "Main",
     [] {
         ShowHiddenScreens();
         PlayerSystem::SetSignDays(3);
         // This is 86400 seconds back, so with three days signed the fourth is the next to claim.
         PlayerSystem::SetLastSignTime(eng::Clock::Now().AddSeconds(-24 * 3600));
     },
     [] {
         if (MainPanel* lobby = Lobby()) lobby->OnSignClick();
     }},
    {"Lobby-Guide", "Main", [] { GuideToDo(false); }, nullptr},
    {"Lobby-GuideUpgrade", "Main",
     [] {
         PlayerSystem::SetGold(60);  // enough for the guided upgrade
         PlayerSystem::SetBowFragment(4);
         GuideToDo(false);
     },
     PressTheGuidesWeaponsTab},
    {"Lobby-GuideSwitch", "Main", [] { GuideToDo(true); }, PressTheGuidesWeaponsTab},
    {"Barbecue-Busy", Define::Scene::Barbecue,
     [] {
         PlayerSystem::SetMeat(10);  // a batch burns, with the next one's meat waiting
         PlayerSystem::SetBarbecueGold(120);
     },
     nullptr},
};
/// Kept across the load: waits for the scene to lay itself out, opens the showcase's screen, goes.
class ShowcaseOpener : public eng::Component {
public:
    const Showcase* showcase = nullptr;
    void Update() override {
        // The opener may update before the target scene is active, so it waits for the name to
        // match and then for the frame count after the load to reach 2.
        if (!showcase || eng::SceneManager::ActiveSceneName() != showcase->scene || eng::SceneManager::FramesSinceLoad() < 2)
            return;
        if (showcase->open) showcase->open();
        // Cleared, so that another Update before the object is gone cannot open the screen twice.
        showcase = nullptr;
        eng::Destroy(gameObject());
    }
};

}  // namespace

void RegisterShowcases() {
    for (const Showcase& s : kShowcases) {
        // Capturing s by reference works because kShowcases has static storage; the same holds for
        // the pointer given to the opener.
        eng::SceneManager::RegisterBuilder(s.name, [&s] {
            // Has to come before prepare, which changes the profile data set up here.
            PlayerSystem::InitGameData();
            if (s.prepare) s.prepare();
            eng::GameObject* opener = eng::GameObject::Create("ShowcaseOpener");
            opener->AddComponent<ShowcaseOpener>()->showcase = &s;
            // The opener has to outlive the LoadScene below, which would otherwise destroy it with
            // the current scene.
            eng::DontDestroyOnLoad(opener);
            eng::SceneManager::LoadScene(s.scene);
        });
    }
}
