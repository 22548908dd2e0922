#include "game/RegisterGame.h"

#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "game/screens/ProgressionTypes.h"
#include "game/services/NubrixManager.h"
#include "game/ui/FrameworkTypes.h"

namespace game {

void RegisterGame() {
    // data/ needs none: its tables and profile load on the first InitGameData
    RegisterPoolTypes();  // pool/
    RegisterUiTypes();    // ui/
    InstallAdFacade();    // services/
    // battle/, heroes/, monsters/ follow here, in that order
    RegisterProgressionTypes();  // screens/: weapons, forge, skins, missions, sign-in, guide
    // barbecue/ follows here
}

}  // namespace game
