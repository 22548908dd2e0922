#pragma once
#include "game/monsters/ChargeMarker.h"

/// The turtle shell's charge warning strip (child "Strike"); it does not fill.
class TurtleShellStrike : public ChargeMarker {
public:
    void Awake() override;
};

/// Hands out copies from "TurtleShellStrikeObjectPool", placed by local position and local yaw.
class TurtleShellStrikeFactory : public SpawnFactory<TurtleShellStrikeFactory, TurtleShellStrike> {
public:
    TurtleShellStrike* CreateTurtleShellStrike(const eng::Vector3& position, float angle, float scale);
};
