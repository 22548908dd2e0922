#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}
class BaseMonster;

/// Sits on a snowman's child "Snowman", beside its animator: it places the spit callback in the
/// clips once per run and forwards it as MonsterSystem::OnSpitSnowball(monster).
class SnowmanAnimator : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    /// The snowman it belongs to.
    eng::Ref<BaseMonster> monster;

    void SetMonster(BaseMonster* monster);
    void OnSpitSnowball();

    void Awake() override;

    BB_MESSAGES(SnowmanAnimator, eng::Component, BB_MSG(SnowmanAnimator, OnSpitSnowball))
};
