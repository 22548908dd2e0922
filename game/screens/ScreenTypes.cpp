#include "game/screens/ScreenTypes.h"

#include "engine/core/SceneManager.h"
#include "engine/resources/Reflection.h"
#include "game/screens/Arrow.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HudTour.h"
#include "game/screens/Item.h"
#include "game/screens/LeaveHuntPanel.h"
#include "game/screens/Name.h"
#include "game/screens/NewSkinPanel.h"
#include "game/screens/NewWeaponPanel.h"
#include "game/screens/ResurgencePanel.h"
#include "game/screens/SettlementPanel.h"
#include "game/screens/TipPanel.h"
#include "game/ui/ScreenMarker.h"

namespace {
void RegisterScreenTypesNow() {
    eng::ComponentRegistry::Register<Name>("Name").Base<ScreenMarker>();
    eng::ComponentRegistry::Register<Arrow>("Arrow").Base<ScreenMarker>();
    // the battle opens and closes these by name
    eng::ComponentRegistry::Register<GamePanel>("GamePanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<SettlementPanel>("SettlementPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<ResurgencePanel>("ResurgencePanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<LeaveHuntPanel>("LeaveHuntPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<TipPanel>("TipPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<NewWeaponPanel>("NewWeaponPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<NewSkinPanel>("NewSkinPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<Item>("Item").Base<UIPanelBehaviour>();
}
}  // namespace

void RegisterScreenTypes() {
    eng::ComponentRegistry::AddModule(&RegisterScreenTypesNow);
    // "progress cannot be saved right now" reaches the player in every scene
    eng::SceneManager::AddLoadedHandler(&SaveNotice::SceneLoaded);
    RegisterHudTour();
}
