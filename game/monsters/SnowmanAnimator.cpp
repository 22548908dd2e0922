/*
 * Hooks the spit callback into the animator's clips on Awake, then passes each firing on with the
 * monster given to SetMonster, so listeners can tell whose spit it was.
 */
#include "game/monsters/SnowmanAnimator.h"

#include "engine/anim/Animator.h"
#include "game/battle/MonsterSystem.h"
#include "game/monsters/BaseMonster.h"

void SnowmanAnimator::Awake() {
    if (!animator) animator = GetComponent<eng::Animator>();
    static const BaseMonster::ClipCallback callbacks[] = {
        {Define::MonsterAnimator::SpitSnowball, "OnSpitSnowball", 0.4f},
    };
    BaseMonster::PlaceClipCallbacks(animator.get(), MonsterSystem::SnowballAnimationClips, callbacks);
}

void SnowmanAnimator::SetMonster(BaseMonster* m) { monster = m; }

void SnowmanAnimator::OnSpitSnowball() { MonsterSystem::OnSpitSnowball(monster.get()); }
