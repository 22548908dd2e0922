/*
 * Registers the ui folder's component types under the names that data uses for them, and the demo
 * scene with them. The strings are lookup keys, so changing one breaks whatever refers to it.
 */
#include "game/ui/FrameworkTypes.h"

#include "engine/resources/Reflection.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/FrameworkDemo.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/UGUIClickHandler.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelBehaviour.h"

namespace {
void RegisterUiFrameworkTypes() {
    eng::ComponentRegistry::Register<UIManager>("UIManager");
    // every panel's base: what its clips call by name (OnCloseAnimator) has a registered receiver
    eng::ComponentRegistry::Register<UIPanelBehaviour>("UIPanelBehaviour");
    eng::ComponentRegistry::Register<ScreenMarker>("ScreenMarker").Base<UIPanelBehaviour>();
    eng::ComponentRegistry::Register<ButtonEffect>("ButtonEffect").Base<eng::Button>();
    eng::ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener");
    eng::ComponentRegistry::Register<UGUIClickHandler>("UGUIClickHandler");
}
}  // namespace

void RegisterUiTypes() {
    // Passes the function itself instead of calling it, which leaves the moment of registration to
    // the registry.
    eng::ComponentRegistry::AddModule(&RegisterUiFrameworkTypes);
    RegisterFrameworkDemo();
}
