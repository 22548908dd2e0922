#pragma once
#include <memory>
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 3 (small) and 4 (boss): pursuit, meteorites, melee attack and fireballs.
class Dragon : public BaseMonster {
public:
    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

private:
    bool isAttacked = false;
    eng::Vector3 direction{0, 0, 0};
    /// The body, child "long".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    /// Each body material's "_Color" at creation.
    std::vector<eng::Color> colors;
    /// The fireball muzzle.
    eng::Ref<eng::Transform> head;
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
