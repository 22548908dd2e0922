#include "game/screens/ScreenTypes.h"

#include "engine/resources/Reflection.h"
#include "game/screens/Arrow.h"
#include "game/screens/Name.h"
#include "game/ui/ScreenMarker.h"

namespace {
void RegisterScreenTypesNow() {
    eng::ComponentRegistry::Register<Name>("Name").Base<ScreenMarker>();
    eng::ComponentRegistry::Register<Arrow>("Arrow").Base<ScreenMarker>();
}
}  // namespace

void RegisterScreenTypes() { eng::ComponentRegistry::AddModule(&RegisterScreenTypesNow); }
