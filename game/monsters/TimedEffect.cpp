/*
 * Ages the effect each frame and releases it past its lifetime.
 */
#include "game/monsters/TimedEffect.h"

#include "engine/core/Time.h"

void TimedEffect::Update() {
    time += eng::Time::deltaTime();
    if (time > Lifetime()) Restore = true;
}
