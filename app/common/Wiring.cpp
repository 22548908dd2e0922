#include "app/common/Wiring.h"

#include "content/Content.h"
#include "game/services/NubrixManager.h"
#include "game/ui/FrameworkDemo.h"
#include "game/ui/FrameworkTypes.h"

namespace app {

void RegisterGame() {
    content::RegisterContent();
    RegisterFrameworkTypes();
    InstallAdFacade();
    RegisterFrameworkDemo();
}

}  // namespace app
