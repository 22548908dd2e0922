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

/// The rectangle around a charge's path, released when the run starts or the monster dies.
class Rectangle : public eng::Component, public IAutoRestoreChecker {
public:
    /// The child "Rectangle", stretched along the monster's facing.
    eng::Ref<eng::Transform> rectangle;

    /// Ready to show, `scale` long.
    void Init(float scale);
    void CheckRestore();

    void Awake() override;
    void OnDisable() override;
};

/// Hands out copies from "RectangleObjectPool", placed by world position and turned to the monster's yaw.
class RectangleFactory : public SpawnFactory<RectangleFactory, Rectangle> {
public:
    Rectangle* CreateRectangle(const eng::Vector3& position, float localEulerAnglesY, float scale);
};
