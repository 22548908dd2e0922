#pragma once
#include <vector>

#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
class MeshRenderer;
}  // namespace eng

/// The monster kind of MonsterType 9 (small) and 10 (boss): the ranged kind without warning markers.
/// It spits a fan of snowballs at the hero (211), flings snowballs out in all directions (212) and
/// pursues the hero (203); the boss wanders the arena whenever it is not walking to a target or
/// spitting. Its model sits on the child "Snowman", whose SnowmanAnimator forwards the spit
/// callback of the animation.
class Snowman : public BaseMonster {
public:
    static constexpr const char* BossTexture = "Models/Snowman/Textures/Snowman";
    static constexpr const char* SmallTexture = "Models/Snowman/Textures/SmallSnowman";
    /// A walk has arrived this close to its point.
    static constexpr float WalkArrive = 0.5f;
    /// Degrees between the balls of a spit fan.
    static constexpr float FanStep = 5.0f;

    /// Ready for a wave: record, hit points, look of the form, place, the spawn flash; it listens
    /// for its spit from now until it has sunk away.
    void Init(const MonsterReference* reference);

    void OnAwake() override;
    void OnUnregEvent() override;

    /// The spit animation reached its release point; acts when `monster` is this one.
    void MonsterSystem_EventSpitSnowball(BaseMonster* monster);

protected:
    uint32_t Triggers() const override;
    void FindBody() override;
    bool HandlesSkill(int skillType) const override;
    void StartSkill(int skillType) override;
    void TurnDone(int skillType) override;
    void RunSkills() override;
    Define::MonsterState TurnEndState() const override { return Define::MonsterState::Walk; }
    Define::MonsterState PursuitState() const override { return Define::MonsterState::Walk; }
    float MoveSpeed() const override;
    void ApplyLook() override;
    bool FlashesTexture() const override { return true; }
    const char* DeathSound() const override { return Define::Audio::SnowmanDeath; }
    void OnSunk() override;

private:
    void PlayWalk();
    /// The boss picks a new point of the arena and walks to it.
    void Wander();
    void FlySnowballs();
    eng::Routine SpitSnowballs();

    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedMeshRenderers;
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers;
};

/// Hands out boss snowmen from "SnowmanObjectPool". A boss lies where it fell until the scene ends.
class SnowmanFactory : public SpawnFactory<SnowmanFactory, Snowman> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Snowman* CreateSnowman(const MonsterReference* reference);
};

/// Hands out small snowmen from "SmallSnowmanObjectPool" (the same behaviour; the record's MonsterType
/// makes it small).
class SmallSnowmanFactory : public SpawnFactory<SmallSnowmanFactory, Snowman> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    Snowman* CreateSmallSnowman(const MonsterReference* reference);
};
