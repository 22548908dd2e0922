/*
 * Counts open pause requests and touches the clock only at the ends: the first Pause stops it, the
 * last Resume restarts it.
 */
#include "game/battle/TimeScaler.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace {
const bool registered = eng::Statics::AddReset(&TimeScaler::Reset);
}

void TimeScaler::Reset() {
    (void)registered;
    _Count = 0;
}

void TimeScaler::Pause() {
    if (!_Instance) return;
    if (_Count == 0) eng::Time::SetTimeScale(0);
    ++_Count;
}

void TimeScaler::Resume() {
    if (!_Instance) return;
    // A surplus Resume stays at 0, not -1.
    _Count = std::max(_Count - 1, 0);
    if (_Count == 0) eng::Time::SetTimeScale(1);
}

void TimeScaler::Awake() { Resume(); }
