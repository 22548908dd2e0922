/*
 * Drives a dragon's fireball volley and leaves pursuit, melee and meteorites to BaseMonster. A
 * volley passes through stages: StartSkill aims, TurnDone sets the animator state and raises
 * isShootFireballs, RunSkills calls ShootFireballs to lay the warning circles, and the clip
 * callback throws the fireballs. The stages share fireballsPosition and fireballVolley, so the
 * circles have to be laid before the callback comes. Both factories at the end spawn the same
 * class, one for the boss and one for the small form.
 */
#include "game/monsters/Dragon.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"

namespace {
using S = Define::MonsterState;
// Slash-separated bone path below the dragon's root. It has to match the model's hierarchy; with
// no head found, CreateFireballs shoots from the root position.
constexpr const char* kHead =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/Bip001 HeadNub";
}  // namespace

void Dragon::Init(const MonsterReference* reference) { InitMonster(reference); }

void Dragon::OnRegEvent() {
    BaseMonster::OnRegEvent();
    SubscribeLandings();
    SubscribeMeteoriteCircles();
    SubscribeFireballCircles();
}

// Walk and Fly are both listed because MovingState picks one of them by form.
uint32_t Dragon::Triggers() const {
    return Bit(S::Idle) | Bit(S::Walk) | Bit(S::SummonMeteorites) | Bit(S::ShootFireballs) | Bit(S::Death) |
           Bit(S::Attack) | Bit(S::Fly);
}

eng::ClipList* Dragon::ClipCache() { return &MonsterSystem::DragonAnimationClips; }

std::span<const BaseMonster::ClipCallback> Dragon::ClipCallbacks() const {
    // Static because the returned span only points at the array, which must outlive the call.
    static const ClipCallback callbacks[] = {
        {Define::MonsterAnimator::ShootFireballs, "OnShootFireballs", 0.5f, &Dragon::fireballsRedCircleTime},
        {Define::MonsterAnimator::SummonMeteorites, "OnSummonMeteorites", 0.5f, &Dragon::meteoritesRedCircleTime},
        {Define::MonsterAnimator::Attack, "OnAttack", 0.6f},
    };
    return callbacks;
}

void Dragon::FindBody() {
    if (eng::Transform* body = transform()->Find("long")) skinnedMeshRenderer = body->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    CollectBody(skinnedMeshRenderer.get(), false);
    head = transform()->Find(kHead);
}

bool Dragon::HandlesSkill(int type) const {
    using T = Define::SkillType;
    return type == T::PursueTarget || type == T::SummonMeteorites || type == T::Attack || type == T::ShootFireballs;
}

Define::MonsterState Dragon::MovingState() const { return IsBoss() ? S::Walk : S::Fly; }

void Dragon::StartSkill(int type) {
    if (type != Define::SkillType::ShootFireballs) {
        BaseMonster::StartSkill(type);
        return;
    }
    // Only the aiming starts here; the animator state and the circles wait for TurnDone.
    AimAtHeroInRange();
}

void Dragon::TurnDone(int type) {
    if (type != Define::SkillType::ShootFireballs) {
        BaseMonster::TurnDone(type);
        return;
    }
    SetAnimatorState(S::ShootFireballs);
    // A one-shot request: RunSkills acts on it and ShootFireballs clears it.
    isShootFireballs = true;
}

void Dragon::RunSkills() {
    if (isPursueTarget) PlayPursueTarget();
    if (isAttack) AttackPlayer();
    if (isShootFireballs) ShootFireballs();
}

void Dragon::VolleyPoints(const eng::Vector3& dragon, const eng::Vector3& hero, int count, std::vector<eng::Vector3>& out) {
    out.clear();
    const float px = hero.x, pz = hero.z;
    const float d1 = glm::distance(dragon, eng::Vector3{dragon.x, 0, pz});
    // Two cases have no usable angle: d2 is 0 when both stand on one point, and d1 / d2 can exceed
    // 1 when the hero is off the ground, since d1 is measured to height 0. Dragon (0, 2, 0) and
    // hero (0, 2, 1) give about 2.24 / 1, for which asin would return NaN.
    const float d2 = glm::distance(dragon, hero);
    // the side points turn by the angle whose sine is d1 / d2; without one, every fireball goes at the hero
    const bool readable = d2 > 0 && d1 / d2 >= -1.0f && d1 / d2 <= 1.0f;
    const float theta = readable ? (360.0f - std::asin(d1 / d2)) * 0.017453292f : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i == 0 || !readable) {
            out.push_back({px, 0, pz});
            continue;
        }
        const float k = i == 1 ? -0.1f : -0.2f;  // the fourth and later share the third's point
        // The offset is a share of the hero's distance from the world origin, and turning it keeps
        // its length. For a hero at (6, 0, 8) the second point lies 1 unit from him and the third
        // 2 units.
        const float c = k * px, e = k * pz;
        out.push_back({px + c * std::cos(theta) - e * std::sin(theta), 0, pz + c * std::sin(theta) + e * std::cos(theta)});
    }
}

void Dragon::ShootFireballs() {
    isCanCountdown = true;
    // Cleared before the early return, so a volley without a hero or a skill record is dropped,
    // not retried on the next RunSkills.
    isShootFireballs = false;
    // The previous volley goes first, because CreateFireballs shoots at every entry of
    // fireballsPosition.
    ForgetVolley(fireballRedCircles, fireballsPosition, fireballVolley, &MonsterSystem::OnFireballRedCircleRestore);
    const BasePlayer* hero = PlayerSystem::GetPlayer();
    if (!hero || !skillReference) return;
    const eng::Vector3 h = hero->transform()->position();
    VolleyPoints(transform()->position(), h, skillReference->Count, points_);
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        const eng::Vector3 point = points_[static_cast<size_t>(i)];
        // A Radius of 3 asks for scale 6, which RedCircle::Place widens to 7.2.
        FireballRedCircle* circle = FireballRedCircleFactory::Instance
                                        ? FireballRedCircleFactory::Instance->CreateFireballRedCircle(
                                              static_cast<float>(skillReference->IntervalTime), point,
                                              static_cast<float>(skillReference->Radius * 2))
                                        : nullptr;
        LayCircle(fireballRedCircles, fireballsPosition, circle, point);
        RaiseFromVolley(fireballVolley, [i] { MonsterSystem::OnFireballRedCircleExpand(i); });
    }
    Used();
}

void Dragon::OnShootFireballs() { CreateFireballs(); }

void Dragon::CreateFireballs() {
    if (!FireballFactory::Instance || !skillReference) return;
    const eng::Transform* muzzle = head.get();
    const eng::Vector3 from = muzzle ? muzzle->position() : transform()->position();
    const float speed = static_cast<float>(skillReference->SpeedPercent) / 1000.0f;
    for (int i = 0; i < static_cast<int>(fireballsPosition.size()); ++i) {
        // The same i numbers the point, the circle's expand message and the landing report, so the
        // three stay matched.
        Fireball* f = FireballFactory::Instance->CreateFireball(from, fireballsPosition[static_cast<size_t>(i)], speed, i);
        // Must follow CreateFireball, because GuidedProjectile::Init clears owner.
        if (f) f->owner = Tag(fireballVolley);
    }
}

Dragon* DragonFactory::CreateDragon(const MonsterReference* reference) {
    return Spawn([&](Dragon& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Dragon* SmallDragonFactory::CreateSmallDragon(const MonsterReference* reference) {
    return Spawn([&](Dragon& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
