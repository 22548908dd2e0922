/*
 * Spawns a landing circle, resetting its growth before it is placed and sized.
 */
#include "game/monsters/StoneRedCircle.h"

StoneRedCircle* StoneRedCircleFactory::CreateStoneRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](StoneRedCircle& c) {
        c.Init(time);
        c.Place(position, scale);
    });
}
