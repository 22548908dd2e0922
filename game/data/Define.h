/*
 * Everything here is fixed at compile time, so including it adds no state and needs no start-up
 * order. It mixes tuning numbers, identifiers in nested structs, enumerations with a 32-bit base,
 * and strings that serve as names. The plain int identifiers convert freely and can be mixed up
 * without a compiler error, while the enum classes need a cast. Some values also act as positions
 * in tables: Model::Of turns a MonsterType into an array index, and RenderingMode selects a row in
 * Global::SetMaterialRenderingMode, so renumbering either means changing its table too.
 */
#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Math.h"

/// Game-wide constants, tuning values, enumerations and name tables. No behaviour: everyone reads it.
/// Sets of plain int constants are compared with integer fields of the tables and the profile,
/// so they stay ints; true enumerations are enum classes.
struct Define {
    // Lies below every identifier and enumerator in this struct, the lowest of which is 0, so it
    // can't be mistaken for one of them.
    static constexpr int INVALID = -1;
    /// A timer value that means never: a monster's skill timer is parked at it between skills.
    static constexpr int MaxTime = 99999;
    // A finite number rather than infinity: its square, about 1e10, still fits a float, so it can
    // take part in squared-distance arithmetic.
    static constexpr float MaxDistance = 99999.0f;
    static constexpr float AttackedDistance = 2.0f;
    // The three angles lie evenly around Middle: -0.1, 0 and 0.1. Change Min and Max together, or
    // the two sides become unequal.
    static constexpr float MinCameraLocalEulerAnglesZ = -0.1f;
    static constexpr float MiddleCameraLocalEulerAnglesZ = 0.0f;
    static constexpr float MaxCameraLocalEulerAnglesZ = 0.1f;
    // Symmetric like the angles above, with half their number: -0.05, 0 and 0.05.
    static constexpr float MinCameraLocalPosition = -0.05f;
    static constexpr float MiddleCameraLocalPosition = 0.0f;
    static constexpr float MaxCameraLocalPosition = 0.05f;
    static constexpr float PushCameraDeltaTime = 0.005f;
    static constexpr float StrikeEffectIntervalTime = 0.0003f;

    // Tuning values: fixed once, never written afterwards.
    static constexpr eng::Color PlayerAttackedColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Monster and player have separate constants that are both 0.1 at present, so either can be
    // tuned without touching the other.
    static constexpr float MonsterAttcdedColorTime = 0.1f;
    static constexpr float PlayerAttackedColorTime = 0.1f;
    static constexpr float ResurgenceTime = 10.0f;
    static constexpr float BowSkillLength = 30.0f;
    static constexpr float TurtleShellSplitTime = 1.0f;
    static constexpr float InvincibleTime = 5.0f;
    /// One short vibration in milliseconds; the victory's long one is 20 times this.
    static constexpr int VibrateOnceTime = 100;
    static constexpr float MonsterRepelTime = 0.08f;
    static constexpr float MonsterAttackAngle = 25.0f;
    static constexpr float ShowButtonTime = 3.0f;
    static constexpr float RedPointBasicScale = 0.6f;
    static constexpr float RedPointDeltaScale = 0.07f;
    static constexpr float RedPointSpeed = 2.5f;
    static constexpr float ShowSkipButtonTime = 2.0f;

    /// Physics and render layers; 13 is free.
    struct Layer {
        // These are layer indices, not bit masks: the mask bit for Player is 1 << 8, which is 256,
        // not 8.
        static constexpr int Player = 8;
        static constexpr int Monster = 9;
        static constexpr int Bullet = 10;
        static constexpr int Plane = 11;
        static constexpr int Boss = 12;
        static constexpr int Robot = 14;
        static constexpr int MonsterBullet1 = 15;
        static constexpr int MonsterBullet2 = 16;
        static constexpr int Gold = 17;
    };

    // The names are C strings, and == between two const char* compares addresses. Compare them
    // through std::string or std::string_view to test the text.
    struct Scene {
        static constexpr const char* Main = "Main";
        static constexpr const char* Barbecue = "Barbecue";
    };

    // Numbered variants follow their base in a regular way. A two-digit sword state XY has the
    // number 7 + 3X + Y, so SwordAttack23 is 7 + 6 + 3 = 16. BowAttack, Dance and Sad variants are
    // the base plus their digit, so Dance3 is 26 + 3 = 29. A state inserted inside one of these
    // runs would break that arithmetic; new ones belong after Sad3.
    enum class PlayerState : int32_t {
        None = 0, Spawn = 1, Idle = 2, Run = 3,
        BowAttack = 4, BowAttack1 = 5, BowAttack2 = 6, BowAttack3 = 7,
        SwordAttack1 = 8, SwordAttack2 = 9, SwordAttack3 = 10,
        SwordAttack11 = 11, SwordAttack12 = 12, SwordAttack13 = 13,
        SwordAttack21 = 14, SwordAttack22 = 15, SwordAttack23 = 16,
        SwordAttack31 = 17, SwordAttack32 = 18, SwordAttack33 = 19,
        BowSkill = 20, SwordSkill = 21, Down = 22, Stay = 23, Up = 24, Cheer = 25,
        Dance = 26, Dance1 = 27, Dance2 = 28, Dance3 = 29, Dance4 = 30, Dance5 = 31,
        Sad = 32, Sad1 = 33, Sad2 = 34, Sad3 = 35,
    };

    // Idle is 0, so a value-initialised state is Idle; unlike PlayerState there is no None.
    enum class MonsterState : int32_t {
        Idle = 0, Walk = 1, PursueTarget = 2, Stomp = 3, SummonMeteorites = 4, ShootFireballs = 5,
        Strike = 6, Death = 7, Attack = 8, ThrowStone = 9, Backward = 10, Fly = 11,
        SpitSnowball = 12, FlySnowball = 13,
    };

    // Zero is not a weapon type, so a zero-initialised integer matches neither weapon.
    struct WeaponType {
        static constexpr int Bow = 1;
        static constexpr int Sword = 2;
    };

    /// Odd values are the small form, even values the boss form of the same kind.
    struct MonsterType {
        // For a small type n the boss form is n + 1, and (n + 1) / 2 in integer arithmetic gives
        // the same kind number for both: SmallGolem 5 and Golem 6 both give 3. The numbers also
        // index Model::All, so they must stay without gaps from 1, and a new kind needs its two
        // names added there in the same order.
        static constexpr int SmallDinosaur = 1;
        static constexpr int Dinosaur = 2;
        static constexpr int SmallDragon = 3;
        static constexpr int Dragon = 4;
        static constexpr int SmallGolem = 5;
        static constexpr int Golem = 6;
        static constexpr int SmallTurtleShell = 7;
        static constexpr int TurtleShell = 8;
        static constexpr int SmallSnowman = 9;
        static constexpr int Snowman = 10;
    };

    /// Hero skills are 1xx, monster skills 2xx; 210 is free.
    struct SkillType {
        // Integer division by 100 separates the groups: 102 / 100 is 1 for a hero skill and 212 /
        // 100 is 2 for a monster skill.
        static constexpr int ArrowRain = 101;
        static constexpr int Whirlwind = 102;
        // No fixed offset leads from a monster skill to the MonsterState of the same name: Stomp
        // is 204 here and 3 there, a difference of 201, but Attack is 207 and 8, a difference of
        // 199. Converting between them takes an explicit mapping.
        static constexpr int PursueTarget = 203;
        static constexpr int Stomp = 204;
        static constexpr int SummonMeteorites = 205;
        static constexpr int Strike = 206;
        static constexpr int Attack = 207;
        static constexpr int ThrowStone = 208;
        static constexpr int ShootFireballs = 209;
        static constexpr int SpitSnowball = 211;
        static constexpr int FlySnowballs = 212;
    };

    struct PlayerType {
        static constexpr int Player = 1;
        static constexpr int Robot = 2;
    };

    // The string names the sound, not the constant. Renaming a constant changes nothing at run
    // time, while editing its string asks for another sound.
    struct Audio {
        static constexpr const char* Button = "Button";
        static constexpr const char* PlayerSpawn = "PlayerSpawn";
        static constexpr const char* PlayerFootstep = "PlayerFootstep";
        static constexpr const char* PlayerBowAttack = "PlayerBowAttack";
        static constexpr const char* PlayerBowSkill = "PlayerBowSkill";
        static constexpr const char* PlayerSwordAttack = "PlayerSwordAttack";
        static constexpr const char* PlayerSwordSkill = "PlayerSwordSkill";
        static constexpr const char* PlayerBowArrowHit = "PlayerBowArrowHit";
        static constexpr const char* PlayerSwordHit = "PlayerSwordHit";
        static constexpr const char* MonsterCry = "MonsterCry";
        static constexpr const char* DinosaurDeath = "DinosaurDeath";
        static constexpr const char* DinosaurRoar = "DinosaurRoar";
        static constexpr const char* Victory = "Victory";
        static constexpr const char* PlayerDeath = "PlayerDeath";
        static constexpr const char* Bomb = "Bomb";
        static constexpr const char* PlayerHit = "PlayerHit";
        static constexpr const char* CollectGold = "CollectGold";
        static constexpr const char* BarbecueFire = "BarbecueFire";
        static constexpr const char* Gold = "Gold";
        // The sound file is spelled this way.
        static constexpr const char* TrutleShellDeath = "TrutleShellDeath";
        static constexpr const char* SnowmanDeath = "SnowmanDeath";
        static constexpr const char* SelectBuff = "SelectBuff";
        static constexpr const char* BuffRoll = "BuffRoll";
    };

    // Some texts also occur in Audio, such as PlayerSpawn and PlayerBowAttack, but the sets
    // differ: the sword attack has three names here and a single one there. Keep to the set that
    // fits the use.
    struct PlayerAnimator {
        static constexpr const char* PlayerSpawn = "PlayerSpawn";
        static constexpr const char* PlayerIdle = "PlayerIdle";
        static constexpr const char* PlayerBowAttack = "PlayerBowAttack";
        static constexpr const char* PlayerSwordAttack1 = "PlayerSwordAttack1";
        static constexpr const char* PlayerSwordAttack2 = "PlayerSwordAttack2";
        static constexpr const char* PlayerSwordAttack3 = "PlayerSwordAttack3";
        static constexpr const char* PlayerRun = "PlayerRun";
        static constexpr const char* PlayerBowSkill = "PlayerBowSkill";
        static constexpr const char* PlayerSwordSkill = "PlayerSwordSkill";
        static constexpr const char* PlayerUp = "PlayerUp";
        static constexpr const char* PlayerCheer = "PlayerCheer";
    };

    // Six of the fourteen MonsterState values have a name here. Strike and FlySnowball are among
    // those without one, so a state can't simply be turned into a name by its spelling.
    struct MonsterAnimator {
        static constexpr const char* Stomp = "Stomp";
        static constexpr const char* ShootFireballs = "ShootFireballs";
        static constexpr const char* SummonMeteorites = "SummonMeteorites";
        static constexpr const char* Attack = "Attack";
        static constexpr const char* ThrowStone = "ThrowStone";
        static constexpr const char* SpitSnowball = "SpitSnowball";
    };

    // The value is the row number in the table of Global::SetMaterialRenderingMode, which ignores
    // anything outside 0 to 3. A new mode needs a row there and a wider bound.
    enum class RenderingMode : int32_t { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    /// Model names of the monster kinds, equal to their MonsterType names.
    struct Model {
        static constexpr const char* SmallDinosaur = "SmallDinosaur";
        static constexpr const char* Dinosaur = "Dinosaur";
        static constexpr const char* SmallDragon = "SmallDragon";
        static constexpr const char* Dragon = "Dragon";
        static constexpr const char* SmallGolem = "SmallGolem";
        static constexpr const char* Golem = "Golem";
        static constexpr const char* SmallTurtleShell = "SmallTurtleShell";
        static constexpr const char* TurtleShell = "TurtleShell";
        static constexpr const char* SmallSnowman = "SmallSnowman";
        static constexpr const char* Snowman = "Snowman";
        /// Indexed by MonsterType - 1.
        static constexpr std::array<const char*, 10> All{SmallDinosaur, Dinosaur,   SmallDragon,      Dragon,
                                                         SmallGolem,    Golem,      SmallTurtleShell, TurtleShell,
                                                         SmallSnowman,  Snowman};
        /// The model of a monster type, or nullptr outside 1 to 10.
        static constexpr const char* Of(int monsterType) {
            // The range test comes before the cast because 0 - 1 would become a huge size_t. Of(5)
            // reads All[4], SmallGolem, while Of(0) and Of(11) give nullptr. Check the result
            // before building a std::string from it, since that constructor must not be given
            // null.
            return monsterType >= 1 && monsterType <= 10 ? All[static_cast<size_t>(monsterType - 1)] : nullptr;
        }
    };

    struct ItemType {
        static constexpr int Exp = 1;
        // The name Gold has other meanings in this struct: Layer::Gold is 17 and Audio::Gold is a
        // string. As both numbers are plain ints, the compiler does not catch a mix-up.
        static constexpr int Gold = 2;
        static constexpr int BowFragment = 3;
        static constexpr int SwordFragment = 4;
        static constexpr int Diamond = 5;
        static constexpr int Meat = 6;
        static constexpr int Skin = 7;
        static constexpr int Weapon = 8;
    };

    // Numbering starts at 0, so a value-initialised ButtonType is Weapons and can't be told apart
    // from a deliberate choice.
    enum class ButtonType : int32_t { Weapons = 0, GameLand = 1, Hook = 2, Energy = 3, Damage = 4, Offline = 5 };

    // Value initialisation gives Normal.
    enum class BloodType : int32_t { Normal = 0, Crit = 1, Player = 2 };

    // The 5 in the names is not data. These constants identify the kind of mission and hold no
    // target count, so changing a number here does not change how much must be done.
    struct DailyMissionType {
        static constexpr int Kill5WavesOfMonsters = 1;
        static constexpr int Kill5Monsters = 2;
        static constexpr int Grill5Times = 3;
        static constexpr int SpeedupGrill5Times = 4;
        static constexpr int UseTheSwordSpecialBility5Times = 5;
        static constexpr int UseTheBowSpecialBility5Times = 6;
        static constexpr int StrengthenTheWeapon5Times = 7;
        static constexpr int UpgradeTheEnergyLevel5Times = 8;
        static constexpr int UpgradeTheSpeedLevel5Times = 9;
        static constexpr int UpgradeTheOfflineReward5Times = 10;
    };

    // BuffType::Attack is 1, as is WeaponType::Bow, and SkillType::Attack is 207. Make sure which
    // set an integer field belongs to before comparing it.
    struct BuffType {
        static constexpr int Attack = 1;
        static constexpr int AttackSpeed = 2;
        static constexpr int Critical = 3;
        static constexpr int Motility = 4;
        static constexpr int Recover = 5;
    };

    // The steps rise without gaps from None, so a zero-initialised integer means no step, and step
    // < Weapons holds for 0 to 3.
    struct NoviceGuideStep {
        static constexpr int None = 0;
        static constexpr int TouchScreenMovePlayer = 1;
        static constexpr int ReleaseScreenAttackMonsters = 2;
        static constexpr int BossWarning = 3;
        static constexpr int Weapons = 4;
        static constexpr int UpgradeWeapon = 5;
        static constexpr int ChangeWeapon = 6;
    };

    // Start has a lower number than Prepared, which matters to code that compares states by order.
    enum class DialState : int32_t { None = 0, Start = 1, Prepared = 2, End = 3 };
};
