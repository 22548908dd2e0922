#include "game/monsters/FireExplosion.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/monsters/PlayParticles.h"

void FireExplosion::Init() {
    Restore = false;
    time = 0;
    AudioManager::GetInstance()->SoundPlay(Define::Audio::Bomb, false);
    PlayParticles(*this);
}

void FireExplosion::Update() {
    time += eng::Time::deltaTime();
    if (time > ShowTime) Restore = true;
}

FireExplosion* FireExplosionFactory::CreateFireExplosion(const eng::Vector3& position) {
    return Spawn([&](FireExplosion& e) {
        e.Init();
        e.transform()->SetPosition({position.x, 0.1f, position.z});
    });
}
