/*
 * Lists the lobby's component classes under the names that data files use for them.
 * RegisterLobbyTypes passes the listing function to the registry as a module instead of
 * registering anything itself.
 */
#include "game/screens/LobbyTypes.h"

#include "engine/resources/Reflection.h"
#include "game/heroes/MainPlayer.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/DialPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/OfflineManager.h"
#include "game/screens/OfflinePanel.h"

namespace {
void RegisterLobbyTypesNow() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<MainPlayer>("MainPlayer");
    // The quoted names are the link to the data: renaming the C++ member is harmless, changing the
    // string cuts off stored values.
    ComponentRegistry::Register<MainPanel>("MainPanel")
        .Base<UIPanelBehaviour>()
        .Field("isOpenGmTools", &MainPanel::isOpenGmTools)
        .Field("isAngleA", &MainPanel::isAngleA);
    ComponentRegistry::Register<OfflinePanel>("OfflinePanel").Base<UIPanelBehaviour>();
    ComponentRegistry::Register<DialPanel>("DialPanel").Base<UIPanelBehaviour>().Field("velocity", &DialPanel::velocity);
    ComponentRegistry::Register<OfflineManager>("OfflineManager");
    ComponentRegistry::Register<DeveloperPanel>("DeveloperPanel");
}
}  // namespace

void RegisterLobbyTypes() {
    eng::ComponentRegistry::AddModule(&RegisterLobbyTypesNow);
}
