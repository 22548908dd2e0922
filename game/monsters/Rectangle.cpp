#include "game/monsters/Rectangle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void Rectangle::Awake() {
    rectangle = transform()->Find("Rectangle");
}

void Rectangle::Init(float scale) {
    Restore = false;
    if (eng::Transform* s = rectangle.get()) {
        const eng::Vector3 was = s->localScale();
        s->SetLocalScale({was.x, was.y, scale});
    }
}

void Rectangle::CheckRestore() { Restore = true; }

void Rectangle::OnDisable() { eng::DOTween::Kill(transform()); }

Rectangle* RectangleFactory::CreateRectangle(const eng::Vector3& position, float localEulerAnglesY, float scale) {
    return Spawn([&](Rectangle& r) {
        r.transform()->SetPosition(position);
        r.transform()->SetLocalEulerAngles({0, localEulerAnglesY, 0});
        r.Init(scale);
    });
}
