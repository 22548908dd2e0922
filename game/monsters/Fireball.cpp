/*
 * Spawns a Fireball and hands its flight data to GuidedProjectile::Init, which starts it moving.
 */
#include "game/monsters/Fireball.h"

Fireball* FireballFactory::CreateFireball(const eng::Vector3& startPosition, const eng::Vector3& endPosition,
                                          float bulletSpeed, int index) {
    return Spawn([&](Fireball& p) { p.Init(startPosition, endPosition, bulletSpeed, index); });
}
