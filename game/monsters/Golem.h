#pragma once
#include <memory>
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 5 (small) and 6 (boss): pursuit, stomp, melee attack and thrown stones.
class Golem : public BaseMonster {
public:
    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

private:
    bool isAttacked = false;
    eng::Vector3 direction{0, 0, 0};
    /// The body, child "RockGolemMesh2".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// The stone muzzle.
    eng::Ref<eng::Transform> rightHand;
    std::vector<eng::Color> colors;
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
