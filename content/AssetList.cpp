/*
 * Holds the catalogue of the game's assets as plain data: paths and names, and for models,
 * controllers, effects and atlases also the parts expected inside them. Each public function
 * builds its list on the first call, keeps it in a local static and returns a const reference,
 * which stays valid while the program runs. Skins() and Forms() are the roots: models, pools and
 * the Skin atlas are derived from them, so one new name there spreads to several lists. Entries
 * refer to each other only by equal text, as a model does to its controller, and nothing here
 * checks that they match.
 */
#include "content/AssetList.h"

namespace content::assets {

namespace {

// Both hand paths start below the model's root and spell out each bone on the way, so renaming or
// moving one bone in the rig breaks them.
const char* kHandL = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_L/UpperArm_L/ForeArm_L/Hand_L/LeftHandPivot";
const char* kHandR = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_R/UpperArm_R/ForeArm_R/Hand_R/RightHandPivot";

// Serves the player's skins and the robot alike: both have the same children and the same skinned
// mesh, and only the controller and the layer depend on the flag.
Model Hunter(const std::string& name, bool robot) {
    Model m;
    m.path = "Prefabs/Models/" + name;
    m.children = {"HumanCharacterBase/Skin", kHandL, kHandR, "Blood", "Name", "Arrow", "Skill"};
    m.skinned = {"HumanCharacterBase/Skin"};
    m.controller = robot ? "AnimatorControllers/RobotAnimatorController" : "AnimatorControllers/PlayerAnimatorController";
    m.layer = robot ? -1 : 8;
    return m;
}

// Builds a monster's entry from its form name alone. "SmallDragon" gets layer 9, kind "Dragon" and
// the controller "AnimatorControllers/DragonAnimatorController"; "Dragon" gets layer 12 and the
// same controller. A kind without a branch below keeps just the "Blood" child and lists no meshes.
Model Monster(const std::string& form) {
    Model m;
    m.path = "Prefabs/Models/" + form;
    m.sphereCollider = true;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    m.layer = form.rfind("Small", 0) == 0 ? 9 : 12;
    m.children = {"Blood"};
    // 5 is the length of "Small". The small and the large form share the rest, so both must have
    // the same child and mesh paths.
    std::string kind = form.rfind("Small", 0) == 0 ? form.substr(5) : form;
    m.controller = "AnimatorControllers/" + kind + "AnimatorController";
    if (kind == "Dinosaur") {
        m.skinned = {"aaa1"};
        m.meshes = {"Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head/Bone007/shetou"};
    } else if (kind == "Dragon") {
        m.skinned = {"long"};
        // Added to the list, not assigned, so that "Blood" set above stays in it.
        m.children.push_back("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/Bip001 HeadNub");
    } else if (kind == "Golem") {
        m.skinned = {"RockGolemMesh2"};
        m.children.push_back("Hips/Spine/Upper_Arm_R/Lower_Arm_R/Hand_R/Index_Proximal_R");
    } else if (kind == "Snowman") {
        // The one kind that names a child for its animator. The mesh paths below still start at
        // the model's root, which is why they repeat "Snowman/".
        m.animatorAt = "Snowman";
        m.skinned = {"Snowman/Point_core/Bone_body/Bone_cape1/snowman_cape",
                     "Snowman/Point_core/Bone_body/Bone_L_upperarm/Bone_L_lowerarm/snowman_L_hand"};
        m.meshes = {"Snowman/Point_core/Bone_body/Bone_head/snowman_head",
                    "Snowman/Point_core/Bone_body/Point_body/snowman_body",
                    "Snowman/Point_core/Point_L_foot/snowman_L_foot", "Snowman/Point_core/Point_R_foot/snowman_R_foot"};
    } else if (kind == "TurtleShell") {
        m.skinned = {"polySurface7"};
    }
    return m;
}

// For models without an animator controller: controller stays unset and animatorAt is "-", where
// Monster may give a child's name. The lists are taken by value and moved, so temporaries are not
// copied again.
Model Plain(const std::string& path, std::vector<std::string> children = {}, std::vector<std::string> meshes = {}) {
    Model m;
    m.path = path;
    m.children = std::move(children);
    m.meshes = std::move(meshes);
    m.animatorAt = "-";
    return m;
}

// Both ends are included: from 0 to 7 gives eight names. If from is greater than to, the result is
// empty.
std::vector<std::string> Prefixed(const std::string& prefix, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

}  // namespace

// Each name is used as written in two places: as the model's file name, and in the Skin atlas as a
// sprite, once plain and once with "Shadow" added. A new skin therefore needs a model and two
// sprites.
const std::vector<std::string>& Skins() {
    static const std::vector<std::string> s = {"Hunter", "JungleRanger", "LavaKnight", "CanyonScout",
                                               "FrostArcher", "IslandCaptain", "GoldenHunter"};
    return s;
}

// A small form must be called "Small" plus the name of its large one, because Monster cuts that
// prefix off to find the kind. Each form also gets a pool of its own in Pools().
const std::vector<std::string>& Forms() {
    static const std::vector<std::string> f = {"SmallDinosaur", "Dinosaur", "SmallDragon", "Dragon",
                                               "SmallGolem", "Golem", "SmallTurtleShell", "TurtleShell",
                                               "SmallSnowman", "Snowman"};
    return f;
}

// Comes to 40 entries: 7 skins, the robot, 10 monster forms, 5 bows, 5 swords, the arrow, the
// circle, 3 weapon holders, 2 cameras and 5 scenes.
const std::vector<Model>& Models() {
    static const std::vector<Model> list = [] {
        std::vector<Model> v;
        for (const auto& s : Skins()) v.push_back(Hunter(s, false));
        // Added apart from Skins(), so the robot gets no sprites in the Skin atlas.
        v.push_back(Hunter("Robot", true));
        for (const auto& f : Forms()) v.push_back(Monster(f));
        for (int g = 0; g <= 4; ++g) {
            v.push_back(Plain("Prefabs/Models/Bow" + std::to_string(g), {}, {""}));
            // Unlike the bow, each sword needs its trail and the trail's end point as children.
            v.push_back(Plain("Prefabs/Models/Sword" + std::to_string(g), {"WeaponTrail", "WeaponTrail/EndPoint"}, {""}));
        }
        v.push_back(Plain("Prefabs/Models/Arrow", {}, {""}));
        v.push_back(Plain("Prefabs/Models/PlayerCircle", {}, {""}));
        // The std::string is needed because a literal and a char pointer cannot be joined with +.
        for (const char* h : {"Weapons", "CurrentWeapons", "NextWeapons"}) v.push_back(Plain(std::string("Prefabs/Models/") + h));
        v.push_back(Plain("Prefabs/Camera/WeaponCamera"));
        v.push_back(Plain("Prefabs/Camera/SkinCamera"));
        for (int i = 1; i <= 5; ++i) v.push_back(Plain("Prefabs/Scenes/Scene" + std::to_string(i)));
        return v;
    }();
    return list;
}

// Each entry holds the controller's path, its parameter names and its clip names. The five monster
// paths must equal the text Monster builds from a kind, and one entry serves both sizes.
const std::vector<Controller>& Controllers() {
    static const std::vector<Controller> list = [] {
        std::vector<Controller> v;
        const std::vector<std::string> heroClips = {"PlayerSpawn", "PlayerIdle", "PlayerBowAttack", "PlayerSwordAttack1",
                                                    "PlayerSwordAttack2", "PlayerSwordAttack3", "PlayerRun",
                                                    "PlayerBowSkill", "PlayerSwordSkill", "PlayerUp"};
        // The player's sword attacks carry two digits, 11 to 33, and the bow attacks 1 to 3, while
        // the robot below has three sword attacks and a single bow attack. Parameter names of one
        // therefore do not all fit the other.
        Controller hero{"AnimatorControllers/PlayerAnimatorController",
                        {"IsIdle", "IsRun", "IsBowAttack1", "IsBowAttack2", "IsBowAttack3", "IsSwordAttack11",
                         "IsSwordAttack12", "IsSwordAttack13", "IsSwordAttack21", "IsSwordAttack22", "IsSwordAttack23",
                         "IsSwordAttack31", "IsSwordAttack32", "IsSwordAttack33", "IsBowSkill", "IsSwordSkill", "IsDown",
                         "IsUp"},
                        heroClips};
        // Added to the player's copy and not to heroClips, so the robot's entry below keeps the
        // ten shared clips while the player has eleven.
        hero.clips.push_back("PlayerCheer");
        v.push_back(hero);
        v.push_back({"AnimatorControllers/RobotAnimatorController",
                     {"IsIdle", "IsRun", "IsBowAttack", "IsSwordAttack1", "IsSwordAttack2", "IsSwordAttack3", "IsBowSkill",
                      "IsSwordSkill", "IsDown", "IsUp"},
                     heroClips});
        v.push_back({"AnimatorControllers/PlayerIdleAnimatorController", {}, {"PlayerIdle"}});
        v.push_back({"AnimatorControllers/BarbecuePlayerAnimatorController",
                     {"IsIdle", "IsDance1", "IsDance2", "IsDance3", "IsDance4", "IsDance5", "IsSad1", "IsSad2", "IsSad3",
                      "IsCheer"},
                     {"PlayerCheer"}});
        // In the monster entries a clip is named like its parameter without "Is", as "Stomp" for
        // "IsStomp". Only some parameters have a clip listed.
        v.push_back({"AnimatorControllers/DinosaurAnimatorController",
                     {"IsIdle", "IsWalk", "IsPursueTarget", "IsStomp", "IsSummonMeteorites", "IsStrike", "IsDeath",
                      "IsAttack", "IsBackward"},
                     {"Stomp", "SummonMeteorites", "Attack"}});
        v.push_back({"AnimatorControllers/DragonAnimatorController",
                     {"IsIdle", "IsWalk", "IsSummonMeteorites", "IsShootFireballs", "IsDeath", "IsAttack", "IsFly"},
                     {"ShootFireballs", "SummonMeteorites", "Attack"}});
        v.push_back({"AnimatorControllers/GolemAnimatorController",
                     {"IsIdle", "IsWalk", "IsStomp", "IsDeath", "IsAttack", "IsThrowStone"},
                     {"Stomp", "ThrowStone", "Attack"}});
        v.push_back({"AnimatorControllers/SnowmanAnimatorController", {"IsIdle", "IsWalk", "IsDeath", "IsSpitSnowball"},
                     {"SpitSnowball"}});
        v.push_back({"AnimatorControllers/TurtleShellAnimatorController",
                     {"IsIdle", "IsWalk", "IsStrike", "IsDeath", "IsAttack"},
                     {"Attack"}});
        return v;
    }();
    return list;
}

// In each entry the named items of the last list also stand in the middle list, so a name added to
// the last one belongs in both.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> list = {
        {"Prefabs/Effects/PlayerCollectCoin", {"Dust", "Glow", "Sparks"}, {"", "Dust", "Glow", "Sparks"}},
        {"Prefabs/Effects/Collect", {"Collect"}, {}},
        {"Prefabs/Effects/GoldScattering", {"Gold", "Collect"}, {"Gold", "Collect"}},
        {"Prefabs/Effects/DiamondScattering", {"Diamond", "Collect"}, {"Diamond", "Collect"}},
        {"Prefabs/Effects/GetBuff", {}, {""}},
        {"Prefabs/Effects/LevelUp", {"LevelUp"}, {"LevelUp"}},
        {"Prefabs/Effects/Upgrade", {"Dust", "Glow", "Sparks"}, {"", "Dust", "Glow", "Sparks"}},
        {"Prefabs/Effects/WhirlwindEffect", {}, {}},
        {"Prefabs/Effects/ArrowRainEffect", {}, {}},
        {"Prefabs/Effects/Bleed", {"Sparks"}, {"", "Sparks"}},
        {"Prefabs/Effects/FireExplosion", {}, {""}},
        {"Prefabs/Effects/RefreshMonster", {}, {""}},
        {"Prefabs/Effects/Stomp", {}, {""}},
        {"Prefabs/Effects/StompRedCircle", {}, {}},
        {"Prefabs/Effects/WhiteCircle", {}, {}},
        {"Prefabs/Effects/MeteoriteRedCircle", {"ChangeRedCircle"}, {}},
        {"Prefabs/Effects/FireballRedCircle", {"ChangeRedCircle"}, {}},
        {"Prefabs/Effects/StoneRedCircle", {"ChangeRedCircle"}, {}},
        {"Prefabs/Effects/Strike", {"Strike"}, {}},
        {"Prefabs/Effects/TurtleShellStrike", {"Strike"}, {}},
        {"Prefabs/Effects/Rectangle", {"Rectangle"}, {}},
        {"Prefabs/Effects/Meteorite", {}, {}},
        {"Prefabs/Effects/Fireball", {}, {}},
        {"Prefabs/Effects/Stone", {}, {}},
        {"Prefabs/Effects/Snowball", {}, {}},
        {"Prefabs/Effects/BowArrow", {}, {}},
        {"Prefabs/Effects/GoldPile", {}, {}},
        {"Prefabs/Effects/Blood", {}, {}},
        {"Prefabs/Effects/BuffLabel", {}, {}},
    };
    return list;
}

// Twenty fixed pools, then one for each of the ten forms, 30 in all.
const std::vector<std::string>& Pools() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v = {"BowArrowObjectPool", "BloodObjectPool", "BuffObjectPool",
                                      "MeteoriteRedCircleObjectPool", "FireballRedCircleObjectPool",
                                      "StoneRedCircleObjectPool", "StompRedCircleObjectPool", "StompObjectPool",
                                      "FireExplosionObjectPool", "RefreshMonsterObjectPool", "WhiteCircleObjectPool",
                                      "MeteoriteObjectPool", "FireballObjectPool", "StoneObjectPool",
                                      "SnowballObjectPool", "BleedObjectPool", "StrikeObjectPool",
                                      "TurtleShellStrikeObjectPool", "RectangleObjectPool", "GoldObjectPool"};
        // The full form name is used, so "SmallGolem" and "Golem" have separate pools although
        // they share a controller.
        for (const auto& f : Forms()) v.push_back(f + "ObjectPool");
        return v;
    }();
    return list;
}

// Sprite names are unique only within their atlas: "Gold" is in both Item and Settlement, "Star"
// in both Weapon and Barbecue. A sprite is identified by the atlas and the name together.
const std::vector<Atlas>& Atlases() {
    static const std::vector<Atlas> list = [] {
        std::vector<Atlas> v;
        v.push_back({"Main", {"Frame1", "Frame2", "WeaponsDepot", "WeaponsDepotBlue", "GameLand", "GameLandBlue", "Hook",
                              "HookBlue", "Audio", "AudioShut", "Vibrate", "VibrateShut"}});
        v.push_back({"Skill", {"SwordWhirlwind", "BowArrowRain"}});
        v.push_back({"Item", {"Gold", "BowFragment", "SwordFragment", "Diamond", "Meat", "Bow", "Sword"}});
        v.push_back({"Scene", {"Jungle", "Volcano", "Canyon", "Tundra", "Isles"}});
        v.push_back({"Weapon", {"Star", "StarDark", "Bow", "BowDark", "Sword", "SwordDark", "Selected", "Unselected"}});
        v.push_back({"Barbecue", {"Star", "StarDark"}});
        v.push_back({"Forge", {"SwordWhirlwind", "BowArrowRain"}});
        v.push_back({"Buff", {"BuffAttack", "BuffAttackSpeed", "BuffCritical", "BuffMotility", "BuffRecover"}});
        Atlas skin{"Skin", {}};
        // Gives "Hunter", "HunterShadow" and so on, 14 sprites for the seven skins.
        for (const auto& s : Skins()) {
            skin.sprites.push_back(s);
            skin.sprites.push_back(s + "Shadow");
        }
        // The list receives a copy, so this has to come after the loop that fills the sprites.
        v.push_back(skin);
        v.push_back({"Settlement", {"Gold", "Diamond", "BowFragment", "SwordFragment", "Meat"}});
        // Eight sprites, named with the bare digits "0" to "7".
        v.push_back({"Fire", Prefixed("", 0, 7)});
        return v;
    }();
    return list;
}

const std::vector<std::string>& Sounds() {
    static const std::vector<std::string> list = {
        "Button", "PlayerSpawn", "PlayerFootstep", "PlayerBowAttack", "PlayerBowSkill", "PlayerSwordAttack",
        "PlayerSwordSkill", "PlayerBowArrowHit", "PlayerSwordHit", "MonsterCry", "DinosaurDeath", "DinosaurRoar",
        "Victory", "PlayerDeath", "Bomb", "PlayerHit", "CollectGold", "Gold", "TrutleShellDeath", "SnowmanDeath",
        "SelectBuff", "BuffRoll", "Upgrade"};
    return list;
}

const std::vector<std::string>& Music() {
    static const std::vector<std::string> list = {"BarbecueFire"};
    return list;
}

// Three of the five monster kinds appear here, each with one texture for the large form and one
// for the small; Dragon and Golem have no entry.
const std::vector<std::string>& Textures() {
    static const std::vector<std::string> list = {
        "Models/Dinosaur/Textures/Dinosaur", "Models/Dinosaur/Textures/SmallDinosaur",
        "Models/Snowman/Textures/Snowman", "Models/Snowman/Textures/SmallSnowman",
        "Models/TurtleShell/Textures/TurtleShell", "Models/TurtleShell/Textures/SmallTurtleShell"};
    return list;
}

// Names are text even where they are numbers. "1" to "5" run parallel to the prefabs Scene1 to
// Scene5 in Models(), while "Barbecue" has no such prefab there.
const std::vector<std::string>& Scenes() {
    static const std::vector<std::string> list = {"1", "2", "3", "4", "5", "Barbecue"};
    return list;
}

// Type names kept as text, so the compiler does not notice when a class is renamed and this list
// is not.
const std::vector<std::string>& GameComponentTypes() {
    static const std::vector<std::string> list = {"U3DAutoRestoreObjectPool", "GameManager", "Background", "Joystick", "TimeScaler",
                                                  "BarbecueManager", "UIManager", "ButtonEffect", "MainPanel"};
    return list;
}

}  // namespace content::assets
