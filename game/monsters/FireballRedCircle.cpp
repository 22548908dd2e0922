/*
 * Spawns a warning circle, resets it for its duration, then places and scales it.
 */
#include "game/monsters/FireballRedCircle.h"

FireballRedCircle* FireballRedCircleFactory::CreateFireballRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](FireballRedCircle& c) {
        c.Init(time);
        c.Place(position, scale);
    });
}
