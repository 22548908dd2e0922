#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// A gold pile on the barbecue ground. It spins slowly until the player taps a pile; then every
/// pile flies up into the gold counter of the screen and goes back to its pool. Each pile stands
/// for all the gold waiting, so a tap on any one collects it all.
class Gold : public eng::Component, public IAutoRestoreChecker {
public:
    /// Spin angle in degrees.
    float angle = 0;
    /// Flying to the counter.
    bool isCollect = false;

    /// A pile taken from the pool: lying still, spinning from 0 again.
    void Init();
    /// Asks the pool to take it back.
    void CheckRestore() { Restore = true; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Degrees per second of the spin.
    static constexpr float SpinSpeed = 10.0f;
    /// World units from the main camera where a pile ends its flight, on the line to the counter.
    static constexpr float FlightDistance = 6.0f;

private:
    void PlayerSystem_EventCollectGold();
    /// Where the flight ends: in front of the camera, right over the screen's gold icon.
    eng::Vector3 FlightTarget() const;
};

/// Hands out gold piles from the scene's "GoldObjectPool".
class GoldFactory : public SpawnFactory<GoldFactory, Gold> {
public:
    /// A pile lying at `position`, three times its template's size.
    Gold* CreateGold(const eng::Vector3& position);

    /// Every pile looks at the pointer in its own update; the first to ask takes the frame's tap,
    /// so one tap is one collection however many piles lie about.
    bool TakeTap();

private:
    int64_t tapFrame_ = -1;
};
