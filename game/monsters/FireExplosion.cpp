/*
 * Restarts a pooled explosion with its sound and particles, and places it just above the ground.
 */
#include "game/monsters/FireExplosion.h"

#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/monsters/PlayParticles.h"

void FireExplosion::Init() {
    Restart();
    AudioManager::GetInstance()->SoundPlay(Define::Audio::Bomb, false);
    PlayParticles(*this);
}

FireExplosion* FireExplosionFactory::CreateFireExplosion(const eng::Vector3& position) {
    return Spawn([&](FireExplosion& e) {
        e.Init();
        // Only x and z are taken from the caller; height is fixed.
        e.transform()->SetPosition({position.x, 0.1f, position.z});
    });
}
