/*
 * Registers the content first, then the game built on it.
 */
#include "app/common/Wiring.h"

#include "content/Content.h"
#include "game/RegisterGame.h"

namespace app {

void RegisterAll() {
    content::RegisterContent();
    game::RegisterGame();
}

}  // namespace app
