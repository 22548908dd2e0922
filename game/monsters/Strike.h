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

/// The dinosaur's charge warning strip: it fills along the run ("_Fill") and is released when the
/// run starts or the dinosaur dies.
class Strike : public eng::Component, public IAutoRestoreChecker {
public:
    /// The material of the child "Strike".
    std::shared_ptr<eng::Material> material;
    /// The child "Strike", stretched along the monster's facing.
    eng::Ref<eng::Transform> strike;

    /// Ready to show, `scale` long.
    void Init(float scale);
    /// The share of the strip already filled, 0 to 1.
    void SetFill(float value);
    void CheckRestore();

    void Awake() override;
};

/// Hands out copies from "StrikeObjectPool", placed by local position and local yaw.
class StrikeFactory : public SpawnFactory<StrikeFactory, Strike> {
public:
    Strike* CreateStrike(const eng::Vector3& position, float angle, float scale);
};
