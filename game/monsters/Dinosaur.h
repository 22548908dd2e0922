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
/// meteorites, charge and melee attack. While the guide's battle is on it waits for the guide's
/// signals, the small ones appear next to the hero, and its area skills open the guide's red-zone tip.
class Dinosaur : public BaseMonster {
public:
    static constexpr const char* BossTexture = "Models/Dinosaur/Textures/Dinosaur";
    static constexpr const char* SmallTexture = "Models/Dinosaur/Textures/SmallDinosaur";

    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash.
    void Init(const MonsterReference* reference);

    void OnRegEvent() override;

protected:
    uint32_t Triggers() const override;
    bool ResetsDeathTrigger() const override { return true; }
    eng::ClipList* ClipCache() override;
    std::span<const ClipCallback> ClipCallbacks() const override;
    void FindBody() override;
    bool HandlesSkill(int skillType) const override;
    void RunSkills() override;
    bool Held() const override;
    void OnAreaSkillStarted() override;
    void OnChargeAimed() override;
    void LayChargeStrip(const eng::Vector3& centre, float yaw, float scale) override;
    void ApplyLook() override;
    eng::Vector3 SpawnPosition() const override;
    bool FlashesTexture() const override { return true; }

private:
    /// The body, child "aaa1".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<eng::Material> tongue;
    /// This object has opened the guide's red-zone tip (once in its whole life).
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
