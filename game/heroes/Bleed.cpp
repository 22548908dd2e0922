/*
 * Times a pooled particle burst: the factory resets and places a copy, Update adds up frame time,
 * and once ShowTime has passed it raises Restore, the flag that asks the pool to take the copy
 * back.
 */
#include "game/heroes/Bleed.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/Log.h"

void Bleed::Awake() {
    particleSystem = GetComponent<eng::ParticleSystem>();
    if (eng::Transform* s = transform()->Find("Sparks")) sparks = s->gameObject()->GetComponent<eng::ParticleSystem>();
    const std::string platform = eng::Application::platformName();
    BB_LOG_DEBUG("Application.platform{}", platform);
    // phones show the burst green; elsewhere the template keeps its own colours
    if (platform == "Android") {
        const eng::Color green{5 / 255.0f, 200 / 255.0f, 5 / 255.0f, 1};
        if (particleSystem) particleSystem->startColor = eng::MinMaxColor{green};
        if (sparks) sparks->startColor = eng::MinMaxColor{green};
    }
}

// A copy that has been shown still has Restore set and a spent clock; without this reset its next
// showing would end at once.
void Bleed::Init() {
    Restore = false;
    time = 0;
}

void Bleed::CheckRestore() { Restore = true; }

void Bleed::Update() {
    time += eng::Time::deltaTime();
    if (time > ShowTime) Restore = true;
}

Bleed* BleedFactory::CreateBleed(const eng::Vector3& position) {
    return Spawn([&](Bleed& b) {
        b.Init();
        b.transform()->SetPosition(position);
    });
}
