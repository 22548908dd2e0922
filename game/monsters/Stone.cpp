/*
 * Takes a stone from the pool and leaves its whole flight set-up to Init.
 */
#include "game/monsters/Stone.h"

Stone* StoneFactory::CreateStone(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed,
                                 int index) {
    return Spawn([&](Stone& p) { p.Init(startPosition, endPosition, bulletSpeed, index); });
}
