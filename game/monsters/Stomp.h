#pragma once
#include "engine/math/Math.h"
#include "game/monsters/TimedEffect.h"

/// The dust ring of a landed stomp; shown for 2 s.
class Stomp : public TimedEffect {
public:
    /// Ready to show: plays its particles, and those of its parents, again.
    void Init();
};

/// Hands out copies from "StompObjectPool", placed at (x, 0.1, z) at 0.2 times `scale`.
class StompFactory : public SpawnFactory<StompFactory, Stomp> {
public:
    Stomp* CreateStomp(const eng::Vector3& position, float scale);
};
