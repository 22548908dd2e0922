#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Define.h"

namespace eng {
class Animator;
}

/// One of the six figures around the grills: it dances while a grill burns, looks sad when
/// nothing grills, and cheers four times when gold is collected, then stands idle.
class BarbecuePlayer : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    /// Cheer loops played since the cheering began.
    int cheerTime = 0;

    /// Plays a state; Dance and Sad pick one of their variants at random.
    void ChangeState(Define::PlayerState state);
    /// Called by the cheer clip at its end, once per loop.
    void OnCheerComplete();

    void Awake() override;
    void OnDestroy() override;

    BB_MESSAGES(BarbecuePlayer, eng::Component, BB_MSG(BarbecuePlayer, OnCheerComplete))

    /// Cheer loops before the figure stands idle again.
    static constexpr int CheerLoops = 4;
    static constexpr const char* CheerClip = "PlayerCheer";

private:
    void PlayerSystem_EventCollectGold();
    void PlayerSystem_EventRefreshBarbecuePlayerState(Define::PlayerState state);
};
