#pragma once
#include <memory>
#include <vector>

#include "game/battle/MonsterSystem.h"
#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}

/// The monster kind of MonsterType 7 (small) and 8 (boss): pursuit, charge and melee attack. A boss
/// shell of the first or second generation splits in two when its hit points are gone, so one boss
/// is a family of seven shells (1 + 2 + 4) sharing one health pool (MonsterSystem::TurtleShellHp),
/// shown summed on the boss bar; the battle is won when the whole family is down.
class TurtleShell : public BaseMonster {
public:
    static constexpr const char* BossTexture = "Models/TurtleShell/Textures/TurtleShell";
    static constexpr const char* SmallTexture = "Models/TurtleShell/Textures/SmallTurtleShell";
    /// How far to the side a split half slides out of its parent.
    static constexpr float SplitOffset = 2.0f;

    /// `turtleShellHp` is this shell's entry in the family's pool (none for the small form);
    /// `splitTime` its generation (0, 1, 2); a split shell slides out of `position` to the side of
    /// `index` (0 left, 1 right; -1 for the family's first shell) and acts 1.5 s later.
    void Init(const MonsterReference* reference, std::shared_ptr<::TurtleShellHp> turtleShellHp, int splitTime,
              const eng::Vector3& position, int index);
    /// Lets a split shell act, called by name once it has slid out.
    void StartGame();

    BB_MESSAGES(TurtleShell, BaseMonster, BB_MSG(TurtleShell, StartGame))

protected:
    uint32_t Triggers() const override;
    eng::ClipList* ClipCache() override;
    std::span<const ClipCallback> ClipCallbacks() const override;
    void FindBody() override;
    bool HandlesSkill(int skillType) const override;
    void RunSkills() override;
    void LayChargeStrip(const eng::Vector3& centre, float yaw, float scale) override;
    Define::MonsterState RunStartState() const override;
    void ApplyLook() override;
    eng::Vector3 SpawnPosition() const override;
    const char* DeathSound() const override { return Define::Audio::TrutleShellDeath; }
    void RefreshBossHp() override;
    void PlayDead() override;

private:
    void Split();

    /// The body, child "polySurface7".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    int splitTime = 0;
    std::shared_ptr<::TurtleShellHp> turtleShellHp;
    /// Where the parent of a split shell stood.
    eng::Vector3 splitFrom_{0, 0, 0};
};

/// Hands out boss shells from "TurtleShellObjectPool", the family's first and its split halves.
class TurtleShellFactory : public SpawnFactory<TurtleShellFactory, TurtleShell> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    TurtleShell* CreateTurtleShell(const MonsterReference* reference, std::shared_ptr<::TurtleShellHp> turtleShellHp,
                                   int splitTime, const eng::Vector3& position, int index);
};

/// Hands out small shells from "SmallTurtleShellObjectPool"; they have no pool entry and never split.
class SmallTurtleShellFactory : public SpawnFactory<SmallTurtleShellFactory, TurtleShell> {
public:
    static constexpr bool ClearPoolOnDestroy = false;
    TurtleShell* CreateSmallTurtleShell(const MonsterReference* reference);
};
