#include "game/RegisterGame.h"

#include "game/barbecue/BarbecueManager.h"
#include "game/battle/BattleTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "game/screens/LobbyTypes.h"
#include "game/screens/ProgressionTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/services/NubrixManager.h"
#include "game/ui/FrameworkTypes.h"

namespace game {

void RegisterGame() {
    // data/ needs none: its tables and profile load on the first InitGameData
    RegisterPoolTypes();  // pool/
    RegisterUiTypes();    // ui/
    InstallAdFacade();    // services/
    RegisterBattleTypes();       // battle/
    RegisterHeroTypes();         // heroes/
    RegisterMonsterTypes();      // monsters/
    RegisterScreenTypes();       // screens/: the battle's own screens
    RegisterLobbyTypes();        // screens/: the lobby (and the hero figure that stands in it)
    RegisterProgressionTypes();  // screens/: weapons, forge, skins, missions, sign-in, guide
    RegisterBarbecueTypes();     // barbecue/
    RegisterBuffScreenSetting();  // screens/: the developer panel's last row
}

}  // namespace game
