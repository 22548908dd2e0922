/*
 * Spawns a dust effect on the ground, sized from the caller's scale: 5 gives a local scale of 1.
 */
#include "game/monsters/Stomp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void Stomp::Init() {
    Restart();
    // Starts at this object and climbs to the root; the walk itself visits no children or
    // siblings.
    for (eng::Transform* t = transform(); t; t = t->parent())
        if (auto* ps = t->gameObject()->GetComponent<eng::ParticleSystem>()) ps->Play(false);
}

Stomp* StompFactory::CreateStomp(const eng::Vector3& position, float scale) {
    return Spawn([&](Stomp& e) {
        e.Init();
        e.transform()->SetPosition({position.x, 0.1f, position.z});
        e.transform()->SetLocalScale(eng::Vector3{0.2f * scale});
    });
}
