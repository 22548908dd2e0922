/*
 * Runs a ranged monster whose skills end in snowballs. A spit goes the long way round: StartSkill
 * aims and walks, TurnDone starts the animation, the clip's callback comes back through
 * EventSpitSnowball, and then a coroutine releases the fan. A fling needs no aim and makes its
 * balls at once. RunSkills drives the movement, with isWalk telling whether targetPosition is
 * being walked to; Wander, PlayWalk and the spit steps share that flag. Init must have subscribed
 * to the event before a spit can be answered.
 */
#include "game/monsters/Snowman.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/util/Random.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/SnowmanAnimator.h"

namespace {
using S = Define::MonsterState;
// the body, in the order the look and the fade walk it
constexpr const char* kSkinned[] = {
    "Snowman/Point_core/Bone_body/Bone_cape1/snowman_cape",
    "Snowman/Point_core/Bone_body/Bone_L_upperarm/Bone_L_lowerarm/snowman_L_hand",
};
constexpr const char* kMeshes[] = {
    "Snowman/Point_core/Bone_body/Bone_head/snowman_head",
    "Snowman/Point_core/Bone_body/Point_body/snowman_body",
    "Snowman/Point_core/Point_L_foot/snowman_L_foot",
    "Snowman/Point_core/Point_R_foot/snowman_R_foot",
};
}  // namespace

void Snowman::Init(const MonsterReference* reference) {
    InitMonster(reference);
    // A reused snowman may still be subscribed, and a double subscription would release two fans
    // for one spit, so the old one goes first.
    MonsterSystem::EventSpitSnowball.Remove(this, &Snowman::MonsterSystem_EventSpitSnowball);
    MonsterSystem::EventSpitSnowball.Add(this, &Snowman::MonsterSystem_EventSpitSnowball);
    isWalk = false;
}

void Snowman::OnAwake() {
    if (eng::Transform* model = transform()->Find("Snowman")) {
        eng::GameObject* child = model->gameObject();
        animator = child->GetComponent<eng::Animator>();
        SnowmanAnimator* relay = child->GetComponent<SnowmanAnimator>();
        if (!relay) relay = child->AddComponent<SnowmanAnimator>();
        relay->animator = animator;
        relay->SetMonster(this);
    }
    BaseMonster::OnAwake();
}

void Snowman::OnUnregEvent() {
    BaseMonster::OnUnregEvent();
    // a snowman still standing when the battle ends stops listening with its scene
    MonsterSystem::EventSpitSnowball.Remove(this, &Snowman::MonsterSystem_EventSpitSnowball);
}

void Snowman::OnSunk() {
    MonsterSystem::EventSpitSnowball.Remove(this, &Snowman::MonsterSystem_EventSpitSnowball);
    BaseMonster::OnSunk();
}

uint32_t Snowman::Triggers() const { return Bit(S::Idle) | Bit(S::Walk) | Bit(S::Death) | Bit(S::SpitSnowball); }

// Gathers the skinned parts first, then the plain meshes, skipping a path or renderer that isn't
// there. The lists are appended to without being cleared, so it must run once per object.
void Snowman::FindBody() {
    for (const char* path : kSkinned)
        if (eng::Transform* t = transform()->Find(path))
            if (auto* r = t->gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) skinnedMeshRenderers.emplace_back(r);
    for (const char* path : kMeshes)
        if (eng::Transform* t = transform()->Find(path))
            if (auto* r = t->gameObject()->GetComponent<eng::MeshRenderer>()) meshRenderers.emplace_back(r);
    for (auto& r : skinnedMeshRenderers) CollectBody(r.get(), true);
    for (auto& r : meshRenderers) CollectBody(r.get(), true);
}

bool Snowman::HandlesSkill(int type) const {
    using T = Define::SkillType;
    return type == T::PursueTarget || type == T::SpitSnowball || type == T::FlySnowballs;
}

// A Speed of 3 moves it at 6; without a record it stands still.
float Snowman::MoveSpeed() const { return monsterReference ? 2.0f * static_cast<float>(monsterReference->Speed) : 0.0f; }

void Snowman::ApplyLook() {
    LoadTexture(BossTexture, SmallTexture);
    BaseMonster::ApplyLook();
}

void Snowman::StartSkill(int type) {
    switch (type) {
        // There is no aiming phase, so FlySnowballs calls Used itself; a spit is marked used in
        // TurnDone.
        case Define::SkillType::FlySnowballs: FlySnowballs(); return;
        case Define::SkillType::SpitSnowball:
            if (AimAtHeroInRange()) isWalk = true;  // it walks toward the hero while it turns
            return;
        default: BaseMonster::StartSkill(type); return;
    }
}

void Snowman::TurnDone(int type) {
    if (type != Define::SkillType::SpitSnowball) {
        BaseMonster::TurnDone(type);
        return;
    }
    SetAnimatorState(S::SpitSnowball);
    // Left on, the flag would make the next RunSkills call PlayWalk, which replaces the spit state
    // with Walk.
    isWalk = false;
    Used();
}

// A boss without a walk gets a new point straight away, except in the spit state, where walking
// would cut the animation off. Wandering is left to the boss; a small snowman waits for its
// skills.
void Snowman::RunSkills() {
    if (isWalk) PlayWalk();
    else if (IsBoss() && monsterState != S::SpitSnowball) Wander();
    if (isPursueTarget) PlayPursueTarget();
}

void Snowman::Wander() {
    isWalk = true;
    const int a = eng::Random::Range(-15, 15);
    const int b = eng::Random::Range(-15, 15);
    targetPosition = {static_cast<float>(a), 0, static_cast<float>(b)};
    SetAnimatorState(S::Walk);
    PlayWalk();
}

void Snowman::PlayWalk() {
    // Height counts in this distance as well. Arrival drops isWalk, which lets the next RunSkills
    // send a boss wandering again.
    if (glm::distance(targetPosition, transform()->position()) <= WalkArrive) {
        SetAnimatorState(S::Idle);
        isCanCountdown = true;
        isWalk = false;
        return;
    }
    if (monsterState != S::Walk) SetAnimatorState(S::Walk);
    MoveToTarget(false);
}

void Snowman::FlySnowballs() {
    SetAnimatorState(S::FlySnowball);
    const int count = skillReference->Count;
    if (SnowballFactory::Instance && count > 0) {
        // Whole degrees: 8 balls give a step of 45, and r = 2 then yields 135; 7 balls give 51,
        // leaving 3 degrees of the circle over. The count check above keeps this from dividing by
        // zero.
        const int step = 360 / count;
        // SpeedPercent is in thousandths: 6000 becomes 6 units a second.
        const float speed = static_cast<float>(skillReference->SpeedPercent) / 1000.0f;
        for (int i = 0; i < count; ++i) {
            // each ball draws its direction on its own, so two may share one and a way may get none
            const int r = eng::Random::Range(0, count);
            SnowballFactory::Instance->CreateSnowball(transform(), monsterReference, skillReference, transform()->position(),
                                                      speed, static_cast<float>(skillReference->SustainTime),
                                                      static_cast<float>(step * (r + 1)));
        }
    }
    isCanCountdown = true;
    Used();
}

void Snowman::MonsterSystem_EventSpitSnowball(BaseMonster* monster) {
    // The event reaches each listening snowman, so the others drop out here.
    if (monster != this) return;
    isCanCountdown = true;
    // The countdown is released before the fan is finished, not after its last ball; an inactive
    // object starts no coroutine.
    if (gameObject()->activeInHierarchy()) StartCoroutine(SpitSnowballs());
}

eng::Routine Snowman::SpitSnowballs() {
    // Copied because the coroutine waits between balls and the members may have changed by then;
    // the fan keeps the record and skill it began with.
    const MonsterReference* record = monsterReference;
    const SkillReference* skill = skillReference;
    if (!record || !skill) co_return;
    const bool boss = IsBoss();
    for (int i = 0; i < skill->Count; ++i) {
        // Looked up afresh for each ball, so the fan follows a moving hero; with no hero the ball
        // is skipped but its interval still passes.
        const BasePlayer* hero = PlayerSystem::GetPlayer();
        if (hero && SnowballFactory::Instance) {
            const eng::Vector3 at = transform()->position();
            const eng::Vector3 h = hero->transform()->position();
            // the first ball 5 degrees to one side of the hero, the second straight at him, then on round
            const eng::Vector3 v = eng::math::AngleAxis(static_cast<float>(i - 1) * FanStep, {0, 1, 0}) *
                                   eng::Vector3{h.x - at.x, 0, h.z - at.z};
            const float scale = boss ? 1.0f : 0.6f;
            SnowballFactory::Instance->CreateSnowball(record, skill, eng::Vector3{scale}, {at.x, boss ? 1.2f : 0.8f, at.z},
                                                      static_cast<float>(skill->SpeedPercent) / 1000.0f,
                                                      static_cast<float>(skill->SustainTime), v);
        }
        co_await eng::WaitForSeconds{static_cast<float>(skill->IntervalTime)};
    }
}

Snowman* SnowmanFactory::CreateSnowman(const MonsterReference* reference) {
    return Spawn([&](Snowman& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Snowman* SmallSnowmanFactory::CreateSmallSnowman(const MonsterReference* reference) {
    return Spawn([&](Snowman& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
