/*
 * Drives a golem's stone volley and the hop of its stomp, and leaves the other skills to
 * BaseMonster. A throw runs from StartSkill, which aims, through TurnDone and RunSkills to
 * ThrowStone, which lays the circles; the clip callback then reaches CreateStones. The two halves
 * meet in stonesPosition and stoneVolley, filled by the first and read by the second. Boss and
 * small golems are the same class from two factories.
 */
#include "game/monsters/Golem.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"

namespace {
using S = Define::MonsterState;
// Bone path from the golem's root to the throwing hand; CreateStones falls back to the root
// position when it is not found.
constexpr const char* kRightHand = "Hips/Spine/Upper_Arm_R/Lower_Arm_R/Hand_R/Index_Proximal_R";
}  // namespace

void Golem::Init(const MonsterReference* reference) { InitMonster(reference); }

void Golem::OnRegEvent() {
    BaseMonster::OnRegEvent();
    SubscribeLandings();
    SubscribeStoneCircles();
}

uint32_t Golem::Triggers() const {
    return Bit(S::Idle) | Bit(S::Walk) | Bit(S::Stomp) | Bit(S::Death) | Bit(S::Attack) | Bit(S::ThrowStone);
}

eng::ClipList* Golem::ClipCache() { return &MonsterSystem::GolemAnimationClips; }

std::span<const BaseMonster::ClipCallback> Golem::ClipCallbacks() const {
    static const ClipCallback callbacks[] = {
        {Define::MonsterAnimator::Stomp, "OnStomp", 0.6f},
        {Define::MonsterAnimator::ThrowStone, "OnThrowStones", 0.6f, &Golem::stonesRedCircleTime},
        {Define::MonsterAnimator::Attack, "OnAttack", 0.6f},
    };
    // The span refers to the static array above, so it stays valid after the return.
    return callbacks;
}

void Golem::FindBody() {
    if (eng::Transform* body = transform()->Find("RockGolemMesh2"))
        skinnedMeshRenderer = body->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    CollectBody(skinnedMeshRenderer.get(), false);
    rightHand = transform()->Find(kRightHand);
}

bool Golem::HandlesSkill(int type) const {
    using T = Define::SkillType;
    return type == T::PursueTarget || type == T::Stomp || type == T::Attack || type == T::ThrowStone;
}

void Golem::StartSkill(int type) {
    if (type != Define::SkillType::ThrowStone) {
        BaseMonster::StartSkill(type);
        return;
    }
    AimAtHeroInRange();
}

void Golem::TurnDone(int type) {
    if (type != Define::SkillType::ThrowStone) {
        BaseMonster::TurnDone(type);
        return;
    }
    SetAnimatorState(S::ThrowStone);
    // Holds the throw until RunSkills picks it up; ThrowStone lowers it again, so one turn gives
    // one volley.
    isThrowStone = true;
}

void Golem::RunSkills() {
    if (isPursueTarget) PlayPursueTarget();
    if (isAttack) AttackPlayer();
    if (isThrowStone) ThrowStone();
}

void Golem::OnStompStarted() {
    // a hop: up half a unit, and down again where it is then
    eng::Transform* t = transform();
    const eng::Vector3 at = t->position();
    const float y0 = at.y;
    // The starting height is captured by value and reused for the descent, so the golem comes back
    // to exactly that height: from y 0 up to 0.5 in half a second, then to 0 in another half.
    // Reading x and z again keeps the descent from pulling it back to where the hop began.
    eng::DOMove(t, {at.x, y0 + HopHeight, at.z}, HopTime).OnComplete([this, y0] {
        const eng::Vector3 top = transform()->position();
        eng::DOMove(transform(), {top.x, y0, top.z}, HopTime);
    });
}

void Golem::ThrowStone() {
    isCanCountdown = true;
    // Lowered before the checks below, so a missing hero or skill record ends the request at once.
    isThrowStone = false;
    ForgetVolley(stoneRedCircles, stonesPosition, stoneVolley, &MonsterSystem::OnStoneRedCircleRestore);
    const BasePlayer* hero = PlayerSystem::GetPlayer();
    if (!hero || !skillReference) return;
    // A Count of 0 lays no circle, yet the skill still ends in Used().
    for (int i = 0; i < skillReference->Count; ++i) {
        const eng::Vector3 h = hero->transform()->position();
        const eng::Vector3 point{h.x, 0, h.z};  // every stone of the volley falls on this one spot
        StoneRedCircle* circle = StoneRedCircleFactory::Instance
                                     ? StoneRedCircleFactory::Instance->CreateStoneRedCircle(
                                           static_cast<float>(skillReference->IntervalTime), point,
                                           static_cast<float>(skillReference->Radius * 2))
                                     : nullptr;
        LayCircle(stoneRedCircles, stonesPosition, circle, point);
        // i is captured by value, since the callback may run after the loop variable is gone.
        RaiseFromVolley(stoneVolley, [i] { MonsterSystem::OnStoneRedCircleExpand(i); });
    }
    Used();
}

void Golem::OnThrowStones() { CreateStones(); }

void Golem::CreateStones() {
    if (!StoneFactory::Instance || !skillReference) return;
    const eng::Transform* muzzle = rightHand.get();
    const eng::Vector3 from = muzzle ? muzzle->position() : transform()->position();
    // SpeedPercent counts thousandths of a unit a second: 5000 gives 5, and the cast before the
    // division keeps 1500 at 1.5.
    const float speed = static_cast<float>(skillReference->SpeedPercent) / 1000.0f;
    for (int i = 0; i < static_cast<int>(stonesPosition.size()); ++i) {
        // Stones of one volley share start, target and speed; only i, the number reported at
        // landing, tells them apart.
        Stone* s = StoneFactory::Instance->CreateStone(from, stonesPosition[static_cast<size_t>(i)], speed, i);
        // Tagged after creation because Init resets owner; without the tag the landing would not
        // be reported for this golem's volley.
        if (s) s->owner = Tag(stoneVolley);
    }
}

Golem* GolemFactory::CreateGolem(const MonsterReference* reference) {
    return Spawn([&](Golem& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Golem* SmallGolemFactory::CreateSmallGolem(const MonsterReference* reference) {
    return Spawn([&](Golem& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
