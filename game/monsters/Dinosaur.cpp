/*
 * Supplies the shared monster machine with the dinosaur's triggers, clip callbacks, body
 * materials, skill order and look. Both factories run Init, whose shared set-up comes back here
 * for the texture and the spawn point. On a physics step Held can stop everything; otherwise
 * RunSkills advances the skills whose flags are set. Guide progress is read from PlayerSystem's
 * static state, which decides the hold, the tip and the spawn place.
 */
#include "game/monsters/Dinosaur.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/util/Random.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/Strike.h"
#include "game/ui/UIManager.h"

namespace {
using S = Define::MonsterState;
constexpr const char* kTongue = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head/Bone007/shetou";
}  // namespace

void Dinosaur::Init(const MonsterReference* reference) { InitMonster(reference); }

void Dinosaur::OnRegEvent() {
    BaseMonster::OnRegEvent();
    SubscribeLandings();
    SubscribeMeteoriteCircles();
}

uint32_t Dinosaur::Triggers() const {
    return Bit(S::Idle) | Bit(S::Walk) | Bit(S::PursueTarget) | Bit(S::Stomp) | Bit(S::SummonMeteorites) |
           Bit(S::Strike) | Bit(S::Death) | Bit(S::Attack) | Bit(S::Backward);
}

eng::ClipList* Dinosaur::ClipCache() { return &MonsterSystem::DinosaurAnimationClips; }

std::span<const BaseMonster::ClipCallback> Dinosaur::ClipCallbacks() const {
    // Static because the returned span only points at the array. A share of 0.6 in a 2 second clip
    // calls OnStomp after 1.2 seconds.
    static const ClipCallback callbacks[] = {
        {Define::MonsterAnimator::Stomp, "OnStomp", 0.6f},
        {Define::MonsterAnimator::SummonMeteorites, "OnSummonMeteorites", 0.8f, &Dinosaur::meteoritesRedCircleTime},
        {Define::MonsterAnimator::Attack, "OnAttack", 0.4f},
    };
    return callbacks;
}

void Dinosaur::FindBody() {
    if (eng::Transform* body = transform()->Find("aaa1")) skinnedMeshRenderer = body->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    CollectBody(skinnedMeshRenderer.get(), true);
    if (eng::Transform* t = transform()->Find(kTongue))
        if (auto* r = t->gameObject()->GetComponent<eng::MeshRenderer>())
            if (eng::Material* m = r->material()) {
                tongue = m->shared_from_this();
                // Both lists grow together, so a material and its starting colour keep the same
                // index.
                bodyMaterials.push_back(tongue);  // it fades with the body
                colors.push_back(m->color());
            }
}

bool Dinosaur::HandlesSkill(int type) const {
    using T = Define::SkillType;
    return type == T::PursueTarget || type == T::Stomp || type == T::SummonMeteorites || type == T::Strike ||
           type == T::Attack;
}

void Dinosaur::RunSkills() {
    // The flags are tested separately, so a pursuit can go on beside a charge or blow in the same
    // step.
    if (isPursueTarget) PlayPursueTarget();
    if (isStrike) PlayCharge();
    if (isAttack) AttackPlayer();
}

bool Dinosaur::Held() const {
    // the guide's first battle: nothing moves until the guide lets it
    if (PlayerSystem::IsCompleteNoviceGuideStage) return false;
    // A boss waits for one signal, a small form for both the move and the attack lesson.
    if (IsBoss()) return !PlayerSystem::IsCanNoviceGuideBossAction;
    return !(PlayerSystem::IsCompleteTouchScreenMovePlayer && PlayerSystem::IsCompleteReleaseScreenAttackMonsters);
}

void Dinosaur::OnAreaSkillStarted() {
    if (PlayerSystem::IsCompleteNoviceGuideStage || isShowNoviceGuideRedZonesTip) return;
    isShowNoviceGuideRedZonesTip = true;
    UIManager::ShowPanel("NoviceGuidePanel");
}

void Dinosaur::OnChargeAimed() { Trigger(S::Walk); }

void Dinosaur::LayChargeStrip(const eng::Vector3& centre, float yaw, float scale) {
    // Without a factory instance no strip is laid and strike keeps its earlier value.
    if (StrikeFactory::Instance) strike = StrikeFactory::Instance->CreateStrike(centre, yaw, scale);
}

void Dinosaur::ApplyLook() {
    LoadTexture(BossTexture, SmallTexture);
    BaseMonster::ApplyLook();
}

eng::Vector3 Dinosaur::SpawnPosition() const {
    // the guide's first battle puts the dinosaurs right in front of the hero
    const BasePlayer* hero = PlayerSystem::GetPlayer();
    if (PlayerSystem::Stage != 0 || !hero) return BaseMonster::SpawnPosition();
    const eng::Vector3 h = hero->transform()->position();
    // Offsets follow the world axes, not the hero's facing, and height is 0. A hero at x 10, z 20
    // with offsets -2 and 5 gives (8, 0, 25).
    const int dx = eng::Random::Range(-3, 3);
    const int dz = eng::Random::Range(4, 6);
    return {h.x + static_cast<float>(dx), 0, h.z + static_cast<float>(dz)};
}

Dinosaur* DinosaurFactory::CreateDinosaur(const MonsterReference* reference) {
    // Init runs before activation, so the record and place are set when the object becomes active.
    return Spawn([&](Dinosaur& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Dinosaur* SmallDinosaurFactory::CreateSmallDinosaur(const MonsterReference* reference) {
    // The form comes from the record, not this pool: an even MonsterType would make a boss here
    // too.
    return Spawn([&](Dinosaur& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
