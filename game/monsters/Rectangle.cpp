/*
 * Spawns a charge's rectangle, setting position and yaw before Init gets the scale.
 */
#include "game/monsters/Rectangle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void Rectangle::Awake() { FindMarker("Rectangle"); }

// Ends tweens on this transform so none carries over into its next use.
void Rectangle::OnDisable() { eng::DOTween::Kill(transform()); }

Rectangle* RectangleFactory::CreateRectangle(const eng::Vector3& position, float localEulerAnglesY, float scale) {
    return Spawn([&](Rectangle& r) {
        r.transform()->SetPosition(position);
        r.transform()->SetLocalEulerAngles({0, localEulerAnglesY, 0});
        r.Init(scale);
    });
}
