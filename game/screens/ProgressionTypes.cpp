#include "game/screens/ProgressionTypes.h"

#include "engine/resources/Reflection.h"
#include "game/screens/DailyMissionPanel.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/NoviceGuidePanel.h"
#include "game/screens/ProgressionStage.h"
#include "game/screens/SignItem.h"
#include "game/screens/SignPanel.h"
#include "game/screens/SkinItem.h"
#include "game/screens/SkinPanel.h"
#include "game/screens/SkinPlayer.h"
#include "game/screens/WeaponPanel.h"

namespace {
void RegisterProgressionComponents() {
    using eng::ComponentRegistry;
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
    RegisterProgressionStageTypes();
}
}  // namespace

void RegisterProgressionTypes() {
    eng::ComponentRegistry::AddModule(&RegisterProgressionComponents);
    RegisterProgressionStage();
}
