#pragma once
#include "engine/core/Ref.h"
#include "game/data/Define.h"
#include "game/pool/SpawnFactory.h"
#include "game/ui/ScreenMarker.h"

namespace eng {
class Text;
}

/// A floating damage number ("-125") on the screen canvas: it rises from its anchor for 0.8 s,
/// shrinking by one point a frame, and goes back to its pool. White for ordinary hits on monsters,
/// yellow for critical ones, red for damage to the hero.
class Blood : public ScreenMarker, public IAutoRestoreChecker {
public:
    eng::Ref<eng::Text> text;
    /// Seconds shown.
    float time = 0;

    static constexpr float ShowTime = 0.8f;

    void Init(eng::Transform* hostTrans, int attack, Define::BloodType bloodType);

    void OnAwake() override;
    void OnUpdate() override;
};

/// Hands out damage numbers from "BloodObjectPool" (under "Canvas").
class BloodFactory : public SpawnFactory<BloodFactory, Blood> {
public:
    /// A number over `hostTrans`; set up before it first shows.
    Blood* CreateBlood(eng::Transform* hostTrans, int attack, Define::BloodType bloodType);
};
