/*
 * Ties the progression screens to the rest of the game by name. Component types go to the registry
 * through a module function, the ways to open the screens go to LobbyScreens, and two switches go
 * to DeveloperPanel. The lobby can thus reach a screen by its name without knowing its class.
 */
#include "game/screens/ProgressionTypes.h"

#include "engine/resources/Reflection.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/DailyMissionPanel.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/LobbyScreens.h"
#include "game/screens/NoviceGuidePanel.h"
#include "game/screens/Showcases.h"
#include "game/screens/SignItem.h"
#include "game/screens/SignPanel.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPanel.h"
#include "game/screens/SkinPlayer.h"
#include "game/screens/WeaponPanel.h"
#include "game/ui/UIManager.h"

namespace {
void RegisterProgressionComponents() {
    using eng::ComponentRegistry;
    // The strings are the names the registry knows these types by, so changing one breaks whatever
    // still asks for the old name. SkinPlayer is the one type here registered without
    // UIPanelBehaviour as its base.
    ComponentRegistry::Register<WeaponPanel>("WeaponPanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<ForgePanel>("ForgePanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<SkinPanel>("SkinPanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<SkinItem>("SkinItem").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<SkinPlayer>("SkinPlayer");
    ComponentRegistry::Register<DailyMissionPanel>("DailyMissionPanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<DailyMissionItem>("DailyMissionItem").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<SignPanel>("SignPanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<SignItem>("SignItem").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<NoviceGuidePanel>("NoviceGuidePanel").Base<UIPanelBehaviour>();
}
}  // namespace

void RegisterProgressionTypes() {
    eng::ComponentRegistry::AddModule(&RegisterProgressionComponents);
    RegisterShowcases();

    // what the lobby opens by name
    LobbyScreens::AddOpener("SkinPanel", [] { return UIManager::ShowPanel<SkinPanel>() != nullptr; });
    // An opener answers true only when ShowPanel returned a panel, so the caller can tell whether
    // the screen came up.
    LobbyScreens::AddOpener("DailyMissionPanel", [] { return UIManager::ShowPanel<DailyMissionPanel>() != nullptr; });
    LobbyScreens::AddOpener("SignPanel", [] { return UIManager::ShowPanel<SignPanel>() != nullptr; });
    LobbyScreens::AddOpener("NoviceGuidePanel", [] { return UIManager::ShowPanel<NoviceGuidePanel>() != nullptr; });
    // The weapons tab gets no opener: it is handed an object and puts its behaviour on it. The
    // check keeps a repeated call from adding a second one.
    LobbyScreens::AddBehaviour("WeaponPanel", [](eng::GameObject* go) {
        if (!go->GetComponent<WeaponPanel>()) go->AddComponent<WeaponPanel>();
    });

    // the developer's way in to the screens a player never reaches, and to the guide again
    using P = PlayerSystem;
    // LobbyStandIn::Awake reads this same setting, together with GetIsPlayerConfig, before it
    // shows the daily-mission and sign-in entries.
    DeveloperPanel::Add(DevSetting::Switch("HiddenScreensConfig", "Show daily missions and sign-in", "显示每日任务和签到",
                                           P::IsHiddenScreensConfig, &P::GetIsHiddenScreensConfig,
                                           &P::SetIsHiddenScreensConfig));
    DeveloperPanel::Add(DevSetting::Switch("NoviceGuideConfig", "Novice guide again at every start", "每次启动重玩新手引导",
                                           P::IsNoviceGuideConfig, &P::GetIsNoviceGuideConfig, &P::SetIsNoviceGuideConfig));
}
