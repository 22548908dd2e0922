#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

/// The turtle shell's charge warning strip, released when the run starts or the shell dies.
class TurtleShellStrike : public eng::Component, public IAutoRestoreChecker {
public:
    /// The child "Strike", stretched along the monster's facing.
    eng::Ref<eng::Transform> strike;

    /// Ready to show, `scale` long.
    void Init(float scale);
    void CheckRestore();

    void Awake() override;
};

/// Hands out copies from "TurtleShellStrikeObjectPool", placed by local position and local yaw.
class TurtleShellStrikeFactory : public SpawnFactory<TurtleShellStrikeFactory, TurtleShellStrike> {
public:
    TurtleShellStrike* CreateTurtleShellStrike(const eng::Vector3& position, float angle, float scale);
};
