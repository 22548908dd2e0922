/*
 * Hooks the battle folder into the rest of the game: its components are registered by name through
 * a module function given to ComponentRegistry, and PlayerSystem receives the function that loads
 * the sprite atlases.
 */
#include "game/battle/BattleTypes.h"

#include "engine/resources/Reflection.h"
#include "game/battle/Background.h"
#include "game/battle/DontDestroyScript.h"
#include "game/battle/GameManager.h"
#include "game/battle/TimeScaler.h"
#include "game/data/Global.h"
#include "game/data/PlayerSystem.h"

namespace {
void RegisterBattleTypesNow() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<Background>("Background");
    ComponentRegistry::Register<DontDestroyScript>("DontDestroyScript");
    ComponentRegistry::Register<TimeScaler>("TimeScaler");
}
}  // namespace

void RegisterBattleTypes() {
    // Passes the function itself, so the registry decides when the Register calls run.
    eng::ComponentRegistry::AddModule(&RegisterBattleTypesNow);
    // the profile's first start-up of a run loads the screens' atlases
    PlayerSystem::InitSpritePackerHook = &Global::InitSpritePacker;
}
