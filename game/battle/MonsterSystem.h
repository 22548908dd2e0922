#pragma once
#include <memory>
#include <vector>

#include "engine/anim/ClipList.h"
#include "engine/core/Event.h"
#include "engine/core/RefList.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"

class BaseMonster;
class BasePlayer;
namespace eng {
class AnimationClip;
}

/// Hit points of one shell of the turtle boss family, shared by the shell that loses them and the
/// battle controller that adds them up to decide the battle.
struct TurtleShellHp {
    int CurrentHp = 0;
    int Hp = 0;
};

/// The monster side's registry: the monsters alive in the current battle, the turtle family's
/// bookkeeping, where the last boss-relevant monster died, the per-kind clip caches, and the events
/// by which the hero side's hits reach the monsters and the monsters' projectiles reach their owners.
/// Static: it outlives scenes and is empty outside battles.
class MonsterSystem {
public:
    /// Monsters alive in the current battle, in spawn order; a dying monster takes itself out in
    /// the step that processes its death.
    static inline eng::RefList<BaseMonster> Monsters;
    /// Where the last boss-relevant monster died; the victory effect starts there.
    static inline eng::Vector3 BossDeadPosition{0, 0, 0};
    /// One entry per shell of the current turtle family spawned so far. Shared, because a shell that
    /// lies dead on the field keeps writing its entry when it is hit, even after the list was cleared.
    static inline std::vector<std::shared_ptr<::TurtleShellHp>> TurtleShellHp;
    /// The whole turtle family's hit points (the big shell, its two halves and their four halves).
    static inline int TurtleShellTotalHp = 0;

    /// Clips whose timed callbacks were already attached, so each kind adds them once per run.
    static inline eng::ClipList DinosaurAnimationClips;
    static inline eng::ClipList DragonAnimationClips;
    static inline eng::ClipList GolemAnimationClips;
    static inline eng::ClipList TurtleShellAnimationClips;
    static inline eng::ClipList SnowballAnimationClips;

    // ---- events: subscription order, raised synchronously ----
    /// A boss's health changed, or it appeared (current = maximum).
    static inline eng::Event<const MonsterReference*, float, int> EventRefreshBossHp;
    /// `player` hit `monster` for `attack` at `position` (arrow or sword).
    static inline eng::Event<BaseMonster*, BasePlayer*, int, eng::Vector3, Define::BloodType> EventAttacked;
    /// A special skill of `player` hit `monster`.
    static inline eng::Event<BaseMonster*, BasePlayer*, int, Define::BloodType> EventSkillAttacked;
    /// A projectile of `skillType` numbered `index` landed; the owner of warning marker `index` applies the hit.
    static inline eng::Event<int, int> EventAttackPlayer;
    static inline eng::Event<int> EventMeteoriteRedCircleExpand;
    static inline eng::Event<int> EventMeteoriteRedCircleRestore;
    static inline eng::Event<int> EventFireballRedCircleExpand;
    static inline eng::Event<int> EventFireballRedCircleRestore;
    static inline eng::Event<int> EventStoneRedCircleExpand;
    static inline eng::Event<int> EventStoneRedCircleRestore;
    /// The snowman's spit animation reached its release point.
    static inline eng::Event<BaseMonster*> EventSpitSnowball;

    static void OnRefreshBossHp(const MonsterReference* reference, float currentHp, int hp) {
        EventRefreshBossHp.Raise(reference, currentHp, hp);
    }
    static void OnAttacked(BaseMonster* monster, BasePlayer* player, int attack, const eng::Vector3& position,
                           Define::BloodType bloodType) {
        EventAttacked.Raise(monster, player, attack, position, bloodType);
    }
    static void OnSkillAttacked(BaseMonster* monster, BasePlayer* player, int attack, Define::BloodType bloodType) {
        EventSkillAttacked.Raise(monster, player, attack, bloodType);
    }
    static void OnAttackPlayer(int skillType, int index) { EventAttackPlayer.Raise(skillType, index); }
    static void OnMeteoriteRedCircleExpand(int index) { EventMeteoriteRedCircleExpand.Raise(index); }
    static void OnMeteoriteRedCircleRestore(int index) { EventMeteoriteRedCircleRestore.Raise(index); }
    static void OnFireballRedCircleExpand(int index) { EventFireballRedCircleExpand.Raise(index); }
    static void OnFireballRedCircleRestore(int index) { EventFireballRedCircleRestore.Raise(index); }
    static void OnStoneRedCircleExpand(int index) { EventStoneRedCircleExpand.Raise(index); }
    static void OnStoneRedCircleRestore(int index) { EventStoneRedCircleRestore.Raise(index); }
    static void OnSpitSnowball(BaseMonster* monster) { EventSpitSnowball.Raise(monster); }

    /// The monster nearest to a point (straight-line distance); ties go to the earlier-spawned one;
    /// none when no monster is alive.
    static BaseMonster* GetMinRangeMonster(const eng::Vector3& position);
    /// Any live monster, drawn uniformly; none when no monster is alive.
    static BaseMonster* GetRandomMonster();

    /// The sum of CurrentHp over the turtle family's entries (0 without entries).
    static int TurtleShellCurrentHp();

    /// Back to the state of a process that has not used the class yet (registered with eng::Statics).
    static void Reset();
};
