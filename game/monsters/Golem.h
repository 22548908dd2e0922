#pragma once
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 5 (small) and 6 (boss): pursuit, a stomp with a hop, melee
/// attack, and its own stone volley: stones thrown from its right hand at the spot where the hero
/// stands, announced by warning circles. It turns and pursues in the ground plane.
class Golem : public BaseMonster {
public:
    /// The hop of its stomp: up by this much and down again, each way in HopTime.
    static constexpr float HopHeight = 0.5f;
    static constexpr float HopTime = 0.5f;

    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

    void OnRegEvent() override;
    /// The "ThrowStone" clip's callback: the volley leaves the hand.
    void OnThrowStones();

    BB_MESSAGES(Golem, BaseMonster, BB_MSG(Golem, OnThrowStones))

protected:
    uint32_t Triggers() const override;
    eng::ClipList* ClipCache() override;
    std::span<const ClipCallback> ClipCallbacks() const override;
    void FindBody() override;
    bool HandlesSkill(int skillType) const override;
    void StartSkill(int skillType) override;
    void TurnDone(int skillType) override;
    void RunSkills() override;
    void OnStompStarted() override;
    Define::MonsterState TurnEndState() const override { return Define::MonsterState::Walk; }
    Define::MonsterState PursuitState() const override { return Define::MonsterState::Walk; }
    bool Planar() const override { return true; }

private:
    void ThrowStone();
    void CreateStones();

    /// The body, child "RockGolemMesh2".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// The stone muzzle.
    eng::Ref<eng::Transform> rightHand;
};

/// Hands out boss golems from "GolemObjectPool". A boss lies where it fell until the scene ends.
class GolemFactory : public SpawnFactory<GolemFactory, Golem> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Golem* CreateGolem(const MonsterReference* reference);
};

/// Hands out small golems from "SmallGolemObjectPool" (the same behaviour; the record's MonsterType
/// makes it small).
class SmallGolemFactory : public SpawnFactory<SmallGolemFactory, Golem> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Golem* CreateSmallGolem(const MonsterReference* reference);
};
