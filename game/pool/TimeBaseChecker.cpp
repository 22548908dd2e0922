/*
 * Counts down and raises Restore at zero; an Init with zero or less is done at once.
 */
#include "game/pool/TimeBaseChecker.h"

#include "engine/core/Time.h"

void TimeBaseChecker::Init(float seconds) {
    time = seconds;
    Restore = time <= 0;
}

void TimeBaseChecker::Update() {
    time -= eng::Time::deltaTime();
    Restore = time <= 0;
}
