#pragma once
#include <memory>
#include <vector>

#include "game/battle/MonsterSystem.h"
#include "game/monsters/BaseMonster.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class SkinnedMeshRenderer;
}

/// The monster kind of MonsterType 7 (small) and 8 (boss). A boss shell of the first or second
/// generation splits in two when its hit points are gone, so one boss is a family of seven shells
/// sharing one health pool (MonsterSystem::TurtleShellHp); the battle is won when the whole family
/// is down.
class TurtleShell : public BaseMonster {
public:
    /// `turtleShellHp` is this shell's entry in the family's pool (none for the small form);
    /// `splitTime` its generation (0, 1, 2); a split shell slides out of `position` to the side of
    /// `index` (0 left, 1 right; -1 for the family's first shell).
    void Init(const MonsterReference* reference, std::shared_ptr<::TurtleShellHp> turtleShellHp, int splitTime,
              const eng::Vector3& position, int index);
    /// Lets a split shell act, called by name once it has slid out.
    void StartGame();

    BB_MESSAGES(TurtleShell, BaseMonster, BB_MSG(TurtleShell, StartGame))

protected:
    void RefreshBossHp() override;
    void PlayDead() override;

private:
    bool isAttacked = false;
    eng::Vector3 direction{0, 0, 0};
    /// The body, child "polySurface7".
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<eng::Color> colors;
    int splitTime = 0;
    std::shared_ptr<::TurtleShellHp> turtleShellHp;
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
