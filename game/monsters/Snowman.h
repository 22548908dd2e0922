#pragma once
#include <memory>
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
class MeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 9 (small) and 10 (boss): walks, pursues and spits or flings snowballs.
class Snowman : public BaseMonster {
public:
    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

private:
    bool isAttacked = false;
    eng::Vector3 direction{0, 0, 0};
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedMeshRenderers;
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers;
};

/// Hands out boss snowmans from "SnowmanObjectPool". A boss lies where it fell until the scene ends.
class SnowmanFactory : public SpawnFactory<SnowmanFactory, Snowman> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Snowman* CreateSnowman(const MonsterReference* reference);
};

/// Hands out small snowmans from "SmallSnowmanObjectPool" (the same behaviour; the record's MonsterType
/// makes it small).
class SmallSnowmanFactory : public SpawnFactory<SmallSnowmanFactory, Snowman> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Snowman* CreateSmallSnowman(const MonsterReference* reference);
};
