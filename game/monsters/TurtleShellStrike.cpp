/*
 * Takes a strip from the pool, scales it, then places it relative to the node the copies hang
 * under, not in world space.
 */
#include "game/monsters/TurtleShellStrike.h"

#include "engine/core/Transform.h"

void TurtleShellStrike::Awake() { FindMarker("Strike"); }

TurtleShellStrike* TurtleShellStrikeFactory::CreateTurtleShellStrike(const eng::Vector3& position, float angle,
                                                                     float scale) {
    return Spawn([&](TurtleShellStrike& s) {
        s.Init(scale);
        s.transform()->SetLocalPosition(position);
        s.transform()->SetLocalEulerAngles({0, angle, 0});
    });
}
