/*
 * Shows a charge warning strip whose fill is driven through the marker's material.
 */
#include "game/monsters/Strike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void Strike::Awake() {
    FindMarker("Strike");
    // Marker, renderer or material may be absent; `material` then stays unset and SetFill does
    // nothing.
    if (eng::Transform* s = marker.get())
        if (auto* r = s->gameObject()->GetComponent<eng::MeshRenderer>())
            if (eng::Material* m = r->material()) material = m->shared_from_this();
}

void Strike::Init(float scale) {
    ChargeMarker::Init(scale);
    // A reused strip still holds the fill of its last charge.
    SetFill(0);
}

void Strike::SetFill(float value) {
    if (material) material->SetFloat("_Fill", value);
}

Strike* StrikeFactory::CreateStrike(const eng::Vector3& position, float angle, float scale) {
    return Spawn([&](Strike& s) {
        s.Init(scale);
        s.transform()->SetLocalPosition(position);
        s.transform()->SetLocalEulerAngles({0, angle, 0});
    });
}
