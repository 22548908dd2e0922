#pragma once
#include <memory>
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
class Material;
}  // namespace eng

/// The monster kind of MonsterType 1 (small) and 2 (boss), and the guide's first battle: pursuit, stomp,
/// meteorites, charge and melee attack.
class Dinosaur : public BaseMonster {
public:
    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

private:
    bool isAttacked = false;
    eng::Vector3 direction{0, 0, 0};
    /// The body, child "aaa1".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<eng::Material> tongue;
    bool isShowNoviceGuideRedZonesTip = false;
};

/// Hands out boss dinosaurs from "DinosaurObjectPool". A boss lies where it fell until the scene ends.
class DinosaurFactory : public SpawnFactory<DinosaurFactory, Dinosaur> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Dinosaur* CreateDinosaur(const MonsterReference* reference);
};

/// Hands out small dinosaurs from "SmallDinosaurObjectPool" (the same behaviour; the record's MonsterType
/// makes it small).
class SmallDinosaurFactory : public SpawnFactory<SmallDinosaurFactory, Dinosaur> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Dinosaur* CreateSmallDinosaur(const MonsterReference* reference);
};
