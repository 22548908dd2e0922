// The robot companions in battle: where they stand and what they are called, the weapon one grade
// below the hunter's, a random target kept until it dies, the chase and the attacks, keeping apart,
// the special skill on its timer, and falling, dying and getting up again.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/common/StageRun.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/HeroFixture.h"
#include "game/heroes/HitRules.h"
#include "game/heroes/Robot.h"
#include "game/heroes/RobotSkill.h"
#include "game/screens/Name.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

constexpr int kBlade = 2;   // the sword robot's row
constexpr int kArcher = 3;  // the bow robot's row

Robot* RobotWithID(int id) {
    for (BasePlayer* f : PlayerSystem::Players)
        if (auto* r = dynamic_cast<Robot*>(f); r && r->playerReference && r->playerReference->ID == id) return r;
    return nullptr;
}

float Apart(const BasePlayer* a, const BasePlayer* b) {
    return math::Distance(a->transform()->position(), b->transform()->position());
}

bool InSkill(const Robot& r) { return !r.isReleaseSkillComplete; }

class RobotTest : public HeroTest {
protected:
    using HeroTest::HeroTest;

    /// Stage 1 with the robots, the hunter holding the bow.
    void SetUp() override { ASSERT_TRUE(EnterHeroBattle({.weapon = 1, .robots = true})); }

    Robot& Blade() const { return *RobotWithID(kBlade); }
    Robot& Archer() const { return *RobotWithID(kArcher); }

    /// A target that takes blows and never strikes back: a raptor whose own behaviour is off, so
    /// no monster blow comes between a test and the robot it watches.
    BaseMonster* PlaceDummy(float x, float z, int hp = 1 << 30) {
        BaseMonster* m = PlaceMonster(x, z, hp);
        m->SetEnabled(false);
        return m;
    }
    /// A monster's blow on a robot, as the monsters deliver it.
    void HitRobot(Robot& r, const SkillReference* skill, int attack) { PlayerSystem::OnPlayerAttacked(&r, skill, attack); }
    void ChargeRobot(Robot& r, const SkillReference* skill, int attack) { PlayerSystem::OnPlayerStriked(&r, skill, attack); }
    std::string AnimOf(const Robot& r) const { return r.animator->GetCurrentStateName(); }
    /// The hunter walks half a second up the field, out of the robots' way along their row.
    void HunterStepsAside() { PushStick(0, 1, 30); }

    /// Frames until `done` holds (-1 when it does not within `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int f = 1; f <= limit; ++f) {
            game.Step(1);
            if (done()) return f;
        }
        return -1;
    }
};

// ------------------------------------------------------------------ a whole battle

struct Language {
    const char* locale;
    bool chinese;
};

class RobotPartyTest : public RobotTest, public ::testing::WithParamInterface<Language> {
protected:
    RobotPartyTest() : RobotTest(Options(GetParam().locale)) {}
    static app::Scenario::Options Options(const char* locale) {
        app::Scenario::Options o;
        o.language = locale;
        o.seed = 5;
        return o;
    }
    void SetUp() override {}
};

TEST_P(RobotPartyTest, StageTwoFromTheLobbyBothRobotsPickChaseAndStrikeRandomMonsters) {
    PlayerSystem::SetStage(2);
    ASSERT_TRUE(game.LoadScene("Main"));
    game.Step(2);
    ASSERT_TRUE(Tap("Canvas/MainPanel/TaptoStartButton"));
    game.Step(2);  // the battle is built, and everyone in it has started

    for (int id : {kBlade, kArcher}) {
        SCOPED_TRACE(id);
        Robot* r = RobotWithID(id);
        ASSERT_NE(r, nullptr);
        const PlayerReference& row = *r->playerReference;
        EXPECT_EQ(r->transform()->position(), (Vector3{static_cast<float>(row.X), 0, static_cast<float>(row.Z)}));
        EXPECT_EQ(r->gameObject()->layer(), Define::Layer::Robot);
        EXPECT_EQ(r->material->color(), *Color::FromHtml(row.Color));
        // the plate carries the nickname the lobby's start handed out, in the player's language
        const NickNameReference* nick = GlobalConfig::GetNickNameReference(PlayerSystem::GetNickName(id));
        ASSERT_NE(nick, nullptr);
        auto* plate = dynamic_cast<Name*>(r->name.get());
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->text->text(), GetParam().chinese ? nick->ChineseNickName : nick->EnglishNickName);
    }
    EXPECT_NE(PlayerSystem::GetNickName(kBlade), PlayerSystem::GetNickName(kArcher));

    // what the robots choose, and what their blows carry, watched for a minute of the battle
    struct Choice {
        Robot* robot;
        Ref<BaseMonster> chosen;
        bool listed, alive, nearest, lastOneDead;
    };
    std::vector<Choice> choices;
    // a monster's object comes back from its pool for a later wave, so its death is noted when seen
    std::map<Robot*, Ref<BaseMonster>> last;
    std::map<Robot*, bool> lastDied;
    HandlerId chose = Robot::EventTargetChosen.Add([&](Robot* r, BaseMonster* m) {
        choices.push_back({r, m, MonsterSystem::Monsters.Contains(m), m->currentHp > 0,
                           m == MonsterSystem::GetMinRangeMonster(r->transform()->position()), !last[r] || lastDied[r]});
        last[r] = m;
        lastDied[r] = false;
    });
    std::map<Robot*, int> blows, badDamage;
    HandlerId hit = MonsterSystem::EventAttacked.Add([&](BaseMonster*, BasePlayer* by, int attack, Vector3, Define::BloodType t) {
        auto* r = dynamic_cast<Robot*>(by);
        if (!r) return;
        ++blows[r];
        // the sword robot's swing uses its own rows; the archer's arrows read the profile's, and a
        // volley arrow of its skill carries the skill's share
        const bool blade = r->playerReference->ID == kBlade;
        const int base = blade ? r->weaponLevelReference->Attack + r->weaponGradeReference->Attack
                               : HitRules::BaseAttack(HitRules::CurrentRows(r->weaponReference->ID));
        const int volley = math::RoundToInt(base * r->skillReference->AttackPercent / 1000.0);
        if (attack != base * (t == Define::BloodType::Crit ? 2 : 1) && (blade || attack != volley)) ++badDamage[r];
    });
    std::map<Robot*, int> closing;  // steps spent running that brought a robot nearer its monster
    std::map<Robot*, float> gap;
    std::map<Robot*, bool> attacked;
    for (int f = 0; f < 60 * 60; ++f) {
        game.Step(1);
        for (int id : {kBlade, kArcher}) {
            Robot* r = RobotWithID(id);
            if (last[r] && last[r]->currentHp <= 0) lastDied[r] = true;
            BaseMonster* m = r->monster.get();
            const float d = m ? math::Distance(r->transform()->position(), m->transform()->position()) : -1;
            if (r->playerState == State::Run && m && gap[r] > 0 && d < gap[r]) ++closing[r];
            gap[r] = d;
            const std::string anim = AnimOf(*r);
            if (anim == "BowAttack" || anim.rfind("SwordAttack", 0) == 0) attacked[r] = true;
        }
    }
    Robot::EventTargetChosen.Remove(chose);
    MonsterSystem::EventAttacked.Remove(hit);

    int notNearest = 0;
    for (const Choice& c : choices) {
        EXPECT_TRUE(c.listed && c.alive) << "a robot chose a monster that was not on the field";
        EXPECT_TRUE(c.lastOneDead) << "a robot dropped a target that still lived";
        notNearest += !c.nearest;
    }
    EXPECT_GT(notNearest, 0) << "every choice was the nearest monster: no random pick";
    for (int id : {kBlade, kArcher}) {
        SCOPED_TRACE(id);
        Robot* r = RobotWithID(id);
        EXPECT_GE(std::count_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.robot == r; }), 3);
        EXPECT_GT(closing[r], 30);
        EXPECT_TRUE(attacked[r]);
        EXPECT_GT(blows[r], 5);
        EXPECT_EQ(badDamage[r], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RobotPartyTest,
                         ::testing::Values(Language{"en_US", false}, Language{"zh_CN.UTF-8", true}),
                         [](const auto& info) { return info.param.chinese ? "Chinese" : "English"; });

// ------------------------------------------------------------------ the weapon

struct GradeCase {
    int profileGrade;
    int robotGrade;
};

class RobotGradeTest : public RobotTest, public ::testing::WithParamInterface<GradeCase> {
protected:
    void SetUp() override {
        PlayerSystem::SetWeaponGrade(1, GetParam().profileGrade);
        PlayerSystem::SetWeaponGrade(2, GetParam().profileGrade);
        RobotTest::SetUp();
    }
};

TEST_P(RobotGradeTest, ARobotFightsAndHoldsTheGradeBelowTheProfiles) {
    const int g = GetParam().robotGrade;
    EXPECT_EQ(Robot::RobotGrade(GetParam().profileGrade), g);
    for (Robot* r : {&Blade(), &Archer()}) {
        SCOPED_TRACE(r->playerReference->ID);
        ASSERT_NE(r->weaponGradeReference, nullptr);
        EXPECT_EQ(r->weaponGradeReference->Grade, g);
        EXPECT_EQ(r->range, static_cast<float>(r->weaponGradeReference->Range));
    }
    EXPECT_NE(Blade().rightHand->Find("Sword" + std::to_string(g)), nullptr);
    EXPECT_NE(Archer().leftHand->Find("Bow" + std::to_string(g)), nullptr);
    EXPECT_NE(Archer().rightHand->Find("Arrow"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Grades, RobotGradeTest, ::testing::Values(GradeCase{0, 0}, GradeCase{1, 0}, GradeCase{3, 2}));

// ------------------------------------------------------------------ the rules of a robot's blow

TEST(RobotRules, TheRobotsCriticalRollAndTheSwingsReach) {
    struct Roll {
        int level, grade, roll;
        bool robot, hero;
    };
    // a sum of 205: the robot's 20 chances in 101 against the hunter's 21
    for (const Roll& c : std::vector<Roll>{{105, 100, 0, true, true},
                                           {105, 100, 19, true, true},
                                           {105, 100, 20, false, true},
                                           {105, 100, 21, false, false},
                                           {0, 0, 0, false, false},
                                           {500, 500, 99, true, true},
                                           {500, 500, 100, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.level + c.grade << " roll " << c.roll);
        EXPECT_EQ(HitRules::IsRobotCritical(c.level, c.grade, c.roll), c.robot);
        EXPECT_EQ(HitRules::IsCritical(0, c.level, c.grade, c.roll), c.hero);
    }
    struct Reach {
        float degrees, distance;
        bool hit;
    };
    // facing +z with a reach of 2.4, exactly as far as the grade's range and no farther
    for (const Reach& c : std::vector<Reach>{{0, 2.4f, true}, {45, 2.4f, true}, {-45, 1, true}, {46, 1, false},
                                             {0, 2.5f, false}, {180, 0.5f, false}, {90, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << c.distance);
        const float a = c.degrees * math::Deg2Rad;
        EXPECT_EQ(HitRules::InSwingCone({1, 0, 1}, {0, 0, 1}, Vector3{1 + std::sin(a) * c.distance, 0, 1 + std::cos(a) * c.distance}, 2.4f),
                  c.hit);
    }
}

// ------------------------------------------------------------------ keeping apart

TEST_F(RobotTest, TheLowerIDWalksOnAlongTheLineItFirstSawTheOtherRobotOnWhileTheOtherFights) {
    // one target far to the right: the archer shoots it from where it stands, the blade robot runs
    // past the archer to reach it
    PlaceDummy(9, -7);
    HunterStepsAside();
    Robot& blade = Blade();
    Robot& archer = Archer();
    ASSERT_GT(FramesUntil([&] { return Apart(&blade, &archer) <= Robot::SeparationDistance; }, 300), 0);
    ASSERT_GT(Apart(&blade, Player::Instance), Robot::SeparationDistance);
    const Vector3 archerAt = archer.transform()->position();
    const Vector3 seen = archerAt - blade.transform()->position();  // the line on the first close step
    Vector3 was = blade.transform()->position();
    int steps = 0, moving = 0, alongTheLine = 0;
    while (Apart(&blade, &archer) <= Robot::SeparationDistance && steps < 120) {
        game.Step(1);
        ++steps;
        const Vector3 moved = blade.transform()->position() - was;
        was = blade.transform()->position();
        if (math::Magnitude(moved) < 1e-4f) continue;  // a frame without a physics step
        ++moving;
        // on along that line, also once it has passed the archer and the archer lies behind it
        if (glm::dot(math::Normalized(moved), math::Normalized(Vector3{seen.x, 0, seen.z})) > 0.999f) ++alongTheLine;
        EXPECT_EQ(archer.transform()->position(), archerAt) << "the higher ID walked off";
    }
    EXPECT_GT(blade.transform()->position().x, archerAt.x) << "it passed the archer";
    EXPECT_GT(moving, 20);
    EXPECT_EQ(alongTheLine, moving);
    EXPECT_TRUE(archer.isReleaseSkillComplete && AnimOf(archer) == "BowAttack");
    // beyond two units it chases its monster again, into the reach of its sword
    EXPECT_GT(FramesUntil([&] { return AnimOf(blade).rfind("SwordAttack", 0) == 0; }, 300), 0);
}

// ------------------------------------------------------------------ falling, dying, getting up

struct FallCase {
    const char* name;
    bool lethal;
    /// The blade robot is struck lying within two units of the archer (the lower ID, which would
    /// otherwise walk off and end its step there).
    bool besideTheOther;
};

class RobotFallTest : public RobotTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(RobotFallTest, ARobotGetsUpOneAndAHalfSecondsLaterAndOrdinaryBlowsSpareItForFive) {
    const FallCase c = GetParam();
    PlaceDummy(9, -7);
    Robot& blade = Blade();
    Robot& archer = Archer();
    if (c.besideTheOther) {
        HunterStepsAside();
        ASSERT_GT(FramesUntil([&] { return Apart(&blade, &archer) < 1.5f; }, 300), 0);
        ASSERT_GT(Apart(&blade, Player::Instance), Robot::SeparationDistance);
    }
    else
        ASSERT_GT(Apart(&blade, Player::Instance), Robot::SeparationDistance);
    const float energy = static_cast<float>(blade.levelReference->Energy);

    if (c.lethal) HitRobot(blade, Bite(), 1 << 20);
    else HitRobot(blade, Pounce(), 1);
    game.Step(2);
    EXPECT_EQ(AnimOf(blade), "Down");
    EXPECT_EQ(blade.isDead, c.lethal);
    EXPECT_TRUE(blade.isDead || blade.isPlayDown);
    // lying there it takes nothing more
    const float lying = blade.currentHp;
    HitRobot(blade, Bite(), 10);
    EXPECT_EQ(blade.currentHp, lying);

    // 75 physics steps make 1.5 s; the get-up begins on the step after (frames count from the blow)
    const int up = FramesUntil([&] { return AnimOf(blade) == "Up"; }, 200);
    EXPECT_NEAR(up + 2, 92, 3);
    if (c.besideTheOther) EXPECT_LE(Apart(&blade, &archer), Robot::SeparationDistance) << "it got up where it fell";
    const int standing = FramesUntil([&] { return AnimOf(blade) != "Up"; }, 120);
    ASSERT_GT(standing, 0);
    EXPECT_NEAR(standing, 48, 3);  // the get-up clip's 0.8 s
    EXPECT_FALSE(blade.isDead || blade.isDown || blade.isPlayDown);
    if (c.lethal) EXPECT_EQ(blade.currentHp, energy);
    game.Step(30);
    EXPECT_NE(AnimOf(blade), "Up") << "the get-up played again";
    EXPECT_NE(AnimOf(blade), "Down");

    // five seconds from the end of the get-up ordinary blows do nothing; a charge still lands
    const float hp = blade.currentHp;
    HitRobot(blade, Bite(), 40);
    EXPECT_EQ(blade.currentHp, hp);
    ChargeRobot(blade, Bite(), 40);
    EXPECT_EQ(blade.currentHp, hp - 40);
    game.Step(5 * 60 - 40);
    const float still = blade.currentHp;
    HitRobot(blade, Bite(), 40);
    EXPECT_EQ(blade.currentHp, still);
    // (its clock stands while it walks off from the archer, so the spell may last a little longer)
    ASSERT_GT(FramesUntil([&] { return !blade.isInvincible; }, 120), 0);
    const float later = blade.currentHp;
    HitRobot(blade, Bite(), 40);
    EXPECT_EQ(blade.currentHp, later - 40);
}

INSTANTIATE_TEST_SUITE_P(Falls, RobotFallTest,
                         ::testing::Values(FallCase{"Dies", true, false}, FallCase{"DiesBesideTheOther", true, true},
                                           FallCase{"KnockedDown", false, false},
                                           FallCase{"KnockedDownBesideTheOther", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RobotTest, ARobotsDeathEmptiesTheHuntersPowerGauge) {
    PlaceDummy(0, -1.5f);  // in the hunter's reach: its arrows gather power
    ASSERT_GT(FramesUntil([] { return Player::Instance->currentPower >= 10; }, 600), 0);
    HitRobot(Archer(), Bite(), 1 << 20);
    game.Step(1);
    EXPECT_TRUE(Archer().isDead);
    EXPECT_EQ(Player::Instance->currentPower, 0);
}

// ------------------------------------------------------------------ the special skill

struct SkillCase {
    int robot;
    const char* state;
};

class RobotSkillTest : public RobotTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(RobotSkillTest, TheFirstSkillWaitsOneToNineSecondsOnFullPowerAndTheNextGoesAtOnce) {
    PlaceDummy(0, 2);
    Robot& r = *RobotWithID(GetParam().robot);
    const float power = static_cast<float>(r.playerReference->Power);
    int skillHits = 0, wrongSkillDamage = 0;
    HandlerId id = MonsterSystem::EventSkillAttacked.Add([&](BaseMonster*, BasePlayer* by, int attack, Define::BloodType) {
        if (by != &r) return;
        ++skillHits;
        if (attack != RobotSkill::Damage(*r.skillReference, r.weaponReference->ID)) ++wrongSkillDamage;
    });

    // the power fills by itself, a step at a time: 100 at 0.04 a step takes 50 s
    const int full = FramesUntil([&] { return r.currentPower >= power; }, 55 * 60);
    ASSERT_GT(full, 0);
    EXPECT_NEAR(full / 60.0, 50.0, 0.5);
    const int wait = FramesUntil([&] { return InSkill(r); }, 10 * 60);
    ASSERT_GT(wait, 0);
    const int released = Frame();
    EXPECT_GE(r.randomSkillTime, 1);
    EXPECT_LE(r.randomSkillTime, 9);
    EXPECT_EQ(r.randomSkillTime, std::floor(r.randomSkillTime));
    EXPECT_NEAR(wait / 60.0, r.randomSkillTime, 0.05);
    EXPECT_EQ(r.currentPower, 0);
    game.Step(2);
    EXPECT_EQ(AnimOf(r), GetParam().state);

    if (GetParam().robot == kArcher) {
        // the volley fans out to one side of the facing: arrow i at 5i - 5 - 5n degrees
        ASSERT_GT(FramesUntil([&] { return r.bowArrows.Count() > 0; }, 120), 0);
        const int n = static_cast<int>(r.weaponGradeReference->Special);
        ASSERT_EQ(r.bowArrows.Count(), n);
        const Vector3 at = r.transform()->position();
        const float h = r.Heading();
        for (int i = 0; i < n; ++i) {
            const Vector3 to = r.bowArrows[i]->targetPosition - at;
            float off = std::atan2(to.x, to.z) * math::Rad2Deg - h;
            off = std::remainder(off, 360.0f);
            EXPECT_NEAR(off, 5.0f * i - 5 - 5 * n, 0.5f) << "arrow " << i;
        }
    }

    // the skill ends after the grade's Special seconds, having struck the target at its interval
    const int lasted = FramesUntil([&] { return !InSkill(r); }, 20 * 60);
    ASSERT_GT(lasted, 0);
    EXPECT_GT(skillHits, 0);
    EXPECT_EQ(wrongSkillDamage, 0);

    // the power fills again over 50 s from the release, and the step that fills it releases the
    // second skill: no wait of 1 to 9 s this time
    const int again = FramesUntil([&] { return InSkill(r); }, 60 * 60);
    ASSERT_GT(again, 0);
    EXPECT_NEAR((Frame() - released) / 60.0, 50.0, 0.1) << "the second skill waited";
    MonsterSystem::EventSkillAttacked.Remove(id);
}

INSTANTIATE_TEST_SUITE_P(Weapons, RobotSkillTest,
                         ::testing::Values(SkillCase{kBlade, "SwordSkill"}, SkillCase{kArcher, "BowSkill"}),
                         [](const auto& info) { return info.param.robot == kBlade ? "Whirlwind" : "ArrowRain"; });

// ------------------------------------------------------------------ what the robots are worth

TEST(RobotStageRun, OnANewProfileTheBotClearsStageFiveWithTheRobotsAndFallsWithout) {
    // over twenty seeds the party wins every run and the hunter alone none (bench_robots)
    for (const bool robots : {true, false}) {
        SCOPED_TRACE(robots ? "with the robots" : "alone");
        app::Scenario game;
        PlayerSystem::SetIsPlayerConfig(!robots);
        PlayerSystem::SetIsRobotConfig(!robots);
        const app::StageRunResult r =
            app::RunStage({.stage = 5, .bot = true, .seed = 7}, game.Process().Platform().Script(), [&] { game.Step(1); });
        EXPECT_EQ(r.result, robots ? "victory" : "defeat") << r.Json();
    }
}

}  // namespace
