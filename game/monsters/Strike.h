#pragma once
#include <memory>

#include "game/monsters/ChargeMarker.h"

namespace eng {
class Material;
}

/// The dinosaur's charge warning strip (child "Strike"): it fills along the run ("_Fill") while the
/// dinosaur gathers itself.
class Strike : public ChargeMarker {
public:
    /// The material of the child "Strike".
    std::shared_ptr<eng::Material> material;

    /// Ready to show, `scale` long, nothing filled yet.
    void Init(float scale) override;
    /// The share of the strip already filled, 0 to 1.
    void SetFill(float value);

    void Awake() override;
};

/// Hands out copies from "StrikeObjectPool", placed by local position and local yaw.
class StrikeFactory : public SpawnFactory<StrikeFactory, Strike> {
public:
    Strike* CreateStrike(const eng::Vector3& position, float angle, float scale);
};
