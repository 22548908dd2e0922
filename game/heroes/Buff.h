#pragma once
#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/pool/SpawnFactory.h"
#include "game/ui/ScreenMarker.h"

namespace eng {
class Text;
}

/// The floating name of a buff just taken: it rises over the hero's head for 0.8 s and goes back to
/// its pool.
class Buff : public ScreenMarker, public IAutoRestoreChecker {
public:
    eng::Ref<eng::Text> text;
    float time = 0;

    static constexpr float ShowTime = 0.8f;

    void Init(eng::Transform* hostTrans, const BuffReference* reference);

    void OnAwake() override;
    void OnUpdate() override;
};

/// Hands out buff labels from "BuffObjectPool" (under "Canvas").
class BuffFactory : public SpawnFactory<BuffFactory, Buff> {
public:
    /// A label over `hostTrans`; set up before it first shows.
    Buff* CreateBuff(eng::Transform* hostTrans, const BuffReference* reference);
};
