/*
 * Spawns a meteorite's warning circle, resets it, then places and scales it.
 */
#include "game/monsters/MeteoriteRedCircle.h"

MeteoriteRedCircle* MeteoriteRedCircleFactory::CreateMeteoriteRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](MeteoriteRedCircle& c) {
        c.Init(time);
        c.Place(position, scale);
    });
}
