#include "game/RegisterGame.h"

#include "game/battle/BattleTypes.h"
#include "game/heroes/HeroTypes.h"
#include "game/monsters/MonsterTypes.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "game/screens/ScreenTypes.h"
#include "game/services/NubrixManager.h"
#include "game/ui/FrameworkTypes.h"

namespace game {

void RegisterGame() {
    // data/ needs none: its tables and profile load on the first InitGameData
    RegisterPoolTypes();  // pool/
    RegisterUiTypes();    // ui/
    InstallAdFacade();    // services/
    RegisterBattleTypes();   // battle/
    RegisterHeroTypes();     // heroes/
    RegisterMonsterTypes();  // monsters/
    RegisterScreenTypes();   // screens/
    // barbecue/ follows here
}

}  // namespace game
