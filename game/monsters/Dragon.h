#pragma once
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 3 (small, which flies when it moves) and 4 (boss, which walks):
/// pursuit, meteorites, melee attack, and its own fireball volley: a fan of fireballs spat from its
/// head at the hero, each announced by a warning circle.
class Dragon : public BaseMonster {
public:
    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

    /// The impact points of a volley of `count` fireballs thrown from `dragon` at a hero standing at
    /// `hero`: the first at the hero's feet, the second and third turned off it by a share of the
    /// hero's own coordinates, the rest on the third's. All of them at the hero when the angle to
    /// him cannot be read (he stands on the dragon's spot).
    static void VolleyPoints(const eng::Vector3& dragon, const eng::Vector3& hero, int count, std::vector<eng::Vector3>& out);

    void OnRegEvent() override;
    /// The "ShootFireballs" clip's callback: the volley leaves the head.
    void OnShootFireballs();

    BB_MESSAGES(Dragon, BaseMonster, BB_MSG(Dragon, OnShootFireballs))

protected:
    uint32_t Triggers() const override;
    eng::ClipList* ClipCache() override;
    std::span<const ClipCallback> ClipCallbacks() const override;
    void FindBody() override;
    bool HandlesSkill(int skillType) const override;
    void StartSkill(int skillType) override;
    void TurnDone(int skillType) override;
    void RunSkills() override;
    bool ClearsTargetAtPick() const override { return false; }
    Define::MonsterState TurnEndState() const override { return Define::MonsterState::Walk; }
    Define::MonsterState MovingState() const override;

private:
    void ShootFireballs();
    void CreateFireballs();

    /// The body, child "long".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// The fireball muzzle.
    eng::Ref<eng::Transform> head;
    std::vector<eng::Vector3> points_;
};

/// Hands out boss dragons from "DragonObjectPool". A boss lies where it fell until the scene ends.
class DragonFactory : public SpawnFactory<DragonFactory, Dragon> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Dragon* CreateDragon(const MonsterReference* reference);
};

/// Hands out small dragons from "SmallDragonObjectPool" (the same behaviour; the record's MonsterType
/// makes it small).
class SmallDragonFactory : public SpawnFactory<SmallDragonFactory, Dragon> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Dragon* CreateSmallDragon(const MonsterReference* reference);
};
