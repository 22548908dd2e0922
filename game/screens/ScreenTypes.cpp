/*
 * Makes the screen classes known to the engine by name and hooks the screens into startup.
 * RegisterScreenTypes hands the type list to the component registry, then adds a scene-loaded
 * handler and the HUD tour. RegisterBuffScreenSetting is a separate call because its developer row
 * has to come after the others.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/core/SceneManager.h"
#include "engine/resources/Reflection.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BuffItem.h"
#include "game/screens/Arrow.h"
#include "game/screens/BuffPanel.h"
#include "game/screens/DeveloperPanel.h"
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
// Each string must stay equal to the name that callers and layouts use, whatever the class is
// called; Base records the parent class.
void RegisterScreenTypesNow() {
    eng::ComponentRegistry::Register<Name>("Name").Base<ScreenMarker>();
    eng::ComponentRegistry::Register<Arrow>("Arrow").Base<ScreenMarker>();
    // the battle opens and closes these by name
    eng::ComponentRegistry::Register<GamePanel>("GamePanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<SettlementPanel>("SettlementPanel").Base<UIPanelBehaviour>();
    // SettlementPanel closes the revive screen with this same string when a battle is won.
    eng::ComponentRegistry::Register<ResurgencePanel>("ResurgencePanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<LeaveHuntPanel>("LeaveHuntPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<TipPanel>("TipPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<NewWeaponPanel>("NewWeaponPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<NewSkinPanel>("NewSkinPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<Item>("Item").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<BuffPanel>("BuffPanel").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<BuffItem>("BuffItem").Base<UIPanelBehaviour>();
}
}  // namespace

void RegisterScreenTypes() {
    // Passes the function itself, so the registry decides when the types are registered.
    eng::ComponentRegistry::AddModule(&RegisterScreenTypesNow);
    // "progress cannot be saved right now" reaches the player in every scene
    eng::SceneManager::AddLoadedHandler(&SaveNotice::SceneLoaded);
    RegisterHudTour();
}

void RegisterBuffScreenSetting() {
    // nothing in a battle opens the buff screen; the developer's switch opens it before waves 1 and 5
    using P = PlayerSystem;
    // The getter and setter go in as pointers, so the switch reads and writes the setting through
    // PlayerSystem.
    DeveloperPanel::Add(DevSetting::Switch("BuffPanelConfig", "Buff screen before waves 1 and 5", "第1和第5波前选择增益",
                                           P::IsBuffPanelConfig, &P::GetIsBuffPanelConfig, &P::SetIsBuffPanelConfig));
}
