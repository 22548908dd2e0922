// How the hunter picks its fights and how fast it strikes: the attack rate the clips give against
// the weapon grade table's AttackInterval (what the forge screen shows), auto-attack reach, the
// sword's combo and cone, and what a third attack-speed buff does.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "game/heroes/HeroFixture.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

class HeroAttackTest : public HeroTest {
protected:
    static constexpr int kAttackSpeedBuff = 4;

    /// Frames of the hero's hits on `target` from now, for `frames` frames.
    std::vector<int64_t> HitFrames(BaseMonster* target, int frames) {
        std::vector<int64_t> at;
        HandlerId id = MonsterSystem::EventAttacked.Add(
            [&](BaseMonster* m, BasePlayer* by, int, Vector3, Define::BloodType) {
                if (m == target && by == &Hero()) at.push_back(Time::frameCount());
            });
        game.Step(frames);
        MonsterSystem::EventAttacked.Remove(id);
        return at;
    }
};

struct RateCase {
    const char* name;
    int weapon;
    float distance;  // where the target stands in front of the hero
};

class AttackRateTest : public HeroAttackTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AttackRateTest, TheWeaponStrikesAsOftenAsItsGradeRowSaysInEveryAttackSpeedColumn) {
    const RateCase c = GetParam();
    ASSERT_TRUE(EnterHeroBattle({.weapon = c.weapon}));
    const std::vector<const WeaponGradeReference*> grades = GlobalConfig::GetWeaponGradeList(c.weapon);
    ASSERT_FALSE(grades.empty());
    // the clips are the same at every grade, so every grade must say the same
    for (const WeaponGradeReference* g : grades) EXPECT_EQ(g->AttackInterval, grades[0]->AttackInterval) << g->ID;
    const double interval = grades[0]->AttackInterval / 1000.0;

    BaseMonster* target = PlaceMonsterAround(c.distance, 0);
    const AnimatorController* controller = Hero().animator->runtimeAnimatorController();
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE("attack-speed buffs: " + std::to_string(column));
        if (column > 0) TakeBuff(kAttackSpeedBuff);
        ASSERT_EQ(Hero().BuffAttackSpeedTime, column);
        game.Step(90);  // into the column's rhythm
        const std::string state = c.weapon == 1 ? "BowAttack" + std::to_string(column + 1)
                                                : "SwordAttack" + std::to_string(column + 1) + "1";
        const int s = controller->FindState(state);
        ASSERT_GE(s, 0) << state;
        const double expected = interval / controller->states[static_cast<size_t>(s)].speed * 60.0;

        const std::vector<int64_t> hits = HitFrames(target, 600);
        ASSERT_GE(hits.size(), 8u);
        const double mean = static_cast<double>(hits.back() - hits.front()) / static_cast<double>(hits.size() - 1);
        // within a frame and a half: a swing's next step starts on the frame after its hit, and a
        // frame without a physics step waits one more
        EXPECT_NEAR(mean, expected, 1.5) << "frames between hits; the grade row says " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, AttackRateTest,
                         ::testing::Values(RateCase{"bow", 1, 5.0f}, RateCase{"sword", 2, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
    const char* name;
    float rangeShare;
    bool attacksOnRelease, attacksNextStep;
};

class ReleaseReachTest : public HeroAttackTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReleaseReachTest, LettingGoOfTheStickAttacksWithinRangeAndTheStepReachesATenthFurther) {
    const ReachCase c = GetParam();
    ASSERT_TRUE(EnterHeroBattle());
    // running up the field; the monster is there when the key comes up
    game.Process().Platform().Script().Key(KeyCode::W, true);
    game.Step(6);
    ASSERT_EQ(Hero().playerState, State::Run);
    PlaceMonsterAround(Hero().range * c.rangeShare, 0);
    game.Process().Platform().Script().Key(KeyCode::W, false);
    game.Step(1);
    if (c.attacksOnRelease) EXPECT_EQ(Hero().playerState, State::BowAttack1);
    else EXPECT_EQ(Hero().playerState, State::Idle);
    game.Step(3);
    EXPECT_EQ(Hero().playerState == State::BowAttack1, c.attacksNextStep) << static_cast<int>(Hero().playerState);
}

INSTANTIATE_TEST_SUITE_P(Distances, ReleaseReachTest,
                         ::testing::Values(ReachCase{"within", 0.95f, true, true}, ReachCase{"at1_05", 1.05f, false, true},
                                           ReachCase{"at1_12", 1.12f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroAttackTest, TheSwordComboCyclesOneStepPerSwing) {
    ASSERT_TRUE(EnterHeroBattle({.weapon = 2}));
    BaseMonster* target = PlaceMonsterAround(1.6f, 0);
    std::vector<std::string> played;
    int hits = 0;
    HandlerId id = MonsterSystem::EventAttacked.Add(
        [&](BaseMonster* m, BasePlayer*, int, Vector3, Define::BloodType) { hits += m == target; });
    for (int f = 0; f < 60 * 5; ++f) {
        game.Step(1);
        const std::string s = AnimState();
        if (s.rfind("SwordAttack", 0) == 0 && (played.empty() || played.back() != s)) played.push_back(s);
    }
    MonsterSystem::EventAttacked.Remove(id);
    ASSERT_GE(played.size(), 5u);
    const std::vector<std::string> cycle = {"SwordAttack11", "SwordAttack12", "SwordAttack13"};
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], cycle[i % 3]) << i;
    EXPECT_GE(hits, static_cast<int>(played.size()) - 1);
}

TEST_F(HeroAttackTest, SwingsThatHitNothingStillMoveTheComboOn) {
    ASSERT_TRUE(EnterHeroBattle({.weapon = 2}));
    // near enough for the hero to swing (range / 0.9), beyond the blade's reach (1.1 range)
    BaseMonster* target = PlaceMonsterAround(static_cast<float>(Hero().weaponGradeReference->Range) * 1.105f, 0);
    std::vector<std::string> played;
    int hits = 0;
    HandlerId id = MonsterSystem::EventAttacked.Add([&](BaseMonster*, BasePlayer*, int, Vector3, Define::BloodType) { ++hits; });
    for (int f = 0; f < 60 * 4; ++f) {
        game.Step(1);
        const std::string s = AnimState();
        if (s.rfind("SwordAttack", 0) == 0 && (played.empty() || played.back() != s)) played.push_back(s);
    }
    MonsterSystem::EventAttacked.Remove(id);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(target->currentHp, target->hp);
    ASSERT_GE(played.size(), 4u);
    const std::vector<std::string> cycle = {"SwordAttack11", "SwordAttack12", "SwordAttack13"};
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], cycle[i % 3]) << i;
}

TEST_F(HeroAttackTest, TheSwordReachesFortyFiveDegreesEitherSideAndATenthBeyondItsRange) {
    ASSERT_TRUE(EnterHeroBattle({.weapon = 2}));
    const float reach = static_cast<float>(Hero().weaponGradeReference->Range) * 1.1f;
    struct Case {
        const char* name;
        float distance, degrees;
        bool hit;
    } cases[] = {
        {"ahead, nearest", 0.6f, 0, true},
        {"45 degrees right at 1.1 range", reach, 45, true},
        {"45 degrees left at 1.1 range", reach, -45, true},
        {"46 degrees right", 1.0f, 46, false},
        {"just beyond 1.1 range", reach + 0.02f, 0, false},
        {"behind, close", 0.9f, 180, false},
        {"behind, far", 2.0f, 170, false},
    };
    std::vector<BaseMonster*> placed;
    for (const Case& c : cases) placed.push_back(PlaceMonsterAround(c.distance, c.degrees));
    // the first swing, at the nearest monster straight ahead
    std::vector<BaseMonster*> struck;
    int64_t swingFrame = -1;
    HandlerId id = MonsterSystem::EventAttacked.Add([&](BaseMonster* m, BasePlayer*, int, Vector3, Define::BloodType) {
        if (swingFrame < 0) swingFrame = Time::frameCount();
        if (Time::frameCount() == swingFrame) struck.push_back(m);
    });
    ASSERT_TRUE(StepUntil([&] { return swingFrame >= 0; }, 90));
    game.Step(1);
    MonsterSystem::EventAttacked.Remove(id);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(std::count(struck.begin(), struck.end(), placed[i]), cases[i].hit ? 1 : 0) << cases[i].name;
}

// A third attack-speed buff keeps the fastest column: the hero goes on shooting.
TEST_F(HeroAttackTest, AThirdAttackSpeedBuffKeepsTheFastestColumn) {
    ASSERT_TRUE(EnterHeroBattle());
    for (int i = 0; i < 2; ++i) TakeBuff(kAttackSpeedBuff);
    BaseMonster* first = PlaceMonsterAround(4, 0, 40);
    game.Step(10);
    EXPECT_EQ(Hero().playerState, State::BowAttack3);  // two buffs: the fastest column
    ASSERT_TRUE(StepUntil([&] { return first->currentHp <= 0; }, 300));

    TakeBuff(kAttackSpeedBuff);
    EXPECT_EQ(Hero().BuffAttackSpeedTime, 2);
    EXPECT_EQ(Hero().AttackState(), State::BowAttack3);
    PlaceMonsterAround(4, 0);
    int shots = 0;
    HandlerId id = MonsterSystem::EventAttacked.Add([&](BaseMonster*, BasePlayer*, int, Vector3, Define::BloodType) { ++shots; });
    game.Step(180);
    MonsterSystem::EventAttacked.Remove(id);
    EXPECT_GT(shots, 0);
    EXPECT_EQ(Hero().playerState, State::BowAttack3);
}

}  // namespace
