#pragma once
#include "engine/core/Component.h"
#include "game/pool/ObjectPool.h"

/// A ready-made checker: done once its seconds (scaled game time) have run out.
class TimeBaseChecker : public eng::Component, public IAutoRestoreChecker {
public:
    float time = 0;  // seconds left

    void Init(float seconds);
    void Update() override;
};
