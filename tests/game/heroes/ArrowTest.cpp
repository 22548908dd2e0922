// The hunter's arrows: aimed shots that home on a monster and go back to their pool, and the bow
// skill's volley that flies to its points in one second.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/heroes/BowArrow.h"
#include "game/heroes/HeroFixture.h"
#include "game/heroes/Robot.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

// One attack event as the fixture's handler received it, minus the position. The pointers are
// borrowed and serve for identity checks.
struct Hit {
    BaseMonster* monster;
    BasePlayer* by;
    int damage;
    Define::BloodType type;
    int64_t frame;
};

class ArrowTest : public HeroTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterHeroBattle());
        // The handler captures this, so its id is kept and TearDown removes it before the fixture
        // is destroyed.
        hitsId_ = MonsterSystem::EventAttacked.Add([this](BaseMonster* m, BasePlayer* by, int d, Vector3, Define::BloodType t) {
            hits.push_back({m, by, d, t, Time::frameCount()});
        });
        powerId_ = PlayerSystem::EventRefreshAddPower.Add([this](BasePlayer* p, float a) { gains.push_back({p, a}); });
    }
    void TearDown() override {
        MonsterSystem::EventAttacked.Remove(hitsId_);
        PlayerSystem::EventRefreshAddPower.Remove(powerId_);
    }

    // Counts what the pool has lent out, which includes arrows that have finished their flight and
    // are still waiting to be taken back.
    int ArrowsOut() const { return BowArrowFactroy::Instance->pool->ActiveCount(); }
    // Narrower than ArrowsOut: inactive children of the factory are skipped, and so are arrows
    // whose Restore flag is already set.
    std::vector<BowArrow*> FlyingArrows() const {
        std::vector<BowArrow*> out;
        for (Transform* c : BowArrowFactroy::Instance->transform()->children())
            if (c->gameObject()->activeSelf())
                if (auto* a = c->gameObject()->GetComponent<BowArrow>(); a && !a->Restore) out.push_back(a);
        return out;
    }
    /// The gauge filled the way a player fills it, by hitting monsters: five raptors of 100 fall to
    /// twenty arrows, and the field is empty again.
    void FillPowerByHits() {
        std::vector<BaseMonster*> ms;
        // The five stand 5 units away at -20, -10, 0, 10 and 20 degrees.
        for (int i = 0; i < 5; ++i) ms.push_back(PlaceMonsterAround(5, -20.0f + 10.0f * static_cast<float>(i), 100));
        ASSERT_TRUE(StepUntil([&] { return MonsterSystem::Monsters.Empty(); }, 60 * 40));
        ASSERT_GE(Hero().currentPower, 100.0f);
        game.Step(90);  // the fallen ones sink away
        // Filling the gauge records hits and gains of its own; without clearing them, later counts
        // would start too high.
        hits.clear();
        gains.clear();
    }

    std::vector<Hit> hits;
    std::vector<std::pair<BasePlayer*, float>> gains;

private:
    HandlerId hitsId_, powerId_;
};

TEST_F(ArrowTest, AnAimedArrowHomesOnItsMonsterAtTheGradesSpeedStrikesOnceAndGoesBack) {
    BaseMonster* target = PlaceMonsterAround(6, 20);
    // Stops on the frame the first arrow appears, so its flight can be measured nearly from the
    // start.
    ASSERT_TRUE(StepUntil([&] { return ArrowsOut() == 1; }, 120));
    std::vector<BowArrow*> flying = FlyingArrows();
    ASSERT_EQ(flying.size(), 1u);
    BowArrow* arrow = flying[0];
    EXPECT_TRUE(arrow->isBowAttack);
    EXPECT_EQ(arrow->bulletSpeed, static_cast<float>(Hero().weaponGradeReference->BulletSpeed));
    EXPECT_NEAR(math::Distance(arrow->startPosition, Hero().rightHand->position()), 0, 0.35f);

    Vector3 last = arrow->transform()->position();
    float steps = 0;
    int frames = 0;
    while (hits.empty() && frames < 60) {
        game.Step(1);
        ++frames;
        // The frame of the hit is left out of the measurement, so only frames of free flight count
        // towards the longest step.
        if (!hits.empty()) break;
        const Vector3 now = arrow->transform()->position();
        steps = std::max(steps, math::Distance(now, last));
        last = now;
        // it closes on the monster every frame
    }
    ASSERT_EQ(hits.size(), 1u);
    // At a speed of 30, for example, this would be 0.5 units a frame.
    EXPECT_NEAR(steps, arrow->bulletSpeed / 60.0f, 1e-3f);  // a frame's flight at the grade's speed
    EXPECT_EQ(hits[0].monster, target);
    EXPECT_EQ(hits[0].by, &Hero());
    const int base = Hero().weaponLevelReference->Attack + Hero().weaponGradeReference->Attack;
    // Either outcome of the critical roll passes, but the damage must agree with the reported
    // type: with a base of 20, 20 for a normal hit and 40 for a critical one.
    EXPECT_EQ(hits[0].damage, hits[0].type == Define::BloodType::Crit ? 2 * base : base);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].first, &Hero());
    EXPECT_FLOAT_EQ(gains[0].second, static_cast<float>(Hero().weaponGradeReference->AddPower));
    game.Step(2);
    EXPECT_EQ(ArrowsOut(), 0);  // spent, back in the pool
    // More frames after the arrow is spent, to show that it doesn't strike a second time.
    game.Step(20);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ArrowTest, AnArrowThroughTwoMonstersAtOnceDamagesOnlyTheFirst) {
    BaseMonster* a = PlaceMonsterAround(6, 0);
    const Vector3 at = a->transform()->position();
    BaseMonster* b = PlaceMonster(at.x, at.z);
    ASSERT_TRUE(StepUntil([&] { return !hits.empty(); }, 120));
    game.Step(20);  // long before the next shot
    ASSERT_EQ(hits.size(), 1u);
    // Both stand on the same spot, so which one is struck first is left open; only the count is
    // fixed.
    EXPECT_TRUE(hits[0].monster == a || hits[0].monster == b);
}

// A fallen boss lies where it fell, body and all: arrows aimed past it at a living raptor fly on
// through it and every one of them lands on the raptor.
TEST_F(ArrowTest, ArrowsFlyThroughAFallenBossToTheLivingMonster) {
    BaseMonster* boss = PlaceMonster(HeroAt().x, HeroAt().z + 2.5f, 1, true);
    // The boss has 1 hit point, so this direct hit of 1 fells it without an arrow. The event it
    // raises is cleared below, leaving only arrow hits to check.
    MonsterSystem::OnAttacked(boss, &Hero(), 1, boss->transform()->position(), Define::BloodType::Normal);
    game.Step(1);
    ASSERT_FALSE(MonsterSystem::Monsters.Contains(boss));
    hits.clear();
    // Straight behind the body: the boss lies 2.5 units ahead of the hero and the raptor 6, so the
    // line of fire crosses it.
    BaseMonster* raptor = PlaceMonster(HeroAt().x, HeroAt().z + 6, 100);
    ASSERT_TRUE(StepUntil([&] { return MonsterSystem::Monsters.Empty(); }, 60 * 10)) << raptor->currentHp << " left";
    ASSERT_FALSE(hits.empty());
    for (const Hit& h : hits) EXPECT_EQ(h.monster, raptor);
}

TEST_F(ArrowTest, AnArrowThatNeverArrivesGoesBackAfterTwoSeconds) {
    BaseMonster* far = PlaceMonster(0, 60);  // 66 units off: farther than two seconds of flight
    game.Step(1);
    BowArrowFactroy::Instance->CreateBowArrow(&Hero(), far->transform(), HeroAt() + Vector3{0, 1, 0},
                                              Hero().playerReference, Hero().weaponReference);
    ASSERT_EQ(ArrowsOut(), 1);
    // Two seconds are 120 frames. The arrow must still be out after 118 and gone after 122, which
    // leaves room for the return to the pool.
    game.Step(118);
    EXPECT_EQ(ArrowsOut(), 1);
    game.Step(4);
    EXPECT_EQ(ArrowsOut(), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(ArrowTest, ARobotsAimedArrowGivesItATenthOfThePower) {
    const std::vector<const PlayerReference*> robots = GlobalConfig::GetRobotList();
    ASSERT_FALSE(robots.empty());
    auto* robot = GameObject::Create("Robot")->AddComponent<Robot>();
    robot->Init(robots[0]);
    BaseMonster* target = PlaceMonster(10, 10);
    // The start is about 2.8 units from the target on the ground, so the arrow lands well inside
    // the 60 frames allowed below.
    BowArrowFactroy::Instance->CreateBowArrow(robot, target->transform(), {8, 1, 8}, robots[0],
                                              GlobalConfig::GetWeaponReference(1));
    // The hero may be shooting too, so hits and gains are picked out by who caused them, not by
    // their position in the list.
    ASSERT_TRUE(StepUntil([&] { return std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.by == robot; }); }, 60));
    const auto mine = std::find_if(gains.begin(), gains.end(), [&](const auto& g) { return g.first == robot; });
    ASSERT_NE(mine, gains.end());
    // The tenth is taken from the hero's own weapon grade, not from a value of the robot's: an
    // AddPower of 20 would give the robot 2.
    EXPECT_FLOAT_EQ(mine->second, static_cast<float>(Hero().weaponGradeReference->AddPower) * 0.1f);
}

TEST_F(ArrowTest, TheVolleyFansOutThirtyUnitsAheadAndEveryArrowTakesOneSecondWhateverItsDistance) {
    FillPowerByHits();
    const float heading = Hero().transform()->localEulerAngles().y;
    const Vector3 from = HeroAt();
    PressSkill();
    EXPECT_EQ(Hero().playerState, State::BowSkill);
    EXPECT_EQ(Hero().currentPower, 0);  // spent at once
    ASSERT_TRUE(StepUntil([&] { return ArrowsOut() > 0; }, 60));
    // The volley's flight time is counted from this frame.
    const int64_t made = Time::frameCount();
    std::vector<BowArrow*> volley = FlyingArrows();
    const int n = static_cast<int>(Hero().weaponGradeReference->Special);
    ASSERT_EQ(static_cast<int>(volley.size()), n);
    std::vector<float> headings;
    for (BowArrow* a : volley) {
        EXPECT_FALSE(a->isBowAttack);
        const Vector3 d = a->targetPosition - from;
        EXPECT_NEAR(a->targetPosition.y, 0.7f, 1e-4f);
        EXPECT_NEAR(std::hypot(d.x, d.z), Define::BowSkillLength, 1e-3f);
        // atan2(x, z) measures the angle from the +z axis, as the hero's yaw does; subtracting the
        // heading leaves each arrow's offset within the fan.
        headings.push_back(std::atan2(d.x, d.z) * math::Rad2Deg - heading);
    }
    // Sorting matches index i to the i-th step of the fan, whatever order the factory's children
    // come in.
    std::sort(headings.begin(), headings.end());
    // Steps are 5 degrees and (n - 1) / 2 is integer division: 5 arrows give -10, -5, 0, 5, 10,
    // while 4 give -5, 0, 5, 10. The remainder folds whole turns away, so an offset of -355 counts
    // as 5.
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(std::remainder(headings[static_cast<size_t>(i)] - (5.0f * static_cast<float>(i) - 5.0f * static_cast<float>((n - 1) / 2)), 360.0f), 0, 1e-2f);

    // two more, made by hand, 5 and 25 units long
    BowArrow* shortOne = BowArrowFactroy::Instance->CreateBowArrow(&Hero(), from + Vector3{0, 1, 0}, from + Vector3{5, 1, 0}, 20, 0, 0,
                                                                   Hero().playerReference, Hero().weaponReference, Hero().skillReference);
    // Same arguments as the short one except for the end point, so only the distance can make
    // their flight times differ.
    BowArrow* longOne = BowArrowFactroy::Instance->CreateBowArrow(&Hero(), from + Vector3{0, 1, 0}, from + Vector3{-25, 1, 0}, 20, 0, 0,
                                                                  Hero().playerReference, Hero().weaponReference, Hero().skillReference);
    // Frame 59 must find the whole volley still flying and frame 60 must find it arrived, which
    // pins the flight to exactly one second.
    game.Step(59);
    for (BowArrow* a : volley) EXPECT_FALSE(a->Restore);
    game.Step(1);
    EXPECT_EQ(Time::frameCount() - made, 60);
    for (BowArrow* a : volley) {
        EXPECT_TRUE(a->Restore);
        EXPECT_NEAR(math::Distance(a->transform()->position(), a->targetPosition), 0, 1e-3f);
    }
    // The two made by hand were created after the volley's frame had run, so they are checked one
    // frame later.
    game.Step(1);
    for (BowArrow* a : {shortOne, longOne}) {
        EXPECT_TRUE(a->Restore);
        EXPECT_NEAR(math::Distance(a->transform()->position(), a->targetPosition), 0, 1e-3f);
    }
    // Restore marks an arrow as finished; the pool gets it back a little later, hence the extra
    // frames before the count.
    game.Step(2);
    EXPECT_EQ(ArrowsOut(), 0);
    EXPECT_TRUE(hits.empty());  // nobody stood in the way
}

TEST_F(ArrowTest, VolleyArrowsStrikeForTheSkillsShareOfTheAttackNeverCriticalAndGiveNoPower) {
    FillPowerByHits();
    TakeBuff(2);  // an Attack buff of 200: base 20 gains 4
    BaseMonster* target = PlaceMonsterAround(6, 0);
    ASSERT_TRUE(StepUntil([&] { return !hits.empty(); }, 120));  // an aimed shot first
    ASSERT_TRUE(StepUntil([&] { return Hero().playerState == State::BowAttack1; }, 60));
    game.Step(40);
    hits.clear();
    gains.clear();
    PressSkill();
    ASSERT_EQ(Hero().playerState, State::BowSkill);
    ASSERT_TRUE(StepUntil([&] { return Hero().playerState != State::BowSkill; }, 90));
    // The target stands 6 units along a 30-unit flight of 60 frames, so a volley arrow needs about
    // 12 frames to reach it; 40 are enough for the last ones.
    game.Step(40);
    std::vector<Hit> volley;
    // Aimed arrows can land in the same stretch. They deal 24, or 48 when critical, so any other
    // damage on the target belongs to the volley. This works only while the skill's share differs
    // from both values.
    for (const Hit& h : hits)
        if (h.monster == target && h.damage != 24 && h.damage != 48) volley.push_back(h);
    // At 6 units, neighbours 5 degrees apart pass about half a unit from each other, close enough
    // for more than one to strike.
    ASSERT_GE(volley.size(), 2u);  // the fan's middle arrows
    // AttackPercent counts in thousandths: 1200 would give 28.8, rounded to 29. nearbyint sends
    // exact halves to the even number in the default rounding mode.
    const int expected = static_cast<int>(std::nearbyint(24 * Hero().skillReference->AttackPercent / 1000.0));
    for (const Hit& h : volley) {
        EXPECT_EQ(h.damage, expected);
        EXPECT_EQ(h.type, Define::BloodType::Normal);
    }
    // only the aimed arrows fed the gauge
    const size_t aimed = hits.size() - volley.size();
    // An aimed hit brings exactly one gain, so equal counts mean the volley added none.
    EXPECT_EQ(gains.size(), aimed);
}

TEST_F(ArrowTest, AFallenHeroReleasesNothingAndKeepsItsPower) {
    FillPowerByHits();
    const float power = Hero().currentPower;
    HitHero(Pounce(), 10);
    game.Step(3);
    ASSERT_EQ(Hero().playerState, State::Down);
    // Refused while the hero is down: neither the state nor the gauge changes, so the same full
    // gauge serves the second press.
    PressSkill();
    EXPECT_EQ(Hero().playerState, State::Down);
    EXPECT_EQ(Hero().currentPower, power);
    ASSERT_TRUE(StepUntil([&] { return !Hero().isDown; }, 200));
    // Read after the refused press, so the rise of one belongs to the press that releases the
    // skill.
    const int missions = PlayerSystem::GetDailyMission(Define::DailyMissionType::UseTheBowSpecialBility5Times);
    PressSkill();
    EXPECT_EQ(Hero().playerState, State::BowSkill);
    EXPECT_EQ(Hero().currentPower, 0);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::UseTheBowSpecialBility5Times), missions + 1);
}

}  // namespace
