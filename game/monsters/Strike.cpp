#include "game/monsters/Strike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void Strike::Awake() {
    strike = transform()->Find("Strike");
    if (eng::Transform* s = strike.get())
        if (auto* r = s->gameObject()->GetComponent<eng::MeshRenderer>())
            if (eng::Material* m = r->material()) material = m->shared_from_this();
}

void Strike::Init(float scale) {
    Restore = false;
    if (eng::Transform* s = strike.get()) {
        const eng::Vector3 was = s->localScale();
        s->SetLocalScale({was.x, was.y, scale});
    }
}

void Strike::SetFill(float value) {
    if (material) material->SetFloat("_Fill", value);
}

void Strike::CheckRestore() { Restore = true; }

Strike* StrikeFactory::CreateStrike(const eng::Vector3& position, float angle, float scale) {
    return Spawn([&](Strike& s) {
        s.Init(scale);
        s.transform()->SetLocalPosition(position);
        s.transform()->SetLocalEulerAngles({0, angle, 0});
    });
}
