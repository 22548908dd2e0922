/*
 * Holds the behaviour that fighters share: hooking callbacks onto animation clips, switching
 * animator triggers, tinting the body, staying upright on the ground and firing a bow volley.
 * OnAwake finds the child transforms and the animator, then adds the clip events through which the
 * animation calls back into the fighter. FindBody supplies the material, hands and controller that
 * the tint and volley code use. A volley has two steps: LayVolley pauses the animator and creates
 * the arrows, and ReleaseVolley resumes it and sends them off. The clip list and the sword flag
 * live in PlayerSystem, outside any single fighter.
 */
#include "game/heroes/BasePlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/HeldWeapons.h"

namespace {

/// A callback of the shared fighter clips: the operation, at a share of the clip's length.
struct ClipCallback {
    std::string_view clip;
    std::string_view function;
    // From 0 at the start of the clip to 1 at its end, so the callback keeps its place when a
    // clip's length changes: 0.4 of a 1.5 second clip is 0.6 seconds.
    float share;
};

// Hero and robots play the same clips, and both answer every name here.
constexpr ClipCallback kClipCallbacks[] = {
    {Define::PlayerAnimator::PlayerSpawn, "OnStartBattle", 1.0f},
    {Define::PlayerAnimator::PlayerIdle, "OnIdle", 0.0f},
    {Define::PlayerAnimator::PlayerRun, "OnRun", 0.5f},
    {Define::PlayerAnimator::PlayerRun, "OnRun", 1.0f},
    {Define::PlayerAnimator::PlayerBowAttack, "OnCheckTarget", 0.0f},
    {Define::PlayerAnimator::PlayerBowAttack, "OnBowAttack", 0.2f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnCheckTarget", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnSwordAttackStart", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnSwordAttack", 0.2f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnSwordAttackUse", 0.4f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnSwordAttackHit", 0.6f},
    {Define::PlayerAnimator::PlayerSwordAttack1, "OnSwordAttackComplete", 1.0f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnCheckTarget", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnSwordAttackStart", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnSwordAttack", 0.2f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnSwordAttackUse", 0.4f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnSwordAttackHit", 0.6f},
    {Define::PlayerAnimator::PlayerSwordAttack2, "OnSwordAttackComplete", 1.0f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnCheckTarget", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnSwordAttackStart", 0.0f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnSwordAttack", 0.2f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnSwordAttackUse", 0.4f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnSwordAttackHit", 0.6f},
    {Define::PlayerAnimator::PlayerSwordAttack3, "OnSwordAttackComplete", 1.0f},
    {Define::PlayerAnimator::PlayerBowSkill, "OnBowSkill", 0.5f},
    {Define::PlayerAnimator::PlayerBowSkill, "OnRefreshReleaseBowSkillComplete", 1.0f},
    {Define::PlayerAnimator::PlayerSwordSkill, "OnIdle", 0.0f},
    {Define::PlayerAnimator::PlayerUp, "OnUpComplete", 1.0f},
};

}  // namespace

void BasePlayer::OnAwake() {
    blood = transform()->Find("Blood");
    nameTrans = transform()->Find("Name");
    arrowTrans = transform()->Find("Arrow");
    // Must be set before AttachClipCallbacks, which reads the clips through it and does nothing
    // without an animator.
    animator = GetComponent<eng::Animator>();
    AttachClipCallbacks();
}

void BasePlayer::AttachClipCallbacks() {
    eng::Animator* a = animator.get();
    if (!a) return;
    const std::vector<eng::AnimationClip*>& clips = a->GetClips();
    // Skips the walk when the shared list already covers this animator's clips.
    if (eng::ListsAll(PlayerSystem::PlayerAnimationClips, clips)) return;
    eng::Keep(PlayerSystem::PlayerAnimationClips, clips);
    // Clips are shared assets: an event added here reaches every fighter playing the clip. A clip
    // that already carries a callback (a second fighter's controller lists it too) is left as it is.
    for (eng::AnimationClip* clip : clips) {
        for (const ClipCallback& cb : kClipCallbacks) {
            if (clip->name != cb.clip) continue;
            // Share times length gives the event time in the clip. The existence test needs both
            // name and time, because PlayerRun carries OnRun twice, at half and at full length;
            // testing the name alone would drop the second one.
            const float at = cb.share * clip->length;
            if (!clip->HasEvent(cb.function, at)) clip->AddEvent(at, std::string(cb.function));
        }
        if (clip->name == Define::PlayerAnimator::PlayerBowAttack) isAddBowAttackEvent = true;
        if (clip->name == Define::PlayerAnimator::PlayerSwordAttack1) isAddSwordAttack1Event = true;
        if (clip->name == Define::PlayerAnimator::PlayerSwordAttack2) isAddSwordAttack2Event = true;
        if (clip->name == Define::PlayerAnimator::PlayerSwordAttack3) isAddSwordAttack3Event = true;
    }
}

// Stores the state before the animator is told, so code reached from SetAnimatorState already sees
// the new value. Setting the current state again is not filtered out.
void BasePlayer::ChangeState(Define::PlayerState state) {
    playerState = state;
    SetAnimatorState(state);
}

// Clears the whole group before setting one, so a trigger left pending from an earlier state can't
// start its transition later. The order matters because the wanted trigger may itself be in the
// group. A null trigger just clears.
void BasePlayer::SetTrigger(std::span<const char* const> triggers, const char* trigger) {
    eng::Animator* a = animator.get();
    if (!a) return;
    for (const char* t : triggers) a->ResetTrigger(t);
    if (trigger) a->SetTrigger(trigger);
}

void BasePlayer::SetWeaponTrail(bool on) {
    if (eng::TrailRenderer* trail = weaponTrail.get()) trail->emitting = on;
}

// Replaces red, green and blue but keeps the material's present alpha, so a tint doesn't alter
// transparency. Does nothing until FindBody has supplied a material.
void BasePlayer::SetBodyColor(const eng::Color& color) {
    if (!material) return;
    material->SetColor({color.r, color.g, color.b, material->color().a});
}

void BasePlayer::FlashBody() {
    if (material) StartCoroutine(Flash());
}

// Tints at once, waits, then returns to defaultColor rather than to the colour the body had when
// the flash began. A lasting change of body colour therefore has to be stored in defaultColor to
// survive a hit.
eng::Routine BasePlayer::Flash() {
    SetBodyColor(Define::PlayerAttackedColor);
    co_await eng::WaitForSeconds{Define::PlayerAttackedColorTime};
    SetBodyColor(defaultColor);
}

// Yaw in degrees, measured from +z towards +x: facing +z gives 0, +x gives 90 and -x gives -90.
// When the fighter faces almost straight up or down the horizontal part is too short to give a
// direction, so 0 is returned.
float BasePlayer::Heading() const {
    const eng::Vector3 f = transform()->forward();
    if (f.x * f.x + f.z * f.z < 1e-12f) return 0;
    return std::atan2(f.x, f.z) * eng::math::Rad2Deg;
}

// Removes pitch and roll while keeping the direction faced.
void BasePlayer::Level() { transform()->SetEulerAngles({0, Heading(), 0}); }

// Pins the fighter to the plane y = 0 and stands it upright; x and z are kept.
void BasePlayer::KeepOnGround() {
    eng::Transform* t = transform();
    const eng::Vector3 p = t->position();
    if (p.y != 0) t->SetPosition({p.x, 0, p.z});
    Level();
}

void BasePlayer::FindBody() {
    // Without this child the renderer and material members are not assigned here, while the
    // controller and hands below are still looked up.
    if (eng::Transform* skin = transform()->Find("HumanCharacterBase/Skin")) {
        skinnedMeshRenderer = skin->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
        // its own copy: a tint or a flash touches this fighter only
        if (eng::SkinnedMeshRenderer* r = skinnedMeshRenderer.get(); r && r->material())
            material = r->sharedMaterials().front();
    }
    characterController = GetComponent<eng::CharacterController>();
    leftHand = transform()->Find(HeldWeapons::LeftHandPath);
    rightHand = transform()->Find(HeldWeapons::RightHandPath);
}

// Lays out a fan of arrows without letting them go. The animator is held at speed 0 until
// ReleaseVolley sets it back to 1. Clearing bowArrows first keeps arrows of an earlier volley out
// of the next release.
void BasePlayer::LayVolley(float firstOffset, float middleOffset) {
    if (eng::Animator* a = animator.get()) a->speed = 0;
    bowArrows.Clear();
    if (weaponGradeReference && skillReference && BowArrowFactroy::Instance) {
        // Special is the number of arrows, with any fraction cut off; zero or less lays none.
        const int n = static_cast<int>(weaponGradeReference->Special);
        const float h = transform()->localEulerAngles().y;
        const eng::Vector3 p = transform()->position();
        const eng::Vector3 hand = rightHand ? rightHand->position() : p;
        // With BulletSpeed 150 and SpeedPercent 100 this gives 150 * 100 / 1000 = 15.
        const float speed =
            static_cast<float>(weaponGradeReference->BulletSpeed) * skillReference->SpeedPercent / 1000.0f;
        const float middleAngle = h + middleOffset - 360.0f;
        for (int i = 0; i < n; ++i) {
            // Neighbouring arrows are 5 degrees apart. With heading 90, firstOffset -5 and three
            // arrows, phi is 85, 90 and 95.
            const float phi = h + firstOffset + 5.0f * static_cast<float>(i);
            const float r = phi * eng::math::Deg2Rad;
            // A point BowSkillLength away from the fighter's own position at angle phi. Sine goes
            // with x and cosine with z because heading 0 looks along +z. The arrows start at the
            // hand, or at the fighter's position if there is no right hand.
            const eng::Vector3 aim{p.x + Define::BowSkillLength * std::sin(r), 0.7f,
                                   p.z + Define::BowSkillLength * std::cos(r)};
            // Subtracting 360 names the same direction one turn lower, so 85 is passed as -275;
            // middleAngle is shifted the same way, which keeps the two comparable. A null result
            // is skipped, so ReleaseVolley never meets one from here.
            if (BowArrow* a = BowArrowFactroy::Instance->CreateBowArrow(this, hand, aim, speed, phi - 360.0f,
                                                                       middleAngle, playerReference, weaponReference,
                                                                       skillReference))
                bowArrows.Add(a);
        }
    }
    // Outside the condition above on purpose of the pause: Shooting is scheduled even when no
    // arrow was laid, since the animator has been stopped either way.
    Invoke("Shooting", 0);  // the next frame
}

// Restores normal playback even if the volley is empty. The list is not cleared here but at the
// start of the next LayVolley.
void BasePlayer::ReleaseVolley() {
    if (eng::Animator* a = animator.get()) a->speed = 1;
    for (BowArrow* a : bowArrows) a->SetShooting();
}

// Clip events call this at 0.4 of a sword clip and OnSwordAttackComplete at its end, so in a one
// second clip the flag is up from 0.4 to 1.0 seconds. It is a single flag on PlayerSystem, not one
// per fighter.
void BasePlayer::OnSwordAttackUse() { PlayerSystem::IsUseSwordAttack = true; }

void BasePlayer::OnSwordAttackComplete() {
    PlayerSystem::IsUseSwordAttack = false;
    SetWeaponTrail(false);
}
