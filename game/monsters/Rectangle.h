#pragma once
#include "game/monsters/ChargeMarker.h"

/// The rectangle around a charge's path (child "Rectangle").
class Rectangle : public ChargeMarker {
public:
    void Awake() override;
    void OnDisable() override;
};

/// Hands out copies from "RectangleObjectPool", placed by world position and turned to the monster's yaw.
class RectangleFactory : public SpawnFactory<RectangleFactory, Rectangle> {
public:
    Rectangle* CreateRectangle(const eng::Vector3& position, float localEulerAnglesY, float scale);
};
