/*
 * Spawns a short flash at a monster's x and z, restarting its clock and particles before it is
 * moved into place.
 */
#include "game/monsters/RefreshMonster.h"

#include "engine/core/Transform.h"
#include "game/monsters/PlayParticles.h"

void RefreshMonster::Init() {
    Restart();
    PlayParticles(*this);
}

RefreshMonster* RefreshMonsterFactory::CreateRefreshMonster(const eng::Vector3& position) {
    return Spawn([&](RefreshMonster& e) {
        e.Init();
        e.transform()->SetPosition({position.x, 0.88f, position.z});
    });
}
