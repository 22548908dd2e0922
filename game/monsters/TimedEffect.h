#pragma once
#include "engine/core/Component.h"
#include "game/pool/SpawnFactory.h"

/// A pooled effect or marker that goes back to its pool by itself once it has been shown for its
/// lifetime (2 s unless a kind says otherwise); set-up starts the count again.
class TimedEffect : public eng::Component, public IAutoRestoreChecker {
public:
    /// Seconds since set-up.
    float time = 0;

    static constexpr float ShowTime = 2.0f;

    void Update() override;

protected:
    /// Shown again from now.
    void Restart() {
        Restore = false;
        time = 0;
    }
    virtual float Lifetime() const { return ShowTime; }
};
