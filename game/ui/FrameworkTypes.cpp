#include "game/ui/FrameworkTypes.h"

#include "engine/resources/Reflection.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/UGUIClickHandler.h"
#include "game/ui/UIManager.h"

namespace {
void RegisterUiFrameworkTypes() {
    eng::ComponentRegistry::Register<UIManager>("UIManager");
    eng::ComponentRegistry::Register<ButtonEffect>("ButtonEffect").Base("Button");
    eng::ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener");
    eng::ComponentRegistry::Register<UGUIClickHandler>("UGUIClickHandler");
}
}  // namespace

void RegisterFrameworkTypes() {
    RegisterPoolTypes();
    eng::ComponentRegistry::AddModule(&RegisterUiFrameworkTypes);
}
