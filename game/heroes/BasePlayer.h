#pragma once
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"

namespace eng {
class Animator;
class CharacterController;
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class TrailRenderer;
class Transform;
}  // namespace eng
class BaseMonster;
class BowArrow;
class ScreenMarker;
class WhiteCircle;

/// The fighter base of the hero and the robots: health, power, the weapon and skill records,
/// animation state, target, buff values and the flags of the fighter state machine. Monsters find
/// fighters through PlayerSystem::Players by their position and hit them only through the hub's
/// events; each fighter acts on an event only when it names that fighter.
///
/// Life: Awake runs OnAwake then OnRegEvent; OnDestroy runs OnUnregEvent then OnBeginDestroy.
class BasePlayer : public eng::Component {
public:
    ~BasePlayer() override = default;

    float currentHp = 0;  // 0 means dead
    int hp = 0;
    const PlayerReference* playerReference = nullptr;
    /// Child "Blood": where damage numbers rise from.
    eng::Ref<eng::Transform> blood;
    Define::PlayerState playerState = Define::PlayerState::None;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::Transform> leftHand;
    eng::Ref<eng::Transform> rightHand;
    eng::Ref<eng::Transform> targetMonster;
    /// Child "Skill": where the sword skill's effect is placed.
    eng::Ref<eng::Transform> skillTrans;
    /// Child "Name": anchor of the name plate and of buff labels.
    eng::Ref<eng::Transform> nameTrans;
    /// Child "Arrow": anchor of the screen marker.
    eng::Ref<eng::Transform> arrowTrans;
    /// The name plate (a Name of the screens).
    eng::Ref<ScreenMarker> name;
    eng::Ref<eng::TrailRenderer> weaponTrail;
    /// Child "EndPoint" of the trail: the sword tip, where a sword hit is reported.
    eng::Ref<eng::Transform> endPoint;
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<eng::Material> material;
    eng::Ref<eng::MeshRenderer> bowMeshRenderer;
    eng::Ref<eng::MeshRenderer> arrowMeshRenderer;
    eng::Ref<eng::MeshRenderer> swordMeshRenderer;
    eng::Color defaultColor = eng::Color::White();
    const WeaponReference* weaponReference = nullptr;
    const WeaponLevelReference* weaponLevelReference = nullptr;
    const WeaponGradeReference* weaponGradeReference = nullptr;
    const LevelReference* levelReference = nullptr;
    const SkillReference* skillReference = nullptr;
    /// Ground marker of a robot's skill (robot only; the hero clears it if set).
    eng::Ref<WhiteCircle> whiteCircle;
    /// The robot's chosen monster (robot only).
    eng::Ref<BaseMonster> monster;
    float currentPower = 0;
    float range = 0;
    int bulletSpeed = 0;
    /// Seconds since the last fall or death (get-up timer).
    float time = 0;
    /// Degrees added to the heading per fixed step while spinning.
    float rotateTime = 50;
    bool isReleaseSkillComplete = true;
    bool isDead = false;
    bool isDown = false;
    bool isPlayDown = false;
    bool isUseSwordAttack = false;  // robot only
    bool isRandomSkillTime = false;  // robot only
    float randomSkillTime = 0;       // robot only
    float skillTime = 0;             // robot only
    bool isRandomWalk = true;        // robot only
    float RunX = 0;                  // robot only
    float RunZ = 0;                  // robot only
    /// A charge hit has landed during the current charge.
    bool isStriked = false;
    /// The arrows of the current bow-skill volley.
    eng::RefList<BowArrow> bowArrows;
    bool isInvincible = false;
    float invincibleTime = 0;
    /// Next sword combo step, 0, 1 or 2.
    int swordAttackIndex = 0;
    int BuffAttackSpeedTime = 0;
    float BuffCritical = 0;
    int BuffMotility = 0;
    int BuffRecover = 0;
    bool isAddBowAttackEvent = false;
    bool isAddSwordAttack1Event = false;
    bool isAddSwordAttack2Event = false;
    bool isAddSwordAttack3Event = false;

    /// The common set-up: children "Blood", "Name", "Arrow", the animator, the shared clip callbacks.
    virtual void OnAwake();
    virtual void OnRegEvent() {}
    virtual void OnUnregEvent() {}
    virtual void OnBeginDestroy() {}

    void Awake() override {
        OnAwake();
        OnRegEvent();
    }
    void OnDestroy() override {
        OnUnregEvent();
        OnBeginDestroy();
    }

    /// Stores `state` and sets its animator trigger (SetAnimatorState).
    void ChangeState(Define::PlayerState state);
    /// Resets every trigger the fighter's controller answers, then sets the one of `state`.
    virtual void SetAnimatorState(Define::PlayerState state) {}

    /// Switches the sword's trail on or off (nothing without a sword).
    void SetWeaponTrail(bool on);
    // the sword clips' callbacks the hero and the robots share: the trail shows while a swing
    // is on, and the swing flag tells the blade it may hit
    void OnSwordAttackStart() { SetWeaponTrail(true); }
    void OnSwordAttackUse();
    void OnSwordAttackComplete();
    /// The hit flash: the body turns Define::PlayerAttackedColor and back to defaultColor
    /// Define::PlayerAttackedColorTime later. Flashes may overlap; the body keeps its opacity, so a
    /// flash never interrupts the revive blink.
    void FlashBody();
    /// The body's colour without touching its opacity.
    void SetBodyColor(const eng::Color& color);
    /// On the ground (y = 0) and upright (no pitch or roll), keeping the heading.
    void KeepOnGround();
    /// Upright, keeping the heading and the height.
    void Level();
    /// Degrees about the vertical axis the fighter faces (0 along +z, 90 along +x).
    float Heading() const;

    /// The bow skill's volley, half-way through its clip: the animator freezes and the grade's
    /// Special arrows are laid out from the right hand, arrow i on the heading h + firstOffset + 5i
    /// (h the fighter's own), each aimed 30 units out at the height of a chest and turned to
    /// h + middleOffset - 360; the timed call "Shooting" on the next frame releases them.
    void LayVolley(float firstOffset, float middleOffset);
    /// The volley's release ("Shooting"): the animator moves again and the arrows fly.
    void ReleaseVolley();

    // The fighters' timers grow by steps of 0.02 s; five of them as floats sum to a hair below
    // 0.1 s. Comparisons allow for that, so a 0.1 s tick comes every fifth step and 1.5 s after
    // 75 steps has passed, not reached.
    static bool Passed(float elapsed, float limit) { return elapsed > limit + kClockSlack; }
    static bool Reached(float elapsed, float limit) { return elapsed >= limit - kClockSlack; }
    static constexpr float kClockSlack = 1e-4f;

protected:
    /// Resets each of `triggers` and sets `trigger` (none when null).
    void SetTrigger(std::span<const char* const> triggers, const char* trigger);
    /// The parts of a hunter model a fighter keeps: the body's renderer and its own material, the
    /// character body, the two hand pivots.
    void FindBody();

private:
    /// Gives the shared fighter clips their callbacks, once per run.
    void AttachClipCallbacks();
    eng::Routine Flash();
};
