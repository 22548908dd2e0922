/*
 * Replays an effect's own particle system and those one level below it; objects without one are
 * skipped, and deeper descendants are not reached.
 */
#include "game/monsters/PlayParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void PlayParticles(const eng::Component& effect) {
    if (auto* own = effect.GetComponent<eng::ParticleSystem>()) own->Play(false);
    for (eng::Transform* child : effect.transform()->children())
        if (auto* ps = child->gameObject()->GetComponent<eng::ParticleSystem>()) ps->Play(false);
}
