#pragma once
#include "engine/math/Math.h"
#include "game/monsters/TimedEffect.h"

/// The warning circle of a stomp, as large as the area it hits. The stomping monster releases it
/// when the blow lands; a stomp cut short by a hit leaves it for its 2 s.
class StompRedCircle : public TimedEffect {
public:
    void Init();
    void CheckRestore();
};

/// Hands out circles from "StompRedCircleObjectPool", scaled to `scale`.
class StompRedCircleFactory : public SpawnFactory<StompRedCircleFactory, StompRedCircle> {
public:
    StompRedCircle* CreateStompRedCircle(const eng::Vector3& position, float scale);
};
